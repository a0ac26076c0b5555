#include "calc/CableCatalogue.h"
#include "calc/CableJournalRows.h"
#include "calc/LineNeeds.h"
#include "calc/CableBillOfMaterials.h"
#include "model/AEquipment_Groups.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "model/AEquipment_Network.h"
#include "support/CatalogueData.h"

#include <QtTest>

namespace {
// Marks 1 ВВГ (0,66 kV) and 2 АВВГ (1 kV). Cables in ascending current:
// 50 A with 4 and with 5 cores, two fitting 75 A rows (3 before 4), a 75 A
// row of the other mark, a 100 A row whose PEN resistance is not given, a
// 120 A row. Wires: single-core 100 A (PEN not given, which wires ignore),
// 200 A without its main resistance, 250 A.
const char* kCatalogue = R"(
    INSERT INTO ElWireMark (id, markName, Voltage) VALUES (1, 'ВВГ', 0.66), (2, 'АВВГ', 1);
    INSERT INTO ElWire (id, Name, PossibleLongCurrent, AmountVeins, AmountVeinsPEN, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ReactiveResistancePEN,
        ContactResistanceKZ, CountAndSection) VALUES
      (1, 'ВВГ 4x10', 50, 4, 0, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '4x10'),
      (2, 'ВВГ 5x10', 50, 4, 1, 1, 1.84, 0.073, 1.84, 0.073, 0.1, '5x10'),
      (3, 'ВВГ 3x16+1x10', 75, 3, 1, 1, 1.15, 0.0675, 1.84, 0.073, 0.1, '3x16+1x10'),
      (4, 'ВВГ 4x16', 75, 4, 0, 1, 1.15, 0.0675, 1.15, 0.0675, 0.1, '4x16'),
      (5, 'АВВГ 4x25', 75, 4, 0, 2, 1.2, 0.066, 1.2, 0.066, 0.1, '4x25'),
      (6, 'ВВГ 4x25', 100, 4, 0, 1, 0.74, 0.066, -1, 0.066, 0.1, '4x25'),
      (7, 'ВВГ 4x35', 120, 4, 0, 1, 0.52, 0.064, 0.52, 0.064, 0.1, '4x35');
    INSERT INTO PWire (id, Name, PossibleLongCurrent, AmountVeins, wireMark,
        ActiveResistanceMain, ReactiveResistanceMain, ActiveResistancePEN, ContactResistanceKZ, CountAndSection) VALUES
      (11, 'ПВ1 1x50', 100, 1, 1, 0.37, 0.09, -1, 0.05, '1x50'),
      (12, 'ПВ1 1x95', 200, 1, 1, -1, 0.08, 0.2, 0.05, '1x95'),
      (13, 'ПВ1 1x120', 250, 1, 1, 0.15, 0.08, 0.15, 0.05, '1x120');
)";
}  // namespace

