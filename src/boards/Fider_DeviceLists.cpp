// The device lists of the switching-device chooser: the devices of one
// table of the normative base in pole-count groups, series under each group
// in the order the series first appear, each device node carrying its
// record. The structure editor and the set-up wizard open the chooser
// through these; while the wizard has chosen one half of a device pair, the
// list is filled but the chooser not shown.
#include "boards/Fider.h"

#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "data/BaseData.h"
#include "model/AEquipment_Network.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"

#include <utility>
#include <vector>

namespace {

struct DeviceRecord {
    int id;
    QString name;
    QString series;
    int poles;
};

// The prepared list: the chooser's tree emptied (its pick with it), the
// table's records in id order and its series in order of first appearance.
struct DeviceList {
    QString table;
    std::vector<DeviceRecord> records;
    QStringList series;
};

DeviceList prepare(const QString& tableName)
{
    TSwitchForm* chooser = SwitchForm;
    chooser->TreeViewSwitch->Clear();
    chooser->ChosenName.clear();
    chooser->ChosenId = 0;
    chooser->Cancelled = false;
    DeviceList list{tableName, {}, {}};
    TTable* table = MainData->Table1;
    if (!TSwitchForm::IsDeviceTable(tableName) || !BaseData->OpenTableIndexed(table, tableName, 0, -1))
        return list;
    for (table->First(); !table->Eof(); table->Next()) {
        const QString series = table->FieldCount() > 2 ? table->Fields(2)->AsString() : QString();
        list.records.push_back({table->FieldByName(QStringLiteral("id"))->AsInteger(),
                                table->FieldByName(QStringLiteral("Name"))->AsString(), series,
                                table->FieldByName(QStringLiteral("DbPoleCountEnum"))->AsInteger()});
        if (!list.series.contains(series))
            list.series.append(series);
    }
    return list;
}

QString poleSuffix(int poles)
{
    switch (poles) {
    case 1: return QStringLiteral(" (1 полюс)");
    case 2: return QStringLiteral(" (2 полюса)");
    case 3: return QStringLiteral(" (3 полюса)");
    case 4: return QStringLiteral(" (4 полюса)");
    default: return QString();
    }
}

// A group node with its series and devices (of that pole count, 0 every
// device); series and a group left without devices are not kept.
void addGroup(const DeviceList& list, const QString& caption, int poles)
{
    TTreeView* tree = SwitchForm->TreeViewSwitch;
    TTreeNode* group = tree->AddChild(nullptr, caption);
    for (const QString& series : list.series) {
        TTreeNode* seriesNode = tree->AddChild(group, series);
        for (const DeviceRecord& r : list.records)
            if (r.series == series && (poles == 0 || r.poles == poles))
                tree->AddChild(seriesNode, r.name)
                    ->SetData(TSwitchForm::NewItemNodeData(r.id, list.table, r.name, series));
        if (!seriesNode->HasChildren())
            seriesNode->Delete();
    }
    if (!group->HasChildren())
        group->Delete();
}

// The list opens at the device the feeder has now: its first node is
// selected and shown in the grid (the pick until another is made).
void selectPresent(const QString& name)
{
    if (name.isEmpty())
        return;
    TTreeView* tree = SwitchForm->TreeViewSwitch;
    for (TTreeNode* node = tree->GetFirstNode(); node; node = node->GetNext())
        if (node->Data<RecData>() != nullptr && node->Text() == name) {
            tree->SetSelected(node);
            return;
        }
}

// While the set-up wizard has applied one half of its feeder's device pair
// and not the other, the chooser may not close (nor open from the list).
void coupleToWizard()
{
    TEFider* fider = TSwitchForm::WizardFider();
    if (!fider)
        return;
    const QString commutation = fider->GetCommutationText();
    const TAdjustmentParameter* wizard = AdjustmentParameter;
    if (commutation == QStringLiteral("Автомат+УЗО"))
        SwitchForm->MayClose = wizard->AutomatFirst == wizard->UzoFirst;
    else if (commutation == QStringLiteral("Рубильник+Автомат"))
        SwitchForm->MayClose = wizard->AutomatFirst == wizard->KnifeSwitchFirst;
}

// Fills the chooser's tree with the table's devices, fuses in one group
// under the caption, other devices in the (caption, pole count) groups
// given; the chooser is then marked open and its grid emptied.
void fillList(const QString& caption, const QString& tableName, const QList<QPair<QString, int>>& groups,
              bool& chooserOpen)
{
    const QString present = std::exchange(SwitchForm->PresentName, QString());
    const DeviceList list = prepare(tableName);
    TTreeView* tree = SwitchForm->TreeViewSwitch;
    tree->BeginUpdate();
    if (tableName == QLatin1String("ElFuze"))
        addGroup(list, caption, 0);
    else
        for (const auto& [groupCaption, poles] : groups)
            addGroup(list, groupCaption, poles);
    tree->FullExpand();
    tree->EndUpdate();
    chooserOpen = true;
    SwitchForm->cxVerticalGridSwitch->ClearRows();
    selectPresent(present);
    coupleToWizard();
}

}  // namespace

void TPFider::FillSwitchDeviceTree(const QString& caption, const QString& tableName, int firstPoles,
                                   int secondPoles)
{
    const bool uzo = tableName == QLatin1String("ElUzo");
    const bool suffixed = uzo ? firstPoles == 2 || firstPoles == 4 : firstPoles == 1 || firstPoles == 3;
    const QString first = suffixed ? caption + poleSuffix(firstPoles) : QString();
    QList<QPair<QString, int>> groups;
    if (firstPoles != 0)
        groups.append({first, firstPoles});
    if (!uzo && secondPoles != 0)
        groups.append({secondPoles == 2 || secondPoles == 4 ? caption + poleSuffix(secondPoles) : first, secondPoles});
    fillList(caption, tableName, groups, SwitchChooserOpen);
    if (SwitchForm->MayClose)
        SwitchForm->ShowModal();
}

void TPFider::FillSwitchDeviceTreeByPoles(const QString& caption, const QString& tableName)
{
    const bool uzo = tableName == QLatin1String("ElUzo");
    QList<QPair<QString, int>> groups;
    for (int poles = 1; poles <= 4; ++poles)
        if (!uzo || poles == 2 || poles == 4)
            groups.append({caption + poleSuffix(poles), poles});
    fillList(caption, tableName, groups, SwitchChooserOpen);
    SwitchForm->ShowModal();
}
