#pragma once

#include <QLabel>

namespace platform {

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

}  // namespace platform
