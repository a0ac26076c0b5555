// The document as an Office Open XML package: [Content_Types].xml,
// _rels/.rels, word/document.xml, word/styles.xml and the document's
// relationships, zipped with libzip in memory.
#include "RegValue_Document.h"

#include <zip.h>

#include <cstdint>
#include <cstring>

namespace regvalue {

namespace {

// The page sides are those of A4 in twips, 1440 to the inch. With the side margins taken off, a
// landscape page leaves 16838 - 1134 - 567 = 15137 twips for the tables and a portrait page 10205.
constexpr int kTwipsLandscape = 16838;
constexpr int kTwipsPortrait = 11906;
constexpr int kMarginLeft = 1134;
constexpr int kMarginRight = 567;
constexpr int kMarginTopBottom = 851;
constexpr int kStampWidths[] = {150, 200, 110, 100, 440};
// The default size in stylesXml must stay equal to this, because a run of this size writes no size
// of its own.
constexpr int kTextHalfPoints = 20;  // the document's text: 10 points
// Indexed by title-block row minus one; the first entry is empty because row 1 carries the column
// captions instead.
const char* const kStampLabels[] = {"", "Разработал", "Проверил", "Утвердил", "Нормоконтролер"};

const char kNamespace[] = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// Appends one UTF-8 sequence of s at i when it is valid and allowed in XML 1.0.
size_t takeChar(const std::string& s, size_t i, std::string& out)
{
    // The result is the number of bytes used up, at least 1 even when nothing is appended, so the
    // loop in CleanText moves on.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            out += char(c);
        return 1;
    }
    int length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // A sequence cut short by the end of the string loses only its first byte here; the bytes left
    // over are judged one by one in later calls.
    if (length == 0 || i + size_t(length) > s.size())
        return 1;
    // The mask strips the length bits from the lead byte, and each following byte adds six bits:
    // D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
    uint32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + size_t(k)]);
        // Only the lead byte is skipped, so a good character right after a broken sequence
        // survives: E2 41 drops E2 and keeps the letter A.
        if ((next & 0xC0) != 0x80)
            return 1;
        code = (code << 6) | (next & 0x3F);
    }
    // An overlong form spells a small code in too many bytes, as E0 80 80 does for 0. Two-byte
    // ones need no test, since leads C0 and C1 were given length 0 above.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool allowed = !overlong && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)
                         && code != 0xFFFE && code != 0xFFFF;
    if (allowed)
        out.append(s, i, size_t(length));
    // A well-formed sequence for a forbidden code is skipped whole, so its tail bytes are not
    // looked at again.
    return size_t(length);
}

// Takes the bytes from `from` up to but not including `to`. Going byte by byte cannot damage UTF-8
// text, because every byte of a multi-byte character is 0x80 or more and matches no case.
void escaped(std::string& out, const std::string& text, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        switch (text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += text[i];
        }
    }
}

// One run of text: a line feed becomes a line break, a tab a tab stop; a
// carriage return goes (a CR LF pair is one line break). A size in half
// points other than the document's 10 points is the run's own.
void run(std::string& out, const std::string& text, bool bold = false, int halfPoints = kTextHalfPoints)
{
    // No run is written for an empty text, but the paragraph around it still is, and a table cell
    // must have one.
    if (text.empty())
        return;
    out += "<w:r>";
    // Properties appear only where the run differs from the styles' default. The schema fixes
    // their order: bold before the sizes.
    if (bold || halfPoints != kTextHalfPoints) {
        out += "<w:rPr>";
        if (bold)
            out += "<w:b/>";
        if (halfPoints != kTextHalfPoints)
            out += "<w:sz w:val=\"" + std::to_string(halfPoints) + "\"/><w:szCs w:val=\"" + std::to_string(halfPoints)
                   + "\"/>";
        out += "</w:rPr>";
    }
    size_t start = 0;
    // The loop goes one step past the end so that the last piece is written too: "ab\ncd" gives
    // the text ab, a break at index 2, and cd when i reaches 5.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        if (i < text.size() && c != '\n' && c != '\t' && c != '\r')
            continue;
        // Neighbouring control characters leave no piece between them, so no empty text element is
        // written. The preserve attribute keeps spaces at the ends of a piece, which a reader may
        // otherwise drop.
        if (i > start) {
            out += "<w:t xml:space=\"preserve\">";
            escaped(out, text, start, i);
            out += "</w:t>";
        }
        if (c == '\n')
            out += "<w:br/>";
        else if (c == '\t')
            out += "<w:tab/>";
        start = i + 1;
    }
    out += "</w:r>";
}

