#include "calc/CableCatalogue.h"
#include "calc/CableChoice.h"
#include "calc/BillOfMaterials.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "calc/CableJournalLine.h"
#include "calc/CableJournalRows.h"
#include "calc/LineCableWriter.h"
#include "calc/LineCableWriter_Bill.h"
#include "calc/LineNeeds.h"
#include "calc/LineRoute.h"
#include "calc/CableBillOfMaterials.h"
#include "model/AEquipment_Groups.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Network.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "support/CatalogueData.h"

#include <QtTest>

namespace {
// Marks 1 ВВГ (0,66 kV, copper) and 2 АВВГ (1 kV, aluminium). Cables in
// ascending current: ВВГ 2,5 mm² of two, three, four and five cores (23 A
// for four and five); 50 A with 4 and with 5 cores (10 mm²), two fitting
// 75 A rows (3 before 4; 3x16+1x10 has a 10 mm² PEN), a 75 A row of the
// other mark, a 100 A row whose PEN resistance is not given, a 120 A row, a 145 A row
// whose PEN resistance is −0,5;
// АВВГ 10 mm² of four and five cores (42 A) and 4x16 (60 A). Wires:
// single-core 100 A (PEN not given, which wires ignore), 200 A without its
// main resistance, 250 A.
const char* kCatalogue = R"(
    INSERT INTO ElWireMark (id, markName, Voltage, materialId) VALUES (1, 'ВВГ', 0.66, 1), (2, 'АВВГ', 1, 2),
        (3, 'КГ', 0.66, 1);
    INSERT INTO ElWire (id, Name, PossibleLongCurrent, AmountVeins, AmountVeinsPEN, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ReactiveResistancePEN,
        ContactResistanceKZ, CountAndSection, SectionVein, SectionVeinPEN) VALUES
      (1, 'ВВГ 4x10', 50, 4, 0, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '4x10', 10, NULL),
      (2, 'ВВГ 5x10', 50, 4, 1, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '5x10', 10, 10),
      (3, 'ВВГ 3x16+1x10', 75, 3, 1, 1, 1.15, 0.0675, 1.84, 0.073, 0.1, '3x16+1x10', 16, 10),
      (4, 'ВВГ 4x16', 75, 4, 0, 1, 1.15, 0.0675, 1.15, 0.0675, 0.1, '4x16', 16, NULL),
      (5, 'АВВГ 4x25', 75, 4, 0, 2, 1.2, 0.066, 1.2, 0.066, 0.1, '4x25', 25, NULL),
      (6, 'ВВГ 4x25', 100, 4, 0, 1, 0.74, 0.066, -1, 0.066, 0.1, '4x25', 25, NULL),
      (7, 'ВВГ 4x35', 120, 4, 0, 1, 0.52, 0.064, 0.52, 0.064, 0.1, '4x35', 35, NULL),
      (21, 'ВВГ 2x2,5', 27, 2, 0, 1, 7.41, 0.092, 7.41, 0.092, 0.1, '2x2,5', 2.5, NULL),
      (22, 'ВВГ 3x2,5', 25, 3, 0, 1, 7.41, 0.092, 7.41, 0.092, 0.1, '3x2,5', 2.5, NULL),
      (23, 'ВВГ 4x2,5', 23, 4, 0, 1, 7.41, 0.092, 7.41, 0.092, 0.1, '4x2,5', 2.5, NULL),
      (24, 'ВВГ 5x2,5', 23, 5, 0, 1, 7.41, 0.092, 7.41, 0.092, 0.1, '5x2,5', 2.5, NULL),
      (25, 'АВВГ 4x10', 42, 4, 0, 2, 3.08, 0.082, 3.08, 0.082, 0.1, '4x10', 10, NULL),
      (26, 'АВВГ 5x10', 42, 5, 0, 2, 3.08, 0.082, 3.08, 0.082, 0.1, '5x10', 10, NULL),
      (27, 'АВВГ 4x16', 60, 4, 0, 2, 1.91, 0.078, 1.91, 0.078, 0.1, '4x16', 16, NULL),
      (31, 'КГ 4x50', 140, 4, 0, 3, NULL, 0.062, 0.37, 0.062, 0.1, '4x50', 50, NULL),
      (32, 'КГ 4x70', 170, 4, 0, 3, 0.27, 0.061, 0.27, 0.061, 0.1, '4x70', 70, NULL),
      (33, 'ВВГ 4x50', 145, 4, 0, 1, 0.37, 0.062, -0.5, 0.062, 0.1, '4x50', 50, NULL);
    INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ContactResistanceKZ, CountAndSection,
        SectionVein) VALUES
      (11, 'ПВ1 1x50', 100, 1, 1, 0.37, 0.09, -1, 0.05, '1x50', 50),
      (12, 'ПВ1 1x95', 200, 1, 1, -1, 0.08, 0.2, 0.05, '1x95', 95),
      (13, 'ПВ1 1x120', 250, 1, 1, 0.15, 0.08, 0.15, 0.05, '1x120', 120);
)";

// A three-phase transformer line: a PEN allowed.
const LineNeeds::TConductors kPenLine{3, true, true};

// A line's need of its currents and parallel cables.
LineNeeds::TLineNeed needOf(double design, double device, int cables)
{
    LineNeeds::TLineNeed need;
    need.DesignCurrent = design;
    need.DeviceCurrent = device;
    need.CableCount = cables;
    return need;
}
}  // namespace

