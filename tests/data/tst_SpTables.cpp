// The SP 31-110-2003 coefficient tables: the operations of SpTables
// (table folder, category files, key ladders, opening a table, storing a
// group's parameters) and the tables shipped in Data/Sp, read through those
// operations.

#include "data/SpTables.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Every table of the folder, its key and value field, and the keys the
// program can ask for: the ladders of the rounding operations, and the keys
// the flat tables choose themselves (specific load rounded up, Ko rounded down).
struct ShippedTable {
    // Written with the leading backslash, as GetSpTableFile returns it. The rounding operations
    // know their tables by exactly this spelling.
    const char* file;
    // Also decides which rounding is checked in everyShippedTableHasItsShape: Py by power, Count
    // by count, countApartments by neither.
    const char* keyField;
    // Kc and Ko are factors and may not exceed 1; YdKBT is a load per flat and may.
    const char* valueField;
    // The keys a row may have, in ascending order. A table need not have a row for each of them,
    // but a row with another key fails the shape test.
    QList<double> ladder;
};

// Shared by the tables Lighting_1 to Lighting_7. The two further lighting tables have keys of
// their own, listed with them below.
const QList<double> kLighting = {5, 10, 15, 25, 50, 100, 200, 400, 500};
const QList<double> kShare = {1, 2, 3, 5, 8, 10, 15, 20, 30, 50, 100, 200};
const QList<double> kSmall = {1, 3, 5};
// There is no key between 6 and 10 or between 10 and 20, so 7 lifts are read at 10.
const QList<double> kLifts = {1, 2, 3, 4, 5, 6, 10, 20, 25};
const QList<double> kFlats = {1, 6, 9, 12, 15, 18, 24, 40, 60, 100, 200, 400, 600, 1000};
// Unlike the flats ladder above, it has a key 3 and ends at 600 instead of 1000.
const QList<double> kKo = {1, 3, 6, 9, 12, 15, 18, 24, 40, 60, 100, 200, 400, 600};

// Built at the first call and shared by the tests afterwards. A table added to the folder needs an
// entry here, because the shape test compares the number of entries with the number of files.
const QList<ShippedTable>& Shipped()
{
    static const QList<ShippedTable> tables = {
        {"\\Lighting_1.xml", "Py", "Kc", kLighting},
        {"\\Lighting_2.xml", "Py", "Kc", kLighting},
        {"\\Lighting_3.xml", "Py", "Kc", kLighting},
        {"\\Lighting_4.xml", "Py", "Kc", kLighting},
        {"\\Lighting_5.xml", "Py", "Kc", kLighting},
        {"\\Lighting_6.xml", "Py", "Kc", kLighting},
        {"\\Lighting_7.xml", "Py", "Kc", kLighting},
        {"\\Lighting_7k.xml", "Py", "Kc", {5, 10, 15, 25, 50, 100, 200}},
        {"\\Lighting_7kpk.xml", "Py", "Kc", {14, 20, 30, 40, 50, 60, 70}},
        {"\\WallPlug.xml", "Count", "Kc", {10, 20, 50, 100, 200, 400, 600, 650}},
        {"\\PowerEquipment_1.xml", "Count", "Kc", {1, 2, 3, 5, 8, 10, 15, 20, 30, 60, 100, 125}},
        {"\\PowerEquipment_2.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_3_xv.xml", "Count", "Kc", {1, 2, 3}},
        {"\\PowerEquipment_3_gv.xml", "Count", "Kc", {1, 2, 3}},
        {"\\PowerEquipment_4_100.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_4_100_30.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_4_84.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_4_74.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_4_49.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_4_24.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_5.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_6_L_1_12.xml", "Count", "Kc", kLifts},
        {"\\PowerEquipment_6_L_12_Next.xml", "Count", "Kc", kLifts},
        {"\\PowerEquipment_7.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_8.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_9.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_10.xml", "Count", "Kc", kShare},
        {"\\PowerEquipment_11.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_12.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_13.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_14.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_15.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_16.xml", "Count", "Kc", kSmall},
        {"\\PowerEquipment_17.xml", "Count", "Kc", kSmall},
        {"\\SanitaryKc.xml", "Count", "Kc", {2, 3, 5, 8, 15, 20, 30, 50, 100, 200}},
        {"\\KOdnovremGaz.xml", "countApartments", "Ko", kKo},
        {"\\KOdnovremElectric.xml", "countApartments", "Ko", kKo},
        {"\\ApartmentsNaturalGaze.xml", "countApartments", "YdKBT", kFlats},
        {"\\ApartmentsLiquefiedGas.xml", "countApartments", "YdKBT", kFlats},
        {"\\ApartmentsElectricPower8,5кВт.xml", "countApartments", "YdKBT", kFlats},
        {"\\SummerhomesCompany.xml", "countApartments", "YdKBT", kFlats},
    };
    return tables;
}

