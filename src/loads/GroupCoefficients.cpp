#include "loads/GroupCoefficients.h"

#include "data/ProjectSavePoints.h"

#include "data/ProjectDatasets.h"
#include "loads/SpParameter.h"
#include "data/BaseData.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <functional>

using namespace ModelRows;

namespace {

const QString kNone = QStringLiteral("None");

// The switchboards whose outgoing feeders the checks walk (switchboards and
// complete switchgear), in id order, with their feeder counts.
QList<std::pair<int, int>> WalkedShields()
{
    QList<std::pair<int, int>> shields;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("id"));
    for (t->First(); !t->Eof(); t->Next()) {
        const int type = intOf("Type");
        if (type == ElementType::Shield || type == ElementType::Kpy)
            shields.append({intOf("id"), intOf("CountOutFider")});
    }
    return shields;
}

// The values a check reads from a group.
struct GroupValues {
    int Id = 0;
    int Section = 0;
    QString Name;
    QString SpName;
    double SpCos = 0;
    double RtmCos = 0;
    double Ku = 0;
};

GroupValues ReadGroup(int id, int section)
{
    GroupValues g;
    if (!locateRow(id))
        return g;
    g.Id = id;
    g.Section = section;
    g.Name = textOf("Name");
    g.SpName = textOf("SpName");
    g.SpCos = floatOf("SpCos");
    g.RtmCos = floatOf("RtmCos");
    g.Ku = floatOf("Ku");
    return g;
}

// Every group of the kind connected to the outgoing feeders of every walked
// switchboard, with the groups of the same switchboard (h) behind it:
// visit(g, groups of the switchboard) returns false to end the check.
bool WalkGroups(int kind, const std::function<bool(const GroupValues&, const QList<GroupValues>&)>& visit)
{
    if (!TGroupCoefficients::ProjectRowsOpen())
        return true;
    for (const auto& [shield, fiders] : WalkedShields()) {
        QList<GroupValues> groups;
        for (int section : {0, 1})
            for (const auto& sg : TGroupCoefficients::SectionGroups(shield, section, kind))
                groups.append(ReadGroup(sg.Group, section));
        // Feeders of another section index than 0 and 1 are none of the
        // sections the editor lists; their groups are not met here.
        // Values are read when a group's turn comes: a lighting check has
        // written the earlier groups' values into it by then.
        for (const GroupValues& g : groups)
            if (!visit(ReadGroup(g.Id, g.Section), groups))
                return false;
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return true;
}

// A lighting check: g's test, then g's coefficients written into every
// lighting group of g's section (g itself included) by `write`, with the
// cursor on that group.
bool CheckLighting(const std::function<bool(const GroupValues&)>& fails,
                   const std::function<void(const GroupValues&)>& write)
{
    return WalkGroups(ElementType::LightingGroup, [&](const GroupValues& g, const QList<GroupValues>& groups) {
        if (fails(g))
            return false;
        for (const GroupValues& h : groups)
            if (h.Section == g.Section && locateRow(h.Id))
                write(g);
        return true;
    });
}

bool CheckTechno(const std::function<bool(const GroupValues&)>& fails)
{
    return WalkGroups(ElementType::TechnoGroup,
                      [&](const GroupValues& g, const QList<GroupValues>&) { return !fails(g); });
}

int& storedWrites()
{
    static int count = 0;
    return count;
}

void WriteCurrent(const TGroupCoefficients::FieldValues& values)
{
    ++storedWrites();
    TDataSet* t = table();
    t->Edit();
    for (const auto& [name, value] : values)
        t->FieldByName(name)->SetValue(value);
    t->Post();
}

}  // namespace

int TGroupCoefficients::StoredWrites() { return storedWrites(); }

void TGroupCoefficients::CountStoredWrite() { ++storedWrites(); }

bool TGroupCoefficients::ProjectRowsOpen()
{
    TDataSet* t = ModelBDEClient();
    return t && t->Active();
}

QList<TGroupCoefficients::SectionGroup> TGroupCoefficients::SectionGroups(int shieldId, int section, int kind,
                                                                          const char* link)
{
    QList<SectionGroup> groups;
    if (!locateRow(shieldId))
        return groups;
    const int count = intOf("CountOutFider");
    for (int i = 0; i < count; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}) || !boolOf("isConnectionFider")
            || intOf("ParentInFiderIndex") != section)
            continue;
        const int fider = intOf("id");
        const int group = intOf(link);
        if (locateRow(group) && intOf("Type") == kind)
            groups.append({fider, group});
    }
    return groups;
}

bool TGroupCoefficients::HasGroupsOnSection(int shieldId, int section)
{
    bool found = false;
    for (int kind : {ElementType::LightingGroup, ElementType::SocketGroup, ElementType::TechnoGroup})
        found = found || !SectionGroups(shieldId, section, kind, "idChild").isEmpty();
    locateRow(shieldId);
    return found;
}

int TGroupCoefficients::GroupSection(int groupId)
{
    if (!locateRow(groupId) || !locateRow(intOf("idConnectionToFider")))
        return 0;
    return intOf("ParentInFiderIndex");
}

