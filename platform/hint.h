#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Gives a control a hint and switches its display on for that control alone:
// resting the mouse on the control shows the whole text on one line for each of
// its lines, never wrapped or cut. Children without a hint of their own show
// their parent's, so a group's hint shows over its buttons too. The hint is also
// the control's accessible description. An empty hint switches the display off.
// SetHint(label, "čen = množství jídla, které sní běžný člověka za den")
void SetHint(QWidget* control, const QString& hint);

// The control's own hint; empty when it has none.
QString Hint(const QWidget* control);

}  // namespace platform
