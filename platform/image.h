#pragma once

#include "platform/jpeg_picture.h"

#include <QWidget>

namespace platform {

// A picture shown unscaled at the control's top left corner. The control takes
// the picture's own size; the pixels are decoded when it is first painted. A
// damaged picture leaves the control at the size it had, showing nothing.
class Image : public QWidget {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr);

    void SetPicture(JpegPicture picture);
    const JpegPicture& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    JpegPicture picture_;
};

}  // namespace platform
