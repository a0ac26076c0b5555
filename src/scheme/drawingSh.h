#pragma once
#include "data/ProjectDatasets.h"
#include "model/ElementRows.h"
#include "model/LineConductors.h"
#include "widgets/Forms.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <vector>

class TCanvas;
class TDataSet;
class TImage;
class TTable;

// The label data of one consumer group on the scheme.
struct ConsumerData {
    QString Name;
    QString Alias;
    QString CableText;
    QString CableMark;
    double RouteLength = 0;
    double Power = 0;
    double Current = 0;
    // The x the group's labels end before (LabelRooms::LimitOf); unset: the
    // least room, the next group a grid step on (TDrawingShield::LabelRoom).
    std::optional<int> LabelEnd;
};

// A consumer group's label data read from its own row.
struct SchemeLabel {
    QString Name;
    double RouteLength = 0, Power = 0, Current = 0;
};

// The element rows a whole-scheme redraw reads (ElementRows): a pass that
// walked the element table met a cold row at every step, so one walk reads
// every row's fields the passes need once. BDEClient is opened when closed;
// the table must hold every column the redraw reads.
namespace RedrawRows {
// Every row, by ascending id; BDEClient left past its last row on "id", as
// a walk in the order of the ids leaves it.
ElementRows All();
// BDEClient's current row alone.
ElementRows Current();
// The rows of those ids that exist (BDEClient left indexed on "id").
ElementRows OfIds(QList<int> ids);
// Positions BDEClient on the row found under that index with those keys,
// as a search the drawing makes beyond its rows (ModelRows::locate).
bool Seek(const char* index, const QVariantList& key);
// The largest connection point of the rows (0 at least).
int MaxXConnect(const ElementRows& rows);
int MaxYConnect(const ElementRows& rows);
// A consumer group's label data (empty for any other row).
SchemeLabel Label(const ElementRow& row);
}  // namespace RedrawRows

// How far right each consumer group's labels may run on a scheme of grid
// step s whose picture is `width` wide: up to the nearest thing drawn right
// of the group beside its labels (another group's symbol, a feeder, a
// switchboard, a link line crossing their height), with a small gap; with
// nothing there three grid steps on, as if the next group stood there, and
// never past the picture's edge; never less than one grid step on (the
// feeders of a board stand a grid step apart). `without` leaves those rows
// out, as the scheme was before they were added.
class LabelRooms {
public:
    LabelRooms(const ElementRows& rows, int s, int width, const QSet<int>& without = {});
    // The x the labels of that group end before.
    int LimitOf(const ElementRow& group) const;
    // Where labels end before a symbol whose stem stands at stemX.
    static int Before(int stemX, int s);

private:
    // A point drawn at X (a symbol, a feeder, a board), in the way of the
    // labels of any group whose YConnect lies strictly between Low and High.
    struct Obstacle {
        int X, Low, High;
    };
    // A straight line drawn between two points (a link; a drawing taller
    // than a lane holds, as a vertical line), in the way of a group's labels
    // where it passes through their heights right of the group's stem.
    struct Segment {
        int X1, Y1, X2, Y2;
    };
    // Where a segment passes through the label heights of the groups of one
    // band (or lane): from Left to Right, a bound of where it passes any
    // one's; the segment's heights from Top to Bottom.
    struct Stretch {
        int Left, Right, Top, Bottom, Segment;
    };
    // Stretches kept for a search by position: by ascending Left, with the
    // greatest Right of each run of them as a binary tree over their places
    // (MaxRight[1] the whole, node n's halves 2n and 2n + 1), so that the
    // stretches that reach past a group's stem are found without looking
    // at those that end before it, and those right of it nearest first.
    struct StretchIndex {
        std::vector<Stretch> Stretches;
        std::vector<int> MaxRight;
        int Leaves = 0;
    };
    // Drawing from top to bottom at x.
    void Add(int x, int top, int bottom);
    void AddSegment(int x1, int y1, int x2, int y2);
    int Bucket(int y) const;
    int BandOf(int y) const;
    // The x span of the segment through heights (low; high), if it passes.
    static bool SpanWithin(const Segment& segment, double low, double high, int& left, int& right);
    // The nearest limit the segments of the group's band and lane leave
    // labels written right of x at height y, below `limit`.
    int SegmentLimit(int x, int y, int limit) const;
    int s_, width_;
    // The points by Bucket (a grid step of heights) of the group heights they
    // bar, each lane by ascending X.
    QHash<int, std::vector<Obstacle>> lanes_;
    std::vector<Segment> segments_;
    // The narrow stretches of the segments (at most two grid steps across a
    // band) by BandOf (a few grid steps of heights) of the group heights
    // they bar, each stretch its span across the band.
    QHash<int, StretchIndex> narrowBands_;
    // The wide stretches (a line more than two grid steps across its band,
    // sloping or level) by Bucket of the group heights they bar, each
    // stretch its span among the label heights of the groups of that lane:
    // a wide stretch crosses the whole band, but within one lane it stands
    // at a few places only.
    QHash<int, StretchIndex> wideLanes_;
    void AddWide(int band, const Stretch& stretch);
    static void Index(StretchIndex& index);
    // Lowers `limit` to where the stretch's line leaves labels written right
    // of x at height y, if it passes them nearer.
    void Consider(const Stretch& stretch, int x, int y, int& limit) const;
    // The same for the stretches of an index: those that cross the stem's
    // column, then those right of it, nearest first, while one could be nearer.
    void Nearest(const StretchIndex& index, int x, int y, int& limit) const;
    void Crossing(const StretchIndex& index, size_t node, size_t from, size_t to, size_t before, int x, int y,
                  int& limit) const;
};

