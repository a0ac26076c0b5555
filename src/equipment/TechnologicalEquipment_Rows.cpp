// The rows of an item in the technological-equipment editor's grid: the
// general rows, the rows of the receiver's kind with their built values,
// the duty row "ПВ", and the loading of the item's fields into them.
#include "equipment/TechnologicalEquipment.h"
#include "widgets/GridRows.h"
#include "equipment/TechnologicalEquipment_Captions.h"

#include "model/GroupCatalog.h"
#include "platform/DataSet.h"
#include "widgets/VerticalGrid.h"

using namespace TechnoCaptions;

namespace {

TcxEditorRow* AddText(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                      bool readOnly = false)
{
    return AddTextRow(grid, parent, caption, value, readOnly);
}

TcxEditorRow* AddMemo(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption)
{
    TcxEditorRow* row = grid->AddEditor(parent);
    row->SetCaption(caption);
    row->SetEditorKind(TcxEditorKind::Memo);
    return row;
}

// The fields that name an item: one the user left empty (or that holds the
// placeholder an older version stored for it) shows empty, never as a text
// of the user's.
bool isNamingField(const QString& fieldName)
{
    return fieldName == QLatin1String("IdText") || fieldName == QLatin1String("Name")
           || fieldName == QLatin1String("MarkEquipment");
}

// The built rows of a kind under "Марка ЭП", in grid order. A new item's
// motor has no start condition and shows КПД and the torque ratio as 1.
struct KindRow {
    // Points at the caption constant itself, so ReplaceKindRows tells the special rows apart by
    // comparing addresses, not texts.
    const QString* caption;
    const char* engine;  // nullptr: the kind has no such row
    const char* heater;
    const char* complex;
};

// An empty string still makes a row, unlike nullptr. For Duty and StartCondition it marks only
// that the row exists, as their combos start at the first entry of their own lists. A heater
// therefore gets three rows: Power 1, Voltage 380 and PhaseCount 3.
const KindRow kKindRows[] = {
    {&Power, "1", "1", "1"},
    {&Voltage, "380", "380", "380"},
    {&CosConsumer, "1", nullptr, "1"},
    {&Duty, "", nullptr, nullptr},
    {&Kpd, "", nullptr, nullptr},
    {&StartCurrent, "1", nullptr, "1"},
    {&StartCondition, "", nullptr, ""},
    {&PhaseCount, "3", "3", "3"},
    {&NominalRotation, "1", nullptr, nullptr},
    {&SynchronousRotation, "1", nullptr, nullptr},
    {&StartTorque, "0", nullptr, nullptr},
};

// Any kind other than the engine and the heater takes the complex-load column.
const char* BuiltValue(const KindRow& row, int kind)
{
    switch (kind) {
    case TechnologicalDataset::AsyncEngine: return row.engine;
    case TechnologicalDataset::Heater: return row.heater;
    default: return row.complex;
    }
}

}  // namespace

// Null both when the grid has no row of that caption and when the row found is not an editor, such
// as a category.
TcxEditorRow* TATechnologicalEquipment::EditorRow(const QString& caption) const
{
    return dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption));
}

void TATechnologicalEquipment::AddGeneralRows()
{
    TcxVerticalGrid* grid = cxVerticalGrid1;
    TcxCategoryRow* general = grid->AddCategory();
    general->SetCaption(General);
    AddText(grid, general, IdText, QString());
    AddText(grid, general, Name, QString());
    AddMemo(grid, general, Description);
    AddMemo(grid, general, SpecDescription);
    AddMemo(grid, general, Note);
    AddText(grid, general, Manufacturer, QString());
    TcxEditorRow* kind = AddComboRow(grid, general, TypeEquipment, Kinds[0], Kinds, false);
    kind->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { TypeEquipmentChange(s, i); };
}

void TATechnologicalEquipment::AddDutyRow(TcxCustomRow* duty)
{
    // Starts at 0,6, written with a decimal comma, and reports changes to the same handler as the
    // duty combo.
    TcxEditorRow* pv = AddComboRow(cxVerticalGrid1, duty, Pv, QStringLiteral("0,6"), PvValues, false);
    pv->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { StateWorkingChange(s, i); };
}

