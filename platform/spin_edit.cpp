#include "platform/spin_edit.h"

#include "model/number_text.h"
#include "platform/beep.h"
#include "platform/decimal_separator.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace platform {

SpinButton::SpinButton(bool up, QWidget* parent) : QWidget(parent), up_(up) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A click on a spin button puts the caret into its field.
    if (QWidget* field = parentWidget()) {
        field->setFocus(Qt::MouseFocusReason);
    }
    held_ = true;
    over_ = true;
    repeat_.start(kFirstRepeatMs);
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (held_) {
        const bool over = rect().contains(event->position().toPoint());
        if (over != over_) {
            over_ = over;
            update();
        }
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !held_) {
        return;
    }
    repeat_.stop();
    held_ = false;
    const bool over = rect().contains(event->position().toPoint());
    over_ = false;
    update();
    if (over) {
        emit Step();
    }
}

void SpinButton::Repeat() {
    repeat_.setInterval(kRepeatMs);
    if (held_ && over_) {
        emit Step();
    }
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = rect();
    button.state |= (held_ && over_) ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);

    // A solid triangle, as classic spin buttons have; style arrows are too faint at this size.
    const int base = std::clamp((std::min(width(), height() * 2) - 4) | 1, 3, 9);
    const int rise = (base + 1) / 2;
    QPointF centre = QRectF(rect()).center();
    if (held_ && over_) {
        centre += QPointF(1, 1);
    }
    const double top = centre.y() - rise / 2.0;
    const double bottom = top + rise;
    const double left = centre.x() - base / 2.0;
    const QPolygonF triangle = up_ ? QPolygonF{{QPointF(left, bottom), QPointF(left + base, bottom),
                                                QPointF(centre.x(), top)}}
                                   : QPolygonF{{QPointF(left, top), QPointF(left + base, top),
                                                QPointF(centre.x(), bottom)}};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(triangle);
}

SpinEdit::SpinEdit(QWidget* parent)
    : QLineEdit(QStringLiteral("0"), parent),
      up_(new SpinButton(true, this)),
      down_(new SpinButton(false, this)) {
    connect(up_, &SpinButton::Step, this, [this] { StepBy(1); });
    connect(down_, &SpinButton::Step, this, [this] { StepBy(-1); });
}

std::int32_t SpinEdit::Value() const {
    return model::ParseInteger(text().toStdString()).value_or(0);
}

void SpinEdit::SetValue(std::int32_t value) {
    setText(QString::fromStdString(model::FormatInteger(value)));
}

void SpinEdit::StepBy(std::int32_t delta) {
    // Modulo 2^32: 2147483647 + 1 gives -2147483648.
    SetValue(std::int32_t(std::uint32_t(Value()) + std::uint32_t(delta)));
}

bool SpinEdit::Accepts(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == DecimalSeparator() ||
           (c < 32 && c != U'\r');
}

bool SpinEdit::Refused(const QString& typed) {
    for (const char32_t c : typed.toUcs4()) {
        if (!Accepts(c)) {
            Beep();
            return true;
        }
    }
    return false;
}

void SpinEdit::OpenEditMenuFromKeyboard() {
    // The menu opens at the caret, as a keyboard request from the platform would.
    const QPoint at = cursorRect().bottomLeft();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    contextMenuEvent(&request);
}

bool SpinEdit::event(QEvent* event) {
    // The platform's own request for the Menu key comes beside the key itself,
    // which has opened the menu already.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
        QApplication::activePopupWidget() != nullptr) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride && !hasSelectedText() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // The line edit claims Copy even with nothing selected; a shortcut of the
        // window with the same keys is then never reached.
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        event->accept();
        OpenEditMenuFromKeyboard();
        return;
    }
    const Qt::KeyboardModifiers held =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier);
    if (held) {
        // With Alt or Meta a character key is a command, never typing, yet the line
        // edit would insert its character past the filter.
        const QString text = event->text();
        if ((held & (Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() &&
            text.front().isPrint()) {
            event->ignore();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Up:
            StepBy(1);
            return;
        case Qt::Key_Down:
            StepBy(-1);
            return;
        case Qt::Key_Delete:
            // The key's text is the DEL character, yet it edits rather than types.
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is a typed carriage return, which the field refuses; it never
            // reaches the window's default button.
            event->accept();
            Beep();
            return;
        default:
            break;
    }
    if (Refused(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Entering the field by the keyboard, or as the window's first control, selects its
    // text so that typing replaces it; a click places the caret, and coming back to the
    // window or from a popup keeps the selection as it was.
    const Qt::FocusReason reason = event->reason();
    const bool entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason ||
                         (reason == Qt::ActiveWindowFocusReason && !enteredBefore_);
    enteredBefore_ = true;
    if (entered) {
        selectAll();
    }
}

void SpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (Refused(event->commitString())) {
        // The composition still ends: its preview goes, only its text is not taken.
        QInputMethodEvent withoutText(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutText);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // Two stacked buttons inside the right edge, as wide as a classic spin button.
    const int buttonWidth = std::max(height() * 15 / 26, 9);
    const int top = 1;
    const int inner = height() - 2;
    const int upper = inner / 2;
    up_->setGeometry(width() - buttonWidth - 1, top, buttonWidth, upper);
    down_->setGeometry(width() - buttonWidth - 1, top + upper, buttonWidth, inner - upper);
    setTextMargins(0, 0, buttonWidth, 0);
}

}  // namespace platform
