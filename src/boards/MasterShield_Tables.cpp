// The SP 31-110 table switches of the switchboard installation wizard's grid:
// a switch set to "Нет" puts a row for the manual factor in place of the
// table choice, "Да" brings the table choice back. The values go into the
// switchboard's parameter set of the row's section at once.
#include "boards/MasterShield.h"
#include "widgets/GridRows.h"

#include "boards/MasterShield_Captions.h"
#include "data/SpTables.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

using namespace MasterShieldCaption;

namespace {

const QString kNoTable = QStringLiteral("None");
const QString kSocketTableFile = QStringLiteral("\\WallPlug.xml");
constexpr int kYes = 0;
constexpr int kNo = 1;

// Changes the switchboard's parameter set of the section in one step.
template <class Change>
void changeSet(TEEShield* shield, int section, Change change)
{
    SpGroupParameters set = shield->GetSpGroupParameters(ParameterSet(section));
    change(set);
    shield->SetSpGroupParameters(ParameterSet(section), set);
}

void removeRow(TcxVerticalGrid* grid, const QString& caption)
{
    if (TcxCustomRow* row = grid->RowByCaption(caption))
        grid->RemoveRow(row);
}

// A manual factor row of 1 under the switch; one at most, however often
// "Нет" is chosen.
void addFactorRow(TcxVerticalGrid* grid, TcxCustomRow* under, const QString& caption)
{
    if (grid->RowByCaption(caption) == nullptr)
        AddTextRow(grid, under, caption, QStringLiteral("1"), false);
}

}  // namespace

TEEShield* TAMasterShield::ShieldOfComboChange()
{
    const TTreeNode* node = ProjectBS->TreeView1->Selected();
    const RecDataProject* record = node ? node->Data<RecDataProject>() : nullptr;
    TEEShield* shield = record ? FindShield(record->idShield) : nullptr;
    if (shield != nullptr) {
        // The combo stays editable: a switch may be turned off and on again.
        cxVerticalGrid1->setFocus();
        cxVerticalGrid1->PostEdit();
    }
    return shield;
}

void TAMasterShield::LightingTablesSwitchChange(const TcxEditSender&, int index, int section)
{
    TEEShield* shield = ShieldOfComboChange();
    if (shield == nullptr)
        return;
    const QString suffix = SectionSuffix(section);
    TcxVerticalGrid* grid = cxVerticalGrid1;
    if (index == kNo) {
        removeRow(grid, BuildingKind + suffix);
        TcxCustomRow* tables = grid->RowByCaption(LightingTables + suffix);
        if (tables == nullptr)
            return;
        addFactorRow(grid, tables, LightingKc + suffix);
        changeSet(shield, section, [](SpGroupParameters& set) {
            set.LightingKc = 1.0;
            set.LightingTable = kNoTable;
            set.LightingByTable = false;
        });
    } else if (index == kYes) {
        removeRow(grid, LightingKc + suffix);
        TcxCustomRow* tables = grid->RowByCaption(LightingTables + suffix);
        if (tables == nullptr)
            return;
        // The choice starts again from the first kind, whatever was chosen before.
        removeRow(grid, BuildingKind + suffix);
        const QStringList& kinds = TSpTables::LightingCategories();
        TcxEditorRow* kind = AddComboRow(grid, tables, BuildingKind + suffix, kinds.value(0), kinds, false);
        HandleBuildingKindRow(kind, section);
        changeSet(shield, section, [](SpGroupParameters& set) {
            set.LightingTable = TSpTables::LightingTableFile(0);
            set.LightingByTable = true;
        });
    }
}

void TAMasterShield::HandleBuildingKindRow(TcxEditorRow* kind, int section)
{
    kind->EditProperties()->OnChange = [this, section](const TcxEditSender& sender, int item) {
        LightingTableChange(sender, item, section);
    };
}

void TAMasterShield::LightingTableChange(const TcxEditSender&, int index, int section)
{
    TEEShield* shield = ShieldOfComboChange();
    if (shield == nullptr)
        return;
    changeSet(shield, section,
              [index](SpGroupParameters& set) { set.LightingTable = TSpTables::LightingTableFile(index); });
}

void TAMasterShield::SocketTablesSwitchChange(const TcxEditSender&, int index, int section)
{
    TEEShield* shield = ShieldOfComboChange();
    if (shield == nullptr)
        return;
    const QString suffix = SectionSuffix(section);
    TcxVerticalGrid* grid = cxVerticalGrid1;
    if (index == kNo) {
        if (TcxCustomRow* tables = grid->RowByCaption(SocketTables + suffix))
            addFactorRow(grid, tables, SocketKo + suffix);
        changeSet(shield, section, [](SpGroupParameters& set) {
            set.SocketsKc = 1.0;
            set.SocketsByTable = false;
            set.SocketsTable = kNoTable;
        });
    } else if (index == kYes) {
        changeSet(shield, section, [](SpGroupParameters& set) {
            set.SocketsByTable = true;
            set.SocketsTable = kSocketTableFile;
        });
        removeRow(grid, SocketKo + suffix);
    }
}
