// The coefficient editor's rows of one load group by method and kind, their
// values, and the routines that read a row's identity back.
#include "loads/RedactionSpGroup.h"
#include "widgets/GridRows.h"
#include "loads/RedactionSpGroup_Captions.h"

#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "loads/SpParameter.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

#include <QHash>

using namespace ModelRows;
namespace Captions = RedactionSpGroupCaptions;

namespace {

const QString kYes = QStringLiteral("Да");
const QString kNo = QStringLiteral("Нет");
const QString kNone = QStringLiteral("None");

using CaptionFields = QHash<QString, const char*>;

// Sets the row's value from the field its caption names, taken from the
// groups of the kind on the group's section (the last one in feeder order).
void FillFromSection(TcxEditorRow* row, int groupId, int shieldId, int kind, const CaptionFields& fields)
{
    if (!row || !fields.contains(row->Caption()))
        return;
    const int section = TGroupCoefficients::GroupSection(groupId);
    for (const auto& g : TGroupCoefficients::SectionGroups(shieldId, section, kind))
        if (locateRow(g.Group))
            row->SetValue(textOf(fields.value(row->Caption())));
}

// Sets the row's value from the group's own row, when its equipment type
// is in the project base.
void FillFromTechnoGroup(TcxEditorRow* row, int groupType, int groupId, const CaptionFields& fields)
{
    if (!row || groupType != ElementType::TechnoGroup || !fields.contains(row->Caption()) || !locateRow(groupId))
        return;
    const QString value = textOf(fields.value(row->Caption()));
    const int typeId = intOf("idConsumerTable");
    TTable* types = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    if (!types)
        return;
    types->OpenIfClosed();
    types->SetIndexFieldNames(QStringLiteral("id"));
    if (types->FindKey({typeId}))
        row->SetValue(value);
}

QString DisplayName(int kind)
{
    if (kind == ElementType::LightingGroup)
        return Captions::LightingGroup;
    if (kind == ElementType::SocketGroup)
        return Captions::SocketGroup;
    return textOf("Name");
}

}  // namespace

// --- Collecting and hiding ---

void TRedactionSpGroupForm::AddSwitchboardGroups(TcxCategoryRow* category, int shieldId, int section, int kind)
{
    QList<GroupEntry> entries;
    for (const auto& g : SectionGroups(shieldId, section, kind, "idChild")) {
        if (!locateRow(g.Group))
            continue;
        GroupEntry e;
        e.ConsumerTypeId = intOf("idConsumerTable");
        e.Section = section;
        e.ShieldId = shieldId;
        e.GroupId = g.Group;
        e.Kind = kind;
        e.DisplayName = DisplayName(kind);
        entries.append(e);
    }
    if (!entries.isEmpty())
        AddGroupRows(category, entries);
    locateRow(shieldId);
}

bool TRedactionSpGroupForm::SameGroupCoefficients(int a, int b) const
{
    return Equipment && TGroupCoefficients::SameGroupCoefficients(a, b, OpenProject().IsSp(), OpenProject().IsRtm());
}

TcxEditorRow* TRedactionSpGroupForm::AddSwitchRow(TcxCustomRow* parent, const QString& caption, bool on,
                                                  const QString& name, int shieldId,
                                                  void (TRedactionSpGroupForm::*handler)(const TcxEditSender&, int))
{
    TcxEditorRow* row = AddComboRow(cxVerticalGrid1, parent, caption, QString(), {kYes, kNo}, true);
    row->EditProperties()->OnChange = [this, handler](const TcxEditSender& s, int i) { (this->*handler)(s, i); };
    row->SetValue(on ? kYes : kNo);
    row->Name = name;
    row->Tag = shieldId;
    return row;
}

