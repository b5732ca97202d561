/*
 * A read-only, word-wrapping text view whose lines are set by joining a list at newlines and read
 * back by splitting there; Enter is swallowed.
 */
#include "platform/memo.h"

#include <QKeyEvent>

namespace platform {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Memo::SetLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

QStringList Memo::Lines() const {
    // An empty text gives one empty line, not an empty list, and a trailing newline gives a last
    // empty entry.
    return toPlainText().split(u'\n');
}

void Memo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace platform
