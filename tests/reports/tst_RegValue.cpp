// The report library through its C interface: the cells of each kind land
// where the program writes them, the package is well-formed OOXML, and bad
// calls neither crash nor corrupt a document.
#include "RegValue.h"
#include "support/DocxReader.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray utf8(const QString& s) { return s.toUtf8(); }

void report(int doc, const QString& text, int row, int col) { _Report(doc, utf8(text).constData(), row, col); }

// Saves and releases the document; the document read back.
DocxDocument saveAndRead(int doc, const QString& path)
{
    const int saved = _SaveDocument(doc, QFile::encodeName(path).constData());
    _VisibleWord(doc);
    if (saved != 1)
        return {};
    return DocxDocument::Read(path);
}

// The title block as the program writes it.
void titleBlock(int doc, int form)
{
    int row = _Footers(doc, "ЭМ-01", form);
    for (const char* entry : {"Иванов", "Петров", "Сидоров", "Кузнецов"})
        _AReport(doc, entry, row++, 2);
}

// The documents converted to PDF into the folder by one headless run of
// LibreOffice with a profile of its own (a start costs far more than a
// document); what it wrote on its error output.
QByteArray convertToPdf(const QString& soffice, const QStringList& files, const QString& outDir)
{
    QTemporaryDir profile;
    QProcess convert;
    convert.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(),
                                       QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                       QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir}
                               + files);
    // Waited for as long as it runs: the test's limit catches one that never ends.
    if (!convert.waitForFinished(-1))
        return QByteArrayLiteral("LibreOffice could not be run: ") + convert.errorString().toUtf8();
    return convert.readAllStandardError();
}

}  // namespace