// keepNext: the paragraph stays on the page of the next one (in a table,
// its row stays with the next row).
void paragraph(std::string& out, const std::string& text, bool centred = false, bool bold = false,
               int halfPoints = kTextHalfPoints, bool keepNext = false)
{
    out += "<w:p>";
    // Paragraph properties must come before the runs, and keepNext before jc, as the schema orders
    // them.
    if (centred || keepNext) {
        out += "<w:pPr>";
        if (keepNext)
            out += "<w:keepNext/>";
        if (centred)
            out += "<w:jc w:val=\"center\"/>";
        out += "</w:pPr>";
    }
    run(out, text, bold, halfPoints);
    out += "</w:p>";
}


// Shares the width out by weight. Division rounds down, so the columns may fall a few twips short
// of the width; total is therefore summed from the columns, and the table width agrees with its
// grid. The weights must add up to more than 0.
Grid gridOf(const std::vector<int>& weights, int width)
{
    Grid grid;
    int sum = 0;
    for (int w : weights)
        sum += w;
    for (int w : weights)
        grid.twips.push_back(w * width / sum);
    for (int t : grid.twips)
        grid.total += t;
    return grid;
}

// Leaves the table element open: the caller adds the rows and the closing tag. The fixed layout
// makes a word processor keep these widths instead of resizing columns to their contents, so sizes
// chosen from the widths hold.
void tableStart(std::string& out, const Grid& grid)
{
    out += "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"" + std::to_string(grid.total)
           + "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (int t : grid.twips)
        out += "<w:gridCol w:w=\"" + std::to_string(t) + "\"/>";
    out += "</w:tblGrid>";
}

// Restart opens a cell that runs down, and Continue joins the cell above. A row still has to write
// its Continue cell, or the cells after it would shift left.
enum class VMerge { None, Restart, Continue };

// One cell spanning `span` grid columns from column `first` (0-based).
void cell(std::string& out, const Grid& grid, int first, int span, VMerge merge, const std::string& text,
          bool centred = false, int halfPoints = kTextHalfPoints, bool keepNext = false)
{
    // The spanned columns' sum serves twice: as the stated cell width and as the room in which
    // CellHalfPoints must fit the words.
    int width = 0;
    for (int c = first; c < first + span && c < int(grid.twips.size()); ++c)
        width += grid.twips[size_t(c)];
    out += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
    // The order inside the cell properties is fixed by the schema: width, span, then vertical
    // merge.
    if (span > 1)
        out += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
    if (merge == VMerge::Restart)
        out += "<w:vMerge w:val=\"restart\"/>";
    else if (merge == VMerge::Continue)
        out += "<w:vMerge/>";
    out += "</w:tcPr>";
    // A word wider than its cell takes a smaller size rather than break
    // inside itself.
    const std::string& shown = merge == VMerge::Continue ? std::string() : text;
    // A Continue cell gets an empty paragraph, so the "^" marker or a repeated text passed in for
    // it does not show.
    paragraph(out, shown, centred, false, CellHalfPoints(shown, width, halfPoints), keepNext);
    out += "</w:tc>";
}

// Turns the "<" and "^" markers of the layout into merged cells. Heading rows must be equally
// long, because the row below is read at the same column without a length check.
void headingRows(std::string& out, const Document& doc, const Grid& grid, int halfPoints)
{
    const std::vector<Row>& rows = doc.layout->headings;
    for (size_t r = 0; r < rows.size(); ++r) {
        out += "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>";
        const Row& row = rows[r];
        for (size_t c = 0; c < row.size();) {
            size_t span = 1;
            // The row {"A", "<", "<", "B"} gives A a span of 3, and c then jumps from 0 to 3 for
            // B. A block both wide and tall repeats its width below as "^", "<", so both rows span
            // the same columns.
            while (c + span < row.size() && row[c + span] == "<")
                ++span;
            VMerge merge = VMerge::None;
            if (row[c] == "^")
                merge = VMerge::Continue;
            else if (r + 1 < rows.size() && rows[r + 1][c] == "^")
                merge = VMerge::Restart;
            cell(out, grid, int(c), int(span), merge, row[c], true, halfPoints);
            c += span;
        }
        out += "</w:tr>";
    }
}

