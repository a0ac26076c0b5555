#pragma once
// The inner model of a report-library document and the parts that lay it
// out and write it.
#include <set>
#include <string>
#include <vector>

namespace regvalue {

using Row = std::vector<std::string>;

// The fixed look of one document kind.
struct KindLayout {
    const char* title;           // the document's heading line
    bool landscape;
    std::vector<int> widths;     // relative column widths; their count is the column count
    // Heading rows, top first: "<" continues the cell to its left (one cell
    // across), "^" continues the cell above (one cell down).
    std::vector<Row> headings;
};

// The layout of a kind (1..6), or nullptr.
const KindLayout* LayoutOf(int kind);

struct Document {
    int kind = 0;
    int announcedRows = 0;
    const KindLayout* layout = nullptr;
    std::vector<Row> cells;          // table rows from row 1; rows grow on demand
    std::set<int> mergedRows;        // rows made one cell across
    bool headings = false;           // _AddHeaders called
    int shieldMergeRows = 0;         // _MergeColumnsShield: feeder rows whose column 1 is one cell
    std::string shieldName;
    bool titleBlock = false;         // _Footers called
    std::string designation;
    std::vector<Row> stamp;          // title-block rows from row 1

    int Columns() const { return int(layout->widths.size()); }
    int HeadingRows() const { return int(layout->headings.size()); }
    int TableRows() const;
};

// The widths of a document's table columns in twips, and their sum.
struct Grid {
    std::vector<int> twips;
    int total = 0;
};

// The width in twips a text takes in the document's font (Times New Roman,
// or a font of its metrics) at a size in half points; a character of no
// known width counts as wide as the em.
int TextTwips(const std::string& utf8, int halfPoints);
// The widest word (a run between spaces and line breaks) of a text, in twips.
int WidestWordTwips(const std::string& utf8, int halfPoints);
// The twips a cell's text loses to its margins and borders.
constexpr int kCellPaddingTwips = 2 * 85 + 30;
// The smallest size a cell's text takes to keep its words whole: 6 points.
constexpr int kSmallestCellHalfPoints = 12;
// What each column needs for the heading words at the size: a cell across
// several columns shares its need among them.
std::vector<int> HeadingNeeds(const std::vector<Row>& headings, size_t columns, int halfPoints);
// Widens the columns narrower than their need to it, the others giving in
// proportion to what they can spare above theirs; false, and the grid as it
// was, when all of them cannot give enough. The grid keeps its total.
bool WidenTo(const std::vector<int>& need, Grid& grid);
// Makes every heading word fit its column, so that no heading breaks inside
// a word: the columns are widened as far as the others can give, and where
// all of them cannot, the headings take a smaller size (down to 7 points).
// Returns the headings' size in half points; the grid keeps its total.
int FitHeadings(const std::vector<Row>& headings, Grid& grid);
// Makes room for the words of the table's cells (rows from firstRow, the
// merged rows left out) at the size, beside the headings' need: the columns
// are widened when the others can give it all, else left as they are.
void FitWords(const std::vector<int>& headingNeed, const std::vector<Row>& rows, const std::set<int>& mergedRows,
              int firstRow, int halfPoints, Grid& grid);
// The size, from halfPoints down to 6 points, at which the text's widest
// word fits a cell of that width, so that no word processor breaks a number
// or a word inside itself; 6 points when none does.
int CellHalfPoints(const std::string& text, int widthTwips, int halfPoints);

// A text as the document may hold it: invalid UTF-8 and characters XML 1.0
// forbids are dropped.
std::string CleanText(const char* text);

// The document's parts as a .docx package in memory; false with a reason.
bool BuildPackage(const Document& doc, std::string& package, std::string& reason);

}  // namespace regvalue
