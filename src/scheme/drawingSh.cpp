// The drawing window and the symbols of the supply side and of the feeder
// switching devices.
#include "scheme/drawingSh.h"

#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "data/OpenProject.h"
#include "model/ModelSources.h"
#include "data/BaseData.h"
#include "widgets/Image.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "scheme/SchemePicture.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <unordered_map>

// Draws the supply side and the feeder switching devices of the scheme as line symbols on a
// canvas, with sizes and places taken as integer fractions of the grid step s. A feeder record's
// flags become a switch kind, DevicesOfKind turns the kind into one or two devices, and
// DrawFiderDevice places these by the feeder's purpose. The device symbols fetch their own rated
// current through the element row that BaseData->BDEClient stands on, so that row has to be
// current before they are drawn. With catalogue_ set, ratings and feeder records come from
// devices_, which DropChangedDeviceRecords empties when a base has changed. The lookups move the
// index and the current record of the shared tables.
TDrawingShield* DrawingShield = nullptr;

TDrawingShield::TDrawingShield(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the scheme's drawing host.
    EscapeCloses = false;
    setObjectName(QStringLiteral("DrawingShield"));
    SetCaption(QStringLiteral("Структура щита"));
    // Qt fills the form with the palette's Window colour only while this flag is set, so the white
    // sheet needs both the flag and the palette below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(682, 626);
    Image1 = new TImage(TImage::ikRaster, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->NewPicture(105, 105);
    Image1->move(88, 144);
}

// --- Section switch and arrowhead ---

void TDrawingShield::DrawSectionSwitch(TCanvas* canvas, int blockX, const QString& name, int barHeight, int s,
                                       int sectionCell, int y)
{
    // The switch spans one and a half steps around the gap between the bus sections. With s = 100,
    // blockX = 0 and sectionCell = 3 the legs stand at 275 and 425, and the open contact lies
    // between 340 and 350.
    const int x1 = blockX + sectionCell * s - s / 4;
    const int x2 = blockX + (sectionCell + 1) * s + s / 4;
    const int yb = y + barHeight / 2;
    const int yt = y - s / 10;
    const int xa = x1 + 65 * s / 100;
    const int xb = x1 + 75 * s / 100;
    canvas->MoveTo(x1, yb);
    canvas->LineTo(x1, yt);
    canvas->Ellipse(x1 - 2, yb - 2, x1 + 2, yb + 2);
    // Goes on from the pen position (x1, yt) left by the second LineTo; this relies on Ellipse not
    // moving the pen.
    canvas->LineTo(xa, yt);
    canvas->LineTo(xb, yt - s / 20);
    canvas->MoveTo(xb, yt);
    canvas->LineTo(x2, yt);
    canvas->LineTo(x2, yb);
    canvas->Ellipse(x2 - 2, yb - 2, x2 + 2, yb + 2);
    canvas->TextOut(xa, y + s / 20 - s / 10, name);
}

// Draws a closed triangle with its apex on x; the first point is repeated to close the outline.
// Canvas y grows downwards, so a positive d puts the base below the apex. With s = 100 and y = 200
// the up arrow has its apex at 200 and base at 204, the down arrow its apex at 205 and base at
// 201, both 8 wide.
void TDrawingShield::DrawArrow(TCanvas* canvas, int x, bool up, int s, int y)
{
    const int d = up ? s / 22 : -(s / 22);
    const int tip = up ? y : y + s / 20;
    const QPoint first(x - s / 10 + s / 15, tip + d);
    canvas->Polyline({first, QPoint(x + s / 10 - s / 15, tip + d), QPoint(x, tip), first});
}

// --- Transformer ---

void TDrawingShield::DrawTransformer(TCanvas* canvas, int x, const QString& name, int s, int cell, int yc, int xc,
                                     int y)
{
    // X is the middle of the cell, T the top of the upper winding circle, Q the top of the crossed
    // square above it. With s = 100 and y = 500, T is 300 and Q is 250; the square ends at 270 and
    // a line joins it to the circle.
    const int X = x + cell * s + s / 2;
    const int T = y - 2 * s;
    const int Q = y - 2 * s - s / 2;
    canvas->Rectangle(X - s / 10, Q, X + s / 10, Q + s / 5);
    const QPoint west(X - s / 10, Q + (s / 5) / 2);
    canvas->Polyline({west, QPoint(X, Q), QPoint(X + s / 10, Q + (s / 5) / 2), QPoint(X, Q + s / 5), west});
    canvas->MoveTo(X - s / 10, Q);
    canvas->LineTo(X + s / 10, Q + s / 5);
    canvas->MoveTo(X - s / 10, Q + s / 5);
    canvas->LineTo(X + s / 10, Q);
    canvas->MoveTo(X, Q + s / 5);
    canvas->LineTo(X, T);
    // The two circles overlap, at s = 100 from T + 14 to T + 20, so a filled brush would let the
    // second cover part of the first. The style is not put back before returning.
    canvas->Brush.Style = TBrushStyle::bsClear;
    canvas->Ellipse(X - s / 10, T, X + s / 10, T + s / 5);
    canvas->Ellipse(X - s / 10, T + s / 7, X + s / 10, T + s / 5 + s / 7);
    const QPoint delta(X - s / 10 + s / 15, T + s / 25);
    canvas->Polyline({delta, QPoint(X + s / 10 - s / 15, T + s / 25), QPoint(X, T + s / 5 - s / 8), delta});
    // M is the centre of the lower circle: it starts at T + s/7 and has the radius s/10. The loop
    // draws three star arms from there and a fourth, level one to the right.
    const int M = T + s / 7 + s / 10;
    for (const QPoint arm : {QPoint(X + s / 35, M - s / 35), QPoint(X - s / 35, M - s / 35), QPoint(X, M + s / 35),
                             QPoint(X + s / 20, M)}) {
        canvas->MoveTo(X, M);
        canvas->LineTo(arm.x(), arm.y());
    }
    // The lead runs from the bottom of the lower circle to the caller's point (xc, yc), so it
    // slants when xc is not X.
    canvas->MoveTo(X, T + s / 5 + s / 7);
    canvas->LineTo(xc, yc);
    canvas->TextOut(X + s / 10, T + s / 5, name);
}

void TDrawingShield::DrawTick(TCanvas* canvas, int x, int s, int cell, int y)
{
    const int X = x + cell * s + s / 2;
    canvas->MoveTo(X, y);
    canvas->LineTo(X, y - s / 2);
}

// --- Switching devices ---

namespace {

// Indexed by TDrawingShield's device order: breaker, RCD, knife switch, fuse.
const char* const kFlags[] = {"IsSafeAutomat", "IsUzo", "IsKnifeSwitch", "IsSafeFuse"};
// Fields of a feeder record that hold the catalogue id of the device. This array, the two beside
// it and the table lists in deviceTable share one index, so a change of order has to be made in
// all of them.
const char* const kFeederFields[] = {"SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse"};
const char* const kRatedFields[] = {"CurrentChoice", "CurrentChoice", "NominalCurrent", "CurrentChoice"};

// Picks the table from the project base (ApplicationData) or from MainData. There is no entry for
// dvNone, so the callers have to rule it out first.
TTable* deviceTable(int device, bool projectBase)
{
    if (projectBase) {
        TApplicationData* d = ApplicationData;
        TTable* tables[] = {d->AutomatTable, d->UzoTable, d->KnifeSwitchTable, d->FuzeTable};
        return tables[device];
    }
    TMainData* d = MainData;
    TTable* tables[] = {d->AutomatTable, d->UzoTable, d->KnifeSwitchTable, d->FuzeTable};
    return tables[device];
}

bool projectOpen() { return OpenProject().IsOpen(); }

// The catalogue id of the device that the ElFider record with that id names; 0 without the record.
int fiderDeviceId(int device, int feederId)
{
    TTable* feeders = ApplicationData->ElFiderTable;
    feeders->OpenIfClosed();
    // FindKey searches by the index set here. The table keeps this index and the found record
    // after the return.
    feeders->SetIndexFieldNames(QStringLiteral("id"));
    return feeders->FindKey({feederId}) ? feeders->FieldByName(QString::fromLatin1(kFeederFields[device]))->AsInteger()
                                        : 0;
}

}  // namespace

// In a pair, First is the device drawn higher on the sheet: kind 5 puts the knife switch above the
// breaker. SwitchKindOf folds a code outside 0 to 6 into 7, which keeps the index inside the array
// and gives no device.
TDrawingShield::DevicePair TDrawingShield::DevicesOfKind(int kind)
{
    static const DevicePair pairs[] = {
        {dvAutomat, dvNone},      {dvUzo, dvNone},          {dvKnifeSwitch, dvNone}, {dvFuze, dvNone},
        {dvAutomat, dvUzo},       {dvKnifeSwitch, dvAutomat}, {dvKnifeSwitch, dvFuze}, {dvNone, dvNone},
    };
    return pairs[SwitchKindOf(kind)];
}

// Takes the feeder from idFiderTable of the row BDEClient stands on. Without catalogue_ both the
// feeder and the device are searched for on each call; with it the answers are kept in devices_.
QString TDrawingShield::RatedCurrentText(Device device)
{
    if (!projectOpen())
        return QString();
    TClientDataSet* bde = BaseData->BDEClient;
    const int feederId = bde->FieldByName(QLatin1String("idFiderTable"))->AsInteger();
    if (!catalogue_)
        return ReadRatedText(device, fiderDeviceId(device, feederId));
    const int deviceId = KeptFiderDeviceId(device, feederId);
    // The device belongs to the key because the kinds live in separate tables: a breaker and a
    // fuse may have the same id. An empty text is kept as well, so a device without a rating is
    // not searched for again.
    const QPair<int, int> key(int(device), deviceId);
    auto it = devices_.Ratings.constFind(key);
    if (it == devices_.Ratings.constEnd())
        it = devices_.Ratings.insert(key, ReadRatedText(device, deviceId));
    return *it;
}

// Compares the change numbers of the bases behind the feeder table and the four device tables with
// those noted last time. The lookups do not check these numbers themselves, so they go on serving
// kept records until this has run.
void TDrawingShield::DropChangedDeviceRecords()
{
    std::array<qint64, 5> now{};
    if (ApplicationData != nullptr) {
        TTable* tables[] = {ApplicationData->ElFiderTable, deviceTable(dvAutomat, true), deviceTable(dvUzo, true),
                            deviceTable(dvKnifeSwitch, true), deviceTable(dvFuze, true)};
        for (size_t i = 0; i < now.size(); ++i) {
            // A base on its file is asked whether another connection wrote it.
            const TDatabase* base = tables[i] != nullptr ? tables[i]->Database() : nullptr;
            now[i] = base != nullptr ? base->CheckForChanges() : 0;
        }
    }
    if (now == devices_.Generations)
        return;
    // One moved number drops the feeder list and the ratings together. The assignment also clears
    // Generations, so the new numbers have to be stored after it.
    devices_ = DeviceRecords();
    devices_.Generations = now;
}

// The first call reads the switches of all feeders at once; later calls search the sorted list in
// memory.
int TDrawingShield::KeptFiderDeviceId(Device device, int feederId)
{
    DeviceRecords& kept = devices_;
    if (!kept.FiderDevicesRead) {
        // Set before the read and whatever its outcome, so a read that does not come out whole is
        // not repeated for each feeder.
        kept.FiderDevicesRead = true;
        ++deviceReads_;
        std::unordered_map<int, TFiderSwitchIds> all;
        kept.FiderDevicesWhole = ProjectBaseCatalog().AllFiderSwitches(all);
        kept.FiderDevices.reserve(all.size());
        for (const auto& [id, ids] : all)
            kept.FiderDevices.push_back({id, {ids.SafeAutomat, ids.Uzo, ids.KnifeSwitch, ids.SafeFuse}});
        // The hash map gives no order, while the binary search below needs ascending ids.
        std::sort(kept.FiderDevices.begin(), kept.FiderDevices.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // In an incomplete list a missing id does not prove that the feeder is missing, so the table
    // itself is asked.
    if (!kept.FiderDevicesWhole)
        return fiderDeviceId(device, feederId);
    const auto found = std::lower_bound(kept.FiderDevices.begin(), kept.FiderDevices.end(), feederId,
                                        [](const auto& entry, int id) { return entry.first < id; });
    // lower_bound stops at the first id not less than the one asked: among 2, 5, 9 a search for 6
    // stops at 9. The equality test turns that into 0, no device.
    return found != kept.FiderDevices.end() && found->first == feederId ? found->second[device] : 0;
}

QString TDrawingShield::ReadRatedText(Device device, int deviceId)
{
    ++catalogueReads_;
    ++deviceReads_;
    TTable* devices = deviceTable(device, true);
    devices->OpenIfClosed();
    devices->SetIndexFieldNames(QStringLiteral("id"));
    if (!devices->FindKey({deviceId}))
        return QString();
    // A database error while the field is read gives an empty text, so one bad record costs its
    // rating and not the whole drawing.
    try {
        return RatedLabel(devices->FieldByName(QString::fromLatin1(kRatedFields[device]))->AsString());
    } catch (const EDatabaseError&) {
        return QString();
    }
}

QString TDrawingShield::RatedLabel(const QString& text)
{
    // A rated value that is no number shows no rating, as a missing one
    // (the table refuses to read such a value; the conversion refuses text).
    try {
        // The truncated value decides, so a rating below one ampere is left out: 0.63 becomes 0
        // and shows nothing, while 6.3 passes and is written with its own text, not the parsed
        // number.
        if (text.trimmed().isEmpty() || std::trunc(ParseReal(text)) == 0)
            return QString();
        return text + QStringLiteral("  А");
    } catch (const EConvertError&) {
        return QString();
    }
}

void TDrawingShield::DrawContactSymbol(TCanvas* canvas, int x, const QString& label, int s, int cell, int top,
                                       const QString& rated, bool releaseArc)
{
    // At s = 100 the upper lead runs from y to y + 20, the slanted blade from there to y + 30, and
    // the lower lead to y + 50. The symbol is thus half a step high, and a second device placed
    // s/2 lower joins its end.
    const int X = x + cell * s + s / 2;
    const int y = top;
    canvas->MoveTo(X, y);
    canvas->LineTo(X, y + 2 * (s / 10));
    canvas->Ellipse(X - 2, y - 2, X + 2, y + 2);
    canvas->MoveTo(X - s / 20, y + 2 * (s / 10));
    canvas->LineTo(X, y + s / 5 + s / 10);
    // The short open line beside the blade sets the breaker and the RCD apart from the knife
    // switch, which passes false.
    if (releaseArc)
        canvas->Polyline({QPoint(X - s / 20 + s / 100, y + 2 * (s / 10) + s / 40),
                          QPoint(X - s / 20 - s / 220, y + 2 * (s / 10) + s / 25),
                          QPoint(X - s / 20 + s / 50, y + s / 5 + s / 10 - s / 50),
                          QPoint(X - s / 20 + s / 29, y + s / 5 + s / 10 - s / 40)});
    canvas->MoveTo(X, y + s / 5 + s / 10);
    canvas->LineTo(X, y + s / 5 + 3 * (s / 10));
    // The text offsets are fixed pixels and do not grow with s, unlike the symbol.
    canvas->TextOut(X + 3, y + 5, label);
    canvas->TextOut(X + 3, y + 20, rated);
}

void TDrawingShield::DrawAutomat(TCanvas* canvas, int x, const QString& label, int s, int cell, int top)
{
    DrawContactSymbol(canvas, x, label, s, cell, top, RatedCurrentText(dvAutomat), true);
}

void TDrawingShield::DrawUzo(TCanvas* canvas, int x, const QString& label, int s, int cell, int top)
{
    DrawContactSymbol(canvas, x, label, s, cell, top, RatedCurrentText(dvUzo), true);
}

void TDrawingShield::DrawKnifeSwitch(TCanvas* canvas, int x, const QString& label, int s, int cell, int top)
{
    DrawContactSymbol(canvas, x, label, s, cell, top, RatedCurrentText(dvKnifeSwitch), false);
}

void TDrawingShield::DrawFuze(TCanvas* canvas, int x, const QString& label, int s, int cell, int top)
{
    const QString rated = RatedCurrentText(dvFuze);
    const int X = x + cell * s + s / 2;
    const int y = top;
    // The body is drawn before the lead, so the lead shows through it even with a filled brush.
    // The lead ends where a contact symbol's does, so fuses stack with the other devices.
    canvas->Rectangle(X - 2, y + 2 * (s / 10), X + 3, y + s / 5 + s / 10);
    canvas->MoveTo(X, y);
    canvas->LineTo(X, y + s / 5 + 3 * (s / 10));
    canvas->Ellipse(X - 2, y - 2, X + 2, y + 2);
    canvas->TextOut(X + 3, y + 5, label);
    canvas->TextOut(X + 3, y + 20, rated);
}

// dvNone is accepted and draws nothing, so DrawFiderDevice can pass the second device of a kind
// without testing it.
void TDrawingShield::DrawDevice(Device device, TCanvas* canvas, int x, const QString& label, int s, int cell,
                                int top)
{
    switch (device) {
    case dvAutomat: DrawAutomat(canvas, x, label, s, cell, top); break;
    case dvUzo: DrawUzo(canvas, x, label, s, cell, top); break;
    case dvKnifeSwitch: DrawKnifeSwitch(canvas, x, label, s, cell, top); break;
    case dvFuze: DrawFuze(canvas, x, label, s, cell, top); break;
    case dvNone: break;
    }
}

// --- Feeder devices ---

int TDrawingShield::SwitchKindOf(int code) { return code >= 0 && code <= 6 ? code : 7; }

int TDrawingShield::SwitchKindOfRecord(TDataSet* feederTable)
{
    bool has[4];
    for (int device = 0; device < 4; ++device)
        has[device] = feederTable->FieldByName(QString::fromLatin1(kFlags[device]))->AsBoolean();
    // A later assignment wins. Among single flags that is the highest device number, then the
    // pairs override in the order tested: knife switch, breaker and RCD together go 2, 4, 5 and
    // end as 5, without the RCD. No flag at all leaves 7.
    int kind = 7;
    for (int device = 0; device < 4; ++device)
        if (has[device])
            kind = device;
    if (has[dvAutomat] && has[dvUzo])
        kind = 4;
    if (has[dvKnifeSwitch] && has[dvAutomat])
        kind = 5;
    if (has[dvKnifeSwitch] && has[dvFuze])
        kind = 6;
    return kind;
}

std::map<int, int> TDrawingShield::CatalogueFiderSwitchKinds(TTable* feederTable, int ownerId, int purpose,
                                                             const QString& ownerField, const QString& positionField)
{
    // One walk of the owner's records: a search by owner, position and
    // purpose for each position set the table's index anew each time. Of
    // several records at a position the first, as that search found it.
    std::map<int, int> kinds;
    feederTable->OpenIfClosed();
    TField* owner = feederTable->FieldByName(ownerField);
    TField* position = feederTable->FieldByName(positionField);
    TField* type = feederTable->FieldByName(QStringLiteral("FiderType"));
    // Sorting by owner puts the owner's records next to each other, so the walk can stop at the
    // first record of another owner or with none. Records without a position or a type are passed
    // over, and a position without a match is absent from the map.
    feederTable->SetIndexFieldNames(ownerField);
    if (feederTable->FindKey({ownerId}))
        for (; !feederTable->Eof() && !owner->IsNull() && owner->AsInteger() == ownerId; feederTable->Next())
            if (!position->IsNull() && !type->IsNull() && type->AsInteger() == purpose)
                kinds.try_emplace(position->AsInteger(), SwitchKindOfRecord(feederTable));
    return kinds;
}

// Walks all of the owner's records for one position; for several positions, ask for the map once.
// The 7 for a missing record is the same answer as for a record without device flags.
int TDrawingShield::CatalogueFiderSwitchKind(TTable* feederTable, int ownerId, int purpose, int position,
                                             const QString& ownerField, const QString& positionField)
{
    const std::map<int, int> kinds = CatalogueFiderSwitchKinds(feederTable, ownerId, purpose, ownerField, positionField);
    const auto it = kinds.find(position);
    return it != kinds.end() ? it->second : 7;
}

bool TDrawingShield::GetFiderDeviceTexts(TTable* feederTable, int ownerId, int position, QString& firstLabel,
                                         QString& secondLabel, int& purpose, int& kind, const QString& ownerField,
                                         const QString& positionField, bool projectBase)
{
    feederTable->OpenIfClosed();
    feederTable->SetIndexFieldNames(ownerField + ';' + positionField);
    // On false the output arguments keep what the caller had in them.
    if (!feederTable->FindKey({ownerId, position}))
        return false;
    purpose = feederTable->FieldByName(QStringLiteral("FiderType"))->AsInteger();
    kind = SwitchKindOfRecord(feederTable);
    // Reads the device id from the feeder record found above, so feederTable must stay on it until
    // both labels are made. The name comes from the same base as projectBase selects.
    auto label = [&](Device device) {
        const int id = feederTable->FieldByName(QString::fromLatin1(kFeederFields[device]))->AsInteger();
        QString text = BaseData->GetFieldById(deviceTable(device, projectBase), QStringLiteral("Name"), id);
        FitLabel(text, DeviceLabelLength);
        return text;
    };
    const DevicePair devices = DevicesOfKind(kind);
    // A label without a device is not assigned: a caller that reuses its strings for the next
    // feeder has to empty them itself.
    if (devices.First != dvNone)
        firstLabel = label(devices.First);
    if (devices.Second != dvNone)
        secondLabel = label(devices.Second);
    return true;
}

void TDrawingShield::AdvanceOutFiderCell(int purpose, int& outCounter, int& xCursor, int s, bool hasSection,
                                         int sectionCell, int lastCell)
{
    // Only the outgoing feeder that takes the cell after the section gap
    // moves the cursor: a feeder of another purpose met while the counter
    // still names that cell would move it a second time.
    if (purpose != 2)
        return;
    // The counter is raised before the feeder is drawn, so it names this feeder's cell afterwards.
    ++outCounter;
    // Leaves one empty cell for the section switch. With sectionCell = 3 and lastCell = 6, the
    // feeder that raises the counter from 2 to 3 moves the cursor by s and is drawn one step
    // further right, as are those after it. When sectionCell equals lastCell the cursor stays.
    if (hasSection && outCounter != 0 && outCounter == sectionCell && sectionCell != lastCell)
        xCursor += s;
}

void TDrawingShield::DrawFiderDevice(TCanvas* canvas, int& xCursor, int blockX, int y, int s, int barHeight,
                                     const QString& firstLabel, const QString& secondLabel, int inputsDrawn,
                                     int lastCell, int sectionCell, int purpose, int& outCounter, int kind,
                                     bool hasSection)
{
    const int h = s / 2;
    const int b = barHeight / 2;
    int inputCell = 0;
    // The first input stands in cell 0, a later one at the far end of the board. With lastCell = 6
    // that is cell 5 without a section, 6 with the gap at cell 3, and 7 with the gap at cell 6.
    if (inputsDrawn > 0)
        inputCell = hasSection ? lastCell + (sectionCell == lastCell ? 1 : 0) : lastCell - 1;
    // Has to come before the switch, since an outgoing feeder is drawn with the counter and cursor
    // it updates.
    AdvanceOutFiderCell(purpose, outCounter, xCursor, s, hasSection, sectionCell, lastCell);
    const DevicePair devices = DevicesOfKind(kind);
    const bool pair = devices.Second != dvNone;
    switch (purpose) {
    case 1:
        // Input devices are stacked upwards so that the lowest ends at the middle of the bar. With
        // s = 100, y = 500 and barHeight = 10 a single device starts at 455 and ends at 505; in a
        // pair the first starts at 405.
        DrawDevice(devices.First, canvas, blockX, firstLabel, s, inputCell, pair ? y - 2 * h + b : y - h + b);
        DrawDevice(devices.Second, canvas, blockX, secondLabel, s, inputCell, y - h + b);
        break;
    case 2:
        // Outgoing devices hang down from the middle of the bar, the second half a step below the
        // first. They count from xCursor, which includes the section gap, while inputs count from
        // blockX.
        DrawDevice(devices.First, canvas, xCursor, firstLabel, s, outCounter, y + b);
        DrawDevice(devices.Second, canvas, xCursor, secondLabel, s, outCounter, y + b + h);
        break;
    case 3:
        // Between sections only a single breaker or a single knife switch is drawn; other kinds
        // leave the gap empty.
        if (kind == 0 || kind == 2)
            DrawSectionSwitch(canvas, blockX, firstLabel, barHeight, s, sectionCell, y);
        break;
    default:
        break;
    }
}

// --- Scale lists ---

void TDrawingShield::FillScaleList(TTable* deviceTable, QStringList& list)
{
    TTable* scales = ApplicationData->CurrentScaleTable;
    scales->OpenIfClosed();
    // Taken from the record deviceTable stands on, so the caller has to find the device first.
    const int scaleId = deviceTable->FieldByName(QStringLiteral("CurScale"))->AsInteger();
    scales->SetIndexFieldNames(QStringLiteral("id"));
    if (!scales->FindKey({scaleId}))
        return;
    int count = 0;
    QList<double> values;
    // The reader keeps to its 255 values; nothing past them is read.
    if (!BaseData->ParseSlashList(scales->FieldByName(QStringLiteral("Scale"))->AsString(), count, values))
        return;
    // Bounded by the reported count and by the values delivered, whichever is smaller. Values are
    // appended; what the list held before stays.
    for (int i = 0; i < count && i < values.size(); ++i)
        list.append(FormatReal(values[i]));
}

// Works on the current records of the project base's device tables. A list whose device is missing
// or is a knife switch is left as it was: kind 5 fills second from the breaker and does not touch
// first.
void TDrawingShield::FillScaleLists(int kind, QStringList& first, QStringList& second)
{
    // A knife switch has no rated-current scale.
    const DevicePair devices = DevicesOfKind(kind);
    if (devices.First != dvNone && devices.First != dvKnifeSwitch)
        FillScaleList(deviceTable(devices.First, true), first);
    if (devices.Second != dvNone && devices.Second != dvKnifeSwitch)
        FillScaleList(deviceTable(devices.Second, true), second);
}
