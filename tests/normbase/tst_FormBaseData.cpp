// The data part of the normative base as its window carries it: the
// window made at start-up owns the project datasets, and the tree it shows
// for every connected base moves Table1 and makes the socket table.
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "support/BaseRegistryKey.h"
#include "support/ProjectDatasetRows.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// FormBase and MainData over the private runtime, as the program creates them.
struct Modules {
    Modules()
    {
        FormBase = new TFormBase;
        MainData = new TMainData;
    }
    ~Modules()
    {
        delete MainData;
        MainData = nullptr;
        delete FormBase;
        FormBase = nullptr;
    }
};

// FormBase alone, as start-up creates it (second in the order).
struct FormBaseFixture {
    FormBaseFixture()
    {
        FormBase = static_cast<TFormBase*>(::operator new(sizeof(TFormBase)));
        new (FormBase) TFormBase(nullptr);
    }
    ~FormBaseFixture()
    {
        delete FormBase;
        FormBase = nullptr;
    }
};

}  // namespace

class TestFormBaseData : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt_;

    QString shipped() const { return rt_->Path("Base/NormaBase.mdb"); }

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

    void startupConnectsTheShippedBaseInBindingOrder()
    {
        Dialogs::Script script;  // no message expected
        Modules m;
        QVERIFY(MainData->NormativeBaseConnected);
        QVERIFY(MainData->Database1->Connected());
        QCOMPARE(MainData->Database1->ConnectedFile(), shipped());
        QCOMPARE(MainData->Database1->DatabaseName(), QString("NormaBase"));
        QCOMPARE(DataSource::Path(), shipped());
        QCOMPARE(readBase1(), qMakePair(shipped(), QString("NormaBase")));
        QCOMPARE(FormBase->BaseTableNames, allTables());
        QVERIFY(FormBase->BaseTableNamesExist);
        QVERIFY(MainData->TechnoTableInBase);

        const QList<TTable*> order = MainData->BindingOrder();
        QCOMPARE(order.size(), 34);
        QCOMPARE(order.indexOf(MainData->TechnoTable), order.indexOf(MainData->CurrentScaleUzoTable) + 1);
        for (TTable* t : order) {
            QVERIFY2(t->Active(), qPrintable(t->Name()));
            QCOMPARE(t->DatabaseName(), QString("NormaBase"));
            QVERIFY(MainData->findChild<TTable*>(t->Name()) == t);
        }
        // The base tree built on connecting leaves Table1 on the last table it
        // listed, and its root expanded one level.
        QVERIFY(MainData->Table1->Active());
        QCOMPARE(MainData->Table1->TableName(), QString("ElWireIsolationMaterial"));
        QVERIFY(FormBase->TreeView1->GetFirstNode() && FormBase->TreeView1->GetFirstNode()->Expanded());
        QCOMPARE(MainData->Table1->Database(), MainData->Database1);
        QCOMPARE(MainData->EStandartDistBoard->TableName(), QString("ElStandartDistrBoard"));
        QCOMPARE(MainData->ClimateTable->IndexFieldNames(), QString("id"));
        QCOMPARE(MainData->MainSource->DataSet(), static_cast<TDataSet*>(MainData->Table1));
        QVERIFY(MainData->EWireTable->RecordCount() > 0);
        QVERIFY(script.Asked().isEmpty());
    }

    void ensureWallPlugTableCreatesTheSocketTable()
    {
        Dialogs::Script script;
        Modules m;
        QVERIFY(MainData->NormativeBaseConnected);
        // Connecting a base without the socket table builds its tree, which
        // makes the table; asking again finds it made as below.
        connectBaseCopy(*rt_, "NoPlug", "DROP TABLE TWallPlug;");
        TTable* t = MainData->Table1;
        FormBase->EnsureWallPlugTable(t);
        QVERIFY(t->Active());
        QCOMPARE(t->TableName(), QString("TWallPlug"));
        QVERIFY(t->IsEmpty());
        QCOMPARE(FormBase->BaseTableNames.last(), QString("TWallPlug"));
        QVERIFY(FormBase->TableExists("TWallPlug"));

        const QStringList names{"id", "Name", "Series", "Description", "SpecDescription", "DbDocument",
                                "Manufacturer", "Voltage", "DbInom", "SocketPartCount", "HasEarth",
                                "DbInstType", "DbMaxThreadSection", "Mass", "Code", "Height", "Width",
                                "Depth", "PhaseCount", "SafeDegree", "Climate", "OrderNumber", "FullName"};
        QCOMPARE(t->FieldCount(), 23);
        for (int i = 0; i < 23; ++i)
            QCOMPARE(t->FieldDefs()[i].Name, names[i]);
        QVERIFY(t->ColumnDefs()[0].RowKey);
        QVERIFY(t->ColumnDefs()[3].Memo);
        QCOMPARE(t->FieldByName("FullName")->Size(), 255);
        QCOMPARE(t->FieldByName("HasEarth")->DataType(), TFieldType::ftBoolean);
        QCOMPARE(t->FieldByName("OrderNumber")->DataType(), TFieldType::ftInteger);

        // The same shape as the table the bases are built with.
        TTable shipped(nullptr, "shipped", "TWallPlug");
        TDatabase db(nullptr, "Shipped");
        db.SetFileName(rt_->Path("Base/NormaBase.mdb"));
        db.Open();
        shipped.SetDatabase(&db);
        shipped.Open();
        for (int i = 0; i < 23; ++i) {
            QCOMPARE(shipped.FieldDefs()[i].DataType, t->FieldDefs()[i].DataType);
            QCOMPARE(shipped.FieldDefs()[i].Size, t->FieldDefs()[i].Size);
        }

        FormBase->EnsureWallPlugTable(t);  // now present: only reopened
        QCOMPARE(FormBase->BaseTableNames.count("TWallPlug"), 1);
        QVERIFY(script.Pending() == 0);
    }

    // The datasets exist, active and empty, from FormBase's creation.
    void formBaseCreatesActiveEmptyDatasets()
    {
        FormBaseFixture fixture;
        const struct {
            TClientDataSet* ds;
            const char* name;
        } all[] = {{FormBase->BDEClient, "BDEClient"},
                   {FormBase->CableJournalClient, "CableJournalClient"},
                   {FormBase->SpecificationClient, "SpecificationClient"}};
        for (const auto& d : all) {
            QVERIFY(d.ds);
            QCOMPARE(d.ds->objectName(), QString(d.name));
            QCOMPARE(FormBase->findChild<TClientDataSet*>(d.name), d.ds);
            QVERIFY(d.ds->Active());
            QCOMPARE(d.ds->RecordCount(), 0);
            compareDefinitions(d.ds->FieldDefs(), definitionsOf(d.name));
        }
        QCOMPARE(FormBase->BDEClientSavePoint, 0);
        QCOMPARE(FormBase->CableJournalClientSavePoint, 0);
        QCOMPARE(FormBase->SpecificationClientSavePoint, 0);
        QCOMPARE(FormBase->CurrentWireMark, -1);
        QVERIFY(FormBase->CurrentTableName.isEmpty());
        QVERIFY(!FormBase->EditMode && !FormBase->isNewRecord && !FormBase->TreeChangeLocked);
        QCOMPARE(FormBase->width(), 580);
        QCOMPARE(FormBase->height(), 430);

        // An empty BDEClient hands out 1 first; the search of a switchboard's
        // first outgoing feeder finds it by (switchboard id, 0).
        TClientDataSet* bde = FormBase->BDEClient;
        appendFeeder(bde, 7, 1, "второй");
        QCOMPARE(bde->FieldByName("id")->AsInteger(), 1);
        appendFeeder(bde, 7, 0, "первый");
        bde->SetIndexFieldNames("Parent;IndexOutFider");
        QVERIFY(bde->FindKey({7, 0}));
        QCOMPARE(bde->FieldByName("Name")->AsString(), QStringLiteral("первый"));
        QCOMPARE(bde->FieldByName("id")->AsInteger(), 2);
        QVERIFY(!bde->FindKey({8, 0}));
    }
};

QTEST_MAIN(TestFormBaseData)
#include "tst_FormBaseData.moc"
