// The whole-scheme redraw through ShieldsForm->RedrawScheme on fixture
// projects: the recorded primitives of Form2's new picture and its pixels.
#include "boards/Shields.h"
#include "calc/LineCableWriter.h"
#include "data/ApplicationBases.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ModelCopies.h"
#include "support/ProjectBaseFile.h"
#include "support/SchemePrimitives.h"

#include <QLocale>
#include <QtTest>

#include <memory>

using namespace SchemePrimitives;

namespace {

const char* const kBaseContents = R"(
    INSERT INTO "ElWireMark" ("id", "markName") VALUES (1, 'АВВГ');
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark") VALUES
        (1, 'АВВГ 4x16', 4, '4x16', 1), (2, 'АВВГ 1x95', 1, '1x95', 1);
    UPDATE "ElWire" SET "ActiveResistanceMain" = 0.32, "ReactiveResistanceMain" = 0.06,
        "ActiveResistancePEN" = 0.64, "ReactiveResistancePEN" = 0.08, "ContactResistanceKZ" = 0.1,
        "SectionVein" = 95 WHERE "id" = 2;
    -- Panel boards: 910 has an input and two outgoing feeders, 911 an input only.
    INSERT INTO "ElFider" ("id", "FiderType", "PoleCount", "BoxParent", "BoxParent_index") VALUES
        (901, 1, 3, 910, 0), (902, 2, 3, 910, 1), (903, 2, 3, 910, 2), (904, 1, 3, 911, 0);
    INSERT INTO "EKpy" ("id", "Name", "CountShields", "CountInShield", "isSection") VALUES
        (11, 'КРУ-2', 2, 0, 0), (12, 'КРУ-1', 1, 0, 0);
    INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "IndexInShield", "idShield",
        "TableNameShield", "isSectionShield") VALUES
        (11, 'П1', 11, 0, -1, 910, 'ElBox', 0), (12, 'П2', 11, 1, -1, 911, 'ElBox', 0),
        (13, 'П3', 12, 0, -1, 910, 'ElBox', 0);
    -- Two feeder records naming breakers of different ratings.
    INSERT INTO "ElAutomat" ("id", "Name", "CurrentChoice") VALUES (1, 'ВА47-29', 16), (2, 'ВА47-100', 25);
    INSERT INTO "ElFider" ("id", "FiderType", "IsSafeAutomat", "SafeAutomat") VALUES (905, 2, 1, 1), (906, 2, 1, 2);
)";

const TPicture& picture() { return *Form2->Image1->Picture(); }

bool hasLine(const QVector<QPoint>& line) { return lines(picture()).contains(line); }

// An arrowhead (closed polyline) with its tip at the point.
bool hasArrowTip(QPoint tip)
{
    for (const TDrawItem* item : itemsOf(picture(), TDrawKind::dkPolyline))
        if (item->Points.size() == 4 && item->Points.value(2) == tip)
            return true;
    return false;
}

int board(const Fields& fields) { return appendRow(1, fields); }

}  // namespace

