// The drawing operations of the scheme: symbols and labels read back as the
// primitives drawn (kind, integer coordinates, text) and as pixels, over a
// project base filled here and BDEClient rows appended in each test.
#include "data/ApplicationBases.h"
#include "normbase/dbBase.h"
#include "widgets/Image.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"
#include "support/SchemePrimitives.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace SchemePrimitives;

namespace {

const char* const kBaseContents = R"(
    INSERT INTO "ElAutomat" ("id", "Name", "CurrentChoice", "CurScale") VALUES
        (1, 'ВА47-29', 16, 1), (2, 'ВА-abc', 'abc', 1), (3, 'ВА47-100', 25, 99), (4, 'ВА-256', 25, 3);
    INSERT INTO "ElUzo" ("id", "Name", "CurrentChoice", "CurScale") VALUES (1, 'ВД1-63', 16, 2);
    INSERT INTO "ElFuze" ("id", "Name", "CurrentChoice", "CurScale") VALUES (1, 'ПН2-100', 0.5, 1);
    INSERT INTO "ElKnifeSwitch" ("id", "Name", "NominalCurrent") VALUES (1, 'ВР32-31', 100);
    INSERT INTO "CurrentScale" ("id", "Scale") VALUES (1, '10/16/25'), (2, '25/40');
    INSERT INTO "CurrentScale" ("id", "Scale")
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 256)
        SELECT 3, group_concat(i, '/') FROM n;
    INSERT INTO "ElFider" ("id", "Name", "FiderType", "BlockParent", "BlockParent_index",
                           "IsSafeAutomat", "SafeAutomat", "IsUzo", "Uzo", "IsKnifeSwitch", "KnifeSwitch",
                           "IsSafeFuse", "SafeFuse") VALUES
        (1, 'Ф1', 2, 7, 0, 1, 1, 0, 1, 0, 1, 0, 1),
        (2, 'Ф2', 2, 7, 1, 1, 1, 0, 1, 0, 1, 1, 1),
        (3, 'Ф3', 1, 7, 2, 1, 1, 1, 1, 1, 1, 1, 1),
        (4, 'Ф4', 2, 7, 3, 0, 1, 1, 1, 1, 1, 0, 1),
        (5, 'Ф5', 2, 7, 4, 1, 2, 0, 1, 0, 1, 0, 1),
        (6, 'Ф6', 3, 7, 5, 0, 1, 0, 1, 0, 1, 1, 1),
        (7, 'Ф7', 2, 7, 6, 1, 1, 1, 1, 0, 1, 0, 1),
        (8, 'Ф8', 2, 7, 7, 1, 55, 0, 1, 0, 1, 0, 1);
    INSERT INTO "ElWireMark" ("id", "markName") VALUES (1, 'АВВГ');
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark") VALUES
        (1, 'АВВГ 4x16', 4, '4x16', 1), (2, 'АВВГ 1x95', 1, '1x95', 1);
    INSERT INTO "EBusWire" ("id", "Name") VALUES (1, 'ШРА 250');
    INSERT INTO "TechnoEquipment" ("id", "TypeEquipment") VALUES (1, 1), (2, 2), (3, 3), (4, 0), (5, 4);
)";

void goToRow(int id)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({id}));
}

// A text of `length` characters whose width in the one font is `width`:
// a random walk over a few letters, always the same.
QString textOfWidth(int length, int width)
{
    QRandomGenerator random(12345);
    const QString letters = QStringLiteral("iljrtabcdemwАЖШ.");
    for (int attempt = 0; attempt < 200000; ++attempt) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += letters.at(random.bounded(letters.size()));
        if (TCanvas::TextWidthOf(text) == width)
            return text;
    }
    return QString();
}

}  // namespace

class TestDrawingShield : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;
    std::unique_ptr<TPicture> picture_;
    std::unique_ptr<TCanvas> canvas_;

    TCanvas* newCanvas()
    {
        picture_ = std::make_unique<TPicture>(1200, 1000);
        canvas_ = std::make_unique<TCanvas>(picture_.get());
        return canvas_.get();
    }

    // A project row of a feeder whose ElFider record is `feederId`, current.
    void currentFeeder(int feederId)
    {
        goToRow(appendRow(2, {{"idFiderTable", feederId}}));
    }

