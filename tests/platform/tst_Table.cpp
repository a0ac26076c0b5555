#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "support/SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include <sqlite3.h>

namespace {

// Items in id order: (id, Name, Parent, Pos, Mark). In the order of
// "Parent;Pos" (null first, equal keys by row): 6, 3, 2, 5, 4, 1.
const char* kSchema = R"sql(
CREATE TABLE "Items" ("id" INTEGER NOT NULL PRIMARY KEY, "Name" VARCHAR(50), "Parent" INTEGER,
                      "Pos" INTEGER, "Value" DOUBLE, "Flag" BOOLEAN, "Note" TEXT, "Mark" INTEGER);
INSERT INTO "Items" VALUES (1, 'A', 20, 1, 1.5, 1, NULL, 2);
INSERT INTO "Items" VALUES (2, 'B', 10, 1, 0.25, 0, NULL, 1);
INSERT INTO "Items" VALUES (3, 'C', 10, 0, 2, 0, NULL, 1);
INSERT INTO "Items" VALUES (4, 'D', 20, 0, 3, 1, NULL, 3);
INSERT INTO "Items" VALUES (5, 'E', 10, 1, 4, 0, NULL, 2);
INSERT INTO "Items" VALUES (6, 'F', NULL, 0, 5, 0, NULL, NULL);
CREATE TABLE "Marks" ("id" INTEGER NOT NULL PRIMARY KEY, "markName" VARCHAR(255));
INSERT INTO "Marks" VALUES (1, 'ВВГнг'), (2, 'АВВГ'), (3, 'ПВ1');
CREATE TABLE "Empty" ("id" INTEGER NOT NULL PRIMARY KEY, "Name" VARCHAR(255));
)sql";

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

void rawExec(const QString& path, const char* sql)
{
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    const QByteArray detail = error ? QByteArray(error) : QByteArray();
    sqlite3_free(error);
    sqlite3_close(raw);
    QVERIFY2(rc == SQLITE_OK, detail.constData());
}

// The first answer of a query on a file, as text.
QString rawAnswer(const QString& path, const char* sql)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString answer;
    if (sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return answer;
}

// The rows of "Marks" change while its name index is hidden from the schema,
// so the index keeps the old names: the rows and the index disagree, and
// nothing else is wrong with the file.
void putIndexOutOfStep(const QString& path)
{
    rawExec(path, "CREATE INDEX \"Marks_name\" ON \"Marks\" (\"markName\");");
    const QString root = rawAnswer(path, "SELECT rootpage FROM sqlite_master WHERE name = 'Marks_name'");
    QVERIFY(root.toInt() > 0);
    rawExec(path, "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'Marks_name';");
    rawExec(path, "UPDATE \"Marks\" SET \"markName\" = 'renamed' WHERE id = 1;");
    const QByteArray restore = QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', "
                                              "'Marks_name', 'Marks', %1, 'CREATE INDEX \"Marks_name\" ON \"Marks\" "
                                              "(\"markName\")');")
                                   .arg(root)
                                   .toUtf8();
    rawExec(path, restore.constData());
    // The quick check sees nothing wrong: only the full check compares the index with its rows.
    QCOMPARE(rawAnswer(path, "PRAGMA quick_check"), QStringLiteral("ok"));
    QVERIFY(rawAnswer(path, "PRAGMA integrity_check") != QStringLiteral("ok"));
}

QList<int> idsInOrder(TTable& t)
{
    QList<int> ids;
    for (t.First(); !t.Eof(); t.Next())
        ids.append(t.FieldByName("id")->AsInteger());
    return ids;
}

}  // namespace

class TestTable : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<TDatabase> db_;

    std::unique_ptr<TTable> table(const QString& name, const QString& index = QString())
    {
        auto t = std::make_unique<TTable>(nullptr, name + "Table");
        t->SetDatabase(db_.get());
        t->SetTableName(name);
        t->SetIndexFieldNames(index);
        t->Open();
        return t;
    }

