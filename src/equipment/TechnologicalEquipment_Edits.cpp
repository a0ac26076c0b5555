// The editing cycle of the technological-equipment editor's grid: flags
// raised while a row changes, the list rows' immediate stores, and the end
// of the edit, which rebuilds kind rows, follows the phase count with the
// voltage and stores the edited row into its field after its number check.
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"

#include "data/OpenProject.h"
#include "data/TechnologicalDataset.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/TypedNumber.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

using namespace TechnoCaptions;

namespace {

using Check = TATechnologicalEquipment::NumberCheck;

// Where an edited row is stored, and the check its number passes first.
struct StoredRow {
    const QString* caption;
    const char* field;
    Check check;
};

const StoredRow kStoredRows[] = {
    {&IdText, "IdText", nullptr},
    {&Name, "Name", nullptr},
    {&Description, "Description", nullptr},
    {&SpecDescription, "SpecDescription", nullptr},
    {&Note, "Note", nullptr},
    {&Manufacturer, "Manufacturer", nullptr},
    {&TypeEquipment, "TypeEquipment", nullptr},
    {&Mark, "MarkEquipment", nullptr},
    {&Power, "Power", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&NominalRotation, "NominalRotationEngine", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&SynchronousRotation, "SynchronousRotationEngine", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&StartTorque, "ActivateMomenToNominalMoment", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&PhaseCount, "CountPhase", nullptr},
    {&Ku, "Ku", &TATechnologicalEquipment::ValidateFraction},
    {&Cos, "Cos", &TATechnologicalEquipment::ValidateFraction},
    {&CosConsumer, "CosConsumer", &TATechnologicalEquipment::ValidateFraction},
    {&MechanismTorque, "KEngineMechanism", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&Kpd, "Kpd", &TATechnologicalEquipment::ValidateFraction},
    {&StartCurrent, "KIpyckEngine", &TATechnologicalEquipment::ValidatePositiveFloat},
    {&Pv, "PVEngine", nullptr},
    {&StartCondition, "ConditionStarting", nullptr},
};

// The code of a list text: its position + 1; any other text 1.
int CodeOf(const QStringList& items, const QString& text)
{
    const int at = int(items.indexOf(text));
    return at >= 0 ? at + 1 : 1;
}

}  // namespace

TcxNumber TATechnologicalEquipment::RowNumber(const TcxEditorRow* row)
{
    // The rule of a number row is its check's range; the rated power is
    // bounded by the largest power the catalogue reaches.
    for (const StoredRow& stored : kStoredRows) {
        if (row->Caption() != *stored.caption)
            continue;
        if (stored.caption == &Power)
            return NumberRules::Power;
        return CheckRule(stored.check);
    }
    return TcxNumber::None;
}

int TATechnologicalEquipment::RowLength(const TcxEditorRow* row)
{
    static const QList<TFieldDef> fields = TechnologicalDataset::TechnologicalClientFields();
    for (const StoredRow& stored : kStoredRows) {
        if (row->Caption() != *stored.caption)
            continue;
        for (const TFieldDef& field : fields)
            if (field.Name == QLatin1String(stored.field) && field.DataType == TFieldType::ftString)
                return field.Size;
        return 0;
    }
    return 0;
}

void TATechnologicalEquipment::cxVerticalGrid1Editing(TcxEditorRow*, bool& allow) { allow = true; }

void TATechnologicalEquipment::cxVerticalGrid1EditValueChanged(TcxEditorRow* row)
{
    // A list row takes typed text as a choice: a coded field stores 1 for a
    // text that is none of its items, a number field converts the text.
    const QString caption = row->Caption();
    if (caption == TypeEquipment)
        TechnoTypeChanged = true;
    if (caption == PhaseCount)
        TechnoPhaseCountChanged = true;
    TechnoValueChanged = true;
    EndEditNow();
}

void TATechnologicalEquipment::EndEditNow()
{
    // The focus moves to the first category: the edit ends as soon as the
    // user's event is done, so that a choice takes effect at once.
    cxVerticalGrid1->SetFocusedRow(cxVerticalGrid1->RowByCaption(General));
    cxVerticalGrid1->setFocus();
}

