// The SP 31-110-2003 table switches and choices of the coefficient editor:
// each writes the choice into the switchboard's section set and the groups
// concerned, then rebuilds the grid.
#include "loads/RedactionSpGroup.h"

#include "data/ProjectDatasets.h"
#include "data/SpTables.h"
#include "model/GroupCategories.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "widgets/VerticalGrid.h"

namespace {

const QString kNone = QStringLiteral("None");
const QString kFirstLightingTable = QStringLiteral("\\Lighting_7k.xml");
const QString kFirstLightingCategory = QStringLiteral("Общежитии коридорного типа");
const QString kSocketTable = QStringLiteral("\\WallPlug.xml");
const QString kFirstPowerTable = QStringLiteral("\\PowerEquipment_1.xml");
const QString kFirstPowerCategory =
    QStringLiteral("Технологического оборудования предприятий общественного питания, пищеблоков в общественных зданиях");

// Changes the section's set of the switchboard; a section other than 0 and 1 has none.
template <class Change>
void ChangeSet(TEEShield* shield, int section, Change change)
{
    if (section != 0 && section != 1)
        return;
    SpGroupParameters set = shield->GetSpGroupParameters(section);
    change(set);
    shield->SetSpGroupParameters(section, set);
}

}  // namespace

void TRedactionSpGroupForm::BeginChoice(const TcxEditSender& sender)
{
    if (sender.Properties)
        sender.Properties->ReadOnly = true;
    cxVerticalGrid1->setFocus();
}

TEEShield* TRedactionSpGroupForm::SectionOfChoice(const TcxEditSender& sender, int& shieldId, int& section)
{
    shieldId = GetRowShieldId(sender.Row);
    TEEShield* shield = FindShield(shieldId);
    if (shield)
        section = GetRowSection(sender.Row);
    return shield;
}

void TRedactionSpGroupForm::LightingTableSwitchChange(const TcxEditSender& sender, int index)
{
    BeginChoice(sender);
    int shieldId = 0;
    int section = 0;
    TEEShield* shield = SectionOfChoice(sender, shieldId, section);
    if (!shield)
        return;
    if (index == 1) {
        ChangeSet(shield, section, [](SpGroupParameters& p) {
            p.LightingKc = 1.0;
            p.LightingTable = kNone;
            p.LightingByTable = false;
        });
        WriteSectionGroups(shieldId, section, ElementType::LightingGroup,
                           {{QStringLiteral("SpTableName"), kNone}, {QStringLiteral("SpName"), kNone}});
    } else if (index == 0) {
        ChangeSet(shield, section, [](SpGroupParameters& p) {
            p.LightingTable = kFirstLightingTable;
            p.LightingByTable = true;
        });
        WriteSectionGroups(shieldId, section, ElementType::LightingGroup,
                           {{QStringLiteral("SpTableName"), kFirstLightingTable},
                            {QStringLiteral("SpName"), kFirstLightingCategory}});
    }
    RefillGrid();
}

void TRedactionSpGroupForm::SocketTableSwitchChange(const TcxEditSender& sender, int index)
{
    BeginChoice(sender);
    int shieldId = 0;
    int section = 0;
    TEEShield* shield = SectionOfChoice(sender, shieldId, section);
    if (!shield)
        return;
    if (index == 1) {
        ChangeSet(shield, section, [](SpGroupParameters& p) {
            p.SocketsKc = 1.0;
            p.SocketsTable = kNone;
            p.SocketsByTable = false;
        });
        WriteSectionGroups(shieldId, section, ElementType::SocketGroup, {{QStringLiteral("SpTableName"), kNone}});
    } else if (index == 0) {
        ChangeSet(shield, section, [](SpGroupParameters& p) {
            p.SocketsTable = kSocketTable;
            p.SocketsByTable = true;
        });
        WriteSectionGroups(shieldId, section, ElementType::SocketGroup, {{QStringLiteral("SpTableName"), kSocketTable}});
    }
    RefillGrid();
}

void TRedactionSpGroupForm::TechnoTableSwitchChange(const TcxEditSender& sender, int index)
{
    BeginChoice(sender);
    const int groupId = GetRowRecordId(sender.Row);
    if (index == 1)
        WriteRow(groupId, {{QStringLiteral("SpTableName"), kNone}, {QStringLiteral("SpName"), kNone}});
    else if (index == 0)
        WriteRow(groupId,
                 {{QStringLiteral("SpTableName"), kFirstPowerTable}, {QStringLiteral("SpName"), kFirstPowerCategory}});
    RefillGrid();
}

void TRedactionSpGroupForm::BuildingKindChange(const TcxEditSender& sender, int index)
{
    BeginChoice(sender);
    const QString file = TSpTables::LightingTableFile(index);
    int shieldId = 0;
    int section = 0;
    TEEShield* shield = SectionOfChoice(sender, shieldId, section);
    if (!shield)
        return;
    ChangeSet(shield, section, [&file](SpGroupParameters& p) { p.LightingTable = file; });
    WriteSectionGroups(shieldId, section, ElementType::LightingGroup,
                       {{QStringLiteral("SpTableName"), file},
                        {QStringLiteral("SpName"), GroupCategories::LightingCaption(file)}});
    RefillGrid();
}

void TRedactionSpGroupForm::TechnoCategoryChange(const TcxEditSender& sender, int index)
{
    BeginChoice(sender);
    const QString file = TSpTables::PowerTableFile(index);
    WriteRow(GetRowRecordId(sender.Row), {{QStringLiteral("SpTableName"), file},
                                          {QStringLiteral("SpName"), GroupCategories::PowerCaption(file)}});
    RefillGrid();
}
