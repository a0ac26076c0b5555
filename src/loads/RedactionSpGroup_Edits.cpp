// The end of a coefficient edit: power and utilisation factors kept inside
// (0, 1], the value stored in every copy the calculations and later
// connections read, the grid rebuilt at the next click.
#include "loads/RedactionSpGroup.h"
#include "loads/RedactionSpGroup_Captions.h"

#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "loads/SpParameter.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "widgets/VerticalGrid.h"

using namespace ModelRows;
namespace Captions = RedactionSpGroupCaptions;

namespace {


// A lighting or socket row: the set field it changes and the group fields
// it writes (with the feeders of the groups for the socket power factors).
struct SectionEdit {
    double SpGroupParameters::* SetField = nullptr;
    QStringList GroupFields;
    bool AlsoFiders = false;
};

bool SectionEditOf(int kind, bool sp, const QString& caption, SectionEdit& edit)
{
    if (kind == ElementType::LightingGroup) {
        if (sp && caption == Captions::LightingKc)
            edit = {&SpGroupParameters::LightingKc, {QStringLiteral("Kc")}};
        else if (!sp && caption == Captions::Ku)
            edit = {&SpGroupParameters::LightingKu, {QStringLiteral("Ku")}};
        else
            return false;
        return true;
    }
    if (sp && caption == Captions::SocketKc)
        edit = {&SpGroupParameters::SocketsKc, {QStringLiteral("Kc")}};
    else if (sp && caption == Captions::Cos)
        edit = {&SpGroupParameters::SocketsSpCos, {QStringLiteral("SpCos"), QStringLiteral("CosMain")}, true};
    else if (!sp && caption == Captions::Cos)
        edit = {&SpGroupParameters::SocketsRtmCos, {QStringLiteral("RtmCos"), QStringLiteral("CosMain")}, true};
    else if (!sp && caption == Captions::Ku)
        edit = {&SpGroupParameters::SocketsKu, {QStringLiteral("Ku")}};
    else
        return false;
    return true;
}

}  // namespace

void TRedactionSpGroupForm::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    if (!ValueChanged)
        return;
    const int section = GetRowSection(row);
    RefillPending = true;
    const int groupId = GetRowRecordId(row);
    ValueChanged = false;
    const bool rangeCheck = CosChanged || KuChanged;
    CosChanged = false;
    KuChanged = false;
    const int shieldId = GetRowShieldId(row);
    if (!FindShield(shieldId) || !locateRow(groupId))
        return;
    const int groupType = intOf("Type");
    const QString caption = row->Caption();
    try {
        if (caption == Captions::Demand) {
            // A category choice (text); its change handler has stored it already
            // when the grid was rebuilt, so this runs only for a row still shown.
            if (groupType == ElementType::LightingGroup && EditedGroupCaption == Captions::LightingGroup && Equipment
                && OpenProject().IsSp() && locateRow(intOf("idConnectionToFider"))) {
                WriteRowTextToField(row, caption, QStringLiteral("SpName"));
                WriteRow(intOf("id"), {{QStringLiteral("SpTableName"), TSpParameterForm::CategoryTableFile(row->Value())}});
            }
            return;
        }
        // Every number is read before anything is written.
        // An emptied cell asks for a number; a typed text that is no number
        // gets the conversion message.
        if (row->Value().trimmed().isEmpty()) {
            Dialogs::MessageBox(QStringLiteral("Введите число."), QString(), Dialogs::mbOK, Dialogs::mtNone);
            return;
        }
        const std::optional<double> typed = ParseTypedReal(row->Value());
        if (!typed)
            return;
        double value = *typed;
        if (rangeCheck && (value <= 0 || value > 1)) {
            row->SetValue(QStringLiteral("1"));
            value = 1;
        }
        StoreEdit(row, caption, shieldId, section, groupId, groupType, value);
    } catch (const std::exception& e) {
        Dialogs::MessageBox(QString::fromUtf8(e.what()), QString(), Dialogs::mbOK, Dialogs::mtError);
    }
}

void TRedactionSpGroupForm::StoreEdit(TcxEditorRow*, const QString& caption, int shieldId, int section, int groupId,
                                      int groupType, double value)
{
    if (!Equipment || (!OpenProject().IsSp() && !OpenProject().IsRtm()))
        return;
    const bool sp = OpenProject().IsSp();
    if (groupType == ElementType::TechnoGroup) {
        if (sp && caption == Captions::Cos)
            WriteRow(groupId, {{QStringLiteral("SpCos"), value}});
        else if (sp && caption == Captions::TechnoKc)
            WriteRow(groupId, {{QStringLiteral("Kc"), value}});
        else if (!sp && (caption == Captions::Ku || caption == Captions::Cos))
            WriteRtmTechnoCoefficient(groupId, caption == Captions::Ku, value);
        return;
    }
    const bool lighting = EditedGroupCaption == Captions::LightingGroup && groupType == ElementType::LightingGroup;
    const bool sockets = EditedGroupCaption == Captions::SocketGroup && groupType == ElementType::SocketGroup;
    SectionEdit edit;
    if ((!lighting && !sockets) || !SectionEditOf(groupType, sp, caption, edit))
        return;
    if (TEEShield* shield = FindShield(shieldId); shield && (section == 0 || section == 1)) {
        SpGroupParameters set = shield->GetSpGroupParameters(section);
        set.*edit.SetField = value;
        shield->SetSpGroupParameters(section, set);
    }
    FieldValues values;
    for (const QString& f : edit.GroupFields)
        values.append({f, value});
    WriteSectionGroups(shieldId, section, groupType, values, edit.AlsoFiders);
}
