// Drawing sheets cut from the scheme picture, their frame and title block,
// printing through the print dialog into a PDF file, and the print preview
// inside the main window.
#include "scheme/ProjectBase.h"
#include "data/OpenProject.h"
#include "scheme/drawingSh.h"
#include "widgets/Dialogs.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"
#include "support/GlobalObjectsFixture.h"
#include "support/SchemePrimitives.h"
#include "support/SheetTitleBlock.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace SchemePrimitives;

namespace {

// A scheme picture of that size with a vertical line at x = 600 and a line
// round its edge, so the drawing reaches the whole picture: a line's bounds
// take its pen's pixel beyond its points, so the drawing is one pixel wider
// and higher than the picture, from (0, 0) to (width, height).
void NewScheme(int width, int height)
{
    Form2->NewImage(width, height);
    TCanvas* canvas = Form2->Image1->Canvas();
    canvas->MoveTo(600, 0);
    canvas->LineTo(600, height - 1);
    canvas->MoveTo(0, 0);
    for (const QPoint& corner : {QPoint(width - 1, 0), QPoint(width - 1, height - 1), QPoint(0, height - 1), QPoint(0, 0)})
        canvas->LineTo(corner.x(), corner.y());
}

// The words pdftotext finds on a page (the first by default) with their boxes (in points,
// from the page's top left), and the page size; empty without poppler-utils.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
    QString text;
};

PdfPage ReadPdfPage(const QString& path, int number = 1)
{
    PdfPage page;
    QProcess tool;
    const QString n = QString::number(number);
    tool.start(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-bbox", path, "-"});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return page;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpression pageSize(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    if (const auto m = pageSize.match(html); m.hasMatch())
        page.size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        page.words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        page.text += text + QLatin1Char(' ');
    }
    return page;
}

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(file.readAll().count("/Type /Page\n") + 0);
}

// Rows of boxes 100 pixels wide, one every 200 across [left, right), each
// row from its top to its bottom: a box's bounds reach a pixel left of
// and above it, so a row's drawing runs from (left − 1, top − 1) to (right − 100, bottom).
struct BoxRow {
    int Left, Right, Top, Bottom;
};
}  // namespace
Q_DECLARE_METATYPE(BoxRow)
namespace {
void DrawBoxRows(const QList<BoxRow>& rows)
{
    TCanvas* canvas = Form2->Image1->Canvas();
    for (const BoxRow& row : rows)
        for (int x = row.Left; x < row.Right; x += 200)
            canvas->Rectangle(x, row.Top, x + 100, row.Bottom);
}

// Answers the print dialog with a range (0 = all pages), copies and collation.
std::function<int(QWidget*)> PrintAnswer(int from, int to, int copies, bool collate)
{
    return [=](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        if (!dialog)
            return int(mrCancel);
        if (from > 0) {
            dialog->setPrintRange(QAbstractPrintDialog::PageRange);
            dialog->setFromTo(from, to);
        }
        dialog->printer()->setCopyCount(copies);
        dialog->printer()->setCollateCopies(collate);
        return int(mrOk);
    };
}

}  // namespace

class TestSheets : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString pdf_;

