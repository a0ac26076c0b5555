#pragma once
// A set-up wizard page right after an edit against the same page after a
// run of the same rows. The user reads the page the edit left and signs by
// it: every figure and every «Да»/«Нет» there must be what the run shows
// (its «—» where the run has no figure). The run is the one the wizard's
// «ОК» makes (every line's short circuit and losses, its refusals kept
// quiet here) and the motor starts after them (the self-start rows are the
// start's), over the project's rows as the edit left them; the rows are
// then returned to their save points, so what follows the comparison
// (further edits, a cancel, a save) meets the project as the edit left it.
// Link kelvora_app and ${KELVORA_ALL_MODULES}.
#include "calc/EquipmentElectrics.h"
#include "calc/SelfStart.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/BaseData.h"
#include "data/DatasetOpening.h"
#include "setup/dbConsumer.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QStringList>

#include <algorithm>

namespace PageAgainstRun {

// Every row of a page, one line a row, "caption = value" ("<empty>" for a row
// without a value), categories left out, in the page's order.
inline QStringList Rows(TcxVerticalGrid* grid)
{
    QStringList out;
    for (int i = 0; grid != nullptr && i < grid->RowCount(); ++i) {
        const TcxCustomRow* row = grid->RowAt(i);
        if (row->IsCategory())
            continue;
        const auto* editor = static_cast<const TcxEditorRow*>(row);
        out << row->Caption() + QStringLiteral(" = ") + (editor->HasValue() ? editor->Value() : QStringLiteral("<empty>"));
    }
    return out;
}

// The page the wizard shows now.
inline QStringList Shown() { return Rows(AdjustmentParameter->cxVerticalGrid1); }

// The whole calculation of the rows as they stand, step by step as the
// program's commands make it and not through the results gate: the loads
// under the project's method, the losses and short circuits (refusals
// quiet), the motor starts with the group self-start.
inline void WholeRun()
{
    if (OpenProject().IsSp())
        Equipment->CalcLoadsSp();
    else if (OpenProject().IsRtm())
        Equipment->CalcLoadsRtm();
    TCalcFailures refusals;
    TEquipmentElectrics::CalcDisposableLossVoltages(refusals);
    SelfStart::CalcEngineStart();
}

// The page of the selected element as it reads after a run of the rows as
// they stand (the loss run alone, or the whole run); the rows (elements,
// journal, bill, technological list) are returned afterwards and the page
// on screen is left as it was.
inline QStringList AfterRun(bool whole = false)
{
    TAdjustmentParameter* wizard = AdjustmentParameter;
    TDatasetOpening rows;
    rows.Take({BaseData->BDEClient, BaseData->CableJournalClient, BaseData->SpecificationClient,
               BaseData->TechnologicalClient});
    const auto shownCurrent = wizard->ShortCircuit1Shown;
    if (whole) {
        WholeRun();
    } else {
        TCalcFailures refusals;
        TEquipmentElectrics::CalcDisposableLossVoltages(refusals);
        SelfStart::CalcEngineStart();
    }
    TcxVerticalGrid page;
    wizard->ShowShieldParameters(wizard->TreeView1, &page);
    wizard->ShowFiderParameters(wizard->TreeView1, &page);
    const QStringList out = Rows(&page);
    rows.Return();
    wizard->ShortCircuit1Shown = shownCurrent;
    return out;
}

// The rows of the shown page that the page after a run reads otherwise,
// "shown: …" / "run: …", in the page's order; empty when the two agree.
inline QStringList Differences(const QStringList& shown, const QStringList& run)
{
    QStringList out;
    const qsizetype n = std::max(shown.size(), run.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = shown.value(i, QStringLiteral("<no row>"));
        const QString b = run.value(i, QStringLiteral("<no row>"));
        if (a != b)
            out << QStringLiteral("shown: %1   run: %2").arg(a, b);
    }
    return out;
}

}  // namespace PageAgainstRun
