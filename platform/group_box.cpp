#include "platform/group_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace platform {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
}

QRect GroupBox::CaptionRect() const {
    const QFontMetrics metrics(font());
    // The indent and the blank either side follow the font, so the caption keeps
    // its place on the frame at every scale.
    const int indent = metrics.height() * 2 / 5;
    const int pad = std::max(metrics.height() / 10, 1);
    return {indent, 0, metrics.horizontalAdvance(title()) + 2 * pad, metrics.height()};
}

void GroupBox::paintEvent(QPaintEvent*) {
    // Drawn here rather than by the style: styles differ in the caption's weight
    // and place, and the window's layout counts on the classic ones.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    // An etched line: a shadow with a highlight one pixel below and right of it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (!title().isEmpty()) {
        const QRect caption = CaptionRect();
        painter.fillRect(caption, palette().color(QPalette::Window));
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextSingleLine, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }
}

}  // namespace platform
