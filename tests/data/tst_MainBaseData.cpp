#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/MainBaseData.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DatabaseJournal.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "support/BaseRegistryKey.h"
#include "support/MessageScript.h"
#include "support/OtherSqliteProcess.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data part of the normative base and MainData over the private
// runtime, in the program's order, without the normative-base window: no
// tree is shown for a connected base.
struct Modules {
    Modules()
    {
        base = std::make_unique<TBaseData>();
        MainData = new TMainData;
    }
    ~Modules()
    {
        delete MainData;
        MainData = nullptr;
    }
    std::unique_ptr<TBaseData> base;
};

}  // namespace

class TestMainBaseData : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt_;

    QString shipped() const { return rt_->Path("Base/NormaBase.mdb"); }
    QString copyOfShipped(const QString& relative)
    {
        const QString path = rt_->Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QFile::copy(shipped(), path);
        return path;
    }

private slots:
    void init()
    {
        rt_ = std::make_unique<TestRuntime>();
        DataSource::Reset();
        QVERIFY(QFile::exists(shipped()));
        // As the main window records it at a first start, before MainData exists.
        writeBase1(shipped(), "NormaBase");
    }
    void cleanup() { rt_.reset(); }

    // Without the normative-base window nothing is told of the connected
    // base: every table is open in binding order and Table1 is only bound.
    void startupWithoutTheWindowShowsNoTree()
    {
        MessageScript script;  // no message expected
        Modules m;
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(BaseData->BaseTableNames, allTables());
        QVERIFY(BaseData->BaseTableNamesExist);
        for (TTable* t : MainData->BindingOrder())
            QVERIFY2(t->Active(), qPrintable(t->Name()));
        QVERIFY(!MainData->Table1->Active());
        QCOMPARE(MainData->Table1->Database(), MainData->Database1);
        QVERIFY(script.Asked().isEmpty());
    }

    // The window's tree hangs on the hook: told once per connected base,
    // with Table1, when every table of the base is open.
    void connectingTellsTheHookOnceTheTablesAreOpen()
    {
        MessageScript script;
        QList<TTable*> told;
        QStringList closedWhenTold;
        struct HookGuard {
            ~HookGuard() { TMainData::OnNormativeBaseConnected = nullptr; }
        } guard;
        // Told from inside the data module's creation, before MainData is set.
        TMainData::OnNormativeBaseConnected = [&](TTable* table) {
            told << table;
            auto* data = qobject_cast<TMainData*>(table->parent());
            if (!data) {
                closedWhenTold << "Table1 outside the data module";
                return;
            }
            for (TTable* t : data->BindingOrder())
                if (!t->Active())
                    closedWhenTold << t->Name();
        };
        Modules m;
        QCOMPARE(told, QList<TTable*>({MainData->Table1}));
        QVERIFY2(closedWhenTold.isEmpty(), qPrintable(closedWhenTold.join(", ")));

        const QString other = copyOfShipped("Base/Other.mdb");
        QString name = "Other", path = other;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(told.size(), 2);
        QVERIFY(closedWhenTold.isEmpty());
        QVERIFY(script.Asked().isEmpty());
    }

    // Guards against connecting a base of our own choosing when none is recorded.
    void startupWithoutARecordedBase_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no key: nothing connected, nothing said") << false << QStringList();
        QTest::newRow("key without values: the empty path fails")
            << true
            << QStringList({"|Невозможно скопировать базу данных",
                            "Ошибка|Базу данных не удалось подключить. Файл базы данных не указан."});
    }

    void startupWithoutARecordedBase()
    {
        QFETCH(bool, keyExists);
        QFETCH(QStringList, messages);
        {
            TRegistry r;
            QVERIFY(r.DeleteKey(kBaseKey));
            if (keyExists)
                QVERIFY(r.OpenKey(kBaseKey, true));
        }
        MessageScript script;
        for (int i = 0; i < messages.size(); ++i)
            script.Answer(mrOk);
        Modules m;
        QCOMPARE(script.Messages(), messages);
        QVERIFY(!MainData->NormativeBaseConnected);
        QVERIFY(!MainData->Database1->Connected());
        QVERIFY(!BaseData->BaseTableNamesExist);
        QVERIFY(DataSource::Path().isEmpty());
        TRegistry r;
        QCOMPARE(r.KeyExists(kBaseKey), keyExists);
        QCOMPARE(QDir(rt_->Path("Base")).entryList({"*.mdb"}), QStringList({"NormaBase.mdb"}));
    }

    void startupUsesTheRecordedBaseInPlace()
    {
        const QString other = copyOfShipped("Base/Other.mdb");
        writeBase1(other, "Other");
        MessageScript script;
        Modules m;
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(MainData->Database1->ConnectedFile(), other);
        QCOMPARE(MainData->AutomatTable->DatabaseName(), QString("Other"));
        QCOMPARE(QDir(rt_->Path("Base")).entryList({"*.mdb"}), QStringList({"NormaBase.mdb", "Other.mdb"}));
        QCOMPARE(readBase1(), qMakePair(other, QString("Other")));
    }

    void foreignBaseIsCopiedUnderNumberedNames()
    {
        MessageScript script;
        Modules m;
        const QString foreign = copyOfShipped("Elsewhere/Shop.mdb");

        QString name = "Shop", path = foreign;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(name, QString("Shop(копия)"));
        QCOMPARE(path, rt_->Path("Base/Shop(копия).mdb"));
        QCOMPARE(MainData->Database1->ConnectedFile(), path);
        QCOMPARE(MainData->EKpy->DatabaseName(), QString("Shop(копия)"));
        QCOMPARE(readBase1(), qMakePair(path, name));

        name = "Shop";
        path = foreign;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(name, QString("Shop(копия1)"));
        QCOMPARE(path, rt_->Path("Base/Shop(копия1).mdb"));
        QVERIFY(QFile::exists(rt_->Path("Base/Shop(копия).mdb")));
        QVERIFY(!QFile::exists(rt_->Path("Base/Shop.mdb")));  // the plain copy was renamed
        QVERIFY(QFile::exists(foreign));
        QVERIFY(script.Asked().isEmpty());
    }

    void takenNameInTheBaseFolderLeavesTheBaseWhereItLies()
    {
        MessageScript script;
        Modules m;
        const QString foreign = copyOfShipped("Elsewhere/Shop.mdb");
        const QString taken = rt_->Path("Base/Shop.mdb");
        QFile f(taken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("somebody else's file");
        f.close();

        script.Answer(mrOk);
        QString name = "Shop", path = foreign;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(script.Messages(), QStringList({"|Невозможно скопировать базу данных"}));
        QCOMPARE(name, QString("Shop"));
        QCOMPARE(path, foreign);
        QCOMPARE(MainData->Database1->ConnectedFile(), foreign);
        QCOMPARE(fileBytes(taken), QByteArray("somebody else's file"));
        QCOMPARE(readBase1(), qMakePair(foreign, QString("Shop")));
    }

    void folderDifferingInCaseCountsAsAnotherFolder()
    {
        MessageScript script;
        Modules m;
        const QString lower = copyOfShipped("base/Shop.mdb");
        QString name = "Shop", path = lower;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(name, QString("Shop(копия)"));
        QCOMPARE(path, rt_->Path("Base/Shop(копия).mdb"));
    }

    void nameCannotLeadOutOfTheBaseFolder()
    {
        MessageScript script;
        Modules m;
        const QString foreign = copyOfShipped("Elsewhere/Shop.mdb");
        QString name = "../../Escaped", path = foreign;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QCOMPARE(name, QString("Shop(копия)"));
        QCOMPARE(QFileInfo(path).absolutePath(), rt_->Path("Base"));
        QVERIFY(!QFile::exists(rt_->Path("Escaped.mdb")));
    }

    void baseWithoutTechnoEquipmentConnects()
    {
        MessageScript script;
        Modules m;
        QCOMPARE(MainData->TechnoTable->DatabaseName(), QString("NormaBase"));
        const QString path0 = copyOfShipped("Base/NoTechno.mdb");
        alterBase(path0, "DROP TABLE TechnoEquipment;");

        QString name = "NoTechno", path = path0;
        QVERIFY(MainData->ConnectNormativeBase(name, path));
        QVERIFY(!MainData->TechnoTableInBase);
        QVERIFY(!BaseData->BaseTableNames.contains("TechnoEquipment"));
        QVERIFY(!MainData->TechnoTable->Active());
        QCOMPARE(MainData->TechnoTable->DatabaseName(), QString("NormaBase"));  // its binding stays
        QVERIFY(MainData->EComplex->Active());
        QCOMPARE(MainData->EComplex->DatabaseName(), QString("NoTechno"));
    }

    void openingStopsAtTheFirstMissingTable()
    {
        MessageScript script;  // a missing table is no message
        Modules m;
        const QString path0 = copyOfShipped("Base/NoFider.mdb");
        alterBase(path0, "DROP TABLE ElFider;");
        QString name = "NoFider", path = path0;
        QVERIFY(!MainData->ConnectNormativeBase(name, path));
        const QList<TTable*> order = MainData->BindingOrder();
        const int failing = order.indexOf(MainData->ElFiderTable);
        for (int i = 0; i < order.size(); ++i)
            QVERIFY2(order[i]->Active() == (i < failing), qPrintable(order[i]->Name()));
        QVERIFY(script.Asked().isEmpty());
        QCOMPARE(readBase1(), qMakePair(path, name));  // already recorded: the next start tries it again
    }

    void hasTechnoEquipmentTable_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("has");
        QTest::newRow("empty list") << QStringList() << false;
        QTest::newRow("present") << QStringList({"ElWire", "TechnoEquipment"}) << true;
        QTest::newRow("other case") << QStringList({"technoEquipment"}) << false;
        QTest::newRow("trailing blank") << QStringList({"TechnoEquipment "}) << false;
    }

    void hasTechnoEquipmentTable()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, has);
        QCOMPARE(TMainData::HasTechnoEquipmentTable(names), has);
    }

    // The message names the cause on its second line, the file included.
    void damagedBaseFailsWithTheMessageAndStaysUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("garbage") << "garbage" << "Файл \"%1\" не является базой данных программы.";
        QTest::newRow("truncated") << "truncated" << "Файл базы данных \"%1\" повреждён.";
    }

    void damagedBaseFailsWithTheMessageAndStaysUnchanged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString bad = rt_->Path("Base/Bad.mdb");
        QByteArray bytes = fileBytes(shipped());
        if (kind == "garbage") {
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) % 256);
        } else {
            bytes.truncate(bytes.size() / 3);
        }
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        writeBase1(bad, "Bad");
        const QStringList folder = QDir(rt_->Path("Base")).entryList(QDir::Files | QDir::Hidden);

        MessageScript script;
        script.Answer(mrOk);
        Modules m;
        QCOMPARE(script.Messages(), QStringList({"|Невозможно подключить базу данных\n" + cause.arg(bad)}));
        QVERIFY(!MainData->NormativeBaseConnected);
        QVERIFY(!MainData->Database1->Connected());
        QVERIFY(!MainData->AutomatTable->Active());
        QVERIFY(!BaseData->BaseTableNamesExist);
        QCOMPARE(fileBytes(bad), bytes);
        QCOMPARE(QDir(rt_->Path("Base")).entryList(QDir::Files | QDir::Hidden), folder);
    }

    // Guards: a start on a base another program's SQLite held said only
    // «Невозможно подключить базу данных», nothing of the file nor of the
    // other program. Held by a child process's lock until the start is
    // over: a write under way (its journal beside the base, which the start
    // would take for cold), or the exclusive lock of a commit, which no
    // read passes. The start goes on without the base, and the base is
    // left as the other program has it.
    void baseHeldByAnotherProgramIsNamedWithTheCause_data()
    {
        QTest::addColumn<QByteArray>("holding");
        QTest::newRow("write under way") << QByteArray("BEGIN IMMEDIATE; CREATE TABLE HeldByAnother(x)");
        QTest::newRow("exclusive lock") << QByteArray("BEGIN EXCLUSIVE");
    }
    void baseHeldByAnotherProgramIsNamedWithTheCause()
    {
        QFETCH(QByteArray, holding);
        const QString base = copyOfShipped("Base/Held.mdb");
        writeBase1(base, "Held");
        const QByteArray bytes = fileBytes(base);
        TChildCopy other(RunsOn(base, holding.constData()), WaitsUntilKilled);
        QVERIFY(other.Ready);

        MessageScript script;
        script.Answer(mrOk);
        Modules m;
        QCOMPARE(script.Messages(),
                 QStringList({"|Невозможно подключить базу данных\n" + DatabaseJournal::BusySentence(base)}));
        QVERIFY(script.Messages().first().contains(QStringLiteral("записывает изменения другая программа")));
        QVERIFY(!MainData->NormativeBaseConnected);
        QVERIFY(!MainData->AutomatTable->Active());
        QCOMPARE(fileBytes(base), bytes);
    }

    // Guards: a base another program left in write-ahead-log mode refused
    // as damaged (and, before that, the check leaving "-wal" and "-shm"
    // files in Base/). It goes back to a rollback journal as SQLite does it
    // and connects, nothing left beside it.
    void baseLeftInWriteAheadLogModeConnects()
    {
        const QString base = rt_->Path("Base/Logged.mdb");
        QByteArray bytes = fileBytes(shipped());
        bytes[18] = 2;  // the header's write and read format: write-ahead log
        bytes[19] = 2;
        QFile f(base);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        writeBase1(base, "Logged");
        const QStringList folder = QDir(rt_->Path("Base")).entryList(QDir::Files | QDir::Hidden);

        MessageScript script;
        Modules m;
        QCOMPARE(script.Messages(), QStringList());
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(fileBytes(base).mid(18, 2), QByteArray("\x01\x01", 2));
        QCOMPARE(QDir(rt_->Path("Base")).entryList(QDir::Files | QDir::Hidden), folder);
    }

    // Guards: a base that is gone told as «ошибка во время создания DSN»,
    // naming no file: the message names the file not found. And a start
    // whose remembered base is gone running with no base: it takes the
    // program's own, says so once naming both files, and remembers it.
    void missingBaseFailsAtTheDataSource()
    {
        const QString missing = rt_->Path("Gone/Missing.mdb");
        writeBase1(missing, "Missing");
        MessageScript script;
        script.Answer(mrOk);
        Modules m;
        QCOMPARE(script.Messages(),
                 QStringList{QStringLiteral("|Запомненная база данных \"%1\" не найдена. Подключена база данных "
                                            "программы \"%2\". Другую базу данных можно подключить командой "
                                            "«Подключение базы данных» меню «Сервис».")
                                 .arg(QDir::toNativeSeparators(missing), QDir::toNativeSeparators(shipped()))});
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(readBase1(), qMakePair(shipped(), QString("NormaBase")));
        // The missing base connected by name fails at the data source.
        script.Answer(mrOk).Answer(mrOk);
        QString name = QStringLiteral("Missing"), path = missing;
        QVERIFY(!MainData->ConnectNormativeBase(name, path));
        QCOMPARE(script.Messages().mid(1),
                 QStringList({"|Невозможно скопировать базу данных",
                              QStringLiteral("Ошибка|Базу данных не удалось подключить. Файл базы данных \"%1\" не "
                                             "найден.")
                                  .arg(missing)}));
        QCOMPARE(readBase1(), qMakePair(shipped(), QString("NormaBase")));
        QVERIFY(!QFile::exists(missing));
        QVERIFY(!QFile::exists(rt_->Path("Base/Missing.mdb")));
    }

    void createDsnAndConnect()
    {
        MessageScript script;
        Modules m;
        TDatabase db(nullptr, "Database1");
        script.Answer(mrOk);
        QVERIFY(!TMainData::CreateDsnAndConnect(&db, QString(), "X"));
        QCOMPARE(script.Messages(),
                 QStringList({"Ошибка|Базу данных не удалось подключить. Файл базы данных не указан."}));
        QVERIFY(!db.Connected());

        const QString other = copyOfShipped("Elsewhere/Import.mdb");
        QVERIFY(TMainData::CreateDsnAndConnect(&db, other, "Import"));
        QCOMPARE(db.ConnectedFile(), other);
        QCOMPARE(db.DatabaseName(), QString("Import"));
        QCOMPARE(MainData->Database1->ConnectedFile(), shipped());  // a connected base keeps its file

        const QString junk = rt_->Path("Elsewhere/Junk.mdb");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("junk");
        f.close();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TMainData::CreateDsnAndConnect(&db, junk, "Junk"));
    }

    void rebindFollowsAReconnectedDatabase()
    {
        MessageScript script;
        Modules m;
        const QString other = copyOfShipped("Base/Second.mdb");
        alterBase(other, "DROP TABLE TechnoEquipment;");
        QVERIFY(TMainData::CreateDsnAndConnect(MainData->Database1, other, "Second"));
        QVERIFY(!MainData->AutomatTable->Active());  // disconnecting closed them
        QVERIFY(MainData->RebindNormativeTables("Second"));
        QVERIFY(MainData->AutomatTable->Active());
        QCOMPARE(MainData->AutomatTable->DatabaseName(), QString("Second"));
        QVERIFY(!BaseData->BaseTableNames.contains("TechnoEquipment"));
        QVERIFY(!MainData->TechnoTable->Active());
    }

    void applicationDataStaysDisconnected()
    {
        MessageScript script;
        auto* app = new TApplicationData;
        QVERIFY(!app->Database1->Connected());
        QCOMPARE(app->Database1->AliasName(), DataSource::Name());
        QCOMPARE(app->Database1->Params.size(), 18);
        const QList<TTable*> tables = app->ProjectTables();
        QCOMPARE(tables.size(), 35);
        QStringList names;
        for (TTable* t : tables) {
            QVERIFY(!t->Active());
            QVERIFY(app->findChild<TTable*>(t->Name()) == t);
            names << t->TableName();
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), 35);
        QVERIFY(!names.contains("CurrentScaleUzo"));  // the project base has no component for it
        // A project base missing tables is refused naming the first of them
        // in this order, and the starter table, which the copies of
        // catalogue boards fill, is opened last.
        QCOMPARE(names.join(' '),
                 "ElAutomat ElUzo ElKnifeSwitch ElFuze ElWireMark ElWireIsolationMaterial SafeDegree ClimateTable "
                 "ElTransformer ElFider ElWire ElDbEngine MdbLighting TWallPlug CurrentScale CurrentKratnostScaleKz "
                 "CurrentScaleKz CurrentTypeScaleKz MdbComplex ElHeater TechnoEquipment EShields EKpy PWire EBusWire "
                 "EBus ElBlock ElBlockBoard ElBox ElCasing ElDistPanel ElInputAprBoard ElInputBusBoard "
                 "ElStandartDistrBoard ElStarter");
        QCOMPARE(app->findChildren<TDataSource*>().size(), 12);
        QCOMPARE(app->WireSource->DataSet(), static_cast<TDataSet*>(app->EWireTable));
        delete app;
    }
};

QTEST_MAIN(TestMainBaseData)
#include "tst_MainBaseData.moc"
