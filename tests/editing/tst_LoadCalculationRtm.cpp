// Design loads after RTM 36.18.32.4-92: technological, lighting and socket
// rows, consumer-switchboard rows along trunks, totals with nэ, Ki and Kp of
// the shipped Data/Rtm_Kp.xml, the single-consumer rules, the write-back and
// the all-or-nothing refusals. Expected numbers are worked out by hand from
// the formulas and the shipped Kp table.
#include "editing/EquipmentForm.h"
#include "data/BaseData.h"
#include "data/OpenProject.h"
#include "calc/LoadCalculationRtm.h"
#include "calc/RtmList.h"
#include "equipment/MasterEquipment.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"
#include "widgets/TreeView.h"

#include <QPushButton>
#include "platform/Table.h"
#include "model/AEquipment_Records.h"
#include "model/ModelSources.h"
#include "support/LoadProjectFixture.h"
#include "support/ProjectBaseWrites.h"

#include <QtTest>

#include <cmath>

using namespace LoadProject;

namespace {

// Records 1-3: three motors of one name text (Ku 0.2, cos 0.65); 4: an
// intermittent-duty motor; 5: efficiency 0.8; 6/7: same name and Ki, cos
// 0.8 and 0.85; 8: 7.5 kW at Ku 0.8; 10-40: equal 10 kW motors.
const char* const kBase = R"(
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "PVEngine", "Ku", "Cos")
    VALUES (1, 'М', 'Насос', 7.5, 1, 1, 0, 0.2, 0.65), (2, 'М', 'Насос', 11, 1, 1, 0, 0.2, 0.65),
        (3, 'М', 'Насос', 15, 1, 1, 0, 0.2, 0.65), (4, 'К', 'Кран', 10, 1, 2, 0.25, 0.2, 0.8),
        (5, 'В', 'Вентилятор', 12, 0.8, 1, 0, 0.2, 0.8), (6, 'Т', 'Станок', 5, 1, 1, 0, 0.2, 0.8),
        (7, 'Т', 'Станок', 5, 1, 1, 0, 0.2, 0.85), (8, 'П', 'Печь', 7.5, 1, 1, 0, 0.8, 0.8),
        (50, 'С', 'Сварка', 10, 1, 1, 0, 0.1, 0.8), (51, 'С', 'Сварка', 10, 1, 1, 0, 0.1, 0.8);
    INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossCastratedMove", "LossShortCircuit", "KzPower",
        "CurrentCastratedMove") VALUES (1, 'ТМГ-1000', 1000, 2.1, 10.8, 5.5, 1.4);
)";

// The base with the equal motors 10 … 40 appended.
const char* baseSql()
{
    static const QByteArray sql = [] {
        QString text = QString::fromUtf8(kBase)
                       + QStringLiteral("INSERT INTO \"TechnoEquipment\" (\"id\", \"idText\", \"Name\", \"Power\", "
                                        "\"Kpd\", \"StateWorkingEngine\", \"Ku\", \"Cos\") VALUES ");
        for (int id = 10; id <= 40; ++id)
            text += QStringLiteral("%1(%2, 'Д', 'Двигатель', 10, 1, 1, 0.2, 0.8)").arg(id > 10 ? "," : "").arg(id);
        // 60 … 79: twenty small motors of 1 kW at Ki 0,1.
        for (int id = 60; id <= 79; ++id)
            text += QStringLiteral(",(%1, 'Т', 'Точило', 1, 1, 1, 0.1, 0.8)").arg(id);
        return (text + QStringLiteral(";")).toUtf8();
    }();
    return sql.constData();
}

// Changes one field of an equipment record in the project base.
void setRecord(int id, const char* name, const QVariant& value)
{
    WriteProjectBaseRecord("TechnoEquipment", id, name, value);
}

Board mainBoard(int fiders, int inputPhases = 3)
{
    return board({{"MainShield", true}, {"Alias", "ГРЩ"}, {"Name", "Главный щит"}}, fiders, inputPhases);
}

Board fedBoard(const Board& main, int index, int fiders, int inputPhases, const QVariantMap& own = {})
{
    QVariantMap v{{"IndexFiderMainShield", index}, {"Alias", QStringLiteral("Щ%1").arg(index)}, {"Name", "ЩР"},
                  {"CountConnectConsumer", 2}};
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        v.insert(it.key(), it.value());
    Board b = board(v, fiders, inputPhases);
    attach(main, index, b.id);
    return b;
}

// A technological group on phases a/b/c of that equipment record.
int techno(int record, double a, double b, double c, const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::TechnoGroup}, {"Name", "Двигатель"}, {"idConsumerTable", record},
                  {"PowerA", a}, {"PowerB", b}, {"PowerC", c}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

int lighting(double powerA, int lamps, double ku, const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::LightingGroup}, {"Name", "Освещение"}, {"PowerA", powerA}, {"PowerB", 0.0},
                  {"PowerC", 0.0}, {"CountLampA", lamps}, {"Ku", ku}, {"RtmCos", 1.0}, {"CosMain", 1.0}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

int sockets(double powerA, double ku)
{
    return row({{"Type", ElementType::SocketGroup}, {"Name", "Розетки"}, {"PowerA", powerA}, {"PowerB", 0.0},
                {"PowerC", 0.0}, {"Ku", ku}, {"RtmCos", 1.0}, {"CosMain", 1.0}});
}

const QList<RTMList*>& roots() { return *Equipment->RtmResults; }

const RTMList* rootOf(const QString& title)
{
    for (const RTMList* r : roots())
        if (r->Cells[2] == title)
            return r;
    return nullptr;
}

const RTMList* totalsOf(const RTMList* root) { return root->Children->last(); }

QString cells(const RTMList* r, std::initializer_list<int> indexes)
{
    QStringList out;
    for (int i : indexes)
        out << r->Cells[i];
    return out.join('|');
}

