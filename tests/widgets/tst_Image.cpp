// The image component: the widget shows its picture, raster or recorded,
// with the pixels the canvas drew.
#include "support/CanvasSample.h"
#include "widgets/Image.h"

#include <QtTest>

using CanvasSample::drawSample;
using CanvasSample::whiteImage;

class TestImage : public QObject {
    Q_OBJECT

private slots:
    void imageComponentPaintsItsPicture()
    {
        for (TImage::TImageKind kind : {TImage::ikRaster, TImage::ikRecorded}) {
            TImage image(kind);
            image.NewPicture(200, 150);
            QCOMPARE(image.size(), QSize(200, 150));
            drawSample(*image.Canvas());
            QImage raster = whiteImage(200, 150);
            TCanvas c(&raster);
            drawSample(c);
            QCOMPARE(image.Render(QRect(0, 0, 200, 150)), raster);
            QCOMPARE(image.grab().toImage().convertToFormat(QImage::Format_RGB32), raster);
            image.NewPicture(10, 10);
            QCOMPARE(image.Render(QRect(0, 0, 10, 10)).pixelColor(5, 5), QColor(Qt::white));
            QCOMPARE(image.Canvas()->Brush.Style, TBrushStyle::bsSolid);
        }
    }
};

QTEST_MAIN(TestImage)
#include "tst_Image.moc"
