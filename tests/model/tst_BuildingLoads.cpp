// Building loads after SP 31-110-2003 against the tables shipped in Data/Sp
// (values quoted from dist/coefficients/sp/*.csv in each case) and the
// building's row after its load calculation.
#include "data/SpTables.h"
#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "support/TestRuntime.h"

#include <QMap>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <numeric>
#include <memory>

namespace {

bool near(double a, double b, double eps = 1e-6) { return std::abs(a - b) < eps; }

TEHouse* addFlats(TEShieldPower& b, int count, double area, int stove, const QString& table, int tag = 0)
{
    auto h = std::make_unique<TEHouse>();
    h->FlatCount = count;
    h->FlatArea = area;
    h->StoveKind = stove;
    h->SpTableName = table;
    h->Tag = tag;
    return b.Houses.Add(std::move(h));
}

TEEliteHouse* addComfortFlats(TEShieldPower& b, int count, double power, bool table, double kc, int tag = 0)
{
    auto h = std::make_unique<TEEliteHouse>();
    h->FlatCount = count;
    h->FlatPower = power;
    h->UseSpTable = table;
    h->Kc = kc;
    h->Tag = tag;
    return b.EliteHouses.Add(std::move(h));
}

const QString kNaturalGas = "\\ApartmentsNaturalGaze.xml";
const QString kElectric = "\\ApartmentsElectricPower8,5кВт.xml";

}  // namespace

class TestBuildingLoads : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> runtime;
    std::unique_ptr<TSpTables> tables;  // SpTables while it lives

    // An SP table of the private runtime without rows.
    void writeEmptyTable(const QString& file, const QString& keyField, const QString& valueField)
    {
        QFile f(runtime->Path("Data/Sp/" + file));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                               "<FIELDS><FIELD attrname=\"%1\" fieldtype=\"r8\"/><FIELD attrname=\"%2\" "
                               "fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>")
                    .arg(keyField, valueField)
                    .toUtf8());
    }