private slots:
    // The test runs under LC_ALL=C: the labels' decimal comma comes from
    // the program's own start-up (CreateGlobalObjects), not the system.
    void initTestCase() { QCOMPARE(QLocale::system().decimalPoint(), QString(".")); }

    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("drawing.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kBaseContents);
        BindProjectBase(base, QStringLiteral("DrawingBase"));
        Form2->show();
        newCanvas();
    }

    void cleanup()
    {
        canvas_.reset();
        picture_.reset();
        script_.reset();
        objects_.reset();
    }

    void drawingWindow()
    {
        QCOMPARE(DrawingShield->Caption(), QStringLiteral("Структура щита"));
        QCOMPARE(DrawingShield->size(), QSize(682, 626));
        QCOMPARE(DrawingShield->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(DrawingShield->Image1->Kind(), TImage::ikRaster);
        QCOMPARE(DrawingShield->Image1->geometry(), QRect(88, 144, 105, 105));
    }

    // --- Switching-device symbols ---

    void breakerGeometryAndRatedText()
    {
        currentFeeder(1);
        DrawingShield->DrawAutomat(canvas_.get(), 40, QStringLiteral("ВА47-29"), 100, 2, 300);
        const auto drawn = lines(*picture_);
        QCOMPARE(drawn.value(0), seg(290, 300, 290, 320));   // upper lead
        QCOMPARE(drawn.value(1), seg(285, 320, 290, 330));   // moving contact
        QCOMPARE(drawn.value(2), seg(290, 330, 290, 350));   // lower lead ends at y + 50
        const auto arcs = itemsOf(*picture_, TDrawKind::dkPolyline);
        QCOMPARE(arcs.size(), 1);
        QCOMPARE(arcs[0]->Points, (QVector<QPoint>{QPoint(286, 322), QPoint(285, 324), QPoint(287, 328),
                                                   QPoint(288, 328)}));
        QCOMPARE(edges(*itemsOf(*picture_, TDrawKind::dkEllipse).value(0)), QRect(QPoint(288, 298), QPoint(292, 302)));
        QCOMPARE(textAt(*picture_, QPoint(293, 305)), QStringLiteral("ВА47-29"));
        QCOMPARE(textAt(*picture_, QPoint(293, 320)), QStringLiteral("16  А"));

        // No project open: the name only.
        Form2->hide();
        newCanvas();
        DrawingShield->DrawAutomat(canvas_.get(), 40, QStringLiteral("ВА47-29"), 100, 2, 300);
        QCOMPARE(textAt(*picture_, QPoint(293, 320)), QString());
    }

    void breakerAndRcdArePixelIdentical()
    {
        currentFeeder(7);  // breaker and RCD, both rated 16
        DrawingShield->DrawAutomat(canvas_.get(), 0, QStringLiteral("Аппарат"), 100, 0, 20);
        const QImage breaker = picture_->Render(QRect(0, 0, 120, 90));
        newCanvas();
        DrawingShield->DrawUzo(canvas_.get(), 0, QStringLiteral("Аппарат"), 100, 0, 20);
        QCOMPARE(textAt(*picture_, QPoint(53, 40)), QStringLiteral("16  А"));
        QCOMPARE(picture_->Render(QRect(0, 0, 120, 90)), breaker);
    }

    // A rating below 1 (fuse 0,5), a rating that is no number ("abc") and a
    // device id that names no record give no rated text.
    void noRatedText_data()
    {
        QTest::addColumn<int>("feeder");
        QTest::addColumn<bool>("fuse");
        QTest::newRow("fuse 0,5") << 2 << true;
        QTest::newRow("rated field abc") << 5 << false;
        QTest::newRow("missing device") << 8 << false;
    }

    void noRatedText()
    {
        QFETCH(int, feeder);
        QFETCH(bool, fuse);
        currentFeeder(feeder);
        if (fuse)
            DrawingShield->DrawFuze(canvas_.get(), 0, QStringLiteral("ПН2"), 100, 0, 0);
        else
            DrawingShield->DrawAutomat(canvas_.get(), 0, QStringLiteral("ВА"), 100, 0, 0);
        QCOMPARE(textAt(*picture_, QPoint(53, 20)), QString());
        QCOMPARE(textAt(*picture_, QPoint(53, 5)), fuse ? QStringLiteral("ПН2") : QStringLiteral("ВА"));
    }

    void fuseAndKnifeSwitchShapes()
    {
        currentFeeder(3);
        DrawingShield->DrawFuze(canvas_.get(), 0, QString(), 100, 1, 10);
        const auto& items = picture_->Items();
        QCOMPARE(items[0].Kind, TDrawKind::dkRectangle);
        QCOMPARE(edges(items[0]), QRect(QPoint(148, 30), QPoint(153, 40)));
        QCOMPARE(items[1].Points, seg(150, 10, 150, 60));
        QCOMPARE(items[2].Kind, TDrawKind::dkEllipse);
        newCanvas();
        DrawingShield->DrawKnifeSwitch(canvas_.get(), 0, QString(), 100, 0, 0);
        QVERIFY(itemsOf(*picture_, TDrawKind::dkPolyline).isEmpty());
        QCOMPARE(textAt(*picture_, QPoint(53, 20)), QStringLiteral("100  А"));
    }

    // --- Section switch, arrow, transformer ---

    void sectionSwitch()
    {
        DrawingShield->DrawSectionSwitch(canvas_.get(), 0, QStringLiteral("ВА"), 5, 100, 2, 400);
        const auto drawn = lines(*picture_);
        QCOMPARE(drawn.value(0), seg(175, 402, 175, 390));
        QCOMPARE(drawn.value(1), seg(175, 390, 240, 390));
        QCOMPARE(drawn.value(2), seg(240, 390, 250, 385));  // the open blade rises 5
        QCOMPARE(drawn.value(3), seg(250, 390, 325, 390));
        QCOMPARE(drawn.value(4), seg(325, 390, 325, 402));
        const auto dots = itemsOf(*picture_, TDrawKind::dkEllipse);
        QCOMPARE(edges(*dots.value(0)), QRect(QPoint(173, 400), QPoint(177, 404)));
        QCOMPARE(edges(*dots.value(1)), QRect(QPoint(323, 400), QPoint(327, 404)));
        QCOMPARE(textAt(*picture_, QPoint(240, 395)), QStringLiteral("ВА"));
    }

    void arrowheads()
    {
        DrawingShield->DrawArrow(canvas_.get(), 100, true, 100, 50);
        DrawingShield->DrawArrow(canvas_.get(), 100, false, 100, 50);
        const auto arrows = itemsOf(*picture_, TDrawKind::dkPolyline);
        QCOMPARE(arrows[0]->Points,
                 (QVector<QPoint>{QPoint(96, 54), QPoint(104, 54), QPoint(100, 50), QPoint(96, 54)}));
        QCOMPARE(arrows[1]->Points,
                 (QVector<QPoint>{QPoint(96, 51), QPoint(104, 51), QPoint(100, 55), QPoint(96, 51)}));
    }

    void transformerLeavesTheBrushClear()
    {
        DrawingShield->DrawTransformer(canvas_.get(), 0, QStringLiteral("ТМ-400"), 100, 1, 500, 150, 400);
        const auto& items = picture_->Items();
        QCOMPARE(items[0].Kind, TDrawKind::dkRectangle);
        QCOMPARE(edges(items[0]), QRect(QPoint(140, 150), QPoint(160, 170)));
        QCOMPARE(items[0].Brush.Style, TBrushStyle::bsSolid);
        const auto circles = itemsOf(*picture_, TDrawKind::dkEllipse);
        QCOMPARE(edges(*circles[0]), QRect(QPoint(140, 200), QPoint(160, 220)));
        QCOMPARE(edges(*circles[1]), QRect(QPoint(140, 214), QPoint(160, 234)));
        QCOMPARE(lines(*picture_).last(), seg(150, 234, 150, 500));
        QCOMPARE(textAt(*picture_, QPoint(160, 220)), QStringLiteral("ТМ-400"));
        canvas_->Rectangle(600, 600, 640, 640);
        QCOMPARE(picture_->Items().last().Brush.Style, TBrushStyle::bsClear);
        canvas_->Brush.Color = Qt::red;
        canvas_->Rectangle(700, 600, 740, 640);
        QCOMPARE(picture_->PixelColor(720, 620), QColor(Qt::white));
    }

    // --- Feeder devices ---

    void switchKindOf_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::newRow("-1") << -1 << 7;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("6") << 6 << 6;
        QTest::newRow("7") << 7 << 7;
        QTest::newRow("200") << 200 << 7;
    }

    void switchKindOf()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QCOMPARE(TDrawingShield::SwitchKindOf(code), kind);
    }

    void catalogueKinds_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("kind");
        QTest::newRow("breaker") << 0 << 2 << 0;
        QTest::newRow("breaker + fuse") << 1 << 2 << 3;
        QTest::newRow("all four") << 2 << 1 << 6;
        QTest::newRow("RCD + knife switch") << 3 << 2 << 2;
        QTest::newRow("breaker + RCD") << 6 << 2 << 4;
        QTest::newRow("wrong purpose") << 0 << 1 << 7;
        QTest::newRow("no feeder") << 9 << 2 << 7;
    }

    void catalogueKinds()
    {
        QFETCH(int, position);
        QFETCH(int, purpose);
        QFETCH(int, kind);
        QCOMPARE(DrawingShield->CatalogueFiderSwitchKind(ApplicationData->ElFiderTable, 7, purpose, position,
                                                         QStringLiteral("BlockParent"),
                                                         QStringLiteral("BlockParent_index")),
                 kind);
    }

    void fiderDeviceTexts()
    {
        QString first = QStringLiteral("прежний 1"), second = QStringLiteral("прежний 2");
        int purpose = -5, kind = -5;
        const QString owner = QStringLiteral("BlockParent"), index = QStringLiteral("BlockParent_index");
        QVERIFY(!DrawingShield->GetFiderDeviceTexts(ApplicationData->ElFiderTable, 7, 42, first, second, purpose,
                                                    kind, owner, index, true));
        QCOMPARE(first, QStringLiteral("прежний 1"));
        QCOMPARE(second, QStringLiteral("прежний 2"));
        QCOMPARE(purpose, -5);
        QCOMPARE(kind, -5);
        QVERIFY(DrawingShield->GetFiderDeviceTexts(ApplicationData->ElFiderTable, 7, 6, first, second, purpose, kind,
                                                   owner, index, true));
        QCOMPARE(purpose, 2);
        QCOMPARE(kind, 4);
        QCOMPARE(first, QStringLiteral("ВА47-29"));
        QCOMPARE(second, QStringLiteral("ВД1-63"));
        // A single device writes the first label only.
        second = QStringLiteral("прежний 2");
        QVERIFY(DrawingShield->GetFiderDeviceTexts(ApplicationData->ElFiderTable, 7, 1, first, second, purpose, kind,
                                                   owner, index, true));
        QCOMPARE(first, QStringLiteral("ПН2-100"));
        QCOMPARE(second, QStringLiteral("прежний 2"));
    }

    // The axes of the fuses of seven outgoing feeders (sectional feeder of
    // kind 7 after the fourth) on a block at x 40, section cell 3.
    void outgoingFeedersAfterTheSectionShiftOneStep_data()
    {
        QTest::addColumn<int>("lastCell");
        QTest::addColumn<QList<int>>("axes");
        QTest::newRow("section inside") << 6 << QList<int>{90, 190, 290, 490, 590, 690, 790};
        QTest::newRow("section is the last cell") << 3 << QList<int>{90, 190, 290, 390, 490, 590, 690};
    }

    void outgoingFeedersAfterTheSectionShiftOneStep()
    {
        QFETCH(int, lastCell);
        QFETCH(QList<int>, axes);
        currentFeeder(2);
        int xCursor = 40, counter = -1;
        QList<int> drawn;
        for (int feeder = 0; feeder < 7; ++feeder) {
            // A feeder of another purpose while the counter names the cell
            // after the gap moves nothing (it once moved the rest a second step).
            if (feeder == 4)
                DrawingShield->DrawFiderDevice(canvas_.get(), xCursor, 40, 400, 100, 5, QString(), QString(), 0,
                                               lastCell, 3, 3, counter, 7, true);
            const int before = picture_->Items().size();
            DrawingShield->DrawFiderDevice(canvas_.get(), xCursor, 40, 400, 100, 5, QString(), QString(), 0,
                                           lastCell, 3, 2, counter, 3, true);
            const QPoint top = picture_->Items()[before + 1].Points.value(0);  // the fuse's through line
            QCOMPARE(top.y(), 402);
            drawn << top.x();
        }
        QCOMPARE(drawn, axes);
    }

    void inputsAndSectionalFeeders()
    {
        currentFeeder(7);
        int xCursor = 0, counter = -1;
        // Second input of a block without a section: last cell − 1; a pair
        // stands its first device a full step above the bar.
        DrawingShield->DrawFiderDevice(canvas_.get(), xCursor, 0, 400, 100, 5, QStringLiteral("A"),
                                       QStringLiteral("B"), 1, 4, 0, 1, counter, 4, false);
        QCOMPARE(lines(*picture_).value(0), seg(350, 302, 350, 322));
        QCOMPARE(textAt(*picture_, QPoint(353, 357)), QStringLiteral("B"));
        QCOMPARE(counter, -1);
        // A sectional feeder with a fuse leaves no mark.
        newCanvas();
        DrawingShield->DrawFiderDevice(canvas_.get(), xCursor, 0, 400, 100, 5, QStringLiteral("F"), QString(), 0, 6,
                                       3, 3, counter, 3, true);
        QVERIFY(picture_->Items().isEmpty());
        DrawingShield->DrawFiderDevice(canvas_.get(), xCursor, 0, 400, 100, 5, QStringLiteral("K"), QString(), 0, 6,
                                       3, 3, counter, 2, true);
        QCOMPARE(lines(*picture_).value(0), seg(275, 402, 275, 390));
    }

    // --- Label fitting and label boxes ---

    // Fault guarded: a label was cut to its first k − 1 characters and its
    // last two, making words that do not exist («Насос циркулый»,
    // «Светильнк…»). A label of up to k + 1 characters that fits a cell
    // stays whole; a longer or wider one keeps its first whole words, «…»
    // and its whole ending number; one word too long for the cell leaves
    // the mark alone (the whole text is the drawing's hint).
    void fitLabelCutsAtAWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("fitted");
        QTest::newRow("13 characters in 12") << "Ящик-1 ВРУ-12" << 12 << "Ящик-1 ВРУ-12";
        QTest::newRow("empty") << "" << 12 << "";
        QTest::newRow("a device") << "АВДТ 4P C63/300" << 14 << "АВДТ 4P C63/300";
        QTest::newRow("two words in 14") << "Насос циркуляционный" << 14 << "Насос…";
        QTest::newRow("with its number") << "Насос циркуляционный системы отопления 1" << 14 << "Насос… 1";
        QTest::newRow("with its power") << "Вентилятор 12,75 кВт" << 14 << "… 12,75 кВт";
        QTest::newRow("one long word") << "iiiiiiiiiijjjjjjjjkl" << 12 << "…";
        QTest::newRow("wide letters") << "ЖЖЖЖ ЖЖЖЖ ЖЖЖЖ" << 14 << "ЖЖЖЖ…";
    }
    void fitLabelCutsAtAWord()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, fitted);
        QString label = text;
        DrawingShield->FitLabel(label, length);
        QCOMPARE(label, fitted);
        QVERIFY(label.size() <= length + 1);
        QVERIFY(TCanvas::TextWidthOf(label) <= 98);
    }

    // Fault guarded: a label given no room, or less than none, divided by
    // the width of its text: an empty text died of SIGFPE (a floor far away
    // in the room search kept it off). An empty text fits any room; any
    // other is shortened to its mark and its number, its whole text the hint.
    void labelInNoRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("written");
        for (const int room : {0, -1, -40}) {
            const QByteArray in = " in " + QByteArray::number(room);
            QTest::newRow(("empty" + in).constData()) << "" << room << "";
            QTest::newRow(("a word" + in).constData()) << "Светильник" << room << "…";
            QTest::newRow(("a group" + in).constData()) << "Гр. Освещение 12" << room << "… 12";
        }
    }
    void labelInNoRoom()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QString, written);
        QCOMPARE(TCanvas::StretchToFit(text, room), text.isEmpty() ? 100 : 1);
        TDrawingShield::WriteLabelWithin(canvas_.get(), 10, 20, text, room, text);
        const auto shown = texts(*picture_);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().second, written);
        QCOMPARE(picture_->HintAt(QPoint(11, 24)), text.isEmpty() ? QString() : text);
    }

    void labelBoxKeepsToItsBox_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("text");
        QTest::newRow("structure picture, long text") << false << QStringLiteral("Очень длинная надпись щита");
        QTest::newRow("scheme picture, long text") << true << QStringLiteral("Очень длинная надпись щита");
        QTest::newRow("scheme picture, empty text") << true << QString();
    }

    void labelBoxKeepsToItsBox()
    {
        QFETCH(bool, recorded);
        QFETCH(QString, text);
        TImage* image = recorded ? static_cast<TImage*>(Form2->Image1) : DrawingShield->Image1;
        image->NewPicture(120, 60);
        TCanvas* canvas = image->Canvas();
        canvas->Brush.Color = Qt::black;
        canvas->Rectangle(0, 0, 120, 60);
        DrawingShield->DrawLabelBox(image, 10, 20, 70, 34, text);
        const QImage pixels = image->Render(QRect(0, 0, 120, 60));
        bool ink = false;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool inside = x >= 10 && x < 70 && y >= 20 && y < 34;
                const QColor p = pixels.pixelColor(x, y);
                if (!inside)
                    QCOMPARE(p, QColor(Qt::black));
                else
                    ink |= p == QColor(Qt::black);
            }
        QCOMPARE(ink, !text.isEmpty());
        QCOMPARE(canvas->Brush.Color, QColor(Qt::white));
        QCOMPARE(canvas->ClipRect(), QRect(0, 0, 120, 60));
    }

    // --- Bars, extents and scale lists ---

    void busbarAndGridWidth()
    {
        DrawingShield->DrawBusbar(canvas_.get(), 200, 400, 100, 3, 5, QStringLiteral("Щит 1"));
        DrawingShield->DrawBusbar(canvas_.get(), 0, 600, 100, 0, 5, QString());
        const auto bars = itemsOf(*picture_, TDrawKind::dkRectangle);
        QCOMPARE(edges(*bars[0]), QRect(QPoint(215, 400), QPoint(485, 405)));
        QCOMPARE(edges(*bars[1]), QRect(QPoint(15, 600), QPoint(85, 605)));
        QCOMPARE(textAt(*picture_, QPoint(255, 386)), QStringLiteral("Щит 1"));
        QCOMPARE(TDrawingShield::GridWidth(100, 0), 100);
        QCOMPARE(TDrawingShield::GridWidth(100, 3), 300);
    }

    void schemeExtent()
    {
        QCOMPARE(DrawingShield->MaxXConnect(), 0);
        QCOMPARE(DrawingShield->MaxYConnect(), 0);
        appendRow(1, {{"XConnect", 350}, {"YConnect", 900}});
        appendRow(5, {{"XConnect", 1250}, {"YConnect", -20}});
        appendRow(5, {});
        QCOMPARE(DrawingShield->MaxXConnect(), 1250);
        QCOMPARE(DrawingShield->MaxYConnect(), 900);
        QVERIFY(bde()->Eof());
    }

    void scaleLists()
    {
        TTable* automats = ApplicationData->AutomatTable;
        TTable* uzos = ApplicationData->UzoTable;
        for (TTable* t : {automats, uzos}) {
            t->Open();
            t->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(t->FindKey({1}));
        }
        QStringList first{QStringLiteral("есть")}, second;
        DrawingShield->FillScaleLists(4, first, second);
        QCOMPARE(first, (QStringList{QStringLiteral("есть"), "10", "16", "25"}));
        QCOMPARE(second, (QStringList{"25", "40"}));
        // The knife switch has no scale; kind 5 puts the breaker second.
        first.clear();
        second.clear();
        DrawingShield->FillScaleLists(5, first, second);
        QCOMPARE(first, QStringList());
        QCOMPARE(second, (QStringList{"10", "16", "25"}));
        // A scale that names no record changes nothing.
        QVERIFY(automats->FindKey({3}));
        first = QStringList{QStringLiteral("как было")};
        DrawingShield->FillScaleList(automats, first);
        QCOMPARE(first, QStringList{QStringLiteral("как было")});
        QVERIFY(script_->Asked().isEmpty());
        // A scale of 256 values is refused with the reader's message; nothing
        // of it reaches the list.
        QVERIFY(automats->FindKey({4}));
        script_->Answer(mrOk);
        DrawingShield->FillScaleList(automats, first);
        QCOMPARE(first, QStringList{QStringLiteral("как было")});
        QCOMPARE(script_->Messages(), QStringList{QStringLiteral("|Образец 2/3/4/5")});
    }

    // --- Consumer groups ---

    void labelNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("motor 7,46 to one place") << 7.46 << 1 << QStringLiteral("7,5");
        QTest::newRow("whole number") << 5.0 << 3 << QStringLiteral("5");
        QTest::newRow("four decimals to three") << 12.3456 << 3 << QStringLiteral("12,346");
        QTest::newRow("half goes up") << 1.2345 << 3 << QStringLiteral("1,235");
        QTest::newRow("negative half") << -0.05 << 1 << QStringLiteral("-0,1");
        QTest::newRow("unrounded") << 1.25 << -1 << QStringLiteral("1,25");
        QTest::newRow("large, no grouping") << 12345.5 << 1 << QStringLiteral("12345,5");
        QTest::newRow("NaN") << std::nan("") << 3 << QString();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << -1 << QString();
    }

    void labelNumbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(TDrawingShield::LabelNumber(value, decimals), text);
    }

    void consumerLabelsAndBodies()
    {
        ConsumerData data;
        data.CableMark = QStringLiteral("АВВГ");
        data.CableText = QStringLiteral("4x16");
        data.Alias = QStringLiteral("Н1");
        data.Name = QStringLiteral("Насос");
        data.Power = 7.46;
        data.Current = 12.3456;
        DrawingShield->DrawTechnoEngine(canvas_.get(), data, 500, 600, 100);
        QCOMPARE(texts(*picture_),
                 (QList<QPair<QPoint, QString>>{{QPoint(506, 583), QStringLiteral("АВВГ")},
                                                {QPoint(506, 595), QStringLiteral("4x16")},
                                                {QPoint(510, 608), QStringLiteral("Н1")},
                                                {QPoint(510, 620), QStringLiteral("Насос")},
                                                {QPoint(510, 632), QStringLiteral("Pр 7,46 кВт")},
                                                {QPoint(510, 644), QStringLiteral("Iр 12,346 A")}}));
        QCOMPARE(lines(*picture_).value(0), seg(500, 600, 500, 620));
        QCOMPARE(edges(*itemsOf(*picture_, TDrawKind::dkRectangle).value(0)), QRect(QPoint(490, 620), QPoint(510, 653)));
        QCOMPARE(edges(*itemsOf(*picture_, TDrawKind::dkEllipse).value(0)), QRect(QPoint(494, 623), QPoint(506, 636)));

        newCanvas();
        data.Power = 1.23456;
        DrawingShield->DrawShieldPower(canvas_.get(), data, 0, 0, 100);
        // Too wide for its column (77 px from x + 10 to 3 px before the next
        // symbol at 90), the power is condensed to it with every character.
        QCOMPARE(textAt(*picture_, QPoint(10, 32)), QStringLiteral("Pрас 1,235 кВт"));
        QVERIFY(TCanvas::TextWidthOf(QStringLiteral("Pрас 1,235 кВт")) > 77);
        QVERIFY2(textEndAt(*picture_, QPoint(10, 32)) <= 10 + 77,
                 qPrintable(QString::number(textEndAt(*picture_, QPoint(10, 32)))));
        QCOMPARE(picture_->HintAt(QPoint(12, 36)), QStringLiteral("Pрас 1,235 кВт"));
        QCOMPARE(textAt(*picture_, QPoint(10, 44)), QStringLiteral("Iрас 12,346 A"));
        QCOMPARE(picture_->PixelColor(0, 22), QColor(Qt::black));
        QCOMPARE(canvas_->Brush.Color, QColor(Qt::white));

        newCanvas();
        DrawingShield->DrawRozetka(canvas_.get(), data, 100, 0, 100);
        const auto curves = itemsOf(*picture_, TDrawKind::dkPolyBezier);
        QCOMPARE(curves.value(0)->Points,
                 (QVector<QPoint>{QPoint(93, 34), QPoint(98, 26), QPoint(102, 26), QPoint(107, 34)}));
        QCOMPARE(lines(*picture_).value(2), seg(100, 28, 100, 24));

        newCanvas();
        DrawingShield->DrawTechnoHeater(canvas_.get(), data, 0, 0, 100);
        const auto bars = lines(*picture_);
        QCOMPARE(bars.mid(1, 3), (QList<QVector<QPoint>>{seg(-10, 28, 10, 28), seg(-10, 36, 10, 36),
                                                          seg(-10, 44, 10, 44)}));
    }

    void longNamesAndMissingNumbers()
    {
        ConsumerData data;
        data.Name = QStringLiteral("Нагреватель воды №12");
        QCOMPARE(data.Name.size(), 20);
        data.Power = std::nan("");
        data.Current = 2;
        DrawingShield->DrawTechnoHeater(canvas_.get(), data, 0, 0, 100);
        QString fitted = data.Name;
        DrawingShield->FitLabel(fitted, 14);
        QVERIFY(fitted.size() < 20);
        // Cut to 14 characters, then written whole within its column.
        QCOMPARE(textAt(*picture_, QPoint(10, 20)), fitted);
        QVERIFY(textEndAt(*picture_, QPoint(10, 20)) <= 10 + TDrawingShield::LabelRoom(10, 0, 100));
        QCOMPARE(picture_->HintAt(QPoint(12, 24)), data.Name);
        // The power that is no number is not written.
        QCOMPARE(textAt(*picture_, QPoint(10, 32)), QStringLiteral("<nothing at 10,32>"));
        QCOMPARE(textAt(*picture_, QPoint(10, 44)), QStringLiteral("Iр 2 A"));
        newCanvas();
        DrawingShield->DrawRozetka(canvas_.get(), data, 0, 0, 100);
        // A socket group's name is not cut to a length (20 characters); too
        // wide to read condensed in its column, it is shortened to the start
        // that reads and its number, and the hint holds it whole.
        QVERIFY(TCanvas::StretchToFit(data.Name, 77) < TDrawingShield::LegibleStretch);
        const QString socketName = textAt(*picture_, QPoint(10, 20));
        QVERIFY2(socketName.startsWith(QStringLiteral("Нагрев")) && socketName.endsWith(QStringLiteral("… №12")),
                 qPrintable(socketName));
        QVERIFY(textEndAt(*picture_, QPoint(10, 20)) <= 10 + TDrawingShield::LabelRoom(10, 0, 100));
        QCOMPARE(picture_->HintAt(QPoint(12, 24)), data.Name);
        // A technological name too long for its cell keeps its first whole
        // words and its number («Насос циркулый» before), the hint whole.
        newCanvas();
        data.Name = QStringLiteral("Насос циркуляционный системы отопления 1");
        DrawingShield->DrawTechnoEngine(canvas_.get(), data, 0, 0, 100);
        QCOMPARE(textAt(*picture_, QPoint(10, 20)), QStringLiteral("Насос… 1"));
        QCOMPARE(picture_->HintAt(QPoint(12, 24)), data.Name);
    }

    // Fault: group labels ran into the next group («Гр. Освещение 1» into
    // «Гр. Освещение 2», «Рном 0,72 кВт» under the next symbol), then lost
    // their ends to an ellipsis («Вентилято…», no telling which group), then
    // were condensed past reading. Every label of a group ends before the
    // next group's symbol (a grid step on, s / 10 to its left): a longer one
    // is condensed to its room, down to the legible width, shortened beyond
    // it keeping the number that ends it, and the picture keeps its whole
    // text as the hint where it shows.
    void groupLabelsKeepToTheirColumn_data()
    {
        QTest::addColumn<int>("kind");  // 5 lamp, 7 sockets, 8 building load, 1 motor
        QTest::newRow("lighting") << 5;
        QTest::newRow("sockets") << 7;
        QTest::newRow("building load") << 8;
        QTest::newRow("motor") << 1;
    }
    void groupLabelsKeepToTheirColumn()
    {
        QFETCH(int, kind);
        ConsumerData data;
        data.CableMark = QStringLiteral("ВВГнг(А)-LS-ХЛ");
        data.CableText = QStringLiteral("5 (1x185)");
        data.Alias = QStringLiteral("Гр. Освещение коридоров 12");
        data.Name = QStringLiteral("Светильник потолочный");
        data.Power = 0.72;
        data.Current = 3.2727;
        const int s = 100;
        for (int column = 0; column < 2; ++column) {
            const int x = 200 + column * s;
            const TOwnerScope owner(canvas_.get(), 70 + column);
            switch (kind) {
            case 5: DrawingShield->DrawLamp(canvas_.get(), data, x, 100, s); break;
            case 7: DrawingShield->DrawRozetka(canvas_.get(), data, x, 100, s); break;
            case 8: DrawingShield->DrawShieldPower(canvas_.get(), data, x, 100, s); break;
            default: DrawingShield->DrawTechnoEngine(canvas_.get(), data, x, 100, s); break;
            }
        }
        const auto shown = texts(*picture_);
        QCOMPARE(shown.size(), 12);
        // The next symbol's left edge: 300 + s - s / 10 = 390 for the second
        // group; no label reaches it.
        for (const auto& [origin, text] : shown) {
            const int stem = origin.x() < 300 ? 200 : 300;
            const int nextSymbol = stem + s - s / 10;
            const int end = textEndAt(*picture_, origin);
            QVERIFY2(end < nextSymbol,
                     qPrintable(QStringLiteral("%1 at %2 ends at %3").arg(text).arg(origin.x()).arg(end)));
        }
        // The alias is too long for its column (the technological symbols
        // cut it to 14 characters first): whole where it reads condensed,
        // else its start and its number; whole in the hint.
        QString alias = data.Alias;
        if (kind == 1)
            DrawingShield->FitLabel(alias, TDrawingShield::ConsumerLabelLength);
        const QString writtenAlias = textAt(*picture_, QPoint(210, 108));
        if (TCanvas::StretchToFit(alias, 77) >= TDrawingShield::LegibleStretch)
            QCOMPARE(writtenAlias, alias);
        else
            QVERIFY2(writtenAlias.startsWith(QStringLiteral("Гр. Осв")) && writtenAlias.endsWith(QStringLiteral("… 12")),
                     qPrintable(writtenAlias));
        QCOMPARE(picture_->HintAt(QPoint(212, 112)), data.Alias);
        QCOMPARE(picture_->HintAt(QPoint(312, 112)), data.Alias);
        // A power keeps every digit, its decimal comma and its unit; a hint
        // only where it is condensed.
        const QString power = kind == 8 ? QStringLiteral("Pрас 0,72 кВт")
                              : kind == 1 ? QStringLiteral("Pр 0,72 кВт") : QStringLiteral("Pном 0,72 кВт");
        QCOMPARE(textAt(*picture_, QPoint(210, 132)), power);
        const bool condensed = TCanvas::TextWidthOf(power) > TDrawingShield::LabelRoom(210, 200, s);
        QCOMPARE(picture_->HintAt(QPoint(212, 136)), condensed ? power : QString());
        // A number too wide to read condensed in its column gives up its
        // prefix, never a digit or its unit; the hint holds it whole.
        newCanvas();
        data.Power = 123456.789;
        DrawingShield->DrawLamp(canvas_.get(), data, 200, 100, s);
        QVERIFY(TCanvas::StretchToFit(QStringLiteral("Pном 123456,789 кВт"), 77) < TDrawingShield::LegibleStretch);
        QCOMPARE(textAt(*picture_, QPoint(210, 132)), QStringLiteral("123456,789 кВт"));
        QCOMPARE(picture_->HintAt(QPoint(212, 136)), QStringLiteral("Pном 123456,789 кВт"));
        QVERIFY(textEndAt(*picture_, QPoint(210, 132)) <= 210 + TDrawingShield::LabelRoom(210, 200, s));
        const QString cableText = textAt(*picture_, QPoint(206, 95));
        QCOMPARE(cableText, QStringLiteral("5 (1x185)"));
        // Deleting the group takes its hints with its drawing.
        newCanvas();
        data.Power = 0.72;
        for (int column = 0; column < 2; ++column) {
            const TOwnerScope owner(canvas_.get(), 70 + column);
            DrawingShield->DrawLamp(canvas_.get(), data, 200 + column * s, 100, s);
        }
        picture_->RemoveOwned(70);
        QCOMPARE(picture_->HintAt(QPoint(212, 112)), QString());
        QCOMPARE(picture_->HintAt(QPoint(312, 112)), data.Alias);
    }

    void drawConsumerUsesItsOwnRow()
    {
        appendRow(1, {});
        const int feeder = appendRow(2, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"CountPhase", 1}});
        const int group = appendRow(4, {{"Name", "Мешалка"}, {"Alias", "М1"}, {"idConsumerTable", 1}, {"Pp", 7.46},
                                        {"Ip", 15.0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                        {"CountPhase", 3}, {"idConnectionToFider", feeder}, {"XConnect", 300},
                                        {"YConnect", 500}});
        goToRow(group);
        DrawingShield->DrawConsumer(canvas_.get(), 300, 500, 100);
        // The line is the feeder's: one phase, L, N and PE.
        QCOMPARE(textAt(*picture_, QPoint(306, 495)), QStringLiteral("3 (1x95)"));
        QCOMPARE(textAt(*picture_, QPoint(306, 483)), QStringLiteral("АВВГ"));
        // The motor's figure as its load-table row has it, two decimals.
        QCOMPARE(textAt(*picture_, QPoint(310, 532)), QStringLiteral("Pр 7,46 кВт"));
        QCOMPARE(bde()->FieldByName(QStringLiteral("id"))->AsInteger(), group);

        // DrawConsumers takes the cable table and the line of the feeder row.
        newCanvas();
        DrawingShield->DrawConsumers(canvas_.get(), 100);
        QCOMPARE(textAt(*picture_, QPoint(306, 495)), QStringLiteral("3 (1x95)"));
        QVERIFY(bde()->Eof());
    }

    // A group's line of single-core cable is labelled with the runs its
    // conductors take, by the rule the journal and the bill count it by
    // (LineNeeds::RowConductors of the feeder's row): L1–L3, N and PE after
    // the main board, L, N and PE on one phase, L1–L3 and PE to a
    // three-phase motor. Guards the scheme's own «phases + 1», a conductor
    // short of the journal's «1(5(1x95))» on a three-phase line.
    void singleCoreLineLabelCountsItsConductors_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("text");
        // TechnoEquipment 2 is no motor: 3 + N + PE = 5; 1 + N + PE = 3.
        QTest::newRow("three phases, no motor") << 3 << 2 << "5 (1x95)";
        QTest::newRow("one phase, no motor") << 1 << 2 << "3 (1x95)";
        // TechnoEquipment 1 is a motor: 3 + PE = 4; on one phase 1 + N + PE = 3.
        QTest::newRow("three-phase motor") << 3 << 1 << "4 (1x95)";
        QTest::newRow("one-phase motor") << 1 << 1 << "3 (1x95)";
    }
    void singleCoreLineLabelCountsItsConductors()
    {
        QFETCH(int, phases);
        QFETCH(int, record);
        QFETCH(QString, text);
        appendRow(1, {});
        const int feeder = appendRow(2, {{"TableName", "ElWire"}, {"idWireTable", 2}, {"CountPhase", phases}});
        const int group = appendRow(4, {{"Name", "Мешалка"}, {"Alias", "М1"}, {"idConsumerTable", record},
                                        {"Pp", 7.46}, {"Ip", 15.0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                        {"CountPhase", phases}, {"idConnectionToFider", feeder},
                                        {"XConnect", 300}, {"YConnect", 500}});
        goToRow(feeder);
        bde()->Edit();
        bde()->FieldByName(QStringLiteral("idConnectionToFider"))->SetAsInteger(group);
        bde()->Post();
        const auto cableText = [this]() {
            for (const auto& t : texts(*picture_))
                if (t.second.endsWith(QStringLiteral("(1x95)")))
                    return t.second;
            return QString();
        };
        // The group drawn alone and the whole redraw agree.
        goToRow(group);
        DrawingShield->DrawConsumer(canvas_.get(), 300, 500, 100);
        QCOMPARE(cableText(), text);
        newCanvas();
        DrawingShield->DrawConsumers(canvas_.get(), 100);
        QCOMPARE(cableText(), text);
        // So does a redraw that reads the line from its rows (the phases
        // and the motor at the line's far end) instead of from BDEClient.
        newCanvas();
        const ElementRows rows = RedrawRows::All();
        {
            const TDrawingShield::CatalogueScope scope(DrawingShield, &rows);
            DrawingShield->DrawConsumers(canvas_.get(), rows, 100);
        }
        QCOMPARE(cableText(), text);
    }

    void drawConsumersInIdOrder()
    {
        appendRow(5, {{"Name", "Свет"}, {"PowerA", 0.5}, {"PowerB", 0.5}, {"PowerC", 0.25}, {"XConnect", 800},
                      {"YConnect", 100}, {"idConnectionToFider", 99}});
        const int bus = appendRow(2, {{"TableName", "EBusWire"}, {"idWireTable", 1}});
        appendRow(7, {{"Name", "Розетки"}, {"idConnectionToFider", bus}, {"idWireTable", 1}, {"XConnect", 200},
                      {"YConnect", 300}});
        appendRow(4, {{"Name", "Пустой"}, {"idConsumerTable", 4}, {"XConnect", 400}, {"YConnect", 300}});
        appendRow(4, {{"Name", "Прочий"}, {"idConsumerTable", 5}, {"XConnect", 500}, {"YConnect", 300}});
        appendRow(4, {{"Name", "Сложный"}, {"idConsumerTable", 3}, {"XConnect", 600}, {"YConnect", 300}});
        appendRow(4, {{"Name", "Нет типа"}, {"idConsumerTable", 77}, {"XConnect", 700}, {"YConnect", 300}});
        DrawingShield->DrawConsumers(canvas_.get(), 100);
        QStringList names;
        for (const auto& [at, text] : texts(*picture_))
            if (text == QStringLiteral("Розетки") || text == QStringLiteral("Сложный") || text == QStringLiteral("Свет"))
                names << QStringLiteral("%1 %2,%3").arg(text).arg(at.x()).arg(at.y());
        QCOMPARE(names, (QStringList{"Свет 810,120", "Розетки 210,320", "Сложный 610,320"}));
        // A bus duct: the bus's Name and no mark.
        QCOMPARE(textAt(*picture_, QPoint(206, 295)), QStringLiteral("ШРА 250"));
        QCOMPARE(textAt(*picture_, QPoint(206, 283)), QString());
        // Missing feeder row: no cable texts; the three phases summed.
        QCOMPARE(textAt(*picture_, QPoint(806, 95)), QString());
        QCOMPARE(textAt(*picture_, QPoint(810, 132)), QStringLiteral("Pном 1,25 кВт"));
        // Nothing stands right of it beside its labels: written at full width.
        QCOMPARE(textEndAt(*picture_, QPoint(810, 132)), 810 + TCanvas::TextWidthOf(QStringLiteral("Pном 1,25 кВт")));
        // TypeEquipment 0 and 4, and a missing type row, are not drawn.
        for (const auto& [at, text] : texts(*picture_))
            QVERIFY2(at.x() < 400 || at.x() >= 600, qPrintable(text));
        QVERIFY(textAt(*picture_, QPoint(710, 320)).startsWith(QStringLiteral("<nothing")));
    }

    // Fault guarded: a long group name condensed to one grid step though the
    // next group stood further on (34 % on the examples' socket groups), and
    // a group added beside a drawn one leaving its neighbour's name under its
    // symbol. The name of the group at (200, 300), written from (210, 320),
    // ends 3 px before the next symbol's left edge (its stem − s / 10):
    // next group at 400: 400 − 10 − 3 − 210 = 177 px; at 300: 77 px; none
    // beside it (the other a row lower): as if one stood three steps on,
    // 500 − 13 − 210 = 277 px.
    void groupLabelRoomReachesTheNextGroup_data()
    {
        QTest::addColumn<QPoint>("added");
        QTest::addColumn<int>("room");
        QTest::newRow("two steps on") << QPoint(400, 300) << 177;
        QTest::newRow("one step on") << QPoint(300, 300) << 77;
        QTest::newRow("a row lower") << QPoint(400, 500) << 277;
    }
    void groupLabelRoomReachesTheNextGroup()
    {
        QFETCH(QPoint, added);
        QFETCH(int, room);
        const QString name = QStringLiteral("Розетка 1-местная с заземлением 16 А");
        const int width = TCanvas::TextWidthOf(name);
        QVERIFY(width > 177 && width <= 277);
        Form2->NewImage(1200, 1000);
        TImage* image = Form2->Image1;
        const int first = appendRow(7, {{"Name", name}, {"XConnect", 200}, {"YConnect", 300}});
        DrawingShield->DrawConsumers(image->Canvas(), 100);
        // Alone: the whole name at full width.
        QCOMPARE(textEndAt(*image->Picture(), QPoint(210, 320)), 210 + width);

        const int second = appendRow(7, {{"Name", name}, {"XConnect", added.x()}, {"YConnect", added.y()}});
        goToRow(first);
        DrawingShield->RedrawConsumerInPlace(image, second, 100);
        QCOMPARE(bde()->FieldByName(QStringLiteral("id"))->AsInteger(), first);
        // The neighbour's name is written once within its new room: whole
        // where it reads condensed, else shortened (its start and «… 16 А»)
        // no narrower than reads; the hint holds it whole.
        QList<TDrawItem> names;
        for (const TDrawItem& item : image->Picture()->Items())
            if (item.Kind == TDrawKind::dkText && item.Points.value(0) == QPoint(210, 320))
                names << item;
        QCOMPARE(names.size(), 1);
        const QString written = names.front().Text;
        const int drawn = TCanvas::TextWidthOf(written, names.front().Stretch);
        QVERIFY(drawn <= room);
        QVERIFY(names.front().Stretch >= TDrawingShield::LegibleStretch);
        if (width * TDrawingShield::LegibleStretch <= room * 100) {
            QCOMPARE(written, name);
            QVERIFY(room >= width ? drawn == width : drawn >= room - 2);
        } else {
            QVERIFY2(written.startsWith(QStringLiteral("Розетка")) && written.endsWith(QStringLiteral("… 16 А")),
                     qPrintable(written));
            QCOMPARE(image->Picture()->HintAt(QPoint(212, 324)), name);
        }
        // No text of the first group meets the second's symbol or texts.
        const auto cell = [](const TDrawItem& t) {
            return QRect(t.Points.value(0), QSize(TCanvas::TextWidthOf(t.Text, t.Stretch), TCanvas::TextHeightOf() - 1));
        };
        QList<QRect> secondBoxes = {QRect(QPoint(added.x() - 10, added.y() + 20), QPoint(added.x() + 10, added.y() + 40))};
        for (const TDrawItem& item : image->Picture()->Items())
            if (item.Owner == second && item.Kind == TDrawKind::dkText)
                secondBoxes << cell(item);
        for (const TDrawItem& item : image->Picture()->Items())
            if (item.Owner == first && item.Kind == TDrawKind::dkText)
                for (const QRect& box : secondBoxes)
                    QVERIFY2(!cell(item).intersects(box), qPrintable(item.Text));
        // Drawn again as a cable choice draws it: in the room it has, once.
        DrawingShield->RedrawConsumersInPlace(image, {first}, 100);
        int again = 0;
        for (const TDrawItem& item : image->Picture()->Items())
            if (item.Kind == TDrawKind::dkText && item.Points.value(0) == QPoint(210, 320)) {
                ++again;
                QCOMPARE(item.Text, written);
                QCOMPARE(TCanvas::TextWidthOf(item.Text, item.Stretch), drawn);
            }
        QCOMPARE(again, 1);
    }

    // Fault guarded: «Светильник светодиодный 36 Вт» beside the next group
    // was condensed to 40 % of its width, an illegible smear. In one grid
    // step (room 77 px: from x + s / 10 to 3 px before the next symbol at
    // x + s − s / 10) a label condensed below two thirds is shortened to
    // the most of its start that reads at no less than the legible width,
    // with «…» and the number that ends it; the picture keeps its whole text
    // as the hint. A label that reads condensed stays whole; a power keeps
    // every digit.
    void labelTooLongForItsRoom_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tail");  // what the written name ends with; empty: written whole
        QTest::newRow("luminaire with its power") << "Светильник светодиодный 36 Вт" << "… 36 Вт";
        QTest::newRow("group with its number") << "Гр. Освещение коридоров 12" << "… 12";
        // «Светильнк…» before: a word is never cut inside.
        QTest::newRow("no number at the end") << "Светильник потолочный встраиваемый" << "…";
        // «Кондиционер спл…» before: an ending power of any length stays whole.
        QTest::newRow("a long ending power") << "Кондиционер сплит-системы 12,75 кВт" << "… 12,75 кВт";
        QTest::newRow("reads condensed") << "Насос подкачки" << "";
    }
    void labelTooLongForItsRoom()
    {
        QFETCH(QString, name);
        QFETCH(QString, tail);
        const int s = 100;
        const int room = 77;  // 200 + 100 − 10 − 3 − 210
        QCOMPARE(TDrawingShield::LabelRoom(210, 200, s), room);
        ConsumerData data;
        data.Name = name;
        data.Power = 36.0;
        for (int column = 0; column < 2; ++column) {
            const TOwnerScope owner(canvas_.get(), 80 + column);
            DrawingShield->DrawLamp(canvas_.get(), data, 200 + column * s, 100, s);
        }
        // The name's line: r = y + s / 5 = 120, from x + s / 10 = 210.
        const QPoint origin(210, 120);
        const TDrawItem* written = nullptr;
        for (const TDrawItem& item : picture_->Items())
            if (item.Kind == TDrawKind::dkText && !item.Points.isEmpty() && item.Points[0] == origin)
                written = &item;
        QVERIFY(written);
        const int width = TCanvas::TextWidthOf(written->Text, written->Stretch);
        QVERIFY2(width <= room, qPrintable(QString::number(width)));
        QVERIFY2(written->Stretch >= TDrawingShield::LegibleStretch, qPrintable(QString::number(written->Stretch)));
        if (tail.isEmpty()) {
            QCOMPARE(written->Text, name);
        } else {
            QVERIFY(TCanvas::TextWidthOf(name) * TDrawingShield::LegibleStretch > room * 100);
            QVERIFY2(written->Text.endsWith(tail), qPrintable(written->Text));
            // The start is the name's first whole words, as many as still
            // read (none when even the first does not): one word more would not.
            const QStringList start = written->Text.chopped(tail.size()).split(' ', Qt::SkipEmptyParts);
            const QStringList words = name.chopped(tail.size() - 1).split(' ', Qt::SkipEmptyParts);
            QVERIFY2(words.mid(0, start.size()) == start, qPrintable(written->Text));
            if (start.size() < words.size())
                QVERIFY(TCanvas::StretchToFit(words.mid(0, start.size() + 1).join(' ') + tail, room)
                        < TDrawingShield::LegibleStretch);
        }
        QCOMPARE(picture_->HintAt(QPoint(212, 124)), written->Text == name && written->Stretch == 100 ? QString() : name);
        QCOMPARE(picture_->HintAt(QPoint(312, 124)), written->Text == name && written->Stretch == 100 ? QString() : name);
        // The power line keeps every digit and its unit.
        QCOMPARE(textAt(*picture_, QPoint(210, 132)), QStringLiteral("Pном 36 кВт"));
    }

    // Fault guarded: a link line that crossed a group's label room at a
    // slope (a connected feeder to a group of another board) did not narrow
    // it, and the labels ran under the line. The group at (200, 300) has its
    // labels at heights (300 − 25; 300 + 75) = (275; 375), written from 210;
    // with nothing beside them they end 3 px before 500 − 10, at 487.
    //  - sloped from (300, 100) to (500, 500): at height 275 it stands at
    //    300 + 200 · 175 / 400 = 387,5, so the labels end at
    //    ⌊387,5⌋ − 10 − 3 = 374;
    //  - level at 320 from 300 to 800: 300 − 13 = 287;
    //  - steep from (360, −10 000) to (350, 10 000), through some 200 bands
    //    of heights: at 375 it stands at 360 − 10 · 10 375 / 20 000 = 354,8,
    //    so 354 − 13 = 341;
    //  - crossing the group's own column, from (100, 250) to (900, 450):
    //    the least room, one grid step: 300 − 13 = 287;
    //  - passing left of the group, or above its labels: 487.
    void linkLineAcrossALabelRoom_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("limit");
        QTest::newRow("sloped across the room") << QPoint(300, 100) << QPoint(500, 500) << 374;
        QTest::newRow("level through the labels") << QPoint(300, 320) << QPoint(800, 320) << 287;
        QTest::newRow("steep through many bands") << QPoint(360, -10000) << QPoint(350, 10000) << 341;
        QTest::newRow("across the group's column") << QPoint(100, 250) << QPoint(900, 450) << 287;
        QTest::newRow("left of the group") << QPoint(100, 100) << QPoint(150, 500) << 487;
        QTest::newRow("above the labels") << QPoint(300, 100) << QPoint(600, 200) << 487;
    }
    void linkLineAcrossALabelRoom()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, limit);
        Form2->NewImage(1200, 1000);
        const QString name = QStringLiteral("Розетка 1-местная с заземлением 16 А");
        const int group = appendRow(7, {{"Name", name}, {"XConnect", 200}, {"YConnect", 300}});
        // A connected feeder of no board drawn here, linked to a group far off.
        const int fed = appendRow(5, {{"XConnect", to.x()}, {"YConnect", to.y()}});
        appendRow(2, {{"XConnect", from.x()}, {"YConnect", from.y()}, {"isConnectionFider", true},
                      {"idConnectionToFider", fed}});
        QCOMPARE(TDrawingShield::LabelLimitOf(group, 100, 1200), limit);
        // The name is written within that room, no narrower than reads.
        DrawingShield->DrawConsumers(Form2->Image1->Canvas(), 100);
        QVERIFY(textEndAt(*Form2->Image1->Picture(), QPoint(210, 320)) <= limit);
    }

    // Fault guarded: the rooms' search by position gives a group a room the
    // drawing beside it does not leave (a link it passes over, a line it
    // stops at that ends before the group's heights). Every group of a
    // random scheme (seeded) gets the room a simple scan of everything
    // drawn gives: the nearest, right of its stem (x), of a symbol or
    // feeder whose heights meet its labels', at Before = stem − s / 10 − 3,
    // and of a link passing its label heights (y − s / 4; y + 3 s / 4)
    // right of x, at Before(max(x, where it passes)); at most three steps
    // on and 3 px inside the picture, at least one step on. The layouts:
    // links falling steeply through many bands of heights (narrow across
    // each), spread at every slope, nearly level (wide across a band),
    // standing on the groups' stems, and a tree of rows whose links fall
    // from each row's boards past the rows below, as the bench's tree.
    void labelRoomsAsASimpleScan_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<QRect>("fromArea");  // where the links' feeders stand
        QTest::addColumn<bool>("onStems");    // the feeders on a group's stem column
        QTest::addColumn<bool>("tree");       // a tree of rows (fromArea unused)
        QTest::newRow("steep from far above") << 1 << QRect(0, -30000, 3000, 10000) << false << false;
        QTest::newRow("every slope") << 2 << QRect(0, 0, 3000, 3000) << false << false;
        QTest::newRow("nearly level") << 3 << QRect(-20000, 200, 40000, 2600) << false << false;
        QTest::newRow("steep on the stems") << 4 << QRect(0, -30000, 3000, 25000) << true << false;
        QTest::newRow("a tree of rows") << 5 << QRect() << false << true;
    }
    void labelRoomsAsASimpleScan()
    {
        QFETCH(int, seed);
        QFETCH(QRect, fromArea);
        QFETCH(bool, onStems);
        QFETCH(bool, tree);
        const int s = 100, width = 3200;
        const int rows = 12, columns = 30;
        QRandomGenerator random{quint32(seed)};
        // Groups a step apart in rows 250 px apart, one in five left out.
        QList<QPoint> groups;
        QList<int> groupIds;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (random.bounded(5) != 0) {
                    const QPoint at(100 + s * c, 300 + 250 * r);
                    groups << at;
                    groupIds << appendRow(7, {{"XConnect", at.x()}, {"YConnect", at.y()}});
                }
        // Links from feeders of no board to groups: the feeder's drawing is
        // in the way from s / 3 above its point to s / 2 below, s / 10 left.
        QList<QLine> links;
        for (int i = 0; i < int(groups.size()); i += 2) {
            QPoint from;
            if (tree) {
                // Fed from the row of the group a third as far down the list.
                const QPoint parent = groups[i / 3];
                from = QPoint(parent.x() + s / 2 + 50 * random.bounded(3), parent.y() - 150);
            } else {
                from = QPoint(fromArea.left() + random.bounded(fromArea.width()),
                              fromArea.top() + random.bounded(fromArea.height()));
                if (onStems)
                    from.setX(100 + s * random.bounded(columns));
            }
            links << QLine(from, groups[i]);
            appendRow(2, {{"XConnect", from.x()}, {"YConnect", from.y()}, {"isConnectionFider", true},
                          {"idConnectionToFider", groupIds[i]}});
        }
        const auto before = [&](int stem) { return stem - s / 10 - 3; };
        int byLinks = 0;
        const auto simpleScan = [&](QPoint group) {
            const int x = group.x(), y = group.y();
            int limit = std::min(before(x + 3 * s), width - 3);
            const auto barredBy = [&](int at, int top, int bottom) {
                if (at > x && top - (3 * s) / 4 < y && y < bottom + s / 4)
                    limit = std::min(limit, before(at));
            };
            for (const QPoint& other : groups)
                barredBy(other.x(), other.y() - s / 4, other.y() + (3 * s) / 4);
            for (const QLine& link : links)
                barredBy(link.x1() - s / 10, link.y1() - s / 3, link.y1() + s / 2);
            const int byPoints = limit;
            const double low = y - s / 4, high = y + (3 * s) / 4;
            for (const QLine& link : links) {
                const double top = std::min(link.y1(), link.y2()), bottom = std::max(link.y1(), link.y2());
                if (!(top < high && bottom > low))
                    continue;
                // Where it passes those heights: a level one whole, else
                // from where it stands at the first to where at the last.
                double a = std::min(link.x1(), link.x2()), b = std::max(link.x1(), link.x2());
                if (top != bottom) {
                    const auto xAt = [&](double at) {
                        return link.x1() + (link.x2() - link.x1()) * (at - link.y1()) / double(link.y2() - link.y1());
                    };
                    a = xAt(std::max(low, top));
                    b = xAt(std::min(high, bottom));
                }
                if (int(std::ceil(std::max(a, b))) > x)
                    limit = std::min(limit, before(std::max(x, int(std::floor(std::min(a, b))))));
            }
            byLinks += limit < byPoints ? 1 : 0;
            return std::max(limit, before(x + s));
        };
        const ElementRows scheme = RedrawRows::All();
        const LabelRooms rooms(scheme, s, width);
        for (int i = 0; i < int(groups.size()); ++i) {
            const ElementRow* row = scheme.Find(groupIds[i]);
            QVERIFY(row);
            QCOMPARE(rooms.LimitOf(*row), simpleScan(groups[i]));
        }
        // The links narrowed the rooms of many groups: the case tests them.
        QVERIFY2(byLinks >= 10, qPrintable(QString::number(byLinks)));
    }

    // The scheme picture paints its visible region from what was recorded.
    void schemeWindowPaintsItsRegion()
    {
        Form2->NewImage(400, 300);
        TCanvas* canvas = Form2->Image1->Canvas();
        DrawingShield->DrawBusbar(canvas, 0, 100, 100, 3, 5, QStringLiteral("Щит 1"));
        DrawingShield->DrawArrow(canvas, 150, true, 100, 200);
        QImage raster(400, 300, QImage::Format_RGB32);
        raster.fill(Qt::white);
        TCanvas direct(&raster);
        DrawingShield->DrawBusbar(&direct, 0, 100, 100, 3, 5, QStringLiteral("Щит 1"));
        DrawingShield->DrawArrow(&direct, 150, true, 100, 200);
        const QRect around(130, 80, 60, 130);
        QCOMPARE(Form2->Image1->Render(around), raster.copy(around));
        QCOMPARE(Form2->Image1->grab(around).toImage().convertToFormat(QImage::Format_RGB32), raster.copy(around));
    }
};

QTEST_MAIN(TestDrawingShield)
#include "tst_DrawingShield.moc"
