#pragma once

#include <QLabel>

namespace platform {

// A label that sizes itself to its text, never wraps and paints no background,
// so a later label over an earlier one shows both texts.
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    // Sets the text and resizes the label to it; the top left corner stays.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
};

}  // namespace platform
