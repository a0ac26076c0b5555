// The canvas: its pixel conventions on a raster, the one font, and the
// recorded picture, whose rendering of any rectangle must hold the pixels a
// raster of the whole picture holds.
#include "platform/Canvas.h"
#include "support/CanvasSample.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>

namespace {

const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);

using CanvasSample::drawSample;
using CanvasSample::whiteImage;

// The same drawing done on a raster at once and recorded into a picture.
struct DrawnBoth {
    QImage Raster;
    TPicture Picture;
};
DrawnBoth drawBoth(int width, int height, const std::function<void(TCanvas&)>& draw)
{
    DrawnBoth both{whiteImage(width, height), TPicture(width, height)};
    TCanvas onRaster(&both.Raster);
    draw(onRaster);
    TCanvas recording(&both.Picture);
    draw(recording);
    return both;
}

}  // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void oneFontEverywhere()
    {
        const QFontInfo info(TCanvas::SchemeFont());
        QCOMPARE(info.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(info.pixelSize(), TCanvas::kFontPixelSize);
        QImage a = whiteImage(10, 10);
        TPicture b(10, 10);
        const QString text = QStringLiteral("АВВГ 4x95 + ПН2-100");
        QCOMPARE(TCanvas(&a).TextWidth(text), TCanvas(&b).TextWidth(text));
        QVERIFY(TCanvas::TextWidthOf(text) > 0);
    }

    // A text is as wide as shaping makes it, whether the canvas adds up its
    // letters' advances or shapes it: every pair of the letters and signs
    // schemes are written in, the font's ligatures (ff, fi, fl), labels
    // long enough for the 64ths of their advances to add up, marks, another
    // script or font.
    void aTextIsAsWideAsShapingMakesIt()
    {
        const QFontMetrics shaped(TCanvas::SchemeFont());
        QString letters;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            letters += QChar(c);
        for (char16_t c = 0x400; c < 0x460; ++c)
            letters += QChar(c);
        letters += QStringLiteral("«°±²³µ·»×Ω–—…№");
        for (QChar a : letters)
            for (QChar b : letters) {
                const QString pair = QString(a) + b;
                if (TCanvas::TextWidthOf(pair) != shaped.horizontalAdvance(pair))
                    QFAIL(qPrintable(QStringLiteral("«%1»: %2, shaped %3")
                                         .arg(pair)
                                         .arg(TCanvas::TextWidthOf(pair))
                                         .arg(shaped.horizontalAdvance(pair))));
            }
        const QStringList texts{QStringLiteral("Гр. 1000.14"),
                                QStringLiteral("(ЩР-12)  Щит распределительный 12 Iр 28603,64 A"),
                                QStringLiteral("Щит распределительный Щит распределительный Щит распределительный"),
                                QStringLiteral("Pном 1,25 кВт"),
                                QStringLiteral("2(5(1x95))"),
                                QStringLiteral("office fluff fifty staff off buff cliff puff stuff"),
                                QStringLiteral("e\u0301a\u0308"),
                                QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
                                QStringLiteral("x\U0001F600y \u6f22\u5b57")};
        for (const QString& text : texts)
            QCOMPARE(TCanvas::TextWidthOf(text), shaped.horizontalAdvance(text));
    }

    // Right and bottom edges outside, the brush inside, a clear brush empty.
    void rectangleAndEllipseKeepInsideTheirEdges()
    {
        QImage image = whiteImage(40, 40);
        TCanvas c(&image);
        c.Brush.Color = Qt::red;
        c.Rectangle(2, 3, 8, 9);
        QCOMPARE(image.pixelColor(2, 3), kBlack);
        QCOMPARE(image.pixelColor(7, 8), kBlack);
        QCOMPARE(image.pixelColor(8, 5), kWhite);
        QCOMPARE(image.pixelColor(5, 9), kWhite);
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(20, 20, 30, 30);
        QCOMPARE(image.pixelColor(25, 25), kWhite);
        c.Ellipse(10, 20, 18, 28);
        for (int y = 15; y < 35; ++y) {
            QCOMPARE(image.pixelColor(18, y), kWhite);
            QCOMPARE(image.pixelColor(9, y), kWhite);
        }
        bool touchesRight = false;
        for (int y = 20; y < 28; ++y)
            touchesRight |= image.pixelColor(17, y) == kBlack;
        QVERIFY(touchesRight);
    }

    void lineLeavesItsEndPoint_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right") << QPoint(2, 5) << QPoint(12, 5);
        QTest::newRow("up") << QPoint(6, 18) << QPoint(6, 2);
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(15, 9);
        QTest::newRow("steep back") << QPoint(15, 18) << QPoint(9, 1);
    }

    void lineLeavesItsEndPoint()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QImage image = whiteImage(20, 20);
        TCanvas c(&image);
        c.MoveTo(from.x(), from.y());
        c.LineTo(to.x(), to.y());
        QCOMPARE(c.PenPos(), to);
        QCOMPARE(image.pixelColor(from), kBlack);
        QCOMPARE(image.pixelColor(to), kWhite);
        int set = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                set += image.pixelColor(x, y) == kBlack;
        QCOMPARE(set, std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())));
    }

    void textStartsAtItsTopLeftOnTheBrush()
    {
        QImage image = whiteImage(80, 30);
        TCanvas c(&image);
        c.Rectangle(0, 0, 80, 30);  // black frame, white inside
        c.Brush.Color = Qt::yellow;
        c.TextOut(10, 8, QStringLiteral("Щ"));
        const int w = c.TextWidth(QStringLiteral("Щ"));
        // The brush fills the text's cell from its origin.
        QCOMPARE(image.pixelColor(10, 8), QColor(Qt::yellow));
        QCOMPARE(image.pixelColor(9, 8), kWhite);
        QCOMPARE(image.pixelColor(10, 7), kWhite);
        QCOMPARE(image.pixelColor(10 + w, 8), kWhite);
        bool ink = false;
        for (int y = 8; y < 8 + TCanvas::TextHeightOf(); ++y)
            for (int x = 10; x < 10 + w; ++x)
                ink |= image.pixelColor(x, y) == kBlack;
        QVERIFY(ink);
        // No antialiasing: only the three colours drawn.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) {
                const QColor p = image.pixelColor(x, y);
                QVERIFY(p == kBlack || p == kWhite || p == QColor(Qt::yellow));
            }
    }

    // The recorded picture keeps each primitive with its integer coordinates.
    void pictureRecordsPrimitives()
    {
        TPicture picture(100, 100);
        TCanvas c(&picture);
        c.MoveTo(1, 2);
        c.LineTo(30, 2);
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(5, 6, 7, 8);
        c.TextOut(9, 10, QStringLiteral("А"));
        const QVector<TDrawItem>& items = picture.Items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].Kind, TDrawKind::dkLine);
        QCOMPARE(items[0].Points, (QVector<QPoint>{QPoint(1, 2), QPoint(30, 2)}));
        QCOMPARE(items[1].Kind, TDrawKind::dkRectangle);
        QCOMPARE(QRect(QPoint(items[1].Left, items[1].Top), QPoint(items[1].Right, items[1].Bottom)),
                 QRect(QPoint(5, 6), QPoint(7, 8)));
        QCOMPARE(items[1].Brush.Style, TBrushStyle::bsClear);
        QCOMPARE(items[2].Kind, TDrawKind::dkText);
        QCOMPARE(items[2].Points.value(0), QPoint(9, 10));
        QCOMPARE(items[2].Text, QStringLiteral("А"));
    }

    void renderedRegionsHoldTheRasterPixels_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("whole") << QRect(0, 0, 200, 150);
        QTest::newRow("around a text") << QRect(37, 71, 29, 11);
        QTest::newRow("crossing lines") << QRect(150, 90, 50, 60);
        QTest::newRow("clipped box") << QRect(105, 50, 50, 30);
        QTest::newRow("one pixel") << QRect(95, 74, 1, 1);
    }

    void renderedRegionsHoldTheRasterPixels()
    {
        QFETCH(QRect, area);
        const DrawnBoth both = drawBoth(200, 150, drawSample);
        QCOMPARE(both.Picture.Render(area), both.Raster.copy(area));
    }

    // Guards the cell index of a picture (256 rows by 512 columns): items on
    // and across cell edges, long lines over many cells, a clipped box and
    // texts whose glyphs overhang into the next cell render in every small
    // region exactly as a raster holds them, and a region looks only at the
    // items of the cells it meets.
    void cellEdgesRenderTheRasterPixels_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::newRow("corner of four cells") << QRect(500, 244, 24, 24);
        QTest::newRow("left of a column edge") << QRect(480, 100, 32, 40);
        QTest::newRow("right of a column edge") << QRect(512, 100, 32, 40);
        QTest::newRow("above a band edge") << QRect(300, 232, 40, 24);
        QTest::newRow("below a band edge") << QRect(300, 256, 40, 24);
        QTest::newRow("far cell of a long line") << QRect(1490, 700, 40, 40);
        QTest::newRow("one pixel on both edges") << QRect(512, 256, 1, 1);
        QTest::newRow("last cell") << QRect(1520, 760, 16, 8);
    }
    void cellEdgesRenderTheRasterPixels()
    {
        QFETCH(QRect, area);
        auto draw = [](TCanvas& c) {
            c.Rectangle(505, 250, 520, 262);  // over four cells
            c.MoveTo(0, 255);
            c.LineTo(1535, 255);  // along the last row of a band
            c.MoveTo(511, 0);
            c.LineTo(511, 767);  // along the last column of a cell
            c.MoveTo(10, 10);
            c.LineTo(1530, 760);  // across the whole picture
            c.Pen.Width = 3;
            c.MoveTo(300, 250);
            c.LineTo(340, 262);
            c.Pen.Width = 1;
            c.TextOut(490, 120, QStringLiteral("Щит 512"));
            c.TextOut(310, 250, QStringLiteral("Гр. 1.1"));
            c.SetClipRect(1510, 700, 1530, 740);
            c.Brush.SetColor(Qt::gray);
            c.Ellipse(1490, 690, 1535, 767);
            c.ResetClip();
        };
        const DrawnBoth both = drawBoth(1536, 768, draw);
        QCOMPARE(both.Picture.Render(area), both.Raster.copy(area));
    }

    // A first paint of a corner of a large scheme looks at the items of
    // that corner, not at whole rows of the picture.
    void aRegionVisitsOnlyItsCells()
    {
        TPicture picture(11000, 2560);
        TCanvas c(&picture);
        for (int row = 0; row < 10; ++row)
            for (int board = 0; board < 20; ++board)
                c.Rectangle(board * 550 + 10, row * 256 + 10, board * 550 + 100, row * 256 + 60);
        picture.Render(QRect(0, 0, 500, 250));
        QCOMPARE(picture.LastVisits(), 1);
        QCOMPARE(picture.ItemCount(), 200);
    }

    // A tall picture renders a region far down from its own items only.
    void tallPictureRendersARegionFarDown()
    {
        TPicture picture(300, 75000);
        TCanvas c(&picture);
        for (int row = 0; row < 300; ++row) {
            c.Rectangle(15, row * 250 + 10, 285, row * 250 + 15);
            c.TextOut(60, row * 250 + 20, QStringLiteral("Щит %1").arg(row + 1));
        }
        QImage small = whiteImage(300, 250);
        TCanvas s(&small);
        s.Rectangle(15, 10, 285, 15);
        s.TextOut(60, 20, QStringLiteral("Щит 297"));
        QCOMPARE(picture.Render(QRect(0, 296 * 250, 300, 250)), small);
        QCOMPARE(picture.PixelColor(15, 296 * 250 + 10), kBlack);
    }

    // An element's drawing taken out leaves the picture as if it had never
    // been drawn: what it covered shows again, in every band it reached.
    void removingAnOwnersItemsLeavesTheRest()
    {
        TPicture picture(300, 600);
        TCanvas c(&picture);
        c.MoveTo(10, 250);
        c.LineTo(290, 270);
        {
            const TOwnerScope owner(&c, 7);
            c.Rectangle(20, 240, 200, 520);  // solid white: it hides the line below it
            c.TextOut(30, 300, QStringLiteral("Розетка штепсельная с заземлением 16 А"));
        }
        c.TextOut(30, 560, QStringLiteral("Гр. 2"));
        QCOMPARE(c.Owner, 0);
        QCOMPARE(picture.RemoveOwned(7).contains(QPoint(100, 400)), true);
        QCOMPARE(picture.Items().size(), 2);

        QImage raster = whiteImage(300, 600);
        TCanvas r(&raster);
        r.MoveTo(10, 250);
        r.LineTo(290, 270);
        r.TextOut(30, 560, QStringLiteral("Гр. 2"));
        QCOMPARE(picture.Render(QRect(0, 0, 300, 600)), raster);
        QCOMPARE(picture.RemoveOwned(0), QRect());
        QCOMPARE(picture.Items().size(), 2);
    }

    // Items drawn in many kinds, pens, brushes, font colours and clips, each
    // met again after others, come back with their own: a picture keeps each
    // such style once and an item its place, so a style taken for another
    // (the one recorded last, or an equal-looking one) would show here, also
    // after a rebuild that takes an owner's items out.
    void itemsKeepTheirOwnStyle()
    {
        const QList<QColor> colors{Qt::black, Qt::red, QColor(0, 0, 1), Qt::white};
        QVector<TDrawItem> drawn;
        for (int i = 0; i < 300; ++i) {
            TDrawItem item;
            item.Kind = TDrawKind((i * 7) % 8);
            item.Points = {QPoint(i % 50, i / 3), QPoint(i % 50 + 3, i / 3 + 2)};
            item.Left = i % 40;
            item.Top = i / 4;
            item.Right = item.Left + 5;
            item.Bottom = item.Top + 4;
            if (item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect)
                item.Text = QStringLiteral("Гр. %1").arg(i);
            item.Pen = {colors[i % 4], 1 + (i / 5) % 3};
            item.Brush = {colors[(i / 2) % 4], (i / 3) % 2 ? TBrushStyle::bsClear : TBrushStyle::bsSolid};
            item.Font = {colors[(i / 7) % 4]};
            item.Clipped = (i / 11) % 3 == 0;
            if (item.Clipped)
                item.Clip = QRect(i % 5, i % 7, 20 + i % 3, 30);
            item.Bounds = QRect(item.Left, item.Top, 8, 8);
            item.Owner = i % 6;
            drawn.append(item);
        }
        TPicture picture(100, 200);
        for (const TDrawItem& item : drawn)
            picture.Append(item);
        auto same = [](const TDrawItem& a, const TDrawItem& b) {
            return a.Kind == b.Kind && a.Points == b.Points && a.Left == b.Left && a.Top == b.Top && a.Right == b.Right
                && a.Bottom == b.Bottom && a.Text == b.Text && a.Pen.Color == b.Pen.Color && a.Pen.Width == b.Pen.Width
                && a.Brush.Color == b.Brush.Color && a.Brush.Style == b.Brush.Style && a.Font.Color == b.Font.Color
                && a.Clipped == b.Clipped && a.Clip == b.Clip && a.Bounds == b.Bounds && a.Owner == b.Owner;
        };
        QCOMPARE(picture.Items().size(), drawn.size());
        for (int i = 0; i < drawn.size(); ++i)
            QVERIFY2(same(picture.Items()[i], drawn[i]), qPrintable(QString::number(i)));

        picture.RemoveOwned(3);
        drawn.removeIf([](const TDrawItem& item) { return item.Owner == 3; });
        picture.Append(drawn.front());
        drawn.append(drawn.front());
        QCOMPARE(picture.Items().size(), drawn.size());
        for (int i = 0; i < drawn.size(); ++i)
            QVERIFY2(same(picture.Items()[i], drawn[i]), qPrintable(QString::number(i)));
    }

    // An item painted again later, the same in every respect, hides its
    // earlier self; the picture paints it only that last time. Guards the
    // cases where it must not: another item painted over it in between, a
    // colour that lets what lies below show through, any difference at all.
    void repeatedItemsPaintOnceAsTheRasterHoldsThem_data()
    {
        QTest::addColumn<std::function<void(TCanvas&)>>("draw");
        QTest::addColumn<int>("paints");
        QTest::newRow("a box between two texts") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(10, 10, QStringLiteral("Щит 1"));
            c.Brush.SetColor(Qt::red);
            c.FillRect(QRect(12, 12, 20, 20));
            c.Brush.SetColor(Qt::white);
            c.TextOut(10, 10, QStringLiteral("Щит 1"));
        }) << 2;
        QTest::newRow("a box after two texts") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(10, 10, QStringLiteral("Щит 1"));
            c.TextOut(10, 10, QStringLiteral("Щит 1"));
            c.Brush.SetColor(Qt::red);
            c.FillRect(QRect(12, 12, 20, 20));
        }) << 2;
        QTest::newRow("translucent fills darken") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.Brush.SetColor(QColor(0, 0, 255, 100));
            c.FillRect(QRect(5, 5, 30, 30));
            c.FillRect(QRect(5, 5, 30, 30));
        }) << 2;
        QTest::newRow("translucent pen") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.Pen.Color = QColor(255, 0, 0, 90);
            c.Pen.Width = 3;
            for (int i = 0; i < 2; ++i) {
                c.MoveTo(0, 0);
                c.LineTo(60, 50);
            }
        }) << 2;
        QTest::newRow("texts differing by a letter") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(10, 10, QStringLiteral("Гр. 1.17"));
            c.TextOut(10, 10, QStringLiteral("Гр. 1.18"));
        }) << 2;
        QTest::newRow("other clip, colour, pen, corner") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.Ellipse(5, 5, 40, 30);
            c.SetClipRect(0, 0, 20, 20);
            c.Ellipse(5, 5, 40, 30);
            c.ResetClip();
            c.Pen.Color = Qt::blue;
            c.Ellipse(5, 5, 40, 30);
            c.Pen.Width = 2;
            c.Ellipse(5, 5, 40, 30);
            c.Ellipse(5, 5, 40, 31);
        }) << 5;
        QTest::newRow("a pile of boards") << std::function<void(TCanvas&)>([](TCanvas& c) {
            for (int board = 0; board < 50; ++board) {
                c.Brush.Style = TBrushStyle::bsClear;
                c.Rectangle(5, 5, 55, 45);
                c.MoveTo(10, 45);
                c.LineTo(10, 60);
                c.Polyline({QPoint(20, 45), QPoint(25, 50), QPoint(20, 55)});
                c.Brush.SetColor(Qt::white);
                c.TextOut(12, 8, QStringLiteral("ЩР-%1").arg(board % 5));
                c.TextRect(QRect(12, 22, 30, 12), 12, 22, QStringLiteral("Рном 17,5 кВт"));
            }
        }) << 4 + 1;  // the other four labels lie under the last one's background
    }
    void repeatedItemsPaintOnceAsTheRasterHoldsThem()
    {
        QFETCH(std::function<void(TCanvas&)>, draw);
        QFETCH(int, paints);
        const DrawnBoth both = drawBoth(64, 64, draw);
        QCOMPARE(both.Picture.Render(QRect(0, 0, 64, 64)), both.Raster);
        QCOMPARE(both.Picture.LastPaints(), paints);
    }

    // An item wholly under a later opaque box or text background is not
    // painted; the render still holds the raster's pixels, cut anywhere.
    void itemsUnderALaterOpaqueOneArePaintedNot_data()
    {
        QTest::addColumn<std::function<void(TCanvas&)>>("draw");
        QTest::addColumn<int>("paints");
        QTest::newRow("labels widening at one corner") << std::function<void(TCanvas&)>([](TCanvas& c) {
            for (int k = 1; k <= 12; ++k)
                c.TextOut(10, 8, QString(k, QChar(u'Щ')));
        }) << 1;
        QTest::newRow("labels narrowing at one corner") << std::function<void(TCanvas&)>([](TCanvas& c) {
            for (int k = 6; k >= 1; --k)
                c.TextOut(10, 8, QString(k, QChar(u'Щ')));
        }) << 6;
        QTest::newRow("groups of unplaced boards") << std::function<void(TCanvas&)>([](TCanvas& c) {
            for (int board = 1; board <= 9; ++board)
                for (int group = 1; group <= 9; ++group) {
                    c.TextOut(10, 8, QStringLiteral("Гр. %1.%2").arg(board).arg(group));
                    c.TextOut(10, 32, QStringLiteral("Pном %1,5 кВт").arg(group));
                }
            c.TextOut(10, 8, QStringLiteral("Гр. 10.10"));
            c.TextOut(10, 32, QStringLiteral("Pном 10,5 кВт"));
        }) << 2;
        QTest::newRow("a box over lines, a text and an ellipse") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.MoveTo(12, 12);
            c.LineTo(50, 40);
            c.TextOut(14, 20, QStringLiteral("Iр 5 A"));
            c.Ellipse(20, 20, 40, 40);
            c.Brush.SetColor(Qt::yellow);
            c.FillRect(QRect(10, 10, 50, 50));
        }) << 1;
        QTest::newRow("a framed box and a text in a box cover too") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(14, 14, QStringLiteral("1"));
            c.Pen.Color = QColor(0, 0, 255, 60);  // a translucent frame on an opaque fill still covers
            c.Rectangle(10, 10, 30, 30);
            c.Pen.Color = Qt::black;
            c.Ellipse(34, 34, 44, 44);
            c.TextRect(QRect(32, 32, 16, 16), 33, 33, QStringLiteral("ЩР"));
        }) << 2;
        QTest::newRow("a translucent box hides nothing") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(14, 20, QStringLiteral("Iр 5 A"));
            c.Brush.SetColor(QColor(0, 128, 0, 120));
            c.FillRect(QRect(10, 10, 50, 50));
        }) << 2;
        QTest::newRow("a clear rectangle hides nothing") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(14, 20, QStringLiteral("Iр 5 A"));
            c.Brush.Style = TBrushStyle::bsClear;
            c.Rectangle(10, 10, 60, 60);
        }) << 2;
        QTest::newRow("a clipped box hides what lies in its clip") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(12, 12, QStringLiteral("1"));
            c.Ellipse(36, 36, 46, 46);
            c.SetClipRect(0, 0, 30, 30);
            c.Brush.SetColor(Qt::cyan);
            c.FillRect(QRect(10, 10, 50, 50));
        }) << 2;
        QTest::newRow("an item partly under a box") << std::function<void(TCanvas&)>([](TCanvas& c) {
            c.TextOut(5, 12, QStringLiteral("Щит распределительный"));
            c.Brush.SetColor(Qt::white);
            c.FillRect(QRect(10, 10, 30, 30));
        }) << 2;
        // Shaping other than one glyph per letter, left to right, in the one
        // font: joined letters, combining marks, right to left, scripts that
        // reorder or come from another font, a tab and a surrogate pair.
        QTest::newRow("texts shaped other ways") << std::function<void(TCanvas&)>([](TCanvas& c) {
            const QStringList texts{QStringLiteral("fi fl ffi"),
                                    QStringLiteral("e\u0301a\u0308"),
                                    QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
                                    QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),
                                    QStringLiteral("\u6f22\u5b57"),
                                    QStringLiteral("a\tb"),
                                    QStringLiteral("x\U0001F600y")};
            for (const QString& text : texts) {
                c.TextOut(10, 8, text);
                c.TextOut(10, 8, QStringLiteral("ЩЩЩЩЩЩЩЩЩЩ"));
            }
        }) << 6 + 1;  // all but the joined letters, and the last cover
    }
    void itemsUnderALaterOpaqueOneArePaintedNot()
    {
        QFETCH(std::function<void(TCanvas&)>, draw);
        QFETCH(int, paints);
        const DrawnBoth both = drawBoth(96, 64, draw);
        QCOMPARE(both.Picture.Render(QRect(0, 0, 96, 64)), both.Raster);
        QCOMPARE(both.Picture.LastPaints(), paints);
        for (const QRect& cut : {QRect(11, 9, 20, 7), QRect(0, 0, 13, 64), QRect(40, 14, 56, 30)})
            QCOMPARE(both.Picture.Render(cut), both.Raster.copy(cut));
    }

    // Piles of labels in many letters, signs and scripts, on backgrounds and
    // without, with opaque boxes between them: whatever is left unpainted,
    // every cut of the render holds the raster's pixels.
    void pilesOfLabelsRenderAsTheRaster()
    {
        const QString letters = QStringLiteral("AfijlTWy1.,:;()[]/-+ ГЩЙЁёжщыр№°²½Ωµ\ufb01Åé\u05d0\u0627\u6f22");
        QRandomGenerator random(59);
        auto draw = [&](TCanvas& c) {
            random.seed(59);
            for (int i = 0; i < 600; ++i) {
                QString text;
                for (int n = 1 + random.bounded(9); n > 0; --n)
                    text += letters[random.bounded(letters.size())];
                c.Brush.Style = random.bounded(5) == 0 ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
                c.Brush.Color = random.bounded(2) == 0 ? QColor(Qt::white) : QColor(Qt::lightGray);
                c.Font.Color = random.bounded(3) == 0 ? QColor(Qt::red) : QColor(Qt::black);
                const QPoint at(8 + 3 * random.bounded(4), 6 + 2 * random.bounded(4));
                c.TextOut(at.x(), at.y(), text);
                if (random.bounded(40) == 0)
                    c.FillRect(QRect(at, QSize(random.bounded(60), random.bounded(20))));
            }
        };
        const DrawnBoth both = drawBoth(120, 48, draw);
        QCOMPARE(both.Picture.Render(QRect(0, 0, 120, 48)), both.Raster);
        QVERIFY2(both.Picture.LastPaints() < 600, qPrintable(QString::number(both.Picture.LastPaints())));
        for (int x = 0; x < 40; x += 3)
            for (int y = 0; y < 20; y += 4) {
                const QRect cut(x, y, 9 + x % 11, 6 + y % 7);
                QCOMPARE(both.Picture.Render(cut), both.Raster.copy(cut));
            }
    }

    // Texts and points are kept back to back in chunks of 65 536 values;
    // guards runs that end on a chunk's edge, the run that no longer fits,
    // and a run longer than a whole chunk (a text, a polyline).
    void longRunsAndChunkEdgesComeBackWhole()
    {
        QVector<TDrawItem> drawn;
        auto text = [&](const QString& words, QPoint at) {
            TDrawItem item;
            item.Kind = TDrawKind::dkText;
            item.Points = {at};
            item.Text = words;
            item.Bounds = QRect(at, QSize(10, 10));
            drawn.append(item);
        };
        for (int i = 0; i < 9000; ++i)
            text(QString(i % 13, QChar(0x0410 + i % 32)), QPoint(i % 100, i % 70));
        text(QString(70000, QChar(u'Щ')), QPoint(3, 4));
        TDrawItem line;
        line.Kind = TDrawKind::dkPolyline;
        for (int i = 0; i < 70000; ++i)
            line.Points.append(QPoint(i % 97, i % 89));
        line.Bounds = QRect(0, 0, 97, 89);
        drawn.append(line);
        for (int i = 0; i < 40000; ++i) {
            TDrawItem box;
            box.Kind = TDrawKind::dkRectangle;
            box.Left = i % 50;
            box.Top = i % 60;
            box.Right = box.Left + 1 + i % 7;
            box.Bottom = box.Top + 2;
            box.Bounds = QRect(box.Left, box.Top, 8, 3);
            drawn.append(box);
        }
        text(QStringLiteral("Гр. 1.1"), QPoint(5, 6));
        TPicture picture(100, 100);
        for (const TDrawItem& item : drawn)
            picture.Append(item);
        QCOMPARE(picture.Items().size(), drawn.size());
        for (int i = 0; i < drawn.size(); ++i) {
            const TDrawItem& back = picture.Items()[i];
            QVERIFY2(back.Text == drawn[i].Text && back.Points == drawn[i].Points && back.Left == drawn[i].Left
                         && back.Top == drawn[i].Top && back.Right == drawn[i].Right && back.Bottom == drawn[i].Bottom,
                     qPrintable(QString::number(i)));
        }
    }

    // The widest text written from a corner, glyph overhang (3) included.
    // Fault guarded: a label written again over its white box kept the old
    // text under it in the picture, so a printed page's text held both
    // («8,87» under «6,77»). What the erasing fill hides for good goes out
    // (a fill of no element never leaves the picture), with its hints; what
    // it only partly covers stays, an element's fill takes out only the
    // element's own drawing (its removal shows the rest again), a
    // translucent fill hides nothing, and the pixels are the raster's.
    void anErasedLabelLeavesThePicture()
    {
        const auto texts = [](const TPicture& picture) {
            QStringList all;
            for (const TDrawItem& item : picture.Items())
                if (!item.Text.isEmpty())
                    all << item.Text;
            return all;
        };
        const auto draw = [](TCanvas& c) {
            c.TextOut(10, 10, QStringLiteral("Iр 6,77 А"));  // wholly inside the box
            c.TextOut(10, 40, QStringLiteral("Гр. 1"));      // outside it
            c.TextOut(150, 22, QStringLiteral("ЩР-1 ЩР-1"));  // its head inside
            c.MoveTo(0, 15);
            c.LineTo(300, 15);  // through it
            c.TextOutWithin(10, 10, QStringLiteral("Iр 6,77 А длинная подпись"), 60);
            {
                const TOwnerScope owner(&c, 9);
                c.TextOut(20, 20, QStringLiteral("9"));  // another element's, inside
            }
            c.SetClipRect(8, 8, 160, 36);
            c.Brush.SetColor(Qt::white);
            c.EraseRect(c.ClipRect());
            c.TextRect(QRect(8, 8, 152, 28), 10, 10, QStringLiteral("Iр 8,87 А"));
            c.ResetClip();
        };
        DrawnBoth both = drawBoth(300, 100, draw);
        QCOMPARE(texts(both.Picture), (QStringList{"Гр. 1", "ЩР-1 ЩР-1", "Iр 8,87 А"}));
        QCOMPARE(both.Picture.ItemCount(), 5);  // two texts, the line, the fill, the new label
        QCOMPARE(both.Picture.Render(QRect(0, 0, 300, 100)), both.Raster);
        QCOMPARE(both.Picture.HintAt(QPoint(12, 12)), QString());
        // Taken out for good: a rebuild keeps what is left.
        both.Picture.Resize(400, 100);
        QCOMPARE(texts(both.Picture), (QStringList{"Гр. 1", "ЩР-1 ЩР-1", "Iр 8,87 А"}));
        QCOMPARE(both.Picture.ItemCount(), 5);

        // An element erasing its own label keeps what lies under it of others.
        TPicture owned(300, 100);
        TCanvas c(&owned);
        c.TextOut(10, 10, QStringLiteral("Iр 6,77 А"));
        {
            const TOwnerScope owner(&c, 4);
            c.TextOut(10, 24, QStringLiteral("Гр. 4"));
            c.Brush.SetColor(Qt::white);
            c.EraseRect(QRect(8, 8, 150, 30));
        }
        QCOMPARE(texts(owned), QStringList{"Iр 6,77 А"});
        // A translucent fill hides nothing.
        c.Brush.SetColor(QColor(255, 255, 255, 128));
        c.EraseRect(QRect(8, 8, 150, 30));
        QCOMPARE(texts(owned), QStringList{"Iр 6,77 А"});
    }

    // Fault guarded: a label whose first letter's ink starts left of its
    // corner («Т» of «ТМГ-160/10/0,4 Д/Yн-11», a pixel) was not taken for
    // the label a box written from that corner replaces: a transformer
    // chosen in the set-up wizard left the old name in the picture beside
    // the new. Written again from its corner, it leaves the picture; a text
    // begun left of the box stays.
    void aLabelInkedLeftOfItsCornerIsReplaced()
    {
        const QString before = QStringLiteral("ТМГ-160/10/0,4 Д/Yн-11");
        const std::optional<QRect> ink = TCanvas::MeasureOf(before).Ink;
        QVERIFY(ink.has_value());
        QVERIFY(ink->left() < 0);
        TPicture picture(400, 100);
        TCanvas c(&picture);
        c.TextOut(20, 30, before);
        c.TextOut(17, 30, QStringLiteral("Т1"));  // from another corner, left of the box
        const int right = picture.TextRightFrom(QPoint(20, 30));
        c.SetClipRect(20, 30, right, 46);
        c.Brush.SetColor(Qt::white);
        c.EraseRect(c.ClipRect());
        c.TextRect(QRect(20, 30, right - 20, 16), 20, 30, QStringLiteral("ТМГ-250/10/0,4 Д/Yн-11"));
        c.ResetClip();
        QStringList texts;
        for (const TDrawItem& item : picture.Items())
            if (!item.Text.isEmpty())
                texts << item.Text;
        QCOMPARE(texts, (QStringList{QStringLiteral("Т1"), QStringLiteral("ТМГ-250/10/0,4 Д/Yн-11")}));
    }

    // Guards the picture grown in place (the print grows a scheme to hold
    // its last sheets whole): what was recorded past the old edges, in
    // cells old and new, shows and is found as on a picture drawn at the
    // new size; a picture made smaller is cut as before.
    void aResizedPictureShowsWhatOneDrawnAtItsSizeShows_data()
    {
        QTest::addColumn<QSize>("drawnAt");
        QTest::addColumn<QSize>("resizedTo");
        QTest::newRow("wider, past a column edge") << QSize(1000, 600) << QSize(1600, 600);
        QTest::newRow("taller, past a band edge") << QSize(1000, 600) << QSize(1000, 900);
        QTest::newRow("both, into new cells only") << QSize(1024, 512) << QSize(1600, 900);
        QTest::newRow("the same size") << QSize(1000, 600) << QSize(1000, 600);
        QTest::newRow("smaller") << QSize(1000, 600) << QSize(700, 400);
        QTest::newRow("narrower and taller") << QSize(1000, 600) << QSize(700, 900);
    }
    void aResizedPictureShowsWhatOneDrawnAtItsSizeShows()
    {
        QFETCH(QSize, drawnAt);
        QFETCH(QSize, resizedTo);
        auto draw = [](TCanvas& c) {
            c.MoveTo(10, 20);
            c.LineTo(1590, 880);  // from the first cell to the last
            c.MoveTo(980, 100);
            c.LineTo(1100, 100);  // over the old right edge, in the same cell
            c.Rectangle(1100, 300, 1200, 340);  // wholly past the right edge
            c.Rectangle(300, 700, 400, 760);    // wholly below
            c.TextOut(960, 580, QStringLiteral("Щит 1  Iр 12,5 A"));  // over the corner
            c.Brush.SetColor(Qt::gray);
            c.Ellipse(600, 560, 700, 620);  // over the bottom edge
            c.Brush.SetColor(Qt::white);
            c.TextOut(20, 40, QStringLiteral("Гр. 1"));
            c.EraseRect(QRect(15, 35, 60, 20));  // hides the label: erased for good
            c.TextOut(20, 40, QStringLiteral("Гр. 2"));
        };
        TPicture picture(drawnAt.width(), drawnAt.height());
        TCanvas recording(&picture);
        draw(recording);
        picture.Resize(resizedTo.width(), resizedTo.height());
        const DrawnBoth there = drawBoth(resizedTo.width(), resizedTo.height(), draw);

        QCOMPARE(picture.Size(), resizedTo);
        QCOMPARE(picture.ItemCount(), there.Picture.ItemCount());
        QCOMPARE(picture.Render(QRect(QPoint(0, 0), resizedTo)), there.Raster);
        const QRect areas[] = {QRect(1020, 80, 100, 40),  QRect(1100, 300, 8, 8),  QRect(300, 700, 50, 50),
                               QRect(1000, 560, 600, 340), QRect(0, 0, 512, 256), QRect(15, 35, 60, 20),
                               QRect(1400, 100, 190, 100)};
        for (const QRect& area : areas) {
            QCOMPARE(picture.ItemsMeetingCount(area), there.Picture.ItemsMeetingCount(area));
            QCOMPARE(picture.AnyItemMeets(area), there.Picture.ItemsMeetingCount(area) > 0);
            QCOMPARE(picture.Render(area), there.Picture.Render(area));
        }
    }

    // Whether any item meets an area is told by the items' own bounds, not
    // by the cells they share with it: an area clear of every item in a
    // cell that holds one meets nothing (the sheet layout leaves such a
    // sheet out). Each area is judged against every item's bounds.
    // Guards the first item of a cell the area meets taken for one that
    // meets it.
    void anyItemMeetsByTheItemsBounds()
    {
        TPicture picture(1024, 512);
        TCanvas c(&picture);
        c.Rectangle(10, 10, 50, 50);  // in the first cell
        c.MoveTo(600, 300);
        c.LineTo(900, 300);  // in the second band, over a column edge
        c.TextOut(100, 400, QStringLiteral("ЩР-1"));
        const QRect areas[] = {QRect(300, 100, 50, 50), QRect(40, 40, 20, 20),  QRect(700, 320, 60, 40),
                               QRect(700, 290, 10, 20), QRect(520, 260, 60, 20), QRect(0, 0, 1024, 512),
                               QRect(300, 420, 200, 80), QRect(2000, 2000, 5, 5)};
        int clear = 0;
        for (const QRect& area : areas) {
            const QRect visible = area & QRect(0, 0, 1024, 512);
            bool meets = false;
            for (const auto& item : picture.Items())
                meets = meets || item.Bounds.intersects(visible);
            clear += meets ? 0 : 1;
            QVERIFY2(picture.AnyItemMeets(area) == meets,
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        }
        QCOMPARE(clear, 5);
    }

    // Sheets break between elements: a cut falls in the later half of its
    // part where it splits no text, else the fewest, figures next, lines
    // count least; as far on as it can.
    void breaksFallBetweenElements()
    {
        TPicture picture(3000, 500);
        TCanvas c(&picture);
        c.MoveTo(0, 250);
        c.LineTo(3000, 250);  // a bus across everything
        c.TextOut(1150, 100, QStringLiteral("ВВГнг 5х10"));  // across 1200
        c.Rectangle(1050, 300, 1140, 360);                    // a symbol left of it
        const int textLeft = picture.Items()[1].Bounds.left();
        const QVector<int> starts = picture.Breaks(Qt::Horizontal, 1200);
        // Left of the text, right of the symbol (its frame reaches x 1140).
        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts[0], 0);
        QCOMPARE(starts[1], textLeft);
        QVERIFY(starts[1] > 1140);
        QCOMPARE(starts[2], textLeft + 1200);
        // Down the picture: nothing to split, whole parts.
        QCOMPARE(picture.Breaks(Qt::Vertical, 200), (QVector<int>{0, 200, 400}));
        QCOMPARE(picture.Breaks(Qt::Vertical, 500), QVector<int>{0});
        // Texts everywhere in the later half: the cut splits one, not two.
        TPicture crowded(2000, 100);
        TCanvas t(&crowded);
        for (int x = 600; x < 1300; x += 30)
            t.TextOut(x, 10, QStringLiteral("Iр 5 А"));  // 32 px and 3 on each side: they overlap in pairs
        const int cut = crowded.Breaks(Qt::Horizontal, 1200)[1];
        int split = 0;
        for (const TDrawItem& item : crowded.Items())
            split += item.Bounds.left() < cut && cut <= item.Bounds.right() ? 1 : 0;
        QCOMPARE(split, 1);
    }

    // Fault guarded: a label wider than its room lost its end to an ellipsis
    // («Вентилято…», «Рном 0,864…») on screen and in print. It is written
    // whole, condensed across to the largest whole percent at which it fits
    // (a text that fits is not touched): its ink stays in the room on the
    // raster, in the picture's render (the raster's very pixels) and in a
    // magnified outline paint (a printer, a PDF file), within the item's
    // bounds; the picture keeps the whole text as the hint where it is condensed.
    void aWideTextIsCondensedToItsRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::newRow("fits") << QStringLiteral("Гр. 1") << 77;
        QTest::newRow("a name") << QStringLiteral("Вентиляция") << 50;
        QTest::newRow("a power") << QStringLiteral("Рном 0,864 кВт") << 77;
        QTest::newRow("twice the room") << QStringLiteral("Гр. Освещение коридоров 12") << 77;
        QTest::newRow("three times") << QStringLiteral("Розетка штепсельная с заземлением 16 А") << 77;
        QTest::newRow("wide letters") << QStringLiteral("ЖШЩЮЖШЩЮЖШЩЮ") << 40;
        QTest::newRow("a tenth") << QStringLiteral("Iр 6,77 A") << 6;
    }
    void aWideTextIsCondensedToItsRoom()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        const int x = 20, y = 10, width = 320, height = 30;
        const auto draw = [&](TCanvas& c) {
            c.Brush.Style = TBrushStyle::bsClear;
            c.TextOutWithin(x, y, text, room);
        };
        const DrawnBoth both = drawBoth(width, height, draw);
        QCOMPARE(both.Picture.Items().size(), 1);
        const TDrawItem& item = both.Picture.Items().front();
        QCOMPARE(item.Text, text);
        const int whole = TCanvas::TextWidthOf(text);
        const int stretch = item.Stretch;
        QCOMPARE(stretch, TCanvas::StretchToFit(text, room));
        if (whole <= room) {
            QCOMPARE(stretch, 100);
        } else {
            // The largest percent that fits: one more would not.
            QVERIFY(stretch < 100 && TCanvas::TextWidthOf(text, stretch) <= room);
            QVERIFY(TCanvas::TextWidthOf(text, stretch + 1) > room);
        }
        QCOMPARE(both.Picture.HintAt(QPoint(x + 1, y + 4)), stretch < 100 ? text : QString());
        QCOMPARE(both.Picture.Render(QRect(0, 0, width, height)), both.Raster);

        // Every inked column, at the raster's scale and at four times it.
        const auto inkColumns = [](const QImage& image) {
            int first = image.width(), last = -1;
            for (int py = 0; py < image.height(); ++py)
                for (int px = 0; px < image.width(); ++px)
                    if (image.pixelColor(px, py) != kWhite) {
                        first = std::min(first, px);
                        last = std::max(last, px);
                    }
            return std::pair{first, last};
        };
        const auto [first, last] = inkColumns(both.Raster);
        QVERIFY(last >= first);
        QVERIFY2(first >= x - 1 && last < x + room, qPrintable(QStringLiteral("ink %1 … %2").arg(first).arg(last)));
        QVERIFY(item.Bounds.contains(QRect(QPoint(first, item.Bounds.top()), QPoint(last, item.Bounds.top()))));
        QImage print = whiteImage(4 * width, 4 * height);
        {
            QPainter painter(&print);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(4, 4);
            both.Picture.Paint(painter, QRect(0, 0, width, height), TPaintMode::pmVector);
        }
        const auto [printFirst, printLast] = inkColumns(print);
        QVERIFY2(printFirst >= 4 * (x - 1) && printLast < 4 * (x + room),
                 qPrintable(QStringLiteral("printed ink %1 … %2").arg(printFirst).arg(printLast)));
    }

    void textRightFromACorner()
    {
        TPicture picture(300, 100);
        TCanvas c(&picture);
        QCOMPARE(picture.TextRightFrom(QPoint(10, 20)), 10);
        c.TextOut(10, 20, QStringLiteral("Iр 1234567,875 A"));
        c.TextRect(QRect(10, 20, 40, 14), 10, 20, QStringLiteral("Iр 5 A"));
        c.TextOut(11, 20, QStringLiteral("Iр 99999999999999999 A"));  // another corner
        QCOMPARE(picture.TextRightFrom(QPoint(10, 20)), 10 + TCanvas::TextWidthOf(QStringLiteral("Iр 1234567,875 A")) + 3);
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_Canvas.moc"
