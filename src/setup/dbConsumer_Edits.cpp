// The end of an edit in the set-up wizard's grid: the one place where a value
// typed into the wizard reaches the project. The row is known by its caption;
// each edit writes at once into the rows, the journal, the bill of materials,
// the model objects, the trees and the picture, and refreshes the rows of the
// page that follow from it.
#include "setup/dbConsumer.h"
#include "editing/ResultsGate.h"

#include "calc/EquipmentElectrics.h"
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "calc/CableJournalLine.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/TypedNumber.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "setup/dbConsumer_Rows.h"

#include <QToolButton>

#include <cmath>
#include <limits>

namespace Caption = AdjustmentCaption;
using namespace ModelRows;

namespace {

bool isAnyOf(const QString& caption, std::initializer_list<const QString*> captions)
{
    for (const QString* c : captions)
        if (caption == *c)
            return true;
    return false;
}

// The cell's number read by the row's own rule, the one the grid refused
// every other text by (RowNumber); none for a text that reads otherwise,
// which changes nothing.
std::optional<double> typedNumber(TcxEditorRow* row)
{
    return ReadTypedNumber(row->Caption(), row->HasValue() ? row->Value() : QString(),
                           TAdjustmentParameter::RowNumber(row))
        .value;
}

// The Alias of the row the first input of element e is connected to.
void renameFirstInputSource(int e, const QString& name)
{
    if (!locate("Parent;IndexInFider", {e, 0}))
        return;
    const int source = intOf("idConnectionToFider");
    editRowById(source, {{"Alias", name}});
}

}  // namespace

TcxNumber TAdjustmentParameter::RowNumber(const TcxEditorRow* row)
{
    const QString caption = row->Caption();
    if (caption == Caption::CableCount)
        return NumberRules::Count;
    if (caption == Caption::LengthRoute || caption == Caption::LengthRoute + Caption::Section1
        || caption == Caption::LengthRoute + Caption::Section2)
        return NumberRules::Length;
    // The network's short-circuit power may be 0 (an infinite network is
    // not given); a planned loss is a percentage above 0.
    if (isAnyOf(caption, {&Caption::SkzMax, &Caption::SkzMin}))
        return NumberRules::NotNegative;
    if (caption == Caption::PlannedLoss)
        return TNumberRule::RealIn(0.0, false, 100.0);
    // A reliability factor is at least 1: below it the check would pass a
    // current under the release setting.
    if (isAnyOf(caption, {&Caption::AutomatK, &Caption::UzoK, &Caption::FuzeK}))
        return TNumberRule::RealIn(1.0, true, std::numeric_limits<double>::max());
    // A device's setting current, typed or picked from its scale, is above 0.
    if (caption == Caption::KEngineMechanism
        || isAnyOf(caption, {&Caption::AutomatSetting, &Caption::UzoSetting, &Caption::FuzeSetting}))
        return NumberRules::Positive;
    return TcxNumber::None;
}

