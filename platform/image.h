#pragma once

#include "platform/jpeg_picture.h"

#include <QPixmap>
#include <QWidget>

namespace platform {

// A picture shown unscaled at the control's top left corner: one picture pixel
// to one device pixel of the screen, at every device pixel ratio. The control
// takes the picture's own size (in logical pixels, rounded up); the pixels are
// decoded when it is first painted. A damaged picture leaves the control at the
// size it had, showing nothing.
class Image : public QWidget {
    Q_OBJECT
  public:
    explicit Image(QWidget* parent = nullptr);

    void SetPicture(JpegPicture picture);
    const JpegPicture& Picture() const { return picture_; }

    // The picture's size in this control's logical pixels.
    QSize PictureSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitPicture();

    JpegPicture picture_;
    QPixmap pixmap_;
};

}  // namespace platform
