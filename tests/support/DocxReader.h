#pragma once
// Reads back a .docx written by the report library: the package's part
// names, word/document.xml and its tables (cells with their spans, merges
// and texts; a line break reads as LF).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

struct DocxCell {
    QString text;
    int span = 1;
    bool mergedWithAbove = false;  // a continued vertical merge
};

struct DocxRow {
    QList<DocxCell> cells;
    bool header = false;  // repeats at the top of each page

    // The cell covering grid column col (1-based), or nullptr.
    const DocxCell* at(int col) const
    {
        int first = 1;
        for (const DocxCell& c : cells) {
            if (col >= first && col < first + c.span)
                return &c;
            first += c.span;
        }
        return nullptr;
    }
    // The text at grid column col ("" when none).
    QString text(int col) const
    {
        const DocxCell* c = at(col);
        return c ? c->text : QString();
    }
};

struct DocxTable {
    QList<DocxRow> rows;
    QList<int> columnTwips;  // the grid's column widths
    // Row row (1-based) at column col.
    QString text(int row, int col) const
    {
        return row >= 1 && row <= rows.size() ? rows[row - 1].text(col) : QString();
    }
};

struct DocxDocument {
    bool ok = false;
    QStringList parts;
    QByteArray documentXml;
    QList<DocxTable> tables;
    QStringList paragraphs;  // texts of the paragraphs outside tables

    static QByteArray ReadPart(zip_t* archive, const char* name)
    {
        zip_stat_t st;
        if (zip_stat(archive, name, 0, &st) != 0)
            return {};
        zip_file_t* f = zip_fopen(archive, name, 0);
        if (!f)
            return {};
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        return bytes;
    }

    static DocxDocument Read(const QString& path)
    {
        DocxDocument doc;
        int error = 0;
        zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
        if (!archive)
            return doc;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
            doc.parts << QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        doc.documentXml = ReadPart(archive, "word/document.xml");
        zip_close(archive);
        doc.ok = doc.Parse();
        return doc;
    }

    bool Parse()
    {
        QXmlStreamReader xml(documentXml);
        int depth = 0;  // table nesting
        DocxTable* table = nullptr;
        DocxRow* row = nullptr;
        DocxCell* cell = nullptr;
        QString paragraph;
        bool inParagraph = false;
        while (!xml.atEnd()) {
            xml.readNext();
            const QStringView name = xml.name();
            if (xml.isStartElement()) {
                if (name == u"tbl") {
                    ++depth;
                    tables.append(DocxTable());
                    table = &tables.last();
                } else if (name == u"tr" && table) {
                    table->rows.append(DocxRow());
                    row = &table->rows.last();
                } else if (name == u"tblHeader" && row) {
                    row->header = true;
                } else if (name == u"tc" && row) {
                    row->cells.append(DocxCell());
                    cell = &row->cells.last();
                } else if (name == u"gridCol" && table) {
                    table->columnTwips.append(xml.attributes().value(QStringLiteral("w:w")).toInt());
                } else if (name == u"gridSpan" && cell) {
                    cell->span = xml.attributes().value(QStringLiteral("w:val")).toInt();
                } else if (name == u"vMerge" && cell) {
                    cell->mergedWithAbove = xml.attributes().value(QStringLiteral("w:val")) != u"restart";
                } else if (name == u"p") {
                    if (cell && !cell->text.isEmpty())
                        cell->text += '\n';
                    inParagraph = true;
                    paragraph.clear();
                } else if (name == u"t") {
                    const QString t = xml.readElementText();
                    if (cell)
                        cell->text += t;
                    else
                        paragraph += t;
                } else if (name == u"br") {
                    if (cell)
                        cell->text += '\n';
                    else
                        paragraph += '\n';
                }
            } else if (xml.isEndElement()) {
                if (name == u"tbl") {
                    --depth;
                    table = nullptr;
                    row = nullptr;
                } else if (name == u"tr") {
                    row = nullptr;
                } else if (name == u"tc") {
                    cell = nullptr;
                } else if (name == u"p" && inParagraph) {
                    if (depth == 0)
                        paragraphs << paragraph;
                    inParagraph = false;
                }
            }
        }
        return !xml.hasError();
    }
};
