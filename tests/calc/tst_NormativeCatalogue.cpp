// The shipped normative base (Base/NormaBase.mdb) as the calculations use it:
// the automatic cable choice over its cables, the values the short-circuit
// and voltage-loss calculations read from every record, and a few values
// checked against the tables they come from. Its boards under the
// structure rules and its device names on the scheme are checked with those
// windows in tests/editing/tst_NormativeCatalogueRules.cpp.
#include "calc/CableCatalogue.h"
#include "calc/CableChoice.h"
#include "calc/LineNeeds.h"
#include "model/AEquipment_Network.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "support/BreakingCapacity.h"
#include "support/CatalogueData.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

const int kVvgng = 1;  // mark ВВГнг of the shipped base

}  // namespace

class TestNormativeCatalogue : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueData> bases_;
    double norm(const QString& sql) { return CatalogueFiles::Real(MainData->Database1, sql); }
    double project(const QString& sql) { return CatalogueFiles::Real(ApplicationData->Database1, sql); }

private slots:
    void init() { bases_ = std::make_unique<CatalogueData>(QStringLiteral("Base/NormaBase.mdb")); }
    void cleanup() { bases_.reset(); }

    // Groups of a building from 0,5 to 200 kW each find a ВВГнг cable with
    // the cores of their line, whose permissible current carries the design
    // current, and the section never falls as the load grows. Design current
    // I = P / (U cos φ) on one phase at 220 V, P / (√3 U cos φ) on three at
    // 380 V; cos φ 0,95 (building groups with compensation). The four- and
    // five-core 185 mm² cables of ПУЭ 1.3.6 (0,92 × 350 = 322 A) carry the
    // 200 kW group (320,0 A); the 240 mm² ones (0,92 × 403 = 370 A, ГОСТ Р
    // 50571.5.52 table B.52.4, method C) the 230 kW group (367,8 A).
    // Cores: L, N and PE on a single-phase line (3); L1–L3, N and PE after
    // the main switchboard (5); L1–L3 and PE to a motor (4); L1–L3 and a PEN
    // on the transformer line, once the section reaches the 10 mm² copper a
    // PEN needs (ПУЭ 1.7.132), five cores below it.
    void cableChoiceFollowsTheLoad_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<bool>("neutral");
        QTest::addColumn<bool>("pen");
        QTest::addColumn<QList<double>>("kilowatts");
        const QList<double> single{0.5, 1, 1.5, 2, 3, 4, 5, 7, 10, 15, 20, 25, 30, 40};
        const QList<double> three{0.5, 1, 2, 3, 5, 7.5, 10, 15, 22, 30, 45, 55, 75, 90, 110, 132, 160, 180, 200, 215, 230};
        QTest::newRow("single phase") << 1 << true << false << single;
        QTest::newRow("three phases after the main switchboard") << 3 << true << false << three;
        QTest::newRow("three-phase motor") << 3 << false << false << three;
        QTest::newRow("transformer line") << 3 << true << true << three;
    }
    void cableChoiceFollowsTheLoad()
    {
        QFETCH(int, phases);
        QFETCH(bool, neutral);
        QFETCH(bool, pen);
        QFETCH(QList<double>, kilowatts);
        double previousSection = 0.0;
        for (double kw : kilowatts) {
            const double current = phases == 1 ? kw * 1000.0 / (220.0 * 0.95)
                                               : kw * 1000.0 / (std::sqrt(3.0) * 380.0 * 0.95);
            TELWire wire;
            wire.LengthRoute = 1.0;
            const LineNeeds::TConductors conductors{phases, neutral, pen};
            const int id = CableChoice::Select(&wire, conductors, kVvgng, QStringLiteral("ElWire"), current);
            const QByteArray what = QStringLiteral("%1 kW, %2 A").arg(kw).arg(current, 0, 'f', 1).toUtf8();
            QVERIFY2(id != 0, what.constData());
            QVERIFY2(wire.PossibleLongCurrent >= current, what.constData());
            const double section = project(QStringLiteral("SELECT SectionVein FROM ElWire WHERE id = %1").arg(id));
            const int cores = pen && section >= 10.0 ? phases + 1 : conductors.Separate();
            QVERIFY2(wire.ConductorCount == cores, what.constData());
            QCOMPARE(wire.markName, QStringLiteral("ВВГнг"));
            QVERIFY2(wire.ActiveResistanceMain > 0 && wire.ReactiveResistanceMain > 0, what.constData());
            QVERIFY2(section >= previousSection, what.constData());
            previousSection = section;
        }
    }

    // Above the largest multi-core cable (four-core 240 mm², 370 A) no
    // single cable carries a three-phase line: the choice finds none, so the
    // group is refused with the program's message instead of getting a cable
    // that overheats. Such a line (a 400 A input) is laid with cables in
    // parallel or with a bus duct.
    void cableChoiceStopsAtTheLargestCable()
    {
        TELWire largest;
        largest.LengthRoute = 1.0;
        const LineNeeds::TConductors transformerLine{3, true, true};
        QVERIFY(CableChoice::Select(&largest, transformerLine, kVvgng, QStringLiteral("ElWire"), 370.0)
                != 0);
        QCOMPARE(largest.PossibleLongCurrent, 370);
        TELWire none;
        none.LengthRoute = 1.0;
        QCOMPARE(CableChoice::Select(&none, transformerLine, kVvgng, QStringLiteral("ElWire"), 371.0), 0);
        QCOMPARE(norm("SELECT MAX(PossibleLongCurrent) FROM ElWire WHERE AmountVeins + AmountVeinsPEN = 4"), 370.0);
    }

    // A wire is found for every single-phase group of the table too.
    void wireChoice()
    {
        for (double amps : {10.0, 100.0, 330.0, 600.0}) {
            TEPWire wire;
            wire.LengthRoute = 1.0;
            QVERIFY(CableChoice::Select(&wire, LineNeeds::TConductors{1, true, false}, 3, QStringLiteral("PWire"),
                                                      amps)
                    != 0);
            QVERIFY(wire.PossibleLongCurrent >= amps);
            QVERIFY(wire.ActiveResistanceMain > 0);
        }
    }

    // Every record gives the short-circuit, voltage-loss and protection
    // checks the values they read: each query counts the records that fail.
    void everyRecordFeedsTheCalculations_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("cable resistances, current, cores, mark")
            << "SELECT COUNT(*) FROM ElWire WHERE NOT (ActiveResistanceMain > 0 AND ReactiveResistanceMain > 0"
               " AND ActiveResistancePEN > 0 AND ReactiveResistancePEN > 0 AND FullResistance > 0"
               " AND PossibleLongCurrent > 0 AND SectionVein > 0 AND AmountVeins + AmountVeinsPEN BETWEEN 1 AND 5"
               " AND (AmountVeinsPEN = 0 OR SectionVeinPEN > 0) AND CountAndSection <> ''"
               " AND (ContactResistanceKZ > 0 OR ContactResistanceKZ = -1)"
               " AND wireMark IN (SELECT id FROM ElWireMark))";
        QTest::newRow("wire resistances, current, mark")
            << "SELECT COUNT(*) FROM PWire WHERE NOT (ActiveResistanceMain > 0 AND ReactiveResistanceMain > 0"
               " AND PossibleLongCurrent > 0 AND AmountVeins = 1 AND CountAndSection <> ''"
               " AND wireMark IN (SELECT id FROM ElWireMark))";
        QTest::newRow("bus ducts and bars")
            << "SELECT (SELECT COUNT(*) FROM EBusWire WHERE NOT (ActiveResistanceMain > 0"
               " AND ReactiveResistanceMain > 0 AND ActiveResistancePEN > 0 AND ReactiveResistancePEN > 0"
               " AND FullResistance > 0 AND PossibleLongCurrent > 0 AND Inom = PossibleLongCurrent AND StrikingKz > 0"
               " AND Voltage > 0 AND AmountVeins > 0 AND Series IN ('Магистральные', 'Распределительные')"
               " AND Name <> '' AND Description <> '' AND ContactResistanceKZ = -1))"
               " + (SELECT COUNT(*) FROM EBus WHERE NOT (ActiveResistanceMain > 0 AND ReactiveResistanceMain > 0"
               " AND PossibleLongCurrent > 0))";
        QTest::newRow("transformer ratings and sequence resistances")
            << "SELECT COUNT(*) FROM ElTransformer WHERE NOT (Power > 0 AND HighVoltage > LowVoltage"
               " AND LowVoltage > 0 AND LossShortCircuit > 0 AND LossCastratedMove > 0 AND KzPower > 0"
               " AND ActiveResistanceDirect > 0 AND ReactiveResistanceDirect > 0 AND ActiveResistanceNull > 0"
               " AND ReactiveResistanceNull > 0 AND FullResistanceTransformer > 0 AND ConnectingScheme IN (0, 1))";
        QTest::newRow("breaker and residual-current device resistances and releases")
            << "SELECT COUNT(*) FROM (SELECT ActiveResistance, InductiveResistance, NominalCurrent, CurrentChoice,"
               " ChoiceType, CurrentReleaseScale, CurScale, 1 AS uzo FROM ElAutomat"
               " UNION ALL SELECT ActiveResistance, InductiveResistance, NominalCurrent, CurrentChoice, ChoiceType,"
               " CurrentReleaseScale, CurScale, MultiplicityScale FROM ElUzo)"
               " WHERE NOT (ActiveResistance > 0 AND InductiveResistance > 0 AND CurrentChoice > 0"
               " AND NominalCurrent >= CurrentChoice AND CurScale IN (SELECT id FROM CurrentScale)"
               " AND uzo IN (SELECT id FROM CurrentScaleUzo)"
               " AND CASE ChoiceType WHEN 0 THEN CurrentReleaseScale IN (SELECT id FROM CurrentKratnostScaleKz)"
               " WHEN 1 THEN CurrentReleaseScale IN (SELECT id FROM CurrentScaleKz)"
               " WHEN 2 THEN CurrentReleaseScale IN (SELECT id FROM CurrentTypeScaleKz) ELSE 0 END)";
        // The short-circuit calculation adds the fuse link's resistance to the loop.
        QTest::newRow("fuse ratings and resistances")
            << "SELECT COUNT(*) FROM ElFuze WHERE NOT (NominalCurrent > 0 AND CurrentChoice > 0 AND K_Pic > 0"
               " AND ActiveResistance > 0 AND CurScale IN (SELECT id FROM CurrentScale))";
        QTest::newRow("knife switch resistances")
            << "SELECT COUNT(*) FROM ElKnifeSwitch WHERE NOT (ActiveResistance > 0 AND NominalCurrent > 0"
               " AND CurScale IN (SELECT id FROM CurrentScale))";
        QTest::newRow("motor data for rated current and start")
            << "SELECT COUNT(*) FROM ElDbEngine WHERE NOT (NominalPower > 0 AND Voltage > 0 AND PhaseCount IN (1, 3)"
               " AND Efficiency > 0 AND Efficiency < 1 AND PowerCoef > 0 AND PowerCoef <= 1"
               " AND StarterAndNominalCurrentRatio > 1 AND ActivateMomenToNominalMoment > 0"
               " AND SynchronouslRotationFrequency > 0 AND NominalRotationFrequencyStr <> '')";
        QTest::newRow("feeder devices exist")
            << "SELECT COUNT(*) FROM ElFider WHERE (IsSafeAutomat AND SafeAutomat NOT IN (SELECT id FROM ElAutomat))"
               " OR (IsUzo AND Uzo NOT IN (SELECT id FROM ElUzo))"
               " OR (IsKnifeSwitch AND KnifeSwitch NOT IN (SELECT id FROM ElKnifeSwitch))"
               " OR (IsSafeFuse AND SafeFuse NOT IN (SELECT id FROM ElFuze))";
        QTest::newRow("boards complete, each with its feeders")
            << "SELECT COUNT(*) FROM (SELECT 'ElBox' AS t, * FROM ElBox UNION ALL SELECT 'ElBlockBoard', * FROM ElBlockBoard"
               " UNION ALL SELECT 'ElCasing', * FROM ElCasing UNION ALL SELECT 'ElDistPanel', * FROM ElDistPanel"
               " UNION ALL SELECT 'ElStandartDistrBoard', * FROM ElStandartDistrBoard"
               " UNION ALL SELECT 'ElInputBusBoard', * FROM ElInputBusBoard) b"
               " WHERE NOT (Name <> '' AND Series <> '' AND Description <> '' AND Voltage > 0 AND Inom > 0"
               " AND StrikingKz > 0 AND SafeDegree IN (SELECT id FROM SafeDegree) AND Climate IN (SELECT id FROM ClimateTable)"
               " AND (SELECT COUNT(*) FROM ElFider f WHERE CASE t WHEN 'ElBox' THEN f.BoxParent"
               " WHEN 'ElBlockBoard' THEN f.BlockParent WHEN 'ElCasing' THEN f.CasingParent"
               " WHEN 'ElDistPanel' THEN f.PanelParent WHEN 'ElStandartDistrBoard' THEN f.StandartBoardParent"
               " ELSE f.InputBusBoardParent END = b.id) >= 2)"
               " + (SELECT COUNT(*) FROM ElInputAprBoard a WHERE NOT (Name <> '' AND Inom > 0 AND HasABP = 1"
               " AND (SELECT COUNT(*) FROM ElFider f WHERE f.InputAprBoardParent = a.id) >= 2))";
        QTest::newRow("feeders each with a device, a type and a phase")
            << "SELECT COUNT(*) FROM ElFider WHERE NOT ((IsSafeAutomat OR IsUzo OR IsKnifeSwitch OR IsSafeFuse)"
               " AND FiderType IN (1, 2, 3) AND PoleCount IN (1, 3) AND ConnectionToPhase IN (1, 2, 3, 123) AND Name <> '')";
        QTest::newRow("switchgear panels exist")
            << "SELECT COUNT(*) FROM EShields s WHERE Parent_Kpy NOT IN (SELECT id FROM EKpy)"
               " OR (TableNameShield = 'ElDistPanel' AND idShield NOT IN (SELECT id FROM ElDistPanel))"
               " OR (TableNameShield = 'ElInputBusBoard' AND idShield NOT IN (SELECT id FROM ElInputBusBoard))";
        QTest::newRow("consumers with power, voltage and phases")
            << "SELECT (SELECT COUNT(*) FROM MdbLighting WHERE NOT (NominalPower > 0 AND Voltage > 0 AND PowerCoef > 0"
               " AND PowerCoef <= 1 AND LampCount > 0))"
               " + (SELECT COUNT(*) FROM MdbComplex WHERE NOT (NominalPower > 0 AND Voltage > 0 AND PhaseCount IN (1, 3)"
               " AND PowerCoef > 0 AND PowerCoef <= 1 AND StarterAndNominalCurrentRatio >= 1))"
               " + (SELECT COUNT(*) FROM ElHeater WHERE NOT (NominalPower > 0 AND Voltage > 0 AND PhaseCount IN (1, 3)))"
               " + (SELECT COUNT(*) FROM TWallPlug WHERE NOT (DbInom <> '' AND PhaseCount IN (1, 3)"
               " AND SocketPartCount > 0))";
    }
    void everyRecordFeedsTheCalculations()
    {
        QFETCH(QString, failing);
        QCOMPARE(norm(failing), 0.0);
    }

    // A catalogue feeder's Name is its purpose and the Names of its devices,
    // as the base editor's tree shows it: a device renamed without its
    // feeders leaves them naming a device that no longer exists.
    void feederNamesFollowTheirDevices()
    {
        static const char* purposes[] = {"", "Вводной: ", "Отходящий: ", "Секционный: "};
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT f.id, f.Name, f.FiderType,"
                                       " (SELECT Name FROM ElKnifeSwitch WHERE f.IsKnifeSwitch AND id = f.KnifeSwitch),"
                                       " (SELECT Name FROM ElAutomat WHERE f.IsSafeAutomat AND id = f.SafeAutomat),"
                                       " (SELECT Name FROM ElUzo WHERE f.IsUzo AND id = f.Uzo),"
                                       " (SELECT Name FROM ElFuze WHERE f.IsSafeFuse AND id = f.SafeFuse)"
                                       " FROM ElFider f ORDER BY f.id"),
                        QStringLiteral("Тест."));
        QStringList wrong;
        int feeders = 0;
        while (q.Step()) {
            ++feeders;
            const int purpose = int(q.ColumnInt64(2));
            QStringList devices;
            for (int column = 3; column <= 6; ++column)
                if (!q.Column(column).isNull())
                    devices << q.Column(column).toString();
            const QString expected = QString::fromUtf8(purposes[purpose >= 1 && purpose <= 3 ? purpose : 0])
                                     + devices.join(QStringLiteral(" + "));
            if (q.Column(1).toString() != expected)
                wrong << QStringLiteral("%1 \"%2\", its devices give \"%3\"").arg(q.ColumnInt64(0)).arg(q.Column(1).toString(), expected);
        }
        QVERIFY(feeders > 50);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Every breaker, residual-current device and fuse of the base states its
    // breaking capacity, above 0, so that a user or a check can hold it
    // against the fault current at its bus. Guards the records that stated
    // none (the moulded-case breakers, every RCD and fuse).
    void everySwitchingDeviceStatesItsBreakingCapacity()
    {
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT 'ElAutomat', Name, Description FROM ElAutomat"
                                       " UNION ALL SELECT 'ElUzo', Name, Description FROM ElUzo"
                                       " UNION ALL SELECT 'ElFuze', Name, Description FROM ElFuze"),
                        QStringLiteral("Тест."));
        QStringList silent;
        int devices = 0;
        while (q.Step()) {
            ++devices;
            const std::optional<double> capacity = StatedBreakingCapacity(q.Column(2).toString());
            if (!capacity || !(*capacity > 0.0))
                silent << QStringLiteral("%1 «%2»").arg(q.Column(0).toString(), q.Column(1).toString());
        }
        QCOMPARE(devices, 170 + 42 + 21);
        QVERIFY2(silent.isEmpty(), qPrintable(QString::number(silent.size()) + ": " + silent.join(QStringLiteral(", "))));
    }

    // The value of each device's standard series: ГОСТ IEC 60898-1 Icn of the
    // modular breakers (the seed's 4,5 kA, the series' 6 kA; a D-curve record
    // its own, not its C-curve neighbour's), the moulded-case class by rating
    // (ГОСТ Р 50030.2), ГОСТ IEC 61009-1 Icn of the RCDs, the fuse systems of
    // ГОСТ IEC 60269-2 at 500 V (cylindrical links up to 100 A, blade links above).
    void breakingCapacity_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("kiloamperes");
        QTest::newRow("seed modular C25") << "ElAutomat" << "ВА 3P C25" << 4.5;
        QTest::newRow("seed modular D25") << "ElAutomat" << "ВА 3P D25" << 6.0;
        QTest::newRow("series modular D25") << "ElAutomat" << "ВА 1P D25" << 6.0;
        QTest::newRow("moulded 100 A") << "ElAutomat" << "ВА 3P 100А" << 25.0;
        QTest::newRow("moulded 400 A") << "ElAutomat" << "ВА 3P 400А" << 35.0;
        QTest::newRow("moulded 1600 A, four poles") << "ElAutomat" << "ВА 4P 1600А" << 50.0;
        QTest::newRow("seed RCD") << "ElUzo" << "АВДТ 2P C25/30" << 6.0;
        QTest::newRow("series RCD") << "ElUzo" << "АВДТ4PC100/300" << 6.0;
        QTest::newRow("seed fuse 25 A") << "ElFuze" << "Пред. gG 25А" << 100.0;
        QTest::newRow("fuse 100 A") << "ElFuze" << "Пред. gG 100А" << 100.0;
        QTest::newRow("seed fuse 160 A") << "ElFuze" << "Пред. gG 160А" << 120.0;
        QTest::newRow("fuse 630 A") << "ElFuze" << "Пред. gG 630А" << 120.0;
    }
    void breakingCapacity()
    {
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(double, kiloamperes);
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT Description FROM %1 WHERE Name = ?").arg(table), QStringLiteral("Тест."));
        q.Bind(1, name);
        QVERIFY2(q.Step(), qPrintable(name));
        const std::optional<double> capacity = StatedBreakingCapacity(q.Column(0).toString());
        QVERIFY2(capacity, qPrintable(q.Column(0).toString()));
        QCOMPARE(*capacity, kiloamperes);
    }

    // The reader of a stated breaking capacity takes either decimal
    // separator: «4.5 кА» once read 5 kA (its digits after the point alone).
    void statedBreakingCapacityReadsEitherSeparator_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("kiloamperes");  // 0: none stated
        QTest::newRow("comma") << "Выключатель, характеристика C, 4,5 кА" << 4.5;
        QTest::newRow("point") << "Выключатель, характеристика C, 4.5 кА" << 4.5;
        QTest::newRow("12,5 kA") << "Выключатель, 12,5 кА" << 12.5;
        QTest::newRow("12.5 kA, trailing space") << "Выключатель, 12.5 кА " << 12.5;
        QTest::newRow("whole") << "Предохранитель gG, 100 кА" << 100.0;
        QTest::newRow("none") << "Рубильник 3P 100 А, 3 полюс(а)" << 0.0;
        QTest::newRow("kA not at the end") << "Выключатель 6 кА, 3 полюса" << 0.0;
    }
    void statedBreakingCapacityReadsEitherSeparator()
    {
        QFETCH(QString, description);
        QFETCH(double, kiloamperes);
        QCOMPARE(StatedBreakingCapacity(description).value_or(0.0), kiloamperes);
    }

    // Values worked out by hand from their source tables.
    void spotCheck_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<double>("expected");
        auto row = [](const char* tag, const char* table, const char* field, const char* name, double value) {
            QTest::newRow(tag) << QStringLiteral("SELECT %1 FROM %2 WHERE Name = '%3'")
                                      .arg(QLatin1String(field), QLatin1String(table), QString::fromUtf8(name))
                               << value;
        };
        // ПУЭ 1.3.6, copper cable in air: three-core 2,5 mm² 25 A; single-core 240 mm² 605 A.
        row("1.3.6 three-core", "ElWire", "PossibleLongCurrent", "ВВГнг 3x2,5", 25);
        row("1.3.6 single-core", "ElWire", "PossibleLongCurrent", "ВВГнг 1x240", 605);
        // ПУЭ 1.3.6 three-core 95 mm² 220 A, four-core 0,92 of it: 202,4 -> 202 A.
        row("1.3.6 four-core", "ElWire", "PossibleLongCurrent", "ВВГнг 4x95", 202);
        // ПУЭ 1.3.7, aluminium two-core in air 16 mm²: 70 A.
        row("1.3.7 two-core", "ElWire", "PossibleLongCurrent", "АВВГ 2x16", 70);
        // ПУЭ 1.3.4 / 1.3.5, wires laid openly: copper 95 mm² 330 A, aluminium 16 mm² 75 A.
        row("1.3.4 open copper", "PWire", "PossibleLongCurrent", "ПВ1 1x95", 330);
        row("1.3.5 open aluminium", "PWire", "PossibleLongCurrent", "АПВ 1x16", 75);
        // ГОСТ 22483 maximum resistance at 20 °C, classes 1 and 2: copper 50 mm² 0,387 ohm/km,
        // 16 mm² 1,15; aluminium 95 mm² 0,320, 50 mm² 0,641; aluminium 4 mm² from the 10 mm² row's
        // resistivity 3,08 × 10 / 4 = 7,70.
        row("copper resistance", "ElWire", "ActiveResistanceMain", "ВВГнг 4x50", 0.387);
        row("copper 16 mm²", "ElWire", "ActiveResistanceMain", "ВВГнг 4x16", 1.15);
        row("aluminium resistance", "ElWire", "ActiveResistanceMain", "АВВГ 4x95", 0.320);
        row("aluminium 50 mm²", "ElWire", "ActiveResistanceMain", "АВВГ 4x50", 0.641);
        row("aluminium 4 mm²", "ElWire", "ActiveResistanceMain", "АВВГ 3x4", 7.70);
        row("wire 10 mm²", "PWire", "ActiveResistanceMain", "ПВ1 1x10", 1.83);
        // The PEN fields hold the PEN core's own resistance, never a zero sequence: 4x16 1,15;
        // the thin core of 3x95+1x50 is 50 mm²: 0,387 ohm/km; ГОСТ 28249 reactance of 95 mm²: 0,057 ohm/km.
        row("PEN core of a four-core cable", "ElWire", "ActiveResistancePEN", "ВВГнг 4x16", 1.15);
        row("PEN core resistance", "ElWire", "ActiveResistancePEN", "ВВГнг 3x95+1x50", 0.387);
        row("reactance", "ElWire", "ReactiveResistanceMain", "ВВГнг 3x95+1x50", 0.057);
        // ГОСТ 28249, contact resistance of a 16 mm² cable termination: 0,085 mOhm.
        row("contact resistance", "ElWire", "ContactResistanceKZ", "ВВГнг 3x16+1x10", 0.085);
        // ГОСТ 28249 formulas, 250 kV*A, Pk 3,7 kW, uk 4,5 %: R1 = 3,7 × 0,16 / 250² × 10^6 = 9,47 mOhm;
        // X1 = √(4,5² − 1,48²) × 0,16 / 250 × 10^4 = 27,20 mOhm (the standard's table: 9,4 and 27,2).
        row("transformer R1", "ElTransformer", "ActiveResistanceDirect", "ТМГ-250/10/0,4 Д/Yн-11", 9.47);
        row("transformer X1", "ElTransformer", "ReactiveResistanceDirect", "ТМГ-250/10/0,4 Д/Yн-11", 27.2);
        // Д/Yн: zero sequence equal to the direct one.
        row("transformer X0", "ElTransformer", "ReactiveResistanceNull", "ТМГ-250/10/0,4 Д/Yн-11", 27.2);
        // 1600 kV*A, Pk 18 kW, uk 5,5 %: R1 = 18 × 0,16 / 1600² × 10^6 = 1,125; X1 = √(5,5² − 1,125²) × 0,1 = 5,38.
        row("large transformer X1", "ElTransformer", "ReactiveResistanceDirect", "ТМГ-1600/10/0,4 Д/Yн-11", 5.38);
        // ГОСТ 28249 release coils: up to 70 A 3,5 / 2 mOhm; 630 A takes the 1000 A row, 0,25 / 0,1 mOhm.
        row("breaker 63 A", "ElAutomat", "ActiveResistance", "ВА 3P C63", 3.5);
        row("breaker 630 A", "ElAutomat", "InductiveResistance", "ВА 3P 630А", 0.1);
        // Below 50 A: ГОСТ IEC 60898-1 table 15, largest loss per pole, R = P / In², not below the
        // 50 A row's 7 mOhm: 6 A 3 W 83,33; 16 A 3,5 W 13,67 (the seed's breaker and residual-current
        // device too); 25 A 4,5 W 7,2; 40 A 7,5 W 4,69 -> 7; reactance the 50 A row's 4,5.
        row("breaker 6 A", "ElAutomat", "ActiveResistance", "ВА 1P B6", 83.33);
        row("breaker 16 A", "ElAutomat", "ActiveResistance", "ВА 1P C16", 13.67);
        row("breaker 25 A", "ElAutomat", "ActiveResistance", "ВА 3P C25", 7.2);
        row("breaker 40 A", "ElAutomat", "ActiveResistance", "ВА 3P C40", 7.0);
        row("breaker 16 A reactance", "ElAutomat", "InductiveResistance", "ВА 1P C16", 4.5);
        row("residual-current device 16 A", "ElUzo", "ActiveResistance", "АВДТ 2P C16/10", 13.67);
        // ГОСТ 28249, transformers 6…10/0,4 kV with Y/Yн-0: 160 kV*A R0 151, X0 367 mOhm;
        // 25 kV*A at 6 kV X0 1930; 630 kV*A R1 3,1 and FullResistanceTransformer
        // √((2·3,1 + 30,2)² + (2·13,6 + 95,8)²)/3 = √(36,4² + 123²)/3 = 128,27/3 = 42,76.
        row("Y/Yн 160 R0", "ElTransformer", "ActiveResistanceNull", "ТМГ-160/10/0,4 Y/Yн-0", 151);
        row("Y/Yн 160 X0", "ElTransformer", "ReactiveResistanceNull", "ТМГ-160/10/0,4 Y/Yн-0", 367);
        row("Y/Yн 25 at 6 kV X0", "ElTransformer", "ReactiveResistanceNull", "ТМГ-25/6/0,4 Y/Yн-0", 1930);
        row("Y/Yн 630 R1", "ElTransformer", "ActiveResistanceDirect", "ТМГ-630/10/0,4 Y/Yн-0", 3.1);
        row("Y/Yн 630 loop", "ElTransformer", "FullResistanceTransformer", "ТМГ-630/10/0,4 Y/Yн-0", 42.76);
        row("Y/Yн connection", "ElTransformer", "ConnectingScheme", "ТМГ-100/6/0,4 Y/Yн-0", 1);
        // ПУЭ 1.3.31, copper bar 60x6 on edge: 1125 A.
        row("copper bar", "EBus", "PossibleLongCurrent", "Шина медная 60x6", 1125);
        // ГОСТ Р 50571.5.52 table B.52.4, method C, three-core 240 mm²: copper 403 A, aluminium 305 A;
        // four-core 0,92 of it: 370,8 -> 370 A and 280,6 -> 280 A.
        row("B.52.4 three-core copper", "ElWire", "PossibleLongCurrent", "ВВГнг 3x240", 403);
        row("B.52.4 four-core copper", "ElWire", "PossibleLongCurrent", "ВВГнг 4x240", 370);
        row("B.52.4 four-core aluminium", "ElWire", "PossibleLongCurrent", "АВВГ 4x240", 280);
        // ГОСТ 22483: copper 240 mm² 0,0754 ohm/km; the 120 mm² thin core 0,153.
        row("240 mm² resistance", "ElWire", "ActiveResistanceMain", "ВВГнг 3x240+1x120", 0.0754);
        row("240 mm² thin core", "ElWire", "ActiveResistancePEN", "ВВГнг 3x240+1x120", 0.153);
        // ГОСТ 28249, complete bus ducts, 1250 A: r1 0,034, x1 0,016, loop 0,068 / 0,053 mOhm/m; the
        // PEN fields the loop less the phase, 0,034 and 0,037; the loop √(0,068² + 0,053²) = 0,0862.
        row("bus duct r1", "EBusWire", "ActiveResistanceMain", "Шинопровод магистральный 1250 А", 0.034);
        row("bus duct loop x less phase", "EBusWire", "ReactiveResistancePEN", "Шинопровод магистральный 1250 А", 0.037);
        row("bus duct loop", "EBusWire", "FullResistance", "Шинопровод магистральный 1250 А", 0.0862);
        // 630 A distribution duct: x1 0,13; 3200 A main duct: loop x 0,044 less 0,007 = 0,037.
        row("distribution duct x1", "EBusWire", "ReactiveResistanceMain", "Шинопровод распределительный 630 А", 0.13);
        row("main duct 3200 A", "EBusWire", "ReactiveResistancePEN", "Шинопровод магистральный 3200 А", 0.037);
        // ГОСТ IEC 60269-2, largest rated power dissipation, R = P / In²: 10x38 link 3 W at 25 A
        // 4,8 mOhm; 22x58 link 9,5 W at 100 A 0,95 mOhm; size 3 link 48 W at 630 A 0,121 mOhm.
        row("fuse 25 A", "ElFuze", "ActiveResistance", "Пред. gG 25А", 4.8);
        row("fuse 100 A", "ElFuze", "ActiveResistance", "Пред. gG 100А", 0.95);
        row("fuse 630 A", "ElFuze", "ActiveResistance", "Пред. gG 630А", 0.121);
    }
    void spotCheck()
    {
        QFETCH(QString, query);
        QFETCH(double, expected);
        const double value = norm(query);
        QVERIFY2(std::abs(value - expected) < 0.006, qPrintable(QString::number(value)));
    }
};

QTEST_MAIN(TestNormativeCatalogue)
#include "tst_NormativeCatalogue.moc"
