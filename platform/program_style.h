#pragma once

#include <QString>
#include <QStyle>

namespace platform {

// The program's style: the style named baseKey (the one the application would
// use anyway), unchanged but for two things. Drop-down lists drop below their
// field, and the menu bar's hidden overflow button loads its icon only when it
// is drawn, which keeps image loading out of the start-up. The caller owns it;
// QApplication::setStyle(NewProgramStyle(style()->name())).
QStyle* NewProgramStyle(const QString& baseKey);

}  // namespace platform
