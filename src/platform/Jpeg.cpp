#include "platform/Jpeg.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error through error_exit, which must not return.
// It jumps back into the decoding step that is running; the steps keep no
// C++ objects of their own, so nothing is skipped by the jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void errorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// A warning means damaged data (for a truncated file libjpeg would pad the
// picture with grey and carry on): a picture shown half grey is no better
// than none, so warnings end the decoding as errors do.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool cmyk = false;
};

// Reads the header and starts decompression. False on any error.
bool start(Decoder& d, const unsigned char* data, unsigned long size)
{
    if (setjmp(d.err.jump))
        return false;
    jpeg_mem_src(&d.cinfo, const_cast<unsigned char*>(data), size);
    jpeg_read_header(&d.cinfo, TRUE);
    // libjpeg converts grey and YCbCr to RGB itself; CMYK it hands over as it is.
    d.cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = d.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    return true;
}

// Reads every scanline into the image's rows (32-bit RGB). False on any error.
bool readPixels(Decoder& d, uchar* bits, qsizetype bytesPerLine, unsigned char* row)
{
    if (setjmp(d.err.jump))
        return false;
    const JDIMENSION width = d.cinfo.output_width;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const JDIMENSION y = d.cinfo.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&d.cinfo, rows, 1) != 1)
            return false;
        auto* out = reinterpret_cast<QRgb*>(bits + bytesPerLine * qsizetype(y));
        for (JDIMENSION x = 0; x < width; ++x) {
            if (d.cmyk) {
                // Adobe writes CMYK inverted: each value is already 255 - ink.
                const unsigned char* p = row + 4 * x;
                out[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
            } else {
                const unsigned char* p = row + 3 * x;
                out[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    }
    jpeg_finish_decompress(&d.cinfo);
    return true;
}

}  // namespace

namespace Jpeg {

QImage Decode(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    Decoder d;
    d.cinfo.err = jpeg_std_error(&d.err.pub);
    d.err.pub.error_exit = errorExit;
    d.err.pub.emit_message = emitMessage;
    d.err.pub.output_message = outputMessage;
    jpeg_create_decompress(&d.cinfo);

    QImage image;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (start(d, bytes, static_cast<unsigned long>(data.size()))) {
        const int components = d.cinfo.output_components;
        const bool fits = (d.cmyk && components == 4) || (!d.cmyk && components == 3);
        if (fits && d.cinfo.output_width > 0 && d.cinfo.output_height > 0
            && d.cinfo.output_width <= 30000 && d.cinfo.output_height <= 30000) {
            image = QImage(int(d.cinfo.output_width), int(d.cinfo.output_height),
                           QImage::Format_RGB32);
            if (!image.isNull()) {
                std::vector<unsigned char> row(size_t(d.cinfo.output_width) * components);
                if (!readPixels(d, image.bits(), image.bytesPerLine(), row.data()))
                    image = QImage();
            }
        }
    }
    jpeg_destroy_decompress(&d.cinfo);
    return image;
}

QImage Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return Decode(file.readAll());
}

}  // namespace Jpeg
