// Cell geometry of complete switchgear: how many grid cells each panel
// spans and where inputs, the section panel and the last panel stand. Every
// operation reads either base; the board whose feeders are counted is
// ShieldsForm's chosen board (project base) or BaseData's current record
// (normative base).
#include "boards/Shields.h"
#include "data/BoardStructure.h"
#include "data/BaseData.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"

#include <algorithm>

namespace {
// Table name set when the switchgear itself, not the board of one of its panels, has to be the
// current record.
const QString kKpy = QStringLiteral("EKpy");

// The counting helpers below take no board id: they read whatever was set here last. Set the board
// before each count; it stays set after the caller returns.
void SetBoard(bool projectBase, int id, const QString& table)
{
    if (projectBase) {
        ShieldsForm->ChosenId = id;
        ShieldsForm->ChosenTableName = table;
    } else {
        BaseData->CurrentId = id;
        BaseData->CurrentTableName = table;
    }
}

int Outgoing(bool projectBase)
{
    return projectBase ? ShieldsForm->CountFidersOfType2() : BaseData->CountFidersOfType2();
}

int BeforeSectional(bool projectBase)
{
    return projectBase ? ShieldsForm->CountFidersBeforeType3() : BaseData->CountFidersBeforeType3();
}

bool HasSectional(bool projectBase)
{
    return projectBase ? ShieldsForm->HasFiderType3() : BaseData->CurrentShieldHasFiderType3();
}

// Makes the board of the panel the table stands on the chosen board.
void ChoosePanelBoard(TTable* shields, bool projectBase)
{
    SetBoard(projectBase, shields->FieldByName(QStringLiteral("idShield"))->AsInteger(),
             shields->FieldByName(QStringLiteral("TableNameShield"))->AsString());
}

// Switches the table's index and moves its cursor, so fields read afterwards belong to the panel
// found. Callers read what they need before the next search.
bool FindPanel(TTable* shields, const char* index, const QVariantList& key)
{
    shields->OpenIfClosed();
    shields->SetIndexFieldNames(QString::fromLatin1(index));
    return shields->FindKey(key);
}

int PanelNumber(TTable* shields)
{
    return shields->FieldByName(QStringLiteral("IndexShield"))->AsInteger();
}

// Sum over panels 0 .. count-1; `cells` is asked with the panel's board chosen
// and the panel's own section flag.
int SumPanelCells(TTable* shields, int kpyId, bool projectBase, int count,
                  const std::function<int(bool sectionPanel)>& cells)
{
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        if (!FindPanel(shields, "Parent_Kpy;IndexShield", {kpyId, i}))
            continue;
        const bool sectionPanel = shields->FieldByName(QStringLiteral("isSectionShield"))->AsBoolean();
        ChoosePanelBoard(shields, projectBase);
        sum += cells(sectionPanel);
    }
    return sum;
}

// A panel without outgoing feeders still takes one cell.
int OrdinaryCells(bool projectBase)
{
    return std::max(Outgoing(projectBase), 1);
}
}  // namespace

// Counts on the board already chosen, so the caller has to choose it first.
int TDrawingShield::ShieldCells(bool projectBase)
{
    return BoardStructure::PanelCells(Outgoing(projectBase), true, [&] { return BeforeSectional(projectBase); });
}

int TDrawingShield::KpyShieldIndexAt(TTable* shields, int kpyId, int, int input)
{
    return FindPanel(shields, "Parent_Kpy;IndexInShield", {kpyId, input}) ? PanelNumber(shields) : -1;
}

int TDrawingShield::SectionKpyShieldIndex(TTable* shields, int kpyId)
{
    return FindPanel(shields, "Parent_Kpy;isSectionShield", {kpyId, true}) ? PanelNumber(shields) : -1;
}

// The panel marked as sectional gets one cell more than ShieldCells gives: 5 becomes 6.
int TDrawingShield::KpyShieldsCells(TTable* shields, int kpyId, bool projectBase, int count)
{
    return SumPanelCells(shields, kpyId, projectBase, count, [&](bool sectionPanel) {
        return sectionPanel ? ShieldCells(projectBase) + 1 : OrdinaryCells(projectBase);
    });
}

