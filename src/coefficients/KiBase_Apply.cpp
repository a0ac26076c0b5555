// "Применить" of the utilisation-factor window: both values are read and
// checked before anything is written, then they go to the
// technological-equipment editor's item, or, under RTM 36.18.32.4-92, to
// the technological group whose row the coefficient editor edited last.
#include "coefficients/KiBase.h"

#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "loads/RedactionSpGroup.h"
#include "loads/RedactionSpGroup_Captions.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/TypedNumber.h"
#include "widgets/VerticalGrid.h"

#include <QLineEdit>

#include <optional>
#include <tuple>

namespace {

// A factor text of the window: empty (skipped), or a number in (0, 1]
// as every typed number reads (ReadTypedNumber).
bool ReadFactor(const QString& text, double& value)
{
    const std::optional<double> read = ReadTypedNumber(QString(), text, NumberRules::Factor).value;
    if (read)
        value = *read;
    return read.has_value();
}

// Reads the window's two texts; an empty one is skipped. A text that is
// no factor is named in a message and nothing may be written.
bool ReadFactors(const QString& kuText, const QString& cosText, double& ku, double& cos)
{
    const std::tuple<const QString*, double*, QString> factors[] = {
        {&kuText, &ku, QStringLiteral("Коэффициент использования")},
        {&cosText, &cos, QStringLiteral("Коэффициент мощности")},
    };
    for (const auto& [text, value, label] : factors) {
        if (text->isEmpty() || ReadFactor(*text, *value))
            continue;
        Dialogs::MessageBox(
            QStringLiteral("%1 «%2» не является числом больше 0 и не больше 1. Значения не применены.").arg(label, *text),
            QString(), Dialogs::mbOK, Dialogs::mtNone);
        return false;
    }
    return true;
}

// The coefficient editor's row that owns the properties, or null.
TcxEditorRow* RowOfProperties(TcxVerticalGrid* grid, const TcxEditProperties* properties)
{
    for (int i = 0; properties && i < grid->RowCount(); ++i)
        if (auto* row = dynamic_cast<TcxEditorRow*>(grid->RowAt(i)); row && row->EditProperties() == properties)
            return row;
    return nullptr;
}

}  // namespace

void TKiBaseForm::Button2Click()
{
    const bool techno = ATechnologicalEquipment && ATechnologicalEquipment->isVisible();
    const bool rtmGroup = !techno && RedactionSpGroupForm && RedactionSpGroupForm->isVisible() && Equipment
                          && OpenProject().IsRtm()
                          && RedactionSpGroupForm->IsGroupRow(RedactionSpGroupForm->EditedRowProperties);
    if ((!techno && !rtmGroup) || !loaded_)
        return;
    const QString kuText = Edit1->text().trimmed();
    const QString cosText = Edit2->text().trimmed();
    double ku = 0, cos = 0;
    const bool hasKu = !kuText.isEmpty(), hasCos = !cosText.isEmpty();
    if (techno) {
        if (ReadFactors(kuText, cosText, ku, cos))
            ApplyToTechnoEditor(ku, cos, hasKu, hasCos);
        return;
    }
    ApplyToCoefficientEditor(ku, cos, hasKu, hasCos);
}

bool TKiBaseForm::ApplyToTechnoEditor(double, double, bool hasKu, bool hasCos)
{
    using namespace TechnoCaptions;
    TATechnologicalEquipment* editor = ATechnologicalEquipment;
    // The values belong to the item the editor shows, wherever the list's
    // cursor was left.
    if (!editor->LocateSelectedItem())
        return false;
    TcxVerticalGrid* grid = editor->cxVerticalGrid1;
    const std::tuple<bool, const QString*, QString, const char*> stores[] = {
        {hasKu, &Ku, Edit1->text().trimmed(), "Ku"},
        {hasCos, &Cos, Edit2->text().trimmed(), "Cos"},
    };
    for (const auto& [has, caption, text, field] : stores) {
        auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(*caption));
        if (!has || row == nullptr)
            continue;
        row->SetValue(text);
        editor->SaveRowToField(grid, *caption, QString::fromLatin1(field));
    }
    return true;
}

bool TKiBaseForm::ApplyToCoefficientEditor(double ku, double cos, bool hasKu, bool hasCos)
{
    TRedactionSpGroupForm* coefficients = RedactionSpGroupForm;
    TcxEditProperties* edited = coefficients->EditedRowProperties;
    const int groupId = coefficients->GetRowRecordId(edited);
    const TcxEditorRow* row = RowOfProperties(coefficients->cxVerticalGrid1, edited);
    const QString caption = row ? row->Caption() : QString();
    TDataSet* rows = ModelBDEClient();
    bool found = false;
    if (rows && rows->Active()) {
        rows->SetIndexFieldNames(QStringLiteral("id"));
        found = groupId != 0 && rows->FindKey({groupId});
    }
    if (found) {
        if (rows->FieldByName(QStringLiteral("Type"))->AsInteger() != ElementType::TechnoGroup) {
            Dialogs::MessageBox(QStringLiteral("Для осветительной сети коэффициенты задаются вручную."), QString(),
                                Dialogs::mbOK, Dialogs::mtNone);
            close();
            return false;
        }
        if (!ReadFactors(Edit1->text().trimmed(), Edit2->text().trimmed(), ku, cos))
            return false;
        bool written = false;
        auto writeKu = [&] { written |= hasKu && TGroupCoefficients::WriteRtmTechnoCoefficient(groupId, true, ku); };
        auto writeCos = [&] { written |= hasCos && TGroupCoefficients::WriteRtmTechnoCoefficient(groupId, false, cos); };
        if (caption == RedactionSpGroupCaptions::Ku) {
            writeKu();
            writeCos();
        } else if (caption == RedactionSpGroupCaptions::Cos) {
            writeCos();
            writeKu();
        }
        if (written)
            MarkProjectModified();
    }
    coefficients->EditedRowProperties = nullptr;
    coefficients->cxVerticalGrid1->ClearRows();
    coefficients->FillGrid();
    return found;
}