private slots:
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
        Form2->ShowInMainWindow();  // a project is open
        dir_ = std::make_unique<QTemporaryDir>();
        pdf_ = dir_->filePath("sheets.pdf");
        Form1->Printer()->setOutputFormat(QPrinter::PdfFormat);
        Form1->Printer()->setOutputFileName(pdf_);
        Form1->Printer()->setResolution(96);
    }
    void cleanup() { objects_.reset(); }

    // W 1200: H 1552, a 29, u 5, L 275, B 1537, T 1305; a picture that fits
    // above the title block is one sheet with the whole frame and "1" in
    // both counts.
    void oneSheetCarriesFrameAndTitleBlock()
    {
        QCOMPARE(TForm1::SheetHeight(1200), 1552);
        NewScheme(1199, 1200);
        QCOMPARE(Form1->DrawSheetFrame(1200), 1);
        const TPicture& sheet = Form1->SheetDrawings().at(0);
        const auto drawn = lines(sheet);
        for (const auto& expected : {seg(15, 15, 1185, 15), seg(1185, 15, 1185, 1537), seg(15, 15, 15, 1537),
                                     seg(15, 1537, 1185, 1537), seg(275, 1537, 275, 1305), seg(275, 1305, 1185, 1305),
                                     seg(275, 1537 - 145, 1185, 1537 - 145), seg(275 + 85, 1305, 275 + 85, 1537),
                                     seg(275 + 35, 1305, 275 + 35, 1392), seg(275 + 675, 1392, 275 + 675, 1537),
                                     seg(275 + 750, 1392, 275 + 750, 1450)})
            QVERIFY2(drawn.contains(expected), qPrintable(QString("%1,%2 %3,%4").arg(expected[0].x()).arg(expected[0].y())
                                                              .arg(expected[1].x()).arg(expected[1].y())));
        QCOMPARE(textAt(sheet, QPoint(275 + 157 * 5, 1537 - 4 * 29 + 5)), QString("1"));
        QCOMPARE(textAt(sheet, QPoint(275 + 173 * 5, 1537 - 4 * 29 + 5)), QString("1"));
        QCOMPARE(textAt(sheet, QPoint(280, 1537 - 5 * 29 + 5)), QString("Разработал"));
        // The scheme is scaled into (0, 20)-(1180, 1532): its line at 600 lands near 590.
        const QImage bitmap = Form1->GetSheetBitmap(0);
        QCOMPARE(bitmap.size(), QSize(1200, 1552));
        QVERIFY(bitmap.pixelColor(589, 700).lightness() < 128 || bitmap.pixelColor(590, 700).lightness() < 128);
        QCOMPARE(bitmap.pixelColor(600, 700), QColor(Qt::white));
        QVERIFY(Form1->GetSheetBitmap(1).isNull());
    }

    // Sheets run row by row; the frame is shared out; the title block stands
    // on the last sheet only.
    void largerPicturesGiveRowsAndColumns_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QSize>("whole");  // the picture afterwards: whole 1200 x 1552 sheets
        // The drawing is a pixel wider and higher than the picture (see
        // NewScheme). The last row stays above the title block: its drawn
        // part may reach 5 pixels above T, that is (1305 − 5 − 20) / (1552 −
        // 40) of a whole part's height (a first row's share, the smaller):
        // ⌊1552 × 1280 / 1512⌋ = 1313 at full size.
        // Drawn a little past a sheet, the scheme is drawn smaller onto one
        // sheet fewer: 1201 at 1200 / 1201 across (a whole sheet shows 1201
        // pixels across and ⌈1552 × 1201 / 1200⌉ = 1554 down); 1320 at
        // 1200 / 1320 = 0,909, at least 0,9 (1320 across, ⌈1552 × 1,1⌉ =
        // 1708 down).
        QTest::newRow("1201 wide") << QSize(1200, 100) << 1 << QSize(1201, 1554);
        QTest::newRow("1320 wide") << QSize(1319, 100) << 1 << QSize(1320, 1708);
        // 1401 high is past the 1313 above the title block: at 1313 / 1401
        // = 0,9372 a part is ⌈1552 × 1401 / 1313⌉ = 1657 high, of which the
        // last row takes ⌊1657 × 1280 / 1512⌋ = 1402, and ⌈1200 × 1401 /
        // 1313⌉ = 1281 across: one sheet.
        QTest::newRow("past the room above the title block") << QSize(100, 1400) << 1 << QSize(1281, 1657);
        // 2867 high: two sheets hold 1552 + 1313 = 2865 at full size; at
        // 2865 / 2867 a part is ⌈1552 × 2867 / 2865⌉ = 1554 high, cut there
        // (the lines run down every place alike: the farthest), and the
        // 1313 left fit the last row's ⌊1554 × 1280 / 1512⌋ = 1315;
        // ⌈1200 × 2867 / 2865⌉ = 1201 across.
        QTest::newRow("2865 + 2 high") << QSize(100, 2866) << 2 << QSize(1201, 3108);
        // Further past, a scale below 0,9 would be needed (1200 / 1400 =
        // 0,857; 2865 / 3500 = 0,819; 1313 / 1501 = 0,875): whole sheets at
        // full size. 1501 high fits one part but not above the title block:
        // the last row is cut off where the lines cost least, the farthest
        // of equals from the later half of the part on: at 1498 (the bottom
        // line's bounds, 1498 to 1500, are cut at 1499 and 1500).
        QTest::newRow("1400 wide") << QSize(1399, 100) << 2 << QSize(2400, 1552);
        QTest::newRow("4800 x 2800") << QSize(4799, 2799) << 8 << QSize(4800, 3104);
        QTest::newRow("3500 high") << QSize(100, 3499) << 3 << QSize(1200, 4656);
        QTest::newRow("1501 high") << QSize(100, 1500) << 2 << QSize(1200, 1498 + 1552);
    }
    // Fault guarded (width and height): the picture kept its size instead of whole sheets.
    void largerPicturesGiveRowsAndColumns()
    {
        QFETCH(QSize, picture);
        QFETCH(int, sheets);
        QFETCH(QSize, whole);
        NewScheme(picture.width(), picture.height());
        QCOMPARE(Form1->DrawSheetFrame(1200), sheets);
        QCOMPARE(Form2->Image1->PictureSize(), whole);
        QCOMPARE(Form1->Sheets.size(), sheets);
        const QString count = QString::number(sheets);
        QCOMPARE(textAt(Form1->SheetDrawings().last(), QPoint(1140, 1426)), count);
        QVERIFY(texts(Form1->SheetDrawings().first()).isEmpty() || sheets == 1);
        QVERIFY(lines(Form1->SheetDrawings().first()).contains(seg(15, 15, 15, 1537)));
        QVERIFY(lines(Form1->SheetDrawings().last()).contains(seg(15, 1537, 1185, 1537)));
        QCOMPARE(SheetTitleBlock::ItemsOver(), QStringList());
    }

    // Fault guarded: the sheets paged the whole canvas, its white margin as
    // if it were drawing, and every sheet of the grid was printed: Exemple3
    // (a canvas of 1370 × 2450 drawn from (34, 149) to (1240, 2310)) came on
    // four sheets, the second with the one feeder stub past x 1164, the
    // fourth with the title block alone. Sheets start 20 pixels left of and
    // above the drawing (lines touch a pixel beyond their ends) and end with
    // it; a sheet no drawing reaches is left out.
    void sheetsHoldTheDrawingNotTheCanvas_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QList<QLine>>("drawn");
        QTest::addColumn<QList<QRect>>("areas");
        // Drawn over (33, 148)-(1161, 1401): from (13, 128), one sheet.
        QTest::newRow("drawing within one sheet of a larger canvas")
            << QSize(1370, 2450) << QList<QLine>{{34, 149, 1160, 149}, {34, 149, 34, 1400}}
            << QList<QRect>{{13, 128, 1200, 1552}};
        // Drawn over (33, 148)-(1240, 2309): 1228 across from x 13 at
        // 1200 / 1228 = 0,9772 (at least 0,9) is one column; a whole sheet
        // shows ⌈1552 × 1228 / 1200⌉ = 1589 down, so 2182 down from y 128
        // are two rows, cut at 128 + 1589 = 1717 (the trunk crosses every
        // cut alike: the farthest).
        QTest::newRow("Exemple3's layout")
            << QSize(1370, 2450)
            << QList<QLine>{{34, 399, 1205, 399}, {1169, 401, 1169, 450}, {1170, 420, 1239, 420},
                            {69, 149, 69, 2308}, {34, 2149, 805, 2149}}
            << QList<QRect>{{13, 128, 1228, 1589}, {13, 1717, 1228, 1589}};
        // Drawn along the top across two sheets and down the left over two:
        // the sheet at the bottom right has nothing and is left out.
        QTest::newRow("an empty sheet of the grid")
            << QSize(2400, 3104) << QList<QLine>{{10, 10, 2390, 10}, {10, 10, 10, 2800}}
            << QList<QRect>{{0, 0, 1200, 1552}, {1200, 0, 1200, 1552}, {0, 1552, 1200, 1552}};
    }
    void sheetsHoldTheDrawingNotTheCanvas()
    {
        QFETCH(QSize, canvas);
        QFETCH(QList<QLine>, drawn);
        QFETCH(QList<QRect>, areas);
        Form2->NewImage(canvas.width(), canvas.height());
        for (const QLine& line : drawn) {
            Form2->Image1->Canvas()->MoveTo(line.x1(), line.y1());
            Form2->Image1->Canvas()->LineTo(line.x2(), line.y2());
        }
        const int count = int(areas.size());
        QCOMPARE(Form1->DrawSheetFrame(1200), count);
        QList<QRect> shown;
        for (const TForm1::TSheet& sheet : Form1->Sheets)
            shown << sheet.Area;
        QCOMPARE(shown, areas);
        // The title block, with the count of sheets, on the last only.
        for (int i = 0; i < count; ++i) {
            if (i + 1 == count)
                QCOMPARE(textAt(Form1->SheetDrawings().at(i), QPoint(1140, 1426)), QString::number(count));
            else
                QVERIFY(texts(Form1->SheetDrawings().at(i)).isEmpty());
            QVERIFY(Form2->Image1->Picture()->ItemsMeetingCount(areas[i]) > 0);
        }
        // Fault guarded: the last sheet drew neither the frame's right edge
        // nor the title block's where the sheet to its right was left out
        // (Exemple1's last printed sheet). Its frame closes on every side
        // no kept sheet adjoins.
        const auto closed = lines(Form1->SheetDrawings().last());
        for (const auto& side : {seg(1185, 15, 1185, 1537), seg(15, 1537, 1185, 1537), seg(15, 15, 15, 1537)})
            QVERIFY(closed.contains(side));
        // A whole sheet of the drawing fills the frame's width: 1228 pixels
        // at 1200 / 1228 are 1200, of which the sheet takes 1180.
        QCOMPARE(Form1->Sheets.first().Target.topLeft(), QPoint(0, 20));
        QCOMPARE(Form1->Sheets.first().Target.width(), 1180);
    }

    // Fault guarded: the sheets were counted against the whole sheet, so a
    // scheme whose lowest row fell in the title block's height was drawn
    // over it (a new project's last flat, its cable and its «Ррас / Iрас»
    // over «№ Документа» and «Подпись»). The last row of sheets stays 5
    // pixels above the title block (⌊1552 × 1280 / 1512⌋ = 1313 of a whole
    // part's 1552 at full size): the scheme is drawn smaller onto one sheet
    // when at least 0,9 of its size fits, else its lowest row goes on a
    // sheet of its own, cut off where it splits least. Boxes (figures) run
    // in rows; a box's bounds reach a pixel left of and above it.
    void drawingStaysClearOfTheTitleBlock_data()
    {
        QTest::addColumn<QList<BoxRow>>("rows");
        QTest::addColumn<QList<QRect>>("areas");
        // Drawn from (99, 99) to (1000, 1420), paged from (79, 79): 1342
        // high. At 1313 / 1342 = 0,9784 a part is ⌈1552 × 1342 / 1313⌉ =
        // 1587 high, the last row may take ⌊1587 × 1280 / 1512⌋ = 1343;
        // ⌈1200 × 1342 / 1313⌉ = 1227 across. At full size the lowest row,
        // 1299 to 1420, lay at 20 + 1220 × 1512 / 1552 = 1208 to 20 + 1341 ×
        // 1512 / 1552 = 1326 on the sheet: into the title block from 1305.
        QTest::newRow("drawn smaller above it")
            << QList<BoxRow>{{100, 1100, 100, 300}, {100, 1100, 1300, 1420}} << QList<QRect>{{79, 79, 1227, 1587}};
        // Down to 1540: 1462 high, 1313 / 1462 = 0,898 is below 0,9. It
        // fits a part (1552) but not its last row (1313): the cut lies from
        // 79 + 1462 − 1313 = 228 and the later half of the part (79 + 776
        // = 855) to 1540, where it splits least (nothing in the white from
        // 901 to 1299; a cut at p splits what starts before p and ends at
        // or after it), the farthest of equals: 1299. The first sheet
        // shows 1220 of a whole part's height at its scale.
        QTest::newRow("its lowest row on a sheet of its own")
            << QList<BoxRow>{{100, 1100, 100, 300}, {100, 1100, 700, 900}, {100, 1100, 1300, 1540}}
            << QList<QRect>{{79, 79, 1200, 1220}, {79, 1299, 1200, 1552}};
        // The top row runs across two sheets (to 2200: 2122 from 79, cut in
        // the white from 1201 to 1299 at most a part on: 1279), the lower
        // rows on the left only: the sheet at the bottom right carries
        // nothing and is left out, and the title block stands on the bottom
        // left, under drawing cut off as above.
        QTest::newRow("the title block's sheet not in the last column")
            << QList<BoxRow>{{100, 2200, 100, 300}, {100, 1100, 700, 900}, {100, 1100, 1300, 1540}}
            << QList<QRect>{{79, 79, 1200, 1220}, {1279, 79, 1200, 1220}, {79, 1299, 1200, 1552}};
    }
    void drawingStaysClearOfTheTitleBlock()
    {
        QFETCH(QList<BoxRow>, rows);
        QFETCH(QList<QRect>, areas);
        Form2->NewImage(2400, 1600);
        DrawBoxRows(rows);
        QCOMPARE(Form1->DrawSheetFrame(1200), int(areas.size()));
        QList<QRect> shown;
        for (const TForm1::TSheet& sheet : Form1->Sheets)
            shown << sheet.Area;
        QCOMPARE(shown, areas);
        QVERIFY(SheetTitleBlock::Carries(int(areas.size()) - 1));
        QCOMPARE(SheetTitleBlock::ItemsOver(), QStringList());
    }

    // Fault guarded: each layout grew the picture to hold its last sheets
    // whole, and the next measured the drawing within the grown picture:
    // what a redraw drew past the picture's edges came into the count bit
    // by bit (a project of 2 000 boards printed on 80, 76, 72, then 100
    // sheets with nothing changed). The layout measures the drawing as it
    // lies, its items' own bounds: the first prints what lies past the
    // edges, and every later one the same sheets.
    //
    // Boxes on a picture of 1000 × 1000 run to x 2600 and down to 1700:
    // drawn from (99, 99) to (2600, 1700), paged from (79, 79), 2522 ×
    // 1622. Full size: across, the cuts fall in the white before a box at
    // most a part on (1279 in 1201–1299, then 2479 in 2401–2499), 122 left:
    // three columns; down, 1622 is past a part, cut in the white from 201
    // to 1599 at most 1552 on: 1599, 102 left: two rows, six sheets. The
    // scale that saves a column (2400 / 2522 = 0,952) makes three columns
    // all the same, and fewer rows needs 1313 / 1622, below 0,9.
    void repeatedLayoutsGiveTheSameSheets()
    {
        Form2->NewImage(1000, 1000);
        DrawBoxRows({{100, 2700, 100, 200}, {100, 2700, 1600, 1700}});
        QList<QRect> first;
        for (int layout = 0; layout < 4; ++layout) {
            QCOMPARE(Form1->DrawSheetFrame(1200), 6);
            QList<QRect> shown;
            for (const TForm1::TSheet& sheet : Form1->Sheets)
                shown << sheet.Area;
            if (layout == 0)
                first = shown;
            QCOMPARE(shown, first);
            QCOMPARE(Form2->Image1->PictureSize(), QSize(2479 + 1200, 1599 + 1552));
        }
        QCOMPARE(first.first(), QRect(79, 79, 1200, 1520));
        QCOMPARE(first.last(), QRect(2479, 1599, 1200, 1552));
    }

    // 85 characters fit (85 × 4,7 < 400); 86 lose the last and end in " ...",
    // centred on L + 115u.
    void designationIsShortenedPast85Characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("tail");
        QTest::newRow("85") << 85 << 85 << "";
        QTest::newRow("86") << 86 << 85 << " ...";
        QTest::newRow("short") << 10 << 10 << "";
    }
    void designationIsShortenedPast85Characters()
    {
        QFETCH(int, length);
        QFETCH(int, kept);
        QFETCH(QString, tail);
        QString designation;
        for (int i = 0; i < length; ++i)
            designation += QChar('0' + i % 10);
        OpenProject().Settings.IndicationDoc = designation;
        NewScheme(100, 100);
        Form1->DrawSheetFrame(1200);
        const int x = 275 + 575 - int(kept * 4.7 * 0.5) / 2;
        QCOMPARE(textAt(Form1->SheetDrawings().last(), QPoint(x, 1537 - 7 * 29 + 5)), designation.left(kept) + tail);
    }

    void pagesAndCopiesGoInTheirOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("2-3, 2 copies, uncollated") << 2 << 3 << 2 << false << QList<int>{2, 2, 3, 3};
        QTest::newRow("2-3, 2 copies, collated") << 2 << 3 << 2 << true << QList<int>{2, 3, 2, 3};
        QTest::newRow("all, one copy") << 0 << 0 << 1 << false << QList<int>{1, 2, 3, 4};
    }
    void pagesAndCopiesGoInTheirOrder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, pages);
        NewScheme(2400, 3104);
        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(from, to, copies, collate));
        Form1->ToolButton29->click();
        QCOMPARE(script.Asked().first().window, QString("PrintDialog1"));
        QCOMPARE(Form1->PrintedPages, pages);
        QCOMPARE(PdfPages(pdf_), int(pages.size()));
        QVERIFY(Form1->Sheets.isEmpty());  // a print from the main tool bar releases them
        QCOMPARE(Form1->Printer()->pageLayout().orientation(), QPageLayout::Portrait);
    }

    // A cancelled dialog prints nothing and keeps the sheets.
    void cancelledPrintKeepsTheSheets()
    {
        NewScheme(2400, 100);
        Form1->DrawSheetFrame(1200);
        Dialogs::Script script;
        script.AnswerModal([](QWidget*) { return int(mrCancel); });
        Form1->PrintSheets();
        QVERIFY(Form1->PrintedPages.isEmpty());
        QVERIFY(!QFile::exists(pdf_));
        QCOMPARE(Form1->Sheets.size(), 2);
    }

    // The preview takes the place of the tool bars and the project tree;
    // zooming after a print from it still shows the sheets; closing brings
    // everything back.
    void previewInsideTheMainWindow()
    {
        NewScheme(1200, 2500);
        QVERIFY(ProjectBS->isVisible());
        Form1->ToolButton31->click();
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->parentWidget(), Form1->ClientArea);
        QVERIFY(Form1->ControlBar2->isVisible() && !Form1->ControlBar1->isVisible());
        QVERIFY(!ProjectBS->isVisible());
        QCOMPARE(Form3->PreviewImage->size(), QSize(900, int(2 * 900 * 1.2941176470588236)));
        // A black separation line at the top of the second sheet, partly covered.
        QCOMPARE(Form3->PreviewImage->Picture().pixelColor(450, int(900 * 1.2941176470588236) - 2), QColor(Qt::black));
        // Drawn smoothly: the scheme's line at 600 falls between pixels at
        // 900 / 1200 × 1180 / 1200 and shows grey edges, not a hard step.
        bool grey = false;
        for (int x = 435; x < 450; ++x) {
            const int level = Form3->PreviewImage->Picture().pixelColor(x, 300).lightness();
            grey = grey || (level > 20 && level < 235);
        }
        QVERIFY(grey);

        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(0, 0, 1, false));
        Form1->ToolButton28->click();
        QCOMPARE(Form1->PrintedPages, QList<int>({1, 2}));
        QCOMPARE(Form1->Sheets.size(), 2);
        Form1->ToolButton36->click();
        QCOMPARE(Form3->PreviewImage->width(), 950);
        for (int i = 0; i < 30; ++i)
            Form1->ToolButton38->click();
        QCOMPARE(Form1->PreviewWidth, TForm1::MinPreviewWidth);
        QCOMPARE(Form3->PreviewImage->width(), TForm1::MinPreviewWidth);

        Form1->BitBtn1->click();
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form1->ControlBar1->isVisible() && !Form1->ControlBar2->isVisible());
        QVERIFY(ProjectBS->isVisible());
        QVERIFY(Form1->Sheets.isEmpty());
    }

    // Fault guarded: Esc did nothing in the preview, which lies inside the
    // main window (the key went to the main window's focus). Esc closes it
    // wherever in the main window the focus is, as its close box does.
    void escapeClosesThePreview()
    {
        NewScheme(1200, 3000);
        Form1->ToolButton31->click();
        QVERIFY(Form3->isVisible());
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->setFocus();
        QTest::keyClick(Form1, Qt::Key_Escape);
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form1->ControlBar1->isVisible() && !Form1->ControlBar2->isVisible());
        QVERIFY(ProjectBS->isVisible());
        QVERIFY(Form1->Sheets.isEmpty());
        // A second showing closes the same way from inside itself.
        Form1->ToolButton31->click();
        QVERIFY(Form3->isVisible());
        QTest::keyClick(Form3->ScrollBox, Qt::Key_Escape);
        QVERIFY(!Form3->isVisible());
    }

    // Fault guarded: the printed sheet was one shrunken JPEG of 1200 x 1552
    // pixels with broken letters in the page's corner. Now the page is drawn
    // from the scheme's items: its texts are PDF text, letter for letter, the
    // file holds no image, and the scheme spreads over the page as it lies on
    // the sheet (its part scaled into (0, 20)-(1180, 1532)).
    void printedPageHoldsVectorText()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        const QStringList labels = {QStringLiteral("ТМГ-400/10/0,4"), QStringLiteral("ВВГнг"),
                                    QStringLiteral("5х10"), QStringLiteral("Iр"), QStringLiteral("53,8")};
        Form2->NewImage(1200, 1552);
        TCanvas* canvas = Form2->Image1->Canvas();
        canvas->TextOut(100, 100, labels[0]);
        canvas->TextOut(900, 1300, labels[1] + QStringLiteral(" ") + labels[2]);
        canvas->TextOut(600, 760, QStringLiteral("(Щ1)  ЩР-4 ") + labels[3] + QStringLiteral(" ") + labels[4] + " A");
        canvas->MoveTo(100, 120);
        canvas->LineTo(1000, 1290);
        Form1->Printer()->setResolution(1200);
        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(0, 0, 1, false));
        Form1->ToolButton29->click();
        QCOMPARE(Form1->PrintedPages, QList<int>{1});

        QFile file(pdf_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!bytes.contains("/Subtype /Image") && !bytes.contains("/Subtype/Image"), "the page holds an image");

        const PdfPage page = ReadPdfPage(pdf_);
        QVERIFY2(!page.words.isEmpty(), qPrintable(QStringLiteral("no text on the page of ") + pdf_));
        for (const QString& label : labels)
            QVERIFY2(page.text.contains(label), qPrintable(label + QStringLiteral(" not in: ") + page.text));
        QVERIFY2(page.text.contains(QStringLiteral("Разработал")), qPrintable(page.text));
        // Where the words lie, as fractions of the page: the sheet fills the
        // page less its margins, its aspect kept, and the scheme fills the
        // sheet below its top 20 pixels: from the transformer's label at
        // (100, 100) of the scheme to the cable's at (900, 1300) the page shows
        // 800 × 1180 / 1200 across and 1200 × 1512 / 1552 down.
        auto place = [&page](const QString& text) {
            for (const PdfWord& w : page.words)
                if (w.text == text)
                    return QPointF(w.box.left() / page.size.width(), w.box.top() / page.size.height());
            return QPointF(-1, -1);
        };
        const QPointF from = place(labels[0]);
        const QPointF to = place(labels[1]);
        const double across = (to.x() - from.x()) * page.size.width();
        const double down = (to.y() - from.y()) * page.size.height();
        const QString where = QStringLiteral("from %1,%2 to %3,%4 of the page")
                                  .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
        QVERIFY2(from.x() > 0 && from.x() < 0.15 && from.y() > 0 && from.y() < 0.15, qPrintable(where));
        QVERIFY2(to.x() - from.x() > 0.55, qPrintable(where));
        QVERIFY2(std::abs(down / across - (1200.0 * 1512 / 1552) / (800.0 * 1180 / 1200)) < 0.02, qPrintable(where));
    }

    // Fault: with no printer the print dialog offered nothing to print to,
    // and the only outcome was «Принтер недоступен». The dialog offers a PDF
    // file beside the printers; chosen in the dialog itself, the file gets
    // the sheets a printer gets, one page each, with their texts.
    void printDialogMakesAPdfFile()
    {
        Form1->Printer()->setOutputFormat(QPrinter::NativeFormat);  // as on a machine without a printer
        const QString chosen = dir_->filePath(QStringLiteral("Схема.pdf"));
        NewScheme(2400, 100);
        Form2->Image1->Canvas()->TextOut(100, 50, QStringLiteral("ТМГ-400/10/0,4"));
        bool offered = false;
        Dialogs::Script script;
        script.AnswerModal([&](QWidget* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            auto* printers = window->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* fileName = window->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (!dialog || !printers || !fileName)
                return int(mrCancel);
            for (int i = 0; i < printers->count() && !offered; ++i) {
                if (printers->itemText(i).contains(QStringLiteral("PDF"))) {
                    printers->setCurrentIndex(i);
                    offered = true;
                }
            }
            fileName->setText(chosen);
            dialog->accept();
            return dialog->result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
        });
        Form1->ToolButton29->click();
        QVERIFY(offered);
        QCOMPARE(Form1->Printer()->outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(Form1->PrintedPages, (QList<int>{1, 2}));
        QCOMPARE(PdfPages(chosen), 2);
        QVERIFY(script.Messages().isEmpty());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        QVERIFY2(ReadPdfPage(chosen).text.contains(QStringLiteral("ТМГ-400/10/0,4")), qPrintable(chosen));
    }

    // Fault guarded: the scheme was cut into sheets every 1200 pixels, through
    // whatever lay there, so a label stood half on one page and half on the
    // next (and whole in the text of both). The cut moves back to the left
    // of the label, which prints whole on the second page only, at the
    // scale of a whole sheet; the first sheet shows its part and nothing of
    // the second's.
    void sheetsBreakBetweenElements()
    {
        NewScheme(2300, 1300);
        TCanvas* canvas = Form2->Image1->Canvas();
        const QString label = QStringLiteral("ВВГнг 5х10");
        canvas->TextOut(1150, 700, label);
        canvas->TextOut(200, 700, QStringLiteral("ТМГ-400"));
        QCOMPARE(Form1->DrawSheetFrame(1200), 2);
        const int cut = Form1->Sheets[1].Area.left();
        QVERIFY2(cut <= 1150 - 3 && cut > 600, qPrintable(QString::number(cut)));
        QCOMPARE(Form1->Sheets[0].Area, QRect(0, 0, cut, 1552));
        QCOMPARE(Form1->Sheets[1].Area, QRect(cut, 0, 1200, 1552));
        QCOMPARE(Form1->Sheets[0].Target, QRect(0, 20, int(std::lround(cut * 1180.0 / 1200)), 1512));
        QCOMPARE(Form1->Sheets[1].Target, QRect(0, 20, 1180, 1512));
        QCOMPARE(Form2->Image1->PictureSize(), QSize(cut + 1200, 1552));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(0, 0, 1, false));
        Form1->ToolButton29->click();
        QCOMPARE(Form1->PrintedPages, (QList<int>{1, 2}));
        const PdfPage first = ReadPdfPage(pdf_, 1);
        const PdfPage second = ReadPdfPage(pdf_, 2);
        QVERIFY2(first.text.contains(QStringLiteral("ТМГ-400")), qPrintable(first.text));
        QVERIFY2(!first.text.contains(QStringLiteral("ВВГнг")), qPrintable(first.text));
        QVERIFY2(second.text.contains(label), qPrintable(second.text));
    }

    // Fault guarded: a label written again in its box kept the old value under
    // the new one in the picture, so the printed page's text held both (a
    // search of the PDF found «6,77» where the sheet shows «8,87»).
    void aRewrittenLabelPrintsItsNewValueOnly()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        NewScheme(1200, 1552);
        Form2->Image1->Canvas()->TextOut(400, 300, QStringLiteral("Iр 6,77 А"));
        DrawingShield->DrawLabelBox(Form2->Image1, 400, 300, 460, 314, QStringLiteral("Iр 8,87 А"));
        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(0, 0, 1, false));
        Form1->ToolButton29->click();
        const PdfPage page = ReadPdfPage(pdf_);
        QVERIFY2(page.text.contains(QStringLiteral("8,87")), qPrintable(page.text));
        QVERIFY2(!page.text.contains(QStringLiteral("6,77")), qPrintable(page.text));
    }

    // A PDF file that cannot be written is named in the message.
    void unwritablePdfFileIsNamed()
    {
        const QString blocked = dir_->filePath(QStringLiteral("нет/листы.pdf"));
        Form1->Printer()->setOutputFileName(blocked);
        NewScheme(1200, 100);
        Dialogs::Script script;
        script.AnswerModal(PrintAnswer(0, 0, 1, false)).Answer(mrOk);
        Form1->ToolButton29->click();
        QCOMPARE(script.Messages(),
                 QStringList{QStringLiteral("|Невозможно сохранить листы в файл «%1».").arg(blocked)});
        QVERIFY(Form1->PrintedPages.isEmpty());
    }

    // Without an open project the preview shows nothing.
    void noPreviewWithoutAProject()
    {
        Form2->hide();
        Form1->ToolButton31->click();
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form1->ControlBar1->isVisible());
    }
};

QTEST_MAIN(TestSheets)
#include "tst_Sheets.moc"
