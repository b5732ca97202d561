/*
 * Builds a horizontal QScrollBar from the given range, position and steps, then adds keyboard
 * stepping and a focus frame. Keys map onto QScrollBar's own slider actions, so clamping to the
 * range and valueChanged come from the base class; painting draws the style first and the frame
 * over it.
 */
#include "platform/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace platform {

ScrollBar::ScrollBar(int minimum, int maximum, int position, int smallChange, int largeChange,
                     QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(minimum, maximum);
    // Set after the range, since QScrollBar clamps the value to whatever range it has at that
    // moment.
    setValue(position);
    setSingleStep(smallChange);
    setPageStep(largeChange);
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Any modifier but the keypad one, such as Shift or Ctrl, leaves the key to the parent.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        event->ignore();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            triggerAction(SliderToMinimum);
            break;
        case Qt::Key_End:
            triggerAction(SliderToMaximum);
            break;
        default:
            // Other keys, Enter among them, go on to the window.
            event->ignore();
            return;
    }
    event->accept();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    // Not every style marks a focused scroll bar; the user must see where Tab went.
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace platform
