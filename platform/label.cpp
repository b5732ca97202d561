/*
 * Labels that show their text as plain text on one line over a filled background, and a helper
 * that makes, names, fonts and places one on a form.
 */
#include "platform/label.h"

#include "platform/accessibility.h"
#include "platform/form.h"

namespace platform {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
}

void Label::SetCaption(const QString& caption) {
    setText(caption);
    adjustSize();
    AnnounceLabelChange(*this);
}

Label* PlaceLabel(Form& form, QWidget* parent, const char* name, const QString& caption,
                  const QRect& design, int ownFontPixels, bool sizeToCaption) {
    auto* label = Named(new Label(caption, parent), name);
    // The label's own font is set before placing and sizing, so adjustSize measures the caption in
    // the scaled font.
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