class TestCableCatalogue : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueData> bases_;
    qint64 project(const QString& sql) { return CatalogueData::Scalar(ApplicationData->Database1, sql); }
    static QString projectText(const QString& sql)
    {
        TSqlStatement q(ApplicationData->Database1->Handle(), sql, QStringLiteral("Тестовый запрос."));
        return q.Step() ? q.Column(0).toString() : QString();
    }

    // A feeder row of BDEClient with its line; answers its id.
    static int lineRow(double length, int countCable, int countPhase, double ip = 0.0, int connectedTo = 0)
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QString());
        b->Append();
        b->FieldByName(QStringLiteral("Type"))->SetAsInteger(2);
        b->FieldByName(QStringLiteral("LengthRoute"))->SetAsFloat(length);
        b->FieldByName(QStringLiteral("CountCable"))->SetAsInteger(countCable);
        b->FieldByName(QStringLiteral("CountPhase"))->SetAsInteger(countPhase);
        b->FieldByName(QStringLiteral("Ip"))->SetAsFloat(ip);
        b->FieldByName(QStringLiteral("idConnectionToFider"))->SetAsInteger(connectedTo);
        b->FieldByName(QStringLiteral("MarkingCable"))->SetAsString(QStringLiteral("1-ЩО1"));
        b->Post();
        return b->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    // A BDEClient row of those values; its id.
    static int append(const QVariantMap& values)
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QString());
        b->Append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            b->FieldByName(it.key())->SetValue(it.value());
        b->Post();
        return b->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    // A board, the outgoing feeder that feeds it and its input, both ends
    // connected, the line's fields on both.
    struct BoardLine {
        int Board = 0, Out = 0, In = 0;
    };
    static BoardLine boardLine(const QVariantMap& board, const QVariantMap& line)
    {
        BoardLine rows;
        rows.Board = append(board);
        QVariantMap feeder = line;
        feeder.insert({{"Type", 2}, {"TypeFider", 2}, {"idChild", rows.Board}});
        rows.Out = append(feeder);
        QVariantMap input = line;
        input.insert({{"Type", 2}, {"TypeFider", 1}, {"Parent", rows.Board}, {"IndexInFider", 0},
                      {"idConnectionToFider", rows.Out}});
        rows.In = append(input);
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QStringLiteral("id"));
        if (b->FindKey({rows.Out})) {
            b->Edit();
            b->FieldByName(QStringLiteral("idConnectionToFider"))->SetAsInteger(rows.In);
            b->Post();
        }
        return rows;
    }
    // The rows of a feeder's line a hand choice writes: its board, a board
    // it may feed, the row at the other end and the feeder's own; every row
    // holds the route and count (the boards their copies), the feeder and
    // the far end the cable wireId (0: none).
    struct HandRows {
        int Board = 0, Child = 0, Far = 0, Line = 0;
    };
    static HandRows handRows(int typeFider, int farType, int farTypeFider, bool trunk, int wireId)
    {
        const QVariantMap route{{"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3}};
        auto with = [&route](QVariantMap values) {
            values.insert(route);
            return values;
        };
        const QVariantMap cable = wireId != 0 ? QVariantMap{{"idWireTable", wireId}} : QVariantMap{};
        HandRows rows;
        rows.Board = append(with({{"Type", 1}, {"Alias", "ЩР-1"}, {"isMainMagistral", trunk}}));
        rows.Child = append(with({{"Type", 1}, {"Alias", "ЩР-2"}}));
        QVariantMap far = with({{"Type", farType}, {"TypeFider", farTypeFider}, {"Alias", "ГР-1"}});
        far.insert(cable);
        rows.Far = append(far);
        QVariantMap line = with({{"Type", 2}, {"TypeFider", typeFider}, {"Parent", rows.Board}, {"IndexInFider", 0},
                                 {"isConnectionFider", true}, {"idConnectionToFider", rows.Far},
                                 {"idChild", typeFider == 2 ? (farType == 2 ? rows.Child : rows.Far) : 0}});
        if (wireId != 0)
            line.insert({{"TableName", "ElWire"}, {"idWireTable", wireId}});
        rows.Line = append(line);
        return rows;
    }
    static void set(int rowId, const QVariantMap& values)
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(b->FindKey({rowId}));
        b->Edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            b->FieldByName(it.key())->SetValue(it.value());
        b->Post();
    }
    static QVariant field(int rowId, const char* name)
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QStringLiteral("id"));
        return b->FindKey({rowId}) ? b->FieldByName(QString::fromLatin1(name))->Value() : QVariant();
    }
    // Count of the bill of materials row of that name; -1 when there is none.
    // A transformer row (Type 3): an input connected to it is the transformer line.
    static int transformerRow()
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QString());
        b->Append();
        b->FieldByName(QStringLiteral("Type"))->SetAsInteger(3);
        b->Post();
        return b->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    static int specCount(const QString& name)
    {
        TClientDataSet* rows = BaseData->SpecificationClient;
        rows->SetIndexFieldNames(QStringLiteral("Name"));
        return rows->FindKey({name}) ? rows->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
    }
    static void setSpecCount(const QString& name, int count)
    {
        TClientDataSet* rows = BaseData->SpecificationClient;
        rows->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(rows->FindKey({name}));
        rows->Edit();
        rows->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
        rows->Post();
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueData>();
        bases_->Norm(QString::fromUtf8(kCatalogue));
    }
    void cleanup() { bases_.reset(); }

    void scan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("neutral");
        QTest::addColumn<bool>("pen");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("expected");
        // 4x10 copper: a 10 mm² PEN, the least ПУЭ 1.7.132 allows.
        QTest::newRow("PEN line: equal current takes the row") << "ElWire" << 50.0 << 3 << true << true << 1 << 1;
        // 4x2,5 (a 2,5 mm² PEN) is refused; 5x2,5 carries N and PE apart.
        QTest::newRow("PEN line below 10 mm² copper: five cores") << "ElWire" << 20.0 << 3 << true << true << 1 << 24;
        QTest::newRow("equal currents: first in index order") << "ElWire" << 51.0 << 3 << true << true << 1 << 3;
        // АВВГ 4x10: 10 mm² aluminium is below the 16 mm² a PEN needs.
        QTest::newRow("PEN line below 16 mm² aluminium: five cores")
            << "ElWire" << 40.0 << 3 << true << true << 2 << 26;
        QTest::newRow("PEN line at 16 mm² aluminium") << "ElWire" << 43.0 << 3 << true << true << 2 << 27;
        QTest::newRow("PEN resistance -1 skipped") << "ElWire" << 76.0 << 3 << true << true << 1 << 7;
        // Guards a choice the calculations then refuse (they took it as 0 Ohm before).
        QTest::newRow("main resistance empty skipped") << "ElWire" << 130.0 << 3 << true << true << 3 << 32;
        // After the main switchboard: L1–L3, N, PE.
        QTest::newRow("three phases: five cores") << "ElWire" << 10.0 << 3 << true << false << 1 << 24;
        QTest::newRow("three phases: no five-core cable that large") << "ElWire" << 51.0 << 3 << true << false << 1 << 0;
        // L, N, PE: never L and a PEN.
        QTest::newRow("single phase: three cores") << "ElWire" << 10.0 << 1 << true << false << 1 << 22;
        // L1–L3 and PE.
        QTest::newRow("three-phase motor: four cores") << "ElWire" << 10.0 << 3 << false << false << 1 << 23;
        QTest::newRow("no cable that large") << "ElWire" << 121.0 << 3 << true << true << 1 << 0;
        // Guards a record chosen and then refused by every calculation (the
        // scan skipped only −1, Needed refuses every negative number).
        QTest::newRow("PEN resistance -0,5 skipped") << "ElWire" << 140.0 << 3 << true << true << 1 << 0;
        QTest::newRow("wire ignores PEN and cores") << "PWire" << 80.0 << 3 << true << false << 1 << 11;
        QTest::newRow("wire main resistance -1 skipped") << "PWire" << 150.0 << 3 << true << false << 1 << 13;
        QTest::newRow("wire of a missing mark") << "PWire" << 80.0 << 3 << true << false << 2 << 0;
        QTest::newRow("unknown kind word") << "EBus" << 10.0 << 3 << true << false << 1 << 0;
    }
    void scan()
    {
        QFETCH(QString, kind);
        QFETCH(double, current);
        QFETCH(int, phases);
        QFETCH(bool, neutral);
        QFETCH(bool, pen);
        QFETCH(int, mark);
        QFETCH(int, expected);
        QCOMPARE(CableCatalogue::Scan(kind, current, LineNeeds::TConductors{phases, neutral, pen}, mark), expected);
    }

    // The choice as a pure function of a line's need and the catalogue: the
    // record, its runs and conductors per cable, or the refusal and why;
    // nothing is written to either base.
    void chooseForANeed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mark");
        QTest::addColumn<double>("design");
        QTest::addColumn<double>("device");
        QTest::addColumn<int>("cables");
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("pen");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<double>("least");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("conductors");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");
        const int none = int(CableChoice::TRefusal::None);
        // 60 A on a PEN line: 3x16+1x10 (75 A, 4 cores, a 10 mm² copper PEN).
        QTest::newRow("PEN line, 60 A") << "ElWire" << 1 << 60.0 << 0.0 << 1 << 3 << true << QString() << 0.0 << 3
                                        << 1 << 4 << none << QString();
        // 100 A on two cables: 50 A each, 4x10 (50 A).
        QTest::newRow("two cables share 100 A") << "ElWire" << 1 << 100.0 << 0.0 << 2 << 3 << true << QString() << 0.0
                                                << 1 << 1 << 4 << none << QString();
        // The walk's least current per cable: 10 A asked, 60 A at least.
        QTest::newRow("least current decides") << "ElWire" << 1 << 10.0 << 0.0 << 1 << 3 << true << QString() << 60.0
                                               << 3 << 1 << 4 << none << QString();
        // ПВ1 1x50 (100 A, 50 mm² copper): L1–L3 and a PEN, 4 lengths a cable.
        QTest::newRow("single-core, PEN line") << "PWire" << 1 << 80.0 << 0.0 << 1 << 3 << true << QString() << 0.0
                                               << 11 << 4 << 4 << none << QString();
        // After the main board: L1–L3, N, PE, 5 lengths.
        QTest::newRow("single-core, N and PE apart") << "PWire" << 1 << 80.0 << 0.0 << 1 << 3 << false << QString()
                                                     << 0.0 << 11 << 5 << 5 << none << QString();
        // A device of 125 A asks 125 A of a five-core cable; the largest is 50 A.
        QTest::newRow("the device asks more") << "ElWire" << 1 << 20.0 << 125.0 << 1 << 3 << false << QString() << 0.0
                                              << 0 << 1 << 0 << int(CableChoice::TRefusal::Device)
                                              << "аппарат защиты требует длительно допустимого тока не менее 125 А "
                                                 "(ПУЭ 3.1.11)";
        QTest::newRow("no cable for the load") << "ElWire" << 1 << 500.0 << 0.0 << 1 << 3 << true << QString() << 0.0
                                               << 0 << 1 << 0 << int(CableChoice::TRefusal::Current)
                                               << "на расчётный ток 500 А";
        const QString missing = QStringLiteral("в записи «ВА» (Автоматы) не задано «Номинальный ток, А»");
        QTest::newRow("a device current not given") << "ElWire" << 1 << 20.0 << 0.0 << 1 << 3 << true << missing
                                                    << 0.0 << 0 << 1 << 0 << int(CableChoice::TRefusal::Missing)
                                                    << missing;
        QTest::newRow("a bus line is not chosen") << "EBus" << 1 << 20.0 << 0.0 << 1 << 3 << true << QString() << 0.0
                                                  << 0 << 1 << 0 << int(CableChoice::TRefusal::Kind)
                                                  << "«EBus» не кабель и не провод";
    }
    void chooseForANeed()
    {
        QFETCH(QString, kind);
        QFETCH(int, mark);
        QFETCH(double, design);
        QFETCH(double, device);
        QFETCH(int, cables);
        QFETCH(int, phases);
        QFETCH(bool, pen);
        QFETCH(QString, missing);
        QFETCH(double, least);
        QFETCH(int, record);
        QFETCH(int, runs);
        QFETCH(int, conductors);
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        LineNeeds::TLineNeed need = needOf(design, device, cables);
        need.Conductors = LineNeeds::Conductors(phases, pen, false);
        need.Missing = missing;
        const CableChoice::TChoice choice = CableChoice::Choose(need, kind, mark, least);
        QCOMPARE(int(choice.Refusal), refusal);
        QCOMPARE(choice.Reason, reason);
        QCOMPARE(choice.Cable.Table, kind);
        QCOMPARE(choice.Cable.Record, record);
        QCOMPARE(choice.Cable.Runs, runs);
        QCOMPARE(choice.Cable.Conductors, conductors);
        // Nothing copied into the project base.
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire") + project("SELECT COUNT(*) FROM PWire"), 0);
    }

    // ПУЭ 3.1.11, conductors in PVC insulation: a breaker's release at most
    // 100 % of the permissible current (its rated current without a
    // setting, its setting current with one), a fuse link at most 80 %.
    void requiredPermissibleCurrent_data()
    {
        QTest::addColumn<int>("release");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("required");
        QTest::newRow("C25: 25 / 1,0") << int(LineNeeds::TRelease::FixedInverseTime) << 25.0 << 25.0;
        QTest::newRow("set to 125 A: 125 / 1,0") << int(LineNeeds::TRelease::AdjustableInverseTime) << 125.0 << 125.0;
        QTest::newRow("gG 63: 63 / 0,8") << int(LineNeeds::TRelease::FuseLink) << 63.0 << 78.75;
        QTest::newRow("gG 25: 25 / 0,8") << int(LineNeeds::TRelease::FuseLink) << 25.0 << 31.25;
    }
    void requiredPermissibleCurrent()
    {
        QFETCH(int, release);
        QFETCH(double, current);
        QFETCH(double, required);
        QCOMPARE(LineNeeds::RequiredPermissibleCurrent({LineNeeds::TRelease(release), current}), required);
    }

    // 60 A on three phases, mark ВВГ, 12,5 m: row 3, R = 1,15 * 12,5, X = 0,0675 * 12,5,
    // PEN 1,84 * 12,5 and 0,073 * 12,5; four conductors; copied with its mark.
    void selectFillsCableFromCopy()
    {
        TELWire wire;
        wire.LengthRoute = 12.5;
        const int id = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        QCOMPARE(id, 1);
        QCOMPARE(wire.Name, QStringLiteral("ВВГ 3x16+1x10"));
        QCOMPARE(wire.markName, QStringLiteral("ВВГ"));
        QCOMPARE(wire.CountAndSection, QStringLiteral("3x16+1x10"));
        QCOMPARE(wire.Voltage, 0.66);
        QCOMPARE(wire.AmountVeins, 3);
        QCOMPARE(wire.ConductorCount, 4);
        QCOMPARE(wire.PossibleLongCurrent, 75.0);
        QCOMPARE(wire.ActiveResistanceMain, 14.375);
        QCOMPARE(wire.ReactiveResistanceMain, 0.84375);
        QCOMPARE(wire.ActiveResistancePEN, 23.0);
        QCOMPARE(wire.ReactiveResistancePEN, 0.9125);
        QCOMPARE(wire.ContactResistanceKZ, 0.1);
        QCOMPARE(project("SELECT wireMark FROM ElWire WHERE id = 1"), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark WHERE id = 1 AND markName = 'ВВГ'"), 1);
    }

    // Choosing the same cable again reuses its copy instead of growing the base.
    void sameCableReusesCopy()
    {
        TELWire first, second, other;
        QCOMPARE(CableChoice::Select(&first, kPenLine, 1, QStringLiteral("ElWire"), 60.0), 1);
        QCOMPARE(CableChoice::Select(&second, kPenLine, 1, QStringLiteral("ElWire"), 70.0), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark"), 1);
        QCOMPARE(CableChoice::Select(&other, kPenLine, 1, QStringLiteral("ElWire"), 110.0), 2);
        QCOMPARE(other.Name, QStringLiteral("ВВГ 4x35"));
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 2);
        // A copy edited in the project is no longer the catalogue's row.
        bases_->Project("UPDATE ElWire SET Name = 'изменён' WHERE id = 1");
        QCOMPARE(CableChoice::Select(&second, kPenLine, 1, QStringLiteral("ElWire"), 60.0), 3);
    }

    // Fault guarded: the automatic choice copied a cable's mark without its
    // insulation material, the copy keeping the normative base's
    // isolationMaterialId: in a new project (no material rows) a PVC cable
    // was heated by the fault to the «unknown» 250 °C, and where the project
    // held material rows an XLPE cable read the project's row 2, PVC, 160 °C.
    // The line: 30 m of a 5x4 cable (r = r_PE = 4,63, x 0,095 mΩ/m, contact
    // 0,1 mΩ) straight from the ТМГ-400 bus (R1 5,5, X1 17,1, R0 55,6,
    // X0 148,7 mΩ; the input of no length), minimum's system
    // 380²/(100·1000) = 1,444 mΩ, 380 V. ГОСТ 28249-93: the conductors heated
    // to their insulation's limit, R_ϑ = R20·(1 + 0,004·(ϑ − 20)); line
    // R 138,9, X 2,85, R0 = 4·R, X0 = 4·X;
    //   I(1) = √3·U/|2·Z1 + Z0| = U/(√3·z), z the loop |2·Z1 + Z0|/3, times
    //   the arc's factor K = 0,55 − 0,002·z + 0,1·√z − 0,12·∛z.
    //   X1 = 17,1 + 2,85 + 1,444 = 21,394; X0 = 148,7 + 11,4 = 160,1.
    // PVC 160 °C (1,56): R1 = 5,5 + 216,684 + 0,1 = 222,284,
    //   R0 = 55,6 + 866,736 + 0,1 = 922,436; z = √(1367,004² + 202,888²)/3
    //   = 460,659; I = 380/(√3·460,659) = 0,47626; K = 0,55 − 0,92132 + 2,14630
    //   − 0,92674 = 0,84820; 0,403964 kA (at 250 °C it read 0,316456).
    // XLPE 250 °C (1,92): R1 = 5,5 + 266,688 + 0,1 = 272,288,
    //   R0 = 55,6 + 1066,752 + 0,1 = 1122,452; z = √(1667,028² + 202,888²)/3
    //   = 559,776; I = 0,39193; K = 0,55 − 1,11955 + 2,36596 − 0,98884
    //   = 0,80757; 0,316456 kA (at 160 °C it read 0,403964).
    void automaticChoiceCopiesTheInsulation_data()
    {
        QTest::addColumn<QString>("projectMaterials");  // SQL of the project's material rows before the choice
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("insulation");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("r1Hot");
        QTest::addColumn<double>("r0Hot");
        QTest::addColumn<double>("minimum");
        QTest::newRow("new project, PVC") << QString() << 4 << "Поливинилхлоридный пластикат" << 160.0 << 222.284
                                          << 922.436 << 0.403964;
        QTest::newRow("project with other materials, XLPE")
            << "INSERT INTO ElWireIsolationMaterial (id, Name) VALUES (1, 'Резина'), "
               "(2, 'Поливинилхлоридный пластикат');"
            << 5 << "Сшитый полиэтилен" << 250.0 << 272.288 << 1122.452 << 0.316456;
    }
    void automaticChoiceCopiesTheInsulation()
    {
        QFETCH(QString, projectMaterials);
        QFETCH(int, mark);
        QFETCH(double, limit);
        bases_->Norm(QStringLiteral(R"(
            INSERT INTO ElWireIsolationMaterial (id, Name) VALUES
              (1, 'Поливинилхлоридный пластикат'), (2, 'Сшитый полиэтилен'), (3, 'Резина');
            INSERT INTO ElWireMark (id, markName, Voltage, materialId, isolationMaterialId) VALUES
              (4, 'ВВГнг', 1, 1, 1), (5, 'ПвВГ', 1, 1, 2);
            INSERT INTO ElWire (id, Name, PossibleLongCurrent, AmountVeins, AmountVeinsPEN, wireMark,
                ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ReactiveResistancePEN,
                ContactResistanceKZ, CountAndSection, SectionVein) VALUES
              (41, 'ВВГнг 5x4', 35, 5, 0, 4, 4.63, 0.095, 4.63, 0.095, 0.1, '5x4', 4),
              (42, 'ПвВГ 5x4', 35, 5, 0, 5, 4.63, 0.095, 4.63, 0.095, 0.1, '5x4', 4);)"));
        bases_->Project(QStringLiteral(R"(
            INSERT INTO ElTransformer (id, Name, Power, LossShortCircuit, KzPower, ActiveResistanceDirect,
                ReactiveResistanceDirect, ActiveResistanceNull, ReactiveResistanceNull)
              VALUES (1, 'ТМГ-400', 400, 5.5, 4.5, 5.5, 17.1, 55.6, 148.7);
            INSERT INTO ElFider (id, Name, SafeAutomat, Uzo, KnifeSwitch, SafeFuse) VALUES (64, 'Без аппаратов', 0, 0, 0, 0);
            INSERT INTO ElWire (id, Name, ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN,
                ReactiveResistancePEN, ContactResistanceKZ) VALUES (17, 'Ввод', 1.0, 0.1, 1.0, 0.1, -1);)"));
        if (!projectMaterials.isEmpty())
            bases_->Project(projectMaterials);

        // A consumer line after the main board: L1–L3, N and PE, a five-core cable.
        const LineNeeds::TConductors separate{3, true, false};
        TELWire wire;
        const int id = CableChoice::Select(&wire, separate, mark, QStringLiteral("ElWire"), 30.0);
        QVERIFY(id != 0);
        const QString materialOf = QStringLiteral(
            "SELECT i.Name FROM ElWire e JOIN ElWireMark m ON m.id = e.wireMark "
            "JOIN ElWireIsolationMaterial i ON i.id = m.isolationMaterialId WHERE e.id = %1");
        QTEST(projectText(materialOf.arg(id)), "insulation");
        QCOMPARE(TEquipmentElectrics::ShortCircuitLimitTemperature(ProjectBaseTable(QStringLiteral("ElWire")), id),
                 limit);
        // Chosen again, the copy with its mark and material is reused.
        const qint64 materials = project(QStringLiteral("SELECT COUNT(*) FROM ElWireIsolationMaterial"));
        TELWire again;
        QCOMPARE(CableChoice::Select(&again, separate, mark, QStringLiteral("ElWire"), 30.0), id);
        QCOMPARE(project(QStringLiteral("SELECT COUNT(*) FROM ElWireIsolationMaterial")), materials);

        const int board = append({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"}, {"Skz_Max", 200.0},
                                  {"Skz_Min", 100.0}, {"CountPhase", 3}, {"CountInFider", 1}, {"CountOutFider", 1}});
        const int transformer = append({{"Type", 3}, {"Parent", board}, {"IndexTransformer", 0},
                                        {"idTransformerTable", 1}});
        append({{"Type", 2}, {"TypeFider", 1}, {"Parent", board}, {"IndexInFider", 0},
                {"idConnectionToFider", transformer}, {"TableName", "ElWire"}, {"idWireTable", 17},
                {"LengthRoute", 0.0}, {"CountCable", 1}, {"idFiderTable", 64}, {"dcComutation", 0},
                {"CountPhase", 3}});
        const int line = append({{"Type", 2}, {"TypeFider", 2}, {"Parent", board}, {"IndexOutFider", 0},
                                 {"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", id},
                                 {"LengthRoute", 30.0}, {"CountCable", 1}, {"idFiderTable", 64},
                                 {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                 {"Name", "Линия"}});
        const int group = append({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", line}});
        set(line, {{"idConnectionToFider", group}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(line));
        const std::optional<TEquipmentElectrics::TFaultSums> hot = TEquipmentElectrics::HeatedFaultSums(line);
        QVERIFY(hot);
        QFETCH(double, r1Hot);
        QFETCH(double, r0Hot);
        QVERIFY2(std::abs(hot->R1 - r1Hot) < 1e-6 && std::abs(hot->R0 - r0Hot) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(hot->R1).arg(hot->R0)));
        QFETCH(double, minimum);
        const std::optional<double> current = MinimumSinglePhaseCurrent(FindFiderInModel(line));
        QVERIFY(current);
        QVERIFY2(std::abs(*current - minimum) < 5e-6, qPrintable(QString::number(*current, 'f', 6)));
    }

    // A single-core wire is laid one per conductor of its line: L1–L3 and a
    // PEN on the transformer's line (50 mm² copper, ПУЭ 1.7.132), L1–L3, N
    // and PE after the main board, L, N and PE on one phase; wires have no
    // PEN values. Guards the count of phases + 1, a conductor short.
    void singleCoreWire_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("transformerLine");
        QTest::addColumn<int>("conductors");
        QTest::newRow("transformer line") << 3 << true << 4;
        QTest::newRow("three phases after the main board") << 3 << false << 5;
        QTest::newRow("one phase") << 1 << false << 3;
    }
    void singleCoreWire()
    {
        QFETCH(int, phases);
        QFETCH(bool, transformerLine);
        QFETCH(int, conductors);
        TEPWire wire;
        wire.LengthRoute = 10.0;
        QCOMPARE(CableChoice::Select(&wire, LineNeeds::Conductors(phases, transformerLine, false), 1,
                                     QStringLiteral("PWire"), 80.0),
                 1);
        QCOMPARE(wire.AmountVeins, 1);
        QCOMPARE(wire.ConductorCount, conductors);
        QCOMPARE(wire.ActiveResistanceMain, 3.7);
        QCOMPARE(wire.ReactiveResistanceMain, 0.9);
        QCOMPARE(wire.ActiveResistancePEN, 0.0);
        QCOMPARE(project("SELECT COUNT(*) FROM PWire"), 1);
    }

    // No fitting row: 0, the object untouched and nothing copied.
    void noFitChangesNothing()
    {
        TELWire wire;
        wire.Name = QStringLiteral("прежний");
        QCOMPARE(CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("ElWire"), 500.0), 0);
        QCOMPARE(wire.Name, QStringLiteral("прежний"));
        QCOMPARE(wire.PossibleLongCurrent, 0.0);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 0);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark"), 0);
    }

    // 12,5 m x 2 of a multi-core cable counts 25 in group 6 and metres (the
    // line rounded up once); taking the line off and choosing the same cable
    // again gives 25 once more with one project-base copy (a subtraction that
    // read the length otherwise than the addition left the row drifting).
    void chooseAgainKeepsCount()
    {
        const int line = lineRow(12.5, 2, 3);
        TELWire wire;
        wire.LengthRoute = 12.5;
        wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        AddEWireToSpecification(&wire, line);
        const QString name = QStringLiteral("ВВГ 3x16+1x10");
        QCOMPARE(specCount(name), 25);
        TClientDataSet* rows = BaseData->SpecificationClient;
        QCOMPARE(rows->FieldByName(QStringLiteral("Type"))->AsInteger(), 6);
        QCOMPARE(rows->FieldByName(QStringLiteral("MeasurementUnit"))->AsString(), QStringLiteral("м"));

        SubtractEWireFromSpecification(&wire, 2, wire.idWireTable, 12.5);
        QCOMPARE(specCount(name), -1);
        wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        AddEWireToSpecification(&wire, line);
        QCOMPARE(specCount(name), 25);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 1);
    }

    // Subtraction takes off what addition counted: route x count, x
    // conductors for single-core, rounded up once; a row at 0 or below goes,
    // never negative.
    void subtract_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("countCable");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("2 x 12,5 m from 100") << "ElWire" << 2 << 12.5 << 100 << 75;
        QTest::newRow("1 x 13,5 m from 100") << "ElWire" << 1 << 13.5 << 100 << 86;
        QTest::newRow("single-core 4 conductors x 10 m from 40") << "PWire" << 1 << 10.0 << 40 << -1;
        QTest::newRow("more than the row holds") << "PWire" << 1 << 10.0 << 30 << -1;
        QTest::newRow("single-core 2 x 10 m from 100") << "PWire" << 2 << 10.0 << 100 << 20;
    }
    void subtract()
    {
        QFETCH(QString, kind);
        QFETCH(int, countCable);
        QFETCH(double, length);
        QFETCH(int, before);
        QFETCH(int, after);
        const int line = lineRow(length, countCable, 3);
        TELWire cable;
        TEPWire wire;
        QString name;
        if (kind == QLatin1String("ElWire")) {
            cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, kind, 60.0);
            AddEWireToSpecification(&cable, line);
            name = cable.Name;
        } else {
            wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, kind, 80.0);
            AddPWireToSpecification(&wire, line);
            name = wire.Name;
        }
        setSpecCount(name, before);
        if (kind == QLatin1String("ElWire"))
            SubtractEWireFromSpecification(&cable, countCable, cable.idWireTable, length);
        else
            SubtractPWireFromSpecification(&wire, countCable, wire.idWireTable, length);
        QCOMPARE(specCount(name), after);
        // A second subtraction after the row went does nothing.
        if (after == -1) {
            SubtractPWireFromSpecification(&wire, countCable, wire.idWireTable, length);
            QCOMPARE(BaseData->SpecificationClient->RecordCount(), 0);
        }
    }

    // The one writer of a chosen cable on a line to a board: the feeder's
    // object and row, the input at the other end (its row and an object of
    // its own), the board's copy, the bill (12,5 m × 2 cables = 25 m) and a
    // journal row keyed by the board.
    void theWriterPutsAChosenCableOnALine()
    {
        const auto [board, out, in] = boardLine({{"Type", 1}, {"CountInFider", 1}, {"Alias", "ЩР-1"}},
                                                {{"CountCable", 2}, {"LengthRoute", 12.5}, {"CountPhase", 3}});
        // The feeder's board, and a busbar on the line before: the model
        // built from the rows.
        const int source = append({{"Type", 1}, {"CountOutFider", 1}});
        set(out, {{"Parent", source}, {"IndexOutFider", 0}, {"TableName", "EBus"}, {"idWireTable", 1}});
        BuildNetworkModel();
        auto* model = dynamic_cast<TEOutFider*>(FindFiderInModel(out));
        auto* farInput = dynamic_cast<TEInFider*>(FindFiderInModel(in));
        QVERIFY(model && farInput && model->EBus);
        TEOutFider& fider = *model;
        TEInFider& far = *farInput;
        TELWire chosen;
        chosen.idWireTable = CableChoice::Select(&chosen, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        QVERIFY(chosen.idWireTable != 0);

        QCOMPARE(LineCableWriter::Put({out, &fider}, {QStringLiteral("ElWire"), chosen.idWireTable},
                                      LineCableWriter::TPutBy::Choice)
                     .Far,
                 in);
        // The model's copies read from the rows the writer wrote.
        TELWire* wire = fider.ElWire.get();
        QVERIFY(wire);
        QCOMPARE(wire->Name, chosen.Name);
        QCOMPARE(fider.idWireTable, wire->idWireTable);
        QCOMPARE(fider.TableName, QStringLiteral("ElWire"));
        QVERIFY(!fider.EBus);  // the line has one cable
        for (int rowId : {out, in}) {
            QCOMPARE(field(rowId, "idWireTable").toInt(), wire->idWireTable);
            QCOMPARE(field(rowId, "TableName").toString(), QStringLiteral("ElWire"));
        }
        QCOMPARE(field(board, "idWireTable").toInt(), wire->idWireTable);
        QCOMPARE(field(board, "CountCable").toInt(), 2);
        QCOMPARE(far.idWireTable, wire->idWireTable);
        QVERIFY(far.ElWire && far.ElWire.get() != wire);
        QCOMPARE(specCount(wire->Name), 25);
        TClientDataSet* journal = BaseData->CableJournalClient;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(journal->FindKey({board}));
    }

    // A hand choice stays while it meets the line (its cables carry the
    // design current, its cores the line's five: 3 phases, N and PE apart
    // after the main switchboard); any other line is chosen automatically.
    // ВВГ 5x10 carries 50 A a cable: 1 × 50 = 50 ≥ 40, 1 × 50 < 60,
    // 2 × 50 = 100 ≥ 90.
    void handChoice_data()
    {
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<bool>("withCable");
        QTest::addColumn<int>("cables");
        QTest::addColumn<double>("ip");
        QTest::addColumn<int>("choice");
        QTest::newRow("chosen automatically") << false << true << 1 << 40.0 << int(CableChoice::THandChoice::None);
        QTest::newRow("by hand, no cable to keep") << true << false << 1 << 40.0 << int(CableChoice::THandChoice::None);
        QTest::newRow("by hand, 50 A for 40 A") << true << true << 1 << 40.0 << int(CableChoice::THandChoice::Keep);
        QTest::newRow("by hand, 50 A for 60 A") << true << true << 1 << 60.0 << int(CableChoice::THandChoice::Replace);
        QTest::newRow("by hand, 2 × 50 A for 90 A") << true << true << 2 << 90.0 << int(CableChoice::THandChoice::Keep);
    }
    void handChoice()
    {
        QFETCH(bool, byHand);
        QFETCH(bool, withCable);
        QFETCH(int, cables);
        QFETCH(double, ip);
        QFETCH(int, choice);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, LineNeeds::TConductors{3, true, false}, 1,
                                                QStringLiteral("ElWire"), 45.0);
        QCOMPARE(cable.Name, QStringLiteral("ВВГ 5x10"));
        TEOutFider fider;
        fider.RowId = append({{"Type", 2}, {"TypeFider", 2}, {"CountPhase", 3}, {"CountCable", cables}, {"Ip", ip},
                              {"TableName", "ElWire"}, {"idWireTable", withCable ? cable.idWireTable : 0}});
        fider.CountCable = cables;
        LineNeeds::SetChosenByHand(fider.RowId, byHand);
        const CableChoice::THand hand = CableChoice::HandChoice(&fider, fider.RowId);
        QCOMPARE(int(hand.Choice), choice);
        // A replaced choice says what it missed.
        QCOMPARE(hand.Reason.contains(QStringLiteral("меньше расчётного")),
                 hand.Choice == CableChoice::THandChoice::Replace);
    }

    // A line chosen anew, of its own kind or of another: the choice is a
    // record, the feeder and its objects stay as they were (the writer puts
    // the record on the rows and the model reads them). The old cable
    // leaves the bill only once the new one is certain. The line: 12,5 m ×
    // 2 cables of ВВГ 4x10 (40 A, the transformer line's four cores) = 25 m
    // on the bill; ВВГ 3x16+1x10 for 60 A: 12,5 × 2 = 25 m; ПВ1 1x50 for
    // 80 A, which the bill counts one length per conductor of the line's
    // rows (a line not fed by a transformer: L1–L3, N and PE): 12,5 × 2 × 5
    // = 125 m; nothing carries 500 A.
    void rechoose_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("newMetres");
        QTest::newRow("a larger cable") << "ElWire" << 60.0 << "ВВГ 3x16+1x10" << 25;
        QTest::newRow("no cable carries it") << "ElWire" << 500.0 << "" << 0;
        QTest::newRow("a wire in place of the cable") << "PWire" << 80.0 << "ПВ1 1x50" << 125;
        QTest::newRow("no wire carries it") << "PWire" << 500.0 << "" << 0;
    }
    void rechoose()
    {
        QFETCH(QString, kind);
        QFETCH(double, current);
        QFETCH(QString, chosen);
        QFETCH(int, newMetres);
        TEOutFider fider;
        fider.RowId = lineRow(12.5, 2, 3);
        fider.CountCable = 2;
        fider.LengthRoute = 12.5;
        fider.ElWire = std::make_unique<TELWire>();
        TELWire* present = fider.ElWire.get();
        present->idWireTable = CableChoice::Select(present, kPenLine, 1, QStringLiteral("ElWire"), 40.0);
        QCOMPARE(present->Name, QStringLiteral("ВВГ 4x10"));
        fider.idWireTable = present->idWireTable;
        fider.TableName = QStringLiteral("ElWire");
        AddEWireToSpecification(present, fider.RowId);
        QCOMPARE(specCount(present->Name), 25);
        const QString before = present->Name;
        const int idBefore = fider.idWireTable;
        const bool fits = !chosen.isEmpty();

        const CableChoice::TRechoice choice = CableChoice::Rechoose(&fider, kind, current, kPenLine, 1);
        QCOMPARE(choice.Cable.Name, chosen);
        QCOMPARE(choice.Cable.Id != 0, fits);
        QCOMPARE(choice.Cable.Table, kind);
        QVERIFY(choice.HadCable);
        QCOMPARE(choice.NoFit, !fits);
        QCOMPARE(choice.PreviousName, fits ? before : QString());
        // The choice writes no object: the feeder is as it was.
        QCOMPARE(fider.ElWire.get(), present);
        QVERIFY(!fider.PWire);
        QCOMPARE(present->Name, before);
        QCOMPARE(fider.idWireTable, idBefore);
        QCOMPARE(fider.TableName, QStringLiteral("ElWire"));
        QCOMPARE(specCount(before), fits ? -1 : 25);
        if (fits) {
            LineCableBill::AddOccurrence(fider.RowId, kind, choice.Cable.Id);
            QCOMPARE(specCount(chosen), newMetres);
        }
    }

    // One occurrence of a record on the bill, counted on the line's row:
    // 12,5 m × 2 cables of a multi-core cable = 25 m; a single-core wire one
    // length per conductor of a line not fed by a transformer (L1–L3, N,
    // PE): 12,5 × 2 × 5 = 125 m. Added twice it counts twice; taken off
    // once it counts once; an unknown record changes nothing; the last
    // occurrence taken off takes the row.
    void occurrenceOnTheBill_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("metres");
        QTest::newRow("cable") << "ElWire" << 60.0 << 25;
        QTest::newRow("single-core wire") << "PWire" << 80.0 << 125;
    }
    void occurrenceOnTheBill()
    {
        QFETCH(QString, kind);
        QFETCH(double, current);
        QFETCH(int, metres);
        TELWire cable;
        TEPWire wire;
        TECustomWire* object = kind == QLatin1String("ElWire") ? static_cast<TECustomWire*>(&cable) : &wire;
        const int id = CableChoice::Select(object, kPenLine, 1, kind, current);
        QVERIFY(id != 0);
        const QString name = kind == QLatin1String("ElWire") ? cable.Name : wire.Name;
        const int line = lineRow(12.5, 2, 3);
        LineCableBill::AddOccurrence(line, kind, id);
        QCOMPARE(specCount(name), metres);
        LineCableBill::AddOccurrence(line, kind, id);
        QCOMPARE(specCount(name), 2 * metres);
        LineCableBill::TakeOffOccurrence(line, kind, id);
        QCOMPARE(specCount(name), metres);
        LineCableBill::TakeOffOccurrence(line, kind, 999);
        QCOMPARE(specCount(name), metres);
        LineCableBill::TakeOffOccurrence(line, kind, id);
        QCOMPARE(specCount(name), -1);
    }

    // A line's journal row, keyed by its row: written from the supplying end
    // to the supplied end, its length 12,5 m × 2 cables = 25, rewritten in
    // place; then one end rewritten (the beginning where the far end
    // supplies the line), the other kept, and an unknown key left alone;
    // then its marking.
    void journalRowAndItsEnds_data()
    {
        QTest::addColumn<bool>("supplies");
        QTest::newRow("the supplying end") << true;
        QTest::newRow("the supplied end") << false;
    }
    void journalRowAndItsEnds()
    {
        QFETCH(bool, supplies);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const TJournalCable record =
            TJournalCable::Read(BillOfMaterials::PositionedCable(QStringLiteral("ElWire"), cable.idWireTable));
        const int line = lineRow(12.5, 2, 3);
        CableJournalLine::Write(record, 3, 4, line, QStringLiteral("ЩР-0"), QStringLiteral("ЩР-1"));
        CableJournalLine::Write(record, 3, 4, line, QStringLiteral("ЩР-0"), QStringLiteral("ЩР-1"));
        TClientDataSet* rows = BaseData->CableJournalClient;
        QCOMPARE(rows->RecordCount(), 1);
        auto text = [rows](const char* f) { return rows->FieldByName(QString::fromLatin1(f))->AsString(); };
        auto id = [rows](const char* f) { return rows->FieldByName(QString::fromLatin1(f))->AsInteger(); };
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(rows->FindKey({line}));
        QCOMPARE(text("MarkingCable"), QStringLiteral("1-ЩО1"));
        QCOMPARE(text("Length"), QStringLiteral("25"));
        QCOMPARE(text("Begin"), QStringLiteral("ЩР-0"));
        QCOMPARE(id("idShieldEnd"), 4);

        CableJournalLine::SetEnd(line, QStringLiteral("Трансформатор № 1"), 9, supplies);
        CableJournalLine::SetEnd(line + 1000, QStringLiteral("ЩР-9"), 99, supplies);
        QCOMPARE(rows->RecordCount(), 1);
        QVERIFY(rows->FindKey({line}));
        QCOMPARE(text("Begin"), supplies ? QStringLiteral("Трансформатор № 1") : QStringLiteral("ЩР-0"));
        QCOMPARE(id("idShieldBegin"), supplies ? 9 : 3);
        QCOMPARE(text("End"), supplies ? QStringLiteral("ЩР-1") : QStringLiteral("Трансформатор № 1"));
        QCOMPARE(id("idShieldEnd"), supplies ? 4 : 9);

        // Its marking rewritten; an unknown key left alone.
        CableJournalLine::SetMarking(line, QStringLiteral("2-1"));
        CableJournalLine::SetMarking(line + 1000, QStringLiteral("9-9"));
        QCOMPARE(rows->RecordCount(), 1);
        QVERIFY(rows->FindKey({line}));
        QCOMPARE(text("MarkingCable"), QStringLiteral("2-1"));
    }

    // A trunk run's replaced cable leaves the bill as it was counted: the
    // run's own cable by one occurrence on the member's row (12,5 m × 2
    // cables = 25 m), else the previous trunk cable by name over route ×
    // cables × runs (10,4 m × 3 = 31,2 → 32 m). From 100 m: 75 and 68.
    void takeOffRun_data()
    {
        QTest::addColumn<bool>("ownRun");
        QTest::addColumn<int>("after");
        QTest::newRow("the run's own cable") << true << 75;
        QTest::newRow("the previous trunk cable") << false << 68;
    }
    void takeOffRun()
    {
        QFETCH(bool, ownRun);
        QFETCH(int, after);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const int member = append({{"Type", 1}, {"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3},
                                   {"TableName", "ElWire"}, {"idWireTable", cable.idWireTable}});
        AddEWireToSpecification(&cable, member);
        setSpecCount(cable.Name, 100);
        if (ownRun)
            LineCableBill::TakeOffRun(member, QStringLiteral("ElWire"), cable.idWireTable, QString(), 12.5, 2);
        else
            LineCableBill::TakeOffRun(member, QString(), 0, cable.Name, 10.4, 3);
        QCOMPARE(specCount(cable.Name), after);
    }

    // A cable the user chose in the set-up wizard, put on a feeder's line:
    // the line's row takes the table and the record and is marked chosen by
    // hand, the bill moves by one occurrence each way (12,5 m × 2 cables =
    // 25 m of the new record, the old one's 25 m gone), the journal row of
    // the line written, and the row at the other end takes the cable as it
    // holds one: a transformer and a consumer group the id only, a feeding
    // feeder and a fed input the table and the id, the input of the member
    // above on a trunk nothing. Guards the far end's table the wizard wrote
    // differently from the automatic choice's writer.
    void putByHandWritesTheLineAndItsFarEnd_data()
    {
        QTest::addColumn<int>("typeFider");
        QTest::addColumn<int>("farType");
        QTest::addColumn<int>("farTypeFider");
        QTest::addColumn<bool>("trunk");
        QTest::addColumn<bool>("farTakesId");
        QTest::addColumn<bool>("farTakesTable");
        QTest::addColumn<QString>("journalKey");  // line, board or child
        QTest::newRow("an input from a transformer") << 1 << 3 << 0 << false << true << false << "board";
        QTest::newRow("an input from a feeder") << 1 << 2 << 2 << false << true << true << "board";
        QTest::newRow("a trunk head's input from a feeder") << 1 << 2 << 2 << true << true << true << "board";
        QTest::newRow("a trunk member's input") << 1 << 2 << 1 << true << false << false << "board";
        QTest::newRow("an outgoing line to a group") << 2 << 5 << 0 << false << true << false << "line";
        QTest::newRow("an outgoing line to a board") << 2 << 2 << 1 << false << true << true << "child";
    }
    void putByHandWritesTheLineAndItsFarEnd()
    {
        QFETCH(int, typeFider);
        QFETCH(int, farType);
        QFETCH(int, farTypeFider);
        QFETCH(bool, trunk);
        QFETCH(bool, farTakesId);
        QFETCH(bool, farTakesTable);
        QFETCH(QString, journalKey);
        TELWire old;
        old.idWireTable = CableChoice::Select(&old, kPenLine, 1, QStringLiteral("ElWire"), 40.0);
        TELWire chosen;
        chosen.idWireTable = CableChoice::Select(&chosen, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        QCOMPARE(chosen.Name, QStringLiteral("ВВГ 3x16+1x10"));
        const auto [board, child, far, line] = handRows(typeFider, farType, farTypeFider, trunk, old.idWireTable);
        LineCableBill::AddOccurrence(line, QStringLiteral("ElWire"), old.idWireTable);
        QCOMPARE(specCount(old.Name), 25);
        TEOutFider fider;
        fider.RowId = line;
        fider.ShieldId = board;

        const LineCableWriter::TLinePut put = LineCableWriter::Put(
            {line, &fider}, {QStringLiteral("ElWire"), chosen.idWireTable}, LineCableWriter::TPutBy::Hand);
        QVERIFY(put.Connected && put.Put);
        QCOMPARE(put.Far, far);
        QCOMPARE(put.OldId, old.idWireTable);
        QCOMPARE(field(line, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(field(line, "idWireTable").toInt(), chosen.idWireTable);
        QCOMPARE(field(line, "CableByHand").toBool(), true);
        QCOMPARE(field(far, "idWireTable").toInt(), farTakesId ? chosen.idWireTable : old.idWireTable);
        QCOMPARE(field(far, "TableName").toString(), farTakesTable ? QStringLiteral("ElWire") : QString());
        QCOMPARE(specCount(old.Name), -1);
        QCOMPARE(specCount(chosen.Name), 25);
        const int key = journalKey == QLatin1String("line") ? line : journalKey == QLatin1String("board") ? board : child;
        TClientDataSet* journal = BaseData->CableJournalClient;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(journal->FindKey({key}));
        QCOMPARE(journal->FieldByName(QStringLiteral("Length"))->AsString(), QStringLiteral("25"));

        // The automatic choice replacing it forgets the hand choice at both ends.
        QCOMPARE(LineCableWriter::TakeOff({line}, LineCableWriter::TTakeOff::HandMark).Far, far);
        QCOMPARE(field(line, "CableByHand").toBool(), false);
        QCOMPARE(field(far, "CableByHand").toBool(), false);
    }

    // Fault guarded: the set-up wizard's cancel left a cable chosen for a
    // line that had none. Taken off again, every row of the line (the
    // line's, the far end's, the boards holding copies) reads as before the
    // choice, the journal has no row of the line and the bill keeps only
    // another line's 10 m of the chosen cable: 12,5 m × 2 cables = 25 m
    // added by the choice, 10 + 25 = 35, then 35 − 25 = 10.
    void takeOffByHandLeavesTheLineAsItWas_data() { putByHandWritesTheLineAndItsFarEnd_data(); }
    void takeOffByHandLeavesTheLineAsItWas()
    {
        QFETCH(int, typeFider);
        QFETCH(int, farType);
        QFETCH(int, farTypeFider);
        QFETCH(bool, trunk);
        QFETCH(QString, journalKey);
        TELWire chosen;
        chosen.idWireTable = CableChoice::Select(&chosen, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const auto [board, child, far, line] = handRows(typeFider, farType, farTypeFider, trunk, 0);
        const int other = lineRow(10.0, 1, 3);
        LineCableBill::AddOccurrence(other, QStringLiteral("ElWire"), chosen.idWireTable);
        const QList<int> lineRows{line, far, board, child};
        const auto rows = [&] {
            QStringList out;
            // A record id or flag the rows hold as no value reads as 0, as the program reads it.
            for (const int row : lineRows) {
                out << QStringLiteral("%1.TableName=%2").arg(row).arg(field(row, "TableName").toString());
                for (const char* name : {"idWireTable", "CableByHand", "CountCable"})
                    out << QStringLiteral("%1.%2=%3").arg(row).arg(name).arg(field(row, name).toInt());
            }
            return out;
        };
        const QStringList before = rows();
        TEOutFider fider;
        fider.RowId = line;
        fider.ShieldId = board;
        QVERIFY(LineCableWriter::Put({line, &fider}, {QStringLiteral("ElWire"), chosen.idWireTable},
                                     LineCableWriter::TPutBy::Hand)
                    .Put);
        QCOMPARE(specCount(chosen.Name), 35);
        QVERIFY(rows() != before);
        const int key = journalKey == QLatin1String("line") ? line : journalKey == QLatin1String("board") ? board : child;
        TClientDataSet* journal = BaseData->CableJournalClient;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(journal->FindKey({key}));

        const LineCableWriter::TLinePut off =
            LineCableWriter::TakeOff({line, &fider}, LineCableWriter::TTakeOff::HandChoice);
        QVERIFY(off.Put);
        QCOMPARE(off.OldId, chosen.idWireTable);
        QCOMPARE(rows(), before);
        QCOMPARE(fider.idWireTable, 0);
        QVERIFY(GetFiderWire(&fider) == nullptr);
        QCOMPARE(specCount(chosen.Name), 10);
        journal->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(!journal->FindKey({key}));
        // A line without a cable has none to take off.
        QVERIFY(!LineCableWriter::TakeOff({line, &fider}, LineCableWriter::TTakeOff::HandChoice).Put);
        QCOMPARE(specCount(chosen.Name), 10);
    }

    // A choice the line cannot take changes nothing: a feeder not connected,
    // a table that holds no line's cables, a record the project base lacks.
    void putByHandRefuses_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("record");  // 0: the chosen record
        QTest::newRow("not connected") << false << "ElWire" << 0;
        QTest::newRow("not a line's table") << true << "ElAutomat" << 0;
        QTest::newRow("no such record") << true << "ElWire" << 999;
    }
    void putByHandRefuses()
    {
        QFETCH(bool, connected);
        QFETCH(QString, table);
        QFETCH(int, record);
        TELWire old;
        old.idWireTable = CableChoice::Select(&old, kPenLine, 1, QStringLiteral("ElWire"), 40.0);
        TELWire chosen;
        chosen.idWireTable = CableChoice::Select(&chosen, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const int board = append({{"Type", 1}});
        const int line = append({{"Type", 2}, {"TypeFider", 2}, {"Parent", board}, {"isConnectionFider", connected},
                                 {"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3},
                                 {"TableName", "ElWire"}, {"idWireTable", old.idWireTable}});
        LineCableBill::AddOccurrence(line, QStringLiteral("ElWire"), old.idWireTable);
        TEOutFider fider;
        fider.RowId = line;
        fider.ShieldId = board;
        const LineCableWriter::TLinePut put = LineCableWriter::Put(
            {line, &fider}, {table, record != 0 ? record : chosen.idWireTable}, LineCableWriter::TPutBy::Hand);
        QCOMPARE(put.Connected, connected);
        QVERIFY(!put.Put);
        QCOMPARE(field(line, "idWireTable").toInt(), old.idWireTable);
        QCOMPARE(field(line, "CableByHand").toBool(), false);
        QCOMPARE(specCount(old.Name), 25);
        QCOMPARE(specCount(chosen.Name), -1);
    }

    // A feeder that feeds a trunk head gives up the trunk's cable: the
    // feeder, the head, the member below and their inputs lose the record,
    // the count (back to 1), the marking and the resistances; the boards
    // keep their table, the feeder and the inputs lose it. The walk stops
    // at the member that leads back to the head. A feeder that feeds an
    // ordinary board clears nothing.
    void clearTrunkCables_data()
    {
        QTest::addColumn<bool>("head");
        QTest::newRow("a trunk head") << true;
        QTest::newRow("an ordinary board") << false;
    }
    void clearTrunkCables()
    {
        QFETCH(bool, head);
        const QVariantMap cable{{"TableName", "ElWire"}, {"idWireTable", 4}, {"CountCable", 2},
                                {"MarkingCable", "1-ЩР1"}, {"RDirect", 0.5}, {"XDirect", 0.1},
                                {"RNull", 0.7}, {"XNull", 0.2}};
        auto with = [&cable](QVariantMap values) {
            values.insert(cable);
            return values;
        };
        const int top = append(with({{"Type", 1}, {"isMainMagistral", head}}));
        const int member = append(with({{"Type", 1}, {"isMagistral", true}, {"ParentShield", top}}));
        // A ring back to the top: the walk ends at the repeat.
        BaseData->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(BaseData->BDEClient->FindKey({top}));
        BaseData->BDEClient->Edit();
        BaseData->BDEClient->FieldByName(QStringLiteral("ParentShield"))->SetAsInteger(member);
        BaseData->BDEClient->FieldByName(QStringLiteral("isMagistral"))->SetAsBoolean(true);
        BaseData->BDEClient->Post();
        const int topInput = append(with({{"Type", 2}, {"TypeFider", 1}, {"Parent", top}, {"IndexInFider", 0}}));
        const int memberInput = append(with({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0}}));
        const int feed = append(with({{"Type", 2}, {"TypeFider", 2}, {"idChild", top}}));

        QCOMPARE(LineCableWriter::TakeOff({feed}, LineCableWriter::TTakeOff::TrunkCables).Put, head);
        for (int row : {feed, top, member, topInput, memberInput}) {
            const QString what = QString::number(row);
            QCOMPARE(field(row, "idWireTable").toInt(), head ? 0 : 4);
            QCOMPARE(field(row, "CountCable").toInt(), head ? 1 : 2);
            QCOMPARE(field(row, "MarkingCable").toString(), head ? QString() : QStringLiteral("1-ЩР1"));
            QCOMPARE(field(row, "RNull").toDouble(), head ? 0.0 : 0.7);
            const bool board = row == top || row == member;
            QCOMPARE(field(row, "TableName").toString(), head && !board ? QString() : QStringLiteral("ElWire"));
        }
    }

    // A switchboard placed as a trunk member takes the trunk's cable: its
    // row and first input the count of the member above (2) and the record
    // (the input its table), the bill the member's line, 12,5 m × 2 cables =
    // 25 m, the journal its row from the member above. A trunk without a
    // cable gives the count and no record, and nothing to the documents.
    void putOnPlacedMember_data()
    {
        QTest::addColumn<bool>("withCable");
        QTest::newRow("a trunk cable") << true;
        QTest::newRow("a trunk without one") << false;
    }
    void putOnPlacedMember()
    {
        QFETCH(bool, withCable);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const int id = withCable ? cable.idWireTable : 0;
        const int above = append({{"Type", 1}, {"Alias", "ЩР-1"}, {"CountCable", 2}});
        const int member = append({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", above},
                                   {"LengthRoute", 12.5}, {"CountPhase", 3}});
        const int input = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0}});
        LineCableWriter::PutOnPlacedMember(member, {QStringLiteral("ElWire"), id});
        for (int row : {member, input}) {
            QCOMPARE(field(row, "CountCable").toInt(), 2);
            QCOMPARE(field(row, "idWireTable").toInt(), id);
        }
        QCOMPARE(field(input, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(specCount(cable.Name), withCable ? 25 : -1);
        TClientDataSet* journal = BaseData->CableJournalClient;
        journal->SetIndexFieldNames(QStringLiteral("id"));
        QCOMPARE(journal->Active() && !journal->IsEmpty() && journal->FindKey({member}), withCable);
        if (withCable) {
            QCOMPARE(journal->FieldByName(QStringLiteral("Begin"))->AsString(), QStringLiteral("ЩР-1"));
            QCOMPARE(journal->FieldByName(QStringLiteral("End"))->AsString(), QStringLiteral("ЩР-2"));
            QCOMPARE(journal->FieldByName(QStringLiteral("Length"))->AsString(), QStringLiteral("25"));
        }
    }

    // What a trunk member's run held before the trunk cable, read before the
    // run takes it: its input's own cable where it holds one; the lengths one
    // cable of a single-core previous trunk cable took by the record the
    // input names (ПВ1 1x50 on a three-phase line not fed by a transformer:
    // L1–L3, N, PE = 5), by the member's conductors where it has no input
    // (5), 1 for a multi-core one.
    void runBefore_data()
    {
        QTest::addColumn<QString>("inputTable");  // empty: an input without a cable; "-": no input
        QTest::addColumn<int>("previousVeins");
        QTest::addColumn<int>("runs");
        QTest::newRow("its own cable, a multi-core trunk cable before") << "ElWire" << 4 << 1;
        QTest::newRow("no cable of its own") << "" << 4 << 1;
        QTest::newRow("a single-core wire its input names") << "PWire" << 1 << 5;
        QTest::newRow("a single-core trunk cable, no input") << "-" << 1 << 5;
    }
    void runBefore()
    {
        QFETCH(QString, inputTable);
        QFETCH(int, previousVeins);
        QFETCH(int, runs);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        TEPWire wire;
        wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("PWire"), 80.0);
        const int member = append({{"Type", 1}, {"isMagistral", true}, {"CountPhase", 3}});
        int id = 0;
        if (inputTable != QLatin1String("-")) {
            id = inputTable == QLatin1String("ElWire") ? cable.idWireTable
                 : inputTable == QLatin1String("PWire") ? wire.idWireTable
                                                        : 0;
            append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0}, {"CountPhase", 3},
                    {"TableName", id != 0 ? inputTable : QString()}, {"idWireTable", id}});
        }
        TEEShield shield;
        shield.id = member;
        TELWire trunk;
        trunk.idWireTable = CableChoice::Select(&trunk, kPenLine, 1, QStringLiteral("ElWire"), 40.0);
        const LineCableWriter::TRunChoice put = LineCableWriter::PutChoiceOnRun(
            &shield, {QStringLiteral("ElWire"), trunk.idWireTable, &trunk}, {QStringLiteral("ВВГ 4x16"), previousVeins});
        QCOMPARE(put.Before.Table, id != 0 ? inputTable : QString());
        QCOMPARE(put.Before.Id, id);
        QCOMPARE(put.PreviousRuns, runs);
    }

    // The trunk cable put on a member's run: the member's row and object,
    // its input's row (the table too) and an object of its own, the bill
    // (12,5 m × 2 cables = 25 m), the labels at the input.
    void putOnRunWritesTheMemberAndItsInput()
    {
        const int member = append({{"Type", 1}, {"isMagistral", true}, {"LengthRoute", 12.5}, {"CountCable", 2},
                                   {"CountPhase", 3}, {"Alias", "ЩР-2"}});
        const int input = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0},
                                  {"XConnect", 40}, {"YConnect", 70}});
        set(member, {{"CountInFider", 1}});
        BuildNetworkModel();
        QVERIFY(FindShield(member));
        TEEShield& shield = *FindShield(member);
        auto* inObject = dynamic_cast<TEInFider*>(FindFider(&shield, input));
        QVERIFY(inObject);
        TELWire wire;
        wire.LengthRoute = 12.5;
        wire.CountCable = 2;
        wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("ElWire"), 60.0);

        const LineCableWriter::TRunChoice place =
            LineCableWriter::PutChoiceOnRun(&shield, {QStringLiteral("ElWire"), wire.idWireTable, &wire}, {});
        QCOMPARE(place.Row, input);
        QCOMPARE(place.X, 40);
        QCOMPARE(place.Y, 70);
        QCOMPARE(shield.idWireTable, wire.idWireTable);
        QCOMPARE(field(member, "idWireTable").toInt(), wire.idWireTable);
        QCOMPARE(field(input, "idWireTable").toInt(), wire.idWireTable);
        QCOMPARE(field(input, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(inObject->idWireTable, wire.idWireTable);
        QVERIFY(inObject->ElWire && inObject->ElWire.get() != &wire);
        QCOMPARE(specCount(wire.Name), 25);
    }

    // The trunk's cable carried down the chain: the member's row the id (its
    // own table, a board's, kept), its first input the id and the table; the
    // labels stand at the input, else at the member.
    void putChainCable_data()
    {
        QTest::addColumn<bool>("withInput");
        QTest::newRow("a member with its input") << true;
        QTest::newRow("a member without one") << false;
    }
    void putChainCable()
    {
        QFETCH(bool, withInput);
        const int member = append({{"Type", 1}, {"isMagistral", true}, {"TableName", "ElBox"},
                                   {"XConnect", 10}, {"YConnect", 20}});
        const int input = withInput ? append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member},
                                              {"IndexInFider", 0}, {"XConnect", 40}, {"YConnect", 70}})
                                    : 0;
        const LineCableWriter::TRunPlace place = LineCableWriter::PutChainOnRun(member, {QStringLiteral("PWire"), 13});
        QCOMPARE(place.Row, withInput ? input : member);
        QCOMPARE(place.X, withInput ? 40 : 10);
        QCOMPARE(place.Y, withInput ? 70 : 20);
        QCOMPARE(field(member, "idWireTable").toInt(), 13);
        QCOMPARE(field(member, "TableName").toString(), QStringLiteral("ElBox"));
        if (withInput) {
            QCOMPARE(field(input, "idWireTable").toInt(), 13);
            QCOMPARE(field(input, "TableName").toString(), QStringLiteral("PWire"));
        }
    }

    // A trunk's count changed on a run: the member's row, its journal row
    // and the bill by the run's metres (rounded up once, as the bill counts
    // a line). ВВГ 3x16+1x10 over 12,5 m, 1 → 2 cables: the journal 2 × 12,5
    // = 25 m, the bill 13 − ⌈12,5⌉ + ⌈25⌉ = 25. ПВ1 1x50, single-core, on a
    // three-phase line not fed by a transformer (L1–L3, N, PE: 5 runs) over
    // 10,4 m, 1 → 3: the journal 3 × 5 × 10,4 = 156 m, the bill ⌈52⌉ − 52 +
    // 156 = 156. An empty journal: the rows only, the bill as it was. A run
    // whose input holds a cable of its own (ВВГ 4x35, chosen for 100 A,
    // under a chain of ВВГ 3x16+1x10), 1 → 2 over 12,5 m: the journal and the
    // bill are the run's own cable's, 2 × 12,5 = 25 m and 13 − 13 + 25 = 25;
    // the chain's row (10 m of another line) stays 10. Guards the count
    // written for the chain's cable on a run that holds its own.
    void setRunCount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("route");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("ownCable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("bill");
        QTest::newRow("a cable") << "ElWire" << 12.5 << 2 << true << false << "2(3x16+1x10) " << "25" << 25;
        QTest::newRow("a single-core wire") << "PWire" << 10.4 << 3 << true << false << "3(5(1x50)) " << "156" << 156;
        QTest::newRow("an empty journal") << "ElWire" << 12.5 << 2 << false << false << "" << "" << 13;
        QTest::newRow("a run with a cable of its own")
            << "ElWire" << 12.5 << 2 << true << true << "2(4x35) " << "25" << 25;
    }
    void setRunCount()
    {
        QFETCH(QString, kind);
        QFETCH(double, route);
        QFETCH(int, newCount);
        QFETCH(bool, journal);
        QFETCH(bool, ownCable);
        QFETCH(QString, text);
        QFETCH(QString, length);
        QFETCH(int, bill);
        TELWire cable, own;
        TEPWire wire;
        const int id = kind == QLatin1String("ElWire")
                           ? CableChoice::Select(&cable, kPenLine, 1, kind, 60.0)
                           : CableChoice::Select(&wire, kPenLine, 1, kind, 80.0);
        const int ownId = ownCable ? CableChoice::Select(&own, kPenLine, 1, QStringLiteral("ElWire"), 100.0) : 0;
        const QString chainName = kind == QLatin1String("ElWire") ? cable.Name : wire.Name;
        const QString name = ownCable ? own.Name : chainName;
        const int member = append({{"Type", 1}, {"isMagistral", true}, {"Alias", "ЩР-2"}, {"LengthRoute", route},
                                   {"CountCable", 1}, {"CountPhase", 3}});
        const int input = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0},
                                  {"CountCable", 1}, {"TableName", ownCable ? "ElWire" : ""}, {"idWireTable", ownId}});
        const LineCableWriter::TCable run = LineCableWriter::RunCable(member, {kind, id});
        LineCableBill::AddOccurrence(member, run.Table, run.Id);
        if (ownCable) {
            // Another line of the chain's cable, 10 m.
            const int other = append({{"Type", 1}, {"LengthRoute", 10.0}, {"CountCable", 1}, {"CountPhase", 3}});
            LineCableBill::AddOccurrence(other, kind, id);
            QCOMPARE(specCount(chainName), 10);
        }
        const int billBefore = specCount(name);
        if (journal)
            CableJournalLine::Write(TJournalCable::Read(BillOfMaterials::PositionedCable(run.Table, run.Id)), 1,
                                    member, member, QStringLiteral("ЩР-1"), QStringLiteral("ЩР-2"));
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const LineCableWriter::TRunCount count = LineCableWriter::SetRunCount(member, {kind, id}, {1, newCount});
        QLocale::setDefault(previous);
        QCOMPARE(count.New, newCount);  // a cable's count goes on down the chain as it is
        QCOMPARE(field(member, "CountCable").toInt(), newCount);
        QCOMPARE(field(input, "CountCable").toInt(), newCount);
        QCOMPARE(specCount(name), journal ? bill : billBefore);
        if (ownCable)
            QCOMPARE(specCount(chainName), 10);
        TClientDataSet* rows = BaseData->CableJournalClient;
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QCOMPARE(rows->Active() && !rows->IsEmpty() && rows->FindKey({member}), journal);
        if (journal) {
            QVERIFY2(rows->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString().startsWith(text),
                     qPrintable(rows->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString()));
            QCOMPARE(rows->FieldByName(QStringLiteral("LayCountAndSectionVoltage"))->AsString(),
                     rows->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString());
            QCOMPARE(rows->FieldByName(QStringLiteral("Length"))->AsString(), length);
        }
    }

    // A run's journal row and bill quantity are of the run's cable: its
    // input's own where it holds one, else the chain's. 12,5 m × 2 cables =
    // 25 m on the bill and in the journal, from the switchboard above; the
    // chain cable replaced takes the run's cable off (25 → none) and puts
    // the new chain cable on (25).
    void runJournalAndBill_data()
    {
        QTest::addColumn<bool>("ownCable");
        QTest::newRow("the input's own cable") << true;
        QTest::newRow("the chain's cable") << false;
    }
    void runJournalAndBill()
    {
        QFETCH(bool, ownCable);
        TELWire chain, own, next;
        chain.idWireTable = CableChoice::Select(&chain, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        own.idWireTable = CableChoice::Select(&own, kPenLine, 1, QStringLiteral("ElWire"), 100.0);
        next.idWireTable = CableChoice::Select(&next, kPenLine, 1, QStringLiteral("ElWire"), 40.0);
        QVERIFY(chain.Name != own.Name && own.Name != next.Name && chain.Name != next.Name);
        const TELWire& run = ownCable ? own : chain;
        const int above = append({{"Type", 1}, {"Alias", "ЩР-1"}});
        const int member = append({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", above},
                                   {"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3}});
        append({{"Type", 2}, {"TypeFider", 1}, {"Parent", member}, {"IndexInFider", 0},
                {"TableName", ownCable ? "ElWire" : ""}, {"idWireTable", ownCable ? own.idWireTable : 0}});

        LineCableWriter::AddRunToBill(member, {QStringLiteral("ElWire"), chain.idWireTable});
        QCOMPARE(specCount(run.Name), 25);
        QCOMPARE(specCount((ownCable ? chain : own).Name), -1);

        LineCableWriter::WriteRunJournalRow(above, member, {QStringLiteral("ElWire"), chain.idWireTable});
        TClientDataSet* rows = BaseData->CableJournalClient;
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(rows->FindKey({member}));
        auto text = [rows](const char* f) { return rows->FieldByName(QString::fromLatin1(f))->AsString(); };
        QCOMPARE(text("Begin"), QStringLiteral("ЩР-1"));
        QCOMPARE(rows->FieldByName(QStringLiteral("idShieldBegin"))->AsInteger(), above);
        QCOMPARE(text("End"), QStringLiteral("ЩР-2"));
        QCOMPARE(text("Length"), QStringLiteral("25"));
        QVERIFY2(text("CountAndSectionVoltage").startsWith(QStringLiteral("2(") + run.Name.section(u' ', 1) + u')'),
                 qPrintable(text("CountAndSectionVoltage")));

        LineCableWriter::ReplaceRunOnBill(member, {QStringLiteral("ElWire"), chain.idWireTable},
                                          {QStringLiteral("ElWire"), next.idWireTable});
        QCOMPARE(specCount(run.Name), -1);
        QCOMPARE(specCount(next.Name), 25);
    }

    // The open's hand-over of a trunk cable to the runs an earlier version
    // left without one: the run that names none takes the chain's record
    // on its member's row and input, its journal row from the board above
    // and its occurrence on the bill, 12,5 m × 2 cables = 25 m; the run
    // below, whose input holds a cable of its own (chosen for 100 A), keeps
    // it and its bill (the one 8 m occurrence counted before). Guards the
    // hand-over dropping the run's bill row or journal row.
    void handOverTrunkCablesWritesTheRunsItGives()
    {
        TELWire chain, own;
        chain.idWireTable = CableChoice::Select(&chain, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        own.idWireTable = CableChoice::Select(&own, kPenLine, 1, QStringLiteral("ElWire"), 100.0);
        QVERIFY(chain.Name != own.Name);
        const int head = append({{"Type", 1}, {"Alias", "ЩР-1"}, {"isMainMagistral", true}, {"CountPhase", 3}});
        const int feeder = append({{"Type", 1}, {"Alias", "ГРЩ"}});
        append({{"Type", 2}, {"TypeFider", 2}, {"Parent", feeder}, {"IndexOutFider", 0}, {"idChild", head},
                {"TableName", "ElWire"}, {"idWireTable", chain.idWireTable}});
        const int given = append({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", head},
                                  {"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3}});
        const int givenInput = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", given}, {"IndexInFider", 0},
                                       {"LengthRoute", 12.5}, {"CountCable", 2}, {"CountPhase", 3}});
        const int keeps = append({{"Type", 1}, {"Alias", "ЩР-3"}, {"isMagistral", true}, {"ParentShield", given},
                                  {"LengthRoute", 8.0}, {"CountCable", 1}, {"CountPhase", 3}});
        const int keepsInput = append({{"Type", 2}, {"TypeFider", 1}, {"Parent", keeps}, {"IndexInFider", 0},
                                       {"LengthRoute", 8.0}, {"CountCable", 1}, {"CountPhase", 3},
                                       {"TableName", "ElWire"}, {"idWireTable", own.idWireTable}});
        LineCableBill::AddOccurrence(keeps, QStringLiteral("ElWire"), own.idWireTable);
        QCOMPARE(specCount(own.Name), 8);

        QCOMPARE(LineCableWriter::HandOverTrunkCables(), QList<int>{given});
        QCOMPARE(field(given, "idWireTable").toInt(), chain.idWireTable);
        QCOMPARE(field(givenInput, "idWireTable").toInt(), chain.idWireTable);
        QCOMPARE(field(givenInput, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(field(keepsInput, "idWireTable").toInt(), own.idWireTable);
        QCOMPARE(specCount(chain.Name), 25);
        QCOMPARE(specCount(own.Name), 8);
        TClientDataSet* rows = BaseData->CableJournalClient;
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(rows->Active() && rows->FindKey({given}));
        QCOMPARE(rows->FieldByName(QStringLiteral("Begin"))->AsString(), QStringLiteral("ЩР-1"));
        QCOMPARE(rows->FieldByName(QStringLiteral("End"))->AsString(), QStringLiteral("ЩР-2"));
        QCOMPARE(rows->FieldByName(QStringLiteral("Length"))->AsString(), QStringLiteral("25"));
        QVERIFY(!rows->FindKey({keeps}));
    }

    // A consumer group's line goes with the group: the feeder keeps no cable
    // id, its journal row goes (another line's stays) and the bill loses
    // what the line counted, 12,5 m × 2 cables = 25 m: a row of that line
    // alone goes, one shared with a 10 m line keeps 10.
    void takeOffGroupLine_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("after");
        QTest::newRow("the line alone") << false << -1;
        QTest::newRow("shared with another line") << true << 10;
    }
    void takeOffGroupLine()
    {
        QFETCH(bool, shared);
        QFETCH(int, after);
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        const TJournalCable record =
            TJournalCable::Read(BillOfMaterials::PositionedCable(QStringLiteral("ElWire"), cable.idWireTable));
        const int line = lineRow(12.5, 2, 3);
        const int other = lineRow(10.0, 1, 3);
        for (int row : {line, other}) {
            BaseData->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(BaseData->BDEClient->FindKey({row}));
            BaseData->BDEClient->Edit();
            BaseData->BDEClient->FieldByName(QStringLiteral("TableName"))->SetAsString(QStringLiteral("ElWire"));
            BaseData->BDEClient->FieldByName(QStringLiteral("idWireTable"))->SetAsInteger(cable.idWireTable);
            BaseData->BDEClient->Post();
            CableJournalLine::Write(record, 1, 2, row, QStringLiteral("ЩР-0"), QStringLiteral("Гр. 1"));
        }
        LineCableBill::AddOccurrence(line, QStringLiteral("ElWire"), cable.idWireTable);
        if (shared)
            LineCableBill::AddOccurrence(other, QStringLiteral("ElWire"), cable.idWireTable);

        LineCableWriter::TakeOff({line}, LineCableWriter::TTakeOff::GroupLine);
        QVERIFY(field(line, "idWireTable").isNull() || field(line, "idWireTable").toInt() == 0);
        QCOMPARE(field(line, "TableName").toString(), QStringLiteral("ElWire"));
        QCOMPARE(specCount(cable.Name), after);
        TClientDataSet* rows = BaseData->CableJournalClient;
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(!rows->FindKey({line}));
        QVERIFY(rows->FindKey({other}));
    }

    // A route length set on the input of a board fed by a feeder: both ends'
    // rows and the board's copy take it, and the bill of materials moves by
    // what it counted: 10,4 m × 2 cables = 20,8 → 21 m before, 15 m × 2 =
    // 30 m after, so a row of 21 + 5 (another line) becomes 35.
    void lineRouteFollowsEveryRowAndTheBill()
    {
        TELWire cable;
        cable.idWireTable = CableChoice::Select(&cable, kPenLine, 1, QStringLiteral("ElWire"), 60.0);
        QVERIFY(cable.idWireTable != 0);
        TClientDataSet* b = BaseData->BDEClient;
        const QVariantMap line{{"TableName", "ElWire"}, {"idWireTable", cable.idWireTable}, {"CountCable", 2},
                               {"LengthRoute", 10.4}, {"CountPhase", 3}};
        const auto [board, out, in] =
            boardLine({{"Type", 1}, {"CountInFider", 1}, {"LengthRoute", 10.4}, {"CountCable", 2}}, line);
        AddEWireToSpecification(&cable, out);
        QCOMPARE(specCount(cable.Name), 21);
        setSpecCount(cable.Name, 26);

        LineRoute::SetLineRoute(board, in, 15.0);
        for (int rowId : {board, out, in}) {
            QVERIFY(b->FindKey({rowId}));
            QCOMPARE(b->FieldByName(QStringLiteral("LengthRoute"))->AsFloat(), 15.0);
        }
        QCOMPARE(specCount(cable.Name), 35);
        // Back again: the quantity it started from.
        LineRoute::SetLineRoute(board, in, 10.4);
        QCOMPARE(specCount(cable.Name), 26);
    }

    // The choice for a feeder's line (CableChoice::Rechoose, for its need
    // per cable as the walk asks it) is a record and nothing else: each line
    // is chosen for its own design current shared by its cables and its
    // own cores; the feeder and its objects are not touched.
    void choicesOnFeeders()
    {
        auto choose = [](auto* fider, const QString& kind, int mark) {
            const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
            return CableChoice::Rechoose(fider, kind, need.PerCable(), need.Conductors, mark);
        };
        // 2 cables, Ip 100 A: 50 A each; after the main switchboard five
        // cores; АВВГ (mark 2) has none, so none is chosen.
        TEOutFider toShield;
        toShield.RowId = lineRow(20.0, 2, 3, 100.0);
        toShield.CountCable = 2;
        toShield.LengthRoute = 20.0;
        CableChoice::TRechoice choice = choose(&toShield, QStringLiteral("ElWire"), 2);
        QCOMPARE(choice.Cable.Id, 0);
        QVERIFY(choice.NoFit);
        // ВВГ (mark 1): 5x10 (50 A) for 50 A a cable.
        choice = choose(&toShield, QStringLiteral("ElWire"), 1);
        QCOMPARE(choice.Cable.Name, QStringLiteral("ВВГ 5x10"));
        QVERIFY(!choice.HadCable);
        QVERIFY(!toShield.ElWire && toShield.TableName.isEmpty() && toShield.idWireTable == 0);

        // The transformer line keeps its PEN: 60 A, ВВГ 3x16+1x10.
        TEInFider input;
        input.RowId = lineRow(0.0, 1, 3, 60.0, transformerRow());
        choice = choose(&input, QStringLiteral("ElWire"), 1);
        QCOMPARE(choice.Cable.Name, QStringLiteral("ВВГ 3x16+1x10"));
        QVERIFY(!input.ElWire && input.TableName.isEmpty());
    }

    // The cores each line gets, chosen from the catalogue above by the
    // earthing rules (TN-C-S, the PEN split into N and PE at the main
    // switchboard, the board the transformer feeds):
    // - the transformer line keeps a PEN when three-phase and its PEN is at
    //   least 10 mm² copper or 16 mm² aluminium (ПУЭ 1.7.132), else N and
    //   PE apart; a single-phase line never carries a PEN;
    // - a line after the main switchboard (a riser of a residential building
    //   after its ВРУ, ПУЭ 7.1.13) carries N and PE apart: 5 cores, 3 on one
    //   phase; a lighting group the same (ПУЭ 7.1.36);
    // - a three-phase motor has no neutral: L1–L3 and PE, 4 cores; the line
    //   is a motor's by its rows, a technological group whose record is a
    //   motor, as after an open.
    void coresByEarthingRules_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("phases");
        QTest::addColumn<double>("ip");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("expected");
        // 2x2,5 (L + PEN) was chosen before: a PEN in a single-phase circuit.
        QTest::newRow("single-phase line to a board: L, N, PE") << "board" << 1 << 20.0 << 1 << "ВВГ 3x2,5";
        // 20 A: 4x2,5 would make a 2,5 mm² PEN (< 10 mm²): 5x2,5.
        QTest::newRow("transformer line 2,5 mm² Cu: N and PE apart") << "transformer" << 3 << 20.0 << 1 << "ВВГ 5x2,5";
        // 45 A: 4x10 (50 A), PEN 10 mm² copper = the minimum.
        QTest::newRow("transformer line 10 mm² Cu: PEN") << "transformer" << 3 << 45.0 << 1 << "ВВГ 4x10";
        // 60 A: 3x16+1x10 (75 A), PEN 10 mm² copper.
        QTest::newRow("transformer line 16 mm² Cu: PEN") << "transformer" << 3 << 60.0 << 1 << "ВВГ 3x16+1x10";
        // 41 A: АВВГ 4x10 (42 A) has a 10 mm² aluminium PEN (< 16): 5x10.
        QTest::newRow("transformer line 10 mm² Al: N and PE apart") << "transformer" << 3 << 41.0 << 2 << "АВВГ 5x10";
        // 50 A: АВВГ 4x16 (60 A), PEN 16 mm² aluminium = the minimum.
        QTest::newRow("transformer line 16 mm² Al: PEN") << "transformer" << 3 << 50.0 << 2 << "АВВГ 4x16";
        QTest::newRow("single-phase transformer line: L, N, PE") << "transformer" << 1 << 20.0 << 1 << "ВВГ 3x2,5";
        // 45 A after the ВРУ: 5x10 (50 A), not 4x10.
        QTest::newRow("riser after the ВРУ: five cores") << "board" << 3 << 45.0 << 1 << "ВВГ 5x10";
        // 45 A: 4x10 (50 A) as L1–L3 + PE.
        QTest::newRow("three-phase motor: four cores") << "motor" << 3 << 45.0 << 1 << "ВВГ 4x10";
        QTest::newRow("single-phase lighting group: three cores") << "lighting" << 1 << 20.0 << 1 << "ВВГ 3x2,5";
        QTest::newRow("three-phase lighting group: five cores") << "lighting" << 3 << 20.0 << 1 << "ВВГ 5x2,5";
    }
    void coresByEarthingRules()
    {
        QFETCH(QString, line);
        QFETCH(int, phases);
        QFETCH(double, ip);
        QFETCH(int, mark);
        QFETCH(QString, expected);
        auto choose = [mark](auto* fider) {
            const LineNeeds::TLineNeed need = LineNeeds::OfLine(fider);
            return CableChoice::Rechoose(fider, QStringLiteral("ElWire"), need.PerCable(), need.Conductors, mark);
        };
        CableChoice::TRechoice choice;
        TEOutFider out;
        TEInFider input;
        if (line == QLatin1String("transformer")) {
            input.RowId = lineRow(10.0, 1, phases, ip, transformerRow());
            choice = choose(&input);
        } else {
            int group = 0;
            if (line == QLatin1String("motor")) {
                bases_->Project("INSERT INTO TechnoEquipment (id, TypeEquipment, Power, CountPhase) "
                                "VALUES (1, 1, 22, 3)");
                TClientDataSet* b = BaseData->BDEClient;
                b->SetIndexFieldNames(QString());
                b->Append();
                b->FieldByName(QStringLiteral("Type"))->SetAsInteger(4);
                b->FieldByName(QStringLiteral("idConsumerTable"))->SetAsInteger(1);
                b->Post();
                group = b->FieldByName(QStringLiteral("id"))->AsInteger();
            }
            out.RowId = lineRow(10.0, 1, phases, ip, group);
            if (line == QLatin1String("motor")) {
                out.Consumer = std::make_unique<TETechno>();
            } else if (line == QLatin1String("lighting")) {
                out.Consumer = std::make_unique<TELamp>();
            }
            choice = choose(&out);
        }
        QVERIFY(choice.Cable.Id != 0);
        QCOMPARE(choice.Cable.Name, expected);
    }

    // Parallel cables share the line's current and the device's requirement:
    // each needs max(Ip, Iзащ) / n (ПУЭ 3.1.11 for the device). Half an
    // ampere less per cable misses the larger of the two: 69,5 × 2 = 139 A
    // the design current of 140 A, 124,5 × 2 = 249 A the device's 250 A.
    void lineNeedPerCable_data()
    {
        QTest::addColumn<double>("ip");
        QTest::addColumn<double>("device");
        QTest::addColumn<int>("cables");
        QTest::addColumn<double>("perCable");
        QTest::addColumn<int>("below");
        const int current = int(LineNeeds::TShortfall::Current);
        const int device = int(LineNeeds::TShortfall::Device);
        QTest::newRow("140 A on two cables: 70 A") << 140.0 << 0.0 << 2 << 70.0 << current;
        QTest::newRow("200 A on two cables: 100 A") << 200.0 << 0.0 << 2 << 100.0 << current;
        QTest::newRow("device 250 A over 50 A on two: 125 A") << 50.0 << 250.0 << 2 << 125.0 << device;
        QTest::newRow("one cable: the larger") << 30.0 << 32.0 << 1 << 32.0 << device;
    }
    void lineNeedPerCable()
    {
        QFETCH(double, ip);
        QFETCH(double, device);
        QFETCH(int, cables);
        QFETCH(double, perCable);
        QFETCH(int, below);
        const LineNeeds::TLineNeed need = needOf(ip, device, cables);
        QCOMPARE(need.PerCable(), perCable);
        QVERIFY(need.Carries(perCable));
        QVERIFY(!need.Carries(perCable - 0.5));
        QCOMPARE(int(need.CurrentShortfall(perCable)), int(LineNeeds::TShortfall::None));
        QCOMPARE(int(need.CurrentShortfall(perCable - 0.5)), below);
        // A record without a permissible current carries nothing.
        QCOMPARE(int(need.CurrentShortfall(0.0)), int(LineNeeds::TShortfall::Current));
    }

    void journalTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("conductors");
        QTest::addColumn<QString>("section");
        QTest::addColumn<double>("voltage");
        QTest::addColumn<double>("length");
        QTest::addColumn<bool>("singleCore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lengthText");
        // The length is the route times the cables times the runs of one
        // cable, as the wizards, the rebuild after an open and the bill of
        // materials count it. Guards the cable choice writing the route
        // times the conductors alone, its parallel cables left out (62,5 m
        // for the АПВ 1x25 line of two runs of 12,5 m that is 125 m
        // everywhere else).
        // 1 x 10 x 4 = 40.
        QTest::newRow("single-core n 1 k 4") << 1 << 4 << "1x95" << 1.0 << 10.0 << true << "1(4(1x95)) 1" << "40";
        // 2 x 12,5 x 4 = 100.
        QTest::newRow("single-core 2 x 12,5 m") << 2 << 4 << "s" << 1.0 << 12.5 << true << "2(4(s)) 1" << "100";
        // L1–L3, N and PE after the main board: 2 x 12,5 x 5 = 125.
        QTest::newRow("АПВ 1x25, 2 runs of 12,5 m")
            << 2 << 5 << "1x25" << 0.45 << 12.5 << true << "2(5(1x25)) 0,45" << "125";
        // A multi-core cable is one run: 2 x 12,5 = 25.
        QTest::newRow("multi-core") << 2 << 4 << "4x16" << 0.66 << 12.5 << false << "2(4x16) 0,66" << "25";
        // 3 x 7,3 = 21,9, with no trace of binary rounding in the text.
        QTest::newRow("multi-core, 3 cables") << 3 << 5 << "5x16" << 1.0 << 7.3 << false << "3(5x16) 1" << "21,9";
    }
    void journalTexts()
    {
        QFETCH(int, count);
        QFETCH(int, conductors);
        QFETCH(QString, section);
        QFETCH(double, voltage);
        QFETCH(double, length);
        QFETCH(bool, singleCore);
        QFETCH(QString, text);
        QFETCH(QString, lengthText);
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const TJournalCableTexts texts = JournalCableTexts(count, conductors, section, voltage, length, singleCore);
        QLocale::setDefault(previous);
        QCOMPARE(texts.CountAndSectionVoltage, text);
        QCOMPARE(texts.Length, lengthText);
    }

    // A consumer line's row: keyed by the feeder, ends at the group (the
    // group's row and its name, as the rebuild after an open ends it, not
    // the feeder's row nor the luminaire type the group's object carries),
    // the marking from the feeder's row; appending it again rewrites it in place.
    void consumerJournalRow()
    {
        const int line = lineRow(10.0, 1, 3);
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QString());
        b->Append();
        b->FieldByName(QStringLiteral("Type"))->SetAsInteger(5);
        b->FieldByName(QStringLiteral("Alias"))->SetAsString(QStringLiteral("Освещение"));
        b->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ЛСП 2х58"));
        b->Post();
        const int group = b->FieldByName(QStringLiteral("id"))->AsInteger();
        b->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(b->FindKey({line}));
        b->Edit();
        b->FieldByName(QStringLiteral("idChild"))->SetAsInteger(group);
        b->Post();
        TEOutFider fider;
        fider.RowId = line;
        fider.ShieldId = 7;
        fider.CountCable = 1;
        fider.LengthRoute = 10.0;
        auto lamp = std::make_unique<TELamp>();
        lamp->Name = QStringLiteral("ЛСП 2х58");
        fider.Consumer = std::move(lamp);
        TEPWire wire;
        wire.idWireTable = CableChoice::Select(&wire, kPenLine, 1, QStringLiteral("PWire"), 80.0);
        wire.AppendJournalRow(&fider);
        fider.LengthRoute = 12.0;
        wire.AppendJournalRow(&fider);
        TClientDataSet* rows = BaseData->CableJournalClient;
        QCOMPARE(rows->RecordCount(), 1);
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(rows->FindKey({line}));
        auto text = [rows](const char* f) { return rows->FieldByName(QString::fromLatin1(f))->AsString(); };
        QCOMPARE(text("MarkingCable"), QStringLiteral("1-ЩО1"));
        QCOMPARE(text("Mark"), QStringLiteral("ВВГ"));
        QCOMPARE(text("End"), QStringLiteral("Освещение"));
        QCOMPARE(rows->FieldByName(QStringLiteral("idShieldBegin"))->AsInteger(), 7);
        QCOMPARE(rows->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger(), group);
        QCOMPARE(text("CountAndSectionVoltage"), QStringLiteral("1(4(1x50)) 0,66").replace(',', QLocale().decimalPoint()));
        QCOMPARE(text("Length"), QStringLiteral("48"));
        QCOMPARE(text("LayMarka"), QStringLiteral("ВВГ"));
        QVERIFY(text("LayLength").isEmpty());
        // Update of a line without a row writes nothing.
        TEOutFider other;
        other.RowId = lineRow(5.0, 1, 3);
        other.Consumer = std::make_unique<TELamp>();
        wire.UpdateJournalRow(&other);
        QCOMPARE(rows->RecordCount(), 1);
    }
};

QTEST_MAIN(TestCableCatalogue)
#include "tst_CableCatalogue.moc"
