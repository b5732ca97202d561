#pragma once

#include "platform/button.h"

#include <QIcon>

namespace platform {

// The stock OK glyph: a green check mark, and a grey outlined one for a
// disabled button. Drawn at any size.
QIcon OkGlyph();

// Design size of the stock glyph, in pixels.
inline constexpr int kGlyphSize = 18;

// A push button with a glyph left of its caption, 4 pixels apart, the pair
// centred. Of the OK kind it shows the OK glyph, is its window's default button
// and, when clicked, first sets its window's modal result to Ok and then runs
// its click handlers. An empty caption shows the stock caption "OK".
class BitBtn : public Button {
    Q_OBJECT
  public:
    enum class Kind { Custom, Ok };

    BitBtn(Kind kind, const QString& caption, QWidget* parent = nullptr);

    Kind GetKind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace platform