void TRedactionSpGroupForm::AddGroupRows(TcxCategoryRow* category, QList<GroupEntry> entries)
{
    for (int i = 0; i < entries.size(); ++i)
        for (int j = i + 1; j < entries.size(); ++j)
            if (!entries[j].Hidden && entries[j].DisplayName == entries[i].DisplayName
                && entries[j].ConsumerTypeId != entries[i].ConsumerTypeId
                && SameGroupCoefficients(entries[i].GroupId, entries[j].GroupId))
                entries[j].Hidden = true;

    const bool sp = Equipment && OpenProject().IsSp();
    const bool rtm = Equipment && !sp && OpenProject().IsRtm();
    for (const GroupEntry& e : entries) {
        if (e.Hidden)
            continue;
        TEEShield* shield = FindShield(e.ShieldId);
        if (!shield)
            return;
        const QString n = QString::number(e.GroupId);
        auto named = [&](TcxEditorRow* row, const char* letter) {
            row->Name = QLatin1String(letter) + n;
            row->Tag = e.ShieldId;
            return row;
        };
        TcxEditorRow* header = AddTextRow(cxVerticalGrid1, category, e.DisplayName, QString(), true);
        header->Name = QStringLiteral("A") + n;
        const SpGroupParameters set = shield->GetSpGroupParameters(e.Section);
        TcxEditorRow* cosParent = header;
        if (sp && e.Kind == ElementType::LightingGroup) {
            TcxEditorRow* f = AddSwitchRow(
                header, QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для осветительной сети"),
                set.LightingByTable, QStringLiteral("F") + n, e.ShieldId, &TRedactionSpGroupForm::LightingTableSwitchChange);
            TcxEditorRow* k = nullptr;
            if (set.LightingByTable) {
                k = AddComboRow(cxVerticalGrid1, f, Captions::Demand, QString(), FillBuildingKinds({}), true);
                k->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { BuildingKindChange(s, i); };
            } else {
                k = AddTextRow(cxVerticalGrid1, f, Captions::LightingKc, QString(), false);
            }
            FillSpLightingRow(named(k, "K"), e.GroupId, e.ShieldId);
        } else if (sp && e.Kind == ElementType::SocketGroup) {
            TcxEditorRow* w = AddSwitchRow(
                header, QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток"),
                set.SocketsByTable, QStringLiteral("W") + n, e.ShieldId, &TRedactionSpGroupForm::SocketTableSwitchChange);
            if (!set.SocketsByTable)
                FillSocketRow(named(AddTextRow(cxVerticalGrid1, w, Captions::SocketKc, QString(), false), "Z"),
                              e.GroupId, e.ShieldId);
            cosParent = w;
        } else if (sp && e.Kind == ElementType::TechnoGroup) {
            const bool byTable = textOfRow(e.GroupId, "SpTableName") != kNone;
            AddSwitchRow(header, QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для ТО"),
                         byTable, QStringLiteral("Y") + n, e.ShieldId, &TRedactionSpGroupForm::TechnoTableSwitchChange);
            TcxEditorRow* row = nullptr;
            if (byTable) {
                row = named(AddComboRow(cxVerticalGrid1, header, Captions::Demand, QString(),
                                                   FillTechnoCategories({}), true),
                            "K");
                row->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { TechnoCategoryChange(s, i); };
            } else {
                row = named(AddTextRow(cxVerticalGrid1, header, Captions::TechnoKc, QString(), false), "T");
            }
            FillSpTechnoRow(row, e.Kind, e.GroupId);
        } else if (rtm) {
            TcxEditorRow* z = named(AddTextRow(cxVerticalGrid1, header, Captions::Ku, QString(), false), "Z");
            if (e.Kind == ElementType::TechnoGroup)
                FillRtmTechnoRow(z, e.Kind, e.GroupId);
            else if (e.Kind == ElementType::LightingGroup)
                FillRtmLightingRow(z, e.GroupId, e.ShieldId);
            else
                FillRtmSocketRow(z, e.GroupId, e.ShieldId);
        }
        if (e.Kind == ElementType::LightingGroup)
            continue;
        TcxEditorRow* q = named(AddTextRow(cxVerticalGrid1, cosParent, Captions::Cos, QString(), false), "Q");
        if (e.Kind == ElementType::SocketGroup)
            FillSocketRow(q, e.GroupId, e.ShieldId);
        else if (sp)
            FillSpTechnoRow(q, e.Kind, e.GroupId);
        else if (rtm)
            FillRtmTechnoRow(q, e.Kind, e.GroupId);
    }
}

// --- Values ---

void TRedactionSpGroupForm::FillSpLightingRow(TcxEditorRow* row, int groupId, int shieldId)
{
    FillFromSection(row, groupId, shieldId, ElementType::LightingGroup,
                    {{Captions::LightingKc, "Kc"}, {Captions::Demand, "SpName"}, {Captions::Cos, "SpCos"}});
}