// The drawing window "Структура щита" and the drawing operations of the
// scheme and of the structure picture. Every operation draws on the canvas
// its caller passes; sizes are integer fractions of the grid step s, each
// truncated toward zero on its own.
class TDrawingShield : public TForm {
    Q_OBJECT
public:
    explicit TDrawingShield(QWidget* owner = nullptr);

    TImage* Image1 = nullptr;

    // --- Section switch and arrowhead ---
    void DrawSectionSwitch(TCanvas* canvas, int blockX, const QString& name, int barHeight, int s, int sectionCell,
                           int y);
    void DrawArrow(TCanvas* canvas, int x, bool up, int s, int y);

    // --- Transformer and switching-device symbols ---
    // Leaves the brush clear.
    void DrawTransformer(TCanvas* canvas, int x, const QString& name, int s, int cell, int yc, int xc, int y);
    void DrawTick(TCanvas* canvas, int x, int s, int cell, int y);
    // Each draws its symbol down from (axis, top), its label and the rated
    // current of the device of the feeder whose row is current in BDEClient
    // (only while a project is open).
    void DrawAutomat(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawUzo(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawKnifeSwitch(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    void DrawFuze(TCanvas* canvas, int x, const QString& label, int s, int cell, int top);

    // --- Feeder devices ---
    // Device kinds: 0 breaker, 1 RCD, 2 knife switch, 3 fuse, 4 breaker with
    // RCD, 5 knife switch with breaker, 6 knife switch with fuse, 7 none.
    static int SwitchKindOf(int code);
    // A device's rating label as the redraw writes it: the field's text and
    // "  А"; empty for a value below 1 or no number.
    static QString RatedLabel(const QString& text);
    static int SwitchKindOfRecord(TDataSet* feederTable);
    // The device kind of each position of an owner's feeder records of a
    // purpose in a catalogue's feeder table (the switchgear block's inputs),
    // and of one position (7 for none).
    static std::map<int, int> CatalogueFiderSwitchKinds(TTable* feederTable, int ownerId, int purpose,
                                                        const QString& ownerField, const QString& positionField);
    static int CatalogueFiderSwitchKind(TTable* feederTable, int ownerId, int purpose, int position,
                                 const QString& ownerField, const QString& positionField);
    bool GetFiderDeviceTexts(TTable* feederTable, int ownerId, int position, QString& firstLabel,
                             QString& secondLabel, int& purpose, int& kind, const QString& ownerField,
                             const QString& positionField, bool projectBase);
    void AdvanceOutFiderCell(int purpose, int& outCounter, int& xCursor, int s, bool hasSection, int sectionCell,
                             int lastCell);
    void DrawFiderDevice(TCanvas* canvas, int& xCursor, int blockX, int y, int s, int barHeight,
                         const QString& firstLabel, const QString& secondLabel, int inputsDrawn, int lastCell,
                         int sectionCell, int purpose, int& outCounter, int kind, bool hasSection);

    // --- Label box and label fitting ---
    void ClearImageRect(TImage* image, int left, int top, int right, int bottom);
    // Wipes the box and writes the text from its corner, condensed to the
    // stretch (percent, TCanvas::StretchToFit) when it is given.
    void DrawLabelBox(TImage* image, int left, int top, int right, int bottom, const QString& text,
                      int stretch = 100);
    // The narrowest a label is condensed to (percent of its width): below
    // about two thirds its letters run together into a smear.
    static constexpr int LegibleStretch = 65;
    // A label as it is written in `room` px: the text itself when it fits
    // condensed to no less than LegibleStretch; else cut at a word boundary:
    // its first whole words, the most that fit so, «…» and its whole ending
    // number («Кондиционер… 12,75 кВт»). `keepWhole` (a power or current:
    // every digit and its unit) gives up only its prefix, «Pном 12345 кВт»
    // written «12345 кВт».
    static QString LegibleLabel(const QString& text, int room, bool keepWhole = false);
    // Writes `text` from (x, y) in `room` px as LegibleLabel makes it,
    // condensed to the room and never below LegibleStretch (a whole number
    // wider than that runs past its room); on a picture the whole text
    // `whole` (else `text`) is the hint where it reads otherwise.
    static void WriteLabelWithin(TCanvas* canvas, int x, int y, const QString& text, int room, const QString& whole,
                                 bool keepWhole = false);
    // Shortens the label in place to fit a grid cell (no more than length + 1
    // characters, no wider than the cell), cut at a word boundary as
    // LegibleLabel cuts; measured on the canvas it goes to (every canvas
    // writes with the one font; none: that font).
    void FitLabel(QString& text, int length, const TCanvas* canvas = nullptr);
    // The length a device's name is fitted to under its symbol: 15
    // characters ("АВДТ 4P C63/300"), no wider than the scheme's cell.
    static constexpr int DeviceLabelLength = 14;

    // --- Geometry and scale lists ---
    void DrawBusbar(TCanvas* canvas, int x, int y, int s, int cells, int height, const QString& caption);
    static int GridWidth(int s, int count);
    int MaxXConnect();
    int MaxYConnect();
    void FillScaleList(TTable* deviceTable, QStringList& list);
    void FillScaleLists(int kind, QStringList& first, QStringList& second);

    // --- Cable texts (drawingSh_Consumers.cpp) ---
    // The conductor and mark texts of a cable of a project-base reference
    // table (TableByName) on the line of BDEClient row `lineRowId`, the one
    // label of every line on the scheme (outgoing lines, consumer lines,
    // inputs of switchboards and switchgear, trunks): a single-core cable
    // or wire reads the runs the line is laid in (LineNeeds::RunsPerCable),
    // as the journal and the bill count them; a line of parallel cables
    // (the row's CountCable over 1) reads their count as the journal writes
    // it (CountAndSection); both empty for any other table or no record.
    void CableTexts(const QString& cableTable, int wireId, int lineRowId, QString& text, QString& mark);
    // The conductor text of CableTexts for a cable or wire whose catalogue
    // section text is `section`: what every document that names a line's
    // cable as the scheme does asks (the switchboard scheme document).
    static QString LineSizeText(const QString& cableTable, int wireId, int lineRowId, const QString& section,
                                bool singleCore);

    // --- Catalogue rows of one redraw (drawingSh_Consumers.cpp) ---
    // While a scope lives, every cable, mark and device rating the symbols
    // ask for is read from its catalogue table once and kept; the catalogue
    // does not change while the scheme is drawn. Outside a scope each symbol
    // reads its row itself. Given the redraw's rows (every row of BDEClient,
    // which the drawing does not change), a line's cable label reads its
    // line's row there (CableTexts: its cables, its phases and what it is
    // connected to) instead of searching BDEClient for it each time.
    class CatalogueScope {
    public:
        explicit CatalogueScope(TDrawingShield* drawing, const ElementRows* rows = nullptr);
        ~CatalogueScope();
        CatalogueScope(const CatalogueScope&) = delete;
        CatalogueScope& operator=(const CatalogueScope&) = delete;

    private:
        TDrawingShield* drawing_;
    };
    // Catalogue rows read since the last scope began (cables with their
    // marks, device ratings).
    int CatalogueReads() const { return catalogueReads_; }
    // Reads of the device tables since the last scope began: a pass over
    // the feeders' records (ElFider) and each device rating read. None in a
    // redraw of a project whose base has not changed since one read them.
    int DeviceReads() const { return deviceReads_; }

    // --- Inputs, links and trunk chains (drawingSh_Links.cpp) ---
    // Closing passes of the whole-scheme redraw over the rows it read; each
    // moves BDEClient only to the rows it reads beyond them.
    void DrawInputStubs(TCanvas* canvas, const ElementRows& rows, int s);
    void DrawFiderLinks(TCanvas* canvas, const ElementRows& rows, int s);
    void DrawMagistrals(TCanvas* canvas, const ElementRows& rows, int s);
    // The chain after switchboard row `shieldId`; a switchboard met twice
    // ends it.
    void DrawMagistralCable(int shieldId, int wireId, const QString& wireTable, TCanvas* canvas, int s);

    // --- Switchgear blocks (drawingSh_Blocks.cpp) ---
    // The common input lines, leads and labels of a switchgear of more than
    // one panel, without or with a section panel; the pen is 2 px wide while
    // drawing and restored.
    void DrawShieldBlock(TTable* table, TTable* shields, bool projectBase, int s, int y, int x, int kpyId,
                         TCanvas* canvas, class TDatabase* database);
    void DrawSectionedShieldBlock(TTable* table, TTable* shields, bool projectBase, int s, int y, int x, int kpyId,
                                  TCanvas* canvas, class TDatabase* database);

    // --- Switchgear panel geometry (drawingSh_Kpy.cpp) ---
    // Cells of panels of a switchgear (EShields `shields`, EKpy id), read in
    // the project base (ShieldsForm's chosen board set to each panel's
    // board) or the normative base (FormBase's current record); the chosen
    // board is left on the last panel read. A missing panel adds nothing.
    int ShieldCells(bool projectBase);
    int KpyShieldIndexAt(TTable* shields, int kpyId, int unused, int input);
    int SectionKpyShieldIndex(TTable* shields, int kpyId);
    int KpyShieldsCells(TTable* shields, int kpyId, bool projectBase, int count);
    int KpyShieldsCellsByFiders(TTable* shields, int kpyId, bool projectBase, int count);
    int InputKpyShieldOffset(TTable* shields, int kpyId, bool projectBase, int input);
    int SectionKpyShieldOffset(TTable* shields, int kpyId, bool projectBase);
    int SectionKpyShieldCells(TTable* shields, int kpyId, bool projectBase);
    int SectionKpyShieldEnd(TTable* shields, int kpyId, bool projectBase);
    int LastKpyShieldOffset(TTable* shields, int kpyId, bool projectBase);
    // Project base only; the chosen board ends on the switchgear.
    int SectionInputOffset(TTable* shields, int kpyId, int input);

    // --- Switchgear panel order check (drawingSh_KpyCheck.cpp) ---
    // Checks the panel order of a normative switchgear: the first broken
    // rule is shown ("Ошибка", error icon), isError is stored, and true
    // returned; false when every rule holds (isError cleared) and for a
    // missing switchgear or one of fewer than two panels (left alone).
    bool CheckKpyShields(int kpyId);

    // --- Consumer groups ---
    // The one writing of numbers on scheme labels: rounded to `decimals`
    // places (half away from zero; a negative count: unrounded), in the
    // shortest general form with the user's decimal separator; empty for a
    // value that is not finite.
    static QString LabelNumber(double value, int decimals);
    void DrawTechnoEngine(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawTechnoHeater(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawTechnoComplex(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawLamp(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawRozetka(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    void DrawShieldPower(TCanvas* canvas, const ConsumerData& data, int x, int y, int s);
    // The group of the current BDEClient row, with the cable of its own row,
    // its labels in the room the rows of the scheme leave them (LabelRooms
    // on the canvas's width); BDEClient stays on the row.
    void DrawConsumer(TCanvas* canvas, int x, int y, int s);
    // Draws group `groupId` again on a recorded picture (its items taken out
    // first; a new group has none), and draws again each group whose label
    // room it narrowed (the one left of it on its row), so that no label
    // runs under its symbol or labels. BDEClient's position is kept.
    void RedrawConsumerInPlace(TImage* image, int groupId, int s);
    // The same for several groups already drawn on the picture with nothing
    // added or moved beside them (a cable choice): each keeps the label room
    // it was drawn with, and only their own rows are read. A group not
    // drawn before takes the way above.
    void RedrawConsumersInPlace(TImage* image, const QList<int>& groupIds, int s);
    // The groups whose drawing in the last DrawConsumers read row `rowId`
    // besides the scheme's geometry: the group of that row, or the groups
    // whose line's cable, table and count are read on that feeder row. A
    // row none of them read: empty.
    QList<int> GroupsReadingRow(int rowId) const { return groupsReading_.values(rowId); }
    // Whether `rowId` is the feeder row of a group drawn by the last DrawConsumers.
    bool FeedsDrawnGroup(int rowId) const { return feedersRead_.contains(rowId); }
    // Where the labels of a group end as it was last drawn (DrawConsumers,
    // DrawConsumer, the ways above); one never drawn: LabelLimitOf.
    int DrawnLabelEnd(int groupId, int s, int width);
    // Every group of the project at its XConnect/YConnect, in ascending id,
    // with the cable named by the feeder row it is connected to.
    void DrawConsumers(TCanvas* canvas, int s);
    void DrawConsumers(TCanvas* canvas, const ElementRows& rows, int s);

    // --- Label texts and current labels (drawingSh_CurrentLabels.cpp) ---
    // The one wording of the labels the redraw writes and the in-place
    // rewrites repeat: a switchboard's title "(" alias ")  " name (a
    // switchgear's alias + "  " + name), its
    // current label (title + " Iр " + current + " A"), a section's
    // ("(Секция № 1)Iр " … for sections 0 and 1, no prefix otherwise), a
    // switchgear input's ("Iр " + current + " A"), a stored current's text
    // and a consumer group's alias as its symbol shows it.
    static constexpr int ConsumerLabelLength = 14;
    // The least width a group label written from labelX may take, for a
    // group whose stem stands at x on a scheme of grid step s: up to the
    // symbol of a group a grid step on, with a small gap (LabelRooms gives
    // the room the scheme leaves).
    static int LabelRoom(int labelX, int x, int s);
    // The x the labels of group `groupId` end before on the scheme picture
    // as it now stands (LabelRooms over BDEClient's rows; its position kept).
    static int LabelLimitOf(int groupId, int s, int width);
    static QString ShieldTitle(const QString& alias, const QString& name);
    static QString KpyTitle(const QString& alias, const QString& name);
    static QString ShieldCurrentLabel(const QString& alias, const QString& name, const QString& current);
    static QString SectionCurrentLabel(int section, const QString& current);
    static QString InputCurrentLabel(const QString& current);
    static QString CurrentText(double ip);
    QString ConsumerAliasLabel(const QString& alias, int type, const TCanvas* canvas);
    // The present current texts of the labels RedrawCurrentLabels would
    // write from that start, by switchboard id: what the picture shows
    // before the loads change.
    QHash<int, QString> CurrentLabelTexts(int startId, int section, int step, int mainFiderIndex);
    // Rewrites the current labels of the switchboard and of every one up
    // its supply chain on Form2's picture, each box wiped as wide as the
    // wider of the new text and the text on screen (onScreen by switchboard
    // id, else the previous current text). A start that names no row writes
    // nothing; a loop in the chain ends the walk.
    void RedrawCurrentLabels(int startId, const QString& previousCurrent, int section, int step,
                             int mainFiderIndex, const QHash<int, QString>& onScreen = {});

private:
    struct LabelStyle;
    enum Device { dvAutomat, dvUzo, dvKnifeSwitch, dvFuze, dvNone };
    struct DevicePair {
        Device First;
        Device Second;
    };
    static DevicePair DevicesOfKind(int kind);
    void DrawDevice(Device device, TCanvas* canvas, int x, const QString& label, int s, int cell, int top);
    QString RatedCurrentText(Device device);
    // The breaker and RCD symbol (with the release arc) or the knife switch.
    void DrawContactSymbol(TCanvas* canvas, int x, const QString& label, int s, int cell, int top,
                           const QString& rated, bool releaseArc);
    void DrawConsumerLabels(TCanvas* canvas, const ConsumerData& data, int x, int y, int s, const LabelStyle& style);
    void DrawConsumerStem(TCanvas* canvas, int x, int y, int s);
    void DrawConsumerBox(TCanvas* canvas, int x, int y, int s);
    int MaxOfField(QLatin1String fieldName);
    // The group's labels; its line is the feeder row it is connected to
    // (its own row when it has none).
    ConsumerData ConsumerDataOf(const ElementRow& group, const QString& cableTable);
    void DrawConsumerOfRow(TCanvas* canvas, const ConsumerData& data, int id, int type, int consumerId, int x, int y,
                           int s);
    // The group of that row taken out of the picture and drawn again with
    // its labels ending before labelEnd; the cable of its feeder in `rows`.
    void RedrawRowInPlace(TImage* image, const ElementRows& rows, const ElementRow& row, int labelEnd, int s);
    // Where each group's labels ended as last drawn, by row id; a whole
    // redraw starts it again.
    QHash<int, int> labelEnds_;
    // Row id -> the groups whose drawing read it (GroupsReadingRow), and the
    // feeder rows among them, as the last DrawConsumers drew them.
    QMultiHash<int, int> groupsReading_;
    QSet<int> feedersRead_;
    std::set<int> chainVisited_;
    struct CableRow {
        QString Table;
        QString Section;
        QString Name;
        QString Mark;
        int Veins = 0;
        bool Found = false;
        // What the runs of a single-core line read of the record, once
        // asked (LineNeeds::RunsRecord).
        std::optional<LineNeeds::TRunsRecord> Runs;
    };
    CableRow ReadCableRow(const QString& cableTable, int wireId);
    // LineSizeText of a line whose row the scope's rows hold, read there.
    QString KeptLineSizeText(CableRow& cable, int wireId, const ElementRow& line);
    QString ReadRatedText(Device device, int deviceId);
    int KeptFiderDeviceId(Device device, int feederId);
    struct CatalogueCache {
        QHash<QPair<QString, int>, CableRow> Cables;
        const ElementRows* Rows = nullptr;  // the redraw's, when given
    };
    std::unique_ptr<CatalogueCache> catalogue_;
    int catalogueReads_ = 0;
    // What the feeders' symbols read of the device tables, kept from one
    // redraw to the next while every table it came from stands as it was
    // read: the generations of their bases (TDatabase::Generation, never
    // given twice) are those of the read. An edit, a base restored, closed
    // or another base opened moves them, and the next scope reads again.
    struct DeviceRecords {
        // ElFider and the breaker, RCD, knife switch and fuse tables.
        std::array<qint64, 5> Generations{};
        // ElFider id -> its breaker, RCD, knife switch and fuse ids, read in
        // one pass over the table at the first rating asked: a feeder names
        // a record of its own, so a search per feeder met a new record each time.
        // Kept by ascending id: a vector holds them in a fraction of a map's memory.
        std::vector<std::pair<int, std::array<int, 4>>> FiderDevices;
        bool FiderDevicesRead = false;
        bool FiderDevicesWhole = false;
        QHash<QPair<int, int>, QString> Ratings;
    };
    DeviceRecords devices_;
    int deviceReads_ = 0;
    // Drops the kept device records when a table they came from changed.
    void DropChangedDeviceRecords();
};

extern TDrawingShield* DrawingShield;
