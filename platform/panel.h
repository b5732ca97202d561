#pragma once

#include <QWidget>

namespace platform {

// A container on its window's background colour, framed by a lowered outer and
// a raised inner bevel, each one pixel wide: shadow above and left, light below
// and right on the outside, the other way round just inside. Takes no focus.
class Panel : public QWidget {
    Q_OBJECT
  public:
    explicit Panel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
