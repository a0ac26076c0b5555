// A riser of floor boards feeding groups of flats with electric stoves
// (four flats a group, or one), put together as the user does: File > New, the
// switchboard wizard for the switchgear and the riser's boards, the
// equipment wizard's building page typed row by row for each group, and
// the load calculation from the main menu. Every level is checked against
// table 6.1 of SP 31-110-2003 worked by hand, with the phase rule the
// program rates a three-phase line by (three times its heaviest phase) and
// the floor of a line at the load of the line it feeds; the same riser
// under RTM 36.18.32.4-92.
#include "ExampleSteps.h"

#include "calc/SpList.h"
#include "editing/EquipmentForm.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "platform/Exceptions.h"
#include "shell/MainForm.h"
#include "widgets/Dialogs.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace ExampleSteps;

namespace {

// Catalogue records of the runtime tree's normative base.
constexpr int kTransformer160 = 10;  // ТМГ-160/10/0,4
constexpr int kSwitchgear = 1;       // КРУ-0,4 of three panels
constexpr int kFloorBoard = 5;       // ЩЭ-4: four 1P C50 lines on A, B, C, A
constexpr int kFloorBoard3 = 4;      // ЩЭ-3: three 1P C50 lines on A, B, C
constexpr int kBoardWith3P = 9;      // ЩР-12: its 11th line is three-phase (3P C25)

TcxVerticalGrid* grid() { return AMasterEquipment->cxVerticalGrid1; }
TcxEditorRow* named(const QString& name) { return dynamic_cast<TcxEditorRow*>(grid()->RowByName(name)); }

// The building page of the pending consumer filled as the user fills it:
// no comfort flats, lifts or sanitary equipment; one group of flats of
// 55 m² (area factor 1) with electric stoves («Квартиры с электрическими
// плитами мощностью 8,5 кВт», the table's third item) at cos 0,98.
void typeFlats(const QString& name, int count)
{
    using namespace MasterCaptions;
    AMasterEquipment->activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(AMasterEquipment);
    for (const QString& section : {AddEliteFlatLoads, AddLiftLoads, AddSanitaryLoads})
        GridInput::Choose(grid(), section, 1);
    GridInput::Click(grid(), grid()->ButtonRect(named(TableHouse + "1")));
    QVERIFY(grid()->ListOpen());
    GridInput::Click(grid(), grid()->ListItemRect(2));
    QCOMPARE(named(TableHouse + "1")->Value(), SpecificLoadTables[2]);
    GridInput::Type(grid(), named(AreaHouse + "1"), "55");
    GridInput::Type(grid(), named(CountHouse + "1"), QString::number(count));
    GridInput::Type(grid(), named(CosHouse), "0,98");
    GridInput::Type(grid(), PlanName, name);
    GridInput::Type(grid(), CableLength, "10");
}

double field(int id, const char* name) { return BdeClientRows::Get(id, name).toDouble(); }

// Every note the SP result tables show under their grid.
QString spNotes()
{
    QStringList notes;
    for (const SpList* root : *Equipment->SpResults)
        if (root->Children && !root->Children->isEmpty())
            notes << root->Children->last()->Note;
    return notes.join('\n');
}

}  // namespace

class TestRiserOfFlats : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;

