// The project file: the writer's records and their order, locale and cuts,
// the reader's round trip, defaults and refusals of damaged files.
#include "model/NetworkModel.h"
#include "data/OpenProject.h"
#include "platform/Cp1251.h"
#include "platform/Exceptions.h"
#include "shell/AdjustmentProject.h"
#include "shell/NewProject.h"
#include "support/GlobalObjectsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr int R = ProjectFile::RecordSize;

// A model root with `count` switchboards at their constructor values.
std::unique_ptr<TEShields> Model(int count)
{
    auto root = std::make_unique<TEShields>();
    for (int i = 0; i < count; ++i)
        root->Shields.Add(std::make_unique<TEEShield>());
    return root;
}

// A set whose 13 members all differ from the defaults and from the sets
// made with another seed. The reals are short decimals, as typed.
SpGroupParameters DistinctSet(int seed)
{
    auto real = [seed](const char* format) { return QString::fromLatin1(format).arg(seed).toDouble(); };
    SpGroupParameters p;
    p.LightingByTable = false;
    p.SocketsByTable = seed % 2 == 0;
    p.LightingSpCos = 0.8;
    p.SocketsSpCos = real("0.90%1");
    p.SocketsKc = real("%1.25");
    p.LightingKc = real("%1.5");
    p.LightingRtmCos = real("0.7%1");
    p.SocketsRtmCos = real("0.6%1");
    p.SocketsKu = real("%1.125");
    p.LightingKu = real("%1.375");
    p.LightingTable = QStringLiteral("\\Lighting_%1.xml").arg(seed);
    p.SocketsTable = QStringLiteral("\\WallPlug%1.xml").arg(seed);
    p.LightingCategory = QStringLiteral("Категория %1").arg(seed);
    return p;
}

TProjectSettingsTexts SomeTexts()
{
    return TProjectSettingsTexts::FromFileOrder({
        QStringLiteral("ЭМ-01.2024"), QStringLiteral("Иванов"), QStringLiteral("Петров"),
        QStringLiteral("Сидоров"), QStringLiteral("Кузнецова"), QStringLiteral("12"),
        QStringLiteral("0,8"), QStringLiteral("0,5"), QStringLiteral("0"), QStringLiteral("1,25")});
}

// The text of record n (1-based) of a file's bytes.
QString RecordText(const QByteArray& bytes, int n)
{
    const QByteArray record = bytes.mid(qsizetype(n - 1) * R, R);
    return Cp1251::Decode(record.left(record.indexOf('\0')));
}

// Reads a file the way a project load does: header, then the blocks.
void ReadAll(const QByteArray& bytes, TEShields* root)
{
    TProjectFileReader reader(bytes, QStringLiteral("test.kvr"));
    reader.ReadHeader();
    reader.ReadShieldBlocks(root);
}

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

}  // namespace

class TestProjectFile : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;
    QTemporaryDir dir_;

