// Consumer groups on the scheme: their symbols with six lines of labels,
// and the gathering of a group's label data from its row of BDEClient.
#include "scheme/drawingSh.h"

#include "calc/CableJournalRows.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "model/LineConductors.h"
#include "model/ModelRows.h"
#include "widgets/Image.h"

#include <algorithm>

// Draws consumer groups as a symbol with label lines, and gathers the data those labels show.
// ConsumerDataOf fills a ConsumerData, the caller sets its LabelEnd from LabelRooms, and
// DrawConsumerOfRow picks the symbol by type, whose routine ends in DrawConsumerLabels with its
// own style. DrawConsumers redraws the whole scheme and rebuilds labelEnds_, which the in-place
// redraws read back later. Cable texts come from catalogue tables, through a cache that exists
// only while a CatalogueScope lives.
struct TDrawingShield::LabelStyle {
    const char16_t* PowerPrefix;
    const char16_t* CurrentPrefix;
    int PowerDecimals;  // negative: unrounded
    bool Shorten;
};

namespace {

// Cut length of the shortened consumer labels.
const int kConsumerLabelLength = TDrawingShield::ConsumerLabelLength;

const char16_t kPowerUnit[] = u" кВт";
const char16_t kCurrentUnit[] = u" A";  // Latin A

}  // namespace

int TDrawingShield::LabelLimitOf(int groupId, int s, int width)
{
    // Declared before the read, because reading all rows moves the element table and its current
    // row has to be restored on return.
    const ModelRows::KeepPosition keep;
    const ElementRows rows = RedrawRows::All();
    const ElementRow* group = rows.Find(groupId);
    // A group without a row yields 0, which DrawnLabelEnd passes on unchanged.
    return group ? LabelRooms(rows, s, width).LimitOf(*group) : 0;
}

void TDrawingShield::DrawConsumerStem(TCanvas* canvas, int x, int y, int s)
{
    canvas->MoveTo(x, y);
    canvas->LineTo(x, y + s / 5);
}

void TDrawingShield::DrawConsumerBox(TCanvas* canvas, int x, int y, int s)
{
    // The top edge of the box is where the stem ends; with s = 100 the stem runs to y + 20 and the
    // box from y + 20 to y + 53, 20 wide. Both routines and the labels derive this height from s /
    // 5, so it has to change in all of them together.
    const int r = y + s / 5;
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 3);
}

void TDrawingShield::DrawConsumerLabels(TCanvas* canvas, const ConsumerData& data, int x, int y, int s,
                                        const LabelStyle& style)
{
    const int r = y + s / 5;
    // Data without a LabelEnd gets the room it would have if the next symbol stood one step s to
    // the right.
    const int limit = data.LabelEnd ? *data.LabelEnd : LabelRooms::Before(x + s, s);
    // Takes the full text and shortens only a copy, so the whole wording still reaches
    // WriteLabelWithin. The room handed over is what remains from tx to the limit, so lines that
    // start further right get less.
    auto write = [&](int tx, int ty, const QString& whole, bool number) {
        QString text = whole;
        if (style.Shorten)
            FitLabel(text, kConsumerLabelLength, canvas);
        // No label runs into the next group's symbol or labels, and none is
        // squeezed past reading: a wider one is condensed to its room down
        // to the legible width, shortened with «…» beyond it, and the picture
        // keeps the whole text as the hint there. A power or current keeps
        // every digit and its unit.
        WriteLabelWithin(canvas, tx, ty, text, limit - tx, whole, number);
    };
    // Joins prefix, number and unit in one reserved buffer and marks the line as a number, which
    // exempts it from the shortening for lack of room.
    auto writeNumber = [&](int tx, int ty, QStringView prefix, const QString& number, QStringView unit) {
        QString text;
        text.reserve(prefix.size() + number.size() + unit.size());
        write(tx, ty, text.append(prefix).append(number).append(unit), true);
    };
    // The lines stand s / 8 apart from top to bottom: with s = 120 they start at y - 21, y - 6, y
    // + 9, y + 24, y + 39 and y + 54. The two cable lines sit beside the connection at s / 15, the
    // others at s / 10, level with the right edge of the symbol.
    write(x + s / 15, r - s / 4 - s / 8, data.CableMark, false);
    write(x + s / 15, r - s / 4, data.CableText, false);
    write(x + s / 10, r - s / 8, data.Alias, false);
    write(x + s / 10, r, data.Name, false);
    // A power or current that is no finite number is not written at all.
    const QString power = LabelNumber(data.Power, style.PowerDecimals);
    if (!power.isEmpty())
        writeNumber(x + s / 10, r + s / 8, style.PowerPrefix, power, kPowerUnit);
    // The offset multiplies the already truncated s / 8, which keeps the spacing even: for s = 100
    // it is 24, not 25. When the power is left out, the current stays on its own line and does not
    // move up.
    const QString current = LabelNumber(data.Current, 3);
    if (!current.isEmpty())
        writeNumber(x + s / 10, r + 2 * (s / 8), style.CurrentPrefix, current, kCurrentUnit);
}

