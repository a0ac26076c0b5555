#include "support/TestFixtures.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QList<TFieldDef> sampleDefs()
{
    return {
        TFieldDef{"id", TFieldType::ftAutoInc, 0, true},
        TFieldDef{"Parent", TFieldType::ftInteger, 0, false},
        TFieldDef{"IndexOutFider", TFieldType::ftInteger, 0, false},
        TFieldDef{"Code", TFieldType::ftWord, 0, false},
        TFieldDef{"Value", TFieldType::ftFloat, 0, false},
        TFieldDef{"Flag", TFieldType::ftBoolean, 0, false},
        TFieldDef{"Name", TFieldType::ftString, 20, false},
    };
}

// Opens an empty dataset of the sample definitions.
// The current row's fields read in one FieldValuesAt call, asked last field
// first, given back in field order.
QVariantList valuesAtOnce(const TClientDataSet& ds, int fieldCount)
{
    std::vector<int> indexes(fieldCount);
    for (int f = 0; f < fieldCount; ++f)
        indexes[f] = fieldCount - 1 - f;
    std::vector<const QVariant*> values(fieldCount, nullptr);
    if (!ds.FieldValuesAt(indexes.data(), fieldCount, values.data()))
        return {QStringLiteral("not read at once")};
    QVariantList cells(fieldCount);
    for (int i = 0; i < fieldCount; ++i)
        cells[indexes[i]] = values[i] != nullptr ? *values[i] : QStringLiteral("no value");
    return cells;
}

void createSample(TClientDataSet& ds)
{
    ds.SetFieldDefs(sampleDefs());
    ds.CreateDataSet();
}

// Appends a row and returns its id.
int addRow(TClientDataSet& ds, const QVariant& parent, const QVariant& index, const QString& name = QString())
{
    ds.Append();
    ds.FieldByName("Parent")->SetValue(parent);
    ds.FieldByName("IndexOutFider")->SetValue(index);
    if (!name.isNull())
        ds.FieldByName("Name")->SetAsString(name);
    ds.Post();
    return ds.FieldByName("id")->AsInteger();
}

// Every row in natural order, every field, nulls marked: the dataset's whole content.
QStringList snapshot(TClientDataSet& ds)
{
    const QString index = ds.IndexFieldNames();
    ds.SetIndexFieldNames(QString());
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const QVariant v = ds.Fields(i)->Value();
            cells << (v.isValid() ? QStringLiteral("%1:%2").arg(v.typeName(), v.toString()) : QStringLiteral("null"));
        }
        rows << cells.join('|');
    }
    ds.SetIndexFieldNames(index);
    return rows;
}

// Ids in the current order, walked from the first row.
QList<int> walkIds(TClientDataSet& ds)
{
    QList<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName("id")->AsInteger();
    return ids;
}

QString fixture(const QString& name)
{
    return FixturePath("platform", QStringLiteral("datapackets/") + name);
}

// xmllint must accept every file the program writes; skipped when it is not installed.
void expectWellFormed(const QString& path)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(p.waitForFinished(-1));
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
}

}  // namespace