const QStringList kLoadFields{"n",  "Phi_Min", "Phi_Max", "Ph", "Ku", "CosMain", "Tg", "Pc", "PowerA",
                              "PowerB", "PowerC", "Qc", "nPhi2", "Pp", "Qp", "Sp", "Ip"};

QString loadFields(int id)
{
    QStringList out;
    for (const QString& f : kLoadFields)
        out << text(id, f.toLatin1().constData());
    return out.join('|');
}

}  // namespace

class TestLoadCalculationRtm : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        project_ = std::make_unique<Fixture>(baseSql());
        OpenProject().Method.Rtm = true;
        OpenProject().Method.Sp = false;
    }
    void cleanup() { project_.reset(); }

    void snaps_data()
    {
        QTest::addColumn<int>("ne");
        QTest::addColumn<int>("snapped");
        QTest::newRow("25 stays") << 25 << 25;
        QTest::newRow("27 to 30") << 27 << 30;
        QTest::newRow("51 to 60") << 51 << 60;
        QTest::newRow("100 stays") << 100 << 100;
        QTest::newRow("240 to 100") << 240 << 100;
    }
    void snaps()
    {
        QFETCH(int, ne);
        QFETCH(int, snapped);
        TLoadCalculationRtm::SnapEffectiveNumber(ne);
        QCOMPARE(ne, snapped);
    }

    // The columns either side of Ki and the share between them; guards Ki
    // rounded to one decimal first (0,15 never used, 0,25 … 0,3 taking the
    // 0,3 column's smaller Kp).
    void kpColumns_data()
    {
        QTest::addColumn<double>("ki");
        QTest::addColumn<QString>("columns");  // lower | upper
        QTest::addColumn<double>("share");
        QTest::newRow("0,05: the 0,1 column") << 0.05 << "K01|K01" << 0.0;
        QTest::newRow("0,12: (0,12 − 0,1) / 0,05") << 0.12 << "K01|K015" << 0.4;
        QTest::newRow("0,15: its own column") << 0.15 << "K015|K02" << 0.0;
        QTest::newRow("0,273: (0,273 − 0,2) / 0,1") << 0.273 << "K02|K03" << 0.73;
        QTest::newRow("0,35: halfway") << 0.35 << "K03|K04" << 0.5;
        QTest::newRow("0,8: the 0,8 column") << 0.8 << "K08|K08" << 0.0;
        QTest::newRow("0,94: the 0,8 column") << 0.94 << "K08|K08" << 0.0;
    }
    void kpColumns()
    {
        QFETCH(double, ki);
        QFETCH(QString, columns);
        QFETCH(double, share);
        const TLoadCalculationRtm::KpColumns at = TLoadCalculationRtm::KpColumnsAt(ki);
        QCOMPARE(at.Lower + '|' + at.Upper, columns);
        QVERIFY2(std::abs(at.Share - share) < 1e-9, qPrintable(QString::number(at.Share)));
    }

    // Kp of the table interpolated by hand at the group's own Ki, row nэ 4
    // (K01 3,24; K015 2,35; K02 1,91; K03 1,47; K04 1,25): four motors of
    // 10 kW on a single-phase board, Ki each, Pн 40, nэ = 40² / 400 = 4,
    // Pc = 40·Ki, Pp = Kp·Pc (above the 10 kW unit).
    void kpAtTheGroupsOwnKi_data()
    {
        QTest::addColumn<double>("ki");
        QTest::addColumn<QString>("expected");  // cells 20 | 19 | 13 | 15
        // 3,24 + 0,4 × (2,35 − 3,24) = 2,884; 2,884 × 4,8 = 13,843.
        QTest::newRow("0,12") << 0.12 << "0,12|2,88|4,8|13,84";
        // The 0,15 column: 2,35 × 6 = 14,1.
        QTest::newRow("0,15") << 0.15 << "0,15|2,35|6|14,1";
        // 1,91 + 0,73 × (1,47 − 1,91) = 1,5888; 1,5888 × 10,92 = 17,350.
        QTest::newRow("0,273") << 0.273 << "0,27|1,59|10,92|17,35";
        // 1,47 + 0,5 × (1,25 − 1,47) = 1,36; 1,36 × 14 = 19,04.
        QTest::newRow("0,35") << 0.35 << "0,35|1,36|14|19,04";
    }
    void kpAtTheGroupsOwnKi()
    {
        QFETCH(double, ki);
        QFETCH(QString, expected);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 4, 1, {{"CountConnectConsumer", 4}});
        for (int i = 0; i < 4; ++i) {
            setRecord(10 + i, "Ku", ki);
            attach(s, i, techno(10 + i, 10, 0, 0));
        }
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {23}), QStringLiteral("4"));
        QCOMPARE(cells(totalsOf(root), {20, 19, 13, 15}), expected);
    }

    void tableFilesByIndex_data()
    {
        QTest::addColumn<bool>("lighting");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::newRow("lighting 0") << true << 0 << "\\Lighting_7k.xml";
        QTest::newRow("lighting 2") << true << 2 << "\\Lighting_1.xml";
        QTest::newRow("lighting 8") << true << 8 << "\\Lighting_7.xml";
        QTest::newRow("lighting 9") << true << 9 << "";
        QTest::newRow("lighting -1") << true << -1 << "";
        QTest::newRow("power 0") << false << 0 << "\\PowerEquipment_1.xml";
        QTest::newRow("power 3") << false << 3 << "\\PowerEquipment_3_gv.xml";
        QTest::newRow("power 14") << false << 14 << "\\PowerEquipment_15.xml";
        QTest::newRow("power 16") << false << 16 << "\\PowerEquipment_17.xml";
        QTest::newRow("power 17") << false << 17 << "";
    }
    void tableFilesByIndex()
    {
        QFETCH(bool, lighting);
        QFETCH(int, index);
        QFETCH(QString, file);
        QCOMPARE(lighting ? TAMasterEquipment::GetLightingTableFile(index) : TAMasterEquipment::GetPowerTableFile(index),
                 file);
    }

    // --- Technological rows and totals ---

    void threeMotorsMergeIntoOneRow()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 3, 3, {{"CountConnectConsumer", 3}});
        attach(s, 0, techno(1, 2.5, 2.5, 2.5));
        attach(s, 1, techno(2, 11.0 / 3, 11.0 / 3, 11.0 / 3));
        attach(s, 2, techno(3, 5, 5, 5));
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(root->Children->size(), 2);
        const RTMList* motors = root->Children->first();
        QVERIFY(motors->IsTechnoRow);
        // n 3; pн 7.5 … 15; Pн 33.5; n·pн² = 56.25 + 121 + 225 = 402.25;
        // tg = √(1/0.65² − 1) = 1.1691; Ki·Pн = 0.2 × 3 × 11.1667 = 6.7;
        // Ki·Pн·tg = 0.2 × 33.5 × 1.1691 = 7.833 → 7.83.
        QCOMPARE(cells(motors, {0, 1, 7, 8, 9, 13, 14, 20, 21, 22, 24}),
                 QStringLiteral("3|М (Насос)|7,5|15|33,5|6,7|7,83|0,2|0,65|1,17|402,25"));
        // nэ = 33.5² / 402.25 = 2.79 → 2; Ki = 6.7 / 33.5 = 0.2 → K02 at 2:
        // Kp 3.39; Pp = 3.39 × 6.7 = 22.713; Qp = 1.1 × 7.83 = 8.613 (nэ ≤ 10);
        // Sp = √(22.713² + 8.613²) = 24.291; Ip = 24.291 × 1000 / 660 = 36.80;
        // tg = 7.83 / 6.7 = 1.1687, cos = 0.6502.
        const RTMList* totals = totalsOf(root);
        QCOMPARE(cells(totals, {0, 1, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
                 QStringLiteral("3|Итого: силовая нагрузка|7,5|15|33,5|6,7|7,83|22,71|8,61|24,29|36,8|3,39|0,2|"
                                "0,65|1,17|2|402,25"));
        QCOMPARE(project_->script().Messages().size(), 0);
        // Written in the order of the fields, on the switchboard, its feeder
        // above and its input; Ki·P per phase = 0.2 × 11.1667 = 2.2333.
        const QString written = loadFields(s.id);
        QVERIFY2(written.startsWith("3|7,5|15|33,5|0,2|0,65|1,17|6,7|2,2333"), qPrintable(written));
        QVERIFY2(written.endsWith("|7,83|402,25|22,71|8,61|24,29|36,8"), qPrintable(written));
        QCOMPARE(loadFields(main.outs[0]), written);
        QCOMPARE(loadFields(s.input), written);
        // The main switchboard's row is never written; its section input is.
        QCOMPARE(text(main.id, "Pp"), QString());
        QVERIFY(!text(main.input, "Pp").isEmpty());
        const RTMList* section = rootOf("ГРЩ  (Главный щит)   ");
        QVERIFY(section != nullptr && section->IsSectionRoot);
        const RTMList* shieldRow = section->Children->first();
        QVERIFY(shieldRow->IsShieldRow);
        // Installed power per phase = PowerA / Ku = 2.2333 / 0.2 = 11.1667.
        QCOMPARE(shieldRow->Cells[1], QStringLiteral("Щ0 (ЩР)"));
        QVERIFY2(shieldRow->Cells[3].startsWith("11,166"), qPrintable(shieldRow->Cells[3]));
    }

    void technoEntries_data()
    {
        QTest::addColumn<QList<int>>("records");
        QTest::addColumn<QStringList>("rows");  // cells 3 | 7 | 8 | 9 of each row
        QTest::addColumn<QString>("totals");    // cells 7 | 8
        // Intermittent duty: unit power 10 × √0.25 = 5; Pmin1/Pmax1 keep 10.
        QTest::newRow("intermittent duty") << QList<int>{4} << QStringList{"4|5|5|5"} << "10|10";
        // Efficiency 0.8: the sums take the rated 4 per phase (the line
        // carries 4 / 0.8).
        QTest::newRow("efficiency") << QList<int>{5} << QStringList{"4|12|12|12"} << "12|12";
        // Same name text and Ki, cos 0.8 and 0.85: two rows.
        QTest::newRow("other cos") << QList<int>{6, 7} << QStringList{"4|5|5|5", "4|5|5|5"} << "5|5";
    }
    void technoEntries()
    {
        QFETCH(QList<int>, records);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, records.size(), 3, {{"CountConnectConsumer", 3}});
        for (int i = 0; i < records.size(); ++i)
            attach(s, i, techno(records[i], 4, 4, 4));
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QStringList got;
        for (const RTMList* r : *root->Children)
            if (r->IsTechnoRow)
                got << cells(r, {3, 7, 8, 9});
        QCOMPARE(got, rows);
        QCOMPARE(cells(totalsOf(root), {7, 8}), totals);
    }

    // A motor's line carries what the motor draws: the run brings its
    // feeder's Pp to P/η, as the SP run does, and the line's voltage loss
    // takes that Pp. Guards a project kept while the feeder held the shaft
    // power, whose line lost the voltage of that. The RTM sums take the
    // rated power (guards ΣPн and ΣKi·Pн at Pн/η).
    // Record 5: 12 kW, η 0.8, Ku 0.2, cos 0.8, 4 kW on each phase.
    void motorLineCarriesWhatTheMotorDraws()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        attach(s, 0, techno(5, 4, 4, 4));
        set(s.outs[0], {{"Pp", 12.0}});
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        // The line: (4 + 4 + 4) / 0.8 = 15 kW.
        QCOMPARE(get(s.outs[0], "Pp").toDouble(), 15.0);
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        // The row on Pн: installed 4 per phase, Pн 12, Ki·Pн = 0,2 × 3 × 4 =
        // 2,4, Ki·Pн·tg = 2,4 × 0,75 = 1,8, n·pн² = 144.
        QCOMPARE(cells(root->Children->first(), {3, 9, 13, 14, 24}), QStringLiteral("4|12|2,4|1,8|144"));
        // Totals: nэ 1, Ki 0,2, Kp (1; 0,2) = 4: Kp·Pc = 9,6 kW, below the
        // motor's own line of 15 kW: the row stands for it, Qp = 15 × 0,75 =
        // 11,25 (above 1,1 × 1,8), Sp = √(15² + 11,25²) = 18,75,
        // Ip = 18 750 / 660 = 28,41 A.
        QCOMPARE(cells(totalsOf(root), {9, 13, 19, 15, 16, 17, 18}), QStringLiteral("12|2,4|4|15|11,25|18,75|28,41"));
    }

    // One rule for a board's reactive load, one machine or several: Qc =
    // Ki · Pн · tg φ on the rated power, as Pc (guards a single machine's
    // row taking its group's Qp, which stands on Pн/η). Record 5: 12 kW,
    // η 0,8, Ki 0,2, cos 0,8 (tg 0,75), its group's own Qp 15 × 0,75 = 11,25:
    // Pc = 0,2 × 12 = 2,4, Qc = 2,4 × 0,75 = 1,8 (before, alone on its
    // board: 0,2 × 11,25 = 2,25). Records 50 and 51 at η 0,8: 10 kW each,
    // Ki 0,1, cos 0,8: Pc = 0,1 × 20 = 2, Qc = 2 × 0,75 = 1,5.
    void reactiveLoadOnRatedPowerForOneMachineOrMore_data()
    {
        QTest::addColumn<QList<int>>("records");
        QTest::addColumn<int>("consumers");
        QTest::addColumn<QString>("expected");  // cells 9 | 13 | 14
        QTest::newRow("one machine") << QList<int>{5} << 1 << "12|2,4|1,8";
        QTest::newRow("one machine, board of several") << QList<int>{5} << 2 << "12|2,4|1,8";
        QTest::newRow("two machines") << QList<int>{50, 51} << 2 << "20|2|1,5";
    }
    void reactiveLoadOnRatedPowerForOneMachineOrMore()
    {
        QFETCH(QList<int>, records);
        QFETCH(int, consumers);
        QFETCH(QString, expected);
        setRecord(50, "Kpd", 0.8);
        setRecord(51, "Kpd", 0.8);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, int(records.size()), 3, {{"CountConnectConsumer", consumers}});
        for (int i = 0; i < records.size(); ++i) {
            const double third = records[i] == 5 ? 4.0 : 10.0 / 3;
            const double drawn = 3 * third / 0.8;
            attach(s, i, techno(records[i], third, third, third,
                                {{"CosMain", 0.8}, {"Pp", drawn}, {"Qp", drawn * 0.75}}));
        }
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(root->Children->first(), {9, 13, 14}), expected);
    }

    // Qc of machines on the phases by the phase rule, as Pc: «Станок» (5 kW,
    // Ki 0,2, cos 0,8) and «Печь» (7,5 kW, Ki 0,8, cos 0,8), each its own
    // row, three-phase input:
    // - on A and on B: Ki·P on the phases A 0,2·5 = 1, B 0,8·7,5 = 6; Pc =
    //   3 × 6 = 18; Q 0,75 and 4,5, Qc = 3 × 4,5 = 13,5, tg 0,75, cos 0,8
    //   (before each row's own 3 × Q summed: 2,25 + 13,5 = 15,75, cos 0,75);
    // - both on A: A 7, Pc 21, Q 5,25, Qc 15,75 (so before too).
    void machinesOnThePhasesTakeQcByThePhaseRule_data()
    {
        QTest::addColumn<bool>("samePhase");
        QTest::addColumn<QString>("expected");  // cells 13 | 14 | 22 | 21
        QTest::addColumn<QList<double>>("reactive");  // ReactiveA–C on the feeder
        QTest::newRow("on A and on B") << false << "18|13,5|0,75|0,8" << QList<double>{0.75, 4.5, 0.0};
        QTest::newRow("both on A") << true << "21|15,75|0,75|0,8" << QList<double>{5.25, 0.0, 0.0};
    }
    void machinesOnThePhasesTakeQcByThePhaseRule()
    {
        QFETCH(bool, samePhase);
        QFETCH(QString, expected);
        QFETCH(QList<double>, reactive);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 2, 3, {{"CountConnectConsumer", 2}});
        attach(s, 0, techno(6, 5.0, 0.0, 0.0));
        attach(s, 1, samePhase ? techno(8, 7.5, 0.0, 0.0) : techno(8, 0.0, 7.5, 0.0));
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {13, 14, 22, 21}), expected);
        const char* names[] = {"ReactiveA", "ReactiveB", "ReactiveC"};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(qAbs(get(main.outs[0], names[k]).toDouble() - reactive[k]) < 1e-9, names[k]);
    }

    // nэ of n equal motors is n; Qp takes 1.1 up to nэ 10.
    void effectiveNumberAndReactiveLoad_data()
    {
        QTest::addColumn<int>("motors");
        QTest::addColumn<QString>("expected");  // cells 23 | 19 | 14 | 16
        // Single-phase input: Pн = 10n; Ki 0.2; Qc = 0.2 × 10n × 0.75.
        QTest::newRow("10: 1.1 Qc") << 10 << "10|1,39|15|16,5";
        QTest::newRow("11: Qc") << 11 << "11|1,35|16,5|16,5";
        QTest::newRow("27 snaps to 30") << 27 << "30|1,05|40,5|40,5";
    }
    void effectiveNumberAndReactiveLoad()
    {
        QFETCH(int, motors);
        QFETCH(QString, expected);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, motors, 1, {{"CountConnectConsumer", motors}});
        for (int i = 0; i < motors; ++i)
            attach(s, i, techno(10 + i, 10, 0, 0));
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {23, 19, 14, 16}), expected);
    }

    // The section's input row and the feeder that feeds the switchboard carry
    // the cos of its design loads for the voltage loss of their lines
    // (guards RtmCos left at 1: no reactive part).
    void inputLineCosFromDesignLoads_data()
    {
        QTest::addColumn<int>("motors");
        QTest::addColumn<QString>("cos");
        // Pc = 0.2 × 10n; Qc = 0.75 × Pc; nэ = n.
        // 10: Kp 1.39, Pp = 1.39 × 20 = 27.8, Qp = 1.1 × 15 = 16.5: tg 0.59353, cos 0.8599.
        QTest::newRow("10 motors") << 10 << "0.8599";
        // 11: Kp 1.35, Pp = 1.35 × 22 = 29.7, Qp = 16.5: tg 0.55556, cos 0.8742.
        QTest::newRow("11 motors") << 11 << "0.8742";
    }
    void inputLineCosFromDesignLoads()
    {
        QFETCH(int, motors);
        QFETCH(QString, cos);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, motors, 1, {{"CountConnectConsumer", motors}});
        for (int i = 0; i < motors; ++i)
            attach(s, i, techno(10 + i, 10, 0, 0));
        Equipment->CalcLoadsRtm();
        QCOMPARE(QString::number(get(s.input, "RtmCos").toDouble(), 'f', 4), cos);
        // So does the main switchboard's feeder that feeds it (guards that
        // line left at cos 1).
        QCOMPARE(QString::number(get(main.outs[0], "RtmCos").toDouble(), 'f', 4), cos);
    }

    void utilisationFactorOfLighting_data()
    {
        QTest::addColumn<double>("ku");
        QTest::addColumn<QString>("expected");  // cells 20 | 19 | 23
        // Lighting only: nэ 1 (K02 4, K03 2,67); Ki = Pc / Pн as it is:
        // 0,26: 4 + 0,6 × (2,67 − 4) = 3,202.
        QTest::newRow("0,26 between K02 and K03") << 0.26 << "0,26|3,2|1";
        QTest::newRow("0,94: K08") << 0.94 << "0,94|1|1";
        QTest::newRow("Pc 0 → 1, K08") << 0.0 << "1|1|1";
    }
    void utilisationFactorOfLighting()
    {
        QFETCH(double, ku);
        QFETCH(QString, expected);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        attach(s, 0, lighting(1, 4, ku));
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {20, 19, 23}), expected);
    }

    void lightingRow_data()
    {
        QTest::addColumn<int>("lamps");
        QTest::addColumn<QString>("expected");  // cells 9 | 13 | 14 | 15 | 20 | 21 | 22
        // Three-phase: 0.9 × 3 × 1 = 2.7; RtmCos 0.95 → tg 0.33; 2.7 × 0.33 = 0.891.
        QTest::newRow("4 lamps: RtmCos") << 4 << "1|2,7|0,89|2,7|0,9|0,95|0,33";
        // Two lamps: CosMain 0.8 → tg 0.75; 2.7 × 0.75 = 2.0250000000000004 → 2.03.
        QTest::newRow("2 lamps: CosMain") << 2 << "1|2,7|2,03|2,7|0,9|0,8|0,75";
    }
    void lightingRow()
    {
        QFETCH(int, lamps);
        QFETCH(QString, expected);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        attach(s, 0, lighting(1, lamps, 0.9, {{"RtmCos", 0.95}, {"CosMain", 0.8}}));
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        const RTMList* row = root->Children->first();
        QVERIFY(row->IsLightingRow);
        QCOMPARE(row->Cells[1], QStringLiteral("Рабочее освещение"));
        QCOMPARE(cells(row, {9, 13, 14, 15, 20, 21, 22}), expected);
    }

    // Kp·Pc below the largest unit: the row is raised to it and its Qp, Sp
    // and Ip follow the raised Pp, in the row, on the switchboard and on the
    // section above. Guards Pp shown at pmax while Sp and Ip kept Kp·Pc.
    void designLoadRaisedToLargestUnit_data()
    {
        QTest::addColumn<QVariant>("ownCurrent");  // the group's line, A
        QTest::addColumn<QString>("expected");     // cells 8 | 13 | 14 | 15 | 16 | 17 | 18
        // Record 1: unit 7,5 kW on phase A of a single-phase board, Ku 0,2,
        // cos 0,65 (tg 1,16913): Pc = 1,5; Qc = 0,2 × 7,5 × 1,16913 = 1,754
        // (1,75); nэ 1, Ki 0,2: Kp 4, Kp·Pc = 6 < 7,5: Pp = 7,5;
        // Qp = 7,5 × 1,16913 = 8,7685 (above 1,1 × 1,75); Sp = 7,5 / 0,65 =
        // 11,538; Ip = 11 538 / 220 = 52,45 A.
        QTest::newRow("from the raised Pp") << QVariant() << "7,5|1,5|1,75|7,5|8,77|11,54|52,45";
        // Its own line carries more (55 A): never less than that.
        QTest::newRow("its line's current") << QVariant(55.0) << "7,5|1,5|1,75|7,5|8,77|11,54|55";
    }
    void designLoadRaisedToLargestUnit()
    {
        QFETCH(QVariant, ownCurrent);
        QFETCH(QString, expected);
        const Board main = mainBoard(1, 1);
        const Board s = fedBoard(main, 0, 1, 1);
        attach(s, 0, techno(1, 7.5, 0, 0, {{"Ip", ownCurrent}}));
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {8, 13, 14, 15, 16, 17, 18}), expected);
        // The stored row the labels, checks and cable choice read.
        const QString ip = expected.section('|', 6);
        QCOMPARE(text(s.id, "Pp") + '|' + text(s.id, "Qp") + '|' + text(s.id, "Ip"), "7,5|8,77|" + ip);
        QCOMPARE(text(main.outs[0], "Ip"), ip);
        // The section above stands on the same machine: Kp·Pc = 6 again,
        // raised to 7,5 with its Qp and current.
        QCOMPARE(text(main.input, "Pp") + '|' + text(main.input, "Ip"), "7,5|" + ip);
    }

    // A line never carries less than a board it feeds. Board A: two welders
    // of 10 kW at Ki 0,1, cos 0,8: Σ Pн = 20, Σ Pн² = 200, nэ = 2, Pс = 2,
    // Kp (2; 0,1) = 6,22: Pp = 12,44 kW. Board B: twenty motors of 1 kW at
    // Ki 0,1: nэ = 400 / 20 = 20, Pс = 2, Kp (20; 0,1) = 1,72: 3,44 kW. The
    // bus: Σ Pн = 40, Σ Pн² = 220, nэ = ⌊7,27⌋ = 7, Pс = 4, Ki = 0,1,
    // Kp (7; 0,1) = 2,49: 9,96 kW, 10 with the largest machine, below A's
    // 12,44: the bus carries 12,44 kW, its Sp and Ip following, and its
    // totals row says so.
    void aBusNeverCarriesLessThanABoardItFeeds()
    {
        const Board main = mainBoard(2);
        const Board a = fedBoard(main, 0, 2, 3, {{"Alias", "Щ-А"}});
        attach(a, 0, techno(50, 10.0 / 3, 10.0 / 3, 10.0 / 3));
        attach(a, 1, techno(51, 10.0 / 3, 10.0 / 3, 10.0 / 3));
        const Board b = fedBoard(main, 1, 20, 3, {{"CountConnectConsumer", 20}});
        for (int i = 0; i < 20; ++i)
            attach(b, i, techno(60 + i, 1.0 / 3, 1.0 / 3, 1.0 / 3));
        Equipment->CalcLoadsRtm();
        QCOMPARE(text(a.id, "Pp"), QStringLiteral("12,44"));
        QCOMPARE(text(b.id, "Pp"), QStringLiteral("3,44"));
        const RTMList* totals = totalsOf(rootOf("ГРЩ  (Главный щит)   "));
        QCOMPARE(totals->Cells[23], QStringLiteral("7"));
        QCOMPARE(totals->Cells[19], QStringLiteral("2,49"));
        QCOMPARE(totals->Cells[15], QStringLiteral("12,44"));
        for (int id : {main.input})
            QCOMPARE(text(id, "Pp"), QStringLiteral("12,44"));
        // Sp and Ip follow the raised Pp: Sp = √(Pp² + Qp²), Ip = Sp / 0,66.
        const double pp = ParseReal(totals->Cells[15]), qp = ParseReal(totals->Cells[16]);
        QCOMPARE(totals->Cells[17], FormatReal(RoundTo2(std::sqrt(pp * pp + qp * qp))));
        QVERIFY(std::abs(ParseReal(totals->Cells[18]) - ParseReal(totals->Cells[17]) / 0.66) < 0.01);
        QVERIFY(qp >= get(a.id, "Qp").toDouble());
        QVERIFY2(totals->Note.contains(QStringLiteral("«Щ-А (ЩР)»")) && totals->Note.contains(QStringLiteral("10 кВт")),
                 qPrintable(totals->Note));
    }

    // Switchboard rows lift pmax; the lighting row sets pmin back to 0.
    void sectionOfSwitchboardsAndLighting()
    {
        const Board main = mainBoard(3);
        const Board a = fedBoard(main, 0, 1, 3);
        attach(a, 0, techno(1, 2.5, 2.5, 2.5));
        const Board b = fedBoard(main, 1, 1, 3);
        attach(b, 0, techno(3, 5, 5, 5));
        attach(main, 2, lighting(1, 4, 1));
        Equipment->CalcLoadsRtm();
        const RTMList* section = rootOf("ГРЩ  (Главный щит)   ");
        QVERIFY(section != nullptr);
        QCOMPARE(section->Children->size(), 4);
        QCOMPARE(cells(totalsOf(section), {7, 8}), QStringLiteral("0|15"));
    }

    void transformerLossesFromThisRunsLoad()
    {
        const Board main = mainBoard(1, 1);
        const int transformer = row({{"Type", ElementType::Transformer}, {"idTransformerTable", 1}});
        set(main.input, {{"idConnectionToFider", transformer}, {"Sp", 100.0}});
        attach(main, 0, lighting(400, 10, 1));
        // Single-phase: Pc 400, Ki 1 → K08, nэ 1, Kp 1; Q 0: Sp 400.
        // β = 0.4; ΔP = 2.1 + 0.16 × 10.8 = 3.828; ΔQ = 14 + 0.16 × 5.5 × 10 = 22.8.
        for (int run = 0; run < 2; ++run) {
            Equipment->CalcLoadsRtm();
            const RTMList* section = rootOf("ГРЩ  (Главный щит)   ");
            QVERIFY(section != nullptr);
            QCOMPARE(cells(section, {25, 26, 27}), QStringLiteral("1000|3,83|22,8"));
            QCOMPARE(text(main.input, "Sp"), QStringLiteral("400"));
        }
    }

    // --- Single consumer ---

    void singleConsumerTakesTheGroupsValues_data()
    {
        QTest::addColumn<bool>("socket");
        QTest::addColumn<QString>("expected");  // cells 17 | 18 | 20 | 21 | 22
        // The group's own Sp, Ip, CosMain, Tg; Ki of the technological row.
        QTest::newRow("technological") << false << "12,3|20,5|0,2|0,9|0,48";
        // Socket 2 kW, Ku 0.25: Pc 0.5, Ki 0.25 between K02 4 and K03 2,67 at
        // nэ 1: Kp = 4 + 0,5 × (2,67 − 4) = 3,335; Pp = 1,6675, Sp 1,67,
        // Ip 1 667,5 / 220 = 7,58; cell 20 the row's "0,25".
        QTest::newRow("socket") << true << "1,67|7,58|0,25|1|0";
    }
    void singleConsumerTakesTheGroupsValues()
    {
        QFETCH(bool, socket);
        QFETCH(QString, expected);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 1, {{"CountConnectConsumer", 1}});
        const QVariantMap own{{"CosMain", 0.9}, {"Sp", 12.3}, {"Ip", 20.5}, {"Tg", 0.48}, {"Qp", 6.0}};
        int group = socket ? sockets(2, 0.25) : techno(1, 7.5, 0, 0, own);
        if (socket)
            set(group, own);
        attach(s, 0, group);
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(cells(totalsOf(root), {17, 18, 20, 21, 22}), expected);
    }

    // --- Switchboard rows ---

    void trunkMembersInChainOrder()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        // Head H - M1 - M2 - M3 (rows outside the main's feeders); M1 and M3 consumers.
        QList<Board> chain;
        for (int i = 0; i < 4; ++i)
            chain << board({{i == 0 ? "isMainMagistral" : "isMagistral", true}, {"IndexFiderMainShield", 9},
                            {"isConsumer", i % 2 == 1}, {"Alias", QStringLiteral("М%1").arg(i)}, {"Name", "ЩМ"},
                            {"PowerA", 3.0}, {"Ku", i == 3 ? QVariant() : QVariant(0.5)}},
                           0);
        for (int i = 0; i < 3; ++i)
            set(chain[i].input, {{"idChild", chain[i + 1].id}});
        attach(s, 0, chain[0].id);
        TLoadCalculationRtm run(BaseData->RtmBase);
        QList<RTMList*> rows;
        QVERIFY(run.AddConsumerShieldRowsRtm(rows, s.id, 0));
        QStringList got;
        for (const RTMList* r : rows)
            got << r->Cells[1] + ":" + r->Cells[3];
        qDeleteAll(rows);
        // PowerA / Ku: 3 / 0.5 = 6; an empty Ku counts as 1.
        QCOMPARE(got, QStringList({"М1 (ЩМ):6", "М3 (ЩМ):3"}));
    }

    // The line that feeds a trunk carries the whole chain, with nэ, Ki and Kp
    // over its rows. Щ0 feeds the head H of H - M1 - M2 and a lighting group;
    // each trunk board has one lighting group of Ku 1, cos 0,8 (tg 0,75):
    // H 2 kW on A, M1 4 kW on B, M2 2 kW on A. Each board: Pc = 3 × its phase
    // (H 6, M1 12, M2 6), Qc = Pc × 0,75 (4,5, 9, 4,5), nэ 1 (no nPhi2),
    // Ki 1 (column 0,8), Kp 1: Pp = Pc, Qp = 1,1 × Qc. The chain as Щ0 sums
    // its rows: A = 2 + 2 = 4, B = 4, Pc = 3 × 4 = 12, installed 3 × 4 = 12,
    // Ki 1, nэ 1, Kp 1: Pp 12; Qc phase by phase, A 1,5 + 1,5 = 3, B 3:
    // 3 × 3 = 9 (before 4,5 + 9 + 4,5 = 18, the boards' own Qc summed), Qp
    // = 1,1 × 9 = 9,9; Sp = √(12² + 9,9²) = 15,56; Ip = 15 556,7 / 660 =
    // 23,57. H's own row: Pp 6, Qp 4,95, Sp √(36 + 24,5025) = 7,78, Ip
    // 11,79. Щ0's section adds its group on C (1 + j0,75), below the
    // heaviest phases: the same 12 and 9,9.
    void aTrunkFeederCarriesTheWholeChain()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 2, 3);
        QList<Board> chain;
        const QList<double> loads{2.0, 4.0, 2.0};
        for (int i = 0; i < 3; ++i) {
            chain << board({{i == 0 ? "isMainMagistral" : "isMagistral", true}, {"IndexFiderMainShield", 0},
                            {"Alias", QStringLiteral("М%1").arg(i)}, {"Name", "ЩМ"}, {"CountConnectConsumer", 1}},
                           1);
            const char* phase = i == 1 ? "PowerB" : "PowerA";
            attach(chain[i], 0, lighting(0.0, 4, 1.0, {{phase, loads[i]}, {"RtmCos", 0.8}}));
        }
        for (int i = 0; i < 2; ++i) {
            set(chain[i].input, {{"idChild", chain[i + 1].id}});
            set(chain[i + 1].id, {{"ParentShield", chain[i].id}});
        }
        attach(s, 0, chain[0].id);
        attach(s, 1, lighting(0.0, 4, 1.0, {{"PowerC", 1.0}, {"RtmCos", 0.8}}));
        Equipment->CalcLoadsRtm();
        auto loadsOf = [](int id) {
            return QStringList{text(id, "Pp"), text(id, "Qp"), text(id, "Sp"), text(id, "Ip")};
        };
        QCOMPARE(loadsOf(s.outs[0]), QStringList({"12", "9,9", "15,56", "23,57"}));
        QCOMPARE(loadsOf(chain[0].id), QStringList({"6", "4,95", "7,78", "11,79"}));
        QCOMPARE(loadsOf(s.id), loadsOf(s.outs[0]));
    }

    void consumerWithoutGroupsOnSection0GetsTotalsOnly()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        set(s.outs[0], {{"ParentInFiderIndex", 1}});
        attach(s, 0, lighting(1, 4, 1));
        Equipment->CalcLoadsRtm();
        const RTMList* root = rootOf("Щ0  (ЩР)");
        QVERIFY(root != nullptr);
        QCOMPARE(root->Children->size(), 1);
        QCOMPARE(root->Children->first()->Cells[1], QStringLiteral("Итого: силовая нагрузка"));
    }

    void trunkSwitchboardKeepsTheFeederAbove()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3, {{"isMagistral", true}});
        attach(s, 0, lighting(1, 4, 1));
        Equipment->CalcLoadsRtm();
        QVERIFY(!text(s.id, "Pp").isEmpty());
        QVERIFY(!text(s.input, "Pp").isEmpty());
        QCOMPARE(text(main.outs[0], "Pp"), QString());
    }

    void eachSectionToItsOwnInput()
    {
        Board main = mainBoard(2);
        set(main.id, {{"CountInFider", 2}});
        const int input1 = row({{"Type", ElementType::Fider}, {"TypeFider", 1}, {"Parent", main.id},
                                {"IndexInFider", 1}, {"CountPhase", 1}});
        set(main.input, {{"CountPhase", 1}});
        set(main.outs[1], {{"ParentInFiderIndex", 1}});
        attach(main, 0, lighting(1, 4, 1));
        attach(main, 1, lighting(2, 4, 1));
        Equipment->CalcLoadsRtm();
        QVERIFY(rootOf("ГРЩ  (Главный щит)   секция 1") != nullptr);
        QVERIFY(rootOf("ГРЩ  (Главный щит)   секция 2") != nullptr);
        QCOMPARE(text(main.input, "Pc"), QStringLiteral("1"));
        QCOMPARE(text(input1, "Pc"), QStringLiteral("2"));
        QCOMPARE(text(main.id, "Pc"), QString());
    }

    void nonConsumerSwitchboardIsReset()
    {
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3, {{"Pp", 5.0}, {"PowerA", 2.0}, {"Ph", 3.0}, {"Ku", 0.4}});
        Equipment->CalcLoadsRtm();
        // Ku and CosMain "1", PowerA (2) and Ph (3) kept, the rest empty.
        QCOMPARE(loadFields(s.id), QStringLiteral("|||3|1|1|||2||||||||"));
        QCOMPARE(loadFields(s.input), QStringLiteral("||||1|1|||||||||||"));
        QCOMPARE(rootOf("Щ0  (ЩР)"), nullptr);
    }

    // --- The window that owns the results ---

    void windowFreesItsResults()
    {
        // Before any calculation, and after both (the leak check of the
        // sanitizer build sees every record).
        delete new TEquipment;
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 1, 3);
        attach(s, 0, lighting(1, 4, 1));
        auto* window = new TEquipment;
        window->CalcLoadsRtm();
        window->CalcLoadsSp();
        QVERIFY(window->RtmResults && window->SpResults);
        window->F20290Cells << "1";
        window->FormDestroy();
        QVERIFY(!window->RtmResults && !window->SpResults && window->F20290Cells.isEmpty());
        window->CalcLoadsRtm();
        delete window;
    }

    void windowLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("created") << QSize();
        QTest::newRow("minimum") << QSize(250, 250);
        QTest::newRow("odd") << QSize(641, 487);
        QTest::newRow("wide") << QSize(1200, 300);
    }
    void windowLayout()
    {
        QFETCH(QSize, size);
        TEquipment window;
        QCOMPARE(window.size(), QSize(580, 430));
        if (size.isValid())
            window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.TreeView1->size(), window.cxEquipment->size());
        const int middle = window.width() / 2;
        // Buttons 4 px apart, one on each side of the middle.
        QCOMPARE(window.Button1->geometry().right() + 1, middle - 2);
        QCOMPARE(window.Button2->x(), middle + 2);
        QCOMPARE(window.Button1->y(), window.Button2->y());
        QCOMPARE(window.cxEquipment->width(), window.width() / 2 - window.Button1->height() / 3);
        QCOMPARE(window.cxEquipment->HeaderWidth(), window.cxEquipment->width() / 2);
    }

    // --- Refusals: all or nothing ---

    void refusalsKeepEverything_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no Kp table") << "kp" << "Таблица коэффициентов расчетной нагрузки (Data/Rtm_Kp.xml) не загружена.";
        QTest::newRow("cos 0") << "cos" << "коэффициент мощности должен быть больше 0 и не больше 1.";
        QTest::newRow("efficiency 0") << "kpd" << "КПД оборудования должен быть больше 0.";
        QTest::newRow("phase power null") << "power" << "не задана мощность фазы (PowerB).";
        QTest::newRow("record Ku null") << "ku" << "не задано поле Ku.";
    }
    void refusalsKeepEverything()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        const Board main = mainBoard(1);
        const Board s = fedBoard(main, 0, 2, 3);
        attach(s, 0, lighting(2, 4, 1));
        const int motor = techno(2, 4, 4, 4);
        attach(s, 1, motor);
        Equipment->CalcLoadsRtm();
        QVERIFY(project_->script().Messages().isEmpty());
        const QList<RTMList*>* before = Equipment->RtmResults.get();

        set(motor, {{"PowerA", 5.0}});
        if (fault == "kp") {
            QVERIFY(QFile::remove(AppPaths::ProgramFolder() + "Data/Rtm_Kp.xml"));
            QVERIFY(!BaseData->LoadRtmBase());
        } else if (fault == "power") {
            set(motor, {{"PowerB", QVariant()}});
        } else {
            setRecord(2, fault == "cos" ? "Cos" : fault == "kpd" ? "Kpd" : "Ku",
                      fault == "ku" ? QVariant() : QVariant(0.0));
        }
        const QStringList rows = dump();
        project_->script().Answer(mrOk);
        Equipment->CalcLoadsRtm();
        QCOMPARE(project_->script().Messages().size(), 1);
        const QString message = project_->script().Messages().first();
        QVERIFY2(message.contains("Расчет по РТМ 36.18.32.4-92 не выполнен."), qPrintable(message));
        QVERIFY2(message.contains(cause), qPrintable(message));
        QCOMPARE(dump(), rows);
        QCOMPARE(Equipment->RtmResults.get(), before);
    }
};

QTEST_MAIN(TestLoadCalculationRtm)
#include "tst_LoadCalculationRtm.moc"
