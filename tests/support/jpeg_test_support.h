#pragma once

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

// libjpeg's header leaves FILE and size_t to its includer.
#include <jpeglib.h>

namespace testsupport {

// Encodes a picture with libjpeg's compressor: the left half red, the right
// half blue (or the left half black, the right half white in grey), at the best
// quality, with the usual 2 x 2 sampling of the first component.
inline QByteArray EncodeJpeg(int width, int height, bool grey = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    QByteArray row(width * info.input_components, '\0');
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        if (grey) {
            row[x] = char(left ? 0 : 255);
        } else {
            row[3 * x] = char(left ? 255 : 0);
            row[3 * x + 2] = char(left ? 0 : 255);
        }
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

}  // namespace testsupport
