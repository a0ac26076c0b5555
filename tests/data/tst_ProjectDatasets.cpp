/*
 * Checks the three project datasets that TBaseData creates: the element table, the cable journal
 * and the specification. The layout tests compare the static definitions in ProjectDatasets with
 * values written out by hand, and need no live dataset. The tests on live data make a TestRuntime
 * and then a BaseDataFixture, and reach the datasets through the global BaseData while the fixture
 * lives. They follow the data through appending and editing, a recorded save point or a taken
 * opening, and the return to it, and through a save and load that must keep the id counter. The
 * template files are loaded by themselves and held against the same definitions.
 */
#include "data/BaseData.h"
#include "data/DatasetOpening.h"
#include "data/ProjectDatasets.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "support/ProjectDatasetRows.h"
#include "support/TestRuntime.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The table of fieldsAtTheirPlaces has a column of this type, which QTest stores and hands back
// through Qt's meta-type system. The macro has to stand at global scope, ahead of the first use of
// the type in a column.
Q_DECLARE_METATYPE(TFieldType)

namespace {

// The data part of the normative base alone, as start-up creates it
// (second in the order), without its window.
struct BaseDataFixture {
    // The member is built before this body runs, although it is declared below, so BaseData
    // already points to it when the datasets are made.
    BaseDataFixture() { data.CreateProjectDatasets(); }
    // Its destruction clears BaseData and deletes the datasets, so a dataset pointer taken from a
    // fixture must not be used after the fixture's scope ends.
    TBaseData data;
};

}  // namespace