// Rows and columns count from 1, and a place outside the data reads as empty. That is ordinary
// here: a row that _Report skipped over has no cells at all. The shared empty string lets the
// result be a reference.
const std::string& textAt(const std::vector<Row>& rows, int row, int col)
{
    static const std::string none;
    if (row < 1 || row > int(rows.size()) || col < 1 || col > int(rows[size_t(row - 1)].size()))
        return none;
    return rows[size_t(row - 1)][size_t(col - 1)];
}

// Scheme: column 1 of the feeder rows is one cell, the switchboard's.
VMerge shieldMergeAt(const Document& doc, int row)
{
    // Feeder rows are counted from below the layout's heading rows, whether or not _AddHeaders was
    // called. Fewer than two rows leave nothing to join.
    const int first = doc.HeadingRows() + 1;
    if (doc.shieldMergeRows < 2 || row < first || row >= first + doc.shieldMergeRows || doc.mergedRows.count(row))
        return VMerge::None;
    // A row merged across the table interrupts the vertical cell. With 2 heading rows, 4 feeder
    // rows and row 5 merged, row 3 restarts, row 4 continues, row 5 stays out, and row 6, with no
    // neighbour left to join, is an ordinary cell.
    const bool continues = row > first && !doc.mergedRows.count(row - 1);
    if (continues)
        return VMerge::Continue;
    const bool next = row + 1 < first + doc.shieldMergeRows && !doc.mergedRows.count(row + 1);
    return next ? VMerge::Restart : VMerge::None;
}

void dataRow(std::string& out, const Document& doc, const Grid& grid, int row)
{
    out += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
    const int columns = doc.Columns();
    if (doc.mergedRows.count(row)) {
        // One cell across the table; what was written in the row stays, line by line.
        std::string text;
        // Texts in columns 1 and 3 become two lines of the single cell: the line feed put between
        // them turns into a break in run.
        for (int c = 1; c <= columns; ++c) {
            const std::string& t = textAt(doc.cells, row, c);
            if (t.empty())
                continue;
            if (!text.empty())
                text += '\n';
            text += t;
        }
        // A merged row titles the rows after it: it never ends a page.
        cell(out, grid, 0, columns, VMerge::None, text, false, kTextHalfPoints, row < doc.TableRows());
    } else {
        for (int c = 1; c <= columns; ++c)
            cell(out, grid, c - 1, 1, c == 1 ? shieldMergeAt(doc, row) : VMerge::None, textAt(doc.cells, row, c));
    }
    out += "</w:tr>";
}

// The title block's texts, row by row: the entries given, else the labels,
// the designation and, in the right column under it, the document's name.
std::vector<Row> stampTexts(const Document& doc)
{
    // At least five rows are laid out even when fewer were filled, so that every label has its
    // row; entries beyond row 5 add rows.
    const int rows = int(doc.stamp.size()) > 5 ? int(doc.stamp.size()) : 5;
    std::string name = doc.layout->title;
    if (!doc.shieldName.empty())
        name += "\n" + doc.shieldName;
    std::vector<Row> texts(size_t(rows), Row(5));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= 5; ++c) {
            std::string text = textAt(doc.stamp, r, c);
            // Captions and labels only fill places left empty, so a text given through _AReport
            // takes precedence over them. In row 1 the last column falls back to the designation
            // from _Footers.
            if (text.empty() && r == 1)
                text = c == 2 ? "Фамилия" : c == 3 ? "Подпись" : c == 4 ? "Дата" : c == 5 ? doc.designation : "";
            // The upper bound on r keeps the index inside kStampLabels when more than five rows
            // were given.
            if (text.empty() && c == 1 && r >= 2 && r <= 5)
                text = kStampLabels[r - 1];
            if (text.empty() && c == 5 && r >= 2)
                text = name;
            texts[size_t(r - 1)][size_t(c - 1)] = text;
        }
    }
    return texts;
}