private slots:
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup() { objects_.reset(); }

    // ТМГ-160 → КРУ «ВРУ» → 50 m → ЩЭ-1 → 3 m → ЩЭ-2 → 3 m → ЩЭ-3 (a
    // riser), a group of 4 flats on one line of each floor board; 12
    // flats in all. Table 6.1, electric stoves: 1-5 flats 10 kW a flat,
    // 6: 5,1, 9: 3,8, 12: 3,2. Each group's own line: 4 × 10 = 40 kW.
    // The runs (SP): ЩЭ-3's input carries ЩЭ-3's 4 flats, ЩЭ-2's 8 flats
    // (between 6 and 9: 5,1 − 1,3 × 2/3 = 4,2333 kW a flat), ЩЭ-1's input
    // and the feeder all 12 (3,2 kW a flat), each flat on the phase of its
    // group's line, then the phase rule (3 × the heaviest phase), never
    // below the run after it:
    // - "one phase": the groups on each board's first line, a 1P line on
    //   A. Each board: A = 40, 3 × 40 = 120. ЩЭ-2's run 8 × 4,2333 =
    //   33,87 on A, 3 × 33,87 = 101,6; the feeder 12 × 3,2 = 38,4 on A,
    //   3 × 38,4 = 115,2; both below the 120 of ЩЭ-3's run, whose phase A
    //   carries the same 40 kW (185,5 A) on up: 120 on every run.
    //   Table 6.1's 38,4 kW is the riser's whole load on phase A alone.
    // - "A, B, C": ЩЭ-1's group on line 1 (A), ЩЭ-2's on line 2 (B),
    //   ЩЭ-3's on line 3 (C). Each board 3 × 40 = 120; ЩЭ-2's run 4 flats
    //   on B and 4 on C at 4,2333: 3 × 16,93 = 50,8; the feeder 4 a phase
    //   at 3,2: 3 × 12,8 = 38,4 — the figure of table 6.1, but phase C of
    //   every run carries ЩЭ-3's four flats and nothing else, the 40 kW
    //   (185,5 A) ЩЭ-3's own input carries: 120 on every run.
    // - "three-phase": the groups on ЩР-12's three-phase line, each group
    //   40/3 on each phase. Each board 40; ЩЭ-2's run 8 × 4,2333 = 33,87,
    //   the feeder 38,4, both below the 40 of ЩЭ-3's run: 40.
    // - "flat by flat": the same 12 flats one a line on four ЩЭ-3 floor
    //   boards (A, B, C): each line 10, each board 3 × 10 = 30; the runs
    //   into ЩЭ-4, ЩЭ-3, ЩЭ-2 carry 3, 6, 9 flats: 30, 3 × 2 × 5,1 =
    //   30,6, 3 × 3 × 3,8 = 34,2; the feeder 3 × 4 × 3,2 = 38,4, the load
    //   of table 6.1 where its flats lie evenly on the phases.
    // Q at the flats' tg φ 0,203058 (cos 0,98): 120 → 24,37 kvar,
    // S 122,449, Ip = 122 449 / 660 = 185,53 A; 40 → 8,12, Ip 61,84;
    // 38,4 → 7,80, Ip 59,37.
    // RTM: a building row enters at its own design load (40 kW) with Ки 1,
    // so Kp 1: its phases summed, then the phase rule. "one phase": A =
    // 40 a board: runs 3 × 40, 3 × 80, 3 × 120 = 120, 240, 360; "A, B,
    // C": 120 on each run (ЩЭ-2's B and C 40); "three-phase": 40, 80, 120.
    void riserOfFlatGroups_data()
    {
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<int>("board");
        QTest::addColumn<QList<QList<int>>>("groups");  // each board's lines with a group
        QTest::addColumn<int>("flats");                  // of a group
        QTest::addColumn<double>("boardP");              // each floor board
        QTest::addColumn<QList<double>>("runs");         // into ЩЭ-1 (the feeder), ЩЭ-2, …
        QTest::addColumn<QStringList>("summed");         // the sums the floor lifted, as the notes give them
        QTest::addColumn<int>("keptFrom");               // the first group whose cable choice keeps a cable
        const QList<QList<int>> onA{{0}, {0}, {0}}, onABC{{0}, {1}, {2}}, threePhase{{10}, {10}, {10}};
        QTest::newRow("SP, one phase") << false << kFloorBoard << onA << 4 << 120.0
                                       << QList<double>{120, 120, 120} << QStringList{"115,2", "101,6"} << -1;
        QTest::newRow("SP, A, B, C") << false << kFloorBoard << onABC << 4 << 120.0
                                     << QList<double>{120, 120, 120} << QStringList{"38,4", "50,8"} << -1;
        QTest::newRow("SP, three-phase") << false << kBoardWith3P << threePhase << 4 << 40.0
                                         << QList<double>{40, 40, 40} << QStringList{"38,4", "33,87"} << -1;
        QTest::newRow("SP, flat by flat") << false << kFloorBoard3 << QList<QList<int>>(4, {0, 1, 2}) << 1 << 30.0
                                          << QList<double>{38.4, 34.2, 30.6, 30} << QStringList() << -1;
        QTest::newRow("RTM, one phase") << true << kFloorBoard << onA << 4 << 120.0
                                        << QList<double>{360, 240, 120} << QStringList() << 1;
        QTest::newRow("RTM, A, B, C") << true << kFloorBoard << onABC << 4 << 120.0
                                      << QList<double>{120, 120, 120} << QStringList() << 2;
        QTest::newRow("RTM, three-phase") << true << kBoardWith3P << threePhase << 4 << 40.0
                                          << QList<double>{120, 80, 40} << QStringList() << 2;
    }
    void riserOfFlatGroups()
    {
        QFETCH(bool, rtm);
        QFETCH(int, board);
        QFETCH(QList<QList<int>>, groups);
        QFETCH(int, flats);
        QFETCH(double, boardP);
        QFETCH(QList<double>, runs);
        QFETCH(QStringList, summed);
        QFETCH(int, keptFrom);
        QList<int> boards;
        int feeder = 0;
        try {
            NewProject(QStringLiteral("Стояк"), rtm);
            const int vru =
                InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = kSwitchgear,
                                               .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("15"),
                                               .Transformer1 = kTransformer160});
            feeder = OutFeeders(vru).value(0);
            boards << InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = board,
                                                    .Name = QStringLiteral("ЩЭ-1"), .Length = QStringLiteral("50"),
                                                    .Feeder1 = feeder});
            for (int k = 2; k <= groups.size(); ++k)
                boards << InstallBoard(BoardNode(boards.last()),
                                       {.Table = QStringLiteral("ElCasing"), .NormativeId = board,
                                        .Name = QStringLiteral("ЩЭ-%1").arg(k), .Length = QStringLiteral("3"),
                                        .Trunk = true});
            int group = 0;
            for (int k = 0; k < boards.size(); ++k)
                for (int line : groups[k]) {
                    // Under RTM the riser's loads from this group on exceed the
                    // catalogue's cables on the switchgear's lines, which the
                    // cable choice says (one phase: 240 kW on A, 372,6 A).
                    ExpectKeptCableWarning(keptFrom >= 0 && k >= keptFrom);
                    InstallConsumer(boards[k], OutFeeders(boards[k]).value(line), Kind::Building, 0,
                                    [&](TLEquipment*) { typeFlats(QStringLiteral("Кв. %1").arg(++group), flats); });
                }
            ExpectKeptCableWarning(false);
        } catch (const Exception& e) {
            ExpectKeptCableWarning(false);
            QFAIL(qPrintable(e.Message()));
        }
        // «Расчет электрических нагрузок»: the result table shows and is closed.
        Dialogs::Script script;
        script.AnswerModal([](QWidget*) { return int(mrOk); });
        Form1->N22Click();
        QCOMPARE(script.Messages(), QStringList());

        auto near = [](double a, double b) { return std::abs(a - b) < 0.005; };
        for (int k = 0; k < boards.size(); ++k) {
            for (int line : groups[k]) {
                const int row = OutFeeders(boards[k]).value(line);
                QVERIFY2(near(field(row, "Pp"), 10.0 * flats), qPrintable(QString::number(field(row, "Pp"))));
            }
            QVERIFY2(near(field(boards[k], "Pp"), boardP), qPrintable(QString::number(field(boards[k], "Pp"))));
        }
        QList<int> runRows{feeder};
        for (int k = 1; k < boards.size(); ++k)
            runRows << InFeeders(boards[k]).value(0);
        for (int k = 0; k < runRows.size(); ++k)
            QVERIFY2(near(field(runRows[k], "Pp"), runs[k]),
                     qPrintable(QStringLiteral("run %1: %2").arg(k + 1).arg(field(runRows[k], "Pp"))));
        QVERIFY(near(field(InFeeders(boards[0]).value(0), "Pp"), runs[0]));
        if (rtm) {
            // Each phase at its own Q: the flats' tg φ 0,203059 on every
            // phase's load, so Qc = tg φ · Pc on the boards and runs alike,
            // and with nэ ≤ 10 Qp = 1,1 · Qc = 1,1 · 0,203059 · Pp. One
            // phase, a board: 120 kW → 3 × 8,1223 = 24,367 → Qp 26,80,
            // Sp 122,957, Ip 122 957 / 660 = 186,30 A (a building row's
            // 8,12 kvar taken as the phase rule's whole Qc gave 8,93 and
            // 182,32 A). A run sums the boards' rows as the table shows
            // them, Qc to two decimals: 24,37 a board of 120 kW, so the
            // feeder's 360 kW → 1,1 × 3 × 24,37 = 80,42 kvar, 554,6 A.
            const double tg = std::sqrt(1.0 / (0.98 * 0.98) - 1.0);
            const double boardTg = std::round(100.0 * boardP * tg) / 100.0 / boardP;
            auto checkQ = [&](int row, double p, double tg, const QString& what) {
                const double qp = 1.1 * tg * p;
                QVERIFY2(near(field(row, "Qp"), qp),
                         qPrintable(QStringLiteral("%1: Qp %2, by hand %3").arg(what).arg(field(row, "Qp")).arg(qp)));
                QVERIFY2(near(field(row, "Ip"), std::sqrt(p * p + qp * qp) / 0.66),
                         qPrintable(QStringLiteral("%1: Ip %2").arg(what).arg(field(row, "Ip"))));
            };
            for (int k = 0; k < boards.size(); ++k)
                checkQ(boards[k], boardP, tg, QStringLiteral("board %1").arg(k + 1));
            for (int k = 0; k < runRows.size(); ++k)
                checkQ(runRows[k], runs[k], boardTg, QStringLiteral("run %1").arg(k + 1));
            return;
        }
        // Q and the current at the flats' cos.
        const double q = runs[0] * std::sqrt(1.0 / (0.98 * 0.98) - 1.0);
        QVERIFY2(near(field(feeder, "Qp"), q), qPrintable(QString::number(field(feeder, "Qp"))));
        QVERIFY2(near(field(feeder, "Ip"), std::sqrt(runs[0] * runs[0] + q * q) / 0.66),
                 qPrintable(QString::number(field(feeder, "Ip"))));
        // The notes under the result table name the sums the floor lifted.
        const QString notes = spNotes();
        for (const QString& sum : summed)
            QVERIFY2(notes.contains(QStringLiteral("(суммирование дает %1 кВт)").arg(sum)), qPrintable(notes));
        if (summed.isEmpty())
            QVERIFY2(!notes.contains(QStringLiteral("суммирование")), qPrintable(notes));
    }
};

QTEST_MAIN(TestRiserOfFlats)
#include "tst_RiserOfFlats.moc"