class TestCableCatalogue : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueData> bases_;
    qint64 project(const QString& sql) { return CatalogueData::Scalar(ApplicationData->Database1, sql); }

    // A feeder row of BDEClient with its line; answers its id.
    static int lineRow(double length, int countCable, int countPhase)
    {
        TClientDataSet* b = BaseData->BDEClient;
        b->SetIndexFieldNames(QString());
        b->Append();
        b->FieldByName(QStringLiteral("Type"))->SetAsInteger(2);
        b->FieldByName(QStringLiteral("LengthRoute"))->SetAsFloat(length);
        b->FieldByName(QStringLiteral("CountCable"))->SetAsInteger(countCable);
        b->FieldByName(QStringLiteral("CountPhase"))->SetAsInteger(countPhase);
        b->FieldByName(QStringLiteral("MarkingCable"))->SetAsString(QStringLiteral("1-ЩО1"));
        b->Post();
        return b->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    // Count of the bill of materials row of that name; -1 when there is none.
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
        QTest::addColumn<int>("mark");
        QTest::addColumn<bool>("groupLine");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal current takes the row") << "ElWire" << 50.0 << 3 << 1 << false << 1;
        QTest::newRow("five cores for four phases") << "ElWire" << 40.0 << 4 << 1 << false << 2;
        QTest::newRow("equal currents: first in index order") << "ElWire" << 51.0 << 3 << 1 << false << 3;
        QTest::newRow("other mark") << "ElWire" << 51.0 << 3 << 2 << false << 5;
        QTest::newRow("PEN resistance -1 skipped") << "ElWire" << 76.0 << 3 << 1 << false << 7;
        QTest::newRow("single phase needs two cores") << "ElWire" << 10.0 << 1 << 1 << false << 0;
        QTest::newRow("no cable that large") << "ElWire" << 121.0 << 3 << 1 << false << 0;
        // A group line: three phases, N and PE.
        QTest::newRow("group line of three phases: five cores") << "ElWire" << 10.0 << 3 << 1 << true << 2;
        QTest::newRow("group line: no five-core cable that large") << "ElWire" << 51.0 << 3 << 1 << true << 0;
        QTest::newRow("wire ignores PEN and cores") << "PWire" << 80.0 << 3 << 1 << false << 11;
        QTest::newRow("wire main resistance -1 skipped") << "PWire" << 150.0 << 3 << 1 << false << 13;
        QTest::newRow("wire of a missing mark") << "PWire" << 80.0 << 3 << 2 << false << 0;
        QTest::newRow("unknown kind word") << "EBus" << 10.0 << 3 << 1 << false << 0;
    }
    void scan()
    {
        QFETCH(QString, kind);
        QFETCH(double, current);
        QFETCH(int, phases);
        QFETCH(int, mark);
        QFETCH(bool, groupLine);
        QFETCH(int, expected);
        QCOMPARE(CableCatalogue::Scan(kind, current, phases, mark, groupLine), expected);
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
        const int id = TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("ElWire"), 60.0);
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
        QCOMPARE(TECustomWire::SelectFromCatalogue(&first, 3, 1, QStringLiteral("ElWire"), 60.0), 1);
        QCOMPARE(TECustomWire::SelectFromCatalogue(&second, 3, 1, QStringLiteral("ElWire"), 70.0), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM ElWireMark"), 1);
        QCOMPARE(TECustomWire::SelectFromCatalogue(&other, 3, 1, QStringLiteral("ElWire"), 110.0), 2);
        QCOMPARE(other.Name, QStringLiteral("ВВГ 4x35"));
        QCOMPARE(project("SELECT COUNT(*) FROM ElWire"), 2);
        // A copy edited in the project is no longer the catalogue's row.
        bases_->Project("UPDATE ElWire SET Name = 'изменён' WHERE id = 1");
        QCOMPARE(TECustomWire::SelectFromCatalogue(&second, 3, 1, QStringLiteral("ElWire"), 60.0), 3);
    }

    // A single-core wire on three phases is four conductors; wires have no PEN values.
    void singleCoreWire()
    {
        TEPWire wire;
        wire.LengthRoute = 10.0;
        QCOMPARE(TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("PWire"), 80.0), 1);
        QCOMPARE(wire.AmountVeins, 1);
        QCOMPARE(wire.ConductorCount, 4);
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
        QCOMPARE(TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("ElWire"), 500.0), 0);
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
        wire.idWireTable = TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("ElWire"), 60.0);
        AddEWireToSpecification(&wire, line);
        const QString name = QStringLiteral("ВВГ 3x16+1x10");
        QCOMPARE(specCount(name), 25);
        TClientDataSet* rows = BaseData->SpecificationClient;
        QCOMPARE(rows->FieldByName(QStringLiteral("Type"))->AsInteger(), 6);
        QCOMPARE(rows->FieldByName(QStringLiteral("MeasurementUnit"))->AsString(), QStringLiteral("м"));

        SubtractEWireFromSpecification(&wire, 2, wire.idWireTable, 12.5);
        QCOMPARE(specCount(name), -1);
        wire.idWireTable = TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("ElWire"), 60.0);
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
            cable.idWireTable = TECustomWire::SelectFromCatalogue(&cable, 3, 1, kind, 60.0);
            AddEWireToSpecification(&cable, line);
            name = cable.Name;
        } else {
            wire.idWireTable = TECustomWire::SelectFromCatalogue(&wire, 3, 1, kind, 80.0);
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

    // Outgoing feeders: without a consumer the switchboard mark (2), with a
    // group the consumer mark (1) and the group's row at the far end; inputs
    // take their transformer's row and write their TableName copy.
    void objectsOnFeeders()
    {
        TEOutFider toShield;
        toShield.RowId = lineRow(20.0, 2, 3);
        toShield.CountCable = 2;
        toShield.LengthRoute = 20.0;
        TELWire* cable = TELWire::SelectForOutFider(&toShield, 51.0, 2, 1);
        QCOMPARE(toShield.ElWire.get(), cable);
        QCOMPARE(cable->Name, QStringLiteral("АВВГ 4x25"));
        QCOMPARE(cable->SourceRowId, 0);
        QCOMPARE(cable->CountCable, 2);
        QCOMPARE(cable->ActiveResistanceMain, 24.0);
        QVERIFY(cable->idWireTable != 0);
        QVERIFY(toShield.TableName.isEmpty());

        // A technological group's line: the consumer mark and five cores.
        TEOutFider toTechno;
        toTechno.RowId = lineRow(20.0, 1, 3);
        auto techno = std::make_unique<TETechno>();
        techno->Heater = std::make_unique<TETechnoHeater>();
        techno->Heater->GroupRowId = 55;
        toTechno.Consumer = std::move(techno);
        cable = TELWire::SelectForOutFider(&toTechno, 41.0, 2, 1);
        QCOMPARE(cable->Name, QStringLiteral("ВВГ 5x10"));
        QCOMPARE(cable->ConductorCount, 5);
        QCOMPARE(cable->SourceRowId, 55);

        TEOutFider toLamp;
        toLamp.RowId = lineRow(20.0, 1, 3);
        auto lamp = std::make_unique<TELamp>();
        lamp->id = 9;
        toLamp.Consumer = std::move(lamp);
        TEPWire* wire = TEPWire::SelectForOutFider(&toLamp, 80.0, 2, 1);
        QCOMPARE(toLamp.PWire.get(), wire);
        QCOMPARE(wire->Name, QStringLiteral("ПВ1 1x50"));
        QCOMPARE(wire->SourceRowId, 9);

        TEInFider input;
        input.RowId = lineRow(0.0, 1, 3);
        input.Transformer = std::make_unique<TETransformer>();
        input.Transformer->RowId = 77;
        cable = TELWire::SelectForInFider(&input, 1, 60.0);
        QCOMPARE(input.ElWire.get(), cable);
        QCOMPARE(input.TableName, QStringLiteral("ElWire"));
        QCOMPARE(cable->Name, QStringLiteral("ВВГ 3x16+1x10"));
        QCOMPARE(cable->SourceRowId, 77);
        QCOMPARE(cable->FiderRowId, input.RowId);
        QCOMPARE(cable->ActiveResistanceMain, 0.0);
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
        QTest::newRow("single-core n 1 k 4") << 1 << 4 << "1x95" << 1.0 << 10.0 << true << "1(4(1x95)) 1" << "40";
        QTest::newRow("single-core 2 x 12,5 m") << 2 << 4 << "s" << 1.0 << 12.5 << true << "2(4(s)) 1" << "50";
        QTest::newRow("multi-core") << 2 << 4 << "4x16" << 0.66 << 12.5 << false << "2(4x16) 0,66" << "12,5";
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

    // A consumer line's row: keyed by the feeder, ends from the group, the
    // marking from the feeder's row; appending it again rewrites it in place.
    void consumerJournalRow()
    {
        const int line = lineRow(10.0, 1, 3);
        TEOutFider fider;
        fider.RowId = line;
        fider.ShieldId = 7;
        fider.CountCable = 1;
        fider.LengthRoute = 10.0;
        auto lamp = std::make_unique<TELamp>();
        lamp->Name = QStringLiteral("Освещение");
        fider.Consumer = std::move(lamp);
        TEPWire wire;
        wire.idWireTable = TECustomWire::SelectFromCatalogue(&wire, 3, 1, QStringLiteral("PWire"), 80.0);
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
        QCOMPARE(rows->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger(), line);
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
