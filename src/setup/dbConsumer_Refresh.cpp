// What a page shows after an edit or a choice: the calculations a run makes
// of what the change touched come first, then every figure and check of the
// page is shown again by the page's own builder, so the page reads what a
// run of the same rows would show and nothing of an earlier state.
#include "setup/dbConsumer.h"
#include "editing/ResultsGate.h"

#include "calc/EquipmentElectrics.h"
#include "calc/SelfStart.h"
#include "editing/EquipmentForm.h"
#include "model/ModelRows.h"
#include "widgets/VerticalGrid.h"

namespace {

// Whether two pages hold the same rows in the same order (only their
// values may differ).
bool sameRows(TcxVerticalGrid* shown, TcxVerticalGrid* built)
{
    if (shown->RowCount() != built->RowCount())
        return false;
    for (int i = 0; i < shown->RowCount(); ++i) {
        const TcxCustomRow* a = shown->RowAt(i);
        const TcxCustomRow* b = built->RowAt(i);
        if (a->IsCategory() != b->IsCategory() || a->Caption() != b->Caption())
            return false;
    }
    return true;
}

}  // namespace

void TAdjustmentParameter::RecalculateLine(int rowId, LineScope::TChange change)
{
    if (!ModelRows::locateRow(rowId))
        return;
    // What the change can move as the run works it: the line's own
    // results, its far end's, every board below it, and a line the run
    // refuses left without results, not with the half a walk of its own
    // would store. The page shows what the run refused as not known; the
    // run's message comes with «ОК». The self-start of the branch the run
    // stayed within (all of them when it went beyond one): the others'
    // marks read nothing the run wrote.
    TCalcFailures refusals;
    const std::optional<int> branch = TEquipmentElectrics::CalcLossVoltagesAfterLineChange(rowId, refusals, change);
    if (Equipment != nullptr)
        SelfStart::CalcEngineStart(branch);
    // A typed route, count or cable, a device of the line's own set, has
    // run all its rows can move: the gate takes it as its own run
    // (ResultsGate::TLineEdit).
    ResultsGate::LineRan(refusals, change != LineScope::TChange::Devices && Equipment != nullptr);
    ModelRows::locateRow(rowId);
}

void TAdjustmentParameter::ShowPageFiguresAgain(const TcxEditorRow* edited)
{
    // Whatever the edit wrote, the scheme follows once it is done.
    FollowRowsLater();
    if (cxVerticalGrid1 == nullptr || SelectedElement() == nullptr)
        return;
    // The page as the builder shows it now, built aside; the rows on
    // screen take its values in place, so the user's row and focus stay.
    TcxVerticalGrid built;
    ShowShieldParameters(TreeView1, &built);
    ShowFiderParameters(TreeView1, &built);
    if (!sameRows(cxVerticalGrid1, &built)) {
        // The change brought rows or took them away: the page anew.
        ShowShieldParameters(TreeView1, cxVerticalGrid1);
        ShowFiderParameters(TreeView1, cxVerticalGrid1);
        pageShownFor_ = PageStateNow();
        return;
    }
    for (int i = 0; i < built.RowCount(); ++i) {
        if (built.RowAt(i)->IsCategory() || cxVerticalGrid1->RowAt(i) == edited)
            continue;
        auto* to = static_cast<TcxEditorRow*>(cxVerticalGrid1->RowAt(i));
        const auto* from = static_cast<const TcxEditorRow*>(built.RowAt(i));
        if (from->HasValue() == to->HasValue() && from->Value() == to->Value())
            continue;
        if (from->HasValue())
            to->SetValue(from->Value());
        else
            to->ClearValue();
    }
    pageShownFor_ = PageStateNow();
}
