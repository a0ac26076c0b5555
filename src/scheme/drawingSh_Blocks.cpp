// The block of a complete switchgear of several panels: the common input
// line along the panels, the input leads and the switchgear's labels, with
// or without a section panel. Panels themselves are drawn by the caller.
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"

#include <map>
#include <utility>

namespace {

// Kinds that name two devices; in a block that has one, the common line stands a whole grid step
// above y instead of half a step.
bool IsPaired(int kind) { return kind == 4 || kind == 5 || kind == 6; }

void Line(TCanvas* c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// The switchgear's texts from BDEClient's current row: a main switchboard
// row gives its alias and its two inputs' currents and cables.
struct BlockTexts {
    QString Title;
    // Indexed by the input's IndexInFider, 0 or 1. The entries stay empty when the row is no main
    // switchboard or has no such input, and are then written as empty labels.
    QString Current[2], Cable[2], Mark[2];
};

// Takes the alias from the row BDEClient stands on, then looks up that row's children by (Parent,
// IndexInFider) for the two inputs. With the table closed, empty or past its end, the title is
// made from kpyName and an empty alias.
BlockTexts ReadBlockTexts(const QString& kpyName)
{
    BlockTexts t;
    TClientDataSet* bde = BaseData->BDEClient;
    QString alias;
    if (bde && bde->Active() && !bde->IsEmpty() && !bde->Eof()) {
        auto field = [bde](const char* name) { return bde->FieldByName(QString::fromLatin1(name)); };
        // Read before the index changes, because the searches below move the table; it serves both
        // as the parent key and as the way back.
        const int entryId = field("id")->AsInteger();
        if (field("MainShield")->AsBoolean()) {
            alias = field("Alias")->AsString();
            for (int k = 0; k < 2; ++k) {
                // The label's reading of the line leaves the table on "id".
                bde->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
                // A missing input skips only its own texts; the other one is still looked up.
                if (!bde->FindKey({entryId, k}))
                    continue;
                t.Current[k] = TDrawingShield::LabelNumber(field("Ip")->AsFloat(), -1);
                // The arguments come from the input row just found, so they must be read before
                // CableTexts moves the table.
                DrawingShield->CableTexts(field("TableName")->AsString(), field("idWireTable")->AsInteger(),
                                          field("id")->AsInteger(), t.Cable[k], t.Mark[k]);
            }
        }
        // Stands outside the main switchboard branch, so either way the table ends indexed on "id"
        // and on the row it had at entry.
        bde->SetIndexFieldNames(QStringLiteral("id"));
        bde->FindKey({entryId});
    }
    t.Title = TDrawingShield::KpyTitle(alias, kpyName);
    return t;
}

// One panel of the switchgear and the input-feeder kinds of its board.
struct Panel {
    // Stays false when the search found no row; the other fields then hold defaults, so callers
    // test it first.
    bool Found = false;
    int Number = 0;
    // The number of the switchgear input this panel holds, or -1 for a panel without one. Zero is
    // a real input and must not be read as "none".
    int Input = -1;
    bool Section = false;
    int Board = 0;
    QString BoardTable;
};

// Reads panels and their feeders for one block. Searches move the shared shields table, so a panel
// is handed out as a copy that stays valid after the next search.
class BlockBase {
public:
    // The block is drawn by `drawing`, which also answers the panel geometry.
    BlockBase(TDrawingShield* drawing, TTable* shields, bool projectBase, int kpyId)
        : drawing_(drawing), shields_(shields), projectBase_(projectBase), kpyId_(kpyId),
          fiders_(projectBase ? ApplicationData->ElFiderTable : MainData->ElFiderTable)
    {
    }

    // The second field of the index decides what key means: a place in the row with IndexShield,
    // an input number with IndexInShield. The table is left on that index.
    Panel Find(const char* index, int key) const
    {
        Panel p;
        shields_->OpenIfClosed();
        shields_->SetIndexFieldNames(QString::fromLatin1(index));
        if (!shields_->FindKey({kpyId_, key}))
            return p;
        auto field = [this](const char* name) { return shields_->FieldByName(QString::fromLatin1(name)); };
        p.Found = true;
        p.Number = field("IndexShield")->AsInteger();
        p.Input = field("IndexInShield")->IsNull() ? -1 : field("IndexInShield")->AsInteger();
        p.Section = field("isSectionShield")->AsBoolean();
        p.Board = field("idShield")->AsInteger();
        p.BoardTable = field("TableNameShield")->AsString();
        return p;
    }
    Panel At(int i) const { return Find("Parent_Kpy;IndexShield", i); }

    int FiderCount(const Panel& p) const
    {
        return BoardStructure::ScanCount(fiders_, Owner(p), p.Board);
    }
    // Answers 7 both for a position without an input record and for an input whose kind is 7;
    // HasInputRowAt tells the two apart.
    int InputKindAt(const Panel& p, int position) const
    {
        if (Owner(p).isEmpty())
            return 7;
        const std::map<int, int>& inputs = InputsOf(p);
        const auto it = inputs.find(position);
        return it != inputs.end() ? it->second : 7;
    }
    // Kinds of the first `wanted` input feeders of the board by position (7 for none).
    void InputKinds(const Panel& p, int* kinds, int wanted) const
    {
        int met = 0;
        const int n = FiderCount(p);
        for (int j = 0; j < n && met < wanted; ++j) {
            const int kind = InputKindAt(p, j);
            // An input without a device still takes a place, while a position without an input
            // record is passed over. With inputs of kind 0 at position 0 and kind 4 at position 2,
            // two wanted kinds come out as 0, 4. Places not reached keep the caller's value, hence
            // the callers preset 7.
            if (kind != 7 || HasInputRowAt(p, j))
                kinds[met++] = kind;
        }
    }
    bool HasInputAt(const Panel& p, int k) const
    {
        const QString owner = Owner(p);
        return !owner.isEmpty() && BoardStructure::HasInputAt(fiders_, owner, p.Board, k);
    }
    // The cells of the first i panels, which times s is the distance of panel i from the first
    // one.
    int CellsBefore(int i) const { return drawing_->KpyShieldsCellsByFiders(shields_, kpyId_, projectBase_, i); }

private:
    static QString Owner(const Panel& p) { return BoardStructure::ParentField(p.BoardTable, true); }
    bool HasInputRowAt(const Panel& p, int position) const { return InputsOf(p).count(position) > 0; }
    // The kind of the board's input feeder at each position, read once the
    // first time the block asks (TDrawingShield::CatalogueFiderSwitchKinds).
    const std::map<int, int>& InputsOf(const Panel& p) const
    {
        const QString owner = Owner(p);
        const auto known = inputs_.find({owner, p.Board});
        if (known != inputs_.end())
            return known->second;
        // The entry is made even if the board turns out to have no inputs, so such a board is not
        // read again. A std::map keeps its elements in place, so references given out earlier
        // survive later boards.
        std::map<int, int>& inputs = inputs_[{owner, p.Board}];
        inputs = TDrawingShield::CatalogueFiderSwitchKinds(fiders_, p.Board, BoardStructure::InputFider, owner,
                                                           owner + QStringLiteral("_index"));
        // Only a first read moves the feeder table, leaving it on "id" at its last row; a kept
        // answer does not touch it.
        fiders_->SetIndexFieldNames(QStringLiteral("id"));
        fiders_->Last();
        return inputs;
    }

    TDrawingShield* drawing_;
    TTable* shields_;
    bool projectBase_;
    int kpyId_;
    TTable* fiders_;
    // Mutable because the const questions fill it. The owner column is part of the key since
    // boards of different tables may share an id.
    mutable std::map<std::pair<QString, int>, std::map<int, int>> inputs_;  // by owner column and board
};

// Names the switchgear as the chosen object of the base in use, id and table name together, for
// the panel geometry methods that start from that choice.
void ChooseSwitchgear(bool projectBase, int kpyId)
{
    if (projectBase) {
        ShieldsForm->ChosenId = kpyId;
        ShieldsForm->ChosenTableName = QStringLiteral("EKpy");
    } else {
        BaseData->CurrentId = kpyId;
        BaseData->CurrentTableName = QStringLiteral("EKpy");
    }
}

// Holds the pen 2 px wide while a block is drawn.
class WidePen {
public:
    explicit WidePen(TCanvas* c) : canvas_(c), width_(c->Pen.Width) { c->Pen.Width = 2; }
    // Runs on every way out of a block, the early returns included.
    ~WidePen() { canvas_->Pen.Width = width_; }
    WidePen(const WidePen&) = delete;
    WidePen& operator=(const WidePen&) = delete;

private:
    TCanvas* canvas_;
    int width_;
};

// On success the table stands on the switchgear's row, from which the callers read the panel count
// and the name.
bool OpenSwitchgear(TTable* table, int kpyId)
{
    return BaseData->OpenTableIndexed(table, QStringLiteral("EKpy"), 0, -1) && table->FindKey({kpyId});
}

}  // namespace

// Works in passes: the texts, the device kinds of the panels without an input, the short risers,
// and last the line with its lead, whose shape depends on whether the input panel is first, last
// or between. The kinds must be known first, since one paired kind lifts the whole line.
void TDrawingShield::DrawShieldBlock(TTable* table, TTable* shields, bool projectBase, int s, int y, int x, int kpyId,
                                     TCanvas* canvas, TDatabase*)
{
    WidePen pen(canvas);
    if (!OpenSwitchgear(table, kpyId))
        return;
    const int panels = table->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    const BlockTexts texts = ReadBlockTexts(table->FieldByName(QStringLiteral("Name"))->AsString());
    BlockBase base(this, shields, projectBase, kpyId);
    const int x0 = x + s / 2;
    const int d = s / 5;
    // Above the line even at its higher place: with s = 100 the line is at y - 50 or y - 100 and
    // the title at y - 120.
    const int ty = y - s - s / 5;

    int kindA = 7;
    for (int i = 0; i < panels; ++i) {
        const Panel p = base.At(i);
        if (!p.Found || p.Input != -1)
            continue;
        const int n = base.FiderCount(p);
        // Stops at the first paired kind, and the later panels then leave it alone. Otherwise
        // kindA ends as the last kind read, of which only "not paired" matters.
        for (int j = 0; j < n && !IsPaired(kindA); ++j)
            kindA = base.InputKindAt(p, j);
    }
    const bool paired = IsPaired(kindA);
    for (int i = 0; i < panels; ++i) {
        const Panel p = base.At(i);
        if (!p.Found || p.Input != -1 || !paired)
            continue;
        // A panel whose first input is not paired gets a riser from y - s / 2 to y - s, so that it
        // meets the raised line; for s = 100, from y - 50 to y - 100.
        int kindB = 7;
        base.InputKinds(p, &kindB, 1);
        if (IsPaired(kindB))
            continue;
        const int xp = x0 + s * base.CellsBefore(i);
        Line(canvas, xp, y - s / 2, xp, y - s);
    }

    // Comes after the risers, because CellsBefore leaves the chosen board on the last panel it
    // read.
    ChooseSwitchgear(projectBase, kpyId);
    const int xLast = x0 + s * LastKpyShieldOffset(shields, kpyId, projectBase);
    const int xInOffset = InputKpyShieldOffset(shields, kpyId, projectBase, 0);
    const Panel input = base.Find("Parent_Kpy;IndexInShield", 0);
    // Each text stands s / 8 above the one before. Dividing first keeps the steps equal: for s =
    // 100 they are y - 120, y - 132, y - 144 and y - 156.
    auto labels = [&](int lx) {
        canvas->TextOut(lx, ty, texts.Title);
        canvas->TextOut(lx, ty - s / 8, TDrawingShield::InputCurrentLabel(texts.Current[0]));
        canvas->TextOut(lx, ty - 2 * (s / 8), texts.Cable[0]);
        canvas->TextOut(lx, ty - 3 * (s / 8), texts.Mark[0]);
    };
    // With no panel holding input 0 there is nothing to lead from, so the line alone is drawn and
    // the texts are left out.
    if (!input.Found) {
        Line(canvas, x0 - d, y - s / 2, xLast + d, y - s / 2);
        return;
    }
    const int q = input.Number;
    // Must agree with the height the risers end at.
    const int lead = paired ? s : s / 2;
    if (q == 0) {
        // The link leaves the first panel's bus left of its input, whose
        // device labels stand to the right of the input's line (the mirror
        // of an input on the last panel).
        Line(canvas, x0 - d, y, x0 - d, y - lead);
        labels(x0 + s / 20);
        Line(canvas, x0 - d, y - lead, xLast + d, y - lead);
    } else if (q == panels - 1) {
        Line(canvas, xLast - d, y, xLast - d, y - lead);
        labels(xLast + s / 20);
        Line(canvas, xLast - d, y - lead, x0 - d, y - lead);
    } else if (q > 0 && q < panels - 1) {
        // An input between other panels feeds both ways by two legs, d left and d right of its own
        // line, which stays free between them. For s = 100 the legs are 40 px apart, and each
        // carries its own stretch of the common line.
        const int xIn = x0 + s * xInOffset;
        Line(canvas, xIn - d, y, xIn - d, y - lead);
        Line(canvas, xIn - d, y - lead, x0 - d, y - lead);
        Line(canvas, xIn + d, y, xIn + d, y - lead);
        labels(xIn + s / 20);
        Line(canvas, xIn + d, y - lead, xLast + d, y - lead);
    }
}

// Treats the panels left and right of the section panel as two sections, each with its own line
// height, input texts and common line. Where a section has no input panel of its own, its line is
// fed from the section panel's edge instead.
void TDrawingShield::DrawSectionedShieldBlock(TTable* table, TTable* shields, bool projectBase, int s, int y, int x,
                                              int kpyId, TCanvas* canvas, TDatabase*)
{
    WidePen pen(canvas);
    if (!OpenSwitchgear(table, kpyId))
        return;
    const int panels = table->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    const int inputPanels = table->FieldByName(QStringLiteral("CountInShield"))->AsInteger();
    const BlockTexts texts = ReadBlockTexts(table->FieldByName(QStringLiteral("Name"))->AsString());
    BlockBase base(this, shields, projectBase, kpyId);
    const int x0 = x + s / 2;
    const int d = s / 5;
    const int ty = y - s - s / 5;
    ChooseSwitchgear(projectBase, kpyId);
    const int xLast = x0 + s * LastKpyShieldOffset(shields, kpyId, projectBase);
    const int xSecStart = x0 + s * SectionKpyShieldOffset(shields, kpyId, projectBase);
    const int xSecEnd = x0 + s * SectionKpyShieldEnd(shields, kpyId, projectBase);
    const int sectionNumber = SectionKpyShieldIndex(shields, kpyId);

    // The kinds found among the panels without an input, l1 before the section panel and l2 after
    // it. They are gathered apart because one side may need the raised line while the other does
    // not.
    int l1 = 7, l2 = 7;
    int sectionKinds[2] = {7, 7};
    bool met = false;
    for (int i = 0; i < panels; ++i) {
        const Panel p = base.At(i);
        if (!p.Found)
            continue;
        // Walking by IndexShield, this panel is the border: from here on met sends what is found
        // to the second section. Its own first two inputs are kept separately.
        if (p.Section) {
            met = true;
            base.InputKinds(p, sectionKinds, 2);
            continue;
        }
        if (p.Input != -1)
            continue;
        int& kind = met ? l2 : l1;
        const int n = base.FiderCount(p);
        for (int j = 0; j < n && !IsPaired(kind); ++j)
            kind = base.InputKindAt(p, j);
    }
    // A second walk is needed because a side's kind is settled only once its last panel has been
    // read.
    met = false;
    for (int i = 0; i < panels; ++i) {
        const Panel p = base.At(i);
        if (!p.Found)
            continue;
        if (p.Section) {
            met = true;
            continue;
        }
        if (p.Input != -1 || !IsPaired(met ? l2 : l1))
            continue;
        int kindB = 7;
        base.InputKinds(p, &kindB, 1);
        if (IsPaired(kindB))
            continue;
        const int xp = x0 + s * base.CellsBefore(i);
        Line(canvas, xp, y - s / 2, xp, y - s);
    }

    const bool p1 = IsPaired(l1), p2 = IsPaired(l2);
    const bool s1 = IsPaired(sectionKinds[0]), s2 = IsPaired(sectionKinds[1]);
    // k picks the section's current, cable and mark, and SectionCurrentLabel makes the prefix from
    // the same k.
    auto labels = [&](int lx, int k) {
        canvas->TextOut(lx, ty, texts.Title);
        canvas->TextOut(lx, ty - s / 8, TDrawingShield::SectionCurrentLabel(k, texts.Current[k]));
        canvas->TextOut(lx, ty - 2 * (s / 8), texts.Cable[k]);
        canvas->TextOut(lx, ty - 3 * (s / 8), texts.Mark[k]);
    };
    // Section 1 entering at the section panel's start, section 2 at its end.
    auto atSectionStart = [&] {
        // Only the kind of the section's outer panels counts here, unlike the leads from an input
        // panel below, which also look at the section panel's input.
        const int lead = p1 ? s : s / 2;
        Line(canvas, xSecStart - d, y - lead, xSecStart - d, y);
        labels(xSecStart + s / 20, 0);
        Line(canvas, xSecStart - d, y - lead, x0, y - lead);
    };
    auto atSectionEnd = [&] {
        const int lead = p2 ? s : s / 2;
        Line(canvas, xSecEnd + d, y - lead, xSecEnd + d, y);
        labels(xSecEnd + s / 20, 1);
        Line(canvas, xSecEnd + d, y - lead, xLast, y - lead);
    };

    for (int i = 0; i < panels; ++i) {
        const Panel sectionPanel = base.At(i);
        if (!sectionPanel.Found)
            continue;
        const QString owner = BoardStructure::ParentField(sectionPanel.BoardTable, true);
        TTable* fiders = projectBase ? ApplicationData->ElFiderTable : MainData->ElFiderTable;
        // The panel is picked by a sectional feeder on its board, not by the Section flag that the
        // walks above go by.
        if (owner.isEmpty() || !BoardStructure::HasSectional(fiders, owner, sectionPanel.Board))
            continue;
        // Whether the section panel has inputs of its own for the two sections decides how a link
        // ends there: at the input's line on the panel's edge, or by a separate leg down to y.
        const bool h1 = base.HasInputAt(sectionPanel, 0);
        const bool h2 = base.HasInputAt(sectionPanel, 1);
        // With no input panels both sections are fed at the section panel itself.
        if (inputPanels == 0) {
            atSectionStart();
            atSectionEnd();
            continue;
        }
        for (int k = 0; k < inputPanels; ++k) {
            const Panel in = base.Find("Parent_Kpy;IndexInShield", k);
            if (!in.Found)
                continue;
            const int xIn = x0 + s * InputKpyShieldOffset(shields, kpyId, projectBase, k);
            const int w = in.Number;
            // With five panels and the section panel at 2, inputs on panels 3 and 4 belong to
            // section 2, those on 0 and 1 to section 1.
            if (w == panels - 1 || (w != 0 && w >= sectionNumber)) {
                // The input of section 2, at the last panel or right of the section panel.
                if (inputPanels == 1)
                    atSectionStart();
                // One paired device on either end of the link is enough to raise it.
                const int lead = p2 || s2 ? s : s / 2;
                Line(canvas, xIn - d, y, xIn - d, y - lead);
                labels(xIn + s / 20, 1);
                if (h2) {
                    // The link is raised for the outer panels, but the section panel's own input
                    // is not paired, so it needs the same riser as theirs.
                    if (p2 && !s2)
                        Line(canvas, xSecEnd, y - s / 2, xSecEnd, y - s);
                    Line(canvas, xIn - d, y - lead, xSecEnd, y - lead);
                } else {
                    // Without an input there, the link runs d past the section panel's end and
                    // drops to y.
                    Line(canvas, xIn - d, y - lead, xSecEnd + d, y - lead);
                    Line(canvas, xSecEnd + d, y - lead, xSecEnd + d, y);
                }
                // Panels remain to the right, so a second leg carries the section's line on to the
                // last one.
                if (w != panels - 1) {
                    Line(canvas, xIn + d, y, xIn + d, y - lead);
                    Line(canvas, xIn + d, y - lead, xLast, y - lead);
                }
            } else {
                // The input of section 1, first or left of the section panel.
                // On the first panel the link leaves left of the input, clear
                // of its device labels right of the input's line.
                const int lead = p1 || s1 ? s : s / 2;
                const int xLink = w == 0 ? xIn - d : xIn + d;
                Line(canvas, xLink, y, xLink, y - lead);
                labels(xIn + s / 20, 0);
                // The mirror of section 2: the link ends on the input's line at the panel's start,
                // or drops to y at d left of it.
                if (h1) {
                    if (p1 && !s1)
                        Line(canvas, xSecStart, y - s / 2, xSecStart, y - s);
                    Line(canvas, xLink, y - lead, xSecStart, y - lead);
                } else {
                    Line(canvas, xLink, y - lead, xSecStart - d, y - lead);
                    Line(canvas, xSecStart - d, y - lead, xSecStart - d, y);
                }
                // An input away from the first panel also feeds the panels on its left, through a
                // second leg and a line back to x0.
                if (w != 0) {
                    Line(canvas, xIn - d, y, xIn - d, y - lead);
                    Line(canvas, xIn - d, y - lead, x0, y - lead);
                }
                // The only input panel serves section 1, so section 2 gets its line and texts at
                // the section panel's end.
                if (inputPanels == 1)
                    atSectionEnd();
            }
        }
    }
}