// Tables no value of which could be established: shipped without rows, so
// the callers' defaults apply.
const QStringList kEmptyByDesign = {"\\Lighting_7k.xml", "\\WallPlug.xml", "\\KOdnovremElectric.xml",
                                    "\\PowerEquipment_7.xml", "\\PowerEquipment_9.xml", "\\PowerEquipment_12.xml"};

}  // namespace

// The tests follow the path of a lookup: the folder is found, a caption gives a file name, the
// asked value is rounded to a key, the table is opened into SpClient, and the key is searched in
// it. The last tests cover the other direction, storing a group's choice in the project rows.
class TestSpTables : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> runtime;
    // Its SpClient is the one dataset the shipped tables are opened into, so each opening replaces
    // the table before it.
    std::unique_ptr<TSpTables> form;

    // One lookup as every caller makes it; NaN when the key is missing.
    double Lookup(const QString& file, const QString& keyField, const QString& valueField, const QVariant& key)
    {
        const QString folder = form->GetSpTableDir();
        // Opening also indexes the dataset on the key field, which FindKey below depends on.
        form->OpenSpTable(form->SpClient, file, folder, keyField);
        // Asks for exactly this key, with no step down to a lower one as in FindSpTableKey. That
        // is what lets a test see that a single cell is missing.
        if (!form->SpClient->FindKey({key}))
            return std::nan("");
        return form->SpClient->FieldByName(valueField)->AsFloat();
    }

    // A stand-in for BDEClient with the fields the group operations touch.
    static std::unique_ptr<TClientDataSet> ProjectRows()
    {
        // The owner is null, so the unique_ptr alone is responsible for deleting the dataset.
        auto set = std::make_unique<TClientDataSet>(nullptr, "BDEClient");
        // The field definitions must be set before CreateDataSet, which builds the empty table
        // from them.
        set->SetFieldDefs({{"id", TFieldType::ftInteger}, {"idConnectionToFider", TFieldType::ftInteger},
                           {"Ku", TFieldType::ftFloat}, {"RtmCos", TFieldType::ftFloat},
                           {"SpName", TFieldType::ftString, 255}, {"SpTableName", TFieldType::ftString, 255},
                           {"SpCos", TFieldType::ftFloat}});
        set->CreateDataSet();
        // Row 7 is a feeder, row 12 is a group connected to it, and row 13 is a group whose feeder
        // 99 does not exist.
        for (const auto& [id, feeder] : {std::pair{7, 0}, std::pair{12, 7}, std::pair{13, 99}}) {
            set->Append();
            set->FieldByName("id")->SetAsInteger(id);
            // With 0 the field is not written at all, so the feeder's own connection stays null
            // and is not a stored zero.
            if (feeder)
                set->FieldByName("idConnectionToFider")->SetAsInteger(feeder);
            set->Post();
        }
        // No index is set yet. The tests set the id index themselves before they search with
        // FindKey.
        return set;
    }

