// How far right each consumer group's labels may run on the scheme: up to
// the nearest symbol, feeder, board or link line beside them. The points
// are kept by lanes of heights and the link lines by bands of heights and
// their x there, so a group looks only at what stands near it: a tree's
// long board-to-board links, which cross the heights of many rows, cost
// each group the few that pass near its x, not all of them.
#include "scheme/drawingSh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The space kept between a label's end and the next group's symbol.
const int kLabelGap = 3;

// With nothing beside them, a group's labels run as far as if the next
// group stood this many grid steps on: a socket group's device name
// («Розетка 1-местная с заземлением 16 А», 229 px) is then whole.
const int kFreeSteps = 3;

// A point drawing spanning more grid steps of heights than this is kept as
// a vertical line, not entered under each step.
const int kTallSteps = 64;

// The grid steps of group heights in one band of link lines, and the
// widest (in grid steps) a line's stretch across a band is looked for by
// its left end; a wider one (a line nearly level) is looked at by every
// group of the band.
const int kBandSteps = 8;
const int kNarrowSteps = 2;

int floorDivision(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// A coordinate read from a project, kept where sums of a few of them
// cannot overflow (a scheme is some 10⁵ px across).
int saneCoordinate(int v)
{
    const int bound = 1 << 28;
    return std::clamp(v, -bound, bound);
}

}  // namespace

int LabelRooms::Before(int stemX, int s)
{
    // A group's symbol reaches s / 10 to the left of its stem.
    return stemX - s / 10 - kLabelGap;
}

int TDrawingShield::LabelRoom(int labelX, int x, int s) { return LabelRooms::Before(x + s, s) - labelX; }

LabelRooms::LabelRooms(const ElementRows& rows, int s, int width, const QSet<int>& without)
    : s_(std::max(s, 1)), width_(width)
{
    const auto skip = [&](const ElementRow& row) { return without.contains(row.id); };
    for (const ElementRow& row : rows.Rows()) {
        if (skip(row))
            continue;
        const int xc = saneCoordinate(row.XConnect);
        const int yc = saneCoordinate(row.YConnect);
        const ElementRow* to = rows.Find(row.idConnectionToFider);
        const bool fed = to != nullptr && !skip(*to);
        const bool linksBoard = fed && !ElementType::IsConsumerGroup(to->Type);
        // Anything but a group reaches s / 10 left of its point (an arrow, a
        // bus's end, a trunk link's turn).
        const int left = xc - s / 10;
        if (ElementType::IsConsumerGroup(row.Type)) {
            Add(xc, yc - s / 4, yc + (3 * s) / 4);
            continue;  // its link is its feeder's
        }
        if (row.Type == ElementType::Shield || row.Type == ElementType::KpyPanelShield) {
            // The bus and its caption about the board's Y.
            const int x = saneCoordinate(row.X) - s / 10;
            const int y = saneCoordinate(row.Y);
            Add(x, y - s / 2, y + s / 5);
        } else if (row.Type == ElementType::Fider) {
            const ElementRow* board = rows.Find(row.Parent);
            const int bus = board != nullptr ? saneCoordinate(board->Y) : yc;
            if (board != nullptr && yc > bus)
                // An outgoing feeder: its devices hang from the bus down to its
                // point; a link to a board writes its cable a little below.
                Add(left, bus, yc + (linksBoard ? s / 3 : 0));
            else
                // An input: its cable written above its point, its devices
                // down to the bus.
                Add(left, yc - s / 3, board != nullptr ? bus : yc + s / 2);
        } else {
            Add(left, yc - s, yc + s);
        }
        // A connected feeder's link runs straight from its point to the
        // point of what it feeds, a board's first input or a group, at any
        // slope (a second input is marked by arrows, no line).
        if (fed && row.isConnectionFider && to->IndexInFider == 0)
            AddSegment(xc, yc, saneCoordinate(to->XConnect), saneCoordinate(to->YConnect));
    }
    for (auto& lane : lanes_)
        std::sort(lane.begin(), lane.end(), [](const Obstacle& a, const Obstacle& b) { return a.X < b.X; });
    for (StretchIndex& band : narrowBands_)
        Index(band);
    for (StretchIndex& lane : wideLanes_)
        Index(lane);
}

