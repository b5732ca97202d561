#include "platform/panel.h"

#include <QPainter>

namespace platform {

namespace {

// One bevel on the rectangle's edge: the first colour above and left, the
// second below and right.
void Bevel(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

Panel::Panel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QRect outer = rect();
    Bevel(painter, outer, shadow, light);
    Bevel(painter, outer.adjusted(1, 1, -1, -1), light, shadow);
}

}  // namespace platform
