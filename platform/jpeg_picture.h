#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace platform {

// The size that a JPEG picture's header gives, read with libjpeg without
// decoding any pixels; nothing when libjpeg refuses the header (not a JPEG,
// cut short before its first scan, an unsupported kind).
// JpegSize(<the About picture>) -> 70 x 81
std::optional<QSize> JpegSize(const QByteArray& data);

// The picture decoded with libjpeg into RGB pixels; a null image when it is
// damaged anywhere, including data that end early or carry stray bytes, which
// libjpeg would otherwise patch up with grey.
QImage DecodeJpeg(const QByteArray& data);

// A JPEG picture held in memory. Its header is read when it is made, its pixels
// are decoded the first time they are asked for. A damaged picture is empty:
// no size when its header cannot be read, null pixels when its data cannot be
// decoded.
class JpegPicture {
  public:
    JpegPicture() = default;
    explicit JpegPicture(QByteArray data);

    // The size from the header; an empty size when the header cannot be read.
    QSize Size() const { return size_; }
    bool HasHeader() const { return !size_.isEmpty(); }

    // The pixels, decoded at the first call.
    const QImage& Pixels() const;
    bool Decoded() const { return pixels_.has_value(); }

  private:
    QByteArray data_;
    QSize size_;
    mutable std::optional<QImage> pixels_;
};

}  // namespace platform
