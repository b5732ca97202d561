#pragma once

class QMenu;
class QWidget;

namespace platform {

// Lets the keyboard open a window's context menu: the Menu key and Shift+F10,
// anywhere in window, pop menu up at the control that has the focus (below it,
// at its left edge), or at the window's top left corner when no control has it,
// in place of any menu of the control's own, except in a spin field, where they
// open the field's editing menu. The keys stay with window for as long as it lives.
void OpenFromKeyboard(QWidget& window, QMenu& menu);

}  // namespace platform
