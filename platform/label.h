#pragma once

#include <QLabel>
#include <QRect>

namespace platform {

class Form;

// A label that sizes itself to its text and never wraps. It paints its own
// background, so where a later label lies over an earlier one, the later one's
// text is read and the earlier one's is hidden beneath it.
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    // Sets the text and resizes the label to it; the top left corner stays.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

// A label named as designed, on parent, placed by form at the designed rectangle,
// in form's scaled font of ownFontPixels (0 keeps the parent's font) and sized to
// its caption; sizeToCaption false leaves the sizing to a later SetCaption, for a
// caption that is replaced before the window shows.
// PlaceLabel(*this, Client(), "lbl1", "Počet lidí:", {56, 24, 73, 20}, 17)
Label* PlaceLabel(Form& form, QWidget* parent, const char* name, const QString& caption,
                  const QRect& design, int ownFontPixels = 0, bool sizeToCaption = true);

}  // namespace platform
