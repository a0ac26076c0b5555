// Draws the program's own pictures: the splash picture (Logo.jpg) and the
// About picture (About.jpg), a single-line scheme motif with the program's
// name, and writes them as JPEG files with libjpeg.
//
//   kelvora_drawpictures <output folder>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

bool writeJpeg(const QImage& source, const QString& path, int quality)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

// A circuit breaker on a vertical line: a short slanted blade over a cross.
void breaker(QPainter& p, QPointF top, qreal h)
{
    const QPointF a = top + QPointF(0, h * 0.35);
    const QPointF b = top + QPointF(0, h * 0.65);
    p.drawLine(top, a);
    p.drawLine(a + QPointF(-h * 0.12, -h * 0.1), a + QPointF(h * 0.12, h * 0.1));
    p.drawLine(a + QPointF(-h * 0.12, h * 0.1), a + QPointF(h * 0.12, -h * 0.1));
    p.drawLine(a + QPointF(0, 0), b + QPointF(h * 0.16, -h * 0.02));
    p.drawLine(b, top + QPointF(0, h));
}

// The scheme: a transformer feeding a bus bar, feeders with breakers going
// down to loads. Drawn inside rect with the painter's pen.
void scheme(QPainter& p, const QRectF& r, int feeders)
{
    const qreal cx = r.left() + r.width() * 0.22;
    const qreal radius = r.height() * 0.11;
    const QPointF c1(cx, r.top() + radius);
    const QPointF c2(cx, r.top() + radius * 2.4);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c1, radius, radius);
    p.drawEllipse(c2, radius, radius);
    const qreal busY = r.top() + r.height() * 0.5;
    p.drawLine(QPointF(cx, c2.y() + radius), QPointF(cx, busY));
    QPen bus = p.pen();
    const qreal thin = bus.widthF();
    bus.setWidthF(thin * 2.5);
    p.setPen(bus);
    p.drawLine(QPointF(r.left() + r.width() * 0.08, busY), QPointF(r.right(), busY));
    bus.setWidthF(thin);
    p.setPen(bus);
    const qreal step = (r.right() - r.left() - r.width() * 0.18) / feeders;
    const qreal h = r.bottom() - busY - r.height() * 0.12;
    for (int i = 0; i < feeders; ++i) {
        const qreal x = r.left() + r.width() * 0.16 + step * (i + 0.5);
        breaker(p, QPointF(x, busY), h);
        // A load: an arrow pointing down at the end of the feeder.
        const QPointF end(x, busY + h);
        QPainterPath arrow;
        arrow.moveTo(end + QPointF(-h * 0.1, 0));
        arrow.lineTo(end + QPointF(h * 0.1, 0));
        arrow.lineTo(end + QPointF(0, h * 0.16));
        arrow.closeSubpath();
        p.fillPath(arrow, p.pen().color());
    }
}

QImage drawLogo()
{
    QImage image(492, 318, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 318);
    sky.setColorAt(0.0, QColor(0xF2, 0xF7, 0xF7));
    sky.setColorAt(0.22, QColor(0xE4, 0xEF, 0xF0));
    sky.setColorAt(0.23, QColor(0x16, 0x3A, 0x4C));
    sky.setColorAt(1.0, QColor(0x0C, 0x24, 0x32));
    p.fillRect(image.rect(), sky);

    p.setPen(QPen(QColor(0x9F, 0xE0, 0xE0), 2.0));
    scheme(p, QRectF(28, 92, 436, 150), 6);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(15);
    p.setPen(QColor(0xE8, 0xF4, 0xF4));
    p.setFont(title);
    p.drawText(QRectF(24, 262, 444, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Проектирование электрических сетей 0,4 кВ"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(0x9F, 0xC8, 0xCC));
    p.drawText(QRectF(24, 286, 444, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Kelvora 1.2.0.5 · расчёт нагрузок, токов КЗ и потерь напряжения"));
    p.setPen(QPen(QColor(0x00, 0x80, 0x80), 3.0));
    p.drawLine(QPointF(0, 72), QPointF(492, 72));
    p.end();
    return image;
}

QImage drawAbout()
{
    QImage image(338, 178, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 338, 178);
    back.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    back.setColorAt(1.0, QColor(0xD8, 0xEA, 0xEC));
    p.fillRect(image.rect(), back);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2.0));
    scheme(p, QRectF(12, 12, 314, 118), 4);
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(30);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(0x00, 0x80, 0x80));
    p.drawText(QRectF(0, 134, 338, 40), Qt::AlignCenter, QStringLiteral("Kelvora"));
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvora_drawpictures <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const bool ok = writeJpeg(drawLogo(), folder + "/Logo.jpg", 88)
                    && writeJpeg(drawAbout(), folder + "/About.jpg", 90);
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