int LabelRooms::Bucket(int y) const { return floorDivision(y, s_); }

int LabelRooms::BandOf(int y) const { return floorDivision(y, kBandSteps * s_); }

void LabelRooms::Add(int x, int top, int bottom)
{
    // A group's labels stand from a quarter step above its point to three
    // quarters below: the drawing from top to bottom is in the way of the
    // groups whose points lie strictly between these heights.
    const Obstacle obstacle{x, top - (3 * s_) / 4, bottom + s_ / 4};
    const int first = Bucket(obstacle.Low + 1);
    const int last = Bucket(obstacle.High - 1);
    if (last - first >= kTallSteps) {
        AddSegment(x, top, x, bottom);
        return;
    }
    for (int b = first; b <= last; ++b)
        lanes_[b].push_back(obstacle);
}

bool LabelRooms::SpanWithin(const Segment& segment, double low, double high, int& left, int& right)
{
    const int top = std::min(segment.Y1, segment.Y2);
    const int bottom = std::max(segment.Y1, segment.Y2);
    if (!(top < high && bottom > low))
        return false;
    if (top == bottom) {
        left = std::min(segment.X1, segment.X2);
        right = std::max(segment.X1, segment.X2);
        return true;
    }
    // The x where the line stands at each end of the heights it passes.
    const auto xAt = [&](double y) {
        return segment.X1 + (segment.X2 - segment.X1) * (y - segment.Y1) / double(segment.Y2 - segment.Y1);
    };
    const double a = xAt(std::max(low, double(top)));
    const double b = xAt(std::min(high, double(bottom)));
    left = int(std::floor(std::min(a, b)));
    right = int(std::ceil(std::max(a, b)));
    return true;
}

void LabelRooms::AddSegment(int x1, int y1, int x2, int y2)
{
    const int index = int(segments_.size());
    const Segment segment{x1, y1, x2, y2};
    segments_.push_back(segment);
    // The groups the line bars stand strictly within a quarter step above
    // its bottom and three quarters above its top.
    const int first = BandOf(std::min(y1, y2) - (3 * s_) / 4 + 1);
    const int last = BandOf(std::max(y1, y2) + s_ / 4 - 1);
    const int bandHeight = kBandSteps * s_;
    for (int b = first; b <= last; ++b) {
        // Where it passes the label heights of any group of the band.
        const double low = double(b) * bandHeight - s_ / 4;
        const double high = double(b + 1) * bandHeight + (3 * s_) / 4;
        Stretch stretch{0, 0, std::min(y1, y2), std::max(y1, y2), index};
        if (!SpanWithin(segment, low, high, stretch.Left, stretch.Right))
            continue;
        // Narrow, it is looked for by its left end among the band's; wider
        // (a sloping or level line across the band), by the lanes of
        // heights it passes, where it stands at a few places only.
        if (stretch.Right - stretch.Left <= kNarrowSteps * s_)
            narrowBands_[b].Stretches.push_back(stretch);
        else
            AddWide(b, stretch);
    }
}

void LabelRooms::AddWide(int band, const Stretch& stretch)
{
    // The lanes of the band whose groups' label heights the stretch's own
    // heights meet (as Consider asks), each with where the line passes the
    // label heights of any group of that lane: a wide stretch crosses the
    // whole band, but within one lane it stands at a few places only.
    const int first = std::max(Bucket(stretch.Top - (3 * s_) / 4 + 1), band * kBandSteps);
    const int last = std::min(Bucket(stretch.Bottom + s_ / 4 - 1), band * kBandSteps + kBandSteps - 1);
    const Segment& segment = segments_[size_t(stretch.Segment)];
    for (int lane = first; lane <= last; ++lane) {
        Stretch within = stretch;
        const double low = double(lane) * s_ - s_ / 4;
        const double high = double(lane + 1) * s_ - 1 + (3 * s_) / 4;
        if (SpanWithin(segment, low, high, within.Left, within.Right))
            wideLanes_[lane].Stretches.push_back(within);
    }
}