private slots:
    void init()
    {
        path_ = dir_.filePath(QStringLiteral("base_%1.mdb").arg(QTest::currentTestFunction()));
        QFile::remove(path_);
        TDatabase::CreateBaseFile(path_, {QString::fromUtf8(kSchema)});
        db_ = std::make_unique<TDatabase>(nullptr, "Database1");
        db_->SetDatabaseName("Test");
        db_->SetFileName(path_);
        db_->Open();
    }

    void cleanup() { db_.reset(); }

    void tableNamesAreListedInStableOrder()
    {
        QCOMPARE(db_->GetTableNames(), QStringList({"Empty", "Items", "Marks"}));
        QVERIFY(db_->TableExists("Items"));
        QVERIFY(!db_->TableExists("items"));  // names are exact
        QCOMPARE(TDatabase::FindDatabase("Test"), db_.get());
    }

    void cursorMovesAndEnds()
    {
        auto t = table("Items");
        QCOMPARE(t->RecordCount(), 6);
        QVERIFY(t->Bof());
        QVERIFY(!t->Eof());
        QCOMPARE(t->FieldByName("id")->AsInteger(), 1);
        for (int i = 0; i < 5; ++i)
            t->Next();
        QCOMPARE(t->FieldByName("id")->AsInteger(), 6);
        QVERIFY(!t->Eof());
        t->Next();  // past the last row: Eof, still on the last row
        QVERIFY(t->Eof());
        QCOMPARE(t->FieldByName("id")->AsInteger(), 6);
        t->Prior();
        QVERIFY(!t->Eof() && !t->Bof());
        QCOMPARE(t->FieldByName("id")->AsInteger(), 5);
        t->First();
        t->Prior();
        QVERIFY(t->Bof());
        QCOMPARE(t->FieldByName("id")->AsInteger(), 1);
        t->Last();
        QVERIFY(t->Eof());
        QCOMPARE(t->RecNo(), 6);
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("F"));
        QVERIFY(t->FieldByName("Parent")->IsNull());
        QCOMPARE(t->FieldByName("Value")->AsFloat(), 5.0);
        QCOMPARE(t->FieldByName("Flag")->DataType(), TFieldType::ftBoolean);
        QCOMPARE(t->FieldByName("Name")->Size(), 50);
        QCOMPARE(t->FieldByName("Note")->Size(), 0);  // memo

        auto e = table("Empty");
        QVERIFY(e->Eof() && e->Bof());
        QCOMPARE(e->RecordCount(), 0);
        QCOMPARE(e->RecNo(), 0);
        QVERIFY(e->FieldByName("Name")->IsNull());
        e->Next();
        e->Last();
        QVERIFY(e->Eof() && e->Bof());
        QVERIFY(!e->FindKey({1}));
    }

    void navigationFollowsIndexFields()
    {
        auto t = table("Items", "Parent;Pos");
        QCOMPARE(idsInOrder(*t), QList<int>({6, 3, 2, 5, 4, 1}));
        t->Last();
        QList<int> back;
        for (; !t->Bof(); t->Prior())
            back.append(t->FieldByName("id")->AsInteger());
        QCOMPARE(back, QList<int>({1, 4, 5, 2, 3, 6}));

        // A change of the index keeps the current row.
        QVERIFY(t->FindKey({10, 1}));
        t->Next();
        QCOMPARE(t->FieldByName("id")->AsInteger(), 5);
        t->SetIndexFieldNames("Name");
        QCOMPARE(t->FieldByName("id")->AsInteger(), 5);
        QCOMPARE(t->RecNo(), 5);
        t->SetIndexFieldNames(QString());
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 3, 4, 5, 6}));
    }

    void findKey_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<int>("found");  // -1: no match
        QTest::newRow("two fields, first of equal keys") << "Parent;Pos" << QVariantList{10, 1} << 2;
        QTest::newRow("prefix of the index") << "Parent;Pos" << QVariantList{10} << 3;
        QTest::newRow("last in order") << "Parent;Pos" << QVariantList{20, 1} << 1;
        QTest::newRow("keys given as text") << "Parent;Pos" << QVariantList{"20", "0"} << 4;
        QTest::newRow("null key") << "Parent;Pos" << QVariantList{QVariant(), 0} << 6;
        QTest::newRow("miss on second field") << "Parent;Pos" << QVariantList{10, 2} << -1;
        QTest::newRow("miss on first field") << "Parent;Pos" << QVariantList{30} << -1;
        QTest::newRow("text key") << "Name" << QVariantList{"E"} << 5;
        QTest::newRow("text compares case-sensitively") << "Name" << QVariantList{"e"} << -1;
        QTest::newRow("real key") << "Value" << QVariantList{"0,25"} << 2;
        QTest::newRow("boolean key") << "Flag;Mark" << QVariantList{true, 3} << 4;
        QTest::newRow("no index searches id") << "" << QVariantList{4} << 4;
    }

    void findKey()
    {
        QFETCH(QString, index);
        QFETCH(QVariantList, keys);
        QFETCH(int, found);
        auto t = table("Items", index);
        t->Last();
        const int before = t->FieldByName("id")->AsInteger();
        const int recNo = t->RecNo();
        QCOMPARE(t->FindKey(keys), found >= 0);
        if (found >= 0) {
            QCOMPARE(t->FieldByName("id")->AsInteger(), found);
            QVERIFY(!t->Eof());
        } else {
            QCOMPARE(t->FieldByName("id")->AsInteger(), before);
            QCOMPARE(t->RecNo(), recNo);
            QVERIFY(t->Eof());  // the cursor did not move, its Eof from Last stays
        }
        QCOMPARE(t->IndexFieldNames(), index);
    }

    void findKeyRefusesWhatCannotBeAKey()
    {
        auto t = table("Items", "Parent");
        QVERIFY_THROWS_EXCEPTION(EConvertError, t->FindKey({"abc"}));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->FindKey({1, 2}));  // more keys than fields
    }

    void editPostAndCancel()
    {
        auto t = table("Items", "Parent;Pos");
        QVERIFY(t->FindKey({10, 0}));  // id 3
        t->Edit();
        t->FieldByName("Name")->SetAsString("C2");
        t->FieldByName("Pos")->SetAsInteger(5);  // moves it behind 2 and 5 in the order
        t->Post();
        QCOMPARE(t->State(), TDataSetState::dsBrowse);
        QCOMPARE(t->FieldByName("id")->AsInteger(), 3);
        QCOMPARE(t->RecNo(), 4);
        QCOMPARE(idsInOrder(*t), QList<int>({6, 2, 5, 3, 4, 1}));

        QVERIFY(t->FindKey({20, 0}));
        t->Edit();
        t->FieldByName("Name")->SetAsString("never");
        t->Cancel();
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("D"));
        QCOMPARE(t->FieldByName("id")->AsInteger(), 4);

        // Moving on posts a pending edit; closing discards one.
        t->Edit();
        t->FieldByName("Name")->SetAsString("D2");
        t->Next();
        t->Edit();
        t->FieldByName("Name")->SetAsString("lost");
        t->Close();

        // What was posted is in the file, read through another connection.
        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        TTable o(nullptr, "o");
        o.SetDatabase(&other);
        o.SetTableName("Items");
        o.Open();
        QVERIFY(o.FindKey({3}));
        QCOMPARE(o.FieldByName("Name")->AsString(), QString("C2"));
        QVERIFY(o.FindKey({4}));
        QCOMPARE(o.FieldByName("Name")->AsString(), QString("D2"));
        QVERIFY(o.FindKey({1}));
        QCOMPARE(o.FieldByName("Name")->AsString(), QString("A"));
    }

    void appendGivesNextIdAndEndsOnTheNewRow()
    {
        auto t = table("Items", "Parent;Pos");
        QVERIFY(t->FindKey({20, 1}));
        t->Append();
        t->FieldByName("Name")->SetAsString("G");
        t->FieldByName("Parent")->SetAsInteger(10);
        t->FieldByName("Pos")->SetAsInteger(0);
        t->Post();
        QCOMPARE(t->FieldByName("id")->AsInteger(), 7);  // highest id + 1
        QCOMPARE(t->RecNo(), 3);                         // after id 3, the earlier row of key (10, 0)
        QCOMPARE(t->RecordCount(), 7);

        // Cancel of an append returns to the row that was current.
        QVERIFY(t->FindKey({20, 0}));
        t->Append();
        t->FieldByName("Name")->SetAsString("dropped");
        t->Cancel();
        QCOMPARE(t->FieldByName("id")->AsInteger(), 4);
        QCOMPARE(t->RecordCount(), 7);

        auto e = table("Empty");
        e->Edit();  // an empty table appends
        QCOMPARE(e->State(), TDataSetState::dsInsert);
        e->FieldByName("Name")->SetAsString("first");
        e->Post();
        QCOMPARE(e->FieldByName("id")->AsInteger(), 1);
        e->Append();
        e->FieldByName("id")->SetAsInteger(57);
        e->Post();
        e->Append();
        e->Post();
        QCOMPARE(e->FieldByName("id")->AsInteger(), 58);  // even with lower ids free

        // A taken id is refused; the append stays pending for the caller.
        e->Append();
        e->FieldByName("id")->SetAsInteger(57);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, e->Post());
        QCOMPARE(e->State(), TDataSetState::dsInsert);
        e->Cancel();
        QCOMPARE(e->RecordCount(), 3);
    }

    void deleteMovesToTheFollowingRow()
    {
        auto t = table("Items", "Parent;Pos");
        QVERIFY(t->FindKey({10, 1}));  // id 2, third in order
        t->Delete();
        QCOMPARE(t->FieldByName("id")->AsInteger(), 5);
        QCOMPARE(t->RecNo(), 3);
        t->Last();
        t->Delete();  // the last row: the cursor goes to the new last row
        QCOMPARE(t->FieldByName("id")->AsInteger(), 4);
        QVERIFY(!t->Eof());
        QCOMPARE(t->RecordCount(), 4);
        while (!t->IsEmpty())
            t->Delete();
        QVERIFY(t->Eof() && t->Bof());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Delete());
    }

    void namesOutsideTheSchemaAreRefused_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("index");
        QTest::newRow("unknown table") << "Nope" << "";
        QTest::newRow("table in other case") << "items" << "";
        QTest::newRow("table name with SQL") << "Items; DROP TABLE Items" << "";
        QTest::newRow("table name with a quote") << "Items\"" << "";
        QTest::newRow("unknown index field") << "Items" << "Name;Bogus";
        QTest::newRow("index field in other case") << "Items" << "name";
        QTest::newRow("index field with SQL") << "Items" << "Name\" DESC, \"id";
    }

    void namesOutsideTheSchemaAreRefused()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, index);
        TTable t(nullptr, "t");
        t.SetDatabase(db_.get());
        t.SetTableName(tableName);
        t.SetIndexFieldNames(index);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.Open());
        QVERIFY(!t.Active());
        QVERIFY(db_->TableExists("Items"));

        // An open table refuses the same names and keeps its index.
        auto items = table("Items", "Parent");
        if (!index.isEmpty())
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, items->SetIndexFieldNames(index));
        QCOMPARE(items->IndexFieldNames(), QString("Parent"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, items->FieldByName("Bogus"));
        QCOMPARE(items->RecordCount(), 6);
    }

    void quotesInValuesAreStoredAsWritten()
    {
        const QString text = QStringLiteral("O'Brien \"Щит\"; DROP TABLE Items; -- ?1 %1");
        auto t = table("Items");
        QVERIFY(t->FindKey({2}));
        t->Edit();
        t->FieldByName("Note")->SetAsString(text);
        t->Post();
        t->Append();
        t->FieldByName("Name")->SetAsString("'");
        t->Post();

        auto again = table("Items", "Note");
        QVERIFY(again->FindKey({text}));
        QCOMPARE(again->FieldByName("id")->AsInteger(), 2);
        QCOMPARE(again->FieldByName("Note")->AsString(), text);
        QCOMPARE(again->RecordCount(), 7);
        again->SetIndexFieldNames("Name");
        QVERIFY(again->FindKey({"'"}));
    }

    void tablesSeeEachOthersPosts()
    {
        auto a = table("Items");
        auto b = table("Items", "Name");
        QVERIFY(b->FindKey({"C"}));  // id 3

        QVERIFY(a->FindKey({3}));
        a->Edit();
        a->FieldByName("Name")->SetAsString("Z");
        a->Post();
        QCOMPARE(b->FieldByName("Name")->AsString(), QString("Z"));  // re-read without a refresh
        QCOMPARE(b->RecNo(), 6);                                     // and in b's order now last

        a->Append();
        a->FieldByName("Name")->SetAsString("AA");
        a->Post();
        QCOMPARE(b->RecordCount(), 7);
        QVERIFY(b->FindKey({"AA"}));

        b->First();
        b->Next();  // "AA"
        QVERIFY(a->FindKey({7}));
        a->Delete();
        QCOMPARE(b->RecordCount(), 6);
        QCOMPARE(b->FieldByName("Name")->AsString(), QString("B"));  // the row that followed

        // A second connection to the same file sees the posts too.
        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        TTable c(nullptr, "c");
        c.SetDatabase(&other);
        c.SetTableName("Items");
        c.Open();
        QCOMPARE(c.RecordCount(), 6);
        c.Append();
        c.FieldByName("Name")->SetAsString("from other");
        c.Post();
        QCOMPARE(a->RecordCount(), 7);
        QVERIFY(b->FindKey({"from other"}));
    }

    // Kept key lists and row values must not outlive a change of the base:
    // a write through another connection, or through this connection's
    // handle without a table, is seen at the next cursor move, and moving
    // between index lists gives each list's true order.
    void keptKeyListsFollowChangesOfTheBase()
    {
        auto t = table("Items", "Parent;Pos");
        QCOMPARE(idsInOrder(*t), QList<int>({6, 3, 2, 5, 4, 1}));
        t->SetIndexFieldNames("Name");
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 3, 4, 5, 6}));
        QVERIFY(t->FindKey({"C"}));

        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        {
            TSqlStatement q(other.Handle(), "UPDATE \"Items\" SET \"Name\" = 'Z', \"Parent\" = 5 WHERE \"id\" = 3",
                            "update");
            q.Step();
        }
        QVERIFY(t->FindKey({"Z"}));  // a cursor move asks the file
        QCOMPARE(t->FieldByName("id")->AsInteger(), 3);
        QVERIFY(!t->FindKey({"C"}));
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 4, 5, 6, 3}));
        t->SetIndexFieldNames("Parent;Pos");
        QCOMPARE(idsInOrder(*t), QList<int>({6, 3, 2, 5, 4, 1}));  // Parent 5 sorts before 10
        QVERIFY(t->FindKey({5, 0}));
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("Z"));

        // Through this connection's own handle: seen without asking the file.
        t->SetIndexFieldNames("id");
        QVERIFY(t->FindKey({4}));
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("D"));
        {
            TSqlStatement q(db_->Handle(), "UPDATE \"Items\" SET \"Name\" = 'DD' WHERE \"id\" = 4", "update");
            q.Step();
        }
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("DD"));
        // Marking the base changed makes a bound table read again.
        const qint64 before = db_->Generation();
        db_->MarkChanged();
        QVERIFY(db_->Generation() > before);
        QVERIFY(t->FindKey({2.0}));  // a whole real finds the integer key, as SQL does
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("B"));
    }

    // Guards a cache keyed by the generation serving another base's
    // records: a close, a copy of the same file (the same change counter)
    // opened on the same connection, and another connection each give a
    // generation that no state before had.
    void generationNamesOneBaseInOneState()
    {
        QSet<qint64> seen{db_->CheckForChanges()};
        auto unseen = [&seen](qint64 generation) {
            const bool fresh = !seen.contains(generation);
            seen.insert(generation);
            return fresh;
        };
        const QString copy = dir_.filePath(QStringLiteral("copy.mdb"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(path_, copy));
        db_->Close();
        QVERIFY(unseen(db_->Generation()));
        db_->SetFileName(copy);
        db_->Open();
        QVERIFY(unseen(db_->CheckForChanges()));
        TDatabase other(nullptr, "Database2");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        QVERIFY(unseen(other.CheckForChanges()));
        // A table made is a change sqlite does not count: without its own
        // mark, the answer No would keep a table made after the save point.
        db_->CreateTable(QStringLiteral("Made"), {{QStringLiteral("id"), TFieldType::ftInteger}}, {});
        QVERIFY(unseen(db_->CheckForChanges()));

        // The same on the base in memory the program works on (a
        // snapshot), where no file's counter moves: the mark alone tells a
        // table made. And every mark is drawn from the count of the whole
        // process: a count of each base's own would give `first`, made
        // before `second`, a value `second` has had after its own marks.
        TDatabase first(nullptr, "Snapshot1"), second(nullptr, "Snapshot2");
        for (TDatabase* copy : {&first, &second}) {
            copy->SetDatabaseName(copy->objectName());
            copy->SetFileName(path_);
            copy->SetSnapshot(true);
            copy->Open();
            QVERIFY(copy->OnSnapshot());
            QVERIFY(unseen(copy->CheckForChanges()));
        }
        for (int i = 0; i < 4; ++i) {
            second.MarkChanged();
            QVERIFY(unseen(second.Generation()));
        }
        first.CreateTable(QStringLiteral("MadeInMemory"), {{QStringLiteral("id"), TFieldType::ftInteger}}, {});
        QVERIFY(unseen(first.CheckForChanges()));
    }

    // A write of one row keeps only the key lists it left true: guards a
    // stale order or stale values after a post that kept what it had read.
    void ownWritesKeepOnlyTheOrdersTheyLeftTrue()
    {
        auto t = table("Items", "Name");
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 3, 4, 5, 6}));
        t->SetIndexFieldNames("Parent;Pos");
        QCOMPARE(idsInOrder(*t), QList<int>({6, 3, 2, 5, 4, 1}));
        // A key field of one list only: that one is read again, the other
        // kept, the row's values read again.
        t->SetIndexFieldNames("id");
        QVERIFY(t->FindKey({3}));
        t->Edit();
        t->FieldByName("Pos")->SetValue(9);
        t->Post();
        QCOMPARE(t->FieldByName("Pos")->AsInteger(), 9);
        t->SetIndexFieldNames("Parent;Pos");
        QCOMPARE(idsInOrder(*t), QList<int>({6, 2, 5, 3, 4, 1}));
        // A key field of the list in use: that order follows the write.
        QVERIFY(t->FindKey({10, 9}));
        t->Edit();
        t->FieldByName("Name")->SetValue("Z");
        t->Post();
        t->SetIndexFieldNames("Name");
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 4, 5, 6, 3}));
        QVERIFY(t->FindKey({"Z"}));
        QCOMPARE(t->FieldByName("id")->AsInteger(), 3);

        // Another connection's write between Edit and Post is not masked.
        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        QVERIFY(t->FindKey({"A"}));
        t->Edit();
        {
            TSqlStatement q(other.Handle(), "UPDATE \"Items\" SET \"Name\" = 'Q' WHERE \"id\" = 2", "update");
            q.Step();
        }
        t->FieldByName("Pos")->SetValue(7);
        t->Post();
        QVERIFY(t->FindKey({"Q"}));
        QCOMPARE(t->FieldByName("id")->AsInteger(), 2);
        QVERIFY(!t->FindKey({"B"}));
    }

    // Own appends, key edits and deletes place the row in every kept key
    // list instead of reading the lists again: guards a row placed where
    // SQL would not sort it (nulls, integers against reals, texts the base
    // converted, UTF-16 against character order, equal keys by row), and a
    // stale first position of a key after rows moved.
    void ownWritesPlaceRowsWhereSqlSortsThem_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 7") << 7u;
        QTest::newRow("seed 42") << 42u;
    }
    void ownWritesPlaceRowsWhereSqlSortsThem()
    {
        QFETCH(quint32, seed);
        // Stored values of every kind SQL orders: integers and reals in one
        // numeric column (a whole real is stored as an integer), texts
        // beyond the first plane and in the private area, nulls.
        {
            TSqlStatement q(db_->Handle(),
                            "CREATE TABLE \"Keys\" (\"id\" INTEGER NOT NULL PRIMARY KEY, \"Grp\" INTEGER, "
                            "\"Name\" VARCHAR(20), \"Val\" NUMERIC)",
                            "create");
            q.Step();
        }
        {
            TSqlStatement q(db_->Handle(),
                            "INSERT INTO \"Keys\" VALUES (1, 1, 'b', 1), (2, 2, 'Б', 2.5), (3, NULL, NULL, NULL), "
                            "(4, 2, 'b', 0.5), (5, 3, '\xef\x80\x80', -1), (6, 2, '\xf0\x9d\x94\xb8', 3)",
                            "seed");
            q.Step();
        }
        const QStringList lists = {"Grp;Name", "Name", "Val;Grp", "", "Grp"};
        const QStringList names = {"a", "b", "B", "Б", "ё", QString::fromUtf8("\xef\x80\x80"),
                                   QString::fromUtf8("\xf0\x9d\x94\xb8"), "b "};
        QRandomGenerator random(seed);
        auto t = table("Keys");
        auto sqlIds = [this](const QString& list, const QString& where, const QVariantList& keys) {
            QStringList order;
            for (const QString& f : list.split(';', Qt::SkipEmptyParts))
                order.append('"' + f + '"');
            order.append(list.isEmpty() ? "\"id\", rowid" : "rowid");
            TSqlStatement q(db_->Handle(), "SELECT id FROM \"Keys\"" + where + " ORDER BY " + order.join(", "), "order");
            for (int i = 0; i < keys.size(); ++i)
                q.Bind(i + 1, keys[i]);
            QList<int> ids;
            while (q.Step())
                ids.append(int(q.ColumnInt64(0)));
            return ids;
        };
        auto randomValue = [&](const QString& field) -> QVariant {
            if (random.bounded(6) == 0)
                return QVariant();
            if (field == "Grp")
                return random.bounded(4);
            if (field == "Name")
                return names[random.bounded(int(names.size()))];
            return random.bounded(5) * 0.5;
        };
        for (int step = 0; step < 300; ++step) {
            const QString list = lists[random.bounded(int(lists.size()))];
            t->SetIndexFieldNames(list);
            const int action = random.bounded(10);
            if (action < 4 || t->IsEmpty()) {
                t->Append();
                for (const char* f : {"Grp", "Name", "Val"})
                    t->FieldByName(f)->SetValue(randomValue(f));
                t->Post();
            } else {
                const QList<int> ids = idsInOrder(*t);
                t->First();
                for (int k = random.bounded(int(ids.size())); k > 0; --k)
                    t->Next();
                if (action < 8) {
                    t->Edit();
                    const QString f = QStringList{"Grp", "Name", "Val"}[random.bounded(3)];
                    t->FieldByName(f)->SetValue(randomValue(f));
                    t->Post();
                } else {
                    t->Delete();
                }
            }
            for (const QString& each : lists) {
                t->SetIndexFieldNames(each);
                QCOMPARE(idsInOrder(*t), sqlIds(each, QString(), {}));
            }
            // A whole key finds SQL's first row of that key.
            const QString by = lists[random.bounded(int(lists.size()))];
            if (by.isEmpty())
                continue;
            t->SetIndexFieldNames(by);
            QVariantList key;
            QStringList where;
            for (const QString& f : by.split(';')) {
                key.append(randomValue(f));
                where.append('"' + f + "\" IS ?" + QString::number(key.size()));
            }
            const QList<int> matching = sqlIds(by, " WHERE " + where.join(" AND "), key);
            QCOMPARE(t->FindKey(key), !matching.isEmpty());
            if (!matching.isEmpty())
                QCOMPARE(t->FieldByName("id")->AsInteger(), matching.first());
        }
    }

    // An index change sorts the rows read before in memory: guards an
    // order that differs from SQL's ORDER BY (nulls, integers against
    // reals, texts by UTF-16 units rather than characters, Cyrillic and
    // case, a text's prefix, equal keys by the row key rather than by id),
    // and a list that should stay SQL's (bytes, a declared collation).
    // "Mixed" has an "id" that is not the row key; rows are inserted out of
    // id order so the row key order differs from the id order.
    void indexChangeOrdersAsSql_data()
    {
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("list");
        // Columns without a declared type keep what is stored, 2.0 a real beside 2.
        const QString plain = "CREATE TABLE \"Mixed\" (\"id\" INTEGER, \"Grp\" INTEGER, \"Name\", \"Val\")";
        const QString nocase = "CREATE TABLE \"Mixed\" (\"id\" INTEGER, \"Grp\" INTEGER, \"Name\" COLLATE NOCASE, "
                               "\"Val\")";
        // (rowid, id, Grp, Name, Val)
        const QString numbers = "(5, 1, 2, 'x', 2), (3, 2, 2, 'x', 2.0), (9, 3, NULL, 'x', NULL), (1, 4, -1, 'x', 1.5), "
                                "(7, 5, 2, 'x', -0.0), (2, 6, 0, 'x', 0), (8, 7, 2147483647, 'x', "
                                "9223372036854775807), (4, 8, NULL, 'x', 9.2233720368547758e18), (6, 9, 2, 'x', 'a')";
        const QString texts = "(4, 1, 1, 'б', 1), (2, 2, 1, 'Б', 1), (6, 3, 1, 'Ё', 1), (1, 4, 1, 'е', 1), "
                              "(9, 5, 1, 'b', 1), (3, 6, 1, 'b ', 1), (8, 7, 1, 'B', 1), (5, 8, 1, NULL, 1), "
                              "(7, 9, 1, 'я', 1), (10, 10, 1, '\xef\x80\x80', 1), (11, 11, 1, '\xf0\x9d\x94\xb8', 1), "
                              "(12, 12, 1, '', 1), (13, 13, 1, 'б', 1), (14, 14, 1, 12, 1), (15, 15, 1, 'a', 1)";
        QTest::newRow("integers, reals, nulls and a text in one column") << plain << numbers << "Val";
        QTest::newRow("ties on the first key go by the second, then the row") << plain << numbers << "Grp;Val";
        QTest::newRow("integer ties by the row, not the id") << plain << numbers << "Grp";
        QTest::newRow("Cyrillic, case, prefixes, planes") << plain << texts << "Name";
        QTest::newRow("equal texts by the row") << plain << texts << "Grp;Name";
        QTest::newRow("texts then ids") << plain << texts << "Name;id";
        QTest::newRow("no index list: id, then the row") << plain << numbers << "";
        // 22 keys of 3 bits of rank each: more than one 64-bit number holds.
        QTest::newRow("more keys than one number holds") << plain << numbers
                                                         << QStringList(11, "Grp;Val").join(';');
        QTest::newRow("declared collation stays SQL's") << nocase << texts << "Name";
        QTest::newRow("bytes stay SQL's") << plain << "(2, 1, 1, x'62', 1), (1, 2, 1, 'b', 1), (3, 3, 1, x'', 1)"
                                          << "Name";
    }
    void indexChangeOrdersAsSql()
    {
        QFETCH(QString, create);
        QFETCH(QString, values);
        QFETCH(QString, list);
        {
            TSqlStatement q(db_->Handle(), create, "create");
            q.Step();
        }
        {
            TSqlStatement q(db_->Handle(), "INSERT INTO \"Mixed\" (rowid, id, \"Grp\", \"Name\", \"Val\") VALUES " + values,
                            "fill");
            q.Step();
        }
        auto sqlIds = [this](const QString& list) {
            QStringList order;
            for (const QString& f : list.split(';', Qt::SkipEmptyParts))
                order.append('"' + f + '"');
            if (list.isEmpty())
                order.append("\"id\"");
            order.append("rowid");
            TSqlStatement q(db_->Handle(), "SELECT id FROM \"Mixed\" ORDER BY " + order.join(", "), "order");
            QList<int> ids;
            while (q.Step())
                ids.append(int(q.ColumnInt64(0)));
            return ids;
        };
        // Opened on another list, so the one asked is made by an index change.
        auto t = table("Mixed", "id");
        QCOMPARE(idsInOrder(*t), sqlIds("id"));
        t->SetIndexFieldNames(list);
        QCOMPARE(idsInOrder(*t), sqlIds(list));
        // Made again after another list, from the same rows.
        t->SetIndexFieldNames("Grp");
        QCOMPARE(idsInOrder(*t), sqlIds("Grp"));
        t->SetIndexFieldNames(list + ";Val");
        QCOMPARE(idsInOrder(*t), sqlIds(list + ";Val"));
    }

    // An index change after a change of the base gives the base's order:
    // guards rows kept from before a write (through the table, through the
    // connection's handle, by another connection) or a restored image.
    void indexChangeSeesWrites_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("the table's own post") << "table";
        QTest::newRow("the table's own delete") << "delete";
        QTest::newRow("SQL on the connection") << "handle";
        QTest::newRow("another connection") << "other";
        QTest::newRow("a restored image") << "image";
    }
    void indexChangeSeesWrites()
    {
        QFETCH(QString, by);
        // The program's project base is a copy in memory, where no file's
        // counter tells of the table's own writes; another connection needs the file.
        if (by != "other") {
            db_->Close();
            db_->SetSnapshot(true);
            db_->Open();
            QVERIFY(db_->OnSnapshot());
        }
        auto sqlIds = [this](const QString& list) {
            QStringList order;
            for (const QString& f : list.split(';'))
                order.append('"' + f + '"');
            TSqlStatement q(db_->Handle(), "SELECT id FROM \"Items\" ORDER BY " + order.join(", ") + ", rowid", "order");
            QList<int> ids;
            while (q.Step())
                ids.append(int(q.ColumnInt64(0)));
            return ids;
        };
        auto t = table("Items", "Parent");
        QCOMPARE(idsInOrder(*t), sqlIds("Parent"));
        t->SetIndexFieldNames("Pos");  // both columns read
        QCOMPARE(idsInOrder(*t), sqlIds("Pos"));
        const QByteArray image = by == "image" ? db_->Image() : QByteArray();
        // Row 3 (Parent 10, Pos 0) moves to the end of "Parent;Pos".
        const char* update = "UPDATE \"Items\" SET \"Parent\" = 30 WHERE \"id\" = 3";
        if (by == "table" || by == "image") {
            t->SetIndexFieldNames("id");
            QVERIFY(t->FindKey({3}));
            t->Edit();
            t->FieldByName("Parent")->SetValue(30);
            t->Post();
        } else if (by == "delete") {
            t->SetIndexFieldNames("id");
            QVERIFY(t->FindKey({3}));
            t->Delete();
        } else if (by == "handle") {
            TSqlStatement q(db_->Handle(), update, "update");
            q.Step();
        } else {
            TDatabase other(nullptr, "Other");
            other.SetDatabaseName("Other");
            other.SetFileName(path_);
            other.Open();
            TSqlStatement q(other.Handle(), update, "update");
            q.Step();
        }
        if (by == "image") {
            t->SetIndexFieldNames("Parent;Pos");
            QCOMPARE(idsInOrder(*t), QList<int>({6, 2, 5, 4, 1, 3}));
            db_->RestoreImage(image);
        }
        t->SetIndexFieldNames("Parent;Pos");
        QCOMPARE(idsInOrder(*t), sqlIds("Parent;Pos"));
        const QList<int> expected = by == "image"    ? QList<int>({6, 3, 2, 5, 4, 1})
                                    : by == "delete" ? QList<int>({6, 2, 5, 4, 1})
                                                     : QList<int>({6, 2, 5, 4, 1, 3});
        QCOMPARE(idsInOrder(*t), expected);
        t->SetIndexFieldNames("Parent");
        QCOMPARE(idsInOrder(*t), sqlIds("Parent"));
    }

    // The generation moves only when the base changed: an open or a
    // restored image takes the file's counter as it stands, so the first
    // read pass after it does not make every table read again; a commit of
    // another connection after the open still moves it.
    void generationStandsUntilTheBaseChanges()
    {
        const qint64 opened = db_->Generation();
        {
            const TReadPass pass(db_.get());
            QCOMPARE(db_->CheckForChanges(), opened);
        }
        QCOMPARE(db_->CheckForChanges(), opened);
        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        const qint64 otherOpened = other.CheckForChanges();
        {
            TSqlStatement q(db_->Handle(), "UPDATE \"Items\" SET \"Name\" = 'Z' WHERE \"id\" = 3", "update");
            q.Step();
        }
        {
            const TReadPass pass(&other);
            QVERIFY(other.CheckForChanges() != otherOpened);
        }

        TDatabase copy(nullptr, "Snapshot");
        copy.SetDatabaseName("Snapshot");
        copy.SetFileName(path_);
        copy.SetSnapshot(true);
        copy.Open();
        const QByteArray image = copy.Image();
        copy.RestoreImage(image);
        const qint64 restored = copy.Generation();
        {
            const TReadPass pass(&copy);
            QCOMPARE(copy.CheckForChanges(), restored);
        }
    }

    // The rows this connection wrote since a generation, as its write log
    // tells them: a table's posts and deletes and a statement of its own,
    // in order, by table and rowid (the id). Whatever moved the base
    // otherwise since is not told (nullopt), so no reader takes a base that
    // moved for one that did not: a rollback, another connection's commit,
    // a table emptied whole (a change SQLite counts without telling its
    // rows), a generation of another base, writes beyond what the log keeps.
    void theWriteLogTellsTheRowsThisConnectionWrote_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("told");  // empty with `untold`
        QTest::addColumn<bool>("untold");
        QTest::newRow("nothing") << "nothing" << QStringList{} << false;
        QTest::newRow("a post") << "post" << QStringList{"Items 3"} << false;
        QTest::newRow("an append and a delete") << "append and delete" << QStringList{"Marks 4", "Items 6"} << false;
        QTest::newRow("a statement of its own") << "statement" << QStringList{"Items 2", "Items 3", "Items 5"}
                                                << false;
        QTest::newRow("a committed transaction") << "commit" << QStringList{"Items 1", "Marks 1"} << false;
        QTest::newRow("a rolled back transaction") << "rollback" << QStringList{} << true;
        QTest::newRow("another connection's commit") << "other" << QStringList{} << true;
        QTest::newRow("another connection's commit met in a transaction") << "other in a transaction"
                                                                           << QStringList{} << true;
        QTest::newRow("a table emptied whole") << "truncate" << QStringList{} << true;
        QTest::newRow("a generation of another base") << "foreign" << QStringList{} << true;
        QTest::newRow("more rows than the log keeps") << "many" << QStringList{} << true;
    }
    void theWriteLogTellsTheRowsThisConnectionWrote()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, told);
        QFETCH(bool, untold);
        std::unique_ptr<TTable> items = table("Items");
        std::unique_ptr<TTable> marks = table("Marks");
        qint64 since = db_->Generation();
        const auto post = [](TTable* t, int id, const char* field, const QVariant& value) {
            t->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(t->FindKey({id}));
            t->Edit();
            t->FieldByName(QLatin1String(field))->SetValue(value);
            t->Post();
        };
        const auto exec = [this](const char* sql) {
            TSqlStatement q(db_->Handle(), QString::fromLatin1(sql), QStringLiteral("statement"));
            q.Step();
        };
        if (step == QLatin1String("post")) {
            post(items.get(), 3, "Name", QStringLiteral("Z"));
        } else if (step == QLatin1String("append and delete")) {
            marks->Append();
            marks->FieldByName(QStringLiteral("markName"))->SetAsString(QStringLiteral("КГ"));
            marks->Post();
            items->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(items->FindKey({6}));
            items->Delete();
        } else if (step == QLatin1String("statement")) {
            exec("UPDATE \"Items\" SET \"Value\" = 7 WHERE \"Parent\" = 10");
        } else if (step == QLatin1String("commit") || step == QLatin1String("rollback")) {
            db_->StartTransaction();
            post(items.get(), 1, "Name", QStringLiteral("Y"));
            post(marks.get(), 1, "markName", QStringLiteral("ВВГ"));
            if (step == QLatin1String("commit"))
                db_->Commit();
            else
                db_->Rollback();
        } else if (step == QLatin1String("other")) {
            rawExec(path_, "UPDATE \"Items\" SET \"Name\" = 'W' WHERE \"id\" = 4");
            db_->CheckForChanges();
        } else if (step == QLatin1String("other in a transaction")) {
            rawExec(path_, "UPDATE \"Items\" SET \"Name\" = 'W' WHERE \"id\" = 4");
            db_->StartTransaction();
            post(items.get(), 1, "Name", QStringLiteral("Y"));
            db_->Commit();
        } else if (step == QLatin1String("truncate")) {
            exec("DELETE FROM \"Empty\"");
            exec("INSERT INTO \"Empty\" VALUES (1, 'a'), (2, 'b')");
            since = db_->Generation();
            exec("DELETE FROM \"Empty\"");
        } else if (step == QLatin1String("foreign")) {
            TDatabase other(nullptr, "Other");
            other.SetDatabaseName("Other");
            other.SetFileName(path_);
            other.Open();
            since = other.Generation();
            post(items.get(), 3, "Name", QStringLiteral("Z"));
        } else if (step == QLatin1String("many")) {
            db_->StartTransaction();
            for (int i = 0; i < 5000; ++i)
                exec("UPDATE \"Items\" SET \"Value\" = \"Value\" + 1 WHERE \"id\" = 1");
            db_->Commit();
        }
        const std::optional<std::vector<TDatabase::TRowWrite>> writes = db_->WritesSince(since);
        QCOMPARE(!writes.has_value(), untold);
        if (untold)
            return;
        QStringList rows;
        for (const TDatabase::TRowWrite& w : *writes)
            rows << QStringLiteral("%1 %2").arg(w.Table).arg(w.RowId);
        QCOMPARE(rows, told);
        // Asked again from now: nothing written since.
        const std::optional<std::vector<TDatabase::TRowWrite>> none = db_->WritesSince(db_->Generation());
        QVERIFY(none && none->empty());
    }

    // The log tells writes from a generation inside it too: what came after
    // a write of the log, and a generation the log dropped is not told.
    void theWriteLogTellsFromAnyGenerationItHolds()
    {
        std::unique_ptr<TTable> items = table("Items");
        const auto exec = [this](int id) {
            TSqlStatement q(db_->Handle(), QStringLiteral("UPDATE \"Items\" SET \"Value\" = 1 WHERE \"id\" = %1").arg(id),
                            QStringLiteral("statement"));
            q.Step();
        };
        const qint64 start = db_->Generation();
        exec(1);
        const qint64 afterFirst = db_->Generation();
        exec(2);
        exec(3);
        const std::optional<std::vector<TDatabase::TRowWrite>> writes = db_->WritesSince(afterFirst);
        QVERIFY(writes);
        QCOMPARE(writes->size(), size_t(2));
        QCOMPARE(writes->front().RowId, 2);
        QCOMPARE(writes->back().RowId, 3);
        db_->StartTransaction();
        for (int i = 0; i < 4100; ++i)
            exec(4);
        db_->Commit();
        QVERIFY(!db_->WritesSince(start));
        QVERIFY(!db_->WritesSince(afterFirst));
    }

    // A read pass holds the base's read lock and asks the pager, not the
    // file: guards a table that misses a commit made before the pass, a
    // write in a pass left uncommitted, and a pass that outlives its block.
    void readPassSeesEarlierCommitsAndCommitsEachWrite()
    {
        auto t = table("Items", "Name");
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 3, 4, 5, 6}));
        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        auto otherRead = [&other](const char* sql) {
            TSqlStatement q(other.Handle(), QString::fromLatin1(sql), "read");
            return q.Step() ? q.Column(0).toString() : QString();
        };
        {
            TSqlStatement q(other.Handle(), "UPDATE \"Items\" SET \"Name\" = 'Z' WHERE \"id\" = 3", "update");
            q.Step();
        }
        {
            const TReadPass pass(db_.get());
            const TReadPass inner(db_.get());
            QCOMPARE(sqlite3_txn_state(db_->Handle(), "main"), SQLITE_TXN_READ);
            QVERIFY(t->FindKey({"Z"}));
            QCOMPARE(t->FieldByName("id")->AsInteger(), 3);
            QVERIFY(!t->FindKey({"C"}));
            // The write gives the lock back first and is in the file at once.
            QVERIFY(t->FindKey({"D"}));
            t->Edit();
            t->FieldByName("Name")->SetValue("DD");
            t->Post();
            QCOMPARE(otherRead("SELECT \"Name\" FROM \"Items\" WHERE \"id\" = 4"), QString("DD"));
            QVERIFY(t->FindKey({"DD"}));
        }
        QVERIFY(sqlite3_get_autocommit(db_->Handle()));
        // After the pass, another connection's commit is seen at the next move.
        {
            TSqlStatement q(other.Handle(), "UPDATE \"Items\" SET \"Name\" = 'Y' WHERE \"id\" = 5", "update");
            q.Step();
        }
        QVERIFY(t->FindKey({"Y"}));
        QCOMPARE(t->FieldByName("id")->AsInteger(), 5);
        // A pass on a base that is not connected does nothing.
        TDatabase idle(nullptr, "Idle");
        const TReadPass none(&idle);
        QVERIFY(!idle.Connected());
    }

    // Reading some fields of every row must give what a walk of the cursor
    // reads, row for row in the table's order, master filter applied.
    void readColumnsGivesWhatTheCursorReads_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("detail");
        QTest::addRow("natural order") << QString() << false;
        QTest::addRow("two key fields, null first") << "Parent;Pos" << false;
        QTest::addRow("text key") << "Name" << false;
        QTest::addRow("detail of a master's record") << "Parent" << true;
    }

    void readColumnsGivesWhatTheCursorReads()
    {
        QFETCH(QString, index);
        QFETCH(bool, detail);
        auto parents = table("Items");
        QVERIFY(parents->FindKey({2}));  // parent 10 for the detail case
        TDataSource source(nullptr, "ParentSource", parents.get());
        auto t = table("Items", index);
        if (detail) {
            t->SetMasterSource(&source);
            t->SetMasterFields("Parent");
        }
        const QStringList names{"id", "Name", "Parent", "Value", "Flag", "Note"};
        const TColumnRows rows = t->ReadColumns(names);
        QCOMPARE(int(rows.Count()), t->RecordCount());
        size_t r = 0;
        for (t->First(); !t->Eof(); t->Next(), ++r) {
            QCOMPARE(rows.Integer(r, 0), t->FieldByName("id")->AsInteger());
            QCOMPARE(rows.Text(r, 1), t->FieldByName("Name")->AsString());
            QCOMPARE(rows.IsNull(r, 2), t->FieldByName("Parent")->IsNull());
            QCOMPARE(rows.Integer(r, 2), t->FieldByName("Parent")->AsInteger());
            QCOMPARE(rows.Real(r, 3), t->FieldByName("Value")->AsFloat());
            QCOMPARE(rows.Boolean(r, 4), t->FieldByName("Flag")->AsBoolean());
            QCOMPARE(rows.IsNull(r, 5), t->FieldByName("Note")->IsNull());
        }
        QCOMPARE(r, rows.Count());
        t->SetMasterSource(nullptr);
    }

    void readColumnsPostsAnEditKeepsTheCursorAndRefusesUnknownNames()
    {
        auto t = table("Items", "Name");
        auto other = table("Items");
        QVERIFY(t->FindKey({"C"}));  // id 3
        t->Edit();
        t->FieldByName("Name")->SetAsString("Z");
        // A write through another table is seen, and the pending edit is written first.
        QVERIFY(other->FindKey({6}));
        other->Edit();
        other->FieldByName("Name")->SetAsString("AA");
        other->Post();
        const TColumnRows rows = t->ReadColumns({"id", "Name"});
        QCOMPARE(t->State(), TDataSetState::dsBrowse);
        QList<int> ids;
        for (size_t r = 0; r < rows.Count(); ++r)
            ids.append(rows.Integer(r, 0));
        QCOMPARE(ids, QList<int>({1, 6, 2, 4, 5, 3}));  // A AA B D E Z
        QCOMPARE(rows.Text(5, 1), QString("Z"));
        QCOMPARE(t->FieldByName("id")->AsInteger(), 3);  // the cursor stays on its row
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->ReadColumns({"id", "NoSuchField"}));
    }

    // Fields asked again while the base stands unchanged are not read again
    // (only those not read yet are); a write through another connection or
    // another table of the base is read, whatever was kept.
    void readColumnsReadsAgainOnlyWhatTheBaseChanged()
    {
        auto t = table("Items", "Name");
        int selects = 0;
        sqlite3_trace_v2(
            db_->Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* count, void*, void* sql) {
                if (QByteArray(static_cast<const char*>(sql)).startsWith("SELECT"))
                    ++*static_cast<int*>(count);
                return 0;
            },
            &selects);
        auto names = [](const TColumnRows& rows, int column) {
            QStringList read;
            for (size_t r = 0; r < rows.Count(); ++r)
                read.append(rows.Text(r, column));
            return read;
        };
        // The order on Name read its keys already; Value is read here.
        const TColumnRows first = t->ReadColumns({"id", "Name", "Value"});
        QVERIFY(selects > 0);
        const int afterFirst = selects;
        const TColumnRows again = t->ReadColumns({"Value", "Name", "id"});
        QCOMPARE(selects, afterFirst);
        QCOMPARE(names(again, 1), names(first, 1));
        for (size_t r = 0; r < again.Count(); ++r) {
            QCOMPARE(again.IsNull(r, 0), first.IsNull(r, 2));
            QCOMPARE(again.Real(r, 0), first.Real(r, 2));
        }
        const TColumnRows more = t->ReadColumns({"id", "Flag"});
        QCOMPARE(selects, afterFirst + 1);  // Flag alone
        QCOMPARE(more.Count(), first.Count());
        for (size_t r = 0; r < more.Count(); ++r)
            QCOMPARE(more.Integer(r, 0), first.Integer(r, 0));

        TDatabase other(nullptr, "Other");
        other.SetDatabaseName("Other");
        other.SetFileName(path_);
        other.Open();
        {
            TSqlStatement q(other.Handle(), "UPDATE \"Items\" SET \"Name\" = 'ZZ' WHERE \"id\" = 1", "update");
            q.Step();
        }
        QVERIFY(names(t->ReadColumns({"id", "Name"}), 1).contains("ZZ"));
        auto writer = table("Items");
        QVERIFY(writer->FindKey({2}));
        writer->Edit();
        writer->FieldByName("Name")->SetAsString("YY");
        writer->Post();
        const QStringList written = names(t->ReadColumns({"Name"}), 0);
        QVERIFY(written.contains("YY"));
        QVERIFY(written.contains("ZZ"));
        QCOMPARE(written.last(), QString("ZZ"));  // in the order on Name
        sqlite3_trace_v2(db_->Handle(), 0, nullptr, nullptr);
    }

    void masterDetailFollowsTheMastersRecord()
    {
        auto items = table("Items");
        TDataSource source(nullptr, "ItemsSource", items.get());
        auto marks = table("Marks", "id");
        marks->SetMasterSource(&source);
        marks->SetMasterFields("Mark");
        QCOMPARE(marks->RecordCount(), 1);
        QCOMPARE(marks->FieldByName("markName")->AsString(), QString("АВВГ"));  // item 1: mark 2
        items->Next();
        QCOMPARE(marks->FieldByName("markName")->AsString(), QString("ВВГнг"));  // item 2: mark 1
        items->Last();                                                           // item 6: no mark
        QVERIFY(marks->IsEmpty());
        QVERIFY(marks->FieldByName("markName")->IsNull());

        marks->SetMasterSource(nullptr);
        marks->SetMasterFields(QString());
        QCOMPARE(marks->RecordCount(), 3);
    }

    void createdTableIsListedAndOpens()
    {
        TTable t(nullptr, "t");
        t.SetDatabase(db_.get());
        t.SetTableName("TNew");
        QVERIFY(!t.Exists());
        t.ClearFieldDefs();
        t.AddFieldDef("id", TFieldType::ftInteger, 0, true);
        t.AddFieldDef("Name", TFieldType::ftString, 255);
        t.AddMemoFieldDef("Description");
        t.AddFieldDef("HasEarth", TFieldType::ftBoolean);
        t.ClearIndexDefs();
        t.AddIndexDef(QString(), "id", true, true);
        t.CreateTable();
        QVERIFY(t.Exists());
        QCOMPARE(db_->GetTableNames(), QStringList({"Empty", "Items", "Marks", "TNew"}));
        t.Open();
        QCOMPARE(t.FieldCount(), 4);
        QCOMPARE(t.FieldDefs()[1].Size, 255);
        QCOMPARE(t.FieldDefs()[2].Size, 0);
        QVERIFY(t.ColumnDefs()[0].RowKey);
        QCOMPARE(t.FieldDefs()[3].DataType, TFieldType::ftBoolean);
        t.Append();
        t.Post();
        QCOMPARE(t.FieldByName("id")->AsInteger(), 1);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.SetTableName("Items"));  // only while closed
    }

    void disconnectingClosesTheTables()
    {
        auto t = table("Items");
        db_->Close();
        QVERIFY(!t->Active());
        // A closed table gives no value (no null read as 0).
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->FieldByName("id")->AsInteger());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Open());
    }

    // Guards: a base of the program another program put in write-ahead-log
    // mode refused as «не является базой данных программы» (and, before
    // that, the check leaving "-wal" and "-shm" files beside it). It goes
    // back to a rollback journal as SQLite does it and connects, nothing
    // made beside it.
    void baseInWriteAheadLogModeConnects()
    {
        const QString path = dir_.filePath("logged.mdb");
        QFile::remove(path);
        TDatabase::CreateBaseFile(path, {QString::fromUtf8(kSchema)});
        rawExec(path, "PRAGMA journal_mode = WAL;");
        QCOMPARE(fileBytes(path).mid(18, 2), QByteArray("\x02\x02", 2));
        const QStringList filesBefore = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
        TDatabase db(nullptr, "Logged");
        db.SetDatabaseName("Logged");
        db.SetFileName(path);
        db.Open();
        QVERIFY(db.Connected());
        db.Close();
        QCOMPARE(fileBytes(path).mid(18, 2), QByteArray("\x01\x01", 2));
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    void damagedOrForeignFilesDoNotConnect_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("truncated base") << "truncated";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("text file") << "text";
        QTest::newRow("SQLite base of another program") << "foreign";
        QTest::newRow("damaged page") << "page";
        // Fault: the quick check let this one connect, and a row present was not found by its name.
        QTest::newRow("index out of step with its rows") << "index";
    }

    void damagedOrForeignFilesDoNotConnect()
    {
        QFETCH(QString, kind);
        const QString path = dir_.filePath("bad_" + kind + ".mdb");
        QFile::remove(path);
        // A base big enough to span many pages.
        QString big = QString::fromUtf8(kSchema);
        for (int i = 10; i < 400; ++i)
            big += QStringLiteral("INSERT INTO \"Marks\" VALUES (%1, '%2');").arg(i).arg(QString(200, QChar('x' + i % 3)));
        if (kind == "garbage") {
            QByteArray bytes(8192, '\0');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
            writeBytes(path, bytes);
        } else if (kind == "truncated" || kind == "page") {
            TDatabase::CreateBaseFile(path, {big});
            QByteArray bytes = fileBytes(path);
            if (kind == "truncated") {
                bytes.truncate(bytes.size() / 2);
            } else {
                for (int i = 5000; i < 9000; ++i)
                    bytes[i] = char(0xA5);
            }
            writeBytes(path, bytes);
        } else if (kind == "index") {
            TDatabase::CreateBaseFile(path, {big});
            putIndexOutOfStep(path);
        } else if (kind == "empty") {
            writeBytes(path, QByteArray());
        } else if (kind == "text") {
            writeBytes(path, "Standard Jet DB\nnot a base\n");
        } else {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        const QByteArray before = fileBytes(path);

        const QStringList filesBefore = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);

        TDatabase db(nullptr, "Bad");
        db.SetDatabaseName("Bad");
        db.SetFileName(path);
        try {
            db.Open();
            QFAIL("a bad file connected");
        } catch (const EDatabaseError& e) {
            const bool sqliteOfOurs = kind == "truncated" || kind == "page" || kind == "index";
            QVERIFY2(e.Message().contains(sqliteOfOurs ? "повреждён" : "не является базой данных программы"),
                     qPrintable(e.Message()));
        }
        QVERIFY(!db.Connected());
        QCOMPARE(fileBytes(path), before);  // not a byte changed
        // Nothing made beside the file.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }

    // Damage met after the connection names the base, never an empty answer.
    void damageMetLaterIsAClearMessage()
    {
        db_.reset();
        QString big = QString::fromUtf8(kSchema);
        for (int i = 10; i < 400; ++i)
            big += QStringLiteral("INSERT INTO \"Marks\" VALUES (%1, '%2');").arg(i).arg(QString(200, QChar('x')));
        QFile::remove(path_);
        TDatabase::CreateBaseFile(path_, {big});
        db_ = std::make_unique<TDatabase>(nullptr, "Database1");
        db_->SetFileName(path_);
        db_->Open();
        QByteArray bytes = fileBytes(path_);
        for (int i = 3 * 4096; i < bytes.size(); i += 4096)
            for (int j = 0; j < 64; ++j)
                bytes[i + j] = char(0xA5);
        writeBytes(path_, bytes);
        try {
            auto t = table("Marks");
            int rows = 0;
            for (t->First(); !t->Eof(); t->Next())
                rows += t->FieldByName("markName")->AsString().isEmpty() ? 0 : 1;
            QFAIL(qPrintable(QStringLiteral("a damaged table read %1 rows").arg(rows)));
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("Файл базы данных \"%1\" повреждён.").arg(path_)),
                     qPrintable(e.Message()));
        }
    }

    // Fault: a statement alive at Close left the connection open for ever.
    void closeWithAStatementAliveLeavesNothingOpen()
    {
        auto drop = std::make_unique<TSqlStatement>(db_->Handle(), "DROP TABLE \"Empty\"", "drop");
        QVERIFY(!drop->Step());
        db_->Close();
        QVERIFY(!db_->Connected());
        QVERIFY(!TDatabase::FindDatabase("Test"));
        drop.reset();  // the connection goes with its last statement (the sanitizer build sees no leak)
        db_->Open();
        QVERIFY(!db_->TableExists("Empty"));
        QVERIFY(db_->TableExists("Marks"));
    }

    void missingFileIsNotCreated()
    {
        const QString path = dir_.filePath("missing.mdb");
        TDatabase db(nullptr, "Missing");
        db.SetFileName(path);
        try {
            db.Open();
            QFAIL("a missing base connected");
        } catch (const EDatabaseError& e) {
            QVERIFY(e.Message().contains("не найден"));
        }
        QVERIFY(!QFile::exists(path));
    }

    // Fault guarded: a rollback lowers no SQLite change counter, so a table
    // that had read the rolled-back rows kept showing them.
    void nestedRollbackTakesBackOnlyItsLevelAndTablesRereadIt()
    {
        auto t = table("Empty");
        db_->StartTransaction();
        t->Append();
        t->FieldByName("Name")->SetAsString("outer");
        t->Post();
        db_->StartTransaction();
        QCOMPARE(db_->TransactionDepth(), 2);
        t->Append();
        t->FieldByName("Name")->SetAsString("inner");
        t->Post();
        QCOMPARE(t->RecordCount(), 2);
        db_->Rollback();
        QCOMPARE(t->RecordCount(), 1);
        t->First();
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("outer"));
        db_->Commit();
        QVERIFY(!db_->InTransaction());

        db_->Close();
        db_->Open();
        auto again = table("Empty");
        QCOMPARE(idsInOrder(*again), QList<int>({1}));
    }

    void outerRollbackAndAGuardLeaveTheBaseAsItWas()
    {
        auto t = table("Items");
        {
            TTransaction guard(db_.get());
            t->First();
            t->Delete();
            t->Append();
            t->FieldByName("Name")->SetAsString("X");
            t->Post();
            QCOMPARE(idsInOrder(*t), QList<int>({2, 3, 4, 5, 6, 7}));
            // No Commit: the guard rolls back when the block is left.
        }
        QVERIFY(!db_->InTransaction());
        QCOMPARE(idsInOrder(*t), QList<int>({1, 2, 3, 4, 5, 6}));
        t->First();
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("A"));

        // Closing the connection ends an open transaction the same way.
        db_->StartTransaction();
        t->First();
        t->Delete();
        db_->Close();
        QVERIFY(!db_->InTransaction());
        db_->Open();
        QCOMPARE(idsInOrder(*table("Items")), QList<int>({1, 2, 3, 4, 5, 6}));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db_->Commit());
    }
    // Guards: a write that fails on a full disk (or an I/O error) makes
    // SQLite roll the whole transaction back by itself, while the levels
    // counted here stayed open: every Rollback and Commit after it failed,
    // asking for a save point that no longer existed, and no transaction
    // could begin. The count follows SQLite: the levels roll back without a
    // word, and the next transaction commits (once there is room).
    void transactionEndedBySqliteIsNotCountedOpen_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("ended by SQLite") << false;
        QTest::newRow("a write on a full disk") << true;
    }

    void transactionEndedBySqliteIsNotCountedOpen()
    {
        QFETCH(bool, fullDisk);
        std::optional<SmallDisk> disk;
        if (fullDisk) {
            disk.emplace(512);
            if (!disk->Mounted())
                QSKIP(qPrintable(disk->WhyNot()));
            db_->Close();
            const QString moved = disk->Path(QStringLiteral("base.mdb"));
            QVERIFY(QFile::copy(path_, moved));
            db_->SetFileName(moved);
            db_->Open();
        }
        auto t = table("Empty");
        // A transaction held, and a window's level inside it.
        db_->StartTransaction();
        db_->StartTransaction();
        t->Append();
        t->FieldByName("Name")->SetAsString("lost");
        t->Post();
        if (disk) {
            disk->Fill();
            bool failed = false;
            try {
                auto items = table("Items");
                for (int i = 0; i < 5000; ++i) {
                    items->Append();
                    items->FieldByName("Note")->SetAsString(QString(2000, QChar('x' + i % 2)));
                    items->Post();
                }
            } catch (const EDatabaseError&) {
                failed = true;
            }
            QVERIFY(failed);
        } else {
            QCOMPARE(sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        try {
            while (db_->InTransaction())
                db_->Rollback();
        } catch (const EDatabaseError& e) {
            QFAIL(e.what());
        }
        if (disk)
            disk->Free();
        db_->StartTransaction();
        t->Append();
        t->FieldByName("Name")->SetAsString("after");
        t->Post();
        db_->Commit();
        QVERIFY(!db_->InTransaction());
        QCOMPARE(idsInOrder(*t).size(), 1);
        t->First();
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("after"));
    }
};

QTEST_MAIN(TestTable)
#include "tst_Table.moc"
