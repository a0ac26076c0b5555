#include "calc/RecordCopy.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QtTest>

#include <memory>

// The record copy of the calculation layer between two bases, with no window
// created: fields go by name whatever their order and letter case, the copy
// takes the target's highest id + 1, and a field the target lacks refuses the
// copy instead of moving values into other fields.
namespace {
const char* kSourceTables = R"(
    CREATE TABLE Breaker (id INTEGER, Name TEXT, Rated REAL, Poles INTEGER);
    INSERT INTO Breaker VALUES (3, 'ВА 63', 63.0, 3), (4, 'ВА 100', 100.0, 1);
    CREATE TABLE Narrow (id INTEGER, Name TEXT, Rated REAL, Poles INTEGER);
    INSERT INTO Narrow VALUES (2, 'ВА 25', 25.0, 3);
)";
// The same breaker columns in another order and letter case; ids with a gap.
const char* kTargetTables = R"(
    CREATE TABLE Breaker (id INTEGER, poles INTEGER, rated REAL, NAME TEXT);
    INSERT INTO Breaker VALUES (1, 1, 16.0, 'ВА 16'), (7, 1, 40.0, 'ВА 40');
    CREATE TABLE Narrow (id INTEGER, Name TEXT, Rated REAL);
    INSERT INTO Narrow VALUES (1, 'ВА 10', 10.0);
)";
}  // namespace

class TestRecordCopy : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> runtime_;
    std::unique_ptr<TDatabase> sourceBase_;
    std::unique_ptr<TDatabase> targetBase_;
    std::unique_ptr<TTable> source_;
    std::unique_ptr<TTable> target_;

    // A base copied from the template of new bases, the tables made by the SQL.
    std::unique_ptr<TDatabase> connect(const char* name, const char* sql)
    {
        const QString path = CopyNewProjectBase(*runtime_, QString::fromLatin1(name) + QStringLiteral(".mdb"));
        if (path.isEmpty())
            return nullptr;
        ExecuteOnBase(path, sql);
        auto db = std::make_unique<TDatabase>(nullptr, QString::fromLatin1(name));
        db->SetAliasName(QString::fromLatin1(name));
        db->SetDatabaseName(QString::fromLatin1(name));
        db->SetFileName(path);
        db->Open();
        return db;
    }
    qint64 targetScalar(const QString& sql)
    {
        TSqlStatement q(targetBase_->Handle(), sql, QStringLiteral("Тестовый запрос."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }

private slots:
    void init()
    {
        runtime_ = std::make_unique<TestRuntime>();
        sourceBase_ = connect("Source", kSourceTables);
        targetBase_ = connect("Target", kTargetTables);
        QVERIFY(sourceBase_ && targetBase_);
        source_ = std::make_unique<TTable>();
        target_ = std::make_unique<TTable>();
        source_->SetDatabase(sourceBase_.get());
        target_->SetDatabase(targetBase_.get());
    }
    void cleanup()
    {
        target_.reset();
        source_.reset();
        targetBase_.reset();
        sourceBase_.reset();
        runtime_.reset();
    }

    void findsTheSourceRecord()
    {
        QVERIFY(RecordCopy::OpenTablesAndFind(source_.get(), target_.get(), 4, QStringLiteral("Breaker")));
        QCOMPARE(source_->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("ВА 100"));
        QCOMPARE(target_->TableName(), QStringLiteral("Breaker"));
        QVERIFY(!RecordCopy::OpenTablesAndFind(source_.get(), target_.get(), 5, QStringLiteral("Breaker")));
    }

    void copiesByNameUnderHighestIdPlusOne()
    {
        QVERIFY(RecordCopy::OpenTablesAndFind(source_.get(), target_.get(), 3, QStringLiteral("Breaker")));
        QString error = QStringLiteral("left over");
        // Ids 1 and 7 are taken: the copy is 8, neither the source's 3 nor the row count + 1.
        QCOMPARE(RecordCopy::CopyRecordToTable(source_.get(), target_.get(), QStringLiteral("Breaker"), &error), 8);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(targetScalar(QStringLiteral("SELECT COUNT(*) FROM Breaker")), 3);
        TSqlStatement row(targetBase_->Handle(), QStringLiteral("SELECT NAME, rated, poles FROM Breaker WHERE id = 8"),
                          QStringLiteral("Тестовый запрос."));
        QVERIFY(row.Step());
        QCOMPARE(row.Column(0).toString(), QStringLiteral("ВА 63"));
        QCOMPARE(row.Column(1).toDouble(), 63.0);
        QCOMPARE(row.ColumnInt64(2), 3);
    }

    // Guards against a copy that writes the fields it can and drops or shifts
    // the others: nothing is written and the reason names the field.
    void missingTargetFieldRefusesTheCopy()
    {
        QVERIFY(RecordCopy::OpenTablesAndFind(source_.get(), target_.get(), 2, QStringLiteral("Narrow")));
        QString error;
        QCOMPARE(RecordCopy::CopyRecordToTable(source_.get(), target_.get(), QStringLiteral("Narrow"), &error), 0);
        QCOMPARE(error, QStringLiteral("В таблице \"Narrow\" базы данных нет поля \"Poles\"."));
        QCOMPARE(targetScalar(QStringLiteral("SELECT COUNT(*) FROM Narrow")), 1);
        QVERIFY_THROWS_EXCEPTION(std::exception, RecordCopy::AppendCopy(source_.get(), target_.get(),
                                                                        QStringLiteral("Narrow")));
        QCOMPARE(targetScalar(QStringLiteral("SELECT COUNT(*) FROM Narrow")), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordCopy)
#include "tst_RecordCopy.moc"
