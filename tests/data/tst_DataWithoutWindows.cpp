// The data parts of the normative-base window and of the SP parameter
// dialog live without any window: the lower layers reach them through
// BaseData and SpTables, and their messages go through Messages.
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "data/SpTables.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "support/MessageScript.h"

#include <QtTest>

#include <memory>

namespace {

// Appends a project row hung on the feeder (0: none); its id, which the
// dataset numbers.
int appendRow(TClientDataSet* rows, int feeder)
{
    rows->Append();
    if (feeder)
        rows->FieldByName("idConnectionToFider")->SetAsInteger(feeder);
    rows->Post();
    return rows->FieldByName("id")->AsInteger();
}

}  // namespace

class TestDataWithoutWindows : public QObject {
    Q_OBJECT

private slots:
    void projectDatasetsAndSavePointsWithoutTheWindow()
    {
        TBaseData data;
        QCOMPARE(BaseData, &data);
        data.CreateProjectDatasets();
        const QList<TClientDataSet*> sets = {data.BDEClient, data.CableJournalClient, data.SpecificationClient};
        const QList<int> fieldCounts = {int(ProjectDatasets::BDEClientFields().size()),
                                        int(ProjectDatasets::CableJournalFields().size()),
                                        int(ProjectDatasets::SpecificationFields().size())};
        for (int i = 0; i < sets.size(); ++i) {
            QVERIFY(sets[i] && sets[i]->Active());
            QCOMPARE(sets[i]->RecordCount(), 0);
            QCOMPARE(int(sets[i]->FieldDefs().size()), fieldCounts[i]);
        }
        const int first = appendRow(data.BDEClient, 0);
        data.RecordSavePoints();
        appendRow(data.BDEClient, first);
        QCOMPARE(data.BDEClient->RecordCount(), 2);
        data.ReturnToSavePoints();
        QCOMPARE(data.BDEClient->RecordCount(), 1);
    }

    // Guards a dangling or lost global: lower code asking BaseData or
    // SpTables finds the program's object while it lives, none after.
    void theGlobalsGoWithTheirObjects()
    {
        {
            auto data = std::make_unique<TBaseData>();
            auto tables = std::make_unique<TSpTables>();
            QCOMPARE(BaseData, data.get());
            QCOMPARE(SpTables, tables.get());
            QVERIFY(tables->SpClient);
            {
                // A second object made and dropped meanwhile leaves the first in place.
                TBaseData other;
                TSpTables otherTables;
            }
            QCOMPARE(BaseData, data.get());
            QCOMPARE(SpTables, tables.get());
        }
        QCOMPARE(BaseData, nullptr);
        QCOMPARE(SpTables, nullptr);
    }

    void groupParametersGoToTheProjectRowsOfBaseData()
    {
        TSpTables tables;
        // Without the project's datasets the failure is told, nothing is written.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, tables.SetSpGroupParams("Кинотеатры", 0.8));
        TBaseData data;
        data.CreateProjectDatasets();
        const int feeder = appendRow(data.BDEClient, 0);
        const int group = appendRow(data.BDEClient, feeder);
        data.BDEClient->SetIndexFieldNames("id");
        QVERIFY(data.BDEClient->FindKey({group}));
        tables.SetSpGroupParams("Кинотеатры", 0.8);
        for (int id : {feeder, group}) {
            QVERIFY(data.BDEClient->FindKey({id}));
            QCOMPARE(data.BDEClient->FieldByName("SpTableName")->AsString(), QString("\\Lighting_7.xml"));
            // The line keeps the cos its group's load gave it (none here).
            QCOMPARE(data.BDEClient->FieldByName("SpCos")->IsNull(), id == feeder);
        }
        QCOMPARE(data.BDEClient->FieldByName("SpCos")->AsFloat(), 0.8);
    }

    void aBadSlashListIsToldWithoutAWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("both separators") << "2/3,5/4.25" << true << QList<double>{2, 3.5, 4.25};
        QTest::newRow("one value") << "16" << true << QList<double>{16};
        QTest::newRow("empty item") << "2//4" << false << QList<double>{};
        QTest::newRow("no number") << "2/x" << false << QList<double>{};
    }
    void aBadSlashListIsToldWithoutAWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, good);
        QFETCH(QList<double>, values);
        MessageScript script;
        if (!good)
            script.Answer(1);
        int count = -1;
        QList<double> read;
        QCOMPARE(TBaseData::ParseSlashList(text, count, read), good);
        if (good) {
            QCOMPARE(read, values);
            QCOMPARE(count, int(values.size()));
            QVERIFY2(script.Asked().isEmpty(), qPrintable(script.Messages().join('\n')));
        } else {
            QCOMPARE(count, 0);
            QCOMPARE(script.Messages(), QStringList{"|Образец 2/3/4/5"});
        }
    }
};

QTEST_MAIN(TestDataWithoutWindows)
#include "tst_DataWithoutWindows.moc"
