#include "platform/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

// libjpeg's header leaves FILE and size_t to its includer.
#include <jpeglib.h>

namespace platform {

namespace {

// libjpeg reports an error by calling error_exit, which must not return; the
// only way back to our code through its C frames is a long jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Warn(j_common_ptr info, int level) {
    // A warning means damaged data that libjpeg would go on with.
    if (level < 0) {
        Fail(info);
    }
}

void Silent(j_common_ptr) {}

// libjpeg's state for one reading, kept by the caller of Read so that the
// long jump back into Read finds it intact.
struct Reading {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
};

// Reads the header into *size and, when pixels is given, decodes into it. All
// that lives across the long jump belongs to the caller or is plain C data, so
// the jump skips no destructor and reads no stale local.
bool Read(Reading* reading, const QByteArray& data, QSize* size, QImage* pixels) {
    jpeg_decompress_struct& info = reading->info;
    info.err = jpeg_std_error(&reading->errors.base);
    reading->errors.base.error_exit = Fail;
    reading->errors.base.emit_message = Warn;
    reading->errors.base.output_message = Silent;
    if (setjmp(reading->errors.jump) != 0) {
        jpeg_destroy_decompress(&reading->info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    *size = QSize(int(info.image_width), int(info.image_height));
    if (pixels != nullptr) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        *pixels = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
        if (pixels->isNull() || info.output_components != 3) {
            jpeg_destroy_decompress(&info);
            return false;
        }
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels->scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<QSize> JpegSize(const QByteArray& data) {
    Reading reading;
    QSize size;
    if (!Read(&reading, data, &size, nullptr)) {
        return std::nullopt;
    }
    return size;
}

QImage DecodeJpeg(const QByteArray& data) {
    Reading reading;
    QSize size;
    QImage pixels;
    if (!Read(&reading, data, &size, &pixels)) {
        return {};
    }
    return pixels;
}

JpegPicture::JpegPicture(QByteArray data)
    : data_(std::move(data)), size_(JpegSize(data_).value_or(QSize())) {}

const QImage& JpegPicture::Pixels() const {
    if (!pixels_) {
        pixels_ = HasHeader() ? DecodeJpeg(data_) : QImage();
    }
    return *pixels_;
}

}  // namespace platform
