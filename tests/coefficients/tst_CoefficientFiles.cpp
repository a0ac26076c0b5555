// The coefficient files shipped beside the program: every file the program
// names exists and loads through the program's dataset reader, and each
// table has the shape the program relies on. The RTM Kp table and the
// utilisation-factor base are read as their windows read them (a client
// dataset loaded from the file); the reference-book tables through the
// reader of the reference book.

#include "coefficients/ReferenceTable.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The root is read from the environment at each call and ends in a slash, so callers append
// relative paths directly. An unset variable gives just "/", which does not stop here:
// initTestCase finds no Data folder under it and fails before a test runs.
QString Runtime()
{
    return qEnvironmentVariable("KELVORA_RUNTIME") + '/';
}

// What the tests expect of one KiRTMBase file. It is found by position in Industries(), not by a
// number of its own.
struct Industry {
    QString name;
    // Each text is compared whole with the PR field of the file's rows, so it must match to the
    // character, spelling and brackets included.
    QStringList subsections;  // empty: the industry has none ("Нет")
};

// The 28 industries in list order (file R<n>.xml) with their subsections.
const QList<Industry>& Industries()
{
    // Built on the first call and shared afterwards by reference. The position is the key: entry n
    // - 1 describes R<n>.xml, so the second entry belongs to R2.xml. Inserting or reordering an
    // entry shifts all those after it onto the wrong files.
    static const QList<Industry> list = {
        {"Машиностроительная и металлообрабатывающая промышленность", {"Тяжелое машиностроение (Металлорежущие станки)", "Тяжелое машиностроение (Подъемно-транспортые механизмы)", "Тяжелое машиностроение (Сварочное оборудование)", "Тяжелое машиностроение (Электрические печи)", "Тяжелое машиностроение (Насосы, вентиляторы, компресооры)", "Сельскохозяйственное машиностроение"}},
        {"Автомобильная промышленность", {}},
        {"Приборостроительная промышленность", {"Подъемно-транспортное оборудование", "Термическое оборудование (Установки приготовления защитной атмосферы)", "Термическое оборудование (Окрасочное, моечное и сушильное оборудование)", "Термическое оборудование (Установки постоянного тока)", "Термическое оборудование (Камера тепла и влаги)", "Сборочное оборудование", "Испытательное оборудование", "Общезаводские установки", "Другое"}},
        {"Нефтяная и нефтеперерабатывающая промышленность", {"Нефтепромыслы", "Нефтепереработка"}},
        {"Электротехническая промышленность", {"Специальное технологическое оборудование", "Оборудование электролампового производства", "Оборудование испытательных станций", "Металлорежущие станки", "Сварочное оборудование", "Электрические печи", "Механизмы непрерывного транспорта", "Механизмы дробления и измельчения", "Краны, тельферы, подъемники", "Вентиляторы, насосы, компрессоры"}},
        {"Черная металлургия", {"Доменный цех", "Мартеновский цех", "Конверторный цех", "Вспомогательные механизмы прокатных станов", "Установки непрерывной разливки стали (УНРС)", "Ферросплавное производство", "Огнеупорные заводы и цехи", "Термические и сварочные электроприемники", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМННУ (Типоисполнение печи 1)", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМННУ (Типоисполнение печи 2)", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМННУ (Типоисполнение печи 3)", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМПУ (Типоисполнение печи 1)", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМПУ (Типоисполнение печи 2)", "Вакуумные дуговые печи с преобразовательными трансформаторами ТМПУ (Типоисполнение печи 3)", "Общезаводские установки и механизмы", "Метизное производство. Сталепроволочное и железнопроволочное производство", "Крепежное производство", "Холоднопрокатное производство", "Канатное производство", "Электродное производство", "Сеточное производство", "Гвоздильное производство", "Производство покрытий"}},
        {"Горнодобывающая промышленность", {"Рудники с подземным способом разработки", "Рудники с открытым способом разработки", "Обогатительные фабрики", "Механизмы дробления и измельчения", "Механизмы непрерывного транспорта", "Механизмы фильтрации и обогащения"}},
        {"Лесная и древообрабатывающая промышленность", {"Лесозаготовительные предприятия", "Участки и линии по раскряжевке и сортировке хлыстов", "Механизмы древообрабатывающих цехов", "Производство столярных и строительных изделий", "Производство ДВП (Отделение приготовления щепы)", "Производство ДВП (Размольное отделение)", "Производство ДВП (Проклейное и отливочное отделение)", "Производство ДВП (Прессовое и моечное отделение)", "Производство ДВП (Отделение закалки)", "Производство ДВП (Отделение раскроя и увлажнения)", "Оборудование ремонтно-механических мастерских", "Прочее оборудование"}},
        {"Целлюлозно-бумажная промышленность", {"Размольное отделение"}},
        {"Гидролизное производство", {"Гидролизно-спиртовое производство", "Дрожжевой цех", "Прочее оборудование"}},
        {"Проышленность строительных материалов и строительство", {"Сырьевой цех", "Цех обжига", "Цех сухого помола", "Общезаводские нагрузки"}},
        {"Химическая промышленность", {"Производство искусственного и синтетического волокна", "Производство полиэтилена низкого давления высокой плотности", "Цех полимеризации", "Цех грануляции", "Производство аммиака и метанола", "Производство слабой азотной кислоты", "Шинные заводы (Производство шин)", "Шинные заводы (Производство резинотехнических изделий)"}},
        {"Легкая промышленность", {"Предприятия первичной обработки хлопка", "Предприятия первичной обработки джута", "Предприятия первичной обработки льна и других лубяных культур"}},
        {"Хлопчато-бумажная промышленность", {"Прядильное производство", "Ткацкое производство", "Прядильно-ниточное производство", "Производство гигроскопической ваты"}},
        {"Текстильно-галантерейная и трикотажная промышленность", {}},
        {"Льняная промышленность", {"Прядильное производство", "Другое"}},
        {"Пенько-джутовая промышленность", {"Прядильное производство", "Ткацкое производство"}},
        {"Шерстяная промышленность и производство ковров", {"Фабрика первичной обработки шерсти", "Аппаратное прядение", "Камвольное прядение", "Ткацкое производство", "Производство тафтинговых ковров"}},
        {"Шелковая промышленность", {"Крутильное производство", "Ткацкое производство", "Отделочное оборудование все подотраслей текстильной и трикотажной промышленности", "Фабрики иглопробивных материалов", "Фабрики вязально-прошивных материалов", "Другое"}},
        {"Швейная промышленность", {}},
        {"Кожгалантерейная промышленность", {}},
        {"Кожевенная промышленность", {"Производство хромовых и юфтевых кож", "Производство кож для низа обуви"}},
        {"Обувная промышленность", {"Разруб и обработка низа", "Закройный цех", "Цех сборки заготовок (швейный)", "Цех сборки обуви"}},
        {"Меховая промышленность", {"Серийно-красильное производство", "Скорняжно-пошивочное производство", "Транспортные средства"}},
        {"Промышленность искусственных кож и пленочных материалов", {"Производство синтетической кожи", "Производство столовой клеенки с ПВХ покрытием кашировальным методом", "Цех рекуперации", "Производство винидуританивой кожи", "Производство резины", "Производство регенератора", "Производство картона и кожкартона", "Вырубочно-формовочный цех"}},
        {"Фарфоро-фаянсовая промышленность", {}},
        {"Валяльно-войлочная промышленность", {"Приготовительный цех", "Чесально-сновальный цех", "Участок обработки отходов", "Фабрика валяной обуви", "Фабрики по производству войлока и полированных кругов", "Отделочный цех", "Цех обрезинивания"}},
        {"Предприятия по изготовления техоснастки и пластмассовой фурнитуры", {"Вспомогательные службы", "Столовые", "Другое"}},
    };
    // An entry with an empty list is not left unchecked: the rows of its file must then all carry
    // "Нет" in PR.
    return list;
}

// The 34 entries of the reference book: file and column count.
struct Entry {
    // A bare file name. The tests add the ReferenceBook folder themselves or let
    // ReferenceTable::PathOf resolve it.
    const char* file;
    // Handed to ReferenceTable::ReadTable as the expected width; it is 3 just for Rozetka_2 and
    // Rozetka_3.
    int columns;
};
// Repeats are meant to stay: four entries share PowerEquipment_2_100_85.kvh, so the 34 entries
// name 31 different files. The shipping test counts on that 31.
const QList<Entry> kEntries = {
    {"Lighting_7k.kvh", 2}, {"Lighting_7kpk.kvh", 2}, {"Lighting_1.kvh", 2}, {"Lighting_2.kvh", 2},
    {"Lighting_3.kvh", 2}, {"Lighting_4.kvh", 2}, {"Lighting_5.kvh", 2}, {"Lighting_6.kvh", 2},
    {"Lighting_7.kvh", 2}, {"PowerEquipment_1.kvh", 2}, {"PowerEquipment_2_100_85.kvh", 2},
    {"PowerEquipment_3_xv.kvh", 2}, {"PowerEquipment_3_gv.kvh", 2}, {"PowerEquipment_2_100_85.kvh", 2},
    {"PowerEquipment_2_84_75.kvh", 2}, {"PowerEquipment_2_74_50.kvh", 2}, {"PowerEquipment_2_49_25.kvh", 2},
    {"PowerEquipment_2_24.kvh", 2}, {"PowerEquipment_2_100_85.kvh", 2}, {"PowerEquipment_Lift_12.kvh", 2},
    {"PowerEquipment_Lift_13.kvh", 2}, {"PowerEquipment_8.kvh", 2}, {"PowerEquipment_9.kvh", 2},
    {"PowerEquipment_2_100_85.kvh", 2}, {"PowerEquipment_11.kvh", 2}, {"PowerEquipment_12.kvh", 2},
    {"PowerEquipment_13.kvh", 2}, {"PowerEquipment_14.kvh", 2}, {"PowerEquipment_15.kvh", 2},
    {"PowerEquipment_16.kvh", 2}, {"PowerEquipment_17.kvh", 2}, {"Rozetka_1.kvh", 2}, {"Rozetka_2.kvh", 3},
    {"Rozetka_3.kvh", 3},
};

// The packet that holds the same table as a reference-book file.
struct Twin {
    // The text table, read through ReferenceTable; its column 0 is the key and column 1 the value.
    const char* kvh;
    // The same table as a dataset file under Data/Sp.
    const char* packet;
    // Used twice: as the index that orders the packet's rows and as the field compared with column
    // 0. It is "Py" for the lighting tables and "Count" for the others.
    const char* keyField;
    // The field compared with column 1 of the text table.
    const char* valueField;
};
// One text file may stand against several packets: PowerEquipment_2_100_85.kvh must agree with
// four, so a change to any of them has to be made in all. The 32 pairs cover the 29 different
// two-column files of kEntries; the three-column ones have no pair and are tested on their own.
const QList<Twin> kTwins = {
    {"Lighting_7k.kvh", "Lighting_7k.xml", "Py", "Kc"},
    {"Lighting_7kpk.kvh", "Lighting_7kpk.xml", "Py", "Kc"},
    {"Lighting_1.kvh", "Lighting_1.xml", "Py", "Kc"},
    {"Lighting_2.kvh", "Lighting_2.xml", "Py", "Kc"},
    {"Lighting_3.kvh", "Lighting_3.xml", "Py", "Kc"},
    {"Lighting_4.kvh", "Lighting_4.xml", "Py", "Kc"},
    {"Lighting_5.kvh", "Lighting_5.xml", "Py", "Kc"},
    {"Lighting_6.kvh", "Lighting_6.xml", "Py", "Kc"},
    {"Lighting_7.kvh", "Lighting_7.xml", "Py", "Kc"},
    {"PowerEquipment_1.kvh", "PowerEquipment_1.xml", "Count", "Kc"},
    {"PowerEquipment_2_100_85.kvh", "PowerEquipment_4_100.xml", "Count", "Kc"},
    {"PowerEquipment_2_100_85.kvh", "PowerEquipment_2.xml", "Count", "Kc"},
    {"PowerEquipment_2_100_85.kvh", "PowerEquipment_5.xml", "Count", "Kc"},
    {"PowerEquipment_2_100_85.kvh", "PowerEquipment_10.xml", "Count", "Kc"},
    {"PowerEquipment_2_84_75.kvh", "PowerEquipment_4_84.xml", "Count", "Kc"},
    {"PowerEquipment_2_74_50.kvh", "PowerEquipment_4_74.xml", "Count", "Kc"},
    {"PowerEquipment_2_49_25.kvh", "PowerEquipment_4_49.xml", "Count", "Kc"},
    {"PowerEquipment_2_24.kvh", "PowerEquipment_4_24.xml", "Count", "Kc"},
    {"PowerEquipment_3_xv.kvh", "PowerEquipment_3_xv.xml", "Count", "Kc"},
    {"PowerEquipment_3_gv.kvh", "PowerEquipment_3_gv.xml", "Count", "Kc"},
    {"PowerEquipment_Lift_12.kvh", "PowerEquipment_6_L_1_12.xml", "Count", "Kc"},
    {"PowerEquipment_Lift_13.kvh", "PowerEquipment_6_L_12_Next.xml", "Count", "Kc"},
    {"PowerEquipment_8.kvh", "PowerEquipment_8.xml", "Count", "Kc"},
    {"PowerEquipment_9.kvh", "PowerEquipment_9.xml", "Count", "Kc"},
    {"PowerEquipment_11.kvh", "PowerEquipment_11.xml", "Count", "Kc"},
    {"PowerEquipment_12.kvh", "PowerEquipment_12.xml", "Count", "Kc"},
    {"PowerEquipment_13.kvh", "PowerEquipment_13.xml", "Count", "Kc"},
    {"PowerEquipment_14.kvh", "PowerEquipment_14.xml", "Count", "Kc"},
    {"PowerEquipment_15.kvh", "PowerEquipment_15.xml", "Count", "Kc"},
    {"PowerEquipment_16.kvh", "PowerEquipment_16.xml", "Count", "Kc"},
    {"PowerEquipment_17.kvh", "PowerEquipment_17.xml", "Count", "Kc"},
    {"Rozetka_1.kvh", "WallPlug.xml", "Count", "Kc"},
};

// 41 names, a number the shipping test repeats in its sum, so adding or removing one means
// changing both places. Names are literal, down to the decimal comma and Cyrillic letters in the
// 8,5 kW one. Some of these packets, such as PowerEquipment_7.xml, have no twin in kTwins and are
// checked for presence and well-formed XML alone.
const QStringList kSpFiles = {
    "Lighting_1.xml", "Lighting_2.xml", "Lighting_3.xml", "Lighting_4.xml", "Lighting_5.xml",
    "Lighting_6.xml", "Lighting_7.xml", "Lighting_7k.xml", "Lighting_7kpk.xml", "WallPlug.xml",
    "PowerEquipment_1.xml", "PowerEquipment_2.xml", "PowerEquipment_3_xv.xml", "PowerEquipment_3_gv.xml",
    "PowerEquipment_4_100.xml", "PowerEquipment_4_100_30.xml", "PowerEquipment_4_84.xml",
    "PowerEquipment_4_74.xml", "PowerEquipment_4_49.xml", "PowerEquipment_4_24.xml", "PowerEquipment_5.xml",
    "PowerEquipment_6_L_1_12.xml", "PowerEquipment_6_L_12_Next.xml", "PowerEquipment_7.xml",
    "PowerEquipment_8.xml", "PowerEquipment_9.xml", "PowerEquipment_10.xml", "PowerEquipment_11.xml",
    "PowerEquipment_12.xml", "PowerEquipment_13.xml", "PowerEquipment_14.xml", "PowerEquipment_15.xml",
    "PowerEquipment_16.xml", "PowerEquipment_17.xml", "SanitaryKc.xml", "KOdnovremGaz.xml",
    "KOdnovremElectric.xml", "ApartmentsNaturalGaze.xml", "ApartmentsLiquefiedGas.xml",
    "ApartmentsElectricPower8,5кВт.xml", "SummerhomesCompany.xml",
};

// Opens a coefficient file as a client dataset, with rows ordered and searched by the given index
// field. The caller owns the set; in the loops below each one is freed before the next file is
// loaded.
std::unique_ptr<TClientDataSet> Load(const QString& path, const QString& index)
{
    // The set is named after its file, without the folder.
    auto set = std::make_unique<TClientDataSet>(nullptr, QFileInfo(path).fileName());
    set->LoadFromFile(path);
    // The index is chosen after loading, once the fields it names are there. FindKey and the order
    // of First and Next then follow it.
    set->SetIndexFieldNames(index);
    return set;
}

}  // namespace

// Each private slot is a separate test that loads what it needs, so the tests may run alone or in
// any order. What they share is the runtime tree, which they only read, and the program folder set
// once in initTestCase.
class TestCoefficientFiles : public QObject {
    Q_OBJECT

private slots:
    // Gathers the names from the three lists and the two numbered series, checks that each file
    // exists, then passes the XML ones to xmllint. Existence is checked first, so a missing file
    // fails even on a machine without xmllint.
    void everyFileTheProgramNamesIsShippedAndWellFormed()
    {
        QStringList files;
        for (const QString& f : kSpFiles)
            files << "Data/Sp/" + f;
        files << "Data/Rtm_Kp.xml";
        for (int n = 1; n <= 28; ++n)
            files << QString("KiRTMBase/R%1.xml").arg(n);
        for (const Entry& e : kEntries)
            files << QString("ReferenceBook/") + e.file;
        // Needed because kEntries repeats a file; without it the same path would be counted four
        // times.
        files.removeDuplicates();
        // SP packets, the Kp table, the industries and the different reference-book files: 101 in
        // all. The sum is fixed by hand, so an accidental repeat in kSpFiles, or an entry lost
        // from a list, shows here instead of quietly shrinking the check.
        QCOMPARE(files.size(), 41 + 1 + 28 + 31);
        for (const QString& f : files)
            QVERIFY2(QFile::exists(Runtime() + f), qPrintable(f + " is missing"));

        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        // Skipping leaves the test function at once and reports it as skipped; the lookups above
        // have already passed by then.
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed");
        for (const QString& f : files) {
            // The .kvh tables are plain text and would be refused as XML.
            if (!f.endsWith(".xml"))
                continue;
            QProcess lint;
            // With --noout the tool prints no document, just its complaints, which go into the
            // failure message. Arguments are passed as a list, so no shell splits or reinterprets
            // a name.
            lint.start(xmllint, {"--noout", Runtime() + f});
            // -1 waits without a time limit. The result is also false when the process could not
            // start, so that case does not reach the exit code.
            QVERIFY(lint.waitForFinished(-1));
            // The exit status comes first because the exit code means nothing after a crash.
            QVERIFY2(lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0,
                     qPrintable(f + ": " + QString::fromLocal8Bit(lint.readAllStandardError())));
        }
    }

    // RTM 36.18.32.4-92, table 1, as the RTM calculation reads it: index "id",
    // key n_e, the column of the group utilisation factor.
    void rtmKpAnswersByEffectiveNumberAndUtilisation()
    {
        // The set is indexed by "id", so each FindKey takes an n_e and moves the cursor to its
        // row; the field reads that follow depend on that call having succeeded.
        auto kp = Load(Runtime() + "Data/Rtm_Kp.xml", "id");
        QVERIFY(kp->FindKey({10}));
        QCOMPARE(kp->FieldByName("K04")->AsFloat(), 1.07);
        QVERIFY(kp->FindKey({1}));
        // The same rule at Ki 0.1 gives 0.8 / 0.1 = 8, at 0.2 it gives 4, and at 0.8 exactly 1.
        QCOMPARE(kp->FieldByName("K01")->AsFloat(), 8.0);
        // A single receiver: Kp = 0.8 / Ki.
        QCOMPARE(kp->FieldByName("K02")->AsFloat(), 4.0);
        QCOMPARE(kp->FieldByName("K08")->AsFloat(), 1.0);
        QVERIFY(kp->FindKey({100}));
        QCOMPARE(kp->FieldByName("K01")->AsFloat(), 1.1);
        // The search is exact: rows go one by one up to 25 and then jump to 30, so 26 finds
        // nothing and is not rounded to a neighbour.
        QVERIFY(!kp->FindKey({26}));
    }

    // Walks the whole table once, comparing each cell with the one above it and the one to its
    // left. Equal neighbours are allowed. Since no cell may be under 1 or above its predecessor, a
    // column that starts at 1, as K08 does, must stay at 1 to the end.
    void rtmKpHasEveryRowAndFallsTowardsOne()
    {
        auto kp = Load(Runtime() + "Data/Rtm_Kp.xml", "id");
        QList<int> ids;
        for (int n = 1; n <= 25; ++n)
            ids << n;
        ids << 30 << 35 << 40 << 45 << 50 << 60 << 70 << 80 << 90 << 100;
        const QStringList columns = {"K01", "K015", "K02", "K03", "K04", "K05", "K06", "K07", "K08"};
        // 25 + 10 = 35 rows. Checked before the walk, so that ids[i] stays within the list and a
        // short table cannot pass.
        QCOMPARE(kp->RecordCount(), ids.size());
        // Infinity stands for "nothing above yet", so the first row passes the comparison whatever
        // its values.
        QList<double> above(columns.size(), INFINITY);
        int i = 0;
        for (kp->First(); !kp->Eof(); kp->Next(), ++i) {
            QCOMPARE(kp->FieldByName("id")->AsInteger(), ids[i]);
            // Started afresh for each row, since the first column has no left neighbour.
            double left = INFINITY;
            for (int c = 0; c < columns.size(); ++c) {
                const double v = kp->FieldByName(columns[c])->AsFloat();
                const QString at = QString("n_e %1, %2").arg(ids[i]).arg(columns[c]);
                // The finiteness check is not redundant: an infinite value in the first cell would
                // pass both "at least 1" and the comparisons with infinity.
                QVERIFY2(std::isfinite(v) && v >= 1, qPrintable(at));
                QVERIFY2(v <= above[c], qPrintable(at + " rises down the column"));
                QVERIFY2(v <= left, qPrintable(at + " rises along the row"));
                // Updated after both comparisons; earlier, the cell would be compared with itself.
                above[c] = left = v;
            }
        }
    }

    // The utilisation-factor base as its window reads it.
    void everyIndustryLoadsWithItsSubsections()
    {
        // Guards the indexing below, which runs to entry 27, and ties the list to the 28 files.
        QCOMPARE(Industries().size(), 28);
        for (int n = 1; n <= 28; ++n) {
            const Industry& industry = Industries()[n - 1];
            const QString file = QString("R%1.xml").arg(n);
            auto set = Load(Runtime() + "KiRTMBase/" + file, "Name");
            // Tested before any row is read, so a missing column is reported by file and name.
            for (const char* field : {"PR", "Name", "Ki", "cos"})
                QVERIFY2(set->FindField(field), qPrintable(file + " lacks " + field));
            // Without this an empty file of an industry without subsections would pass, as the
            // loop would check nothing.
            QVERIFY2(set->RecordCount() > 0, qPrintable(file));
            // Rows counted per PR text. Together with the membership check in the loop it works
            // both ways: no row belongs to an unknown subsection, and no listed subsection is
            // without rows.
            QHash<QString, int> perSubsection;
            // The key is the name alone, without its subsection, and is kept for one file at a
            // time.
            QHash<QString, QPair<QString, QString>> valuesOfName;
            for (set->First(); !set->Eof(); set->Next()) {
                const QString pr = set->FieldByName("PR")->AsString();
                const QString name = set->FieldByName("Name")->AsString();
                const QString at = file + ": " + name;
                QVERIFY2(!name.isEmpty(), qPrintable(file));
                if (industry.subsections.isEmpty())
                    QCOMPARE(pr, QString("Нет"));
                else
                    QVERIFY2(industry.subsections.contains(pr), qPrintable(at + " in \"" + pr + "\""));
                ++perSubsection[pr];
                // The texts the window copies must read as numbers, within (0; 1].
                const QString ki = set->FieldByName("Ki")->AsString();
                const QString cos = set->FieldByName("cos")->AsString();
                // One of the two may be blank, but not both.
                QVERIFY2(!ki.isEmpty() || !cos.isEmpty(), qPrintable(at + " has no value"));
                for (const QString& text : {ki, cos}) {
                    if (text.isEmpty())
                        continue;
                    const double v = ParseReal(text);
                    // Zero fails and 1 passes. A NaN would fail as well, since its comparisons are
                    // false.
                    QVERIFY2(v > 0 && v <= 1, qPrintable(at + ": " + text));
                }
                // The window shows a name's values from the first row of that
                // name in the whole file: rows named alike must agree.
                const auto values = qMakePair(ki, cos);
                // The pairs are compared as text, so two spellings of one number, such as 0.5 and
                // 0.50, count as different.
                if (valuesOfName.contains(name))
                    QVERIFY2(valuesOfName[name] == values, qPrintable(at + " is named like a row of other values"));
                valuesOfName[name] = values;
            }
            // value() gives 0 for a subsection no row named, so it fails here too.
            for (const QString& s : industry.subsections)
                QVERIFY2(perSubsection.value(s) > 0, qPrintable(file + ": nothing in \"" + s + "\""));
        }
    }

    // Industry 2 has no subsections: its list offers the single entry "Нет"
    // and every row of its file.
    void industryTwoOffersOnlyNet()
    {
        QVERIFY(Industries()[1].subsections.isEmpty());
        auto set = Load(Runtime() + "KiRTMBase/R2.xml", "");
        // A lower bound, not an exact count: rows may be added, but an empty or cut file cannot
        // slip through the loop below.
        QVERIFY(set->RecordCount() >= 40);
        for (set->First(); !set->Eof(); set->Next())
            QCOMPARE(set->FieldByName("PR")->AsString(), QString("Нет"));
    }

    // A range of the guide is stored as the bound that gives the larger
    // design load (upper for Ки, lower for cos) and shown in the name.
    void aRangeIsStoredByItsConservativeBound()
    {
        // The checks go by position: they expect the range row first and the single-value row
        // right after it, so reordering R1.xml breaks them.
        auto set = Load(Runtime() + "KiRTMBase/R1.xml", "");
        set->First();
        QCOMPARE(set->FieldByName("PR")->AsString(), QString("Тяжелое машиностроение (Металлорежущие станки)"));
        QVERIFY(set->FieldByName("Name")->AsString().endsWith("[Ки 0,12 - 0,14; cos 0,4 - 0,5]"));
        // Of 0,12 - 0,14 the upper bound is stored, as active load grows with Ки. Of cos 0,4 - 0,5
        // it is the lower: tg φ is 2.29 at 0.4 against 1.73 at 0.5, hence more reactive load.
        QCOMPARE(set->FieldByName("Ki")->AsFloat(), 0.14);
        QCOMPARE(set->FieldByName("cos")->AsFloat(), 0.4);
        set->Next();  // a single value: name unchanged
        QVERIFY(!set->FieldByName("Name")->AsString().contains('['));
        QCOMPARE(set->FieldByName("Ki")->AsFloat(), 0.16);
        QCOMPARE(set->FieldByName("cos")->AsFloat(), 0.5);
    }

    // Read by the reference book's own reader, every table shows numbers that
    // keep their decimal point in one cell, and the same rows as its packet.
    void referenceBookShowsThePacketsRows()
    {
        // First pass: every entry is read and its shape checked against the raw bytes. Values are
        // compared with the packets in the second pass.
        for (const Entry& e : kEntries) {
            const auto rows = ReferenceTable::ReadTable(ReferenceTable::PathOf(e.file), e.columns);
            QVERIFY2(rows.has_value(), e.file);
            QFile raw(Runtime() + "ReferenceBook/" + e.file);
            // Opened without the Text flag, which would turn each CR LF into LF and make the count
            // below zero.
            QVERIFY(raw.open(QIODevice::ReadOnly));
            const QByteArray bytes = raw.readAll();
            // One row per line end: the reader neither drops nor joins lines, and the last line
            // must be terminated too. An empty file gives 0 on both sides.
            QCOMPARE(bytes.count("\r\n"), qsizetype(rows->size()));
            for (const QStringList& row : *rows)
                for (const QString& cell : row) {
                    bool ok = false;
                    cell.toDouble(&ok);
                    QVERIFY2(ok, qPrintable(QString(e.file) + ": cell \"" + cell + "\""));
                }
        }
        for (const Twin& t : kTwins) {
            const auto rows = ReferenceTable::ReadTable(ReferenceTable::PathOf(t.kvh), 2);
            QVERIFY(rows.has_value());
            // The packet is walked in the order of its key field, so the text table must list its
            // rows in that order for the two to match.
            auto packet = Load(Runtime() + "Data/Sp/" + t.packet, t.keyField);
            // Equal sizes are needed before the loop, which indexes the text rows by the packet's
            // counter.
            QCOMPARE(rows->size(), packet->RecordCount());
            int i = 0;
            for (packet->First(); !packet->Eof(); packet->Next(), ++i) {
                // Compared as numbers, not text, so trailing zeros make no difference.
                QCOMPARE((*rows)[i][0].toDouble(), packet->FieldByName(t.keyField)->AsFloat());
                QCOMPARE((*rows)[i][1].toDouble(), packet->FieldByName(t.valueField)->AsFloat());
            }
        }
    }

    // An empty table is a valid result here: the reader must return a value, which shows the file
    // was read, and that value must hold no rows.
    void socketTablesOfPublicBuildingsAreEmpty()
    {
        for (const char* f : {"Rozetka_2.kvh", "Rozetka_3.kvh"}) {
            const auto rows = ReferenceTable::ReadTable(ReferenceTable::PathOf(f), 3);
            QVERIFY(rows.has_value());
            QVERIFY(rows->isEmpty());
        }
    }

    // Qt Test calls this before the first test wherever it is declared, and a failure here keeps
    // the others from running.
    void initTestCase()
    {
        QVERIFY2(QDir(Runtime() + "Data").exists(), "KELVORA_RUNTIME does not name the built runtime tree");
        // The other tests build paths from Runtime(), but the reference-book ones give PathOf a
        // bare name, so the program's own idea of its folder must point to the same tree.
        AppPaths::SetProgramFolder(Runtime());
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestCoefficientFiles)
#include "tst_CoefficientFiles.moc"