void titleBlock(std::string& out, const Document& doc, int width)
{
    // The weights add up to 1000. On a portrait page of 10205 twips they give 1530, 2041, 1122,
    // 1020 and 4490, 10203 in all, before FitWords moves room between the columns.
    Grid grid = gridOf(std::vector<int>(std::begin(kStampWidths), std::end(kStampWidths)), width);
    const std::vector<Row> texts = stampTexts(doc);
    // «Нормоконтролер» is wider than its column on a portrait page.
    FitWords({}, texts, {}, 1, kTextHalfPoints, grid);
    tableStart(out, grid);
    const int rows = int(texts.size());
    for (int r = 1; r <= rows; ++r) {
        out += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        for (int c = 1; c <= 5; ++c) {
            const std::string& text = texts[size_t(r - 1)][size_t(c - 1)];
            // The document's name fills the right column under the designation.
            VMerge merge = VMerge::None;
            // stampTexts returns no fewer than five rows, so row 2 opens the tall cell and the
            // rows below continue it; the text of row 2 is the one shown.
            if (c == 5 && r >= 2)
                merge = r == 2 ? (rows > 2 ? VMerge::Restart : VMerge::None) : VMerge::Continue;
            // Each row keeps with the next: the block never straddles
            // pages, it goes whole to the next page where it does not fit.
            cell(out, grid, c - 1, 1, merge, text, c == 5, kTextHalfPoints, r < rows);
        }
        out += "</w:tr>";
    }
    out += "</w:tbl>";
}

std::string documentXml(const Document& doc)
{
    const bool landscape = doc.layout->landscape;
    const int pageWidth = landscape ? kTwipsLandscape : kTwipsPortrait;
    // The two page sides simply change places between the orientations.
    const int pageHeight = landscape ? kTwipsPortrait : kTwipsLandscape;
    const int width = pageWidth - kMarginLeft - kMarginRight;
    Grid grid = gridOf(doc.layout->widths, width);
    // The order matters: FitHeadings settles the heading size and may move column widths, and
    // FitWords then needs the headings' demand at that very size so as not to take their room
    // back. The grid must be final before tableStart, since the table grid and every cell repeat
    // its widths.
    const int headingSize = FitHeadings(doc.layout->headings, grid);
    // The cells' words, numbers above all, fit their columns where the
    // others can spare the room; a cell still too narrow takes a smaller size.
    FitWords(HeadingNeeds(doc.layout->headings, grid.twips.size(), headingSize), doc.cells, doc.mergedRows,
             doc.headings ? doc.HeadingRows() + 1 : 1, kTextHalfPoints, grid);

    std::string out;
    // Only an estimate to spare reallocations; the string grows past it when the texts are longer.
    out.reserve(size_t(doc.TableRows()) * size_t(doc.Columns()) * 160 + 8192);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ";
    out += kNamespace;
    out += "><w:body>";
    paragraph(out, doc.layout->title, true, true);
    if (!doc.shieldName.empty())
        paragraph(out, doc.shieldName, true, true);
    tableStart(out, grid);
    const int headings = doc.HeadingRows();
    const int rows = doc.TableRows();
    if (doc.headings)
        headingRows(out, doc, grid, headingSize);
    // With headings on, the layout's rows take the place of the first table rows, and anything
    // written there by _Report is not shown: with 2 heading rows and 5 table rows, rows 3 to 5
    // follow. With headings off, output starts at row 1.
    for (int r = doc.headings ? headings + 1 : 1; r <= rows; ++r)
        dataRow(out, doc, grid, r);
    if (rows == 0 && !doc.headings)
        dataRow(out, doc, grid, 1);  // a table holds at least one row
    out += "</w:tbl>";
    // Word joins two tables that have no paragraph between them, so this empty one keeps the title
    // block a table of its own.
    paragraph(out, std::string());
    // Entries written through _AReport bring out the title block even when _Footers was not
    // called.
    if (doc.titleBlock || !doc.stamp.empty()) {
        titleBlock(out, doc, width);
        paragraph(out, std::string());
    }
    // The section properties have to be the last element of the body. A landscape page needs both
    // the exchanged sides and the orient attribute.
    out += "<w:sectPr><w:pgSz w:w=\"" + std::to_string(pageWidth) + "\" w:h=\"" + std::to_string(pageHeight) + "\"";
    if (landscape)
        out += " w:orient=\"landscape\"";
    out += "/><w:pgMar w:top=\"" + std::to_string(kMarginTopBottom) + "\" w:right=\"" + std::to_string(kMarginRight)
           + "\" w:bottom=\"" + std::to_string(kMarginTopBottom) + "\" w:left=\"" + std::to_string(kMarginLeft)
           + "\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return out;
}