private slots:
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanup()
    {
        delete NetworkRoot;
        NetworkRoot = nullptr;
        objects_.reset();
    }

    void writesRecordsInOrderUnderTheUserLocale()
    {
        LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
        NetworkRoot = Model(3).release();
        for (int i = 0; i < 3; ++i)
            NetworkRoot->Shields.At(i)->SetSpGroupParameters(0, DistinctSet(i + 1));
        NetworkRoot->Shields.At(0)->SetSpGroupParameters(1, DistinctSet(9));
        OpenProject().Settings = SomeTexts();

        const QString path = dir_.filePath(QStringLiteral("Дом.kvr"));
        QByteArray stream;
        FormSaveProject->WriteProjectFile(stream, QStringLiteral("Дом"), ProjectFile::SpMethod, path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 15 + 1 + 13 * (3 + 1) records.
        QCOMPARE(bytes.size(), 68 * R);
        QCOMPARE(bytes.size(), 17408);
        QCOMPARE(stream, bytes);

        QCOMPARE(bytes.left(4), QByteArray("\xC4\xEE\xEC."));  // "Дом." in Windows-1251
        const QStringList head = {"Дом.xml", "ДомCable.xml", "ДомSpecification.xml", "ДомTechno.xml", "2"};
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(RecordText(bytes, n), head[n - 1]);
        const QStringList texts = SomeTexts().InFileOrder();
        for (int n = 6; n <= 15; ++n)
            QCOMPARE(RecordText(bytes, n), texts[n - 6]);
        QCOMPARE(RecordText(bytes, 16), QStringLiteral("3"));

        // Blocks: switchboard 0 set 1, switchboard 0 set 2, then set 1 of 1 and 2.
        const int seeds[] = {1, 9, 2, 3};
        for (int b = 0; b < 4; ++b) {
            const int first = 17 + b * 13;
            const SpGroupParameters expected = DistinctSet(seeds[b]);
            QCOMPARE(RecordText(bytes, first), QStringLiteral("0"));
            QCOMPARE(RecordText(bytes, first + 1), expected.SocketsByTable ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(RecordText(bytes, first + 2), QStringLiteral("0,8"));
            QCOMPARE(RecordText(bytes, first + 12), expected.LightingCategory);
        }
        // Every member of a set at its own place: the block of switchboard 1
        // (set 1 of seed 2), worked out from DistinctSet by hand.
        const QStringList block = {"0", "1", "0,8", "0,902", "2,25", "2,5", "0,72", "0,62", "2,125", "2,375",
                                   "\\Lighting_2.xml", "\\WallPlug2.xml", "Категория 2"};
        for (int m = 0; m < 13; ++m)
            QCOMPARE(RecordText(bytes, 17 + 2 * 13 + m), block[m]);

        // A real of 1.0 is written "1".
        NetworkRoot->Shields.At(0)->SetSpGroupParameters(0, SpGroupParameters());
        const QByteArray defaults = ProjectFile::Compose(QStringLiteral("Дом"), 2, SomeTexts(), NetworkRoot);
        QCOMPARE(RecordText(defaults, 17), QStringLiteral("1"));
        QCOMPARE(RecordText(defaults, 19), QStringLiteral("1"));
    }

    void writesFifteenRecordsWithoutAModel()
    {
        const QString path = dir_.filePath(QStringLiteral("Новый.kvr"));
        QByteArray stream;
        FormSaveProject->WriteProjectFile(stream, QStringLiteral("Новый"), ProjectFile::SpMethod, path);
        QCOMPARE(QFileInfo(path).size(), qint64(3840));

        // Such a file reads as N = 0 and leaves a model as it was.
        TProjectFileReader reader = TProjectFileReader::FromFile(path);
        const TProjectFileHeader header = reader.ReadHeader();
        QCOMPARE(header.Method, ProjectFile::SpMethod);
        QCOMPARE(header.TechnoFile, QStringLiteral("НовыйTechno.xml"));
        QCOMPARE(header.Texts.SpareLenShield, QStringLiteral("0,8"));  // the window's defaults
        auto root = Model(1);
        root->Shields.At(0)->SetSpGroupParameters(0, DistinctSet(4));
        reader.ReadShieldBlocks(root.get());
        QCOMPARE(root->Shields.At(0)->GetSpGroupParameters(0), DistinctSet(4));
    }

    // Reals once came back changed: 1e300 as 1e254 (its digits cut to the
    // record), the largest double as infinity, 15 digits losing the rest.
    void everyFiniteRealReadsBackEqual_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("-1e300") << -1e300;
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("lowest double") << std::numeric_limits<double>::lowest();
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("-0") << -0.0;
        QTest::newRow("1e255") << 1e255;
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
        QTest::newRow("1/3") << 1.0 / 3.0;
        QTest::newRow("0.8") << 0.8;
        QTest::newRow("1e20") << 1e20;
        QTest::newRow("-123456.789") << -123456.789;
    }
    void everyFiniteRealReadsBackEqual()
    {
        QFETCH(double, value);
        LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
        SpGroupParameters set;
        for (double* real : {&set.LightingSpCos, &set.SocketsSpCos, &set.SocketsKc, &set.LightingKc,
                             &set.LightingRtmCos, &set.SocketsRtmCos, &set.SocketsKu, &set.LightingKu})
            *real = value;
        auto written = Model(2);
        written->Shields.At(0)->SetSpGroupParameters(1, set);
        written->Shields.At(1)->SetSpGroupParameters(0, set);
        const QByteArray bytes = ProjectFile::Compose(QStringLiteral("Reals"), 2, SomeTexts(), written.get());
        auto root = Model(2);
        ReadAll(bytes, root.get());
        for (const SpGroupParameters& read : {root->Shields.At(0)->GetSpGroupParameters(1),
                                              root->Shields.At(1)->GetSpGroupParameters(0)})
            for (double real : {read.LightingSpCos, read.SocketsSpCos, read.SocketsKc, read.LightingKc,
                                read.LightingRtmCos, read.SocketsRtmCos, read.SocketsKu, read.LightingKu})
                QVERIFY2(std::memcmp(&real, &value, sizeof value) == 0,
                         qPrintable(QStringLiteral("%1 read back as %2").arg(value, 0, 'g', 17).arg(real, 0, 'g', 17)));
        // An ordinary real keeps the text files always had (record 32: the
        // first real of the first switchboard's second set).
        if (value == 0.8)
            QCOMPARE(RecordText(bytes, 32), QStringLiteral("0,8"));
    }

    void readsBackEverySetWrittenUnderAnotherLocale()
    {
        QByteArray bytes;
        {
            LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
            auto written = Model(3);
            for (int i = 0; i < 3; ++i)
                written->Shields.At(i)->SetSpGroupParameters(0, DistinctSet(i + 1));
            written->Shields.At(0)->SetSpGroupParameters(1, DistinctSet(7));
            bytes = ProjectFile::Compose(QStringLiteral("P"), ProjectFile::RtmMethod, SomeTexts(), written.get());
        }
        LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
        auto root = Model(3);
        TProjectFileReader reader(bytes, QStringLiteral("P.kvr"));
        const TProjectFileHeader header = reader.ReadHeader();
        QCOMPARE(header.Method, ProjectFile::RtmMethod);
        QCOMPARE(header.BdeFile, QStringLiteral("P.xml"));
        QCOMPARE(header.Texts, SomeTexts());
        reader.ReadShieldBlocks(root.get());
        QVERIFY(reader.AtEnd());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(root->Shields.At(i)->GetSpGroupParameters(0), DistinctSet(i + 1));
        QCOMPARE(root->Shields.At(0)->GetSpGroupParameters(1), DistinctSet(7));
        // Only the first switchboard stores a second set.
        QCOMPARE(root->Shields.At(1)->GetSpGroupParameters(1), SpGroupParameters());
    }

    void missingSecondSetTakesItsDefaults_data()
    {
        QTest::addColumn<int>("secondSetRecords");
        QTest::newRow("file ends after set 1") << 0;
        QTest::newRow("file ends inside set 2") << 4;
    }

    void missingSecondSetTakesItsDefaults()
    {
        QFETCH(int, secondSetRecords);
        auto written = Model(1);
        written->Shields.At(0)->SetSpGroupParameters(0, DistinctSet(1));
        written->Shields.At(0)->SetSpGroupParameters(1, DistinctSet(2));
        QByteArray bytes = ProjectFile::Compose(QStringLiteral("P"), 2, SomeTexts(), written.get());
        bytes.truncate((16 + 13 + secondSetRecords) * R);

        auto root = Model(1);
        root->Shields.At(0)->SetSpGroupParameters(1, DistinctSet(5));
        ReadAll(bytes, root.get());
        QCOMPARE(root->Shields.At(0)->GetSpGroupParameters(0), DistinctSet(1));

        SpGroupParameters expected;  // "\Lighting_7k.xml", "\WallPlug.xml", flags true, reals 1
        QCOMPARE(expected.LightingTable, QStringLiteral("\\Lighting_7k.xml"));
        QCOMPARE(expected.SocketsTable, QStringLiteral("\\WallPlug.xml"));
        QCOMPARE(expected.LightingCategory, QStringLiteral("Общежитии коридорного типа"));
        if (secondSetRecords == 4) {
            const SpGroupParameters stored = DistinctSet(2);
            expected.LightingByTable = stored.LightingByTable;
            expected.SocketsByTable = stored.SocketsByTable;
            expected.LightingSpCos = stored.LightingSpCos;
            expected.SocketsSpCos = stored.SocketsSpCos;
        }
        QCOMPARE(root->Shields.At(0)->GetSpGroupParameters(1), expected);
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("modelShields");
        QTest::addColumn<QString>("error");

        auto written = Model(3);
        for (int i = 0; i < 3; ++i)
            written->Shields.At(i)->SetSpGroupParameters(0, DistinctSet(i + 1));
        const QByteArray good = ProjectFile::Compose(QStringLiteral("P"), 2, SomeTexts(), written.get());
        auto replaced = [&](int n, const QString& text) {
            QByteArray b = good;
            b.replace(qsizetype(n - 1) * R, R, ProjectFile::EncodeRecord(text));
            return b;
        };

        QTest::newRow("N larger than the model") << good << 2 << "EFileError";
        QTest::newRow("negative N") << replaced(16, "-1") << 3 << "EFileError";
        QTest::newRow("record 5 not an integer") << replaced(5, "два") << 3 << "EConvertError";
        QTest::newRow("record 16 not an integer") << replaced(16, "3,0") << 3 << "EConvertError";
        QTest::newRow("flag not an integer") << replaced(17 + 13 + 13, "да") << 3 << "EConvertError";
        QTest::newRow("real of the last switchboard") << replaced(17 + 3 * 13 + 4, "abc") << 3 << "EConvertError";
        QTest::newRow("cut inside a record") << good.left(good.size() - 100) << 3 << "EFileError";
        QTest::newRow("ends inside a set 1") << good.left((17 + 2 * 13 + 5) * R) << 3 << "EFileError";
        QTest::newRow("ends before record 15") << good.left(14 * R) << 3 << "EFileError";
        QTest::newRow("record without its NUL") << QByteArray(good).replace(0, R, QByteArray(R, 'x')) << 3
                                                << "EFileError";
        // A project names only files of its own folder.
        QTest::newRow("data file outside the folder") << replaced(2, "..\\..\\Other.xml") << 3 << "EFileError";
        QTest::newRow("data file with a path") << replaced(1, "/tmp/P.xml") << 3 << "EFileError";
    }

    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, modelShields);
        QFETCH(QString, error);
        auto root = Model(modelShields);
        for (int i = 0; i < modelShields; ++i)
            root->Shields.At(i)->SetSpGroupParameters(0, DistinctSet(20 + i));

        QString thrown;
        try {
            ReadAll(bytes, root.get());
        } catch (const EFileError& e) {
            thrown = QStringLiteral("EFileError");
            QVERIFY(!e.Message().isEmpty());
        } catch (const EConvertError& e) {
            thrown = QStringLiteral("EConvertError");
            QVERIFY(!e.Message().isEmpty());
        }
        QCOMPARE(thrown, error);
        // A failed read stores nothing, not even the blocks read before the fault.
        for (int i = 0; i < modelShields; ++i)
            QCOMPARE(root->Shields.At(i)->GetSpGroupParameters(0), DistinctSet(20 + i));
    }

    void cutsLongTextsToTheirRecord()
    {
        const QString longText = QString(300, QChar(0x0416));  // 'Ж', one byte in Windows-1251
        const QByteArray record = ProjectFile::EncodeRecord(longText);
        QCOMPARE(record.size(), R);
        QCOMPARE(record.at(R - 1), '\0');
        QCOMPARE(RecordText(record, 1), QString(255, QChar(0x0416)));

        // A character outside the code page takes one byte too.
        const QString mixed = QString(254, QChar('a')) + QString::fromUtf8("😀") + QStringLiteral("b");
        QCOMPARE(RecordText(ProjectFile::EncodeRecord(mixed), 1), QString(254, QChar('a')) + QStringLiteral("?"));
    }

    // A stem whose data file names the reader would not find again is
    // refused before anything is written (such a file once saved fine and
    // then could not be opened: the names came back as "?" or were refused).
    void refusesStemsTheReaderCannotFindAgain_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::newRow("character outside Windows-1251") << QStringLiteral("Дом\u4E00");
        QTest::newRow("colon") << QStringLiteral("Дом:1");
        QTest::newRow("longer than a record") << QString(240, QChar('a'));
    }
    void refusesStemsTheReaderCannotFindAgain()
    {
        QFETCH(QString, stem);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Old.kvr"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        QByteArray stream;
        QVERIFY_THROWS_EXCEPTION(EFileError, FormSaveProject->WriteProjectFile(stream, stem, 2, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old contents"));
    }

    void failedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Old.kvr"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        NetworkRoot = Model(1).release();
        SpGroupParameters bad;
        bad.LightingKu = std::nan("");
        NetworkRoot->Shields.At(0)->SetSpGroupParameters(0, bad);
        QByteArray stream;
        QVERIFY_THROWS_EXCEPTION(EConvertError, FormSaveProject->WriteProjectFile(stream, "Old", 2, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Old.kvr"});

        QVERIFY_THROWS_EXCEPTION(EFileError, ProjectFile::SaveReplacing(dir.filePath("missing/x.kvr"), "x"));
    }
};

QTEST_MAIN(TestProjectFile)
#include "tst_ProjectFile.moc"
