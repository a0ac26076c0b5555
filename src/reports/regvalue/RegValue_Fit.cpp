// Heading columns wide enough for their words. A word processor breaks a
// word that is wider than its cell wherever the cell ends («измере-ния»),
// so each heading word is measured in the document's font and its column
// made to hold it, the other columns giving what they can spare.
#include "RegValue_Document.h"

#include <algorithm>
#include <cstdint>

namespace regvalue {

namespace {

// Advances of Times New Roman in thousandths of the em (the metrics every
// font that stands in for it keeps): the printable ASCII characters from
// the space, then А … я.
constexpr int16_t kAscii[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611, 556, 722,
    722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333,
    278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr int16_t kCyrillic[64] = {
    722, 574, 667, 578, 682, 611, 896,  501, 722, 722, 667, 678, 889, 722, 722, 722,
    556, 667, 611, 708, 790, 722, 722,  650, 1009, 1009, 706, 872, 574, 660, 1028, 667,
    444, 509, 472, 410, 509, 444, 691,  395, 535, 535, 486, 499, 633, 535, 500, 535,
    500, 444, 437, 500, 648, 500, 535,  503, 770, 770, 517, 672, 456, 429, 747, 460};

int advanceOf(uint32_t code)
{
    if (code >= 32 && code < 127)
        return kAscii[code - 32];
    if (code >= 0x410 && code < 0x450)
        return kCyrillic[code - 0x410];
    if (code == 0x401)
        return 611;  // Ё
    if (code == 0x451)
        return 444;  // ё
    return 1000;
}

// The next code point of valid UTF-8 at i (the text is clean), and its length.
uint32_t decode(const std::string& s, size_t i, size_t& length)
{
    const auto c = static_cast<unsigned char>(s[i]);
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + length > s.size()) {
        length = 1;
        return c;
    }
    uint32_t code = length == 1 ? c : c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return code;
}

// Thousandths of the em to twips at the size: 1 pt = 20 twips, a half point 10.
int twips(int64_t thousandths, int halfPoints) { return int((thousandths * halfPoints * 10 + 999) / 1000); }

}  // namespace

int TextTwips(const std::string& utf8, int halfPoints)
{
    int64_t sum = 0;
    for (size_t i = 0, length = 0; i < utf8.size(); i += length)
        sum += advanceOf(decode(utf8, i, length));
    return twips(sum, halfPoints);
}

int WidestWordTwips(const std::string& utf8, int halfPoints)
{
    int64_t widest = 0;
    int64_t word = 0;
    for (size_t i = 0, length = 0; i <= utf8.size(); i += length) {
        length = 1;
        const uint32_t code = i < utf8.size() ? decode(utf8, i, length) : uint32_t(' ');
        if (code == ' ' || code == '\n' || code == '\t' || code == '\r') {
            widest = std::max(widest, word);
            word = 0;
        } else {
            word += advanceOf(code);
        }
    }
    return twips(widest, halfPoints);
}

std::vector<int> HeadingNeeds(const std::vector<Row>& headings, size_t columns, int halfPoints)
{
    std::vector<int> need(columns, 0);
    for (const Row& row : headings) {
        for (size_t c = 0; c < row.size() && c < columns;) {
            size_t span = 1;
            while (c + span < row.size() && row[c + span] == "<")
                ++span;
            if (row[c] != "^" && row[c] != "<") {
                const int cellNeed = WidestWordTwips(row[c], halfPoints) + kCellPaddingTwips;
                for (size_t k = c; k < c + span && k < columns; ++k)
                    need[k] = std::max(need[k], int((cellNeed + int(span) - 1) / int(span)));
            }
            c += span;
        }
    }
    return need;
}

bool WidenTo(const std::vector<int>& need, Grid& grid)
{
    const size_t columns = grid.twips.size();
    int64_t short_ = 0;
    int64_t spare = 0;
    for (size_t c = 0; c < columns && c < need.size(); ++c) {
        if (need[c] > grid.twips[c])
            short_ += need[c] - grid.twips[c];
        else
            spare += grid.twips[c] - need[c];
    }
    if (short_ == 0)
        return true;
    if (short_ > spare)
        return false;
    // The narrow columns take their need; the others give in proportion
    // to what they can spare.
    int64_t given = 0;
    size_t lastGiver = columns;
    for (size_t c = 0; c < columns && c < need.size(); ++c) {
        if (need[c] > grid.twips[c]) {
            grid.twips[c] = need[c];
        } else if (spare > 0) {
            const int64_t give = (grid.twips[c] - need[c]) * short_ / spare;
            grid.twips[c] -= int(give);
            given += give;
            lastGiver = c;
        }
    }
    // Rounding: the last column that gave settles the total.
    if (lastGiver < columns)
        grid.twips[lastGiver] -= int(short_ - given);
    return true;
}

int FitHeadings(const std::vector<Row>& headings, Grid& grid)
{
    const size_t columns = grid.twips.size();
    for (int halfPoints = 20; halfPoints >= 14; halfPoints -= 2) {
        const std::vector<int> need = HeadingNeeds(headings, columns, halfPoints);
        if (WidenTo(need, grid))
            return halfPoints;
        if (halfPoints > 14)
            continue;
        // Too many words even at the smallest size: the width is shared
        // out by need, so that every column falls short alike.
        int64_t needed = 0;
        for (int n : need)
            needed += n;
        int used = 0;
        for (size_t c = 0; c < columns; ++c) {
            grid.twips[c] = int(int64_t(need[c]) * grid.total / needed);
            used += grid.twips[c];
        }
        grid.twips[columns - 1] += grid.total - used;
        return halfPoints;
    }
    return 14;
}

void FitWords(const std::vector<int>& headingNeed, const std::vector<Row>& rows, const std::set<int>& mergedRows,
              int firstRow, int halfPoints, Grid& grid)
{
    // A heading the columns could not make room for asks no more than its
    // column has: it must not stand in the way of the cells' words.
    std::vector<int> need(grid.twips.size(), 0);
    for (size_t c = 0; c < need.size() && c < headingNeed.size(); ++c)
        need[c] = std::min(headingNeed[c], grid.twips[c]);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (mergedRows.count(int(r) + 1) || int(r) + 1 < firstRow)
            continue;
        for (size_t c = 0; c < rows[r].size() && c < need.size(); ++c)
            if (!rows[r][c].empty())
                need[c] = std::max(need[c], WidestWordTwips(rows[r][c], halfPoints) + kCellPaddingTwips);
    }
    WidenTo(need, grid);
}

int CellHalfPoints(const std::string& text, int widthTwips, int halfPoints)
{
    int size = halfPoints;
    while (size > kSmallestCellHalfPoints && WidestWordTwips(text, size) + kCellPaddingTwips > widthTwips)
        --size;
    return size;
}

}  // namespace regvalue