void LabelRooms::Index(StretchIndex& index)
{
    std::vector<Stretch>& stretches = index.Stretches;
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.Left < b.Left; });
    index.Leaves = 1;
    while (size_t(index.Leaves) < stretches.size())
        index.Leaves *= 2;
    index.MaxRight.assign(size_t(2 * index.Leaves), std::numeric_limits<int>::min());
    for (size_t i = 0; i < stretches.size(); ++i)
        index.MaxRight[size_t(index.Leaves) + i] = stretches[i].Right;
    for (size_t node = size_t(index.Leaves); node-- > 1;)
        index.MaxRight[node] = std::max(index.MaxRight[2 * node], index.MaxRight[2 * node + 1]);
}

void LabelRooms::Consider(const Stretch& stretch, int x, int y, int& limit) const
{
    // A line is in the way where it passes the group's label heights right
    // of its stem; one that crosses the stem's column leaves the least room.
    const int low = y - s_ / 4;
    const int high = y + (3 * s_) / 4;
    // Most stretches near x are of other rows: passed over by their heights.
    if (stretch.Right <= x || stretch.Top >= high || stretch.Bottom <= low)
        return;
    int left = 0, right = 0;
    if (SpanWithin(segments_[size_t(stretch.Segment)], low, high, left, right) && right > x)
        limit = std::min(limit, Before(std::max(left, x), s_));
}

void LabelRooms::Crossing(const StretchIndex& index, size_t node, size_t from, size_t to, size_t before, int x,
                          int y, int& limit) const
{
    // Only the places before `before` (Left at most x), of a run that
    // reaches past x; none leaves less room than the stem's column.
    if (from >= before || index.MaxRight[node] <= x || limit <= Before(x, s_))
        return;
    if (to - from == 1) {
        Consider(index.Stretches[from], x, y, limit);
        return;
    }
    const size_t middle = from + (to - from) / 2;
    Crossing(index, 2 * node, from, middle, before, x, y, limit);
    Crossing(index, 2 * node + 1, middle, to, before, x, y, limit);
}

void LabelRooms::Nearest(const StretchIndex& index, int x, int y, int& limit) const
{
    const std::vector<Stretch>& stretches = index.Stretches;
    // Those that start at or before the stem and reach past it...
    const auto after = std::upper_bound(stretches.begin(), stretches.end(), x,
                                        [](int at, const Stretch& stretch) { return at < stretch.Left; });
    const size_t before = size_t(after - stretches.begin());
    Crossing(index, 1, 0, size_t(index.Leaves), before, x, y, limit);
    // ...then those right of it, nearest first, while one could be nearer.
    for (auto p = after; p != stretches.end() && Before(p->Left, s_) < limit; ++p)
        Consider(*p, x, y, limit);
}

int LabelRooms::SegmentLimit(int x, int y, int limit) const
{
    // No line leaves less room than one crossing the stem's column.
    if (limit <= Before(x, s_))
        return limit;
    const auto wide = wideLanes_.constFind(Bucket(y));
    if (wide != wideLanes_.constEnd())
        Nearest(*wide, x, y, limit);
    const auto narrow = narrowBands_.constFind(BandOf(y));
    if (narrow != narrowBands_.constEnd())
        Nearest(*narrow, x, y, limit);
    return limit;
}

int LabelRooms::LimitOf(const ElementRow& group) const
{
    const int x = saneCoordinate(group.XConnect);
    const int y = saneCoordinate(group.YConnect);
    int limit = std::min(Before(x + kFreeSteps * s_, s_), width_ - kLabelGap);
    const auto it = lanes_.constFind(Bucket(y));
    if (it != lanes_.constEnd()) {
        const std::vector<Obstacle>& points = *it;
        auto p = std::upper_bound(points.begin(), points.end(), x,
                                  [](int at, const Obstacle& o) { return at < o.X; });
        // By ascending X: the first in the way is the nearest.
        for (; p != points.end() && Before(p->X, s_) < limit; ++p) {
            if (p->Low < y && y < p->High) {
                limit = Before(p->X, s_);
                break;
            }
        }
    }
    limit = SegmentLimit(x, y, limit);
    return std::max(limit, Before(x + s_, s_));
}
