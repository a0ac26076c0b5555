#include "platform/Cp1251.h"

#include <QtTest>

class TestCp1251 : public QObject {
    Q_OBJECT
private slots:
    // Every byte decodes to its own character and encodes back to itself.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Cp1251::Decode(all);
        QCOMPARE(text.size(), 256);
        bool lossless = false;
        QCOMPARE(Cp1251::Encode(text, &lossless), all);
        QVERIFY(lossless);
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    }

    void knownCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Cyrillic capitals") << QStringLiteral("АЯ") << QByteArray("\xC0\xDF");
        QTest::newRow("Cyrillic small") << QStringLiteral("ая") << QByteArray("\xE0\xFF");
        QTest::newRow("yo") << QStringLiteral("Ёё") << QByteArray("\xA8\xB8");
        QTest::newRow("numero, euro, quotes") << QStringLiteral("№€«»") << QByteArray("\xB9\x88\xAB\xBB");
        QTest::newRow("Ukrainian letters") << QStringLiteral("ЇїІіЄєҐґ") << QByteArray("\xAF\xBF\xB2\xB3\xAA\xBA\xA5\xB4");
        QTest::newRow("ASCII and degree") << QStringLiteral("U=0,4 кВ°") << QByteArray("U=0,4 \xEA\xC2\xB0");
    }

    void knownCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool lossless = false;
        QCOMPARE(Cp1251::Encode(text, &lossless), bytes);
        QVERIFY(lossless);
        QCOMPARE(Cp1251::Decode(bytes), text);
    }

    // A character without a byte becomes one '?', and the caller is told.
    void unrepresentableCharactersReported()
    {
        bool lossless = true;
        QCOMPARE(Cp1251::Encode(QStringLiteral("a中b😀c"), &lossless), QByteArray("a?b?c"));
        QVERIFY(!lossless);
        QVERIFY(Cp1251::CanEncode(QChar(0x0416)));
        QVERIFY(Cp1251::CanEncode(QChar(0)));
        QVERIFY(!Cp1251::CanEncode(QChar(0x4E2D)));
        QVERIFY(!Cp1251::CanEncode(QChar(0x00C0)));  // Latin À is not in the code page
        QCOMPARE(Cp1251::Encode(QString()), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_Cp1251.moc"
