#include "platform/label.h"

#include "platform/accessibility.h"
#include "platform/form.h"

namespace platform {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
}

// Anything that makes QLabel measure otherwise goes to QLabel: no text at all
// (a picture, too, takes the text away), word wrap, a margin, a frame or an
// indent, rich text, or an access key shown through a buddy.
bool Label::MeasuredOnce() const {
    return !text().isEmpty() && !wordWrap() && margin() == 0 && frameWidth() == 0 &&
           indent() <= 0 && textFormat() == Qt::PlainText &&
           !(buddy() != nullptr && text().contains(u'&'));
}

QSize Label::sizeHint() const {
    if (!MeasuredOnce()) {
        return QLabel::sizeHint();
    }
    // QLabel's own measure for a width it leaves open: 2000 pixels, or the least
    // width when one is set; centring is dropped, as it changes no size.
    const QMargins margins = contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const int width = (minimumWidth() > 0 ? minimumWidth() : 2000) - extra.width();
    const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const QRect text = fontMetrics().boundingRect(0, 0, width, 2000, flags, this->text());
    return (text.size() + extra).expandedTo(minimumSize());
}

QSize Label::minimumSizeHint() const {
    return MeasuredOnce() ? sizeHint() : QLabel::minimumSizeHint();
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
    AnnounceLabelChange(*this);
}

Label* PlaceLabel(Form& form, QWidget* parent, const char* name, const QString& caption,
                  const QRect& design, int ownFontPixels, bool sizeToCaption) {
    auto* label = Named(new Label(caption, parent), name);
    if (ownFontPixels != 0) {
        label->setFont(form.ScaledFont(ownFontPixels));
    }
    form.Place(label, design.left(), design.top(), design.width(), design.height());
    if (sizeToCaption) {
        label->adjustSize();
    }
    return label;
}

}  // namespace platform
