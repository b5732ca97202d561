#pragma once

class QWidget;

namespace platform {

// Shows where the keyboard focus is in window: a ring in the window's text
// colour (black on the button face: a contrast far above 3:1), at least one
// device pixel wide, just outside whichever of its controls has the focus. It
// shows from the first time a control gets the focus, whether the focus came by
// the keyboard, by the mouse or at the window's first showing, and follows the
// focus and the control (moved, resized, hidden) for as long as window lives.
void ShowFocusRing(QWidget& window);

}  // namespace platform