void TAdjustmentParameter::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    if (row == nullptr || !row->Attached())
        return;
    const QString caption = row->Caption();
    if (ValueChanged) {
        // Before the edit writes: a route or count edit runs its line itself.
        const ResultsGate::TLineEdit lineEdit;
        openingMark_.MarkOwnChange();
        ValueChanged = false;
        if (TEEShield* element = SelectedElement()) {
            NoteOpeningValue(row, element);
            if (isAnyOf(caption, {&Caption::ShieldAlias, &Caption::GroupAlias, &Caption::PlanShieldAlias}))
                EditName(row, element);
            else if (caption == Caption::LengthRoute || caption == Caption::LengthRoute + Caption::Section1
                     || caption == Caption::LengthRoute + Caption::Section2)
                EditRouteLength(row);
            else if (caption == Caption::SystemEarth)
                EditSystemEarth(row, element);
            else if (caption == Caption::SkzMax || caption == Caption::SkzMin)
                EditShortCircuitPower(row, element);
            else if (caption == Caption::PlannedLoss)
                EditPlannedLoss(row, element);
            else if (isAnyOf(caption, {&Caption::AutomatK, &Caption::UzoK, &Caption::FuzeK}))
                EditReliabilityFactor(row, element);
            else if (caption == Caption::KEngineMechanism)
                EditMechanismTorque(row, element);
            else if (caption == Caption::SelfStart)
                EditSelfStart(row, element);
            else if (caption == Caption::CableCount) {
                if (!EditCableCount(row, element)) {
                    table()->SetIndexFieldNames(QStringLiteral("id"));
                    return;
                }
            } else if (caption == Caption::MarkingCable || caption == Caption::MarkingCable + Caption::Section1
                     || caption == Caption::MarkingCable + Caption::Section2)
                EditMarking(row, element);
            // Whatever the edit calculated, the page reads it now.
            ShowPageFiguresAgain(row);
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

// --- Names ---

void TAdjustmentParameter::EditName(TcxEditorRow* row, TEEShield* element)
{
    if (ProjectBS == nullptr)
        return;
    const QString caption = row->Caption();
    QString text = row->HasValue() ? row->Value() : QString();
    auto* fider = dynamic_cast<TEFider*>(element);
    TTreeNode* selected = TreeView1->Selected();
    if (caption == Caption::ShieldAlias) {
        if (fider != nullptr)
            return;
        const int e = element->id;
        if (!locateRow(e))
            return;
        RecDataProject record;
        record.idShield = e;
        record.Alias = textOf("Alias");
        ProjectBS->RenameShield(&record, text);
        const QString name = record.Alias;
        // The row shows the name as stored: a refused one the name before.
        row->SetValue(name);
        selected->SetText(name + QStringLiteral(" (") + element->GetName() + u')');
        // The route texts of the lines that reach this board show its name.
        for (TTreeNode* node = TreeView1->GetFirstNode(); node != nullptr; node = node->GetNext()) {
            TEEShield* object = node->Object<TEEShield>();
            auto* line = dynamic_cast<TEFider*>(object);
            if (line == nullptr
                || !(dynamic_cast<TEInFider*>(object) || dynamic_cast<TEOutFider*>(object)
                     || dynamic_cast<TEOutFiderShieldKpy*>(object)))
                continue;
            if (locateRow(GetFiderConnectionId(line)) && intOf("Parent") == e)
                node->SetText(line->GetRouteText());
        }
        ProjectBS->RenameNodeById(e, name, false);
        renameFirstInputSource(e, name);
        return;
    }
    if (fider == nullptr)
        return;
    const bool planShield = caption == Caption::PlanShieldAlias;
    const int e = GetFiderConnectionId(fider);
    if (!locateRow(e))
        return;
    RecDataProject record;
    record.idConsumer = e;
    record.Alias = textOf("Alias");
    ProjectBS->RenameConsumer(&record, text, planShield ? QStringLiteral("Щит ") : QStringLiteral("Гр. "));
    const QString name = record.Alias;
    row->SetValue(name);
    if (planShield)
        selected->SetText(fider->GetNameText() + QStringLiteral(" - > ") + name + QStringLiteral(" (Щит с нагрузкой)"));
    ProjectBS->RenameNodeById(e, name, true);
    renameFirstInputSource(e, name);
}

// --- Line and source data ---

void TAdjustmentParameter::EditRouteLength(TcxEditorRow* row)
{
    const std::optional<double> length = typedNumber(row);
    if (!length)
        return;
    PropagateRouteLength(row->Caption(), *length);
    ApplyRouteLengthEdit(row);
}

void TAdjustmentParameter::EditSystemEarth(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return;
    editRowById(fider->GetRowId(), {{"SystemEarth", EarthSystemCode(row->HasValue() ? row->Value() : QString())}});
}

void TAdjustmentParameter::EditShortCircuitPower(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return;
    const std::optional<double> typed = typedNumber(row);
    if (!typed)
        return;
    const double power = *typed;
    const char* column = row->Caption() == Caption::SkzMax ? "Skz_Max" : "Skz_Min";
    const int rowId = fider->GetRowId();
    if (locateRow(rowId)) {
        table()->Edit();
        field(column)->SetAsFloat(power);
        table()->Post();
    }
    if (locateRow(fider->GetShieldId())) {
        table()->Edit();
        field(column)->SetAsFloat(power);
        table()->Post();
    }
    // The network's power is on every path: the whole run, which the
    // dispatcher's refresh then shows.
    TEquipmentElectrics::CalcDisposableLossVoltages();
    if (Equipment != nullptr)
        Equipment->CalcEngineStart();
}

void TAdjustmentParameter::EditPlannedLoss(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return;
    const std::optional<double> planned = typedNumber(row);
    if (!planned)
        return;
    const int rowId = fider->GetRowId();
    if (!locateRow(rowId) || intOf("TypeFider") != 2)
        return;
    editRow({{"PlannedLossVoltage", *planned}});
    // Without the transformer's loss the disposable loss is unknown: it is
    // shown empty rather than as a number it is not.
    const std::optional<double> disposable = StoreDisposableLoss(rowId);
    AdjustmentRows::SetValue(cxVerticalGrid1, Caption::DisposableLoss,
                             disposable ? AdjustmentRows::Text(*disposable) : QString());
}

// --- Marking ---

// The line's rows by the model's edit, its journal row by the journal's.
void TAdjustmentParameter::EditMarking(TcxEditorRow* row, TEEShield* element)
{
    const QString marking = row->HasValue() ? row->Value() : QString();
    auto* fider = dynamic_cast<TEFider*>(element);
    const int e = fider != nullptr ? fider->GetRowId() : element->id;
    const QString caption = row->Caption();
    const int input = caption == Caption::MarkingCable + Caption::Section2 ? 1 : 0;
    if (const int key = LineEdits::SetLineMarking(e, marking, input))
        CableJournalLine::SetMarking(key, marking);
}
