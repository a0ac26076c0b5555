// The number check of the switchboard wizard's fields.
#include "boards/MasterShield.h"

#include <QLocale>
#include <QtTest>

class TestBadNumber : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void isBadNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bad");
        QTest::newRow("positive") << "2,5" << 0;
        QTest::newRow("integer") << "16" << 0;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-1" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("letters") << "abc" << 1;
        // Guards: values that are no finite number passed as good ones.
        QTest::newRow("inf") << "inf" << 1;
        QTest::newRow("nan") << "nan" << 1;
        QTest::newRow("overflow") << "1e999" << 1;
    }
    void isBadNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, bad);
        QCOMPARE(TAMasterShield::IsBadNumber(text), bad);
    }
};

QTEST_MAIN(TestBadNumber)
#include "tst_BadNumber.moc"