// Differs from KpyShieldsCells in what makes a panel sectional: here the feeders of its board
// decide, and the panel's flag is ignored.
int TDrawingShield::KpyShieldsCellsByFiders(TTable* shields, int kpyId, bool projectBase, int count)
{
    return SumPanelCells(shields, kpyId, projectBase, count, [&](bool) {
        return HasSectional(projectBase) ? ShieldCells(projectBase) + 1 : OrdinaryCells(projectBase);
    });
}

int TDrawingShield::InputKpyShieldOffset(TTable* shields, int kpyId, bool projectBase, int input)
{
    if (!FindPanel(shields, "Parent_Kpy;IndexInShield", {kpyId, input}))
        return 0;
    // The panel's number is read before the sum moves the cursor. Panel number 2 starts after the
    // cells of panels 0 and 1.
    return KpyShieldsCellsByFiders(shields, kpyId, projectBase, PanelNumber(shields));
}

int TDrawingShield::SectionKpyShieldOffset(TTable* shields, int kpyId, bool projectBase)
{
    // Without a section panel the index is -1, raised to 0 here, so the offset is 0.
    const int n = std::max(SectionKpyShieldIndex(shields, kpyId), 0);
    return SumPanelCells(shields, kpyId, projectBase, n, [&](bool) { return OrdinaryCells(projectBase); });
}

int TDrawingShield::SectionKpyShieldCells(TTable* shields, int kpyId, bool projectBase)
{
    if (!FindPanel(shields, "Parent_Kpy;isSectionShield", {kpyId, true}))
        return 0;
    ChoosePanelBoard(shields, projectBase);
    return ShieldCells(projectBase);
}

int TDrawingShield::SectionKpyShieldEnd(TTable* shields, int kpyId, bool projectBase)
{
    const int offset = SectionKpyShieldOffset(shields, kpyId, projectBase);
    return offset + SectionKpyShieldCells(shields, kpyId, projectBase);
}

int TDrawingShield::LastKpyShieldOffset(TTable* shields, int kpyId, bool projectBase)
{
    // The totals and the section flag below are read from the switchgear's record, so all of them
    // are taken before ChoosePanelBoard replaces it.
    SetBoard(projectBase, kpyId, kKpy);
    const int panels = projectBase ? ShieldsForm->KpyShieldCount() : BaseData->CurrentKpyShieldCount();
    // With no cells counted, each panel is taken as one cell.
    int total = projectBase ? ShieldsForm->KpyCells() : BaseData->KpyFiderSlotCount();
    if (total == 0)
        total = panels;
    const bool sectioned = projectBase ? ShieldsForm->KpyIsSection() : BaseData->CurrentKpyIsSection();
    // A missing last panel counts no cells.
    int last = 0;
    if (FindPanel(shields, "Parent_Kpy;IndexShield", {kpyId, panels - 1})) {
        ChoosePanelBoard(shields, projectBase);
        last = OrdinaryCells(projectBase);
    }
    // With 10 cells in total, 3 in the last panel and a section, the last panel starts at 10 - 3 +
    // 1 = 8.
    return total - last + (sectioned ? 1 : 0);
}

int TDrawingShield::SectionInputOffset(TTable* shields, int kpyId, int input)
{
    SetBoard(true, kpyId, kKpy);
    // Has to be read while the switchgear is still the chosen board; the section panel's board
    // replaces it below.
    const int gap = ShieldsForm->KpyCellsBeforeSection();
    int before = 0;
    int outgoing = 0;
    if (FindPanel(shields, "Parent_Kpy;isSectionShield", {kpyId, true})) {
        ChoosePanelBoard(shields, true);
        before = std::max(BeforeSectional(true), 1);
        outgoing = Outgoing(true);
    }
    // Puts the switchgear back as the chosen board, whichever return follows.
    SetBoard(true, kpyId, kKpy);
    if (input == 0)
        return gap - before;
    // The general formula below would give just the gap when both counts are equal; this case
    // gives one cell more, so a gap of 6 with 2 and 2 gives 7.
    if (outgoing != 0 && outgoing == before)
        return gap + 1;
    // With a gap of 6, 5 outgoing feeders and 2 before the section, the input stands at 6 + 5 - 2
    // = 9.
    if (outgoing != 0)
        return gap + outgoing - before;
    // Reached when the section panel is missing or has no outgoing feeders. If it is missing,
    // `before` is still 0 and a gap of 6 gives 8.
    return gap + 2 - before;
}
