#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "platform/Database.h"
#include "platform/DataSource.h"
#include "platform/Table.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QtTest>

#include <memory>

// The model build reading its catalogue records from a project base made
// from the program's template of new bases: the field names the build reads
// must be those of the real tables. The data part of the normative-base
// window (TBaseData) stands in for the window.
class TestModelProjectBase : public QObject {
    Q_OBJECT

    std::unique_ptr<TestRuntime> rt_;
    std::unique_ptr<MessageScript> script_;
    std::unique_ptr<TBaseData> baseData_;
    QString base_;

    // Opens the test's base as the project base of ApplicationData's catalogue tables.
    void attachBase()
    {
        TDatabase* db = ApplicationData->Database1;
        db->SetAliasName(QStringLiteral("ProjectBase"));
        db->SetFileName(base_);
        db->Open();
        for (TTable* t : {ApplicationData->ElFiderTable, ApplicationData->EWireTable, ApplicationData->PWireTable,
                          ApplicationData->ElWireMarkTable, ApplicationData->Table1})
            t->SetDatabase(db);
    }

private slots:
    void init()
    {
        rt_ = std::make_unique<TestRuntime>();
        script_ = std::make_unique<MessageScript>();
        base_ = CopyNewProjectBase(*rt_, QStringLiteral("Project.mdb"));
        QVERIFY(!base_.isEmpty());
        baseData_ = std::make_unique<TBaseData>();
        ApplicationData = new TApplicationData;
    }

    void cleanup()
    {
        delete ApplicationData;
        ApplicationData = nullptr;
        baseData_.reset();
        script_.reset();
        rt_.reset();
    }

    void buildReadsTheProjectBase()
    {
        ExecuteOnBase(base_, R"(
            INSERT INTO "ElFider" ("id", "Name", "FiderType", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (4, 'Ф1', 2, 21, 22, 23, 24);
            INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (6, 'АВВГ', 1000);
            INSERT INTO "ElWire" ("id", "Name", "PossibleLongCurrent", "AmountVeins", "AmountVeinsPEN",
                                  "CountAndSection", "wireMark")
                VALUES (8, 'АВВГ 3x25+1x16', 75, 3, 1, '3x25+1x16', 6);
            INSERT INTO "PWire" ("id", "Name", "PossibleLongCurrent", "AmountVeins", "CountAndSection", "wireMark")
                VALUES (9, 'ПВ1 1x6', 46, 1, '1x6', 6);
            INSERT INTO "EKpy" ("id", "Name", "CountShields") VALUES (3, 'КРУ', 2);
        )");
        attachBase();

        ModelFixture m;
        SetModelCatalog(nullptr);
        const int kru = m.Row({{"Type", 0}, {"MainShield", true}, {"idShieldTable", 3}, {"CountOutFider", 2}});
        for (int i = 0; i < 2; ++i) {
            const int panel = m.Row({{"Type", -1}, {"IndexShield", i}});
            m.Row({{"Type", 2}, {"ParentShield", panel}, {"TypeFider", 2}});
        }
        m.OutFider(kru, 0, {{"idFiderTable", 4}, {"dcComutation", 5}, {"TableName", "ElWire"}, {"idWireTable", 8}});
        m.OutFider(kru, 1, {{"idFiderTable", 4}, {"dcComutation", 6}, {"TableName", "PWire"}, {"idWireTable", 9},
                            {"CountPhase", 1}});
        BuildNetworkModel();

        QCOMPARE(NetworkRoot->KpyShields.Count(), 2);
        TEEShield* s = FindShield(kru);
        TEOutFider* first = s->OutFiders[0];
        QCOMPARE(first->KnifeSwitchAutomat->KnifeSwitch->KnifeSwitch, 23);
        QCOMPARE(first->KnifeSwitchAutomat->Automat->SafeAutomat, 21);
        QCOMPARE(first->ElWire->ConductorCount, 4);
        QCOMPARE(first->ElWire->PossibleLongCurrent, 75.0);
        QCOMPARE(first->ElWire->Name, QStringLiteral("АВВГ 3x25+1x16"));
        QCOMPARE(first->ElWire->CountAndSection, QStringLiteral("3x25+1x16"));
        QCOMPARE(first->ElWire->markName, QStringLiteral("АВВГ"));
        QCOMPARE(first->ElWire->Voltage, 1000.0);
        TEOutFider* second = s->OutFiders[1];
        QCOMPARE(second->KnifeSwitchFuse->Fuze->SafeFuse, 24);
        QCOMPARE(second->PWire->ConductorCount, 3);  // single-core wire on one phase: L, N and PE
        QCOMPARE(second->PWire->PossibleLongCurrent, 46.0);
    }

    // Guards a lost or stale ElFider record of the build's one pass over the
    // table: each id answers as a search by id would, and a write is seen.
    void keptFeederRecordsFollowTheBase()
    {
        ExecuteOnBase(base_, R"(
            INSERT INTO "ElFider" ("id", "Name", "FiderType", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (5, 'Ф2', 2, 31, 0, 33, 0), (4, 'Ф1', 2, 21, 22, 23, 24);
        )");
        attachBase();
        TKeptModelCatalog kept(ProjectBaseCatalog());
        QCOMPARE(kept.FiderSwitches(5)->SafeAutomat, 31);
        QCOMPARE(kept.FiderSwitches(4)->Uzo, 22);
        QCOMPARE(kept.FiderSwitches(4)->SafeFuse, 24);
        QVERIFY(!kept.FiderSwitches(7));

        TTable* t = ApplicationData->ElFiderTable;
        t->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(t->FindKey({5}));
        t->Edit();
        t->FieldByName(QStringLiteral("SafeAutomat"))->SetAsInteger(41);
        t->Post();
        QCOMPARE(kept.FiderSwitches(5)->SafeAutomat, 41);
        QCOMPARE(kept.FiderSwitches(4)->KnifeSwitch, 23);
    }
};

QTEST_MAIN(TestModelProjectBase)
#include "tst_ModelProjectBase.moc"