bool TGroupCoefficients::SameGroupCoefficients(int a, int b, bool sp, bool rtm)
{
    const GroupValues ga = ReadGroup(a, 0);
    const GroupValues gb = ReadGroup(b, 0);
    if (sp)
        return ga.SpName == gb.SpName && ga.SpCos == gb.SpCos;
    if (rtm)
        return ga.Ku == gb.Ku && ga.RtmCos == gb.RtmCos;
    return false;
}

bool TGroupCoefficients::CheckRtmTechnoCoefficients()
{
    return CheckTechno([](const GroupValues& g) { return g.RtmCos == 0 || g.Ku == 0; });
}

bool TGroupCoefficients::CheckSpTechnoCoefficients()
{
    return CheckTechno([](const GroupValues& g) { return g.SpCos == 0 && g.SpName.isEmpty(); });
}

bool TGroupCoefficients::CheckRtmLightingCoefficients()
{
    return CheckLighting([](const GroupValues& g) { return g.RtmCos == 0 || g.Ku == 0; },
                         [](const GroupValues& g) { TSpParameterForm::SetRtmGroupParams(*table(), g.RtmCos, g.Ku); });
}

bool TGroupCoefficients::CheckSpLightingCoefficients()
{
    return CheckLighting([](const GroupValues& g) { return g.SpCos == 0 || g.SpName.isEmpty(); },
                         [](const GroupValues& g) {
                             // A group without tables keeps "None" and its own cos:
                             // storing "None" as a category would put cos 1 in its place.
                             // Its line keeps its lamps' cos, as SetSpGroupParams leaves it.
                             if (g.SpName == kNone) {
                                 const int fider = intOf("idConnectionToFider");
                                 const FieldValues category{{QStringLiteral("SpName"), kNone},
                                                            {QStringLiteral("SpTableName"), kNone}};
                                 FieldValues values = category;
                                 values.append({QStringLiteral("SpCos"), g.SpCos});
                                 WriteCurrent(values);
                                 WriteRow(fider, category);
                             } else {
                                 TSpParameterForm::SetSpGroupParams(*table(), g.SpName, g.SpCos);
                             }
                         });
}

bool TGroupCoefficients::WriteRow(int rowId, const FieldValues& values)
{
    if (!locateRow(rowId))
        return false;
    WriteCurrent(values);
    return true;
}

void TGroupCoefficients::WriteSectionGroups(int shieldId, int section, int kind, const FieldValues& values,
                                            bool alsoFiders)
{
    for (const SectionGroup& g : SectionGroups(shieldId, section, kind)) {
        WriteRow(g.Group, values);
        if (alsoFiders)
            WriteRow(intOfRow(g.Group, "idConnectionToFider", 0), values);
    }
}

bool TGroupCoefficients::WriteRtmTechnoCoefficient(int groupId, bool ku, double value)
{
    if (!locateRow(groupId))
        return false;
    const int typeId = intOf("idConsumerTable");
    TTable* types = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    if (!types)
        return false;
    types->OpenIfClosed();
    types->SetIndexFieldNames(QStringLiteral("id"));
    if (!types->FindKey({typeId}))
        return false;
    const QString idText = types->FieldByName(QStringLiteral("idText"))->AsString();
    const QString typeField = ku ? QStringLiteral("Ku") : QStringLiteral("Cos");
    // The type's row is changed in place: the change waits for the project's
    // save, and the answer No to it takes it back.
    ProjectBaseEdits::Hold(types->Database());
    CountStoredWrite();
    types->Edit();
    types->FieldByName(typeField)->SetAsFloat(value);
    types->Post();

    // Every technological load of the type, so that no copy keeps the old value.
    if (BaseData && BaseData->TechnologicalClient) {
        TClientDataSet* loads = BaseData->TechnologicalClient;
        if (loads->Active()) {
            loads->SetIndexFieldNames(QStringLiteral("IdText"));
            if (loads->FindKey({idText})) {
                QList<int> rows;
                for (; !loads->Eof() && loads->FieldByName(QStringLiteral("IdText"))->AsString() == idText;
                     loads->Next())
                    rows.append(loads->FieldByName(QStringLiteral("id"))->AsInteger());
                loads->SetIndexFieldNames(QStringLiteral("id"));
                for (int id : rows) {
                    if (loads->FindKey({id})) {
                        loads->Edit();
                        loads->FieldByName(typeField)->SetAsFloat(value);
                        loads->Post();
                    }
                }
            }
            loads->SetIndexFieldNames(QStringLiteral("id"));
        }
    }

    // Every technological group of the type.
    QList<int> groups;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("id"));
    for (t->First(); !t->Eof(); t->Next())
        if (intOf("Type") == ElementType::TechnoGroup && intOf("idConsumerTable") == typeId)
            groups.append(intOf("id"));
    const FieldValues values{{ku ? QStringLiteral("Ku") : QStringLiteral("RtmCos"), value}};
    for (int id : groups)
        WriteRow(id, values);
    return true;
}
