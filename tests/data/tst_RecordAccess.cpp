/*
 * Runs lookups by id and by value, index selection, list parsing and socket-table creation against
 * a connected normative base, and checks their results. init builds the runtime, the message
 * script and both data objects, and cleanup takes them down again; the tests reach the operations
 * through BaseData and the tables through MainData. Many tests first put a table on a deliberately
 * different index or record, call one operation, and then check the returned value as well as the
 * index and record the table is left on, since callers share these tables. Expected ids and texts
 * are rows of the shipped base, so a change in its seed data must be followed here.
 */
#include "data/BaseData.h"
#include "data/MainBaseData.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "support/BaseRegistryKey.h"
#include "support/MessageScript.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QtTest>

#include <memory>

// The record access operations of the normative base's data part over the
// shipped normative base (its seed catalogue gives the ids below), with no
// window: no tree is shown for a connected base.
class TestRecordAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt_;
    // Holds the answers queued for message boxes. cleanup demands that none is left, so a test
    // that queues an answer must also cause the message.
    std::unique_ptr<MessageScript> script_;
    // Owned here, whereas MainData is a plain global pointer that init creates and cleanup deletes
    // by hand.
    std::unique_ptr<TBaseData> base_;

    // Opens the table in the shared MainData->Table1, so a second call replaces the table of the
    // first and both returned pointers are the same object. The arguments 0 and -1 index the table
    // on its first field alone. Callers must check for nullptr, which means the table could not be
    // opened.
    TTable* tableNamed(const QString& name)
    {
        TTable* t = MainData->Table1;
        if (!BaseData->OpenTableIndexed(t, name, 0, -1))
            return nullptr;
        return t;
    }

