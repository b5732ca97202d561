/*
 * Implements the spin field's accessible interface, which serves the text, editable-text and value
 * interfaces from one line edit. Text queries and edits go straight to the QLineEdit's text,
 * selection and cursor. The value interface goes through the field's own Value and SetValue. The
 * constructor ties a value-change announcement to every text change, so edits from any path,
 * replaceText included, reach screen readers as a new value. Offsets throughout are character
 * positions in the field's current text.
 */
#include "platform/accessible_spin_edit.h"

#include "platform/accessibility.h"
#include "platform/spin_edit.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

AccessibleSpinEdit::AccessibleSpinEdit(SpinEdit* edit)
    : QAccessibleWidget(edit, QAccessible::SpinBox) {
    // The text events come from QLineEdit itself; a spin button's value changes with them.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        QAccessibleValueChangeEvent event(edit, edit->Value());
        QAccessible::updateAccessibility(&event);
    });
}

SpinEdit* AccessibleSpinEdit::Edit() const {
    return static_cast<SpinEdit*>(widget());
}

void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
    }
}

QString AccessibleSpinEdit::text(QAccessible::Text which) const {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return LabelledName(*widget());
    }
    if (which == QAccessible::Value) {
        return Edit()->text();
    }
    return QAccessibleWidget::text(which);
}

void AccessibleSpinEdit::setText(QAccessible::Text which, const QString& text) {
    if (which == QAccessible::Value) {
        Edit()->setText(text);
    } else {
        QAccessibleWidget::setText(which, text);
    }
}

QAccessible::State AccessibleSpinEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Editable and read-only are always exact opposites, both taken from the field's read-only
    // flag.
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void AccessibleSpinEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // There is at most one selection: index 0 without selected text, or any other index, gives the
    // empty range 0 to 0.
    if (selectionIndex == 0 && Edit()->hasSelectedText()) {
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + Edit()->selectionLength();
    }
}

int AccessibleSpinEdit::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleSpinEdit::addSelection(int startOffset, int endOffset) {
    // Adding replaces the one selection, as the field cannot hold two.
    setSelection(0, startOffset, endOffset);
}

void AccessibleSpinEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Edit()->deselect();
    }
}

void AccessibleSpinEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The end offset becomes a length: setSelection(0, 2, 5) selects the three characters from
        // offset 2.
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleSpinEdit::cursorPosition() const {
    return Edit()->cursorPosition();
}

void AccessibleSpinEdit::setCursorPosition(int position) {
    Edit()->setCursorPosition(position);
}

QString AccessibleSpinEdit::text(int startOffset, int endOffset) const {
    return TextBetween(Edit()->text(), startOffset, endOffset);
}

int AccessibleSpinEdit::characterCount() const {
    return int(Edit()->text().size());
}

QRect AccessibleSpinEdit::characterRect(int offset) const {
    // QLineEdit tells where its cursor stands, scrolling included; another
    // character lies that many advances away from it in the field's font.
    const QString all = Edit()->text();
    // An offset outside the text, including one equal to its length, gets an empty rectangle.
    if (offset < 0 || offset >= all.size()) {
        return {};
    }
    const QFontMetrics metrics(Edit()->font());
    const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Trace: with the cursor at 2 and offset 5, x moves right from the cursor's centre by the
    // width of characters 2 to 4 in the field's font.
    const int x = cursor.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(Edit()->cursorPosition()));
    const QRect character(x, cursor.top(), metrics.horizontalAdvance(all.at(offset)),
                          cursor.height());
    // The rectangle so far is in the field's coordinates; the interface reports it in screen
    // coordinates.
    return character.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleSpinEdit::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    // A point outside the field gives -1 rather than the nearest position.
    return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
}

void AccessibleSpinEdit::scrollToSubstring(int /*startIndex*/, int endIndex) {
    // Only the range's end is used: moving the cursor there lets the line edit scroll it into
    // view.
    Edit()->setCursorPosition(endIndex);
}

QString AccessibleSpinEdit::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleSpinEdit::deleteText(int startOffset, int endOffset) {
    // Deleting and inserting both reduce to replaceText, with an empty text or an empty range.
    replaceText(startOffset, endOffset, QString());
}

void AccessibleSpinEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleSpinEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // Like pasting, text that comes this way is not filtered: the field reads
    // whatever is not an integer as 0.
    QString all = Edit()->text();
    // Clamping keeps offsets inside the text: on "120", replaceText(5, 9, "4") clamps both offsets
    // to 3 and gives "1204"; an end before the start counts as the start.
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    all.replace(startOffset, endOffset - startOffset, text);
    Edit()->setText(all);
    // The cursor lands just after the new text, as after typing it.
    Edit()->setCursorPosition(startOffset + int(text.size()));
}

QVariant AccessibleSpinEdit::currentValue() const {
    return Edit()->Value();
}

void AccessibleSpinEdit::setCurrentValue(const QVariant& value) {
    bool ok = false;
    // Only a value that converts and fits the 32-bit range is taken; anything else leaves the
    // field unchanged, so 3000000000 is ignored rather than wrapped.
    const qlonglong number = value.toLongLong(&ok);
    if (ok && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        Edit()->SetValue(std::int32_t(number));
    }
}

// The field clamps nothing: it holds every 32-bit value and steps around at
// the ends, so the ends are all the bounds there are. Left empty, they would
// reach a screen reader as 0 to 0.
QVariant AccessibleSpinEdit::maximumValue() const {
    return std::numeric_limits<std::int32_t>::max();
}

QVariant AccessibleSpinEdit::minimumValue() const {
    return std::numeric_limits<std::int32_t>::min();
}

QVariant AccessibleSpinEdit::minimumStepSize() const {
    return 1;
}

}  // namespace platform
