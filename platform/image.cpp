#include "platform/image.h"

#include <QPainter>

#include <utility>

namespace platform {

Image::Image(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Image::SetPicture(JpegPicture picture) {
    picture_ = std::move(picture);
    if (picture_.HasHeader()) {
        resize(picture_.Size());
    }
    update();
}

void Image::paintEvent(QPaintEvent*) {
    const QImage& pixels = picture_.Pixels();
    if (!pixels.isNull()) {
        QPainter(this).drawImage(0, 0, pixels);
    }
}

}  // namespace platform
