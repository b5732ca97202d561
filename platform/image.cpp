#include "platform/image.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <utility>

namespace platform {

Image::Image(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Image::SetPicture(JpegPicture picture) {
    picture_ = std::move(picture);
    pixmap_ = QPixmap();
    FitPicture();
    update();
}

QSize Image::PictureSize() const {
    // Rounded up, so that no row or column of the picture is cut off.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = picture_.Size();
    return {int(std::ceil(pixels.width() / ratio - 1e-9)),
            int(std::ceil(pixels.height() / ratio - 1e-9))};
}

void Image::FitPicture() {
    if (picture_.HasHeader()) {
        resize(PictureSize());
    }
}

void Image::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != ratio) {
        const QImage& pixels = picture_.Pixels();
        if (pixels.isNull()) {
            return;
        }
        // One picture pixel to one screen pixel: the pixmap carries the ratio, so
        // that Qt draws it at its own size instead of resampling it.
        pixmap_ = QPixmap::fromImage(pixels);
        pixmap_.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, pixmap_);
}

}  // namespace platform