void TATechnologicalEquipment::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    const QString caption = row->Caption();
    if (TechnoTypeChanged) {
        TechnoTypeChanged = false;
        const TcxEditorRow* kind = EditorRow(TypeEquipment);
        const int code = kind ? int(Kinds.indexOf(kind->Value())) + 1 : 0;
        if (code == TechnologicalDataset::AsyncEngine)
            BuildEngineRows(caption);
        else if (code == TechnologicalDataset::Heater)
            BuildHeaterRows(caption);
        else if (code == TechnologicalDataset::ComplexLoad)
            BuildComplexRows(caption);
    }
    if (TechnoPhaseCountChanged) {
        TechnoPhaseCountChanged = false;
        const TcxEditorRow* phases = EditorRow(PhaseCount);
        TcxEditorRow* voltage = EditorRow(Voltage);
        const QString count = phases ? phases->Value() : QString();
        if (voltage && (count == QLatin1String("1") || count == QLatin1String("3"))) {
            voltage->SetValue(count == QLatin1String("1") ? QStringLiteral("220") : QStringLiteral("380"));
            if (LocateSelectedItem())
                SaveRowToField(cxVerticalGrid1, Voltage, QStringLiteral("Voltage"));
        }
    }
    if (!TechnoValueChanged)
        return;
    TechnoValueChanged = false;
    if (!LocateSelectedItem())
        return;
    if (caption == Duty) {
        BuildEngineRows(Duty);
        SaveRowToField(cxVerticalGrid1, Duty, QStringLiteral("StateWorkingEngine"));
        SaveRowToField(cxVerticalGrid1, Pv, QStringLiteral("PVEngine"));
        return;
    }
    for (const StoredRow& stored : kStoredRows) {
        if (*stored.caption != caption)
            continue;
        if (stored.check != nullptr && row->Attached())
            (this->*stored.check)(row->Value(), row);
        SaveRowToField(cxVerticalGrid1, caption, QString::fromLatin1(stored.field));
        return;
    }
}

void TATechnologicalEquipment::StoreSelectedField(const QString& fieldName, const QVariant& value)
{
    if (!LocateSelectedItem())
        return;
    TechnologicalClient->Edit();
    TechnologicalClient->FieldByName(fieldName)->SetValue(value);
    TechnologicalClient->Post();
    openingMark_.MarkOwnChange();
}

void TATechnologicalEquipment::TypeEquipmentChange(const TcxEditSender& sender, int)
{
    TechnoTypeChanged = true;
    StoreSelectedField(QStringLiteral("TypeEquipment"), CodeOf(Kinds, sender.Text));
    EndEditNow();
}

void TATechnologicalEquipment::CountPhaseChange(const TcxEditSender& sender, int)
{
    TechnoPhaseCountChanged = true;
    if (sender.Text == QLatin1String("1") || sender.Text == QLatin1String("3"))
        ChooserPhaseCount = sender.Text.toInt();
    if (TcxEditorRow* mark = EditorRow(Mark))
        mark->ClearValue();
    if (LocateSelectedItem()) {
        TechnologicalClient->Edit();
        TechnologicalClient->FieldByName(QStringLiteral("CountPhase"))->SetAsInteger(ChooserPhaseCount);
        TechnologicalClient->FieldByName(QStringLiteral("MarkEquipment"))->SetAsString(QString());
        TechnologicalClient->Post();
        openingMark_.MarkOwnChange();
    }
    EndEditNow();
}

void TATechnologicalEquipment::StateWorkingChange(const TcxEditSender&, int)
{
    TechnoValueChanged = true;
    EndEditNow();
}

void TATechnologicalEquipment::ConditionStartingChange(const TcxEditSender&, int)
{
    TechnoValueChanged = true;
    EndEditNow();
}

void TATechnologicalEquipment::SaveRowToField(TcxVerticalGrid* grid, const QString& caption, const QString& fieldName)
{
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
    if (row == nullptr)
        return;
    TClientDataSet* items = TechnologicalClient;
    items->Edit();
    try {
        if (row->HasValue()) {
            TField* field = items->FieldByName(fieldName);
            const QString text = row->Value();
            if (fieldName == QLatin1String("TypeEquipment"))
                field->SetAsInteger(CodeOf(Kinds, text));
            else if (fieldName == QLatin1String("StateWorkingEngine"))
                field->SetAsInteger(CodeOf(Duties, text));
            else if (fieldName == QLatin1String("ConditionStarting"))
                field->SetAsFloat(CodeOf(StartConditions, text));
            else if (field->DataType() == TFieldType::ftFloat) {
                // Read as every typed number is (no exponent); a refusal
                // is told there and the field keeps its value.
                const std::optional<double> number = ParseTypedReal(text);
                if (!number) {
                    items->Cancel();
                    return;
                }
                field->SetAsFloat(*number);
            } else
                field->SetAsString(text);
        }
        items->Post();
    } catch (const Exception& e) {
        // A text the field cannot take: the field keeps its value.
        items->Cancel();
        Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    openingMark_.MarkOwnChange();
    RefreshSelectedNodeText();
}

void TATechnologicalEquipment::RefreshSelectedNodeText()
{
    TTreeNode* node = TreeView1->Selected();
    if (node == nullptr || node->Data<TechnoItemData>() == nullptr)
        return;
    const TcxEditorRow* idText = EditorRow(IdText);
    const TcxEditorRow* name = EditorRow(Name);
    QString text = idText && idText->HasValue() ? idText->Value() : QString();
    text += QStringLiteral("  ( ");
    if (name && name->HasValue())
        text += name->Value() + QStringLiteral(" )");
    node->SetText(text);
}