class TestClientDataSet : public QObject {
    Q_OBJECT

private slots:
    void cursorMovesOverNaturalOrder()
    {
        TClientDataSet ds(nullptr, "T");
        createSample(ds);
        QVERIFY(ds.Eof() && ds.Bof());
        QCOMPARE(ds.RecordCount(), 0);
        QCOMPARE(ds.RecNo(), 0);
        QVERIFY(ds.FieldByName("Name")->IsNull());
        for (int i = 0; i < 4; ++i)
            addRow(ds, 1, i);
        QCOMPARE(ds.RecNo(), 4);  // on the appended row

        ds.First();
        QVERIFY(ds.Bof() && !ds.Eof());
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 1);
        ds.Next();
        ds.Next();
        QCOMPARE(ds.RecNo(), 3);
        ds.Prior();
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 2);
        ds.Last();
        QVERIFY(ds.Eof() && !ds.Bof());
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 4);
        ds.Next();  // past the end: stays on the last row
        QVERIFY(ds.Eof());
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 4);
        ds.First();
        ds.Prior();
        QVERIFY(ds.Bof());
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 1);
        QCOMPARE(walkIds(ds), QList<int>({1, 2, 3, 4}));

        // Walking backwards from Last visits every row once.
        QList<int> back;
        for (ds.Last(); !ds.Bof(); ds.Prior())
            back << ds.FieldByName("id")->AsInteger();
        QCOMPARE(back, QList<int>({4, 3, 2, 1}));
    }

    // Fault guarded: a cos typed as 0,95 and carried through a formula in
    // single precision showed as "0,949999986443254". A real known to single
    // precision shows the shortest decimal that reads back as that float.
    void singlePrecisionRealsShowTheirShortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // cos φ = 1 / √(tg² + 1), tg = Q / P, Q = 10 · tg 0,95 in single precision.
        const float cos = 0.95f;
        const float q = 10.0f * (std::sqrt(1.0f - cos * cos) / cos);
        const double tg = double(q) / 10.0;
        QTest::newRow("cos 0,95 back from Q") << std::sqrt(1.0 / (tg * tg + 1.0)) << "0.95";
        QTest::newRow("float 0,1") << double(0.1f) << "0.1";
        QTest::newRow("a third") << double(1.0f / 3.0f) << "0.33333334";
        QTest::newRow("large") << double(12345.678f) << "12345.678";
        QTest::newRow("small, no exponent") << double(0.00001f) << "0.00001";
        QTest::newRow("negative") << -double(0.95f) << "-0.95";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void singlePrecisionRealsShowTheirShortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(FormatRealSingle(value), shown);
        QCOMPARE(float(ParseReal(shown)), float(value));
    }

    // Plain decimals are read without the locale and written texts are
    // kept; guards that both roads give the texts and numbers of the
    // general one: the sign of a zero, both separators, exponents, spaces.
    void realsReadAndWriteAsTheGeneralRoad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "12" << 12.0 << "12";
        QTest::newRow("comma") << "0,75" << 0.75 << "0.75";
        QTest::newRow("point") << "3.5" << 3.5 << "3.5";
        QTest::newRow("negative") << "-2,25" << -2.25 << "-2.25";
        QTest::newRow("leading zeros") << "007" << 7.0 << "7";
        QTest::newRow("negative zero") << "-0" << -0.0 << "0";
        QTest::newRow("spaces") << " 1,5 " << 1.5 << "1.5";
        QTest::newRow("exponent") << "1e3" << 1000.0 << "1000";
        QTest::newRow("tenth") << "0.1" << 0.1 << "0.1";
        QTest::newRow("15 digits") << "123456789012345" << 123456789012345.0 << "123456789012345";
        QTest::newRow("16 digits") << "1234567890123456" << 1234567890123456.0 << "1234567890123456";
        QTest::newRow("small") << "0,00001" << 0.00001 << "0.00001";
    }
    void realsReadAndWriteAsTheGeneralRoad()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, written);
        const double read = ParseReal(text);
        QCOMPARE(read, value);
        QCOMPARE(std::signbit(read), std::signbit(value));
        // Twice: the second text comes from the kept ones.
        QCOMPARE(FormatReal(value), written);
        QCOMPARE(FormatReal(value), written);
        for (const QString& bad : {QStringLiteral("1,2,3"), QStringLiteral("-"), QStringLiteral("abc"), QString()})
            QVERIFY_THROWS_EXCEPTION(EConvertError, ParseReal(bad));
    }

    // Stored files spell some field names in another case ("idText" for "IdText").
    void fieldNamesMatchExactlyFirstThenWithoutCase()
    {
        TClientDataSet ds(nullptr, "T");
        ds.SetFieldDefs({{"id", TFieldType::ftAutoInc, 0, true},
                         {"IdText", TFieldType::ftInteger},
                         {"idtext", TFieldType::ftString, 10}});
        ds.CreateDataSet();
        QCOMPARE(ds.FieldByName("IdText")->Index(), 1);
        QCOMPARE(ds.FieldByName("idtext")->Index(), 2);
        QCOMPARE(ds.FieldByName("IDTEXT")->Index(), 1);
        QVERIFY(!ds.FindField("idTextX"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName("Missing"));
    }

    // Rows are walked in key order; rows of equal keys in the order they were added.
    void navigationFollowsIndexStableForEqualKeys()
    {
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 2, 1, "a");   // 1
        addRow(ds, 1, 5, "b");   // 2
        addRow(ds, 2, 0, "c");   // 3
        addRow(ds, 1, 5, "d");   // 4
        addRow(ds, QVariant(), 9, "e");  // 5: null Parent sorts first
        addRow(ds, 1, 5, "f");   // 6

        ds.SetIndexFieldNames("Parent;IndexOutFider");
        QCOMPARE(walkIds(ds), QList<int>({5, 2, 4, 6, 3, 1}));
        ds.SetIndexFieldNames("Name");
        QCOMPARE(walkIds(ds), QList<int>({1, 2, 3, 4, 5, 6}));

        // Changing the index keeps the cursor on its row.
        ds.SetIndexFieldNames("Parent;IndexOutFider");
        QVERIFY(ds.FindKey({2, 0}));
        ds.SetIndexFieldNames(QString());
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 3);
        QCOMPARE(ds.RecNo(), 3);
        QCOMPARE(walkIds(ds), QList<int>({1, 2, 3, 4, 5, 6}));

        // Index field names are matched without regard to case when no field has the exact name.
        ds.SetIndexFieldNames("parent;indexoutfider");
        QCOMPARE(walkIds(ds), QList<int>({5, 2, 4, 6, 3, 1}));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SetIndexFieldNames("Parent;Missing"));
        QCOMPARE(ds.IndexFieldNames(), QString("parent;indexoutfider"));
    }

    void findKey_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<int>("foundId");  // 0: not found

        QTest::newRow("two fields, hit") << "Parent;IndexOutFider" << QVariantList{1, 5} << 2;
        QTest::newRow("two fields, equal keys give the first added") << "Parent;IndexOutFider" << QVariantList{1, 0} << 4;
        QTest::newRow("two fields, miss between keys") << "Parent;IndexOutFider" << QVariantList{1, 3} << 0;
        QTest::newRow("two fields, miss past the end") << "Parent;IndexOutFider" << QVariantList{9, 0} << 0;
        QTest::newRow("prefix of the key") << "Parent;IndexOutFider" << QVariantList{2} << 3;
        QTest::newRow("key given as text") << "Parent;IndexOutFider" << QVariantList{"2", "7"} << 3;
        QTest::newRow("null field does not match 0") << "IndexOutFider;Parent" << QVariantList{7, 0} << 0;
        QTest::newRow("null key matches null field") << "IndexOutFider;Parent" << QVariantList{7, QVariant()} << 6;
        QTest::newRow("bool and text key") << "Flag;Name" << QVariantList{true, "Щит 2"} << 3;
        QTest::newRow("text compares case-sensitively") << "Name" << QVariantList{"щит 2"} << 0;
        QTest::newRow("longer text than the field matches nothing")
            << "Name" << QVariantList{"Щит 2 and more than twenty"} << 0;
        QTest::newRow("real key") << "Value" << QVariantList{0.1 + 0.2} << 5;
        QTest::newRow("real key not rounded") << "Value" << QVariantList{0.3} << 0;
    }

    // FindKey moves to the first matching row, or reports failure and leaves the cursor.
    void findKey()
    {
        QFETCH(QString, index);
        QFETCH(QVariantList, key);
        QFETCH(int, foundId);
        TClientDataSet ds;
        createSample(ds);
        auto row = [&](QVariant parent, QVariant idx, bool flag, QString name, double value) {
            ds.Append();
            ds.FieldByName("Parent")->SetValue(parent);
            ds.FieldByName("IndexOutFider")->SetValue(idx);
            ds.FieldByName("Flag")->SetAsBoolean(flag);
            ds.FieldByName("Name")->SetAsString(name);
            ds.FieldByName("Value")->SetAsFloat(value);
            ds.Post();
        };
        row(1, 5, false, "Щит 1", 1.0);            // 1
        row(1, 5, false, "Щит 1a", 2.0);           // 2 (replaced below)
        row(2, 7, true, "Щит 2", 3.0);             // 3
        row(1, 0, false, "Щит 3", 4.0);            // 4
        row(3, 1, false, "Щит 4", 0.1 + 0.2);      // 5
        row(QVariant(), 7, false, "Щит 5", 6.0);   // 6
        row(1, 0, false, "Щит 6", 7.0);            // 7: equal key after 4
        // Row 1 moves away from (1, 5): the first row of that key is then 2.
        ds.SetIndexFieldNames("id");
        QVERIFY(ds.FindKey({1}));
        ds.Edit();
        ds.FieldByName("Parent")->SetAsInteger(8);
        ds.Post();

        ds.SetIndexFieldNames(index);
        ds.SetIndexFieldNames(QString());
        ds.Last();
        ds.SetIndexFieldNames(index);
        const bool found = ds.FindKey(key);
        QCOMPARE(found, foundId != 0);
        QCOMPARE(ds.FieldByName("id")->AsInteger(), found ? foundId : 7);
        if (found) {
            QVERIFY(!ds.Eof() && !ds.Bof());
            // The walk goes on from the found row in key order.
            const int at = ds.RecNo();
            ds.Next();
            QCOMPARE(ds.RecNo(), std::min(at + 1, ds.RecordCount()));
        }
    }

    // A posted edit of a key field moves the row to its new place; FindKey and the walk follow.
    void postedKeyEditRepositionsRow()
    {
        TClientDataSet ds;
        createSample(ds);
        for (int i = 0; i < 5; ++i)
            addRow(ds, 1, i);
        ds.SetIndexFieldNames("Parent;IndexOutFider");
        QVERIFY(ds.FindKey({1, 1}));
        ds.Edit();
        ds.FieldByName("IndexOutFider")->SetAsInteger(10);
        QVERIFY(!ds.FindKey({1, 1}));  // posts the pending edit first
        QCOMPARE(ds.State(), TDataSetState::dsBrowse);
        QVERIFY(ds.FindKey({1, 10}));
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 2);
        QCOMPARE(ds.RecNo(), 5);
        QCOMPARE(walkIds(ds), QList<int>({1, 3, 4, 5, 2}));
        // An append lands at its key's place, and the cursor is on it.
        addRow(ds, 1, 2);
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 6);
        QCOMPARE(ds.RecNo(), 3);
        QCOMPARE(walkIds(ds), QList<int>({1, 3, 6, 4, 5, 2}));
    }

    // Guards the kept orders of earlier index lists against serving a stale order.
    void earlierIndexOrderFollowsEditsAppendsAndDeletes()
    {
        TClientDataSet ds;
        createSample(ds);
        for (int i = 0; i < 5; ++i)
            addRow(ds, 1, 4 - i, QStringLiteral("N%1").arg(i));
        ds.SetIndexFieldNames("IndexOutFider");
        QCOMPARE(walkIds(ds), QList<int>({5, 4, 3, 2, 1}));
        ds.SetIndexFieldNames("Name");
        QVERIFY(ds.FindKey({"N0"}));
        ds.Edit();
        ds.FieldByName("IndexOutFider")->SetAsInteger(-1);  // a key of the index left behind
        ds.Post();
        ds.SetIndexFieldNames("IndexOutFider");
        QCOMPARE(walkIds(ds), QList<int>({1, 5, 4, 3, 2}));
        ds.SetIndexFieldNames("Name");
        ds.Edit();
        ds.FieldByName("Parent")->SetAsInteger(7);  // no key of the kept order
        ds.Post();
        ds.SetIndexFieldNames("IndexOutFider");
        QVERIFY(ds.FindKey({2}));
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 3);
        ds.SetIndexFieldNames("Name");
        addRow(ds, 1, 0, "N5");
        ds.SetIndexFieldNames("IndexOutFider");
        QCOMPARE(walkIds(ds), QList<int>({1, 5, 6, 4, 3, 2}));
        ds.SetIndexFieldNames("Name");
        QVERIFY(ds.FindKey({"N3"}));
        ds.Delete();
        ds.SetIndexFieldNames("IndexOutFider");
        QCOMPARE(walkIds(ds), QList<int>({1, 5, 6, 3, 2}));
    }

    void cursorAfterAppendInsertAndDelete()
    {
        TClientDataSet ds;
        createSample(ds);
        for (int i = 0; i < 4; ++i)
            addRow(ds, 1, i);
        ds.SetIndexFieldNames("IndexOutFider");
        QVERIFY(ds.FindKey({1}));
        ds.Delete();  // the next row becomes current
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 3);
        QCOMPARE(ds.RecordCount(), 3);
        ds.Last();
        ds.Delete();  // the last row: the new last row becomes current
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 3);
        QVERIFY(!ds.Eof());

        // Insert places the row before the current one in natural order.
        ds.SetIndexFieldNames(QString());
        ds.First();
        ds.Insert();
        ds.FieldByName("Name")->SetAsString("inserted");
        ds.Post();
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 5);
        QCOMPARE(walkIds(ds), QList<int>({5, 1, 3}));

        // Cancel of an append returns to the row that was current.
        QVERIFY(ds.RecNo() > 0);
        ds.First();
        ds.Next();
        ds.Append();
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 6);  // the id it would get
        ds.Cancel();
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 1);
        QCOMPARE(ds.RecordCount(), 3);

        // Deleting every row leaves an empty dataset at its end.
        ds.First();
        while (!ds.Eof())
            ds.Delete();
        QCOMPARE(ds.RecordCount(), 0);
        QVERIFY(ds.Bof());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Delete());
        // Edit on an empty dataset starts a new row.
        ds.Edit();
        QCOMPARE(ds.State(), TDataSetState::dsInsert);
        ds.Post();
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 6);  // the cancelled append used none
    }

    // Fields are written only inside Edit/Append; the id only by the dataset itself.
    void writesOutsideEditingAndToIdRefused()
    {
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, "keep");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName("Name")->SetAsString("x"));
        ds.Edit();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName("id")->SetAsInteger(99));
        QVERIFY_THROWS_EXCEPTION(EConvertError, ds.FieldByName("Code")->SetAsInteger(70000));
        ds.FieldByName("Name")->SetAsString("changed");
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("changed"));
        ds.Cancel();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("keep"));
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 1);

        ds.Close();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName("Name")->AsString());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.First());
        QVERIFY(ds.Eof());
    }

    // Ids are never given twice: not after a delete, an undone append, nor a save and load.
    void autoIncrementNeverReused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("counter.xml");
        TClientDataSet ds;
        createSample(ds);
        QCOMPARE(addRow(ds, 1, 0), 1);
        QCOMPARE(addRow(ds, 1, 1), 2);
        QCOMPARE(addRow(ds, 1, 2), 3);
        ds.Delete();
        const int mark = ds.SavePoint();
        QCOMPARE(addRow(ds, 1, 3), 4);
        ds.SetSavePoint(mark);
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.AutoIncValue(), 5);
        ds.SaveToFile(path);
        expectWellFormed(path);

        TClientDataSet loaded;
        loaded.LoadFromFile(path);
        QCOMPARE(loaded.AutoIncValue(), 5);
        QCOMPARE(addRow(loaded, 2, 0), 5);

        // A packet whose counter lags behind its ids goes on after the largest id.
        TClientDataSet lagging;
        lagging.LoadFromFile(fixture("counter-behind-ids.xml"));
        QCOMPARE(lagging.AutoIncValue(), 8);
    }

    // Returning to a save point restores exactly the rows, values and order present when it was taken.
    void savePointUndoesAppendsEditsAndDeletes()
    {
        TClientDataSet ds;
        createSample(ds);
        for (int i = 0; i < 6; ++i)
            addRow(ds, i % 2, i, QStringLiteral("row %1").arg(i));
        ds.SetIndexFieldNames("Parent;IndexOutFider");
        const QStringList before = snapshot(ds);
        const QList<int> orderBefore = walkIds(ds);
        const int first = ds.SavePoint();

        // Edits (a key field among them), deletes (first and middle), appends, an insert.
        QVERIFY(ds.FindKey({1, 3}));
        ds.Edit();
        ds.FieldByName("IndexOutFider")->SetAsInteger(-5);
        ds.FieldByName("Value")->SetAsFloat(2.5);
        ds.Post();
        ds.SetIndexFieldNames(QString());
        ds.First();
        ds.Delete();
        ds.Next();
        ds.Delete();
        addRow(ds, 7, 7, "new");
        const int second = ds.SavePoint();
        const QStringList middle = snapshot(ds);
        ds.First();
        ds.Insert();
        ds.FieldByName("Name")->SetAsString("inserted");
        ds.Post();
        ds.Last();
        ds.Edit();
        ds.FieldByName("Name")->Clear();
        ds.FieldByName("Flag")->SetAsBoolean(true);
        ds.Post();
        ds.EmptyDataSet();
        addRow(ds, 9, 9, "after empty");
        ds.Edit();  // a pending edit is discarded by the return
        ds.FieldByName("Name")->SetAsString("pending");

        ds.SetSavePoint(second);
        QCOMPARE(snapshot(ds), middle);
        ds.SetSavePoint(first);
        QCOMPARE(snapshot(ds), before);
        ds.SetIndexFieldNames("Parent;IndexOutFider");
        QCOMPARE(walkIds(ds), orderBefore);
        QVERIFY(ds.FindKey({1, 3}));
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("row 3"));
        QVERIFY(ds.FieldByName("Value")->IsNull());
        // The counter does not go back.
        QCOMPARE(ds.AutoIncValue(), 10);
        // A marker from the future is refused.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SetSavePoint(ds.SavePoint() + 1));

        // A marker from before a load returns to the loaded state, and is
        // told from one of the data held now (HoldsSavePoint): the load
        // took no change of the log, yet the marker no longer holds. Guards
        // a window's cancel that took the loaded state for its opening.
        QTemporaryDir dir;
        ds.SaveToFile(dir.filePath("a.xml"));
        const int stale = ds.SavePoint();
        QVERIFY(ds.HoldsSavePoint(stale));
        ds.LoadFromFile(dir.filePath("a.xml"));
        QVERIFY(!ds.HoldsSavePoint(stale));
        const int fresh = ds.SavePoint();
        QVERIFY(ds.HoldsSavePoint(fresh));
        const QStringList loaded = snapshot(ds);
        addRow(ds, 3, 3);
        QVERIFY(ds.HoldsSavePoint(fresh));
        ds.SetSavePoint(stale);
        QCOMPARE(snapshot(ds), loaded);
        // Closed, or made anew: no marker holds.
        ds.Close();
        QVERIFY(!ds.HoldsSavePoint(fresh));
        ds.Open();
        QVERIFY(!ds.HoldsSavePoint(fresh));
        QVERIFY(ds.HoldsSavePoint(ds.SavePoint()));
    }

    // What changed since a mark is told change by change: the fields an
    // edit changed (a value stored as it stood is none), the rows added and
    // removed, each with the values it holds now of the fields asked, and
    // nothing from before the mark. After a return to a point at or past
    // the mark what remains is told; after a return to a point before it,
    // a load or a close nothing is (nullopt): undone rows are never taken
    // for unchanged ones. Guards the scheme's update, which draws again
    // only the rows told.
    void changesSinceAMarkAreTold()
    {
        using Change = TClientDataSet::TLoggedChange;
        TClientDataSet ds;
        createSample(ds);
        const int a = addRow(ds, 1, 0, "a");
        const int b = addRow(ds, 1, 1, "b");
        const int id = ds.FieldByName("id")->Index();
        const int name = ds.FieldByName("Name")->Index();
        const int value = ds.FieldByName("Value")->Index();
        const qint64 mark = ds.ChangeMark();
        QVERIFY(ds.ChangesSince(mark, {id})->empty());

        ds.SetIndexFieldNames("id");
        QVERIFY(ds.FindKey({a}));
        ds.Edit();
        ds.FieldByName("Name")->SetAsString("a");
        ds.FieldByName("Value")->SetAsFloat(2.5);
        ds.Post();
        const int c = addRow(ds, 2, 0, "c");
        QVERIFY(ds.FindKey({b}));
        ds.Delete();
        const auto told = ds.ChangesSince(mark, {id, name});
        QVERIFY(told);
        QCOMPARE(told->size(), size_t(3));
        QCOMPARE((*told)[0].Kind, Change::Modified);
        QCOMPARE((*told)[0].Fields, std::vector<int>{value});
        QCOMPARE((*told)[0].Values, (std::vector<QVariant>{qint64(a), QStringLiteral("a")}));
        QCOMPARE((*told)[1].Kind, Change::Added);
        QCOMPARE((*told)[1].Values, (std::vector<QVariant>{qint64(c), QStringLiteral("c")}));
        QCOMPARE((*told)[2].Kind, Change::Removed);
        QCOMPARE((*told)[2].Values, (std::vector<QVariant>{qint64(b), QStringLiteral("b")}));

        // A return to a point at a later mark: the changes after it are
        // gone, those before it still told from the first mark.
        const int later = ds.SavePoint();
        QCOMPARE(qint64(later), ds.ChangeMark());
        addRow(ds, 3, 0, "d");
        ds.SetSavePoint(later);
        QVERIFY(ds.ChangesSince(later, {id})->empty());
        QCOMPARE(ds.ChangesSince(mark, {id})->size(), size_t(3));
        // A return to the first mark: nothing is changed since it, and
        // nothing since the later one can be told.
        ds.SetSavePoint(int(mark));
        QVERIFY(ds.ChangesSince(mark, {id})->empty());
        QVERIFY(!ds.ChangesSince(later, {id}));
        const qint64 afterReturn = ds.ChangeMark();
        addRow(ds, 4, 0, "e");
        QCOMPARE(ds.ChangesSince(afterReturn, {id})->size(), size_t(1));

        ds.Close();
        ds.Open();
        QVERIFY(!ds.ChangesSince(afterReturn, {id}));
    }

    // An edit holds only the fields given a value: the others read the
    // row's values while it is pending, Cancel leaves the row as it was, a
    // field set back to its own value posts no change, and a key field set
    // moves the row in its order. Guards a pending edit that read a field
    // it was not given as null, and a key edit the row's order missed.
    void anEditHoldsOnlyTheFieldsGivenAValue()
    {
        TClientDataSet ds;
        createSample(ds);
        const int a = addRow(ds, 1, 0, QStringLiteral("a"));
        addRow(ds, 1, 1, QStringLiteral("b"));
        ds.SetIndexFieldNames("Parent;IndexOutFider");
        QVERIFY(ds.FindKey({1, 0}));
        ds.Edit();
        ds.FieldByName("Value")->SetAsFloat(2.5);
        QCOMPARE(ds.FieldByName("Value")->AsFloat(), 2.5);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("a"));  // not given: the row's
        QVERIFY(ds.FieldByName("Flag")->IsNull());
        ds.Cancel();
        QVERIFY(ds.FieldByName("Value")->IsNull());
        const quint64 before = ds.DataVersion();
        const int marker = ds.SavePoint();
        ds.Edit();
        ds.FieldByName("Name")->SetAsString("changed");
        ds.FieldByName("Name")->SetAsString("a");  // back to its own value
        ds.Post();
        QCOMPARE(ds.DataVersion(), before);
        // A key field given a value moves the row; the others stay.
        ds.Edit();
        ds.FieldByName("IndexOutFider")->SetAsInteger(5);
        ds.FieldByName("Flag")->SetAsBoolean(true);
        ds.Post();
        QCOMPARE(walkIds(ds).last(), a);
        QVERIFY(ds.FindKey({1, 5}));
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("a"));
        QVERIFY(ds.FieldByName("Flag")->AsBoolean());
        ds.SetSavePoint(marker);
        QVERIFY(ds.FindKey({1, 0}));
        QVERIFY(ds.FieldByName("Flag")->IsNull());
        QCOMPARE(walkIds(ds).first(), a);
    }

    // Guards the versions the calculations keep their results by: a record's
    // version changes with every value stored into it (a posted edit, an
    // undo) and with nothing else, the set's with every change of its rows,
    // and no version is ever handed out twice, so a result kept by one never
    // outlives the values it was worked from.
    void versionsChangeWithEveryStoredValue()
    {
        TClientDataSet ds;
        createSample(ds);
        const int a = addRow(ds, 1, 0, QStringLiteral("a"));
        const int b = addRow(ds, 1, 1, QStringLiteral("b"));
        ds.SetIndexFieldNames("id");
        const auto versionOf = [&](int id) {
            if (!ds.FindKey({id}))
                return quint64(0);
            return ds.RecordVersion();
        };
        const quint64 a0 = versionOf(a), b0 = versionOf(b), set0 = ds.DataVersion();
        QVERIFY(a0 != 0 && b0 != 0 && set0 != 0 && a0 != b0);
        // Moving about and a post that stores nothing new change nothing.
        ds.First();
        ds.Last();
        QVERIFY(ds.FindKey({a}));
        ds.Edit();
        ds.FieldByName("Name")->SetAsString("a");
        ds.Post();
        QCOMPARE(versionOf(a), a0);
        QCOMPARE(ds.DataVersion(), set0);
        // A pending edit is not the record's yet.
        const int marker = ds.SavePoint();
        ds.Edit();
        ds.FieldByName("Value")->SetAsFloat(1.5);
        QCOMPARE(ds.RecordVersion(), a0);
        ds.Post();
        const quint64 a1 = versionOf(a), set1 = ds.DataVersion();
        QVERIFY(a1 != a0 && set1 != set0);
        QCOMPARE(versionOf(b), b0);  // another record's change leaves its version
        // An undo stores the old values: a version neither had before.
        ds.SetSavePoint(marker);
        QVERIFY(versionOf(a) != a1 && versionOf(a) != a0);
        QVERIFY(ds.DataVersion() != set1);
        const QList<quint64> seen = {a0, a1, versionOf(a), b0};
        // An added and a deleted record change the set's version.
        quint64 before = ds.DataVersion();
        const int c = addRow(ds, 2, 0);
        QVERIFY(ds.DataVersion() != before && !seen.contains(versionOf(c)));
        before = ds.DataVersion();
        QVERIFY(ds.FindKey({c}));
        ds.Delete();
        QVERIFY(ds.DataVersion() != before);
        // The same packet loaded twice gives records and sets versions of their own.
        const QByteArray packet = ds.SaveToBytes();
        TClientDataSet other;
        other.LoadFromBytes(packet, QStringLiteral("other"));
        other.SetIndexFieldNames("id");
        QVERIFY(other.FindKey({a}));
        QVERIFY(!seen.contains(other.RecordVersion()) && other.DataVersion() != ds.DataVersion());
        before = ds.DataVersion();
        ds.Close();
        ds.Open();
        QVERIFY(ds.DataVersion() != before);
    }

    // Guards the model's partial reread: the edits since a mark are each
    // edited record once, by its key now, with exactly the fields whose
    // values changed; a post that stores nothing new is none, nor a return
    // to the mark; a pending edit, an added or deleted record, a return to a
    // point before the mark, a reload or more records than asked tell
    // nothing, and a mark taken after them tells again.
    void theEditsSinceAMarkAreTheRecordsAndFieldsChanged()
    {
        TClientDataSet ds;
        createSample(ds);
        const int a = addRow(ds, 1, 0, QStringLiteral("a"));
        const int b = addRow(ds, 1, 1, QStringLiteral("b"));
        addRow(ds, 1, 2, QStringLiteral("c"));
        const int idField = ds.FieldByName("id")->Index();
        const int nameField = ds.FieldByName("Name")->Index(), valueField = ds.FieldByName("Value")->Index();
        const int indexField = ds.FieldByName("IndexOutFider")->Index();
        const auto set = [&](int id, const char* field, const QVariant& value) {
            ds.SetIndexFieldNames("id");
            QVERIFY(ds.FindKey({id}));
            ds.Edit();
            ds.FieldByName(QLatin1String(field))->SetValue(value);
            ds.Post();
        };
        const auto edits = [&](qint64 mark, int most = 10) {
            QMap<int, QList<int>> byKey;
            const auto told = ds.EditsSince(mark, idField, most);
            if (!told)
                return std::optional<QMap<int, QList<int>>>();
            for (const TDataSet::TRecordEdit& e : *told) {
                const QList<int> fields(e.Fields.begin(), e.Fields.end());
                byKey.insert(e.Key.toInt(), fields);
            }
            return std::optional(byKey);
        };
        qint64 mark = ds.ChangeMark();
        QVERIFY(mark != 0);
        QCOMPARE(edits(mark), std::optional(QMap<int, QList<int>>{}));
        set(a, "Name", QStringLiteral("a"));  // its own value: no change
        QCOMPARE(edits(mark), std::optional(QMap<int, QList<int>>{}));
        set(a, "Name", QStringLiteral("a2"));
        set(b, "Value", 1.5);
        set(a, "IndexOutFider", 7);
        set(a, "Name", QStringLiteral("a3"));
        using Edits = QMap<int, QList<int>>;
        QCOMPARE(edits(mark), std::optional(Edits{{a, {std::min(nameField, indexField), std::max(nameField, indexField)}},
                                                  {b, {valueField}}}));
        QVERIFY(!edits(mark, 1));  // more records than asked
        // Only what came after the mark.
        const int savePoint = ds.SavePoint();
        mark = ds.ChangeMark();
        set(b, "Name", QStringLiteral("b2"));
        QCOMPARE(edits(mark), std::optional(Edits{{b, {nameField}}}));
        // A pending edit tells nothing until it is posted.
        ds.Edit();
        ds.FieldByName("Value")->SetAsFloat(9.0);
        QVERIFY(!edits(mark));
        ds.Post();
        QCOMPARE(edits(mark), std::optional(Edits{{b, {std::min(nameField, valueField), std::max(nameField, valueField)}}}));
        // A return to the mark leaves every record as it was then: nothing
        // to read again.
        ds.SetSavePoint(savePoint);
        QCOMPARE(edits(mark), std::optional(Edits{}));
        // A return to a point before a mark undid edits the log no longer
        // holds: nothing told.
        set(b, "Name", QStringLiteral("b3"));
        mark = ds.ChangeMark();
        ds.SetSavePoint(savePoint);
        QVERIFY(!edits(mark));
        mark = ds.ChangeMark();
        QCOMPARE(edits(mark), std::optional(Edits{}));
        // An added or deleted record tells nothing.
        const int d = addRow(ds, 2, 0);
        QVERIFY(!edits(mark));
        mark = ds.ChangeMark();
        ds.SetIndexFieldNames("id");
        QVERIFY(ds.FindKey({d}));
        ds.Delete();
        QVERIFY(!edits(mark));
        // Nor does a reload.
        mark = ds.ChangeMark();
        ds.LoadFromBytes(ds.SaveToBytes(), QStringLiteral("again"));
        QVERIFY(!edits(mark));
        QCOMPARE(edits(ds.ChangeMark()), std::optional(Edits{}));
    }

    void roundTripOfEveryFieldType_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Cyrillic text") << "Name" << QVariant(QStringLiteral("Щит ЩР-1 №2 «ёЁ»"));
        QTest::newRow("empty text is not null") << "Name" << QVariant(QString(""));
        QTest::newRow("quotes, ampersand, angle brackets") << "Name" << QVariant(QStringLiteral("a\"b'c&d<e>f&amp;"));
        QTest::newRow("tab and line breaks") << "Name" << QVariant(QStringLiteral("a\tb\nc\r\nd"));
        QTest::newRow("leading and trailing blanks") << "Name" << QVariant(QStringLiteral("  a  "));
        QTest::newRow("outside windows-1251") << "Name" << QVariant(QStringLiteral("€ Ω ≤ 中 😀"));
        QTest::newRow("integer 0") << "Parent" << QVariant::fromValue<qint64>(0);
        QTest::newRow("negative integer") << "Parent" << QVariant::fromValue<qint64>(-17);
        QTest::newRow("smallest integer") << "Parent" << QVariant::fromValue<qint64>(std::numeric_limits<qint32>::min());
        QTest::newRow("largest integer") << "Parent" << QVariant::fromValue<qint64>(std::numeric_limits<qint32>::max());
        QTest::newRow("largest word") << "Code" << QVariant::fromValue<qint64>(65535);
        QTest::newRow("real 0") << "Value" << QVariant(0.0);
        QTest::newRow("real 1e-9") << "Value" << QVariant(1e-9);
        QTest::newRow("negative real") << "Value" << QVariant(-273.15);
        QTest::newRow("real 0.1+0.2") << "Value" << QVariant(0.1 + 0.2);
        QTest::newRow("large real") << "Value" << QVariant(1.7976931348623157e308);
        QTest::newRow("smallest normal real") << "Value" << QVariant(2.2250738585072014e-308);
        QTest::newRow("1/3") << "Value" << QVariant(1.0 / 3.0);
        QTest::newRow("true") << "Flag" << QVariant(true);
        QTest::newRow("false") << "Flag" << QVariant(false);
        QTest::newRow("null") << "Value" << QVariant();
    }

    // Values come back from the file exactly, and the file is well-formed XML.
    void roundTripOfEveryFieldType()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("round.xml");
        TClientDataSet ds(nullptr, "T");
        createSample(ds);
        addRow(ds, 1, 1, "neighbour");
        ds.Append();
        ds.FieldByName(field)->SetValue(value);
        ds.Post();
        ds.SaveToFile(path);
        expectWellFormed(path);

        TClientDataSet back;
        back.LoadFromFile(path);
        QCOMPARE(back.FieldCount(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(back.FieldDefs()[i].Name, sampleDefs()[i].Name);
            QCOMPARE(back.FieldDefs()[i].DataType, sampleDefs()[i].DataType);
            QCOMPARE(back.FieldDefs()[i].Size, sampleDefs()[i].Size);
        }
        QVERIFY(back.FieldDefs()[0].ReadOnly);
        QCOMPARE(snapshot(back), snapshot(ds));
        back.Last();
        const QVariant read = back.FieldByName(field)->Value();
        QCOMPARE(read.isValid(), value.isValid());
        if (value.typeId() == QMetaType::Double)
            QVERIFY2(read.toDouble() == value.toDouble(), qPrintable(QString::number(read.toDouble(), 'g', 17)));
        else if (value.isValid())
            QCOMPARE(read, value);
    }

    // The file is written in windows-1251; what the code page lacks is a character reference.
    void writesWindows1251WithReferences()
    {
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, QStringLiteral("Щит €😀"));
        const QByteArray bytes = ds.SaveToBytes();
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>"));
        QVERIFY(bytes.contains("Name=\"\xD9\xE8\xF2 \x88&#128512;\""));
        QVERIFY(bytes.contains("<FIELD attrname=\"id\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>"));
        QVERIFY(bytes.contains("<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"20\"/>"));
        QVERIFY(bytes.contains("<PARAMS AUTOINCVALUE=\"2\"/>"));
        // One attribute per non-null field.
        QVERIFY(bytes.contains("<ROW id=\"1\" Parent=\"1\" IndexOutFider=\"1\" Name="));
    }

    // Packets in UTF-8, with or without a declaration, and in windows-1251 read the same.
    void readsUtf8AndWindows1251Packets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("UTF-8 declared") << "utf8-declared.xml";
        QTest::newRow("no declaration") << "utf8-undeclared.xml";
        QTest::newRow("windows-1251") << "cp1251-declared.xml";
        QTest::newRow("UTF-16 with a byte-order mark") << "utf16";
    }

    void readsUtf8AndWindows1251Packets()
    {
        QFETCH(QString, file);
        TClientDataSet ds;
        if (file == "utf16") {
            QFile f(fixture("utf8-declared.xml"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(f.readAll()).replace("UTF-8", "UTF-16");
            QByteArray bytes("\xFF\xFE");
            for (const QChar c : text) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
            ds.LoadFromBytes(bytes, "utf16.xml");
        } else {
            ds.LoadFromFile(fixture(file));
        }
        QCOMPARE(ds.FieldCount(), 4);
        QCOMPARE(ds.RecordCount(), 4);
        QCOMPARE(ds.AutoIncValue(), 9);
        ds.First();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Щит ЩР-1 №2"));
        QCOMPARE(ds.FieldByName("Flag")->AsBoolean(), true);
        QCOMPARE(ds.FieldByName("Value")->AsFloat(), 0.8);
        ds.Next();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Ёлка & «ель»"));
        QCOMPARE(ds.FieldByName("Flag")->AsBoolean(), false);
        QCOMPARE(ds.FieldByName("Value")->AsFloat(), -1e-9);
        ds.Next();
        QVERIFY(ds.FieldByName("Name")->IsNull());
        QCOMPARE(ds.FieldByName("Flag")->AsBoolean(), true);
        QCOMPARE(ds.FieldByName("Value")->AsFloat(), 2.5);
        ds.Next();
        QVERIFY(!ds.FieldByName("Name")->IsNull());
        QCOMPARE(ds.FieldByName("Flag")->AsBoolean(), false);
        ds.SetIndexFieldNames("id");
        QCOMPARE(walkIds(ds), QList<int>({2, 4, 7, 8}));
    }

    void damagedPacketRefusedAndDatasetUnchanged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");  // part of the message
        QTest::newRow("truncated") << "truncated.xml" << "обрывается";
        QTest::newRow("not XML") << "not-xml.xml" << "не XML-документ";
        QTest::newRow("empty file") << "empty.xml" << "пуст";
        QTest::newRow("wrong root") << "wrong-root.xml" << "TABLE";
        QTest::newRow("unknown field type") << "unknown-field-type.xml" << "dateTime";
        QTest::newRow("undeclared attribute") << "undeclared-attribute.xml" << "Colour";
        QTest::newRow("integer not a number") << "integer-not-a-number.xml" << "Parent";
        QTest::newRow("real not a number") << "real-not-a-number.xml" << "1.2.3";
        QTest::newRow("boolean not a boolean") << "boolean-not-a-boolean.xml" << "yes";
        QTest::newRow("word out of range") << "word-out-of-range.xml" << "70000";
        QTest::newRow("text longer than its width") << "text-too-long.xml" << "длиннее 20";
        QTest::newRow("id twice") << "duplicate-id.xml" << "повторяется";
        QTest::newRow("change log rows") << "change-log.xml" << "RowState";
        QTest::newRow("no row section") << "no-rows.xml" << "нет раздела строк";
    }

    void damagedPacketRefusedAndDatasetUnchanged()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        TClientDataSet ds(nullptr, "T");
        createSample(ds);
        for (int i = 0; i < 3; ++i)
            addRow(ds, 1, i, QStringLiteral("r%1").arg(i));
        ds.SetIndexFieldNames("IndexOutFider");
        QVERIFY(ds.FindKey({1}));
        const QStringList before = snapshot(ds);
        const int mark = ds.SavePoint();
        addRow(ds, 5, 5);
        ds.FileName = "kept.xml";

        try {
            ds.LoadFromFile(fixture(file));
            QFAIL("the damaged packet was loaded");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(reason), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(file), qPrintable(e.Message()));
        }
        QVERIFY(ds.Active());
        QCOMPARE(ds.FieldCount(), 7);
        QCOMPARE(ds.IndexFieldNames(), QString("IndexOutFider"));
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 4);
        QCOMPARE(ds.AutoIncValue(), 5);
        QCOMPARE(ds.FileName, QString("kept.xml"));
        // The change log survived too.
        ds.SetSavePoint(mark);
        QCOMPARE(snapshot(ds), before);
    }

    // XML the packets may hold: comments, instructions, single quotes,
    // blanks around '=', CRLF line ends, references and literal line breaks
    // in values (normalised to blanks, as XML reads them).
    void readsEveryFormOfWellFormedPacket()
    {
        const QByteArray packet =
            "<?xml version='1.0' encoding='windows-1251'?>\r\n"
            "<!-- written by hand -->\r\n"
            "<?editor keep this?>\r\n"
            "<DATAPACKET Version=\"2.0\">\r\n"
            "  <METADATA>\r\n"
            "    <FIELDS>\r\n"
            "      <FIELD attrname = 'id' fieldtype='i4' readonly='true' SUBTYPE='Autoinc' />\r\n"
            "      <FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"40\"></FIELD>\r\n"
            "      <FIELD attrname=\"Value\" fieldtype=\"r8\"/>\r\n"
            "    </FIELDS>\r\n"
            "    <PARAMS/>\r\n"
            "  </METADATA>\r\n"
            "  <ROWDATA>\r\n"
            "    <ROW id=\"1\" Name='\xD9\xE8\xF2 &#1049;&#x416; &apos;a&apos; \"b\"' Value=\" 2.5\"/>\r\n"
            "    <!-- a comment between rows -->\r\n"
            "    <ROW id=\"2\" Name=\"line1\r\nline2\ttab&#10;kept&#9;too\"/>\r\n"
            "  </ROWDATA>\r\n"
            "</DATAPACKET>\r\n"
            "<!-- trailing comment -->\r\n";
        // A blank before a number is not a number.
        TClientDataSet ds;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.LoadFromBytes(packet, "hand.xml"));
        QByteArray fixed = packet;
        fixed.replace("Value=\" 2.5\"", "Value=\"2.5\"");
        ds.LoadFromBytes(fixed, "hand.xml");
        QCOMPARE(ds.RecordCount(), 2);
        QCOMPARE(ds.AutoIncValue(), 3);
        ds.First();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Щит ЙЖ 'a' \"b\""));
        QCOMPARE(ds.FieldByName("Value")->AsFloat(), 2.5);
        ds.Next();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("line1 line2 tab\nkept\ttoo"));
        QVERIFY(ds.FieldByName("Value")->IsNull());

        QTemporaryDir dir;
        const QString path = dir.filePath("hand.xml");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fixed);
        f.close();
        expectWellFormed(path);
    }

    void illFormedXmlRefused_data()
    {
        QTest::addColumn<QByteArray>("body");       // after the declaration
        QTest::addColumn<bool>("wellFormedXml");    // what any XML reader says of it
        const QByteArray meta =
            "<METADATA><FIELDS><FIELD attrname=\"id\" fieldtype=\"i4\"/><FIELD attrname=\"Name\" fieldtype=\"string\" "
            "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>";
        auto rows = [&](const QByteArray& r) { return "<DATAPACKET Version=\"2.0\">" + meta + "<ROWDATA>" + r + "</ROWDATA></DATAPACKET>"; };
        QTest::newRow("end tag not matching") << QByteArray("<DATAPACKET><METADATA></FIELDS></DATAPACKET>") << false;
        QTest::newRow("value without quotes") << rows("<ROW id=1/>") << false;
        QTest::newRow("'<' in a value") << rows("<ROW Name=\"a<b\"/>") << false;
        QTest::newRow("undefined entity") << rows("<ROW Name=\"a&nbsp;b\"/>") << false;
        QTest::newRow("reference to a control") << rows("<ROW Name=\"a&#1;b\"/>") << false;
        QTest::newRow("unclosed reference") << rows("<ROW Name=\"a&amp b\"/>") << false;
        QTest::newRow("no blank between attributes") << rows("<ROW id=\"1\"Name=\"x\"/>") << false;
        QTest::newRow("attribute twice in a row") << rows("<ROW id=\"1\" id=\"2\"/>") << false;
        QTest::newRow("control byte in a value") << rows("<ROW Name=\"a\x01\"/>") << false;
        QTest::newRow("text between rows") << rows("<ROW id=\"1\"/>text") << true;
        QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE x><DATAPACKET/>") << true;
        QTest::newRow("comment not closed") << QByteArray("<!-- open <DATAPACKET/>") << false;
        QTest::newRow("two hyphens in a comment") << QByteArray("<!-- a -- b --><DATAPACKET/>") << false;
        QTest::newRow("data after the root") << rows("") + "<ROWDATA/>" << false;
        QTest::newRow("element inside a row") << rows("<ROW id=\"1\"><X/></ROW>") << true;
        QTest::newRow("field type missing") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"id\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>") << true;
        // Fault: a repeated attribute outside rows, fields and parameters was accepted.
        QTest::newRow("attribute twice on the root") << QByteArray("<DATAPACKET Version=\"2.0\" Version=\"2.0\">" + meta + "<ROWDATA/></DATAPACKET>") << false;
        QTest::newRow("attribute twice on the row section")
            << QByteArray("<DATAPACKET>" + meta + "<ROWDATA a=\"1\" a=\"1\"/></DATAPACKET>") << false;
    }

    // Each is refused with the dataset untouched; the verdict on
    // well-formedness agrees with libxml2's.
    void illFormedXmlRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, wellFormedXml);
        const QByteArray packet = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + body;
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, "kept");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.LoadFromBytes(packet, "case.xml"));
        QCOMPARE(ds.FieldCount(), 7);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("kept"));

        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
        QProcess p;
        p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
        p.write(packet);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitCode() == 0, wellFormedXml);
    }

    void encodingsRefusedOrChecked_data()
    {
        QTest::addColumn<QByteArray>("packet");
        const QByteArray body = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"20\"/>"
                                "</FIELDS></METADATA><ROWDATA><ROW Name=\"\xD0\xAF\xC0\"/></ROWDATA></DATAPACKET>";
        QTest::newRow("UTF-8 with a broken sequence") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
        QTest::newRow("unknown encoding") << "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>" + body;
        QTest::newRow("declaration not at the start") << " <?xml version=\"1.0\"?>" + body;
    }

    void encodingsRefusedOrChecked()
    {
        QFETCH(QByteArray, packet);
        TClientDataSet ds;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.LoadFromBytes(packet, "enc.xml"));
        QVERIFY(!ds.Active());
    }

    // Packets that read as XML but not as a sound packet: refused with the
    // reason, the dataset as it was.
    void unsoundPacketsRefused_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<QString>("reason");
        const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
        const QByteArray fields = "<FIELD attrname=\"id\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
                                  "<FIELD attrname=\"Parent\" fieldtype=\"i4\"/><FIELD attrname=\"Value\" fieldtype=\"r8\"/>";
        auto packet = [&](const QByteArray& meta, const QByteArray& rows) {
            return declaration + "<DATAPACKET><METADATA>" + meta + "</METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
        };
        const QByteArray meta = "<FIELDS>" + fields + "</FIELDS>";
        // Fault: from_chars took the "-5" after the '+'.
        QTest::newRow("integer written +-5") << packet(meta, "<ROW id=\"1\" Parent=\"+-5\"/>") << "\"+-5\" поля \"Parent\"";
        QTest::newRow("real written +-5") << packet(meta, "<ROW id=\"1\" Value=\"+-5\"/>") << "\"+-5\" поля \"Value\"";
        // Fault: the second section's fields were added to the first's.
        QTest::newRow("second FIELDS section")
            << packet(meta + "<FIELDS><FIELD attrname=\"More\" fieldtype=\"i4\"/></FIELDS>", "") << "описание полей повторяется";
        // Fault: a row without its identity was accepted.
        QTest::newRow("row without the counter field's value")
            << packet(meta, "<ROW id=\"1\" Parent=\"2\"/><ROW Parent=\"3\"/>") << "в строке 2 нет значения поля \"id\"";
        auto utf16 = [&](const QString& text, const QByteArray& tail) {
            QByteArray bytes("\xFF\xFE");
            for (const QChar c : text) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
            return bytes + tail;
        };
        const QString sound = QString::fromLatin1(packet(meta, "<ROW id=\"1\"/>")).replace("windows-1251", "UTF-16");
        // Fault: the odd byte was dropped and a lone surrogate became a replacement character.
        QTest::newRow("UTF-16 with an odd trailing byte") << utf16(sound, "\x20") << "обрывается на половине знака";
        QString lone = sound;
        lone.replace("<ROW id=\"1\"/>", "<ROW id=\"1\"/><!--" + QString(QChar(0xD800)) + "-->");
        QTest::newRow("UTF-16 with an unpaired surrogate") << utf16(lone, QByteArray()) << "непарный суррогатный код";
    }

    void unsoundPacketsRefused()
    {
        QFETCH(QByteArray, packet);
        QFETCH(QString, reason);
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, "kept");
        const QStringList before = snapshot(ds);
        try {
            ds.LoadFromBytes(packet, "case.xml");
            QFAIL("an unsound packet was loaded");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("case.xml") && e.Message().contains(reason), qPrintable(e.Message()));
        }
        QCOMPARE(snapshot(ds), before);
    }

    // Fault: a device handing the bytes over in chunks smaller than the
    // declaration (a pipe) made a good packet fail.
    void declarationReadWholeFromChunks()
    {
        TClientDataSet source;
        createSample(source);
        addRow(source, 4, 2, QStringLiteral("Щит"));
        const QByteArray bytes = source.SaveToBytes();

        QTemporaryDir dir;
        const QString pipe = dir.filePath("packet.xml");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        ::signal(SIGPIPE, SIG_IGN);
        std::thread writer([&] {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
            for (qsizetype at = 0; fd >= 0 && at < bytes.size(); at += 5) {
                if (::write(fd, bytes.constData() + at, size_t(std::min<qsizetype>(5, bytes.size() - at))) < 0)
                    break;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (fd >= 0)
                ::close(fd);
        });
        TClientDataSet ds;
        try {
            // A file of the program is never read from a FIFO (it could
            // block); the pipe is the caller's device here.
            QFile input(pipe);
            QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            ds.LoadFromDevice(input, pipe);
        } catch (const EDatabaseError& e) {
            writer.join();
            QFAIL(qPrintable(e.Message()));
        }
        writer.join();
        QCOMPARE(snapshot(ds), snapshot(source));
    }

    // Guards: a FIFO at a packet's name blocking the read for ever, or a
    // link to /dev/zero read until memory runs out.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("told");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("именованный канал");
        QTest::newRow("link to /dev/zero") << "zero" << QStringLiteral("устройство");
        QTest::newRow("folder") << "folder" << QStringLiteral("папка");
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, what);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString path = dir.filePath("packet.xml");
        const QByteArray p = QFile::encodeName(path);
        if (what == QLatin1String("fifo"))
            QVERIFY(::mkfifo(p.constData(), 0600) == 0);
        else if (what == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir().mkdir(path));
        TClientDataSet ds;
        try {
            ds.LoadFromFile(path);
            QFAIL("read");
        } catch (const EFileError& e) {
            QVERIFY2(e.Message().contains(path) && e.Message().contains(told), qPrintable(e.Message()));
        }
        QVERIFY(!ds.Active());
    }

    // Packets larger than the reader's buffer: tokens, UTF-8 sequences and
    // comments cut by the buffer's end are read whole; a cut file is refused.
    void largePacketsAcrossBufferBoundaries()
    {
        TClientDataSet ds(nullptr, "T");
        createSample(ds);
        for (int i = 0; i < 25000; ++i) {
            ds.Append();
            ds.FieldByName("Parent")->SetAsInteger(i);
            ds.FieldByName("Value")->SetAsFloat(i / 3.0);
            ds.FieldByName("Name")->SetAsString(QStringLiteral("Щ%1 &<\"€😀").arg(i % 97));
            ds.Post();
        }
        const QByteArray cp1251 = ds.SaveToBytes();
        QVERIFY(cp1251.size() > 2 * 1024 * 1024);
        const QStringList expected = snapshot(ds);

        TClientDataSet back;
        back.LoadFromBytes(cp1251, "big.xml");
        QCOMPARE(snapshot(back), expected);
        // A file is read through a buffer much smaller than the packet: a
        // token cut by the buffer's end is read again whole.
        QTemporaryDir dir;
        const QString file = dir.filePath("big.xml");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(cp1251), cp1251.size());
        }
        TClientDataSet fromFile;
        fromFile.LoadFromFile(file);
        QCOMPARE(snapshot(fromFile), expected);

        // The same packet in UTF-8, with a comment larger than the buffer.
        QByteArray utf8 = Cp1251::Decode(cp1251).toUtf8();
        utf8.replace("encoding=\"windows-1251\"", "encoding=\"UTF-8\"");
        utf8.replace("<ROWDATA>", "<ROWDATA><!--" + QByteArray(3 * 1024 * 1024, 'x') + "-->");
        TClientDataSet fromUtf8;
        fromUtf8.LoadFromBytes(utf8, "big-utf8.xml");
        QCOMPARE(snapshot(fromUtf8), expected);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(utf8), utf8.size());
        }
        fromFile.LoadFromFile(file);
        QCOMPARE(snapshot(fromFile), expected);

        for (const qsizetype cut : {qsizetype(1024 * 1024 + 7), cp1251.size() - 30, cp1251.size() - 1}) {
            try {
                back.LoadFromBytes(cp1251.left(cut), "cut.xml");
                QFAIL("a cut packet was loaded");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains("обрывается"), qPrintable(e.Message()));
            }
            QCOMPARE(back.RecordCount(), 25000);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(cp1251.left(cut)), cut);
            f.close();
            try {
                fromFile.LoadFromFile(file);
                QFAIL("a cut file was loaded");
            } catch (const EDatabaseError& e) {
                QVERIFY2(e.Message().contains("обрывается"), qPrintable(e.Message()));
            }
            QCOMPARE(fromFile.RecordCount(), 25000);
        }
    }

    // Loaded texts are kept as the packet's bytes until read: guards a text
    // that sorts, finds, saves or takes part in an edit as anything but its
    // decoded self, a width counted in bytes instead of characters, and
    // texts lost with the scratch dataset that loaded them.
    void loadedTextsActAsTheirDecodedTexts_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("windows-1251 in memory") << "windows-1251" << false;
        QTest::newRow("windows-1251 from a file") << "windows-1251" << true;
        QTest::newRow("UTF-8 in memory") << "UTF-8" << false;
        QTest::newRow("UTF-8 from a file") << "UTF-8" << true;
    }
    void loadedTextsActAsTheirDecodedTexts()
    {
        QFETCH(QString, encoding);
        QFETCH(bool, fromFile);
        // Three characters fill the field: three Cyrillic letters, and in
        // UTF-8 a letter with a character beyond the first plane (two units).
        const bool utf8 = encoding == "UTF-8";
        const QString wide = utf8 ? QStringLiteral("a😀") : QStringLiteral("ё€z");
        const QStringList names = {"абв", "Б", wide, "b", "", "абв"};
        TClientDataSet made;
        made.SetFieldDefs({TFieldDef{"id", TFieldType::ftAutoInc, 0, true},
                           TFieldDef{"Parent", TFieldType::ftInteger, 0, false},
                           TFieldDef{"Name", TFieldType::ftString, 3, false}});
        made.CreateDataSet();
        for (int i = 0; i < names.size(); ++i) {
            made.Append();
            made.FieldByName("Parent")->SetAsInteger(i);
            made.FieldByName("Name")->SetAsString(names[i]);
            made.Post();
        }
        const QByteArray saved = made.SaveToBytes();
        QByteArray packet = saved;
        if (utf8)
            packet = Cp1251::Decode(saved).replace("windows-1251", "UTF-8").toUtf8();
        made.SetIndexFieldNames("Name;id");
        const QList<int> byName = walkIds(made);

        auto scratch = std::make_unique<TClientDataSet>();
        QTemporaryDir dir;
        if (fromFile) {
            QFile f(dir.filePath("names.xml"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(packet);
            f.close();
            scratch->LoadFromFile(f.fileName());
        } else {
            scratch->LoadFromBytes(packet, "names.xml");
        }
        TClientDataSet ds;
        ds.TakeDataOf(*scratch);
        scratch.reset();
        // Sorted and found before any text was read.
        ds.SetIndexFieldNames("Name;id");
        QCOMPARE(walkIds(ds), byName);
        ds.SetIndexFieldNames("Name");
        QVERIFY(ds.FindKey({wide}));
        QCOMPARE(ds.FieldByName("Parent")->AsInteger(), 2);
        QVERIFY(ds.FindKey({QString("абв")}));
        QCOMPARE(ds.FieldByName("id")->AsInteger(), 1);
        // An edit of another field changes no text and logs no text change.
        const int mark = ds.SavePoint();
        ds.Edit();
        ds.FieldByName("Parent")->SetAsInteger(9);
        ds.Post();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("абв"));
        ds.SetSavePoint(mark);
        QCOMPARE(snapshot(ds), snapshot(made));
        QCOMPARE(ds.SaveToBytes(), saved);

        // One unit more than the field holds is refused.
        const QString longer = utf8 ? QStringLiteral("ab😀") : QStringLiteral("абвг");
        QByteArray tooLong = packet;
        tooLong.replace("Name=\"b\"", "Name=\"" + (utf8 ? longer.toUtf8() : Cp1251::Encode(longer)) + "\"");
        QVERIFY(tooLong != packet);
        try {
            ds.LoadFromBytes(tooLong, "long.xml");
            QFAIL("a text longer than its field was loaded");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains("длиннее 3 символов"), qPrintable(e.Message()));
        }
        QCOMPARE(ds.SaveToBytes(), saved);
    }

    void missingFileRefused()
    {
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1);
        QVERIFY_THROWS_EXCEPTION(EFileError, ds.LoadFromFile(fixture("no-such-file.xml")));
        QCOMPARE(ds.RecordCount(), 1);
    }

    // Saving replaces the target only when the whole packet is written.
    void failedSaveLeavesTargetUntouched()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("target.xml");
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, "good");
        ds.SaveToFile(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        f.close();

        // A character XML cannot hold at all refuses the save.
        addRow(ds, 1, 2, QStringLiteral("bad") + QChar(0x1));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SaveToFile(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), good);
        f.close();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"target.xml"}));
        // A folder that does not exist cannot be written.
        ds.Delete();
        QVERIFY_THROWS_EXCEPTION(EFileError, ds.SaveToFile(dir.filePath("missing/target.xml")));
    }

    // Close drops the rows; Open reads FileName again, or opens empty without one.
    void closeAndOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.xml");
        TClientDataSet ds;
        createSample(ds);
        addRow(ds, 1, 1, "saved");
        ds.SaveToFile(path);
        addRow(ds, 1, 2, "unsaved");
        ds.Close();
        QVERIFY(!ds.Active());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.RecordCount());
        ds.FileName = path;
        ds.Open();
        QCOMPARE(ds.RecordCount(), 1);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QString("saved"));
        ds.SetActive(false);
        ds.FileName.clear();
        ds.SetActive(true);
        QCOMPARE(ds.RecordCount(), 0);
        QCOMPARE(ds.FieldCount(), 7);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.SetFieldDefs(sampleDefs()));
    }

    // A text field widened under loaded rows stores long texts whole, keeps
    // its rows and save points, and keeps the width through a packet.
    void widenStringFieldsKeepsRowsAndNeverNarrows()
    {
        QList<TFieldDef> defs = sampleDefs();
        defs.append(TFieldDef{"Note", TFieldType::ftString, 20, false});
        TClientDataSet ds;
        ds.SetFieldDefs(defs);
        ds.CreateDataSet();
        const int id = addRow(ds, 1, 1, "ЩР-1");
        const QStringList before = snapshot(ds);
        const int marker = ds.SavePoint();

        const QList<TFieldDef> wider = {
            TFieldDef{"name", TFieldType::ftString, 255, false},  // name without case
            TFieldDef{"Note", TFieldType::ftString, 10, false},   // narrower: kept at 20
            TFieldDef{"Parent", TFieldType::ftString, 255, false}, // not a text field here
            TFieldDef{"Missing", TFieldType::ftString, 255, false},
        };
        QCOMPARE(ds.WidenStringFields(wider), 1);
        QCOMPARE(ds.FieldByName("Name")->Size(), 255);
        QCOMPARE(ds.FieldByName("Note")->Size(), 20);
        QVERIFY(ds.FieldByName("Parent")->DataType() == TFieldType::ftInteger);
        QCOMPARE(snapshot(ds), before);

        const QString longText(40, QChar(0x0429));  // 40 x "Щ"
        ds.SetIndexFieldNames("id");
        QVERIFY(ds.FindKey({id}));
        ds.Edit();
        ds.FieldByName("Name")->SetAsString(longText);
        ds.FieldByName("Note")->SetAsString(longText);
        ds.Post();
        QCOMPARE(ds.FieldByName("Name")->AsString(), longText);
        QCOMPARE(ds.FieldByName("Note")->AsString(), longText.left(20));

        TClientDataSet copy;
        copy.LoadFromBytes(ds.SaveToBytes(), QStringLiteral("widened"));
        QCOMPARE(copy.FieldByName("Name")->Size(), 255);
        QCOMPARE(snapshot(copy), snapshot(ds));

        ds.SetSavePoint(marker);
        QCOMPARE(snapshot(ds), before);
    }

    // Rows keep places only for their values: a field gaining or losing its
    // value in place, a row of nothing but nulls, a row of every field, and
    // widths across the 64-field words of the row's field bits.
    void rowsKeepOnlyTheirValues_data()
    {
        QTest::addColumn<int>("fieldCount");
        QTest::newRow("one field") << 1;
        QTest::newRow("64 fields") << 64;
        QTest::newRow("65 fields") << 65;
        QTest::newRow("130 fields") << 130;
    }
    void rowsKeepOnlyTheirValues()
    {
        QFETCH(int, fieldCount);
        QList<TFieldDef> defs;
        for (int i = 0; i < fieldCount; ++i) {
            const TFieldType type = i % 3 == 0 ? TFieldType::ftInteger
                                    : i % 3 == 1 ? TFieldType::ftString
                                                 : TFieldType::ftFloat;
            defs << TFieldDef{QStringLiteral("F%1").arg(i), type, type == TFieldType::ftString ? 12 : 0, false};
        }
        auto valueOf = [&](int row, int field) -> QVariant {
            const qint64 n = row * 1000 + field;
            switch (defs[field].DataType) {
            case TFieldType::ftInteger: return n;
            case TFieldType::ftString: return QStringLiteral("р%1п%2").arg(row).arg(field);
            default: return double(n) + 0.5;
            }
        };
        // Row 0 sparse (first, last, and both sides of the word boundary),
        // row 1 all null, row 2 every field.
        QList<QVariantList> want(3, QVariantList(fieldCount));
        for (int f : {0, 63, 64, fieldCount - 1})
            if (f < fieldCount)
                want[0][f] = valueOf(0, f);
        for (int f = 0; f < fieldCount; ++f)
            want[2][f] = valueOf(2, f);

        TClientDataSet source;
        source.SetFieldDefs(defs);
        source.CreateDataSet();
        for (const QVariantList& row : want) {
            source.Append();
            for (int f = 0; f < fieldCount; ++f)
                if (row[f].isValid())
                    source.Fields(f)->SetValue(row[f]);
            source.Post();
        }
        const QByteArray packet = source.SaveToBytes();
        // A null is written as no attribute at all.
        QVERIFY(packet.contains("<ROW/>"));

        // Each row read field by field and all at once in one call (the
        // element rows' reader), which must agree.
        int readsApart = 0;
        auto rowsOf = [&](TClientDataSet& ds) {
            QList<QVariantList> rows;
            ds.SetIndexFieldNames(QString());
            for (ds.First(); !ds.Eof(); ds.Next()) {
                QVariantList cells;
                for (int f = 0; f < fieldCount; ++f)
                    cells << ds.Fields(f)->Value();
                if (valuesAtOnce(ds, fieldCount) != cells)
                    ++readsApart;
                rows << cells;
            }
            return rows;
        };
        // Appended rows and the same rows loaded from the packet read alike.
        QCOMPARE(rowsOf(source), want);
        TClientDataSet ds;
        ds.LoadFromBytes(packet, QStringLiteral("sparse"));
        QCOMPARE(rowsOf(ds), want);
        const QList<QVariantList> loaded = want;
        const int marker = ds.SavePoint();

        // Attributes out of field order take their fields' places all the same.
        QByteArray reversed = packet;
        const qsizetype rowAt = reversed.indexOf("<ROW ");
        const qsizetype rowEnd = reversed.indexOf("/>", rowAt);
        QStringList attributes;
        const QString rowText = QString::fromLatin1(reversed.mid(rowAt + 4, rowEnd - rowAt - 4));
        for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(" [^ =]+=\"[^\"]*\"")).globalMatch(rowText))
            attributes.prepend(m.captured(0));
        reversed.replace(rowAt + 4, rowEnd - rowAt - 4, attributes.join(QString()).toLatin1());
        TClientDataSet shuffled;
        shuffled.LoadFromBytes(reversed, QStringLiteral("reversed"));
        QCOMPARE(rowsOf(shuffled), want);

        // An appended row of one value.
        ds.Append();
        ds.Fields(fieldCount - 1)->SetValue(valueOf(5, fieldCount - 1));
        ds.Post();
        want << QVariantList(fieldCount);
        want[3][fieldCount - 1] = valueOf(5, fieldCount - 1);

        // Values given where rows had none, taken where they had one, and
        // given again; each read back with the row's other values intact.
        const int middle = fieldCount / 2;
        const int lastField = fieldCount - 1;
        const struct {
            int row, field;
            QVariant value;
        } edits[] = {
            {0, middle, valueOf(7, middle)}, {0, lastField, QVariant()}, {0, lastField, valueOf(8, lastField)},
            {1, lastField, valueOf(9, lastField)}, {1, lastField, QVariant()}, {1, 0, valueOf(9, 0)},
            {2, middle, QVariant()}, {2, 0, QVariant()}, {3, 0, valueOf(5, 0)},
        };
        for (const auto& e : edits) {
            ds.SetIndexFieldNames(QString());
            ds.First();
            for (int i = 0; i < e.row; ++i)
                ds.Next();
            ds.Edit();
            if (e.value.isValid())
                ds.Fields(e.field)->SetValue(e.value);
            else
                ds.Fields(e.field)->Clear();
            // Pending, the edited field reads the edit's value.
            QVariantList pending = valuesAtOnce(ds, fieldCount);
            QCOMPARE(pending.value(e.field), e.value);
            pending[e.field] = want[e.row][e.field];
            QCOMPARE(pending, want[e.row]);
            ds.Post();
            want[e.row][e.field] = e.value;
            QCOMPARE(rowsOf(ds), want);
        }

        // A kept order on the last field follows the values it gained and lost.
        const QString last = defs.last().Name;
        ds.SetIndexFieldNames(last);
        QList<QVariant> keys;
        for (ds.First(); !ds.Eof(); ds.Next())
            keys << ds.Fields(fieldCount - 1)->Value();
        QList<QVariant> wantKeys;
        for (const QVariantList& row : want)
            wantKeys << row[fieldCount - 1];
        std::sort(wantKeys.begin(), wantKeys.end(), [](const QVariant& a, const QVariant& b) {
            return !a.isValid() ? b.isValid() : b.isValid() && QVariant::compare(a, b) < 0;
        });
        QCOMPARE(keys, wantKeys);

        TClientDataSet copy;
        copy.LoadFromBytes(ds.SaveToBytes(), QStringLiteral("edited"));
        QCOMPARE(rowsOf(copy), want);

        ds.SetSavePoint(marker);
        QCOMPARE(rowsOf(ds), loaded);
        QCOMPARE(readsApart, 0);
    }
};

QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_ClientDataSet.moc"
