#pragma once
// A white raster and a sample drawing with a little of everything a scheme
// holds, for the tests of the canvas and of the image component.
#include "platform/Canvas.h"

#include <QImage>

namespace CanvasSample {

inline QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A little of everything a scheme holds: lines in all directions, shapes
// with and without a brush, texts, a Bézier curve and a wiped, clipped box.
inline void drawSample(TCanvas& c)
{
    c.MoveTo(5, 5);
    c.LineTo(190, 140);
    c.LineTo(190, 10);
    c.LineTo(20, 130);
    c.Rectangle(30, 40, 90, 70);
    c.Brush.Color = Qt::gray;
    c.Ellipse(100, 20, 140, 52);
    c.Brush.Style = TBrushStyle::bsClear;
    c.Ellipse(60, 90, 75, 101);
    c.Polyline({QPoint(120, 100), QPoint(150, 80), QPoint(170, 120), QPoint(120, 100)});
    c.PolyBezier({QPoint(10, 120), QPoint(30, 90), QPoint(50, 150), QPoint(80, 120)});
    c.Pen.Width = 2;
    c.MoveTo(10, 145);
    c.LineTo(180, 60);
    c.Pen.Width = 1;
    c.TextOut(40, 75, QStringLiteral("Щит 1  Iр 12,5 A"));
    c.Brush.SetColor(Qt::white);
    c.TextOut(95, 55, QStringLiteral("ВВГ 4x16"));
    c.SetClipRect(110, 60, 150, 75);
    c.FillRect(c.ClipRect());
    c.ResetClip();
    c.TextRect(QRect(QPoint(125, 125), QPoint(175, 139)), 125, 125, QStringLiteral("длинная надпись"));
}

}  // namespace CanvasSample
