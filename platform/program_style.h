#pragma once

#include <QString>
#include <QStyle>

namespace platform {

// The program's style: the style named baseKey (the one the application would
// use anyway), unchanged but for one thing: drop-down lists drop below their
// field. The caller owns it;
// QApplication::setStyle(NewProgramStyle(style()->name())).
QStyle* NewProgramStyle(const QString& baseKey);

}  // namespace platform