void TDrawingShield::DrawTechnoComplex(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pр ", u"Iр ", -1, true});
}

void TDrawingShield::DrawTechnoHeater(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    const int r = y + s / 5;
    // A quarter of the box height, so three lines divide the box into four bands: with s = 100 the
    // box is 33 high and the lines lie at r + 8, r + 16 and r + 24.
    const int q = (s / 3) / 4;
    for (int k = 1; k <= 3; ++k) {
        canvas->MoveTo(x - s / 10, r + k * q);
        canvas->LineTo(x + s / 10, r + k * q);
    }
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pр ", u"Iр ", -1, true});
}

void TDrawingShield::DrawTechnoEngine(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    DrawConsumerBox(canvas, x, y, s);
    const int r = y + s / 5;
    // Drawn after the box so that the filled rectangle cannot cover it. With s = 150 it spans x -
    // 10 to x + 10 and r + 5 to r + 25, a circle in the upper part of a box 50 high.
    canvas->Ellipse(x - s / 15, r + s / 30, x + s / 15, r + s / 30 + (2 * s) / 15);
    // A motor's power to two decimals, the figure of its row in the load
    // table (its line's Pн/η), so that the label and the table agree.
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pр ", u"Iр ", 2, true});
}

void TDrawingShield::DrawRozetka(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    // This box is s / 5 high instead of s / 3, hence not DrawConsumerBox.
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 5);
    // L, R and B are the ends and the base of an arch inset in the box. With s = 120 they are x -
    // 8, x + 8 and r + 16, and the two control points lie at x - 2 and x + 2, ten above the base.
    const int L = x - s / 10 + s / 30;
    const int R = x + s / 10 - s / 30;
    const int B = r + s / 5 - s / 15;
    const int C = (L + R) / 2;
    canvas->PolyBezier({QPoint(L, B), QPoint(L + s / 20, B - s / 12), QPoint(R - s / 20, B - s / 12), QPoint(R, B)});
    canvas->MoveTo(L, B);
    canvas->LineTo(R, B);
    // The tick above the arch has fixed offsets from the base and does not scale with s.
    canvas->MoveTo(C, B - 6);
    canvas->LineTo(C, B - 10);
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pном ", u"Iном ", -1, false});
}

void TDrawingShield::DrawShieldPower(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    // The bar is filled black, and the brush has to return to white afterwards, or the symbols
    // drawn next on this canvas would be filled black too.
    canvas->Brush.SetColor(Qt::black);
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 20);
    canvas->Brush.SetColor(Qt::white);
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pрас ", u"Iрас ", 3, false});
}

