#include "platform/label.h"

namespace platform {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

}  // namespace platform
