#include "support/TestFixtures.h"
#include "platform/Jpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString fixture(const QString& name)
{
    return FixturePath("platform", name);
}

QByteArray bytesOf(const QString& name)
{
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// JPEG is lossy: a colour is right when every channel is within a few steps.
bool near(QRgb actual, int r, int g, int b, int tolerance = 12)
{
    return qAbs(qRed(actual) - r) <= tolerance && qAbs(qGreen(actual) - g) <= tolerance
           && qAbs(qBlue(actual) - b) <= tolerance;
}
}  // namespace

class TestJpeg : public QObject {
    Q_OBJECT
private slots:
    // Guards against swapped channels, wrong row stride and lost colour
    // conversion: each file's size and the colour of known areas.
    void decodesSizeAndColours_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("leftPixel");
        QTest::addColumn<QColor>("leftColour");
        QTest::addColumn<QPoint>("rightPixel");
        QTest::addColumn<QColor>("rightColour");
        QTest::newRow("baseline RGB") << "halves.jpg" << QSize(48, 32) << QPoint(4, 30)
                                      << QColor(220, 20, 20) << QPoint(44, 30) << QColor(20, 40, 200);
        QTest::newRow("progressive") << "halves-progressive.jpg" << QSize(48, 32) << QPoint(8, 3)
                                     << QColor(220, 20, 20) << QPoint(40, 3) << QColor(20, 40, 200);
        QTest::newRow("greyscale") << "gray.jpg" << QSize(20, 10) << QPoint(0, 0)
                                   << QColor(128, 128, 128) << QPoint(19, 9) << QColor(128, 128, 128);
        QTest::newRow("inverted CMYK") << "cmyk.jpg" << QSize(16, 16) << QPoint(0, 0)
                                       << QColor(255, 0, 0) << QPoint(15, 15) << QColor(255, 0, 0);
    }
    void decodesSizeAndColours()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QPoint, leftPixel);
        QFETCH(QColor, leftColour);
        QFETCH(QPoint, rightPixel);
        QFETCH(QColor, rightColour);
        const QImage image = Jpeg::Load(fixture(file));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        const QRgb left = image.pixel(leftPixel);
        const QRgb right = image.pixel(rightPixel);
        QVERIFY2(near(left, leftColour.red(), leftColour.green(), leftColour.blue()),
                 qPrintable(QColor(left).name()));
        QVERIFY2(near(right, rightColour.red(), rightColour.green(), rightColour.blue()),
                 qPrintable(QColor(right).name()));
    }

    // Guards against a crash or a half-grey picture from damaged input: each
    // gives a null image, and decoding goes on working afterwards.
    void damagedInputGivesNullImage_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = bytesOf(QStringLiteral("halves.jpg"));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(120);
        QTest::newRow("truncated in the scan") << good.left(good.size() - 200);
        QTest::newRow("no end marker") << good.left(good.size() - 2);
        QTest::newRow("garbage") << QByteArray(4096, '\x5a');
        QTest::newRow("JPEG start, then garbage")
            << QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(500, '\x13');
        QByteArray scrambled = good;
        for (int i = 200; i < scrambled.size() - 2; i += 7)
            scrambled[i] = char(0xff);
        QTest::newRow("scrambled scan") << scrambled;
    }
    void damagedInputGivesNullImage()
    {
        QFETCH(QByteArray, data);
        QVERIFY(Jpeg::Decode(data).isNull());
        QVERIFY(!Jpeg::Decode(bytesOf(QStringLiteral("halves.jpg"))).isNull());
    }

    void missingOrTruncatedFileGivesNullImage()
    {
        QVERIFY(Jpeg::Load(fixture(QStringLiteral("no-such-picture.jpg"))).isNull());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.jpg"));
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        const QByteArray good = bytesOf(QStringLiteral("halves-progressive.jpg"));
        cut.write(good.left(good.size() / 2));
        cut.close();
        QVERIFY(Jpeg::Load(path).isNull());
    }
};

QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_Jpeg.moc"