void TDrawingShield::DrawLamp(TCanvas* canvas, const ConsumerData& data, int x, int y, int s)
{
    DrawConsumerStem(canvas, x, y, s);
    const int r = y + s / 5;
    canvas->Rectangle(x - s / 10, r, x + s / 10, r + s / 5);
    // The ellipse shares the bounds of the square, and the diagonals come last so that neither
    // fill hides them.
    canvas->Ellipse(x - s / 10, r, x + s / 10, r + s / 5);
    canvas->MoveTo(x - s / 10, r);
    canvas->LineTo(x + s / 10, r + s / 5);
    canvas->MoveTo(x + s / 10, r);
    canvas->LineTo(x - s / 10, r + s / 5);
    DrawConsumerLabels(canvas, data, x, y, s, {u"Pном ", u"Iном ", -1, false});
}

// --- Label data of a group ---

ConsumerData TDrawingShield::ConsumerDataOf(const ElementRow& group, const QString& cableTable)
{
    // LabelEnd is left unset here, since the room depends on the neighbours; callers fill it in
    // before drawing.
    const SchemeLabel label = RedrawRows::Label(group);
    ConsumerData data;
    data.Name = label.Name;
    data.RouteLength = label.RouteLength;
    data.Power = label.Power;
    data.Current = label.Current;
    data.Alias = group.Alias;
    // The cable size is read from the feeder's row when the group has one, else from the group
    // itself: a group 40 with idConnectionToFider 12 asks for row 12, with 0 for row 40.
    CableTexts(cableTable, group.idWireTable, group.idConnectionToFider > 0 ? group.idConnectionToFider : group.id, data.CableText,
               data.CableMark);
    return data;
}

// Starts an empty cache and resets the read counters. The rows are only pointed to, so they must
// outlive the scope; with null rows the cable records are still cached, but sizes are read from
// the element table. Scopes must not nest: the inner one replaces the cache, and its end leaves
// the outer one without any.
TDrawingShield::CatalogueScope::CatalogueScope(TDrawingShield* drawing, const ElementRows* rows) : drawing_(drawing)
{
    drawing_->catalogue_ = std::make_unique<CatalogueCache>();
    drawing_->catalogue_->Rows = rows;
    drawing_->catalogueReads_ = 0;
    drawing_->deviceReads_ = 0;
    drawing_->DropChangedDeviceRecords();
}

TDrawingShield::CatalogueScope::~CatalogueScope() { drawing_->catalogue_.reset(); }

// Returns a row with Found false when the table name or the wire id is unknown. A row found in a
// table of neither known kind is returned with its texts empty.
TDrawingShield::CableRow TDrawingShield::ReadCableRow(const QString& cableTable, int wireId)
{
    CableRow row;
    // Only the names of the project base's catalogue tables lead to a table.
    TTable* table = Equipment->TableByName(cableTable);
    if (!table)
        return row;
    // Counted only once a table is known, so unknown names do not raise the figure.
    ++catalogueReads_;
    table->OpenIfClosed();
    // FindKey searches by the current index, so the index has to be on id before the wire is
    // looked up.
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({wireId}))
        return row;
    row.Found = true;
    row.Table = table->TableName();
    if (row.Table == QLatin1String("ElWire") || row.Table == QLatin1String("PWire")) {
        row.Section = table->FieldByName(QStringLiteral("CountAndSection"))->AsString();
        row.Veins = table->FieldByName(QStringLiteral("AmountVeins"))->AsInteger();
        const int markId = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        // The wire row holds only the id of its mark; the name comes from a separate table.
        row.Mark = BaseData->GetFieldById(ApplicationData->ElWireMarkTable, QStringLiteral("markName"), markId);
    } else if (row.Table == QLatin1String("EBusWire") || row.Table == QLatin1String("EBus")) {
        row.Name = table->FieldByName(QStringLiteral("Name"))->AsString();
    }
    return row;
}