// The measuring code depends on these defaults: the font is the one TextTwips assumes, size 20
// equals kTextHalfPoints, and the 85-twip side margins are the ones counted in kCellPaddingTwips.
// Change them together, or words will be fitted to the wrong room.
std::string stylesXml()
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:styles ";
    out += kNamespace;
    out += "><w:docDefaults><w:rPrDefault><w:rPr>"
           "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"Times New Roman\" "
           "w:cs=\"Times New Roman\"/><w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/><w:lang w:val=\"ru-RU\"/>"
           "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
           "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/></w:style>"
           "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
           "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar>"
           "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"85\" w:type=\"dxa\"/><w:bottom w:w=\"0\" "
           "w:type=\"dxa\"/><w:right w:w=\"85\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
           "<w:style w:type=\"table\" w:styleId=\"TableGrid\"><w:name w:val=\"Table Grid\"/>"
           "<w:basedOn w:val=\"TableNormal\"/><w:tblPr><w:tblBorders>"
           "<w:top w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "<w:left w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "<w:bottom w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "<w:right w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "<w:insideV w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>"
           "</w:tblBorders></w:tblPr></w:style></w:styles>";
    return out;
}

// Each part of the package needs a type here, by extension or by name; a part added in
// BuildPackage needs a matching entry if plain XML is not its type.
const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

// A reader finds the main document by following this relationship, not by its file name.
const char kPackageRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// The target is relative to the word folder. Without this link the styles part would not be
// applied, and the tables would lose their borders and cell margins.
const char kDocumentRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";

// Only reads the error, so it has to be called before zip_error_fini releases it.
std::string zipError(zip_error_t* error)
{
    return std::string("не удалось упаковать документ: ") + zip_error_strerror(error);
}

}  // namespace

// The exported calls filter texts here before storing them, which is why the XML writers only
// escape. Line feeds and tabs pass through and are given their meaning in run.
std::string CleanText(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const std::string s(text);
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        i += takeChar(s, i, out);
    return out;
}

bool BuildPackage(const Document& doc, std::string& package, std::string& reason)
{
    // The parts stay alive until the archive is closed: libzip reads them then.
    const std::pair<const char*, std::string> parts[] = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRels},
        {"word/document.xml", documentXml(doc)},
        {"word/styles.xml", stylesXml()},
        {"word/_rels/document.xml.rels", kDocumentRels},
    };

    zip_error_t error;
    zip_error_init(&error);
    // An empty source that grows in memory; the archive is written into it instead of a file.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        reason = zipError(&error);
        zip_error_fini(&error);
        return false;
    }
    // On success the archive takes over the buffer; on failure it still belongs to this function
    // and is freed here.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        reason = zipError(&error);
        zip_source_free(buffer);
        zip_error_fini(&error);
        return false;
    }
    // This second reference outlives the archive, which drops its own when closed or discarded;
    // each return below must release it exactly once.
    zip_source_keep(buffer);  // the bytes are read out after the archive is closed
    bool ok = true;
    for (const auto& [name, data] : parts) {
        // The final 0 tells libzip not to free the bytes, since `parts` owns them.
        zip_source_t* part = zip_source_buffer(archive, data.data(), data.size(), 0);
        // zip_file_add takes over the part only when it succeeds, so a refused part is freed here.
        // The message is fetched before the archive is discarded, as it belongs to the archive.
        if (!part || zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            if (part)
                zip_source_free(part);
            reason = std::string("не удалось упаковать документ: ") + zip_strerror(archive);
            ok = false;
            break;
        }
    }
    // Compression and writing happen in this call, so it can fail even though every part was
    // added. A failed close leaves the archive open, and the branch below discards it.
    if (ok && zip_close(archive) < 0) {
        reason = std::string("не удалось упаковать документ: ") + zip_strerror(archive);
        ok = false;
    }
    if (!ok) {
        zip_discard(archive);
        zip_source_free(buffer);
        zip_error_fini(&error);
        return false;
    }
    zip_stat_t stat;
    // The finished size is needed to make room in the package, and a source must be opened before
    // it can be read.
    if (zip_source_stat(buffer, &stat) < 0 || zip_source_open(buffer) < 0) {
        reason = zipError(zip_source_error(buffer));
        zip_source_free(buffer);
        zip_error_fini(&error);
        return false;
    }
    package.resize(size_t(stat.size));
    const zip_int64_t read = zip_source_read(buffer, package.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    // A short read counts as a failure, because a cut-off zip cannot be opened. The package may
    // already have been resized by then, so the caller may use it only after true.
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        reason = "не удалось упаковать документ";
        return false;
    }
    return true;
}

}  // namespace regvalue