// Drops every row after the Receiver category and builds the set for the given kind, so values
// entered there are lost while the general rows above stay. Without a Receiver row nothing
// changes.
void TATechnologicalEquipment::ReplaceKindRows(int kind, bool newItem)
{
    TcxVerticalGrid* grid = cxVerticalGrid1;
    TcxCustomRow* receiver = grid->RowByCaption(Receiver);
    if (receiver == nullptr)
        return;
    // Begun only after the early return, so each BeginUpdate meets its EndUpdate. The pair nests
    // inside that of BuildNewItemRows.
    grid->BeginUpdate();
    // The index stays put: each removal brings the following row to this position, and RowCount is
    // read again on every pass.
    for (int next = grid->IndexOf(receiver) + 1; next < grid->RowCount();)
        grid->RemoveRow(grid->RowAt(next));

    TcxEditorRow* mark = grid->AddEditor(receiver);
    mark->SetCaption(Mark);
    // The kind is captured by value, so the button opens the chooser of the kind these rows were
    // built for; building the rows anew also renews the handler.
    mark->SetEditorKind(TcxEditorKind::Button)->OnButtonClick = [this, kind](const TcxEditSender&, int) {
        if (kind == TechnologicalDataset::Heater)
            OpenHeaterChooser();
        else if (kind == TechnologicalDataset::ComplexLoad)
            OpenComplexChooser();
        else
            OpenEngineChooser();
    };
    for (const KindRow& r : kKindRows) {
        // For a new engine this passes over StartCondition alone, and for a heater over the seven
        // rows whose column is nullptr.
        const char* built = BuiltValue(r, kind);
        if (built == nullptr || (newItem && r.caption == &StartCondition))
            continue;
        QString value = QString::fromUtf8(built);
        if (newItem && (r.caption == &Kpd || r.caption == &StartTorque))
            value = QStringLiteral("1");
        TcxEditorRow* row = nullptr;
        if (r.caption == &Duty) {
            row = AddComboRow(grid, mark, Duty, Duties[0], Duties, false);
            row->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { StateWorkingChange(s, i); };
        } else if (r.caption == &StartCondition) {
            row = AddComboRow(grid, mark, StartCondition, StartConditions[0], StartConditions, false);
            row->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { ConditionStartingChange(s, i); };
        } else if (r.caption == &PhaseCount) {
            row = AddComboRow(grid, mark, PhaseCount, value, PhaseCounts, false);
            row->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { CountPhaseChange(s, i); };
        } else {
            // Voltage is the only one of these rows made read-only. The plain text rows need no
            // handler of their own, unlike the three combos above.
            AddText(grid, mark, *r.caption, value, r.caption == &Voltage);
        }
    }

    // A category of its own placed after Receiver, so the next call's removal loop takes it away
    // too; otherwise each change of kind would add another copy.
    TcxCategoryRow* parameters = grid->AddCategory();
    parameters->SetCaption(Parameters);
    AddText(grid, parameters, Ku, QStringLiteral("1"));
    AddText(grid, parameters, Cos, QStringLiteral("1"));
    if (kind == TechnologicalDataset::AsyncEngine)
        AddText(grid, parameters, MechanismTorque, QStringLiteral("0,1"));
    grid->EndUpdate();
}

// The caption names the row that was changed: the equipment type rebuilds all the kind's rows, the
// duty adds or removes its ПВ row, and any other caption changes nothing.
void TATechnologicalEquipment::BuildEngineRows(const QString& caption)
{
    if (caption == TypeEquipment) {
        ReplaceKindRows(TechnologicalDataset::AsyncEngine, false);
        return;
    }
    if (caption != Duty)
        return;
    TcxEditorRow* duty = EditorRow(Duty);
    if (duty == nullptr)
        return;
    TcxCustomRow* pv = cxVerticalGrid1->RowByCaption(Pv);
    // Looking for an existing ПВ row first keeps it single when the same duty is reported twice.
    // Going from Duties[1] to Duties[0] discards the row with its value, so going back starts
    // again at 0,6.
    if (duty->Value() == Duties[1] && pv == nullptr)
        AddDutyRow(duty);
    else if (duty->Value() == Duties[0] && pv != nullptr)
        cxVerticalGrid1->RemoveRow(pv);
}

void TATechnologicalEquipment::BuildHeaterRows(const QString& caption)
{
    if (caption == TypeEquipment)
        ReplaceKindRows(TechnologicalDataset::Heater, false);
}

void TATechnologicalEquipment::BuildComplexRows(const QString& caption)
{
    if (caption == TypeEquipment)
        ReplaceKindRows(TechnologicalDataset::ComplexLoad, false);
}

void TATechnologicalEquipment::BuildNewItemRows()
{
    TcxVerticalGrid* grid = cxVerticalGrid1;
    grid->BeginUpdate();
    grid->ClearRows();
    AddGeneralRows();
    // The category must stand in the grid before ReplaceKindRows runs, since that method finds it
    // by caption and does nothing without it.
    TcxCategoryRow* receiver = grid->AddCategory();
    receiver->SetCaption(Receiver);
    ReplaceKindRows(TechnologicalDataset::AsyncEngine, true);
    grid->EndUpdate();
}

// Turns one field into the text its row shows. The rows must be built beforehand: a field whose
// row is absent for the current kind is passed over.
void TATechnologicalEquipment::LoadFieldToRow(TDataSet* dataset, TcxVerticalGrid* grid, const QString& fieldName,
                                              const QString& caption)
{
    TField* field = dataset->FieldByName(fieldName);
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
    if (row == nullptr)
        return;
    QString text;
    auto coded = [&](const QStringList& items) {
        // Stored codes count from 1 and the lists from 0, so code 2 gives items[1]. Zero, a
        // negative code or one past the end gives an empty text instead of reading outside the
        // list.
        const int code = field->AsInteger();
        return code >= 1 && code <= items.size() ? items[code - 1] : QString();
    };
    if (fieldName == QLatin1String("TypeEquipment"))
        text = coded(Kinds);
    else if (fieldName == QLatin1String("StateWorkingEngine")) {
        text = coded(Duties);
        // The ПВ row is made here because the built rows do not include it. A field meant for that
        // row has to be loaded after this one, or it finds no row and is skipped.
        if (field->AsInteger() == TechnologicalDataset::IntermittentDuty && grid->RowByCaption(Pv) == nullptr)
            AddDutyRow(row);
    } else if (fieldName == QLatin1String("ConditionStarting"))
        text = field->IsNull() ? QString() : coded(StartConditions);
    else if (isNamingField(fieldName))
        text = TechnoTextGiven(field->AsString()) ? field->AsString() : QString();
    else
        text = field->AsString();
    // An empty text leaves the row as it was built, so an item with no stored voltage text still
    // shows 380.
    if (!text.isEmpty())
        row->SetValue(text);
}
