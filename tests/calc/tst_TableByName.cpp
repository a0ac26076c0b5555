#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "platform/Table.h"

#include <QtTest>

// The reference table map: each of its names gives the project-base table of
// that name, and nothing else gives a table.
class TestTableByName : public QObject {
    Q_OBJECT

    TApplicationData* data = nullptr;
    TEquipment* equipment = nullptr;

    static QStringList names()
    {
        return {"ElWire",    "PWire",     "EBusWire",   "EBus",        "ElBlock",        "ElBlockBoard",
                "ElBox",     "ElCasing",  "ElDistPanel", "ElInputAprBoard", "ElInputBusBoard",
                "ElStandartDistrBoard", "ElAutomat", "ElFuze", "ElUzo", "ElKnifeSwitch", "ElDbEngine",
                "ElHeater", "MdbComplex", "MdbLighting", "TWallPlug", "TechnoEquipment"};
    }

private slots:
    void initTestCase()
    {
        data = new TApplicationData;
        ApplicationData = data;
        equipment = new TEquipment;
    }

    void cleanupTestCase()
    {
        delete equipment;
        ApplicationData = nullptr;
        delete data;
    }

    void everyNameGivesItsOwnTable()
    {
        QSet<TTable*> seen;
        for (const QString& name : names()) {
            TTable* table = equipment->TableByName(name);
            QVERIFY2(table != nullptr, qPrintable(name));
            QCOMPARE(table->TableName(), name);
            QVERIFY2(!seen.contains(table), qPrintable(name));
            seen.insert(table);
        }
        QCOMPARE(seen.size(), 22);
        QCOMPARE(equipment->TableByName("TechnoEquipment"), data->TechnoTable);
        QCOMPARE(equipment->TableByName("ElDbEngine"), data->ElEngineTable);
    }

    void otherNamesGiveNone_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"elwire", "ELWIRE", "ElFider", "ElTransformer", "ElStarter", "EKpy", "", "ElWire "})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void otherNamesGiveNone()
    {
        QFETCH(QString, name);
        QVERIFY(equipment->TableByName(name) == nullptr);
    }
};

QTEST_MAIN(TestTableByName)
#include "tst_TableByName.moc"