class TestRegValue : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void journalOfThreeRows()
    {
        const int doc = _CreateJournal(1, 4);
        QVERIFY(doc > 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 1; c <= 9; ++c)
                report(doc, QStringLiteral("r%1c%2").arg(r + 5).arg(c), r + 5, c);
        _AddHeaders(doc);
        titleBlock(doc, 1);
        const DocxDocument d = saveAndRead(doc, path("journal.docx"));
        QVERIFY(d.ok);
        for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml"})
            QVERIFY2(d.parts.contains(QString::fromLatin1(part)), part);
        QCOMPARE(d.tables.size(), 2);
        const DocxTable& t = d.tables[0];
        QVERIFY(t.rows.size() >= 7);
        for (int r = 5; r <= 7; ++r)
            for (int c = 1; c <= 9; ++c)
                QCOMPARE(t.text(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
        // Four heading rows repeat on every page; the laid columns repeat the
        // designed ones under their merged group cells.
        for (int r = 1; r <= 4; ++r)
            QVERIFY(t.rows[r - 1].header);
        QVERIFY(!t.rows[4].header);
        QCOMPARE(t.rows[1].at(4)->text, QStringLiteral("По проекту"));
        QCOMPARE(t.rows[1].at(4)->span, 3);
        QCOMPARE(t.rows[1].at(7)->text, QStringLiteral("Проложено"));
        QCOMPARE(t.rows[1].at(7)->span, 3);
        const QStringList under = {QStringLiteral("Марка"),
                                   QStringLiteral("Количество кабелей, сечение жил, кв.мм, напряжение, кВ"),
                                   QStringLiteral("Длина, м")};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(t.text(3, 4 + k), under[k]);
            QCOMPARE(t.text(3, 7 + k), under[k]);
        }
        QCOMPARE(t.text(1, 1), QStringLiteral("Маркировка кабеля"));
        QVERIFY(t.rows[2].at(1)->mergedWithAbove);
        // The title block: the designation, the entries in column 2 from the row _Footers gave.
        const DocxTable& stamp = d.tables[1];
        QCOMPARE(stamp.text(1, 5), QStringLiteral("ЭМ-01"));
        QCOMPARE(stamp.text(2, 2), QStringLiteral("Иванов"));
        QCOMPARE(stamp.text(3, 2), QStringLiteral("Петров"));
        QCOMPARE(stamp.text(4, 2), QStringLiteral("Сидоров"));
        QCOMPARE(stamp.text(5, 2), QStringLiteral("Кузнецов"));
        QCOMPARE(stamp.text(2, 1), QStringLiteral("Разработал"));
        QVERIFY(d.documentXml.contains("w:orient=\"landscape\""));
    }

    void documentXmlIsWellFormedForXmllint()
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed");
        for (int kind = 1; kind <= 6; ++kind) {
            const int doc = _CreateJournal(kind, 3);
            report(doc, QStringLiteral("A & B < C > \"D\"\nЕ"), 4, 1);
            _MergeColumns(doc, 5, kind);
            _AddHeaders(doc);
            titleBlock(doc, 4);
            _MergeColumnsShield(doc, 3);
            _AddNameShield(doc, "ЩР-1 <главный>");
            const DocxDocument d = saveAndRead(doc, path(QStringLiteral("kind%1.docx").arg(kind)));
            QVERIFY(d.ok);
            const QString xmlPath = path(QStringLiteral("kind%1.xml").arg(kind));
            QFile f(xmlPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(d.documentXml);
            f.close();
            QProcess lint;
            lint.start(xmllint, {QStringLiteral("--noout"), xmlPath});
            QVERIFY(lint.waitForFinished(-1));
            QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        }
    }

    void mergedRowIsOneCell()
    {
        const int doc = _CreateJournal(3, 8);
        report(doc, QStringLiteral("ЩР-1"), 3, 1);
        _MergeColumns(doc, 3, 3);
        for (int c = 1; c <= 9; ++c)
            report(doc, QString::number(c), 4, c);
        // F202-90 merges a block's name row before its name is written.
        const int form = _CreateJournal(6, 2);
        _MergeColumns(form, 4, 6);
        report(form, QStringLiteral("Секция 1"), 4, 1);
        _AddHeaders(doc);
        _AddHeaders(form);
        const DocxDocument d = saveAndRead(doc, path("merged.docx"));
        const DocxDocument f = saveAndRead(form, path("form.docx"));
        QCOMPARE(d.tables[0].rows[2].cells.size(), 1);
        QCOMPARE(d.tables[0].rows[2].cells[0].span, 9);
        QCOMPARE(d.tables[0].text(3, 1), QStringLiteral("ЩР-1"));
        QCOMPARE(d.tables[0].rows[3].cells.size(), 9);
        QCOMPARE(f.tables[0].rows[3].cells.size(), 1);
        QCOMPARE(f.tables[0].text(4, 1), QStringLiteral("Секция 1"));
        // Form F202-90 stands on a portrait page.
        QVERIFY(!f.documentXml.contains("w:orient=\"landscape\""));
        QVERIFY(f.documentXml.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\""));
    }

    void cyrillicAndLineFeedsSurvive()
    {
        const QString text = QStringLiteral("Ввод от трансформатора\nТМ-400/10\n---\n12,5 ёЁ");
        const int doc = _CreateJournal(5, 1);
        report(doc, text, 3, 16);
        _AddNameShield(doc, "ЩР-1");
        _MergeColumnsShield(doc, 1);
        const DocxDocument d = saveAndRead(doc, path("cyrillic.docx"));
        QCOMPARE(d.tables[0].text(3, 16), text);
        QVERIFY(d.paragraphs.contains(QStringLiteral("ЩР-1")));
    }

    // Bad calls are ignored: nothing crashes and the document stays sound.
    void badCallsAreIgnored()
    {
        QCOMPARE(_CreateJournal(0, 1), 0);
        QCOMPARE(_CreateJournal(7, 1), 0);
        _Report(424242, "x", 1, 1);
        _MergeColumns(424242, 1, 1);
        _AddHeaders(424242);
        QCOMPARE(_Footers(424242, "x", 1), 0);
        _AReport(424242, "x", 1, 1);
        _MergeColumnsShield(424242, 1);
        _AddNameShield(424242, "x");
        _VisibleWord(424242);
        QCOMPARE(_SaveDocument(424242, QFile::encodeName(path("none.docx")).constData()), 0);
        QVERIFY(!QFile::exists(path("none.docx")));

        const int doc = _CreateJournal(1, 2);
        _Report(doc, "zero row", 0, 1);
        _Report(doc, "zero column", 5, 0);
        _Report(doc, "beyond the columns", 5, 10);
        _Report(doc, nullptr, 5, 2);
        _AReport(doc, nullptr, 1, 1);
        _AddNameShield(doc, nullptr);
        _Footers(doc, nullptr, 1);
        _MergeColumns(doc, -3, 1);
        _MergeColumnsShield(doc, -1);
        _Report(doc, "kept", 5, 1);
        // XML forbids these characters and broken UTF-8: they go, the rest stays.
        _Report(doc, "a\x01" "b\x1f" "c\xff" "d\xc3" "e", 5, 3);
        // Beyond the announced rows the table grows.
        _Report(doc, "far", 40, 9);
        QCOMPARE(_SaveDocument(doc, nullptr), 0);
        const DocxDocument d = saveAndRead(doc, path("sound.docx"));
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        QCOMPARE(t.rows.size(), 40);
        QCOMPARE(t.text(5, 1), QStringLiteral("kept"));
        QCOMPARE(t.text(5, 2), QString());
        QCOMPARE(t.text(5, 3), QStringLiteral("abcde"));
        QCOMPARE(t.text(40, 9), QStringLiteral("far"));
        // A released handle names nothing any more.
        QCOMPARE(_SaveDocument(doc, QFile::encodeName(path("again.docx")).constData()), 0);
    }

    // A failed save says why and leaves nothing behind; a save replaces the file whole.
    void saveReplacesOrFailsCleanly()
    {
        const QString target = path("replace.docx");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        int doc = _CreateJournal(4, 1);
        report(doc, QStringLiteral("Трансформаторы"), 2, 1);
        QCOMPARE(_SaveDocument(doc, QFile::encodeName(target).constData()), 1);
        QCOMPARE(QString::fromUtf8(_LastError()), QString());
        QCOMPARE(DocxDocument::Read(target).tables[0].text(2, 1), QStringLiteral("Трансформаторы"));

        QCOMPARE(_SaveDocument(doc, QFile::encodeName(path("missing/folder/x.docx")).constData()), 0);
        QVERIFY(QString::fromUtf8(_LastError()).contains(QStringLiteral("не существует")));
        _VisibleWord(doc);
        QCOMPARE(QDir(dir_.path()).entryList(QStringList{QStringLiteral(".regvalue-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A save on a full disk once could leave a cut document in place: now it
    // fails with the reason, the previous document stays byte for byte and
    // no temporary file is left.
    void saveOnAFullDiskKeepsThePreviousDocument_data()
    {
        QTest::addColumn<bool>("fillFirst");  // no room at all, or room for part of the document
        QTest::newRow("the disk full before the save") << true;
        QTest::newRow("the document larger than the room") << false;
    }
    void saveOnAFullDiskKeepsThePreviousDocument()
    {
        QFETCH(bool, fillFirst);
        SmallDisk disk(16);  // four pages: the document of 4000 rows takes more
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.WhyNot()));
        const QString target = disk.Path(QStringLiteral("journal.docx"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        const QByteArray previous = "the previous document";
        QCOMPARE(old.write(previous), previous.size());
        old.close();

        const int rows = fillFirst ? 2 : 4000;
        const int doc = _CreateJournal(4, rows);
        for (int row = 1; row <= rows; ++row)
            report(doc, QStringLiteral("Позиция %1 %2").arg(row).arg(quint64(row) * 2654435761u, 0, 36), row + 1, 1);
        if (fillFirst)
            disk.Fill();
        QCOMPARE(_SaveDocument(doc, QFile::encodeName(target).constData()), 0);
        _VisibleWord(doc);
        QCOMPARE(QString::fromUtf8(_LastError()), QStringLiteral("на диске нет места"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), previous);
        const QStringList left = fillFirst ? QStringList{".filler", "journal.docx"} : QStringList{"journal.docx"};
        QCOMPARE(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    }

    // Fault guarded: LibreOffice broke headings inside a word («Единица
    // измере-ния», «Коли-чество»): a column was narrower than a word of its
    // heading. Every heading word, measured in the document's font (Times New
    // Roman's metrics, which Liberation Serif keeps), fits its cell within the
    // cell's margins (85 twips a side), and the table keeps the page's width.
    void headingWordsFitTheirCells_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tableTwips");  // the page less its margins
        QTest::newRow("cable journal") << 1 << 15137;
        QTest::newRow("RTM load table") << 2 << 15137;
        QTest::newRow("SP load table") << 3 << 15137;
        QTest::newRow("bill of materials") << 4 << 15137;
        QTest::newRow("switchboard scheme") << 5 << 15137;
        QTest::newRow("F202-90, portrait") << 6 << 10205;
    }
    void headingWordsFitTheirCells()
    {
        QFETCH(int, kind);
        QFETCH(int, tableTwips);
        const QString fontFile = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
        if (!QFile::exists(fontFile))
            QSKIP("Liberation Serif is not installed (fonts-liberation2)");
        const QRawFont font(fontFile, 1000);
        QVERIFY(font.isValid());
        const int doc = _CreateJournal(kind, 1);
        _AddHeaders(doc);
        const DocxDocument d = saveAndRead(doc, path(QStringLiteral("headings%1.docx").arg(kind)));
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        int total = 0;
        for (int w : t.columnTwips)
            total += w;
        QVERIFY2(std::abs(total - tableTwips) <= t.columnTwips.size(), qPrintable(QString::number(total)));
        // The headings' size in half points: their runs' own, else the document's 20.
        int halfPoints = 20;
        const QString xml = QString::fromUtf8(d.documentXml);
        const QString firstHeading = xml.mid(xml.indexOf(QStringLiteral("<w:tblHeader/>")));
        const auto size = QRegularExpression(QStringLiteral("^(?:(?!</w:tr>).)*?<w:sz w:val=\"(\\d+)\"/>"))
                              .match(firstHeading);
        if (size.hasMatch())
            halfPoints = size.captured(1).toInt();
        QVERIFY(halfPoints >= 14);
        auto twips = [&](const QString& word) {
            double thousandths = 0;
            const QList<quint32> glyphs = font.glyphIndexesForString(word);
            for (const QPointF& advance : font.advancesForGlyphIndexes(glyphs))
                thousandths += advance.x();
            return thousandths * halfPoints * 10 / 1000;
        };
        int headings = 0;
        for (const DocxRow& row : t.rows) {
            if (!row.header)
                continue;
            ++headings;
            int first = 0;
            for (const DocxCell& cell : row.cells) {
                int width = 0;
                for (int c = first; c < first + cell.span && c < t.columnTwips.size(); ++c)
                    width += t.columnTwips[c];
                first += cell.span;
                for (const QString& word : cell.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    QVERIFY2(twips(word) + 2 * 85 <= width,
                             qPrintable(QStringLiteral("«%1» needs %2 twips of a cell of %3")
                                            .arg(word).arg(twips(word) + 2 * 85).arg(width)));
            }
        }
        QVERIFY(headings > 0);
    }

    // One LibreOffice run converts the six kinds: a start of LibreOffice
    // costs far more than a document.
    void everyKindConvertsWithLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QStringList files;
        for (int kind = 1; kind <= 6; ++kind) {
            const int doc = _CreateJournal(kind, 2);
            report(doc, QStringLiteral("Ячейка"), 7, 1);
            _MergeColumns(doc, 8, kind);
            _AddHeaders(doc);
            titleBlock(doc, 4);
            const QString file = path(QStringLiteral("convert%1.docx").arg(kind));
            QVERIFY(saveAndRead(doc, file).ok);
            files << file;
        }
        QTemporaryDir out;
        const QByteArray errors = convertToPdf(soffice, files, out.path());
        for (int kind = 1; kind <= 6; ++kind)
            QVERIFY2(QFile::exists(out.filePath(QStringLiteral("convert%1.pdf").arg(kind))), errors.constData());
    }

    // Fault guarded: the title block broke across pages (its first rows
    // under the table, the rest on the next page) in the bill of materials
    // and the switchboard scheme. Bills of 32 to 36 rows, where the block
    // meets the page's end one row further each time, are converted by
    // LibreOffice in one run: every entry of the block is on one page.
    void titleBlockIsNeverSplitByAPage()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (soffice.isEmpty() || pdftotext.isEmpty())
            QSKIP("LibreOffice (soffice) or pdftotext (poppler-utils) is not installed");
        const QList<int> counts = {32, 33, 34, 35, 36};
        QStringList files;
        for (int rows : counts) {
            const int doc = _CreateJournal(4, rows);
            for (int r = 0; r < rows; ++r)
                for (int c = 2; c <= 9; ++c)
                    report(doc, QStringLiteral("р%1 с%2").arg(r).arg(c), r + 2, c);
            _AddHeaders(doc);
            titleBlock(doc, 4);
            const QString file = path(QStringLiteral("stamp%1.docx").arg(rows));
            QVERIFY(saveAndRead(doc, file).ok);
            files << file;
        }
        QTemporaryDir out;
        const QByteArray errors = convertToPdf(soffice, files, out.path());
        const QStringList entries = {"ЭМ-01", "Иванов", "Петров", "Сидоров", "Кузнецов"};
        int pagesTurned = 0;
        for (int rows : counts) {
            const QString pdf = out.filePath(QStringLiteral("stamp%1.pdf").arg(rows));
            QVERIFY2(QFile::exists(pdf), errors.constData());
            QProcess text;
            text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(-1));
            // pdftotext ends each page with a form feed.
            const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'));
            pagesTurned += pages.size() > 2 ? 1 : 0;
            QSet<int> on;
            QStringList where;
            for (const QString& entry : entries)
                for (int p = 0; p < pages.size(); ++p)
                    if (pages[p].contains(entry)) {
                        on.insert(p);
                        where << QStringLiteral("%1 on page %2").arg(entry).arg(p + 1);
                    }
            QCOMPARE(where.size(), entries.size());
            QVERIFY2(on.size() == 1, qPrintable(QStringLiteral("%1 rows: %2").arg(rows).arg(where.join(", "))));
        }
        // The counts reach a second page: the block had a page's end to meet.
        QVERIFY(pagesTurned > 0);
    }

    // Fault guarded: LibreOffice broke numbers inside themselves where a
    // column was narrower than its number («0,5/1,7|3», «2,4|9» in the RTM
    // table, «11,3|6» in the switchboard scheme, «Нормоконтроле|р» in the
    // title block of F202-90's portrait page). Each kind is filled with the
    // numbers its columns take in the examples, converted by LibreOffice in
    // one run, and every number and label is found whole on a line of the
    // PDF's text.
    void numbersStayWholeInLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (soffice.isEmpty() || pdftotext.isEmpty())
            QSKIP("LibreOffice (soffice) or pdftotext (poppler-utils) is not installed");
        // Each kind's first data row and its cells.
        const QList<QPair<int, QStringList>> kinds = {
            {5, {"К-12", "Щит ШР-2", "В1 (Вытяжн.)", "ВВГнг-LS", "1(5x16) 0,66", "142,5", "ВВГнг-LS", "1(5x16) 0,66",
                 "142,5"}},
            {6, {"Итого: силовая нагрузка", "18", "7,5 - 22", "161", "0,12", "0,5/1,73", "70,26", "58,77", "1831",
                 "14", "2,49", "71,66", "58,77", "92,68", "140,42"}},
            {3, {"Освещение", "24", "52,8", "0,95", "0,98", "60,19", "11,98", "61,37", "92,99"}},
            {2, {"", "Насос, 22 кВт", "АИР180M4", "123456", "Завод", "шт", "2", "0,37", ""}},
            {3, {"ЩР-1", "ВА 3P D40 40/40", "", "", "", "", "К-12", "ВВГнг", "5x16", "142,5", "", "", "QF12",
                 "11,36", "140,42", "Ввод от\nЩит КРУ"}},
            {4, {"Силовая нагрузка 0,4 кВ", "0,98 / 0,2", "247,39", "252,39", "252,39", "1 x 160"}},
        };
        QStringList files;
        for (int kind = 1; kind <= 6; ++kind) {
            const auto& [row, cells] = kinds[kind - 1];
            const int doc = _CreateJournal(kind, 1);
            for (int c = 0; c < cells.size(); ++c)
                report(doc, cells[c], row, c + 1);
            _AddHeaders(doc);
            titleBlock(doc, 4);
            const QString file = path(QStringLiteral("numbers%1.docx").arg(kind));
            QVERIFY(saveAndRead(doc, file).ok);
            files << file;
        }
        QTemporaryDir out;
        const QByteArray errors = convertToPdf(soffice, files, out.path());
        for (int kind = 1; kind <= 6; ++kind) {
            const QString pdf = out.filePath(QStringLiteral("numbers%1.pdf").arg(kind));
            QVERIFY2(QFile::exists(pdf), errors.constData());
            QProcess text;
            text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(-1));
            const QString lines = QString::fromUtf8(text.readAllStandardOutput());
            QStringList words{QStringLiteral("Нормоконтролер")};
            for (const QString& cell : kinds[kind - 1].second)
                if (cell.contains(QRegularExpression(QStringLiteral("\\d"))))
                    words << cell.split(QRegularExpression(QStringLiteral("[ \\n]")), Qt::SkipEmptyParts);
            for (const QString& word : words)
                QVERIFY2(lines.contains(word), qPrintable(QStringLiteral("kind %1: «%2» is not whole in\n%3")
                                                               .arg(kind).arg(word, lines)));
        }
    }
};

QTEST_MAIN(TestRegValue)
#include "tst_RegValue.moc"