private slots:
    // Notes read numbers as the program shows them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        runtime = std::make_unique<TestRuntime>();
        tables = std::make_unique<TSpTables>();
    }
    void cleanup()
    {
        tables.reset();
        runtime.reset();
    }

    void flatCountKeys_data()
    {
        QTest::addColumn<int>("flats");
        QTest::addColumn<int>("specificKey");
        QTest::addColumn<int>("koKey");
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("5") << 5 << 1 << 3;
        QTest::newRow("7: up to 9, down to 6") << 7 << 9 << 6;
        QTest::newRow("24") << 24 << 24 << 24;
        QTest::newRow("25") << 25 << 40 << 24;
        QTest::newRow("601") << 601 << 1000 << 600;
    }
    void flatCountKeys()
    {
        QFETCH(int, flats);
        QFETCH(int, specificKey);
        QFETCH(int, koKey);
        QCOMPARE(TEShieldPower::SpecificLoadCountKey(flats), specificKey);
        QCOMPARE(TEShieldPower::KoCountKey(flats), koKey);
    }

    // Table 6.1 for electric stoves read at every number of flats the ladder
    // has a case for: the columns, between them (the note's interpolation,
    // both columns read), below the first and above the last column.
    void specificLoadInterpolatesBetweenColumns_data()
    {
        QTest::addColumn<int>("flats");
        QTest::addColumn<double>("specific");
        QTest::addColumn<QList<int>>("keys");  // the columns read
        QTest::newRow("3: column 1-5") << 3 << 10.0 << QList<int>{1};
        QTest::newRow("6: column 6") << 6 << 5.1 << QList<int>{6};
        // 7 between 6 (5,1) and 9 (3,8): 5,1 − 1,3 × 1/3 = 4,66667
        QTest::newRow("7") << 7 << 5.1 - 1.3 / 3 << QList<int>{6, 9};
        // 21 between 18 (2,6) and 24 (2,2): 2,6 − 0,4 × 3/6 = 2,4
        QTest::newRow("21") << 21 << 2.4 << QList<int>{18, 24};
        // 48 between 40 (1,95) and 60 (1,7): 1,95 − 0,25 × 8/20 = 1,85
        QTest::newRow("48") << 48 << 1.85 << QList<int>{40, 60};
        QTest::newRow("1000: the last column") << 1000 << 1.19 << QList<int>{1000};
        QTest::newRow("1200: above the last column") << 1200 << 1.19 << QList<int>{1000};
    }
    void specificLoadInterpolatesBetweenColumns()
    {
        QFETCH(int, flats);
        QFETCH(double, specific);
        QFETCH(QList<int>, keys);
        const QMap<int, double> table{{1, 10.0},  {6, 5.1},   {9, 3.8},    {12, 3.2},   {15, 2.8},  {18, 2.6},   {24, 2.2},
                                      {40, 1.95}, {60, 1.7},  {100, 1.5},  {200, 1.36}, {400, 1.27}, {600, 1.23},
                                      {1000, 1.19}};
        QList<int> read;
        const double value = TEShieldPower::SpecificLoadByCount(flats, [&](int key) {
            read << key;
            return table.value(key, -1.0);
        });
        QVERIFY2(near(value, specific), qPrintable(QString::number(value)));
        std::sort(read.begin(), read.end());
        QCOMPARE(read, keys);
    }

    void ordinaryFlats_data()
    {
        QTest::addColumn<int>("flats");
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("stove");
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("power");
        // Table 6.1 by the number of flats, a number between two columns
        // interpolated between them (the table's note).
        // Natural gas, 10 flats between 9 (2,3) and 12 (2,0): 2,3 − 0,3 × 1/3
        // = 2,2; 80 m2: 1 + 20 * 0.01 = 1.2; 2.2 * 1.2 * 10 = 26.4 (24 with
        // the column 12's 2,0).
        QTest::newRow("10 gas flats of 80 m2") << 10 << 80.0 << 1 << kNaturalGas << 26.4;
        // 100 m2: 1.4 capped at 1.25; 2.2 * 1.25 * 10 = 27.5.
        QTest::newRow("100 m2: factor capped") << 10 << 100.0 << 1 << kNaturalGas << 27.5;
        // Electric stoves, 10 flats between 9 (3,8) and 12 (3,2): 3,8 − 0,6 × 1/3
        // = 3,6; 80 m2: 1 + 20 * 0.005 = 1.1; 3.6 * 1.1 * 10 = 39.6.
        QTest::newRow("electric stoves") << 10 << 80.0 << 3 << "\\ApartmentsElectricPower8,5кВт.xml" << 39.6;
        // 7 flats between 6 (2,8) and 9 (2,3): 2,8 − 0,5 × 1/3 = 2,63333; × 7 = 18,4333.
        QTest::newRow("7 flats between the columns 6 and 9") << 7 << 50.0 << 1 << kNaturalGas << 7 * (2.8 - 0.5 / 3);
        // A column's own number takes the column: 12 gas flats 2,0 × 12 = 24.
        QTest::newRow("12 flats: column 12") << 12 << 50.0 << 1 << kNaturalGas << 24.0;
        // Up to 5 flats the column 1-5: 4,5 × 5 = 22,5; 6 flats the column 6: 2,8 × 6 = 16,8.
        QTest::newRow("5 flats: column 1-5") << 5 << 50.0 << 1 << kNaturalGas << 22.5;
        QTest::newRow("6 flats: column 6") << 6 << 50.0 << 1 << kNaturalGas << 16.8;
    }
    void ordinaryFlats()
    {
        QFETCH(int, flats);
        QFETCH(double, area);
        QFETCH(int, stove);
        QFETCH(QString, table);
        QFETCH(double, power);
        TEShieldPower b;
        b.HasEliteFlats = false;
        addFlats(b, flats, area, stove, table);
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);  // ordinary flats alone take no Ko
        QVERIFY2(near(P, power), qPrintable(QString::number(P)));
        QCOMPARE(Q, 0.0);
        QVERIFY(near(b.FlatsPower, power));
    }

    // Flats of several stove kinds in one building: each group on its own
    // table 6.1 file and area factor, each kind at its table's value for
    // the building's whole number of flats, whatever the groups' order
    // (dist/coefficients/SOURCES.md). Before, the building took the table
    // of its last group for all: 16,8 or 30,6 for the 5 + 1 below.
    void flatsOfSeveralStoveKinds_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QList<double>>("areas");
        QTest::addColumn<double>("power");
        // 6 flats: electric 5,1, gas 2,8 (column 6): 5 × 5,1 + 1 × 2,8 = 28,3.
        QTest::newRow("5 electric, 1 gas") << QList<int>{5, 1} << QStringList{kElectric, kNaturalGas}
                                           << QList<double>{50, 50} << 28.3;
        QTest::newRow("1 gas, 5 electric") << QList<int>{1, 5} << QStringList{kNaturalGas, kElectric}
                                           << QList<double>{50, 50} << 28.3;
        // Two electric groups and a gas one between: 9 flats, column 9 (3,8;
        // 2,3): (2 + 4) × 3,8 + 3 × 2,3 = 22,8 + 6,9 = 29,7.
        QTest::newRow("electric, gas, electric") << QList<int>{2, 3, 4} << QStringList{kElectric, kNaturalGas, kElectric}
                                                 << QList<double>{50, 50, 50} << 29.7;
        // Area factors by each group's stove: electric 80 m² 1 + 20 × 0,01 × 0,5
        // = 1,1 (3 × 1,1 = 3,3), gas 80 m² 1 + 20 × 0,01 = 1,2 (3 × 1,2 = 3,6);
        // 6 flats: 3,3 × 5,1 + 3,6 × 2,8 = 16,83 + 10,08 = 26,91.
        QTest::newRow("area factor by stove") << QList<int>{3, 3} << QStringList{kElectric, kNaturalGas}
                                              << QList<double>{80, 80} << 26.91;
    }
    void flatsOfSeveralStoveKinds()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, tables);
        QFETCH(QList<double>, areas);
        QFETCH(double, power);
        TEShieldPower b;
        b.HasEliteFlats = false;
        for (int i = 0; i < counts.size(); ++i)
            addFlats(b, counts[i], areas[i], tables[i] == kElectric ? 3 : 1, tables[i], i + 1);
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, power), qPrintable(QString::number(P)));
        QVERIFY(near(b.FlatsPower, power));
        // The makeup keeps each kind; read back it combines to the same load.
        const std::optional<TBuildingMakeup> kept = TBuildingMakeup::FromText(b.DesignMakeup.ToText());
        QVERIFY(kept.has_value());
        QCOMPARE(kept->Flats.size(), QSet<QString>(tables.cbegin(), tables.cend()).size());
        QCOMPARE(kept->FlatCount(), std::accumulate(counts.cbegin(), counts.cend(), 0));
        QCOMPARE(kept->ToText(), b.DesignMakeup.ToText());
        QVERIFY(near(kept->OwnP, power));
    }

    // A project saved before several kinds were kept holds one object of
    // flats: it reads as it is and is written back in the same form, so
    // files of one stove kind do not change.
    void makeupOfAnOlderProjectReadsAsItIs()
    {
        const QString older = QStringLiteral(
            "{\"flats\":{\"cos\":0.98,\"e\":12,\"n\":12,\"table\":\"\\\\ApartmentsElectricPower8,5кВт.xml\"},"
            "\"makeup\":1,\"own\":{\"p\":38.4,\"q\":7.8}}");
        const std::optional<TBuildingMakeup> m = TBuildingMakeup::FromText(older);
        QVERIFY(m.has_value());
        QCOMPARE(m->Flats.size(), 1);
        QCOMPARE(m->Flats[0].Table, kElectric);
        QCOMPARE(m->Flats[0].Count, 12);
        QCOMPARE(m->Flats[0].Equivalent, 12.0);
        QCOMPARE(m->Flats[0].Cos, 0.98);
        QCOMPARE(m->ToText(), older);
        QVERIFY(m->Defaults.IsEmpty());  // it kept none, so an open names none
        // A default that is no default is left out; the makeup stays.
        const std::optional<TBuildingMakeup> damaged = TBuildingMakeup::FromText(QStringLiteral(
            "{\"defaults\":[{\"table\":\"x.xml\"},7],\"makeup\":1,\"own\":{\"p\":38.4,\"q\":7.8}}"));
        QVERIFY(damaged.has_value());
        QVERIFY(damaged->Defaults.IsEmpty());
        QCOMPARE(damaged->OwnP, 38.4);
        // A list of kinds with one that is no number is no makeup.
        QVERIFY(!TBuildingMakeup::FromText(QStringLiteral(
                    "{\"flats\":[{\"n\":1,\"e\":1,\"cos\":2,\"table\":\"x\"}],\"makeup\":1}"))
                     .has_value());
    }

    // A row left empty counts nothing (before: a comfort group of 1 flat
    // with no declared power entered at its stand-in 1 kW, 0,84 kW with its
    // Kc and 1,05; lifts with no power at 1 kW; sanitary motors at 1 kW,
    // 0,9 kW). An empty comfort group is no comfort flat either: beside 5
    // comfort flats of 10 kW (typed Kc 1) the Ko stays that of 5 (column
    // 1-5: 1), 1,05 × 50 = 52,5, where counting it gave Ko of 6 (0,51):
    // 1,05 × 0,51 × 50 = 26,775.
    void emptyRowsCountNothing_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("power");
        QTest::newRow("empty comfort group") << "comfort" << 0.0;
        QTest::newRow("empty comfort group beside 5 flats") << "comfort beside" << 52.5;
        QTest::newRow("empty lifts") << "lifts" << 0.0;
        QTest::newRow("empty lifts from 12 floors") << "lifts 13" << 0.0;
        QTest::newRow("empty sanitary") << "sanitary" << 0.0;
    }
    void emptyRowsCountNothing()
    {
        QFETCH(QString, row);
        QFETCH(double, power);
        TEShieldPower b;
        b.HasFlats = false;
        b.HasEliteFlats = row.startsWith("comfort");
        if (row == "comfort beside")
            addComfortFlats(b, 5, 10.0, false, 1.0, 1);
        if (b.HasEliteFlats)
            b.EliteHouses.Add(std::make_unique<TEEliteHouse>());  // the wizard's new group, its rows empty
        if (row == "lifts")
            b.Lfts12 = std::make_unique<TELfts12>();
        if (row == "lifts 13")
            b.Lfts13 = std::make_unique<TELfts13>();
        if (row == "sanitary")
            b.Sanitary = std::make_unique<TESanitaryEquipment>();
        double P = -1, Q = -1;
        const TDefaultCoefficients defaults = b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, power), qPrintable(QString::number(P)));
        // Nothing looked up for it, so no default is named for it either.
        QVERIFY(defaults.IsEmpty());
    }

    void comfortFlats_data()
    {
        QTest::addColumn<bool>("kcTable");
        QTest::addColumn<bool>("koTable");
        QTest::addColumn<double>("power");
        // 25 kW -> key 30 -> Kc 0.6; Ko of 4 flats: key 3 -> 1 ("\KOdnovremGaz.xml");
        // 1.05 * 0.6 * 25 * 4 * 1 = 63.
        QTest::newRow("both tables") << true << true << 63.0;
        // Manual Kc 0.5 and Ko 0.8: 1.05 * (0.5 * 25 * 4) * 0.8 = 42.
        QTest::newRow("manual Kc and Ko") << false << false << 42.0;
    }
    void comfortFlats()
    {
        QFETCH(bool, kcTable);
        QFETCH(bool, koTable);
        QFETCH(double, power);
        TEShieldPower b;
        b.HasFlats = false;
        b.UseKoTable = koTable;
        b.Ko = 0.8;
        b.EliteFlatsCos = 0.8;
        addComfortFlats(b, 4, 25.0, kcTable, 0.5);
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, power), qPrintable(QString::number(P)));
        QVERIFY(near(Q, power * 0.75));  // tan of cos 0.8
    }

    // Both kinds, each by its own rule, then added: comfort 1 × 10 × 2 = 20
    // at 1,05 × Ko of the 2 comfort flats (column 1: 1) = 21; ordinary 5
    // gas flats at table 6.1's column 1-5: 4,5 × 5 = 22,5; the building
    // 43,5 (it took Ko of all 7 flats, column 6: 0,51 × 42,5 = 21,675, less
    // than either kind alone). Typed, each kind is held at its own figure
    // for the lines above: a specific load of 3 kW, 3 × 5 = 15, beside a
    // Ko of 0,5, 1,05 × 20 × 0,5 = 10,5.
    void bothKindsOfFlatsEachByItsOwnRule()
    {
        TEShieldPower b;
        addComfortFlats(b, 2, 10.0, false, 1.0);
        addFlats(b, 5, 50.0, 1, kNaturalGas);
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, 43.5), qPrintable(QString::number(P)));
        QCOMPARE(b.DesignMakeup.FlatCount(), 5);
        QCOMPARE(b.DesignMakeup.ComfortCount, 2);
        QCOMPARE(b.DesignMakeup.HeldFlats, 0);

        b.UseSpecificLoadTable = false;
        b.SpecificLoad = 3.0;
        b.UseKoTable = false;
        b.Ko = 0.5;
        b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, 25.5), qPrintable(QString::number(P)));
        const std::optional<TBuildingMakeup> kept = TBuildingMakeup::FromText(b.DesignMakeup.ToText());
        QVERIFY(kept.has_value());
        QCOMPARE(kept->FlatCount(), 0);
        QCOMPARE(kept->ComfortCount, 0);
        QCOMPARE(kept->HeldFlats, 7);
        QVERIFY(near(kept->HeldP, 25.5));
        QVERIFY(near(kept->OwnP, 25.5));
    }

    void liftsAndSanitaryAreAddedAfterKo()
    {
        TEShieldPower b;
        b.HasEliteFlats = false;
        b.HasFlats = false;
        b.Lfts12 = std::make_unique<TELfts12>();
        b.Lfts12->Count = 3;
        b.Lfts12->UnitPower = 10.0;
        b.Lfts12->Cos = 0.8;
        b.Sanitary = std::make_unique<TESanitaryEquipment>();
        b.Sanitary->Count = 4;
        b.Sanitary->InstalledPower = 20.0;
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        // Lifts without flats take their whole load (the 0,9 of
        // Рр.ж.д = Ркв + 0,9·Рс is their share beside flats): 3 -> Kc 0.8;
        // 0.8 * 3 * 10 = 24, Q = 24 * 0.75 = 18.
        // Sanitary: 4 -> key 5 -> 0.8; 0.8 * 20 * 0.9 = 14.4, cos 1.
        QVERIFY2(near(P, 38.4), qPrintable(QString::number(P)));
        QVERIFY(near(Q, 18.0));
        QVERIFY(near(b.Lfts12->GetFullPower(), 30.0));  // √(24² + 18²)
        QCOMPARE(b.Sanitary->Kc, 0.8);                  // the table's Kc is kept
        // A switched-off table gives the stored Kc.
        b.Sanitary->UseSpTable = false;
        b.Sanitary->Kc = 0.5;
        QVERIFY(near(b.Sanitary->GetActivePower(), 9.0));
        // A residential building with nothing in it sums to 0.
        TEShieldPower empty;
        empty.SumDesignLoad(P, Q);
        QCOMPARE(P, 0.0);
    }

    void publicNetworks_data()
    {
        QTest::addColumn<double>("installed");
        QTest::addColumn<double>("power");
        // "\Lighting_1.xml": 30 kW -> key 50 -> Kc 0.5; 600 kW -> key 500 -> Kc 0.3.
        QTest::newRow("30 kW") << 30.0 << 15.0;
        QTest::newRow("600 kW") << 600.0 << 180.0;
    }
    void publicNetworks()
    {
        QFETCH(double, installed);
        QFETCH(double, power);
        TELightingNetwork lighting;
        lighting.InstalledPower = installed;
        QVERIFY(near(lighting.GetActivePower(), power));
        lighting.UseSpTable = false;
        lighting.Kc = 0.9;
        QVERIFY(near(lighting.GetActivePower(), 0.9 * installed));
        // 100 sockets * 0.06 kW * Kc 0.2 = 1.2 kW, cos 1: Q 0.
        TEWallPlugNetwork sockets;
        sockets.Count = 100;
        QVERIFY(near(sockets.GetActivePower(), 1.2));
        QCOMPARE(sockets.GetReactivePower(), 0.0);
    }

    void categoryFourTable_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("motors");
        QTest::addColumn<QString>("table");
        QTest::newRow("84") << 84.0 << false << "\\PowerEquipment_4_84.xml";
        QTest::newRow("84.5, motors") << 84.5 << true << "\\PowerEquipment_4_100_30.xml";
        QTest::newRow("84.5") << 84.5 << false << "\\PowerEquipment_4_100.xml";
        QTest::newRow("74") << 74.0 << false << "\\PowerEquipment_4_74.xml";
        QTest::newRow("49") << 49.0 << false << "\\PowerEquipment_4_49.xml";
        QTest::newRow("24") << 24.0 << false << "\\PowerEquipment_4_24.xml";
    }
    void categoryFourTable()
    {
        QFETCH(double, share);
        QFETCH(bool, motors);
        QFETCH(QString, table);
        TELinesPower4 line;
        line.SharePercent = share;
        line.HasMotorsOver30kW = motors;
        QCOMPARE(line.GetTableName(), table);
    }

    void publicBuildingSum()
    {
        TEShieldPower b;
        b.IsResidential = false;
        b.PublicBuildings = std::make_unique<TEPublicBuildings>();
        TEPublicBuildings& pb = *b.PublicBuildings;
        pb.LightingNetwork = std::make_unique<TELightingNetwork>();
        pb.LightingNetwork->InstalledPower = 30.0;  // 15 kW
        pb.WallPlugNetwork = std::make_unique<TEWallPlugNetwork>();
        pb.WallPlugNetwork->Count = 100;  // 1.2 kW
        auto stage = std::make_unique<TELinesPower8>();
        stage->Count = 4;  // key 5 -> Kc 0.2
        stage->InstalledPower = 50.0;  // 10 kW
        pb.Lines[TEPublicBuildings::LineIndex(8)] = std::move(stage);
        auto shops = std::make_unique<TELinesPower4>();
        shops->SharePercent = 84.5;
        shops->HasMotorsOver30kW = true;
        shops->Count = 4;  // rounded to 5 on the ladder -> Kc 0.7
        shops->InstalledPower = 100.0;  // 70 kW
        shops->Cos = 0.8;  // Q 52.5
        pb.Lines[TEPublicBuildings::LineIndex(4)] = std::move(shops);
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, 15.0 + 1.2 + 10.0 + 70.0), qPrintable(QString::number(P)));
        QVERIFY(near(Q, 52.5));
    }

    void buildingRowLoads_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<double>>("powers");
        QTest::addColumn<QList<double>>("currents");
        QTest::addColumn<double>("ip");
        // Code 2: one phase at 220 V: 11000 / 220 = 50 A on B.
        QTest::newRow("phase B") << 2 << QList<double>{0, 11, 0} << QList<double>{0, 50, 0} << 50.0;
        // Code 123: 11 / 3 kW a phase, 11000 / 660 = 16.667 A each.
        QTest::newRow("three phases") << 123 << QList<double>{11 / 3.0, 11 / 3.0, 11 / 3.0}
                                      << QList<double>{11000 / 660.0, 11000 / 660.0, 11000 / 660.0}
                                      << 11000 / 660.0;
    }
    void buildingRowLoads()
    {
        QFETCH(int, code);
        QFETCH(QList<double>, powers);
        QFETCH(QList<double>, currents);
        QFETCH(double, ip);
        ModelFixture f;
        const int shield = f.Shield(1, 1);
        const int fider = f.OutFider(shield, 0, {{"idFiderTable", 60}});
        const int row = f.Row({{"Type", 8}, {"idConnectionToFider", fider}, {"Pp", 11.0}, {"CosMain", 1.0}});
        f.Catalog.Phases.insert(60, code);
        TEShieldPower b;
        b.id = row;
        b.CalcLoads();
        const char* P[] = {"PowerA", "PowerB", "PowerC"};
        const char* I[] = {"IA", "IB", "IC"};
        for (int k = 0; k < 3; ++k) {
            QVERIFY2(near(f.Get(row, P[k]).toDouble(), powers[k], 1e-5), P[k]);
            QVERIFY2(near(f.Get(row, I[k]).toDouble(), currents[k], 1e-3), I[k]);
        }
        QVERIFY(near(f.Get(row, "Ip").toDouble(), ip, 1e-3));
        QCOMPARE(f.Get(row, "Qp").toDouble(), 0.0);
        QVERIFY(near(f.Get(row, "Sp").toDouble(), 11.0, 1e-5));
        QVERIFY(near(f.Get(row, "nPhi2").toDouble(), 121.0, 1e-4));
        QCOMPARE(f.Get(row, "CountConnectConsumer").toInt(), 1);
        QCOMPARE(f.Get(row, "isConsumer").toBool(), true);
        QVERIFY(near(f.Get(fider, "Pp").toDouble(), 11.0, 1e-5));
        QVERIFY(near(f.Get(fider, "Ip").toDouble(), ip, 1e-3));
        QCOMPARE(f.Get(fider, "SpCos").toDouble(), 1.0);
    }

    void findFlatGroupsByTag()
    {
        TEShieldPower b;
        TEHouse* second = addFlats(b, 1, 50, 1, kNaturalGas, 7);
        addFlats(b, 1, 50, 1, kNaturalGas, 7);
        addComfortFlats(b, 1, 10, false, 1.0, 3);
        QCOMPARE(FindHouse(b.Houses, 7), second);
        QCOMPARE(FindHouse(b.Houses, 8), nullptr);
        QVERIFY(FindEliteHouse(b.EliteHouses, 3) != nullptr);
        QCOMPARE(FindEliteHouse(b.EliteHouses, 4), nullptr);
        TEShieldPower none;
        QCOMPARE(FindEliteHouse(none.EliteHouses, 3), nullptr);
    }

    // Lifts take 0,9 of their load only where they are added to flats, and
    // the building keeps what it is made of for the lines above. 10 gas
    // flats of 50 m² (table 6.1, column 12 for 10 flats), 3 lifts of 10 kW
    // (Kc 0,8, cos 0,8: 24 kW, 18 kvar): P = Ркв + 0,9 × 24 = Ркв + 21,6.
    // A public building's lifts are no residential power load: their whole 24.
    void liftsTakeTheirShareOnlyBesideFlats()
    {
        TEShieldPower b;
        b.HasEliteFlats = false;
        addFlats(b, 10, 50.0, 1, kNaturalGas);
        b.Lfts12 = std::make_unique<TELfts12>();
        b.Lfts12->Count = 3;
        b.Lfts12->UnitPower = 10.0;
        b.Lfts12->Cos = 0.8;
        double P = 0, Q = 0;
        b.SumDesignLoad(P, Q);
        const double flats = b.GetFlatsPower();
        QVERIFY(flats > 0.0);
        QVERIFY2(near(P, flats + 21.6), qPrintable(QString::number(P)));
        const std::optional<TBuildingMakeup> kept = TBuildingMakeup::FromText(b.DesignMakeup.ToText());
        QVERIFY(kept.has_value());
        QCOMPARE(kept->FlatCount(), 10);
        QCOMPARE(kept->Flats.size(), 1);
        QCOMPARE(kept->Flats[0].Table, kNaturalGas);
        QVERIFY(near(kept->Flats[0].Equivalent, 10.0));  // 50 m²: area factor 1
        QVERIFY(near(kept->LiftsP, 24.0));
        QVERIFY(near(kept->LiftsQ, 18.0));
        QVERIFY(near(kept->OwnP, P));
        QVERIFY(!TBuildingMakeup::FromText(QString()).has_value());

        TEShieldPower pub;
        pub.IsResidential = false;
        pub.PublicBuildings = std::make_unique<TEPublicBuildings>();
        pub.Lfts12 = std::make_unique<TELfts12>();
        pub.Lfts12->Count = 3;
        pub.Lfts12->UnitPower = 10.0;
        pub.Lfts12->Cos = 0.8;
        pub.SumDesignLoad(P, Q);
        QVERIFY2(near(P, 24.0), qPrintable(QString::number(P)));
        QVERIFY(pub.DesignMakeup.IsEmpty());
    }

    // Every table a building reads may lack the row for its key; the design
    // load then takes the default and SumDesignLoad names it (table, key,
    // value), which the SP result window later shows. Each case empties the
    // one table it reads. By hand: lighting 12 kW (key 15) at Kc 1 = 12;
    // 2 comfort flats of 25 kW (key 30) at Kc 1, Ko typed 1: 1,05 × 50 = 52,5;
    // 10 gas flats (key 12) without a specific load: 0; 2 lifts (key 2) of
    // 10 kW at Kc 1, without flats: 2 × 10 = 20; sanitary 20 kW, 4 items (key 5),
    // typed Kc 0,7 kept: 0,7 × 20 × 0,9 = 12,6; a typed Kc reads no table.
    void eachBuildingTableNamesItsDefault_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("valueField");
        QTest::addColumn<double>("power");
        QTest::addColumn<QStringList>("notes");
        // A note names the load by the kind the user chose (the table's
        // category; the file only for a table of none) and its quantity.
        const auto note = [](const QString& coefficient, const QString& load, const QString& quantity,
                             const QString& value) {
            return QStringLiteral("%1 для %2 при %3 нет в таблицах СП 31-110-2003: принят %1 = %4")
                .arg(coefficient, load, quantity, value);
        };
        QTest::newRow("lighting network") << "lighting" << "Lighting_7k.xml" << "Py" << "Kc" << 12.0
            << QStringList{note("Кс", "освещения «Общежитии коридорного типа»", "установленной мощности 15 кВт", "1")};
        QTest::newRow("comfort flats") << "comfort" << "Lighting_7kpk.xml" << "Py" << "Kc" << 52.5
            << QStringList{note("Кс", "освещения «Квартиры повышенной комфортности»", "установленной мощности 30 кВт",
                                "1")};
        QTest::newRow("specific load of flats") << "flats" << "ApartmentsNaturalGaze.xml" << "countApartments"
            << "YdKBT" << 0.0
            << QStringList{note("Ркв.уд", "таблицы ApartmentsNaturalGaze.xml", "количестве квартир 10", "0")};
        QTest::newRow("lifts") << "lifts" << "PowerEquipment_6_L_1_12.xml" << "Count" << "Kc" << 20.0
            << QStringList{note("Кс", "электроприемников «Пассажирских и грузовых лифтов (до 12 этажей), транспортеров»",
                                "количестве 2 шт.", "1")};
        QTest::newRow("sanitary keeps its typed Kc") << "sanitary" << "SanitaryKc.xml" << "Count" << "Kc" << 12.6
            << QStringList{note("Кс", "таблицы SanitaryKc.xml", "количестве 5 шт.", "0,7")};
        QTest::newRow("typed Kc reads no table") << "typed" << "Lighting_7kpk.xml" << "Py" << "Kc" << 26.25
            << QStringList();
    }
    void eachBuildingTableNamesItsDefault()
    {
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, keyField);
        QFETCH(QString, valueField);
        QFETCH(double, power);
        QFETCH(QStringList, notes);
        writeEmptyTable(table, keyField, valueField);
        TEShieldPower b;
        b.HasFlats = item == "flats";
        b.HasEliteFlats = item == "comfort" || item == "typed";
        b.UseKoTable = false;
        b.Ko = 1.0;
        if (item == "lighting") {
            b.IsResidential = false;
            b.PublicBuildings = std::make_unique<TEPublicBuildings>();
            b.PublicBuildings->LightingNetwork = std::make_unique<TELightingNetwork>();
            b.PublicBuildings->LightingNetwork->LightingSpTableName = "\\Lighting_7k.xml";
            b.PublicBuildings->LightingNetwork->InstalledPower = 12.0;
        } else if (item == "comfort" || item == "typed") {
            addComfortFlats(b, 2, 25.0, item == "comfort", 0.5);
        } else if (item == "flats") {
            addFlats(b, 10, 50.0, 1, kNaturalGas);
        } else if (item == "lifts") {
            b.Lfts12 = std::make_unique<TELfts12>();
            b.Lfts12->Count = 2;
            b.Lfts12->UnitPower = 10.0;
        } else if (item == "sanitary") {
            b.Sanitary = std::make_unique<TESanitaryEquipment>();
            b.Sanitary->Count = 4;
            b.Sanitary->InstalledPower = 20.0;
            b.Sanitary->Kc = 0.7;
        }
        double P = 0, Q = 0;
        const TDefaultCoefficients defaults = b.SumDesignLoad(P, Q);
        QVERIFY2(near(P, power), qPrintable(QString::number(P)));
        QVERIFY2(defaults.Notes() == notes, qPrintable(defaults.Notes().join('\n')));
        // The row keeps them in the makeup's text, which reads back alike.
        const std::optional<TBuildingMakeup> kept = TBuildingMakeup::FromText(b.DesignMakeup.ToText());
        QVERIFY(kept.has_value());
        QCOMPARE(kept->Defaults.Notes(), notes);
        // A lookup outside a building's computation records nothing anywhere.
        if (b.Sanitary)
            QCOMPARE(b.Sanitary->GetKc(), 0.7);
    }

    // A table file that is not there stops the calculation with a message naming it.
    void missingTableNamesTheFile()
    {
        QVERIFY(QFile::remove(runtime->Path("Data/Sp/Lighting_7kpk.xml")));
        TEShieldPower b;
        b.HasFlats = false;
        addComfortFlats(b, 4, 25.0, true, 0.5);
        double P = 0, Q = 0;
        try {
            b.SumDesignLoad(P, Q);
            QFAIL("no error");
        } catch (const std::exception& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("Lighting_7kpk.xml"), e.what());
        }
    }
};

QTEST_MAIN(TestBuildingLoads)
#include "tst_BuildingLoads.moc"
