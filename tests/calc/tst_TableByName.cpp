/*
 * Runs BillOfMaterials::TableByName against one TApplicationData object, which initTestCase
 * publishes through the global ApplicationData and both tests share until cleanupTestCase.
 */
#include "calc/BillOfMaterials.h"
#include "data/ApplicationBases.h"
#include "platform/Table.h"

#include <QtTest>

// The reference table map: each of its names gives the project-base table of
// that name, and nothing else gives a table.
class TestTableByName : public QObject {
    Q_OBJECT

    TApplicationData* data = nullptr;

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
    }

    void cleanupTestCase()
    {
        // Cleared before the delete so the global never points at a destroyed object.
        ApplicationData = nullptr;
        delete data;
    }

    void everyNameGivesItsOwnTable()
    {
        QSet<TTable*> seen;
        for (const QString& name : names()) {
            TTable* table = BillOfMaterials::TableByName(name);
            QVERIFY2(table != nullptr, qPrintable(name));
            QCOMPARE(table->TableName(), name);
            // A name listed twice in names() also fails here, since its second lookup returns a
            // pointer already seen.
            QVERIFY2(!seen.contains(table), qPrintable(name));
            seen.insert(table);
        }
        // Must change together with names(): adding or dropping an entry there alone fails this
        // count.
        QCOMPARE(seen.size(), 22);
        // These two names differ from the members that hold their tables, so the pointers are
        // compared directly.
        QCOMPARE(BillOfMaterials::TableByName("TechnoEquipment"), data->TechnoTable);
        QCOMPARE(BillOfMaterials::TableByName("ElDbEngine"), data->ElEngineTable);
    }

    void otherNamesGiveNone_data()
    {
        QTest::addColumn<QString>("name");
        // Lookup must be exact: "elwire" differs from "ElWire" only in case, "ElWire " only by a
        // trailing space.
        for (const char* name : {"elwire", "ELWIRE", "ElFider", "ElTransformer", "ElStarter", "EKpy", "", "ElWire "})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void otherNamesGiveNone()
    {
        QFETCH(QString, name);
        QVERIFY(BillOfMaterials::TableByName(name) == nullptr);
    }
};

QTEST_MAIN(TestTableByName)
#include "tst_TableByName.moc"
