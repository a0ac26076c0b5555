// The reader of the reference-book tables: lines ended by CR (the LF after it
// consumed unexamined), the comma-or-blank cell rule with double quotes, and
// the table ending at the first empty line.

#include "coefficients/ReferenceTable.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QList<QStringList> ReadBytes(const QByteArray& bytes, int columns)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("table.kvh");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.close();
    return ReferenceTable::ReadTable(path, columns).value();
}
}  // namespace

class TestReferenceTable : public QObject {
    Q_OBJECT
private slots:
    void cellsSplitAtACommaOrABlank_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("comma") << "5,0.8" << QStringList{"5", "0.8"};
        QTest::newRow("blank") << "5 0.8" << QStringList{"5", "0.8"};
        QTest::newRow("comma with blanks") << "5 , 0.8" << QStringList{"5", "0.8"};
        QTest::newRow("tab") << "5\t0.8" << QStringList{"5", "0.8"};
        QTest::newRow("leading blanks") << "   5,0.8" << QStringList{"5", "0.8"};
        QTest::newRow("empty first cell") << ",0.8" << QStringList{"", "0.8"};
        QTest::newRow("two commas") << "5,,0.8" << QStringList{"5", "", "0.8"};
        QTest::newRow("trailing comma") << "5," << QStringList{"5", ""};
        QTest::newRow("decimal comma splits") << "5,0,8" << QStringList{"5", "0", "8"};
        QTest::newRow("semicolon is a character") << "5;0.8" << QStringList{"5;0.8"};
        QTest::newRow("quoted comma and blank") << "\"до 5\",\"0,8\"" << QStringList{"до 5", "0,8"};
        QTest::newRow("doubled quote") << "\"a\"\"b\",1" << QStringList{"a\"b", "1"};
        QTest::newRow("quoted empty") << "\"\",1" << QStringList{"", "1"};
        QTest::newRow("unclosed quote runs to the end") << "\"a, b" << QStringList{"a, b"};
        QTest::newRow("only blanks") << "   " << QStringList{};
    }
    void cellsSplitAtACommaOrABlank()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        QCOMPARE(ReferenceTable::SplitRow(line), cells);
    }

    void linesEndAtCrAndTheByteAfterItIsTaken()
    {
        QBuffer buffer;
        buffer.setData(QByteArray("ab\r\ncd\rxef\nz\r\n\r\nafter"));
        buffer.open(QIODevice::ReadOnly);
        QString text = "unchanged";
        QCOMPARE(ReferenceTable::ReadTextLine(buffer, text), 2);
        QCOMPARE(text, QString("ab"));
        QCOMPARE(ReferenceTable::ReadTextLine(buffer, text), 2);
        QCOMPARE(text, QString("cd"));
        // "x" followed the CR and was consumed; an LF alone is a character.
        QCOMPARE(ReferenceTable::ReadTextLine(buffer, text), 4);
        QCOMPARE(text, QString("ef\nz"));
        QCOMPARE(ReferenceTable::ReadTextLine(buffer, text), 0);
        QCOMPARE(text, QString("ef\nz"));
    }

    void tableRowsFollowTheFile()
    {
        // Three lines with CR LF, the same without the last CR LF.
        const QList<QStringList> expected = {{"5", "1"}, {"10", "0.8"}, {"15", "0.7"}};
        QCOMPARE(ReadBytes("5,1\r\n10,0.8\r\n15,0.7\r\n", 2), expected);
        QCOMPARE(ReadBytes("5,1\r\n10,0.8\r\n15,0.7", 2), expected);
        // An empty line ends the table.
        QCOMPARE(ReadBytes("5,1\r\n10,0.8\r\n\r\n15,0.7\r\n", 2).size(), 2);
        QCOMPARE(ReadBytes("\r\n5,1\r\n", 2).size(), 0);
        QCOMPARE(ReadBytes("", 2).size(), 0);
        // A line of blanks is a row of empty cells and reading goes on.
        QCOMPARE(ReadBytes("5,1\r\n   \r\n15,0.7\r\n", 2),
                 (QList<QStringList>{{"5", "1"}, {"", ""}, {"15", "0.7"}}));
        // Lines ended by CR alone lose their first byte after the first line.
        QCOMPARE(ReadBytes("5,1\r10,0.8\r15,0.7", 2), (QList<QStringList>{{"5", "1"}, {"0", "0.8"}, {"5", "0.7"}}));
    }

    void cellsFitTheColumnCount()
    {
        QCOMPARE(ReadBytes("1,2,3\r\n4\r\n", 2), (QList<QStringList>{{"1", "2"}, {"4", ""}}));
        QCOMPARE(ReadBytes("1,2,3\r\n", 3), (QList<QStringList>{{"1", "2", "3"}}));
    }

    void aNulCutsTheLineAndLongLinesStayInTheirStorage()
    {
        QCOMPARE(ReadBytes(QByteArray("5,1\0junk\r\n10,0.8\r\n", 18), 2),
                 (QList<QStringList>{{"5", "1"}, {"10", "0.8"}}));
        const QByteArray longCell(400, 'x');
        const auto rows = ReadBytes(longCell + ",1\r\n5,2\r\n", 2);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].size(), ReferenceTable::MaxLineBytes);
        QCOMPARE(rows[1], (QStringList{"5", "2"}));
    }

    void textIsCodePage1251()
    {
        QCOMPARE(ReadBytes("\"\xE4\xEE 5\",1\r\n", 2), (QList<QStringList>{{"до 5", "1"}}));
    }

    void aMissingFileGivesNoTable()
    {
        QVERIFY(!ReferenceTable::ReadTable("/nonexistent/Lighting_1.kvh", 2).has_value());
    }
};

QTEST_GUILESS_MAIN(TestReferenceTable)
#include "tst_ReferenceTable.moc"