void TRedactionSpGroupForm::FillRtmLightingRow(TcxEditorRow* row, int groupId, int shieldId)
{
    FillFromSection(row, groupId, shieldId, ElementType::LightingGroup, {{Captions::Ku, "Ku"}, {Captions::Cos, "RtmCos"}});
}

void TRedactionSpGroupForm::FillRtmSocketRow(TcxEditorRow* row, int groupId, int shieldId)
{
    FillFromSection(row, groupId, shieldId, ElementType::SocketGroup, {{Captions::Ku, "Ku"}, {Captions::Cos, "RtmCos"}});
}

void TRedactionSpGroupForm::FillSocketRow(TcxEditorRow* row, int groupId, int shieldId)
{
    const bool sp = NetworkRoot && NetworkRoot->CalcMethod() == 1;
    FillFromSection(row, groupId, shieldId, ElementType::SocketGroup,
                    {{Captions::SocketKc, "Kc"}, {Captions::Cos, sp ? "SpCos" : "RtmCos"}});
}

void TRedactionSpGroupForm::FillSpTechnoRow(TcxEditorRow* row, int groupType, int groupId)
{
    FillFromTechnoGroup(row, groupType, groupId,
                        {{Captions::TechnoKc, "Kc"}, {Captions::Demand, "SpName"}, {Captions::Cos, "SpCos"}});
}

void TRedactionSpGroupForm::FillRtmTechnoRow(TcxEditorRow* row, int groupType, int groupId)
{
    FillFromTechnoGroup(row, groupType, groupId, {{Captions::Ku, "Ku"}, {Captions::Cos, "RtmCos"}});
}

QStringList TRedactionSpGroupForm::FillBuildingKinds(QStringList list)
{
    list += TSpParameterForm::LightingCategories();
    return list;
}

QStringList TRedactionSpGroupForm::FillTechnoCategories(QStringList list)
{
    list += TSpParameterForm::PowerEquipmentCategories();
    return list;
}

// --- Identity of a row ---

int TRedactionSpGroupForm::GetRowRecordId(const TcxCustomRow* row)
{
    if (!row || row->Name.isEmpty())
        return 0;
    bool number = false;
    const int id = row->Name.mid(1).toInt(&number);
    if (!number)
        throw EConvertError(QStringLiteral("«%1» не является целым числом.").arg(row->Name.mid(1)));
    return id;
}

bool TRedactionSpGroupForm::IsGroupRow(const TcxEditProperties* properties) const
{
    for (int i = 0; properties && i < cxVerticalGrid1->RowCount(); ++i) {
        const TcxCustomRow* row = cxVerticalGrid1->RowAt(i);
        if (row->IsCategory() || static_cast<const TcxEditorRow*>(row)->EditProperties() != properties)
            continue;
        bool number = false;
        return row->Name.size() > 1 && row->Name[0].isLetter() && row->Name.mid(1).toInt(&number) > 0 && number;
    }
    return false;
}

int TRedactionSpGroupForm::GetRowRecordId(const TcxEditProperties* properties) const
{
    if (!properties)
        return 0;
    for (int i = 0; i < cxVerticalGrid1->RowCount(); ++i) {
        const TcxCustomRow* row = cxVerticalGrid1->RowAt(i);
        if (!row->IsCategory() && static_cast<const TcxEditorRow*>(row)->EditProperties() == properties)
            return GetRowRecordId(row);
    }
    return 0;
}

int TRedactionSpGroupForm::GetRowShieldId(const TcxCustomRow* row)
{
    return row ? int(row->Tag) : 0;
}

QString TRedactionSpGroupForm::GetGroupCaption(const TcxCustomRow* row) const
{
    if (!row)
        return QString();
    const QString id = row->Name.mid(1);
    const QString header = QStringLiteral("A") + id;
    for (int i = cxVerticalGrid1->IndexOf(row); i >= 0; --i) {
        const TcxCustomRow* r = cxVerticalGrid1->RowAt(i);
        if (r->Name == header)
            return r->Caption();
    }
    return id;
}

int TRedactionSpGroupForm::GetRowSection(const TcxCustomRow* row)
{
    return GroupSection(GetRowRecordId(row));
}

void TRedactionSpGroupForm::WriteRowTextToField(const TcxEditorRow* row, const QString&, const QString& fieldName)
{
    const QString text = row ? row->Value() : QString();
    CountStoredWrite();
    TDataSet* t = table();
    t->Edit();
    t->FieldByName(fieldName)->SetAsString(text);
    t->Post();
}