namespace {

// The parallel cables of the line of that row (its CountCable), 1 for none
// or a missing row; the element table keeps its row.
int lineCables(int lineRowId)
{
    ModelRows::KeepPosition keep;
    // A stored count of zero or less also becomes 1.
    return std::max(ModelRows::intOfRow(lineRowId, "CountCable", 1), 1);
}

// A line's size text from what it reads: parallel cables as the journal
// writes them, one single-core cable with its runs, else the section.
QString sizeText(const QString& section, bool singleCore, int runs, int cables)
{
    // Several cables take precedence over the single-core form. For one cable, a single-core
    // section "16" with 4 runs gives "4 (16)", while a multi-core section is returned as it
    // stands.
    if (cables > 1)
        return CountAndSection(cables, runs, section, singleCore);
    if (singleCore)
        return QString::number(runs) + QStringLiteral(" (") + section + ')';
    return section;
}

}  // namespace

QString TDrawingShield::LineSizeText(const QString& cableTable, int wireId, int lineRowId, const QString& section,
                                     bool singleCore)
{
    // Runs are looked up only for a single-core cable; otherwise the text does not use them beyond
    // the 1 given here.
    const int runs = singleCore ? LineNeeds::RunsPerCable(lineRowId, cableTable, wireId) : 1;
    return sizeText(section, singleCore, runs, lineCables(lineRowId));
}

// Gives the size text from rows already in memory, the counterpart of LineSizeText. It needs a
// catalogue with non-null Rows, and takes the cable by reference so that the runs record it
// fetches stays in the cache.
QString TDrawingShield::KeptLineSizeText(CableRow& cable, int wireId, const ElementRow& line)
{
    const bool singleCore = cable.Veins == 1;
    int runs = 1;
    if (singleCore) {
        // Fetched on the first single-core line with this cable and reused by later lines, as only
        // the conductors differ between them.
        if (!cable.Runs)
            cable.Runs = LineNeeds::RunsRecord(cable.Table, wireId);
        // Stays empty when the line's idConnectionToFider leads to no row, and the conductors are
        // then worked out from CountPhase alone.
        std::optional<LineNeeds::TFarEnd> far;
        if (const ElementRow* to = catalogue_->Rows->Find(line.idConnectionToFider))
            far = LineNeeds::TFarEnd{to->Type, to->idConsumerTable};
        runs = cable.Runs->Runs(LineNeeds::LineConductors(line.CountPhase, far));
    }
    return sizeText(cable.Section, singleCore, runs, std::max(line.CountCable, 1));
}

// Both outputs are cleared first, so an unknown cable leaves them empty rather than with earlier
// texts.
void TDrawingShield::CableTexts(const QString& cableTable, int wireId, int lineRowId, QString& text, QString& mark)
{
    text.clear();
    mark.clear();
    CableRow read;
    // Points either at the local record or at the cache entry itself; a copy would lose the runs
    // that KeptLineSizeText stores in it.
    CableRow* row = &read;
    if (!catalogue_) {
        read = ReadCableRow(cableTable, wireId);
    } else {
        const QPair<QString, int> key(cableTable, wireId);
        auto it = catalogue_->Cables.find(key);
        // Failed lookups are stored as well, so a missing wire is searched for once per scope.
        if (it == catalogue_->Cables.end())
            it = catalogue_->Cables.insert(key, ReadCableRow(cableTable, wireId));
        row = &*it;
    }
    if (!row->Found)
        return;
    if (row->Table == QLatin1String("ElWire") || row->Table == QLatin1String("PWire")) {
        // Without a cache, without its rows, or when the line is not among them, the size is read
        // through the element table instead.
        const ElementRow* line = catalogue_ && catalogue_->Rows ? catalogue_->Rows->Find(lineRowId) : nullptr;
        text = line ? KeptLineSizeText(*row, wireId, *line)
                    : LineSizeText(row->Table, wireId, lineRowId, row->Section, row->Veins == 1);
        mark = row->Mark;
    } else if (row->Table == QLatin1String("EBusWire") || row->Table == QLatin1String("EBus")) {
        text = row->Name;
    }
}

