#pragma once

#include <QScrollBar>

namespace platform {

// A horizontal scroll bar that takes the focus and moves like the classic one:
// the arrow buttons and the arrow keys (Left and Up back, Right and Down on) by
// the single step, a click in the track and Page Up / Page Down by the page step,
// Home to the minimum, End to the maximum, and the thumb follows a drag. Enter
// is left to the window's default button. valueChanged comes once per actual
// change of position.
class ScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    ScrollBar(int minimum, int maximum, int position, int smallChange, int largeChange,
              QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