private slots:
    // A new form for each test, and for each data row, means that no table loaded earlier can
    // answer a lookup by accident. The runtime is created first and outlives the form.
    void init()
    {
        runtime = std::make_unique<TestRuntime>();
        form = std::make_unique<TSpTables>();
    }
    // The form goes before the runtime it was created under.
    void cleanup()
    {
        form.reset();
        runtime.reset();
    }

    void tableFolderIsDataSpUnderTheProgramFolder()
    {
        // Moves away from the program folder first, so that the second check shows the call itself
        // changing the current directory back to it. Callers have to expect that side effect.
        QDir::setCurrent(QDir::tempPath());
        const QString folder = form->GetSpTableDir();
        QCOMPARE(folder, runtime->Folder() + "Data/Sp");
        // Both sides are made canonical because a temporary folder may be reached through a
        // symbolic link, which would make equal folders differ as text.
        QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(runtime->Folder()).canonicalPath());
    }

    // Captions are the search keys themselves, so their odd spelling and spacing have to stay as
    // they are. A text that is no category gives an empty file name, not an error.
    void categoryCaptionsLeadToTheirFiles()
    {
        QCOMPARE(form->LightingCategories().size(), 9);
        QCOMPARE(form->PowerEquipmentCategories().size(), 17);
        QCOMPARE(form->GetSpTableFile("Общежитии коридорного типа"), QString("\\Lighting_7k.xml"));
        QCOMPARE(form->GetSpTableFile("Кинотеатры"), QString("\\Lighting_7.xml"));
        QCOMPARE(form->GetSpTableFile("Руко - и полотенцесушителей"), QString("\\PowerEquipment_17.xml"));
        QCOMPARE(form->GetSpTableFile("Пассажирских и грузовых лифтов (12 и свыше этажей), транспортеров"),
                 QString("\\PowerEquipment_6_L_12_Next.xml"));
        // One character off, or another letter case, is no category.
        QCOMPARE(form->GetSpTableFile("Кинотеатр"), QString());
        QCOMPARE(form->GetSpTableFile("кинотеатры"), QString());
        // Every caption has a file that ships.
        for (const QString& c : form->LightingCategories() + form->PowerEquipmentCategories())
            QVERIFY2(QFile::exists(runtime->Path("Data/Sp" + QString(form->GetSpTableFile(c)).replace('\\', '/'))),
                     qPrintable(c));
    }

    // The value goes up to the first key that is not below it: 30 lies between 25 and 50 and takes
    // 50. Above the ladder the last key is used, and zero or a negative power takes the first. A
    // file name without a power ladder returns the value unchanged.
    void powerRoundsUpToTheLadder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("key");
        QTest::newRow("on a key") << "\\Lighting_3.xml" << 5.0 << 5.0;
        QTest::newRow("just above a key") << "\\Lighting_3.xml" << 5.01 << 10.0;
        QTest::newRow("above the ladder") << "\\Lighting_3.xml" << 600.0 << 500.0;
        QTest::newRow("zero") << "\\Lighting_3.xml" << 0.0 << 5.0;
        QTest::newRow("negative") << "\\Lighting_1.xml" << -3.0 << 5.0;
        QTest::newRow("30 kW") << "\\Lighting_1.xml" << 30.0 << 50.0;
        QTest::newRow("hostels above") << "\\Lighting_7k.xml" << 250.0 << 200.0;
        // This ladder starts at 14, so 10 as well as 0 are raised to it.
        QTest::newRow("comfort flats below") << "\\Lighting_7kpk.xml" << 10.0 << 14.0;
        QTest::newRow("comfort flats zero") << "\\Lighting_7kpk.xml" << 0.0 << 14.0;
        QTest::newRow("comfort flats above") << "\\Lighting_7kpk.xml" << 75.0 << 70.0;
        QTest::newRow("comfort flats 25") << "\\Lighting_7kpk.xml" << 25.0 << 30.0;
        QTest::newRow("sockets few") << "\\WallPlug.xml" << 3.0 << 10.0;
        QTest::newRow("sockets many") << "\\WallPlug.xml" << 700.0 << 650.0;
        // The name is compared exactly. Without the backslash or in another letter case the table
        // is not recognised, and 7 comes back where the real table would give 10.
        QTest::newRow("no backslash: no ladder") << "Lighting_3.xml" << 7.0 << 7.0;
        QTest::newRow("other case: no ladder") << "\\lighting_3.xml" << 7.0 << 7.0;
        QTest::newRow("other table") << "\\PowerEquipment_1.xml" << 7.5 << 7.5;
        // A power that is no number must not take the last key (the smallest factor).
        QTest::newRow("not a number") << "\\Lighting_1.xml" << std::nan("") << std::nan("");
    }
    void powerRoundsUpToTheLadder()
    {
        QFETCH(QString, file);
        QFETCH(double, value);
        QFETCH(double, key);
        // QCOMPARE treats two NaN values as equal, so the row that is not a number can be checked
        // here together with the others.
        QCOMPARE(form->RoundPowerToTableKey(file, value), key);
    }

    // Counts also go up to the next key and stop at the last one: 31 becomes 60, and 126 becomes
    // 125. Unlike a power, a count of zero or less comes back unchanged and is not raised to the
    // first key.
    void countRoundsUpToTheLadder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("key");
        QTest::newRow("catering 31") << "\\PowerEquipment_1.xml" << 31 << 60;
        QTest::newRow("catering 126") << "\\PowerEquipment_1.xml" << 126 << 125;
        QTest::newRow("catering 4") << "\\PowerEquipment_1.xml" << 4 << 5;
        QTest::newRow("catering 101") << "\\PowerEquipment_1.xml" << 101 << 125;
        QTest::newRow("mechanical 9") << "\\PowerEquipment_2.xml" << 9 << 10;
        QTest::newRow("mechanical 300") << "\\PowerEquipment_2.xml" << 300 << 200;
        QTest::newRow("share 84-75 %, 40") << "\\PowerEquipment_4_84.xml" << 40 << 50;
        QTest::newRow("motors over 30 kW, 7") << "\\PowerEquipment_4_100_30.xml" << 7 << 8;
        QTest::newRow("dishwashers 2") << "\\PowerEquipment_3_xv.xml" << 2 << 2;
        // This ladder ends at 3 but does not cap the count, so 4 stays 4, where the small ladder
        // of the cinema table turns 9 into 5.
        QTest::newRow("dishwashers 4 unchanged") << "\\PowerEquipment_3_gv.xml" << 4 << 4;
        QTest::newRow("lifts 7") << "\\PowerEquipment_6_L_1_12.xml" << 7 << 10;
        QTest::newRow("lifts 6") << "\\PowerEquipment_6_L_12_Next.xml" << 6 << 6;
        QTest::newRow("lifts 30") << "\\PowerEquipment_6_L_1_12.xml" << 30 << 25;
        QTest::newRow("cinema 4") << "\\PowerEquipment_7.xml" << 4 << 5;
        QTest::newRow("workshops 2") << "\\PowerEquipment_14.xml" << 2 << 3;
        QTest::newRow("dryers 9") << "\\PowerEquipment_17.xml" << 9 << 5;
        QTest::newRow("sanitary 1") << "\\SanitaryKc.xml" << 1 << 2;
        // The sanitary ladder goes from 8 straight to 15, so 9 skips the 10 that other ladders
        // have.
        QTest::newRow("sanitary 9: no key 10") << "\\SanitaryKc.xml" << 9 << 15;
        QTest::newRow("zero unchanged") << "\\PowerEquipment_1.xml" << 0 << 0;
        QTest::newRow("negative unchanged") << "\\SanitaryKc.xml" << -2 << -2;
        QTest::newRow("negative dishwashers") << "\\PowerEquipment_3_xv.xml" << -1 << -1;
        QTest::newRow("no backslash") << "PowerEquipment_1.xml" << 31 << 31;
        QTest::newRow("lighting table") << "\\Lighting_1.xml" << 31 << 31;
    }
    void countRoundsUpToTheLadder()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(int, key);
        // The count comes first and the file second, the reverse of RoundPowerToTableKey.
        QCOMPARE(form->RoundCountToTableKey(count, file), key);
    }

    // Guards a crafted project: a stored table name must not reach a file
    // outside the table folder.
    void aTableNameThatIsAPathOpensNothing_data()
    {
        // Two dots, a slash, or a backslash after the first character are enough for a refusal,
        // even where the name would not lead out of the folder, as in the second row. "None" and
        // the empty name are refused by the same check.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "\\..\\Rtm_Kp.xml";
        QTest::newRow("dots in the name") << "\\..xml";
        QTest::newRow("inner backslash") << "\\Sp\\Lighting_1.xml";
        QTest::newRow("slash") << "/Lighting_1.xml";
        QTest::newRow("absolute") << "\\/etc/passwd";
        QTest::newRow("None") << "None";
        QTest::newRow("empty") << "";
    }
    void aTableNameThatIsAPathOpensNothing()
    {
        QFETCH(QString, name);
        QVERIFY(!TSpTables::IsSpTableName(name));
        // A planted packet one folder up with the key 1 must stay unread.
        QVERIFY(QFile::exists(runtime->Path("Data/Rtm_Kp.xml")));
        // A table loaded before must not answer either.
        QCOMPARE(Lookup("\\Lighting_1.xml", "Py", "Kc", 5.0), 1.0);
        // From here on the refused name is opened over the loaded Lighting_1 table, whose key 5
        // has just answered 1.0, so any rows left behind would show.
        const QString folder = form->GetSpTableDir();
        form->OpenSpTable(form->SpClient, name, folder, "id");
        // A refused name does not raise an error: the dataset is open but has no rows. Searches in
        // it simply fail, and callers go on with their default value.
        QVERIFY(form->SpClient->Active());
        QCOMPARE(form->SpClient->RecordCount(), 0);
        QVERIFY(!form->SpClient->FindKey({1}));
    }

    // A comma and Cyrillic letters are allowed, because a shipped file has both in its name. The
    // leading backslash is optional for this check, although the rounding operations need it.
    void ordinaryTableNamesAreAccepted()
    {
        QVERIFY(TSpTables::IsSpTableName("\\Lighting_1.xml"));
        QVERIFY(TSpTables::IsSpTableName("\\ApartmentsElectricPower8,5кВт.xml"));
        QVERIFY(TSpTables::IsSpTableName("Lighting_1.xml"));
    }

    // A well-formed name without a file is treated differently from a refused one: OpenSpTable
    // raises EFileError and leaves the dataset closed instead of open and empty. Callers must be
    // ready for the exception.
    void aMissingTableRaisesTheFileError()
    {
        const QString folder = form->GetSpTableDir();
        QVERIFY_THROWS_EXCEPTION(EFileError, form->OpenSpTable(form->SpClient, "\\NoSuchTable.xml", folder, "Py"));
        // Nothing of an earlier table is left to answer a lookup.
        QVERIFY(!form->SpClient->Active());
    }

    // The keys are ones the tables have, so they are looked up directly with no rounding before.
    // The rows spot-check the values, while everyShippedTableHasItsShape checks keys and ranges of
    // all tables.
    void shippedTablesAnswerTheirKeys_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("valueField");
        QTest::addColumn<double>("key");
        QTest::addColumn<double>("value");
        // SP 31-110-2003 table 6.1, electric stoves of 8.5 kW: 6 flats 5.1 kW, 1000 flats 1.19 kW per flat.
        QTest::newRow("flats, electric, 6") << "\\ApartmentsElectricPower8,5кВт.xml" << "countApartments"
                                            << "YdKBT" << 6.0 << 5.1;
        QTest::newRow("flats, electric, 1000") << "\\ApartmentsElectricPower8,5кВт.xml" << "countApartments"
                                               << "YdKBT" << 1000.0 << 1.19;
        QTest::newRow("flats, natural gas, 1-5") << "\\ApartmentsNaturalGaze.xml" << "countApartments" << "YdKBT"
                                                 << 1.0 << 4.5;
        // Table 6.2: a flat of increased comfort of 30 kW declared.
        QTest::newRow("comfort flats, 30 kW") << "\\Lighting_7kpk.xml" << "Py" << "Kc" << 30.0 << 0.6;
        // Table 6.3, electric stoves: the program opens KOdnovremGaz.xml for them.
        QTest::newRow("Ko, electric stoves, 6") << "\\KOdnovremGaz.xml" << "countApartments" << "Ko" << 6.0 << 0.51;
        QTest::newRow("lifts up to 12 floors, 10") << "\\PowerEquipment_6_L_1_12.xml" << "Count" << "Kc" << 10.0
                                                  << 0.5;
        QTest::newRow("lighting, offices, 100 kW") << "\\Lighting_3.xml" << "Py" << "Kc" << 100.0 << 0.75;
        QTest::newRow("catering, 125") << "\\PowerEquipment_1.xml" << "Count" << "Kc" << 125.0 << 0.25;
        QTest::newRow("motors over 30 kW, 8") << "\\PowerEquipment_4_100_30.xml" << "Count" << "Kc" << 8.0 << 0.7;
        QTest::newRow("sanitary, 15") << "\\SanitaryKc.xml" << "Count" << "Kc" << 15.0 << 0.65;
        QTest::newRow("dishwashers, hot, 3") << "\\PowerEquipment_3_gv.xml" << "Count" << "Kc" << 3.0 << 0.55;
    }
    void shippedTablesAnswerTheirKeys()
    {
        QFETCH(QString, file);
        QFETCH(QString, keyField);
        QFETCH(QString, valueField);
        QFETCH(double, key);
        QFETCH(double, value);
        // A missing key makes Lookup return NaN, which equals none of the expected values, so a
        // lost row fails here too.
        QCOMPARE(Lookup(file, keyField, valueField, key), value);
    }

    // Cells the code of practice leaves without a value are not shipped:
    // the caller's default (Kc 1) applies rather than a guessed number.
    void cellsWithoutAValueAreMissing()
    {
        // Each key asked for in this test is on the ladder of its table, so NaN means that the row
        // is absent and not that the key is a wrong one.
        QVERIFY(std::isnan(Lookup("\\Lighting_6.xml", "Py", "Kc", 400.0)));
        QVERIFY(std::isnan(Lookup("\\PowerEquipment_4_24.xml", "Count", "Kc", 2.0)));
        QVERIFY(std::isnan(Lookup("\\PowerEquipment_1.xml", "Count", "Kc", 1.0)));
        // This table is shipped with no rows, so any key would be missing; the other three lack
        // single cells.
        QVERIFY(std::isnan(Lookup("\\Lighting_7k.xml", "Py", "Kc", 5.0)));
    }

    // A lookup as the callers make it: the table's rounding, then the key or
    // the nearest lower key that has a row; NaN where the default applies.
    void lookupTakesTheNearestLowerKey_data()
    {
        // Here row tells which key the value is read from, which may differ from the rounded key.
        // NaN in it means that no row is expected, and value is then the default of 1.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<double>("asked");  // installed power or count
        QTest::addColumn<double>("row");    // key of the row read; NaN: the default applies
        QTest::addColumn<double>("value");
        // Fault: 201 kW rounded to key 400, which has no row, and Kc fell back to 1.
        QTest::newRow("clubs, 201 kW: the 200 kW value") << "\\Lighting_6.xml" << "Py" << 201.0 << 200.0 << 0.55;
        QTest::newRow("clubs, 200 kW") << "\\Lighting_6.xml" << "Py" << 200.0 << 200.0 << 0.55;
        // Takes two steps: 700 is capped to 500, the last key of the ladder, and since 500 and 400
        // have no rows the search goes down to 200.
        QTest::newRow("clubs, 700 kW") << "\\Lighting_6.xml" << "Py" << 700.0 << 200.0 << 0.55;
        QTest::newRow("cinemas, 450 kW") << "\\Lighting_7.xml" << "Py" << 450.0 << 200.0 << 0.5;
        QTest::newRow("offices, 30 kW: key 50") << "\\Lighting_3.xml" << "Py" << 30.0 << 50.0 << 0.8;
        // The rounding goes up before the search goes down. 4 becomes 5, which has a row, so no
        // lower key is tried.
        QTest::newRow("motors over 30 kW, 4: key 5") << "\\PowerEquipment_4_100_30.xml" << "Count" << 4.0 << 5.0
                                                   << 0.7;
        // 1 is already a key but has no row, and no lower row exists to fall back on. The search
        // fails and the default of 1 applies.
        QTest::newRow("motors over 30 kW, 1: below the first row") << "\\PowerEquipment_4_100_30.xml" << "Count"
                                                                 << 1.0 << std::nan("") << 1.0;
        QTest::newRow("share 24 %, 2: below the first row") << "\\PowerEquipment_4_24.xml" << "Count" << 2.0
                                                          << std::nan("") << 1.0;
        QTest::newRow("hostels: a table without rows") << "\\Lighting_7k.xml" << "Py" << 30.0 << std::nan("")
                                                      << 1.0;
    }
    void lookupTakesTheNearestLowerKey()
    {
        QFETCH(QString, file);
        QFETCH(QString, keyField);
        QFETCH(double, asked);
        QFETCH(double, row);
        QFETCH(double, value);
        const QString folder = form->GetSpTableDir();
        form->OpenSpTable(form->SpClient, file, folder, keyField);
        // The key field decides the kind of rounding. Counts are whole numbers, so the asked value
        // is cast to int for the call and the result is turned back into a double for the search.
        const double key = keyField == "Py" ? form->RoundPowerToTableKey(file, asked)
                                            : double(form->RoundCountToTableKey(int(asked), file));
        const bool found = TSpTables::FindSpTableKey(form->SpClient, key);
        // Ties the outcome of the search to the expectation: a row key that is NaN requires a
        // failed search, any other requires a successful one.
        QCOMPARE(found, !std::isnan(row));
        // Kc as the callers read it: the row's, or their default 1.
        const double kc = found ? form->SpClient->FieldByName("Kc")->AsFloat() : 1.0;
        // The key field is read only after a successful search, because otherwise the dataset
        // stands on no matching record.
        if (found)
            QCOMPARE(form->SpClient->FieldByName(keyField)->AsFloat(), row);
        QCOMPARE(kc, value);
    }

    // The rule on a table with a gap inside it.
    void nearestLowerKeyInsideATable()
    {
        // Uses a small table made here with the keys 5, 10 and 50, so the rule is checked apart
        // from the shipped data, which may change.
        TClientDataSet table;
        table.SetFieldDefs({{"Count", TFieldType::ftFloat}, {"Kc", TFieldType::ftFloat}});
        table.CreateDataSet();
        for (const auto& [key, kc] : {std::pair{5.0, 0.9}, std::pair{10.0, 0.8}, std::pair{50.0, 0.6}}) {
            table.Append();
            table.FieldByName("Count")->SetAsFloat(key);
            table.FieldByName("Kc")->SetAsFloat(kc);
            table.Post();
        }
        // FindSpTableKey is given no field name, so the index on the key field is set before the
        // calls, as OpenSpTable does for the shipped tables.
        table.SetIndexFieldNames("Count");
        // 20 lies in the gap between 10 and 50 and takes the row of 10, with 0.8, not the
        // nearer-looking value above it.
        QVERIFY(TSpTables::FindSpTableKey(&table, 20));
        QCOMPARE(table.FieldByName("Kc")->AsFloat(), 0.8);
        QVERIFY(TSpTables::FindSpTableKey(&table, 50));
        QCOMPARE(table.FieldByName("Kc")->AsFloat(), 0.6);
        // 3 is below the first key, and NaN has no place in the order at all. Both must fail
        // rather than end on some row, or a caller would read a factor that does not belong to its
        // key.
        QVERIFY(!TSpTables::FindSpTableKey(&table, 3));
        QVERIFY(!TSpTables::FindSpTableKey(&table, std::nan("")));
    }

    // The shared table dataset is read-only once a table is opened into it.
    void openedTableIsReadOnly()
    {
        const QString folder = form->GetSpTableDir();
        // Runs once with a real table and once with a refused name, because the empty dataset
        // opened for the latter has to be protected as well.
        for (const QString& file : {QStringLiteral("\\Lighting_3.xml"), QStringLiteral("None")}) {
            form->OpenSpTable(form->SpClient, file, folder, "Py");
            QVERIFY(form->SpClient->ReadOnly);
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, form->SpClient->Append());
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, form->SpClient->Edit());
            // A refused Append or Edit must not leave the dataset in an editing state, which would
            // disturb the next lookup through it.
            QCOMPARE(form->SpClient->State(), TDataSetState::dsBrowse);
        }
    }

    // Every table: key field and value field, keys only from what the
    // program asks for, values positive and finite, factors at most 1,
    // values falling (or staying) as the key grows.
    void everyShippedTableHasItsShape()
    {
        const QString folder = form->GetSpTableDir();
        for (const ShippedTable& t : Shipped()) {
            // The names are kept as UTF-8 bytes, and one of them contains Cyrillic letters, so the
            // encoding is stated in the conversion.
            const QString file = QString::fromUtf8(t.file);
            const QString what = file;
            form->OpenSpTable(form->SpClient, file, folder, t.keyField);
            TClientDataSet* set = form->SpClient;
            QVERIFY2(set->FindField(t.keyField) && set->FindField(t.valueField), qPrintable(what));
            QCOMPARE(set->IndexFieldNames(), QString(t.keyField));
            // Works in both directions: a table on the list must have no rows, and any other must
            // have some. When values are found for a listed table, its name has to leave
            // kEmptyByDesign.
            QCOMPARE(set->RecordCount() == 0, kEmptyByDesign.contains(file));
            // The starting values let the first row pass both comparisons below: -1 is under every
            // key of the ladders, and infinity is above any finite value.
            double previousKey = -1, previousValue = INFINITY;
            for (set->First(); !set->Eof(); set->Next()) {
                const double key = set->FieldByName(t.keyField)->AsFloat();
                const double value = set->FieldByName(t.valueField)->AsFloat();
                const QString at = what + " key " + QString::number(key);
                QVERIFY2(t.ladder.contains(key), qPrintable(at + " is not a key the program asks for"));
                // The index already sorts the rows by key, so a key that is not greater than the
                // one before it can only be a duplicate.
                QVERIFY2(key > previousKey, qPrintable(at + " repeats"));
                QVERIFY2(std::isfinite(value) && value > 0, qPrintable(at));
                if (QString(t.valueField) != "YdKBT")
                    QVERIFY2(value <= 1, qPrintable(at + ": a factor above 1"));
                // Equal neighbouring values are allowed; only a rise is an error. This is also why
                // reading a lower key than the rounded one never gives a smaller factor.
                QVERIFY2(value <= previousValue, qPrintable(at + ": the value rises with the key"));
                // The program's own rounding keeps a key of its ladder.
                if (t.keyField == QString("Py"))
                    QCOMPARE(form->RoundPowerToTableKey(file, key), key);
                else if (t.keyField == QString("Count"))
                    QCOMPARE(form->RoundCountToTableKey(int(key), file), int(key));
                previousKey = key;
                previousValue = value;
            }
        }
        // Nothing else lies in the folder.
        const QStringList present = QDir(folder).entryList(QDir::Files);
        // Each listed table has been opened by now, so its file exists, and an equal number of
        // files means that the folder holds no others.
        QCOMPARE(present.size(), Shipped().size());
    }

    // The group row gets both cos and ku, but its feeder gets only ku. The feeder is found through
    // idConnectionToFider, 7 for group 12, and its own RtmCos must survive, which is why it is set
    // to 0.93 first.
    void rtmGroupParamsGoToTheGroupAndItsFeeder()
    {
        auto rows = ProjectRows();
        rows->SetIndexFieldNames("id");
        QVERIFY(rows->FindKey({7}));
        rows->Edit();
        rows->FieldByName("RtmCos")->SetAsFloat(0.93);  // the line's cos, as its group's load wrote it
        rows->Post();
        QVERIFY(rows->FindKey({12}));
        // Works on the record that is current, so the rows have to stand on the group before the
        // call.
        TSpTables::SetRtmGroupParams(*rows, 0.85, 0);
        // Left on the feeder row, indexed on id; the line keeps its cos.
        QCOMPARE(rows->IndexFieldNames(), QString("id"));
        QCOMPARE(rows->FieldByName("id")->AsInteger(), 7);
        QCOMPARE(rows->FieldByName("Ku")->AsFloat(), 1.0);  // a ku of 0 is stored as 1
        QCOMPARE(rows->FieldByName("RtmCos")->AsFloat(), 0.93);
        // Needed because the call ends on the feeder. It also puts the rows back on group 12 for
        // the second call, which would otherwise start from row 7.
        QVERIFY(rows->FindKey({12}));
        QCOMPARE(rows->FieldByName("Ku")->AsFloat(), 1.0);
        QCOMPARE(rows->FieldByName("RtmCos")->AsFloat(), 0.85);
        TSpTables::SetRtmGroupParams(*rows, 0.9, 0.4);
        // Read from the feeder row, where the second call has left the dataset; the group row is
        // checked after it.
        QCOMPARE(rows->FieldByName("Ku")->AsFloat(), 0.4);
        QVERIFY(rows->FindKey({12}));
        QCOMPARE(rows->FieldByName("Ku")->AsFloat(), 0.4);
    }

    // The category name and its table file go to both the group and its feeder, while the cos is
    // stored in the group alone. The file name is worked out from the caption by the form, so the
    // caller passes no file.
    void spGroupParamsStoreCategoryTableAndCos()
    {
        auto rows = ProjectRows();
        rows->SetIndexFieldNames("id");
        QVERIFY(rows->FindKey({7}));
        rows->Edit();
        rows->FieldByName("SpCos")->SetAsFloat(0.93);  // the line's cos, as its group's load wrote it
        rows->Post();
        QVERIFY(rows->FindKey({12}));
        form->SetSpGroupParams(*rows, "Клубы и дома культуры", 0.92);
        QCOMPARE(rows->FieldByName("id")->AsInteger(), 7);
        // The order of the ids matters: the loop ends on row 12, so the SpCos read after it is the
        // group's and not the feeder's.
        for (int id : {7, 12}) {
            QVERIFY(rows->FindKey({id}));
            QCOMPARE(rows->FieldByName("SpName")->AsString(), QString("Клубы и дома культуры"));
            QCOMPARE(rows->FieldByName("SpTableName")->AsString(), QString("\\Lighting_6.xml"));
        }
        QCOMPARE(rows->FieldByName("SpCos")->AsFloat(), 0.92);
        QVERIFY(rows->FindKey({7}));
        QCOMPARE(rows->FieldByName("SpCos")->AsFloat(), 0.93);  // the line's cos, kept
        // A caption that is no category: caption kept, no table, cos 1.
        QVERIFY(rows->FindKey({12}));
        // The 0.92 passed here is not stored. With no table behind the caption, the group's cos
        // becomes 1.
        form->SetSpGroupParams(*rows, "Клубы", 0.92);
        // This check and the two after it read the feeder, on which the call has left the rows:
        // the old table name is cleared, the caption is replaced, and the 0.93 is still there.
        QCOMPARE(rows->FieldByName("SpTableName")->AsString(), QString());
        QCOMPARE(rows->FieldByName("SpName")->AsString(), QString("Клубы"));
        QCOMPARE(rows->FieldByName("SpCos")->AsFloat(), 0.93);
        QVERIFY(rows->FindKey({12}));
        QCOMPARE(rows->FieldByName("SpCos")->AsFloat(), 1.0);
    }

    // A feeder id that leads nowhere must not make the call write to whichever row happens to be
    // current. The group still gets its own values.
    void aGroupWithoutItsFeederWritesOnlyItsOwnRow()
    {
        auto rows = ProjectRows();
        rows->SetIndexFieldNames("id");
        QVERIFY(rows->FindKey({13}));  // hangs on feeder 99, which is not there
        form->SetSpGroupParams(*rows, "Кинотеатры", 0.8);
        // The rows are positioned again before reading, so the test does not depend on where the
        // call leaves them when no feeder is found.
        QVERIFY(rows->FindKey({13}));
        QCOMPARE(rows->FieldByName("SpTableName")->AsString(), QString("\\Lighting_7.xml"));
        QVERIFY(rows->FindKey({7}));
        // Null, and not merely empty, shows that the field of this row was never written.
        QVERIFY(rows->FieldByName("SpTableName")->IsNull());
    }
};

// Supplies main, which runs the private slots as tests, with init and cleanup around them and the
// functions ending in _data providing their rows.
QTEST_MAIN(TestSpTables)
#include "tst_SpTables.moc"