class TestSchemeRedraw : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

    void redraw() { ShieldsForm->RedrawScheme(100, 5, QString()); }

    // A trunk fed by a feeder of ЩР with 1x95 single-core cable: the head A,
    // two members whose inputs name no cable (as an earlier version saved
    // them), a fourth with a cable of its own; the head names the last
    // member as its parent (a damaged project).
    struct Trunk {
        QList<int> inputs;
        int dInput = 0;
    };
    void buildTrunk(Trunk& t)
    {
        const int feed = board({{"X", 100}, {"Y", 100}, {"CountOutFider", 1}, {"XConnect", 150}, {"YConnect", 50}});
        const int a = board({{"X", 200}, {"Y", 400}, {"isMainMagistral", true}, {"CountInFider", 1},
                             {"XConnect", 300}, {"YConnect", 300}});
        const int f = appendRow(2, {{"Parent", feed}, {"TypeFider", 2}, {"IndexOutFider", 0}, {"XConnect", 150},
                                    {"YConnect", 200}, {"idChild", a}, {"idWireTable", 2}, {"TableName", "ElWire"}});
        appendRow(2, {{"Parent", a}, {"TypeFider", 1}, {"IndexInFider", 0}, {"XConnect", 300}, {"YConnect", 300},
                      {"idConnectionToFider", f}, {"idWireTable", 2}, {"CountPhase", 3}});
        int previous = a;
        for (int x : {600, 900}) {
            const int next = board({{"X", x - 100}, {"Y", 400}, {"isMagistral", true}, {"ParentShield", previous},
                                    {"CountInFider", 1}, {"XConnect", x}, {"YConnect", 300}});
            t.inputs << appendRow(2, {{"Parent", next}, {"TypeFider", 1}, {"IndexInFider", 0}, {"XConnect", x},
                                      {"YConnect", 300}, {"idConnectionToFider", previous}, {"CountPhase", 3},
                                      {"LengthRoute", 25.0}});
            previous = next;
        }
        // A fourth member whose input already has its own cable keeps it.
        const int d = board({{"X", 1100}, {"Y", 400}, {"isMagistral", true}, {"ParentShield", previous},
                             {"CountInFider", 1}, {"XConnect", 1200}, {"YConnect", 300}});
        t.dInput = appendRow(2, {{"Parent", d}, {"TypeFider", 1}, {"IndexInFider", 0}, {"XConnect", 1200},
                                 {"YConnect", 300}, {"idConnectionToFider", previous}, {"CountPhase", 3},
                                 {"idWireTable", 1}, {"TableName", "ElWire"}});
        previous = d;
        // A damaged project: the head names the last member as its parent.
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({a}));
        bde()->Edit();
        bde()->FieldByName("isMagistral")->SetAsBoolean(true);
        bde()->FieldByName("ParentShield")->SetAsInteger(previous);
        bde()->Post();
        BuildNetworkModel();
    }

    // The device ratings the scheme writes, in the order drawn.
    static QStringList ratings()
    {
        QStringList out;
        for (const auto& t : texts(picture()))
            if (t.second.endsWith(QStringLiteral("  А")))
                out << t.second;
        return out;
    }

    // A switchboard whose two outgoing feeders name the records 905 and 906
    // (breakers 1 and 2), on a scheme on screen, where ratings are written.
    void boardOfTwoRatedFeeders()
    {
        Form1->show();
        const int id = board({{"X", 100}, {"Y", 400}, {"CountOutFider", 2}, {"XConnect", 150}, {"YConnect", 350}});
        for (int i = 0; i < 2; ++i)
            appendRow(2, {{"Parent", id}, {"TypeFider", 2}, {"dcComutation", 0}, {"IndexOutFider", i},
                          {"idFiderTable", 905 + i}});
    }

    // The project base's breaker record of that id takes the rating.
    static void setBreakerRating(int id, int amperes)
    {
        TTable* breakers = ApplicationData->AutomatTable;
        breakers->OpenIfClosed();
        breakers->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(breakers->FindKey({id}));
        breakers->Edit();
        breakers->FieldByName(QStringLiteral("CurrentChoice"))->SetAsInteger(amperes);
        breakers->Post();
    }

    // Every row and field of BDEClient as text, in id order.
    static QStringList rowsAsText()
    {
        QStringList out;
        bde()->SetIndexFieldNames("id");
        for (bde()->First(); !bde()->Eof(); bde()->Next()) {
            QStringList values;
            for (int i = 0; i < bde()->FieldCount(); ++i)
                values << bde()->Fields(i)->AsString();
            out << values.join('|');
        }
        return out;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("redraw.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kBaseContents);
        BindProjectBase(base, QStringLiteral("RedrawBase"));
    }

    void cleanup()
    {
        ClearNetworkModel();
        script_.reset();
        objects_.reset();
    }

    void emptyProjectAndPictureSize()
    {
        redraw();
        QVERIFY(!Form2->isHidden());
        QCOMPARE(Form2->parentWidget() != nullptr, true);
        QCOMPARE(picture().Size(), QSize(200, 200));
        QVERIFY(picture().Items().isEmpty());
        QCOMPARE(picture().PixelColor(100, 100), QColor(Qt::white));

        // The size follows the connection points, not X and Y.
        appendRow(-1, {{"X", 5000}, {"Y", 5000}, {"XConnect", 300}, {"YConnect", 700}});
        redraw();
        QCOMPARE(picture().Size(), QSize(500, 900));
    }

    void plainSwitchboard()
    {
        const int id = board({{"X", 200}, {"Y", 400}, {"XConnect", 250}, {"YConnect", 350}, {"CountOutFider", 3},
                              {"Alias", "Щ1"}, {"Name", "Щит1"}, {"Ip", 12.5}});
        for (int i = 0; i < 3; ++i)
            appendRow(2, {{"Parent", id}, {"TypeFider", 2}, {"dcComutation", 0}, {"IndexOutFider", i}});
        redraw();
        const auto bars = itemsOf(picture(), TDrawKind::dkRectangle);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(edges(*bars[0]), QRect(QPoint(215, 400), QPoint(485, 405)));
        QCOMPARE(textAt(picture(), QPoint(255, 386)), QStringLiteral("(Щ1)  Щит1 Iр 12,5 A"));
        // A breaker hangs from each cell's axis, its lead starting below the bar.
        for (int x : {250, 350, 450})
            QVERIFY2(hasLine(seg(x, 402, x, 422)), qPrintable(QString::number(x)));
        // No incoming feeder: a half-step lead up to the input point.
        QVERIFY(hasLine(seg(250, 400, 250, 350)));
        // Black pixels of the bar's outline.
        QCOMPARE(picture().PixelColor(300, 400), QColor(Qt::black));
    }

    void sectionedSwitchboard()
    {
        board({{"X", 100}, {"Y", 400}, {"CountOutFider", 6}, {"CoutOutFiderBefore", 2}, {"isSection", true},
               {"Alias", "Щ2"}, {"Name", "Щит2"}, {"Ip", 7}, {"XConnect", 150}, {"YConnect", 350}});
        redraw();
        const auto bars = itemsOf(picture(), TDrawKind::dkRectangle);
        QCOMPARE(bars.size(), 2);
        QCOMPARE(edges(*bars[0]), QRect(QPoint(115, 400), QPoint(285, 405)));
        QCOMPARE(edges(*bars[1]), QRect(QPoint(415, 400), QPoint(785, 405)));
        QCOMPARE(textAt(picture(), QPoint(155, 280)), QStringLiteral("(Щ2)  Щит2"));
        QCOMPARE(textAt(picture(), QPoint(155, 268)), QStringLiteral("(Секция № 1)Iр 7 A"));
        QCOMPARE(textAt(picture(), QPoint(755, 280)), QStringLiteral("(Щ2)  Щит2"));
        QCOMPARE(textAt(picture(), QPoint(755, 268)), QStringLiteral("(Секция № 2)Iр  A"));
    }

    // Every line's cable label is the one rule's (TDrawingShield::CableTexts),
    // on an outgoing line, on a main board's input and on each input of a
    // sectioned main board: a single-core cable reads its runs
    // (LineNeeds::RunsPerCable), parallel cables their count as the journal
    // writes it (CountAndSection). By hand: a three-phase line from the
    // transformer in single-core cable of 95 mm² (at least the 16 mm² of
    // aluminium, the mark naming no material) keeps its PEN (ПУЭ 1.7.132),
    // L1–L3 and PEN, 4 runs; a line after the main board carries L1–L3, N
    // and PE apart (ПУЭ 7.1.36), 5 runs.
    // Fault guarded: a sectioned main board's inputs read one cable's
    // make-up («4x16», «1x95»), neither the parallel cables nor the runs.
    void lineLabelsCountParallelCables_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("cables");
        QTest::addColumn<QString>("label");
        for (const char* line : {"section inputs", "input", "outgoing"}) {
            const bool outgoing = QByteArray(line) == "outgoing";
            const QString runs = outgoing ? QStringLiteral("5") : QStringLiteral("4");
            QTest::addRow("%s, 4x16", line) << line << 1 << 1 << "4x16";
            QTest::addRow("%s, 2 x 4x16", line) << line << 1 << 2 << "2(4x16)";
            QTest::addRow("%s, 1x95", line) << line << 2 << 1 << runs + " (1x95)";
            QTest::addRow("%s, 3 x 1x95", line) << line << 2 << 3 << "3(" + runs + "(1x95))";
        }
    }
    void lineLabelsCountParallelCables()
    {
        QFETCH(QString, line);
        QFETCH(int, wire);
        QFETCH(int, cables);
        QFETCH(QString, label);
        const bool section = line == QLatin1String("section inputs");
        const bool outgoing = line == QLatin1String("outgoing");
        const int main = board({{"X", 100}, {"Y", 400}, {"MainShield", true}, {"isSection", section},
                                {"CountInFider", section ? 2 : 1}, {"CountOutFider", section ? 6 : 1},
                                {"CoutOutFiderBefore", 2}, {"XConnect", 150}, {"YConnect", 350}, {"Alias", "ГРЩ"}});
        const int transformer = appendRow(3, {{"Parent", main}, {"Name", "ТМ-400"}, {"IndexTransformer", 0}});
        for (int k = 0; k < (section ? 2 : 1); ++k)
            appendRow(2, {{"Parent", main}, {"TypeFider", 1}, {"IndexInFider", k},
                          {"idConnectionToFider", transformer}, {"TableName", "ElWire"},
                          {"idWireTable", outgoing ? 1 : wire}, {"CountCable", outgoing ? 1 : cables},
                          {"CountPhase", 3}, {"XConnect", 150 + 600 * k}, {"YConnect", 350}});
        if (outgoing) {
            const int fed = board({{"X", 800}, {"Y", 400}, {"Alias", "ЩР-1"}, {"CountInFider", 1},
                                   {"XConnect", 850}, {"YConnect", 300}});
            const int input = appendRow(2, {{"Parent", fed}, {"TypeFider", 1}, {"IndexInFider", 0},
                                            {"XConnect", 850}, {"YConnect", 300}});
            appendRow(2, {{"Parent", main}, {"TypeFider", 2}, {"IndexOutFider", 0}, {"XConnect", 250},
                          {"YConnect", 500}, {"isConnectionFider", true}, {"idConnectionToFider", input},
                          {"idChild", fed}, {"TableName", "ElWire"}, {"idWireTable", wire},
                          {"CountCable", cables}, {"CountPhase", 3}});
        }
        redraw();
        if (outgoing) {
            // Beside the feeder and beside the input it feeds.
            QCOMPARE(textAt(picture(), QPoint(256, 502)), label);
            QCOMPARE(textAt(picture(), QPoint(856, 290)), label);
            return;
        }
        // 2 × s/8 above the inputs' current label, s/20 right of each input.
        QCOMPARE(textAt(picture(), QPoint(155, 256)), label);
        if (section)
            QCOMPARE(textAt(picture(), QPoint(755, 256)), label);
    }

    void transformersOnlyAfterTheMainSwitchboard_data()
    {
        QTest::addColumn<bool>("main");
        QTest::newRow("main switchboard") << true;
        QTest::newRow("other switchboard") << false;
    }
    void transformersOnlyAfterTheMainSwitchboard()
    {
        QFETCH(bool, main);
        board({{"X", 100}, {"Y", 400}, {"CountOutFider", 1}, {"MainShield", main}, {"XConnect", 150},
               {"YConnect", 350}});
        appendRow(3, {{"Name", "ТМ-400"}, {"IndexTransformer", 0}});
        redraw();
        const auto drawnTexts = texts(picture());
        const bool drawn = std::any_of(drawnTexts.cbegin(), drawnTexts.cend(),
                                       [](const auto& t) { return t.second == QStringLiteral("ТМ-400"); });
        QCOMPARE(drawn, main);
        QCOMPARE(itemsOf(picture(), TDrawKind::dkRectangle).size(), main ? 2 : 1);
    }

    void linksBetweenSwitchboards()
    {
        const int a2 = board({{"X", 800}, {"Y", 400}, {"Alias", "A2"}, {"CountInFider", 2}, {"XConnect", 850},
                              {"YConnect", 300}});
        const int in2 = appendRow(2, {{"Parent", a2}, {"TypeFider", 1}, {"IndexInFider", 1}, {"XConnect", 900},
                                      {"YConnect", 300}});
        const int a1 = board({{"X", 100}, {"Y", 400}, {"Alias", "A1"}, {"CountOutFider", 3}, {"XConnect", 150},
                              {"YConnect", 350}});
        const int lamp = appendRow(5, {{"XConnect", 150}, {"YConnect", 700}, {"IndexInFider", 0}});
        appendRow(2, {{"Parent", a1}, {"TypeFider", 2}, {"IndexOutFider", 0}, {"XConnect", 150}, {"YConnect", 500},
                      {"isConnectionFider", true}, {"idConnectionToFider", lamp}});
        appendRow(2, {{"Parent", a1}, {"TypeFider", 2}, {"IndexOutFider", 2}, {"XConnect", 350}, {"YConnect", 500},
                      {"isConnectionFider", true}, {"idConnectionToFider", in2}});
        // A switchgear without incoming feeders gets no lead.
        appendRow(0, {{"XConnect", 1000}, {"YConnect", 300}, {"idShieldTable", 99}, {"TableName", "EKpy"}});
        redraw();

        // Second input: reference labels, no line.
        QVERIFY(hasArrowTip(QPoint(350, 505)));
        QVERIFY(hasLine(seg(350, 500, 350, 510)));
        QCOMPARE(textAt(picture(), QPoint(356, 510)), QStringLiteral("A2 (In 2)"));
        QVERIFY(hasArrowTip(QPoint(900, 300)));
        QVERIFY(hasLine(seg(900, 300, 900, 290)));
        QCOMPARE(textAt(picture(), QPoint(906, 290)), QStringLiteral("A1 (Out 3)"));
        QVERIFY(!hasLine(seg(350, 500, 900, 300)));

        // A lighting group: a line and a down arrow, no cable texts.
        QVERIFY(hasLine(seg(150, 500, 150, 700)));
        QVERIFY(hasArrowTip(QPoint(150, 505)));
        QVERIFY(textAt(picture(), QPoint(156, 490)).startsWith("<nothing"));
        QVERIFY(textAt(picture(), QPoint(156, 502)).startsWith("<nothing"));

        QVERIFY(!hasLine(seg(1000, 350, 1000, 300)));
    }

    // Panels stand side by side, each as wide as its outgoing feeders (one
    // cell at least): board 910 takes cells 0-1 (x 100-300), board 911 cell 2.
    // A block of several panels gets its 2-px line half a step above the
    // bars, from the first cell's axis - s/5 to the last one's + s/5; a
    // switchgear of one panel draws the panel alone.
    void switchgearPanels()
    {
        appendRow(0, {{"X", 100}, {"Y", 400}, {"XConnect", 150}, {"YConnect", 350}, {"idShieldTable", 11},
                      {"TableName", "EKpy"}});
        appendRow(0, {{"X", 100}, {"Y", 800}, {"XConnect", 150}, {"YConnect", 750}, {"idShieldTable", 12},
                      {"TableName", "EKpy"}});
        redraw();
        QList<QRect> bars;
        for (const TDrawItem* item : itemsOf(picture(), TDrawKind::dkRectangle))
            bars << edges(*item);
        QVERIFY(bars.contains(QRect(QPoint(115, 400), QPoint(285, 405))));
        QVERIFY(bars.contains(QRect(QPoint(315, 400), QPoint(385, 405))));
        QCOMPARE(textAt(picture(), QPoint(155, 386)), QStringLiteral("  П1"));
        QCOMPARE(textAt(picture(), QPoint(355, 386)), QStringLiteral("  П2"));
        QVERIFY(hasLine(seg(130, 350, 370, 350)));
        bool wide = false;
        for (const TDrawItem& item : picture().Items())
            wide |= item.Points == seg(130, 350, 370, 350) && item.Pen.Width == 2;
        QVERIFY(wide);

        QVERIFY(bars.contains(QRect(QPoint(115, 800), QPoint(285, 805))));
        QCOMPARE(textAt(picture(), QPoint(155, 786)), QStringLiteral("  П3"));
        for (const QVector<QPoint>& line : lines(picture()))
            QVERIFY2(line.value(0).y() != 750 || line.value(1).y() != 750, "a one-panel switchgear draws no block");
    }

    // Guards against catalogue rows read once per symbol: six feeders of one
    // cable and one breaker read the catalogue as often as two do.
    void catalogueReadOncePerRedraw()
    {
        const int id = board({{"X", 100}, {"Y", 400}, {"CountOutFider", 6}, {"XConnect", 150}, {"YConnect", 350}});
        // Each feeder feeds a group, whose label writes the feeder's cable:
        // a label nothing draws reads nothing.
        auto feeders = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int feeder =
                    appendRow(2, {{"Parent", id}, {"TypeFider", 2}, {"dcComutation", 0}, {"IndexOutFider", i},
                                  {"isConnectionFider", true}, {"idWireTable", 1}, {"TableName", "ElWire"}});
                appendRow(5, {{"idConnectionToFider", feeder}, {"idWireTable", 1}, {"XConnect", 150 + 100 * i},
                              {"YConnect", 500}});
            }
        };
        feeders(0, 2);
        redraw();
        const int reads = DrawingShield->CatalogueReads();
        QVERIFY(reads > 0);
        feeders(2, 6);
        redraw();
        QCOMPARE(DrawingShield->CatalogueReads(), reads);
    }

    // Guards a catalogue row kept past its redraw (the redraw also holds the
    // base's read lock): a cable edited between two redraws is drawn as
    // edited by the second.
    void catalogueEditSeenByTheNextRedraw()
    {
        const int feeder = appendRow(2, {{"TableName", "ElWire"}});
        appendRow(5, {{"idConnectionToFider", feeder}, {"idWireTable", 1}, {"XConnect", 300}, {"YConnect", 300}});
        redraw();
        QCOMPARE(textAt(picture(), QPoint(306, 295)), QStringLiteral("4x16"));
        TTable* wires = ApplicationData->EWireTable;
        wires->OpenIfClosed();
        wires->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(wires->FindKey({1}));
        wires->Edit();
        wires->FieldByName(QStringLiteral("CountAndSection"))->SetValue(QStringLiteral("4x35"));
        wires->Post();
        redraw();
        QCOMPARE(textAt(picture(), QPoint(306, 295)), QStringLiteral("4x35"));
    }

    // Guards the feeder records' device ids, read for all records once per
    // redraw: each feeder shows its own record's breaker, and a record edited
    // between two redraws is drawn as edited by the second.
    void ratingOfEachFeedersOwnRecord()
    {
        boardOfTwoRatedFeeders();
        redraw();
        QCOMPARE(ratings(), (QStringList{QStringLiteral("16  А"), QStringLiteral("25  А")}));
        TTable* fiders = ApplicationData->ElFiderTable;
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(fiders->FindKey({906}));
        fiders->Edit();
        fiders->FieldByName(QStringLiteral("SafeAutomat"))->SetAsInteger(1);
        fiders->Post();
        redraw();
        QCOMPARE(ratings(), (QStringList{QStringLiteral("16  А"), QStringLiteral("16  А")}));
    }

    // Guards the device tables read again by every redraw, and the records
    // kept past a change of the base: the second redraw of an unchanged
    // project reads none of them; after a device record is edited, the
    // base's image put back, or the base closed and another opened under
    // the same name (the same record ids, other ratings), the next redraw
    // reads them again and draws what the base now holds.
    void deviceRecordsReadAgainOnlyAfterTheBaseChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("breaker edited") << "edit" << QStringList{"40  А", "25  А"};
        QTest::newRow("image restored") << "restore" << QStringList{"16  А", "25  А"};
        QTest::newRow("another base") << "another" << QStringList{"32  А", "50  А"};
    }
    void deviceRecordsReadAgainOnlyAfterTheBaseChanged()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, drawn);
        TDatabase* db = ApplicationData->Database1;
        QByteArray image;
        if (change == QLatin1String("restore")) {
            // A project's base is worked on as a copy in memory, which undo puts back.
            db->Close();
            db->SetSnapshot(true);
            db->Open();
            image = db->Image();
        }
        boardOfTwoRatedFeeders();
        redraw();
        QCOMPARE(ratings(), (QStringList{QStringLiteral("16  А"), QStringLiteral("25  А")}));
        QVERIFY(DrawingShield->DeviceReads() > 0);
        redraw();
        QCOMPARE(DrawingShield->DeviceReads(), 0);
        QCOMPARE(ratings(), (QStringList{QStringLiteral("16  А"), QStringLiteral("25  А")}));

        if (change == QLatin1String("edit")) {
            setBreakerRating(1, 40);
        } else if (change == QLatin1String("restore")) {
            setBreakerRating(1, 40);
            redraw();
            QCOMPARE(ratings().value(0), QStringLiteral("40  А"));
            db->RestoreImage(image);
        } else {
            // The same records, every breaker rated twice as high, written
            // by as many commits as the first base's: its file's change
            // counter tells the two files apart no more than the ids do.
            const QString other = CopyNewProjectBase(objects_->Runtime, QStringLiteral("other.mdb"));
            QVERIFY(!other.isEmpty());
            const QByteArray contents = QString::fromUtf8(kBaseContents)
                                            .replace(QStringLiteral("'ВА47-29', 16), (2, 'ВА47-100', 25)"),
                                                     QStringLiteral("'ВА47-29', 32), (2, 'ВА47-100', 50)"))
                                            .toUtf8();
            QVERIFY(contents != QByteArray(kBaseContents));
            ExecuteOnBase(other, contents.constData());
            db->Close();
            BindProjectBase(other, QStringLiteral("RedrawBase"));
        }
        redraw();
        QVERIFY(DrawingShield->DeviceReads() > 0);
        QCOMPARE(ratings(), drawn);
    }

    // Fault guarded: every full redraw wrote the trunk's cable into the
    // members' inputs that named none (rows and model objects), without a
    // journal row or a bill. A redraw only draws: the rows as they were, the
    // members' objects without a cable; the scheme still labels each run
    // with the trunk's cable.
    void aRedrawWritesNoRow()
    {
        Trunk t;
        buildTrunk(t);
        const QStringList before = rowsAsText();
        redraw();
        QCOMPARE(rowsAsText(), before);
        for (int row : t.inputs)
            QCOMPARE(dynamic_cast<TEInFider*>(FindFiderInModel(row))->idWireTable, 0);
        for (int x : {600, 900})
            QCOMPARE(textAt(picture(), QPoint(x + 6, 290)), QStringLiteral("5 (1x95)"));
    }

    // The open hands the trunk's cable on to the runs an earlier version
    // left without it, through the cable writer; the redraw draws them.
    void trunkChain()
    {
        Trunk t;
        buildTrunk(t);
        const QList<int>& inputs = t.inputs;
        const int dInput = t.dInput;
        // The hand-over writes rows; the open reads the model once after
        // its passes.
        LineCableWriter::HandOverTrunkCables();
        RereadNetworkModel();
        const QStringList handedOver = rowsAsText();
        redraw();
        QCOMPARE(rowsAsText(), handedOver);

        // The later members' inputs now carry the trunk cable, in the rows
        // and in the model.
        for (int row : inputs) {
            bde()->SetIndexFieldNames("id");
            QVERIFY(bde()->FindKey({row}));
            QCOMPARE(bde()->FieldByName("idWireTable")->AsInteger(), 2);
            QCOMPARE(bde()->FieldByName("TableName")->AsString(), QStringLiteral("ElWire"));
            auto* fider = dynamic_cast<TEInFider*>(FindFiderInModel(row));
            QVERIFY(fider);
            QCOMPARE(fider->idWireTable, 2);
            QVERIFY(fider->ElWire);
            QCOMPARE(fider->ElWire->CountAndSection, QStringLiteral("1x95"));
            // A member's line of single-core cable: L1–L3, N and PE.
            QCOMPARE(fider->ElWire->ConductorCount, 5);
        }
        // The hand-over writes rows only: the model is what a fresh open
        // builds from them (it once also wrote the cable objects'
        // resistances, which nothing read and no build writes).
        QCOMPARE(ModelCopies::DifferencesFromFreshBuild(bde(), ModelCatalog()), QStringList());
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({dInput}));
        QCOMPARE(bde()->FieldByName("idWireTable")->AsInteger(), 1);

        // The scheme labels the members' single-core lines as the model
        // counts them, L1–L3, N and PE (it drew phases + 1, «4 (1x95)»).
        for (int x : {300, 600, 900, 1200}) {
            QCOMPARE(textAt(picture(), QPoint(x + 6, 290)), QStringLiteral("5 (1x95)"));
            QCOMPARE(textAt(picture(), QPoint(x + 6, 278)), QStringLiteral("АВВГ"));
            QVERIFY(hasLine(seg(x, 300, x - 20, 300)));
        }
        // B and C are supplied at the input point of the board before them.
        QVERIFY(hasLine(seg(280, 300, 300, 300)));
        int trunkTexts = 0;
        for (const auto& t : texts(picture()))
            trunkTexts += t.second == QStringLiteral("5 (1x95)") ? 1 : 0;
        QCOMPARE(trunkTexts, 4);
    }
};

QTEST_MAIN(TestSchemeRedraw)
#include "tst_SchemeRedraw.moc"