void TDrawingShield::DrawConsumerOfRow(TCanvas* canvas, const ConsumerData& data, int id, int type, int consumerId,
                                       int x, int y, int s)
{
    // The group's drawing is its own: deleting the group takes it out whole,
    // texts that reach past the group's cell included.
    const TOwnerScope owner(canvas, id);
    // Remembered before the symbol is chosen, so the room is kept even when nothing gets drawn,
    // and RedrawConsumersInPlace can reuse it.
    if (data.LabelEnd)
        labelEnds_.insert(id, *data.LabelEnd);
    switch (type) {
    case 4: {
        TTable* techno = ApplicationData->TechnoTable;
        techno->OpenIfClosed();
        techno->SetIndexFieldNames(QStringLiteral("id"));
        // A technological group whose equipment row is missing is not drawn at all, labels
        // included.
        if (!techno->FindKey({consumerId}))
            return;
        switch (techno->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger()) {
        case 1: DrawTechnoEngine(canvas, data, x, y, s); break;
        case 2: DrawTechnoHeater(canvas, data, x, y, s); break;
        case 3: DrawTechnoComplex(canvas, data, x, y, s); break;
        default: break;
        }
        break;
    }
    case 5: DrawLamp(canvas, data, x, y, s); break;
    case 7: DrawRozetka(canvas, data, x, y, s); break;
    case 8: DrawShieldPower(canvas, data, x, y, s); break;
    default: break;
    }
}

void TDrawingShield::DrawConsumer(TCanvas* canvas, int x, int y, int s)
{
    // Needs at least one current row, since front() on an empty list is undefined. The group is
    // copied because its position is changed below.
    ElementRow group = RedrawRows::Current().Rows().front();
    ConsumerData data = ConsumerDataOf(group, group.TableName);
    // The lambda limits KeepPosition to this one read, so the element table is back on its row
    // before drawing goes on.
    const ElementRows all = [] {
        const ModelRows::KeepPosition keep;
        return RedrawRows::All();
    }();
    // The limit is measured from the position being drawn, which may differ from the one in the
    // row just read.
    group.XConnect = x;
    group.YConnect = y;
    // The group's own id is left out of the neighbours, so its stored position cannot limit its
    // labels.
    data.LabelEnd = LabelRooms(all, s, canvas->SurfaceSize().width(), {group.id}).LimitOf(group);
    DrawConsumerOfRow(canvas, data, group.id, group.Type, group.idConsumerTable, x, y, s);
}

void TDrawingShield::RedrawConsumerInPlace(TImage* image, int groupId, int s)
{
    if (image == nullptr || image->Picture() == nullptr)
        return;
    const ModelRows::KeepPosition keep;
    const ElementRows rows = RedrawRows::All();
    const QSet<int> ids{groupId};
    TCanvas* canvas = image->Canvas();
    const int width = canvas->SurfaceSize().width();
    // The same rows are measured twice, with the group and without it; the difference shows whose
    // room it takes.
    const LabelRooms now(rows, s, width);
    const LabelRooms before(rows, s, width, ids);
    for (const ElementRow& row : rows.Rows()) {
        if (!ElementType::IsConsumerGroup(row.Type))
            continue;
        // A neighbour is drawn again only where the group narrowed its room.
        const int limit = now.LimitOf(row);
        // A neighbour whose labels could reach 300 and now only 240 is redrawn; one with an
        // unchanged limit is left alone. The group itself is redrawn in any case.
        if (row.id == groupId || limit < before.LimitOf(row))
            RedrawRowInPlace(image, rows, row, limit, s);
    }
    image->Invalidate();
}

