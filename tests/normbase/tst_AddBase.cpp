// Attaching another normative base and creating an empty one through the
// window "Подключение базы данных", driven with scripted dialogs.
#include "normbase/AddBase.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "support/GlobalObjectsFixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kRefused = QStringLiteral("|Невозможно подключить базу данных.\nДанная база не является базой приложения.");

void exec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Chooses the file through "Обзор" and presses "Подключить".
void attach(Dialogs::Script& script, const QString& path, int expectedMessages = 0)
{
    script.AnswerPath(path);
    for (int i = 0; i < expectedMessages; ++i)
        script.Answer(mrOk);
    AddBaseForm->BitBtn1->click();
    AddBaseForm->BitBtn2->click();
}

// The normative base still answers: its tables are open on the shipped file.
void verifyShippedBaseInUse(const GlobalObjectsFixture& objects)
{
    QCOMPARE(MainData->Database1->ConnectedFile(), objects.Runtime.Path("Base/NormaBase.mdb"));
    QVERIFY(MainData->ElFiderTable->Active());
    MainData->ElFiderTable->First();
    QVERIFY(FormBase->TableExists("ElFider"));
}
}  // namespace

class TestAddBase : public QObject {
    Q_OBJECT

private slots:
    void attachesABaseOfTwentyEightCharactersRefusesTwentyNine_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("attached");
        QTest::newRow("28") << 28 << true;
        QTest::newRow("29") << 29 << false;
    }
    void attachesABaseOfTwentyEightCharactersRefusesTwentyNine()
    {
        QFETCH(int, length);
        QFETCH(bool, attached);
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        const QString name(length, QLatin1Char('B'));
        const QString path = objects.Runtime.Path("Base/" + name + ".mdb");
        QVERIFY(QFile::copy(objects.Runtime.Path("Base/NormaBase.mdb"), path));
        attach(script, path, attached ? 0 : 1);
        QCOMPARE(AddBaseForm->BaseChanged, attached);
        if (attached) {
            QCOMPARE(AddBaseForm->Edit1->text(), name);
            QCOMPARE(MainData->Database1->ConnectedFile(), path);
            QCOMPARE(FormBase->windowTitle(), "Нормативная база данных (" + name + ")");
            QVERIFY(script.Messages().isEmpty());
        } else {
            QCOMPARE(script.Messages(),
                     QStringList{"|Невозможно подключить базу данных.\nВ названии базы данных количество "
                                 "символов не должно превышать 28."});
            verifyShippedBaseInUse(objects);
        }
    }

    void attachBeforeChoosingDoesNothing()
    {
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        AddBaseForm->BaseChanged = true;
        AddBaseForm->BitBtn2->click();
        QVERIFY(!AddBaseForm->BaseChanged);
        QVERIFY(script.Asked().isEmpty());
        verifyShippedBaseInUse(objects);
    }

    void foreignFilesAreRefusedAndThePreviousBaseStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("foreign SQLite") << "sqlite";
        QTest::newRow("text file") << "text";
        QTest::newRow("base without one table") << "missingTable";
        QTest::newRow("base without one field") << "missingField";
    }
    void foreignFilesAreRefusedAndThePreviousBaseStays()
    {
        QFETCH(QString, kind);
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        QTemporaryDir dir;
        const QString path = dir.filePath("Other.mdb");
        if (kind == "sqlite") {
            exec(path, "CREATE TABLE t(a INTEGER)");
        } else if (kind == "text") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a base\n");
        } else {
            QVERIFY(QFile::copy(objects.Runtime.Path("Base/NormaBase.mdb"), path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            exec(path, kind == "missingTable" ? "DROP TABLE ElHeater" : "ALTER TABLE ElHeater DROP COLUMN Name");
        }
        attach(script, path, 1);
        QCOMPARE(script.Messages(), QStringList{kRefused});
        QVERIFY(!AddBaseForm->BaseChanged);
        verifyShippedBaseInUse(objects);
        QVERIFY(!QFile::exists(objects.Runtime.Path("Base/Other(копия).mdb")));
    }

    void aBaseFromElsewhereIsAttachedAsACopy()
    {
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        QTemporaryDir dir;
        const QString path = dir.filePath("Shop.mdb");
        QVERIFY(QFile::copy(objects.Runtime.Path("Base/NormaBase.mdb"), path));
        attach(script, path);
        QVERIFY(script.Messages().isEmpty());
        QVERIFY(AddBaseForm->BaseChanged);
        QCOMPARE(AddBaseForm->Edit1->text(), QString("Shop(копия)"));
        QCOMPARE(FormBase->windowTitle(), QString("Нормативная база данных (Shop(копия))"));
        QCOMPARE(MainData->Database1->ConnectedFile(), objects.Runtime.Path("Base/Shop(копия).mdb"));
        QVERIFY(MainData->ElFiderTable->Active());
        QVERIFY(FormBase->TreeView1->Count() > 0);
    }

    void createMakesAnEmptyBaseInTheBaseFolderThatAttaches()
    {
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        QTemporaryDir dir;
        script.AnswerPath(dir.filePath("New.mdb"));
        AddBaseForm->BitBtn4->click();
        const QString created = objects.Runtime.Path("Base/New.mdb");
        QVERIFY(QFile::exists(created));
        QVERIFY(!QFile::exists(dir.filePath("New.mdb")));
        QCOMPARE(QDir::cleanPath(AddBaseForm->Edit3->text()), QDir::cleanPath(objects.Runtime.Path("Base/New")));
        // A second time the file exists and is left alone.
        script.AnswerPath(dir.filePath("New.mdb")).Answer(mrOk);
        AddBaseForm->BitBtn4->click();
        QCOMPARE(script.Messages(), QStringList{"|Невозможно создать базу данных."});
        attach(script, created);
        QVERIFY(AddBaseForm->BaseChanged);
        QCOMPARE(MainData->Database1->ConnectedFile(), created);
        QCOMPARE(MainData->ElFiderTable->RecordCount(), 0);
    }

    void aNameWithoutExtensionIsCreatedInItsFolder()
    {
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        QTemporaryDir dir;
        script.AnswerPath(dir.filePath("Plain"));
        AddBaseForm->BitBtn4->click();
        QVERIFY(QFile::exists(dir.filePath("Plain.mdb")));
        QVERIFY(script.Messages().isEmpty());
    }
};

QTEST_MAIN(TestAddBase)
#include "tst_AddBase.moc"