// QTest runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name. There is no init or cleanup here, so a test body has to set up the runtime and
// data it needs as locals.
class TestProjectDatasets : public QObject {
    Q_OBJECT

private slots:
    // The rows a consumer line ends in: the four group kinds, never a
    // switchboard, feeder, transformer or switchgear (a line to those runs
    // between boards and is walked on).
    void consumerGroups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("consumer");
        QTest::newRow("panel of a switchgear") << ElementType::KpyPanelShield << false;
        QTest::newRow("switchgear") << ElementType::Kpy << false;
        QTest::newRow("switchboard") << ElementType::Shield << false;
        QTest::newRow("feeder") << ElementType::Fider << false;
        QTest::newRow("transformer") << ElementType::Transformer << false;
        QTest::newRow("technological group") << ElementType::TechnoGroup << true;
        QTest::newRow("lighting group") << ElementType::LightingGroup << true;
        // A type number outside the four kinds has to be refused too, so the check may not answer
        // true for a number it does not know.
        QTest::newRow("unused 6") << 6 << false;
        QTest::newRow("socket group") << ElementType::SocketGroup << true;
        QTest::newRow("building load") << ElementType::PowerShield << true;
    }
    void consumerGroups()
    {
        QFETCH(int, type);
        QFETCH(bool, consumer);
        QCOMPARE(ElementType::IsConsumerGroup(type), consumer);
    }

    void fieldCounts()
    {
        // Only the element table is compared field by field below. The other two lists are sampled
        // at chosen positions, so their counts help to show a field appended after the last
        // sampled one.
        QCOMPARE(ProjectDatasets::BDEClientFields().size(), 97);
        QCOMPARE(ProjectDatasets::CableJournalFields().size(), 12);
        QCOMPARE(ProjectDatasets::SpecificationFields().size(), 10);
    }

    // The 97 fields of the project element table, in order, with types and
    // widths, as the project files have them: written out here, not taken
    // from the program's definitions, so a swap of two fields shows. The
    // last, CableByHand and then each phase's reactive load, are the newest
    // (files without them read with them empty).
    void everyElementTableFieldInItsPlace()
    {
        // The size is the width of a string field; a field of another type has 0.
        struct Expected {
            const char* name;
            TFieldType type;
            int size;
        };
        // Capital A is the auto-increment type, used by id alone. The lower-case letters are the
        // first letters of the other type names after "ft".
        const auto A = TFieldType::ftAutoInc, i = TFieldType::ftInteger, w = TFieldType::ftWord,
                   f = TFieldType::ftFloat, b = TFieldType::ftBoolean, s = TFieldType::ftString;
        // Odd spellings such as CoutOutFiderBefore and StartItseftEngine belong to the names. The
        // comparison is exact, so a spelling tidied here alone makes the test fail.
        const Expected expected[] = {
            {"id", A, 0}, {"Name", s, 500}, {"Alias", s, 100}, {"TableName", s, 500}, {"MainShield", b, 0},
            {"idShieldTable", i, 0}, {"idFiderTable", i, 0}, {"idTransformerTable", i, 0}, {"idWireTable", i, 0},
            {"idConsumerTable", i, 0}, {"idConnectionToFider", i, 0}, {"idChild", i, 0}, {"isConsumer", b, 0},
            {"SystemEarth", i, 0}, {"isSection", b, 0}, {"isMainMagistral", b, 0}, {"isMagistral", b, 0},
            {"isConnectionMagistral", b, 0}, {"IndexTransformer", i, 0}, {"CountFider", i, 0}, {"CountPhase", i, 0},
            {"CountOutFider", i, 0}, {"CountInFider", i, 0}, {"CoutOutFiderBefore", i, 0}, {"NameFider1", s, 500},
            {"NameFider2", s, 500}, {"TypeFider", i, 0}, {"dcComutation", w, 0}, {"X", i, 0}, {"Y", i, 0},
            {"XConnect", i, 0}, {"YConnect", i, 0}, {"Parent", i, 0}, {"ParentShield", i, 0}, {"Type", i, 0},
            {"ParentInFiderIndex", i, 0}, {"isConnectionFider", b, 0}, {"IndexConnectionFider", i, 0},
            {"IndexInFider", i, 0}, {"IndexInFiderKpy", i, 0}, {"IndexOutFider", i, 0}, {"IndexFiderMainShield", i, 0},
            {"LengthRoute", f, 0}, {"RDirect", f, 0}, {"XDirect", f, 0}, {"RNull", f, 0}, {"XNull", f, 0},
            {"Skz_Max", f, 0}, {"Skz_Min", f, 0}, {"Xc_Max", f, 0}, {"Xc_Min", f, 0}, {"PlannedLossVoltage", f, 0},
            {"DisposableLossVoltage", f, 0}, {"LossVoltage", f, 0}, {"Kc", f, 0}, {"SpName", s, 500},
            {"SpTableName", s, 200}, {"PowerA", f, 0}, {"PowerB", f, 0}, {"PowerC", f, 0}, {"n", i, 0},
            {"Phi_Min", f, 0}, {"Phi_Max", f, 0}, {"Ku", f, 0}, {"CosMain", f, 0}, {"Tg", f, 0}, {"Pc", f, 0},
            {"Qc", f, 0}, {"nPhi2", f, 0}, {"Pp", f, 0}, {"Qp", f, 0}, {"Sp", f, 0}, {"Ip", f, 0}, {"IMain1", f, 0},
            {"IMain2", f, 0}, {"IA", f, 0}, {"IB", f, 0}, {"IC", f, 0}, {"CountLampA", i, 0}, {"CountLampB", i, 0},
            {"CountLampC", i, 0}, {"StartItseftEngine", b, 0}, {"KEngineMechanism", f, 0}, {"I_StartEngine", f, 0},
            {"PossibilityStartItseftEngine", b, 0}, {"CountCable", i, 0}, {"MarkingCable", s, 20}, {"SpCos", f, 0},
            {"RtmCos", f, 0}, {"Ph", f, 0}, {"IndexShield", i, 0}, {"IndexOutFiderShieldKpy", i, 0},
            {"CountConnectConsumer", i, 0}, {"CableByHand", b, 0}, {"ReactiveA", f, 0}, {"ReactiveB", f, 0},
            {"ReactiveC", f, 0},
        };
        // Both lengths are pinned to 97 before the loop, which runs over defs and indexes expected
        // with the same k. A failed QCOMPARE leaves the test, so a list of another length never
        // leads to a read past the end.
        QCOMPARE(std::size(expected), size_t(97));
        const QList<TFieldDef> defs = ProjectDatasets::BDEClientFields();
        QCOMPARE(defs.size(), 97);
        for (int k = 0; k < defs.size(); ++k) {
            // The message counts from 1, as fieldsAtTheirPlaces does: k = 4 is reported as field
            // 5, MainShield.
            const QString at = QStringLiteral("field %1").arg(k + 1);
            QVERIFY2(defs[k].Name == QLatin1String(expected[k].name), qPrintable(at + ": " + defs[k].Name));
            QVERIFY2(defs[k].DataType == expected[k].type, qPrintable(at));
            QVERIFY2(defs[k].Size == expected[k].size, qPrintable(at));
            // Only the first field, the id numbered by the dataset, may be read-only. A second
            // read-only field fails here just as a writable id does.
            QVERIFY2(defs[k].ReadOnly == (k == 0), qPrintable(at));
        }
    }

    void fieldsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<int>("position");  // from 1, as the tables count
        QTest::addColumn<QString>("name");
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<int>("size");

        const auto i = TFieldType::ftInteger, f = TFieldType::ftFloat, b = TFieldType::ftBoolean,
                   s = TFieldType::ftString;
        QTest::newRow("BDE 1") << "BDEClient" << 1 << "id" << TFieldType::ftAutoInc << 0;
        QTest::newRow("BDE 2") << "BDEClient" << 2 << "Name" << s << 500;
        QTest::newRow("BDE 3") << "BDEClient" << 3 << "Alias" << s << 100;
        QTest::newRow("BDE 5") << "BDEClient" << 5 << "MainShield" << b << 0;
        QTest::newRow("BDE 12") << "BDEClient" << 12 << "idChild" << i << 0;
        QTest::newRow("BDE 24") << "BDEClient" << 24 << "CoutOutFiderBefore" << i << 0;
        QTest::newRow("BDE 26") << "BDEClient" << 26 << "NameFider2" << s << 500;
        QTest::newRow("BDE 28") << "BDEClient" << 28 << "dcComutation" << TFieldType::ftWord << 0;
        QTest::newRow("BDE 35") << "BDEClient" << 35 << "Type" << i << 0;
        QTest::newRow("BDE 41") << "BDEClient" << 41 << "IndexOutFider" << i << 0;
        QTest::newRow("BDE 43") << "BDEClient" << 43 << "LengthRoute" << f << 0;
        QTest::newRow("BDE 55") << "BDEClient" << 55 << "Kc" << f << 0;
        QTest::newRow("BDE 57") << "BDEClient" << 57 << "SpTableName" << s << 200;
        QTest::newRow("BDE 61") << "BDEClient" << 61 << "n" << i << 0;
        QTest::newRow("BDE 76") << "BDEClient" << 76 << "IA" << f << 0;
        QTest::newRow("BDE 82") << "BDEClient" << 82 << "StartItseftEngine" << b << 0;
        QTest::newRow("BDE 85") << "BDEClient" << 85 << "PossibilityStartItseftEngine" << b << 0;
        QTest::newRow("BDE 87") << "BDEClient" << 87 << "MarkingCable" << s << 20;
        QTest::newRow("BDE 90") << "BDEClient" << 90 << "Ph" << f << 0;
        // The samples of the element table end at 93; fields 94 to 97 are covered by
        // everyElementTableFieldInItsPlace.
        QTest::newRow("BDE 93") << "BDEClient" << 93 << "CountConnectConsumer" << i << 0;
        // Here and in the specification the id is a plain integer, not an auto-increment field, so
        // it is expected to be writable. The tests below set it themselves when they append a row.
        QTest::newRow("Cable 1") << "CableJournalClient" << 1 << "id" << i << 0;
        QTest::newRow("Cable 6") << "CableJournalClient" << 6 << "CountAndSectionVoltage" << s << 255;
        QTest::newRow("Cable 10") << "CableJournalClient" << 10 << "LayLength" << s << 255;
        QTest::newRow("Cable 12") << "CableJournalClient" << 12 << "idShieldEnd" << i << 0;
        QTest::newRow("Bill 1") << "SpecificationClient" << 1 << "id" << i << 0;
        QTest::newRow("Bill 5") << "SpecificationClient" << 5 << "Manufacture" << s << 255;
        QTest::newRow("Bill 7") << "SpecificationClient" << 7 << "Count" << i << 0;
        QTest::newRow("Bill 9") << "SpecificationClient" << 9 << "Note" << s << 255;
        QTest::newRow("Bill 10") << "SpecificationClient" << 10 << "Type" << i << 0;
    }

    void fieldsAtTheirPlaces()
    {
        QFETCH(QString, dataset);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(TFieldType, type);
        QFETCH(int, size);
        const auto defs = definitionsOf(dataset);
        // Positions count from 1 and the list from 0, so position 12 reads index 11. The reference
        // points into defs, which is why the list is kept in a local.
        const TFieldDef& def = defs.at(position - 1);
        QCOMPARE(def.Name, name);
        QCOMPARE(def.DataType, type);
        QCOMPARE(def.Size, size);
        // The expected flag follows from the type, so of the sampled rows only "BDE 1" expects a
        // read-only field.
        QCOMPARE(def.ReadOnly, type == TFieldType::ftAutoInc);
    }

    // Without a window to own them the data part owns the datasets: they
    // are made active and empty with the built-in definitions, belong to no
    // object, and go with it.
    void baseDataAloneOwnsActiveEmptyDatasets()
    {
        // Declared before the fixture, so the runtime is destroyed after it and outlives the
        // datasets.
        TestRuntime runtime;
        // A QPointer turns null when its object is deleted, so the datasets' end can be checked
        // after the scope without touching freed memory.
        QList<QPointer<TClientDataSet>> made;
        {
            BaseDataFixture fixture;
            QCOMPARE(BaseData, &fixture.data);
            const struct {
                TClientDataSet* ds;
                const char* name;
            } all[] = {{BaseData->BDEClient, "BDEClient"},
                       {BaseData->CableJournalClient, "CableJournalClient"},
                       {BaseData->SpecificationClient, "SpecificationClient"}};
            for (const auto& d : all) {
                QVERIFY(d.ds);
                QCOMPARE(d.ds->objectName(), QString(d.name));
                // Without a parent, Qt's object tree deletes nothing here; the data part has to do
                // it.
                QVERIFY(!d.ds->parent());
                QVERIFY(d.ds->Active());
                QCOMPARE(d.ds->RecordCount(), 0);
                // The object name also serves as the key by which definitionsOf finds the list to
                // compare with.
                compareDefinitions(d.ds->FieldDefs(), definitionsOf(d.name));
                made << d.ds;
            }
        }
        // The global has to be cleared along with its object, or code that tests BaseData for null
        // would go on to use a dead one.
        QVERIFY(!BaseData);
        for (const auto& ds : made)
            QVERIFY(ds.isNull());
    }

    // No returns each dataset to its recorded save point; a closed dataset is passed over.
    void returnToSavePointsDiscardsLaterChanges()
    {
        TestRuntime runtime;
        BaseDataFixture fixture;
        appendFeeder(BaseData->BDEClient, 1, 0, "kept");
        BaseData->SpecificationClient->Append();
        BaseData->SpecificationClient->FieldByName("id")->SetAsInteger(1);
        BaseData->SpecificationClient->FieldByName("Name")->SetAsString("ВВГ 3х2,5");
        BaseData->SpecificationClient->FieldByName("Count")->SetAsInteger(10);
        BaseData->SpecificationClient->Post();
        // The state to come back to is one element row named "kept", one specification row with a
        // count of 10, and an empty cable journal. Both rows are posted by now, so no edit is
        // pending when the points are taken.
        BaseData->RecordSavePoints();

        // Three kinds of change follow the save points: a row added beside an old one, fields
        // edited in recorded rows, and a first row in an empty dataset.
        appendFeeder(BaseData->BDEClient, 1, 1, "dropped");
        // The append leaves the cursor on the new row. Without this step the edit would hit
        // "dropped", and the check of the name would prove nothing about the recorded row.
        BaseData->BDEClient->First();
        BaseData->BDEClient->Edit();
        BaseData->BDEClient->FieldByName("Name")->SetAsString("edited");
        BaseData->BDEClient->Post();
        // The cursor still stands on the only specification row, so no move is needed before the
        // edit.
        BaseData->SpecificationClient->Edit();
        BaseData->SpecificationClient->FieldByName("Count")->SetAsInteger(20);
        BaseData->SpecificationClient->Post();
        BaseData->CableJournalClient->Append();
        BaseData->CableJournalClient->FieldByName("id")->SetAsInteger(1);
        BaseData->CableJournalClient->Post();

        BaseData->ReturnToSavePoints();
        QCOMPARE(BaseData->BDEClient->RecordCount(), 1);
        BaseData->BDEClient->First();
        QCOMPARE(BaseData->BDEClient->FieldByName("Name")->AsString(), QString("kept"));
        QCOMPARE(BaseData->SpecificationClient->FieldByName("Count")->AsInteger(), 10);
        // A save point taken of an empty dataset counts as well: the one row appended since has to
        // go.
        QCOMPARE(BaseData->CableJournalClient->RecordCount(), 0);

        // The return must neither fail on a closed dataset nor open it again.
        BaseData->CableJournalClient->Close();
        BaseData->ReturnToSavePoints();
        QVERIFY(!BaseData->CableJournalClient->Active());
    }

    // A window's opening returns each dataset to its point while the
    // dataset holds the data it held then. One loaded anew since (a marker
    // of the data before a load returns only to the loaded state) or closed
    // cannot: CanReturn says so before anything moves, and Return leaves it
    // as it is while the others return. Guards the set-up wizard's cancel
    // putting the rows and the base back together over a dataset that no
    // longer reaches its opening.
    void anOpeningReturnsOnlyToTheDataItWasTakenOf_data()
    {
        QTest::addColumn<QString>("since");
        QTest::newRow("nothing but edits") << "";
        QTest::newRow("the bill loaded anew") << "load";
        QTest::newRow("the bill closed") << "close";
    }
    void anOpeningReturnsOnlyToTheDataItWasTakenOf()
    {
        QFETCH(QString, since);
        TestRuntime runtime;
        BaseDataFixture fixture;
        TClientDataSet* rows = BaseData->BDEClient;
        TClientDataSet* bill = BaseData->SpecificationClient;
        appendFeeder(rows, 1, 0, "kept");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bill.xml"));
        // Saved while the bill is still empty, so the load below brings back the same content the
        // opening was taken of. CanReturn must still refuse: it goes by whether the data was
        // replaced, not by whether the rows look alike.
        bill->SaveToFile(file);
        TDatasetOpening opening;
        opening.Take({rows, bill});

        appendFeeder(rows, 1, 1, "dropped");
        if (since == QLatin1String("load"))
            bill->LoadFromFile(file);
        else if (since == QLatin1String("close"))
            bill->Close();
        // After a close the bill is active again from here on, so looking at Active alone would
        // not reveal that its opening is lost.
        bill->OpenIfClosed();
        bill->Append();
        bill->FieldByName("id")->SetAsInteger(1);
        bill->FieldByName("Name")->SetAsString("ВВГ 3х2,5");
        bill->Post();

        const bool holds = since.isEmpty();
        // Asked before Return, since it has to give the answer while both datasets are still
        // unchanged.
        QCOMPARE(opening.CanReturn(), holds);
        // False means that not every dataset came back, not that nothing moved: the element rows
        // are returned in all three cases.
        QCOMPARE(opening.Return(), holds);
        QCOMPARE(rows->RecordCount(), 1);
        // With edits only, the appended bill row is undone and 0 remain. After a load or a close
        // the bill starts empty, gets one row and keeps it, so the count is 1.
        QCOMPARE(bill->RecordCount(), holds ? 0 : 1);
    }

    // The templates of a new project hold the empty datasets with exactly the built-in definitions.
    void templatesLoadBackWithTheSameDefinitions_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("file");
        QTest::newRow("NewDBFile") << "BDEClient" << ProjectDatasets::BDEClientTemplate;
        QTest::newRow("CableJournal") << "CableJournalClient" << ProjectDatasets::CableJournalTemplate;
        QTest::newRow("SpecificationJournal") << "SpecificationClient" << ProjectDatasets::SpecificationTemplate;
    }

    void templatesLoadBackWithTheSameDefinitions()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, file);
        TestRuntime runtime;
        const QString path = AppPaths::InProgramFolder(file);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        TClientDataSet ds;
        ds.LoadFromFile(path);
        compareDefinitions(ds.FieldDefs(), definitionsOf(dataset));
        QCOMPARE(ds.RecordCount(), 0);
        // Having no rows is not enough: a template saved after rows were added and deleted would
        // be empty too, but would carry a higher counter into each new project.
        QCOMPARE(ds.AutoIncValue(), 1);

        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        // The skip comes after the dataset checks, so those have run even where the tool is
        // absent.
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed (scripts/install-deps installs libxml2-utils)");
        QProcess p;
        // With --noout the tool prints no document and only parses it; its exit code is 0 when the
        // file is well-formed XML.
        p.start(xmllint, {QStringLiteral("--noout"), path});
        // The -1 waits without a time limit. The call returns false if the process could not be
        // started.
        QVERIFY(p.waitForFinished(-1));
        QCOMPARE(p.exitCode(), 0);
    }

    // A loaded project file goes on counting ids where it stopped.
    void idsContinueAfterSaveAndLoad()
    {
        TestRuntime runtime;
        BaseDataFixture fixture;
        TClientDataSet* bde = BaseData->BDEClient;
        for (int k = 0; k < 3; ++k)
            appendFeeder(bde, 1, k, "f");
        // The three rows have the ids 1, 2 and 3. Deleting the last one makes the highest id left
        // differ from the last id given out.
        bde->Last();
        bde->Delete();
        const QString path = runtime.Path("Projects/A.xml");
        bde->SaveToFile(path);
        // Closing first means that the rows checked below come from the file named next, not from
        // the dataset still in memory.
        bde->Close();
        bde->FileName = path;
        bde->Open();
        QCOMPARE(bde->RecordCount(), 2);
        appendFeeder(bde, 1, 5, "g");
        // The counter is saved with the file, so the new row gets 4. Counting on from the highest
        // id left, 2, would give 3 and reuse the id of the deleted row.
        QCOMPARE(bde->FieldByName("id")->AsInteger(), 4);
    }
};

// Supplies main, which creates the application object and runs the slots. The class with Q_OBJECT
// is defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestProjectDatasets)
#include "tst_ProjectDatasets.moc"