void TDrawingShield::RedrawRowInPlace(TImage* image, const ElementRows& rows, const ElementRow& row, int labelEnd,
                                      int s)
{
    const ElementRow* feeder = rows.Find(row.idConnectionToFider);
    ConsumerData data = ConsumerDataOf(row, feeder ? feeder->TableName : QString());
    data.LabelEnd = labelEnd;
    // The old drawing has to go before the new one is made under the same owner id; the other way
    // round, the new one would be removed. The image is not invalidated here, so callers do that
    // once after their last row.
    image->RemoveOwned(row.id);
    DrawConsumerOfRow(image->Canvas(), data, row.id, row.Type, row.idConsumerTable, row.XConnect, row.YConnect, s);
}

void TDrawingShield::RedrawConsumersInPlace(TImage* image, const QList<int>& groupIds, int s)
{
    if (image == nullptr || image->Picture() == nullptr || groupIds.isEmpty())
        return;
    const ModelRows::KeepPosition keep;
    // Groups drawn before keep the room they were drawn with: nothing was
    // added or moved beside them (a cable choice), and reading every row of
    // the scheme for each choice cost a tenth of a second on 2 000 boards.
    if (!std::all_of(groupIds.begin(), groupIds.end(), [this](int id) { return labelEnds_.contains(id); })) {
        for (int id : groupIds)
            RedrawConsumerInPlace(image, id, s);
        return;
    }
    // The groups' own rows and their feeders', as the whole redraw reads them.
    QList<int> ids = groupIds;
    const ElementRows groups = RedrawRows::OfIds(groupIds);
    // The feeders are needed for their TableName, without which the cable texts could not be
    // looked up.
    for (const ElementRow& group : groups.Rows())
        ids.append(group.idConnectionToFider);
    const ElementRows rows = RedrawRows::OfIds(ids);
    // Ids whose row no longer exists are skipped, and their old drawing is not touched.
    for (int id : groupIds)
        if (const ElementRow* group = rows.Find(id))
            RedrawRowInPlace(image, rows, *group, labelEnds_.value(id), s);
    image->Invalidate();
}

// Prefers the limit the group was last drawn with, and measures afresh only for a group not drawn
// yet.
int TDrawingShield::DrawnLabelEnd(int groupId, int s, int width)
{
    const auto it = labelEnds_.constFind(groupId);
    return it != labelEnds_.constEnd() ? *it : LabelLimitOf(groupId, s, width);
}

void TDrawingShield::DrawConsumers(TCanvas* canvas, int s) { DrawConsumers(canvas, RedrawRows::All(), s); }

void TDrawingShield::DrawConsumers(TCanvas* canvas, const ElementRows& rows, int s)
{
    const LabelRooms rooms(rows, s, canvas->SurfaceSize().width());
    // All three records are rebuilt by the loop below; clearing them first drops the entries of
    // groups that are no longer on the scheme.
    labelEnds_.clear();
    groupsReading_.clear();
    feedersRead_.clear();
    for (const ElementRow& group : rows.Rows()) {
        if (!ElementType::IsConsumerGroup(group.Type))
            continue;
        // Without its feeder row the group has no cable table.
        const ElementRow* feeder = rows.Find(group.idConnectionToFider);
        // Records which rows a group's drawing was read from: group 7 with feeder 3 is entered
        // under 7 and under 3, and 3 is noted as a feeder.
        groupsReading_.insert(group.id, group.id);
        // A row that names itself as feeder would otherwise be entered twice.
        if (feeder != nullptr && feeder->id != group.id) {
            groupsReading_.insert(feeder->id, group.id);
            feedersRead_.insert(feeder->id);
        }
        ConsumerData data = ConsumerDataOf(group, feeder ? feeder->TableName : QString());
        // The rooms were measured once for all rows before the loop, so the order of drawing does
        // not affect the limits.
        data.LabelEnd = rooms.LimitOf(group);
        DrawConsumerOfRow(canvas, data, group.id, group.Type, group.idConsumerTable, group.XConnect, group.YConnect, s);
    }
}