private slots:
    // Runs before each test function, and before each data row of one. The order matters: the
    // registry entry has to exist before TMainData is created, because the base is expected to be
    // connected as soon as its constructor returns.
    void init()
    {
        rt_ = std::make_unique<TestRuntime>();
        DataSource::Reset();
        script_ = std::make_unique<MessageScript>();
        {
            // The shipped base, as the main window records it at a first start.
            TRegistry r;
            // The second argument lets the key be created when it is absent. The enclosing block
            // destroys the registry object before the data objects are built.
            QVERIFY(r.OpenKey("Software\\StartKelvora12\\Base1", true));
            r.WriteString("0", rt_->Path("Base/NormaBase.mdb"));
            r.WriteString("1", "NormaBase");
        }
        base_ = std::make_unique<TBaseData>();
        MainData = new TMainData;
        // Stops here when the base did not connect, instead of letting a test fail later on a
        // closed table.
        QVERIFY(MainData->NormativeBaseConnected);
    }

    // Undoes init in reverse, with MainData going before TBaseData and the runtime last. The
    // script must still exist when its pending answers are counted. A failed check returns at
    // once, and script_ and rt_ then live on until the next init replaces them.
    void cleanup()
    {
        delete MainData;
        MainData = nullptr;
        base_.reset();
        QVERIFY(script_->Pending() == 0);
        script_.reset();
        rt_.reset();
    }

    void getFieldById_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");  // "" for no record
        QTest::newRow("mark name of a cable") << "ElWireMark" << "markName" << 2 << "АВВГ";
        QTest::newRow("real as text") << "ElWireMark" << "Voltage" << 3 << FormatReal(0.45);  // the user's decimal separator
        QTest::newRow("transformer name") << "ElTransformer" << "Name" << 3 << "ТМГ-400/10/0,4 Д/Yн-11";
        QTest::newRow("absent id") << "ElWireMark" << "markName" << 99 << "";
    }

    // Starts from the last record of an index on the table's second field, so that both effects of
    // the call show: the index is switched to id, and the record moves.
    void getFieldById()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(int, id);
        QFETCH(QString, text);
        TTable* t = tableNamed(table);
        QVERIFY(t);
        t->SetIndexFieldNames(t->FieldDefs()[1].Name);
        t->Last();
        const int before = t->FieldByName("id")->AsInteger();
        QCOMPARE(BaseData->GetFieldById(t, field, id), text);
        QCOMPARE(t->IndexFieldNames(), QString("id"));
        // For id 2 the table stands on record 2 afterwards; for the absent id 99 it is back on the
        // record it had before the call, and the result is an empty text.
        QCOMPARE(t->FieldByName("id")->AsInteger(), text.isEmpty() ? before : id);
    }

    // An absent id gives an empty text, but an unknown field name raises EDatabaseError, so a
    // misspelt name cannot pass for a missing record. A closed table is opened by the call and
    // stays open.
    void getFieldByIdOpensAClosedTableAndRefusesUnknownFields()
    {
        TTable* t = MainData->ElWireMarkTable;
        t->Close();
        QCOMPARE(BaseData->GetFieldById(t, "markName", 3), QString("ПВ1"));
        QVERIFY(t->Active());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, BaseData->GetFieldById(t, "NoSuchField", 3));
    }

    // The value is passed as text whatever the type of the field, and -1 stands for no match.
    // Letter case counts, so a value that differs only in case is not found.
    void findIdByField_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("id");
        QTest::newRow("climate") << "ClimateTable" << "Climate" << "У2" << 4;
        QTest::newRow("protection degree") << "SafeDegree" << "Degree" << "IP44" << 3;
        QTest::newRow("thermal scale text") << "CurrentScale" << "Scale" << "16/25/40/63" << 3;
        QTest::newRow("residual-current scale, converted") << "CurrentScaleUzo" << "Scale" << "30" << 2;
        QTest::newRow("isolation material") << "ElWireIsolationMaterial" << "Name" << "Резина" << 3;
        QTest::newRow("cable mark") << "ElWireMark" << "markName" << "ПВ1" << 3;
        QTest::newRow("other letter case") << "ClimateTable" << "Climate" << "ухл4" << -1;
        QTest::newRow("no such value") << "CurrentScaleUzo" << "Scale" << "31" << -1;
    }

    // Unlike GetFieldById, this search leaves the table indexed on the searched field, also after
    // a miss. A miss returns -1 and keeps the record that was current.
    void findIdByField()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, id);
        TTable* t = tableNamed(table);
        QVERIFY(t);
        t->Last();
        const int before = t->FieldByName("id")->AsInteger();
        QCOMPARE(BaseData->FindIdByField(t, field, value), id);
        QCOMPARE(t->IndexFieldNames(), field);
        QCOMPARE(t->FieldByName("id")->AsInteger(), id < 0 ? before : id);
    }

    // A number that is not in the table, such as 31, gives -1, but a text that cannot be converted
    // to a number raises EConvertError, and that reaches the caller.
    void findIdByFieldPassesConversionErrors()
    {
        TTable* t = tableNamed("CurrentScaleUzo");
        QVERIFY_THROWS_EXCEPTION(EConvertError, BaseData->FindIdByField(t, "Scale", "abc"));
    }

    // The codes 0, 1 and 2 are the ones ReleaseScaleIdByValue takes to choose its scale table. The
    // caption has to match exactly; anything else gives -1, which that method answers with -1 in
    // turn.
    void choiceTypeOfCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("code");
        QTest::newRow("multiple") << "По кратности" << 0;
        QTest::newRow("current") << "По току" << 1;
        QTest::newRow("type") << "По типу расцепителя (A/B/C/D...)" << 2;
        QTest::newRow("lower-case first letter") << "по току" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void choiceTypeOfCaption()
    {
        QFETCH(QString, caption);
        QFETCH(int, code);
        QCOMPARE(BaseData->ChoiceTypeOfCaption(caption), code);
    }

    void releaseScaleIdByValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");
        QTest::newRow("multiple 10") << "10" << 0 << 4;
        QTest::newRow("current 1000 A") << "1000" << 1 << 4;
        QTest::newRow("release type C") << "C" << 2 << 2;
        QTest::newRow("release type in other case") << "c" << 2 << -1;
        QTest::newRow("absent multiple") << "11" << 0 << -1;
        QTest::newRow("code 3") << "10" << 3 << -1;
        QTest::newRow("code -1") << "10" << -1 << -1;
    }

    void releaseScaleIdByValue()
    {
        QFETCH(QString, value);
        QFETCH(int, code);
        QFETCH(int, id);
        // The order of this array follows the codes: 0 for multiples, 1 for currents, 2 for
        // release types. The check of the indexes below relies on it.
        TTable* scales[] = {MainData->CurrentKratnostScaleKzTable, MainData->CurrentScaleKzTable,
                            MainData->CurrentTypeScaleKzTable};
        for (TTable* t : scales)
            t->SetIndexFieldNames("Description");
        QCOMPARE(BaseData->ReleaseScaleIdByValue(value, code), id);
        // Only the table chosen by the code is switched to the id index, even when the value is
        // not found, as with 11 under code 0. With code 3 or -1 all three keep the Description
        // index.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(scales[c]->IndexFieldNames(), QString(c == code ? "id" : "Description"));
    }

    // Once linked, the scale table shows just the record whose id equals CurScale of the current
    // ElAutomat record, and it follows a move of that record with no further call. Record 10 leads
    // to scale 2, record 1 to scale 1.
    void linkLookupTableFollowsTheShownRecord()
    {
        TTable* automat = tableNamed("ElAutomat");
        QVERIFY(automat->FindKey({10}));  // CurScale 2
        TTable* scale = MainData->CurrentScaleTable;
        scale->Close();
        scale->SetIndexFieldNames("id");
        BaseData->LinkLookupTable(scale, MainData->MainSource, "CurScale");
        QVERIFY(scale->Active());
        QCOMPARE(scale->RecordCount(), 1);
        QCOMPARE(scale->FieldByName("Scale")->AsString(), QString("80/100/125/160/200/250"));
        QVERIFY(automat->FindKey({1}));  // CurScale 1
        QCOMPARE(scale->FieldByName("Scale")->AsString(), QString("6/10/16/20/25/32/40/50/63"));
        // A null source with an empty field name removes the link, so the whole table is visible
        // again.
        BaseData->LinkLookupTable(scale, nullptr, QString());
        QCOMPARE(scale->RecordCount(), 13);  // every thermal scale of the shipped base
    }

    // The two numbers are positions of the index fields: 0 and 1 on PWire give "id;Name", and -1
    // means no second field. A position the table does not have makes the call return false.
    void openTableIndexed()
    {
        TTable* t = MainData->Table1;
        QVERIFY(BaseData->OpenTableIndexed(t, "ElWire", 0, -1));
        QCOMPARE(t->IndexFieldNames(), QString("id"));
        QVERIFY(!BaseData->OpenTableIndexed(t, QString(), 0, -1));
        QVERIFY(t->Active());  // untouched by an empty name
        QCOMPARE(t->TableName(), QString("ElWire"));
        QVERIFY(BaseData->OpenTableIndexed(t, "PWire", 0, 1));
        QCOMPARE(t->IndexFieldNames(), QString("id;Name"));
        QVERIFY(!BaseData->OpenTableIndexed(t, "PWire", 0, 99));
        // A table the base lacks is refused differently from an empty name: the dataset ends up
        // closed and already carries the new name, so the table opened before is gone.
        QVERIFY(!BaseData->OpenTableIndexed(t, "ElLamps", 0, -1));
        QVERIFY(!t->Active());
        QCOMPARE(t->TableName(), QString("ElLamps"));
    }

    // Values are appended after what the list already holds, in id order whatever index was set.
    // By Name the rubber entry would come second; by id it comes third. The table is left at its
    // end on the id index.
    void listFieldValues()
    {
        TTable* t = tableNamed("ElWireIsolationMaterial");
        t->SetIndexFieldNames("Name");
        QStringList list{"before"};
        BaseData->ListFieldValues(t, list, "Name");
        QCOMPARE(list, QStringList({"before", "Поливинилхлоридный пластикат", "Сшитый полиэтилен", "Резина"}));
        QVERIFY(t->Eof());
        QCOMPARE(t->IndexFieldNames(), QString("id"));

        // A table without records still adds one entry, an empty text.
        TTable* empty = MainData->TechnoTable;
        QVERIFY(empty->IsEmpty());
        QStringList none{"x"};
        BaseData->ListFieldValues(empty, none, "Name");
        QCOMPARE(none, QStringList({"x", ""}));
    }

    // Parsing stops at the first bad piece and keeps the values read before it: "2//3" leaves 2 in
    // the list, "/2" leaves nothing.
    void parseSlashList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<double>>("values");  // what the list holds afterwards
        QTest::newRow("three numbers, decimal comma") << "0,5/1/2,5" << true << QList<double>{0.5, 1, 2.5};
        QTest::newRow("one number") << "7" << true << QList<double>{7};
        QTest::newRow("decimal point read too") << "0.5/1" << true << QList<double>{0.5, 1};
        QTest::newRow("empty text") << "" << false << QList<double>{};
        QTest::newRow("doubled slash") << "2//3" << false << QList<double>{2};
        QTest::newRow("trailing slash") << "2/3/" << false << QList<double>{2, 3};
        QTest::newRow("leading slash") << "/2" << false << QList<double>{};
        QTest::newRow("not a number") << "2/x" << false << QList<double>{2};
        QString many;
        for (int i = 1; i <= 255; ++i)
            many += (i > 1 ? "/" : "") + QString::number(i);
        QList<double> first255;
        for (int i = 1; i <= 255; ++i)
            first255.append(i);
        QTest::newRow("255 values") << many << true << first255;
        // 255 values is the limit; the 256th makes the call fail, though the first 255 stay in the
        // list.
        QTest::newRow("256 values") << many + "/256" << false << first255;
        // A number text holds at most 256 characters: a longer one is refused, not cut.
        const QString field256 = QString(255, QLatin1Char('0')) + QLatin1Char('7');
        // 255 zeros and a 7 make 256 characters and read as 7. The extra zero in the next row
        // makes 257 and is refused.
        QTest::newRow("number of 256 characters") << "1/" + field256 << true << QList<double>{1, 7};
        QTest::newRow("number of 257 characters") << "1/0" + field256 << false << QList<double>{1};
    }

    void parseSlashList()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QList<double>, values);
        // The answer must be queued before the call, because a failing parse shows a message.
        // Queued for a successful parse it would stay pending and fail cleanup.
        if (!ok)
            script_->Answer(mrOk);
        // Starts at -1 to prove that the call writes it. After a failure the count is 0 even when
        // the list holds values, so the count and not the list size tells what is valid.
        int count = -1;
        QList<double> out;
        QCOMPARE(BaseData->ParseSlashList(text, count, out), ok);
        QCOMPARE(count, ok ? values.size() : 0);
        QCOMPARE(out, values);
        if (!ok)
            QCOMPARE(script_->Messages().last(), QString("|Образец 2/3/4/5"));
    }

    // The number is looked up in whatever index is current, which need not be id: on the Power
    // index 630 finds the 630 transformer. A caller that means an id has to set the id index
    // first.
    void nameByIdSearchesTheCurrentIndex()
    {
        TTable* t = MainData->ElTransformerTable;
        t->SetIndexFieldNames("id");
        QCOMPARE(BaseData->NameById(t, 2), QString("ТМГ-400/10/0,4 Y/Yн-0"));
        QCOMPARE(t->IndexFieldNames(), QString("id"));
        t->Last();
        const int last = t->FieldByName("id")->AsInteger();
        QCOMPARE(BaseData->NameById(t, 4242), QString());
        QCOMPARE(t->FieldByName("id")->AsInteger(), last);  // not moved
        t->SetIndexFieldNames("Power");
        QCOMPARE(BaseData->NameById(t, 630), QString("ТМГ-630/10/0,4 Д/Yн-11"));
        QCOMPARE(t->IndexFieldNames(), QString("Power"));
    }

    // The name must match in letter case. The answer comes from the object asked, so a TBaseData
    // with no base connected knows no tables, whatever another object has open.
    void tableExists()
    {
        QVERIFY(BaseData->TableExists("ElWire"));
        QVERIFY(!BaseData->TableExists("elwire"));
        QVERIFY(!BaseData->TableExists("ElLamps"));
        TBaseData fresh;  // no normative base connected for it
        QVERIFY(!fresh.TableExists("ElWire"));
    }

    // With no window no tree is built on connecting: the socket table a base
    // lacks is missing until asked for, and asking makes it.
    void ensureWallPlugTableMakesTheMissingSocketTable()
    {
        connectBaseCopy(*rt_, "NoPlug", "DROP TABLE TWallPlug;");
        QVERIFY(!BaseData->TableExists("TWallPlug"));
        TTable* t = MainData->Table1;
        BaseData->EnsureWallPlugTable(t);
        QVERIFY(t->Active());
        QCOMPARE(t->TableName(), QString("TWallPlug"));
        QVERIFY(t->IsEmpty());
        // The table was dropped from the connected base, so these 23 fields come from its creation
        // by the call. Its name is also appended to BaseTableNames, which lets TableExists find it
        // without a reconnect.
        QCOMPARE(t->FieldCount(), 23);
        QCOMPARE(BaseData->BaseTableNames.last(), QString("TWallPlug"));
        QVERIFY(BaseData->TableExists("TWallPlug"));
    }

    // A two-field table of the same name is opened as it stands: no fields are added, and its name
    // is not entered in BaseTableNames a second time.
    void ensureWallPlugTableLeavesAnExistingTableAlone()
    {
        connectBaseCopy(*rt_, "OwnPlug", "DROP TABLE TWallPlug; CREATE TABLE TWallPlug (id INTEGER PRIMARY KEY, Name TEXT);");
        const QStringList before = BaseData->BaseTableNames;
        TTable* t = MainData->Table1;
        BaseData->EnsureWallPlugTable(t);
        QVERIFY(t->Active());
        QCOMPARE(t->FieldCount(), 2);
        QCOMPARE(BaseData->BaseTableNames, before);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT parts to be compiled.
QTEST_MAIN(TestRecordAccess)
#include "tst_RecordAccess.moc"
