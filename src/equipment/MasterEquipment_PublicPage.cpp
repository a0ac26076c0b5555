// The page of a public building: its category (the lighting demand-factor
// table), the lighting and socket networks with their questions. The power
// lines of its consumer categories hang under "Линии к силовым
// электроприемникам".
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "widgets/VerticalGrid.h"
#include "loads/SpParameter.h"

using namespace MasterCaptions;

namespace {

// The flats' two categories stand first in the list of TSpParameterForm.
constexpr int kFirstPublicCategory = 2;

// Borrows the public part, which the building keeps. Null comes back both for no building and for
// one without such a part, so the handlers need a single test.
TEPublicBuildings* PublicOf(TEShieldPower* building)
{
    return building ? building->PublicBuildings.get() : nullptr;
}

// A new lighting network takes the building's category table.
void NewLightingNetwork(TEPublicBuildings& building)
{
    building.LightingNetwork = std::make_unique<TELightingNetwork>();
    building.LightingNetwork->LightingSpTableName = building.LightingSpTableName;
}

}  // namespace

// Drops the first two entries, so positions here run two behind those of LightingCategories: entry
// 0 here is entry 2 there. An index from this list has to be shifted back before a table lookup.
QStringList TAMasterEquipment::PublicCategories()
{
    return TSpParameterForm::LightingCategories().mid(kFirstPublicCategory);
}

void TAMasterEquipment::PublicCategoryChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    TEPublicBuildings* building = PublicOf(SelectedBuilding());
    // An index outside the shortened list, or a selection that is no public building, leaves the
    // stored table as it was.
    if (building == nullptr || index < 0 || index >= PublicCategories().size())
        return;
    // Adds back the two dropped entries: index 0 looks up table 2, index 3 table 5.
    building->LightingSpTableName = GetLightingTableFile(index + kFirstPublicCategory);
    // The network holds its own copy of the table name, so a category change has to reach it too.
    // After the answer "No" there is no network; the next one made takes the name from the
    // building.
    if (building->LightingNetwork)
        building->LightingNetwork->LightingSpTableName = building->LightingSpTableName;
}

void TAMasterEquipment::AddPublicLightingRows()
{
    TcxCustomRow* category = cxVerticalGrid1->RowByCaption(PublicCategory);
    if (category == nullptr)
        return;
    // The question hangs under the category and the value rows under the question, so without the
    // category nothing is added. PublicLightingChange later rebuilds these three rows under the
    // same parent.
    TcxEditorRow* question =
        AddHandledCombo(category, PublicLighting, Yes, {Yes, No}, &TAMasterEquipment::PublicLightingChange);
    AddTextRow(cxVerticalGrid1, question, PublicLightingPower, QString(), false);
    AddHandledCombo(question, PublicLightingTable, Yes, {Yes, No}, &TAMasterEquipment::PublicLightingTableChange);
    AddTextRow(cxVerticalGrid1, question, PublicLightingCos, QStringLiteral("1"), false);
}

void TAMasterEquipment::PublicLightingChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEPublicBuildings* building = PublicOf(SelectedBuilding());
    // A sender without a row is met by finding the question by caption, since the new rows need it
    // as their parent.
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(PublicLighting);
    if (building == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    // Old rows go before the answer is told apart, so a repeated "Yes" cannot double them. The
    // list includes the factor row, which PublicLightingTableChange may have added.
    for (const QString& caption : {PublicLightingPower, PublicLightingTable, PublicLightingCos, PublicLightingKc})
        RemoveRowByCaption(caption);
    // Both answers drop the old network with all it held: "No" leaves the building without one,
    // "Yes" starts a fresh one.
    building->LightingNetwork.reset();
    if (index == 1)
        return;
    NewLightingNetwork(*building);
    AddTextRow(cxVerticalGrid1, question, PublicLightingPower, QString(), false);
    AddHandledCombo(question, PublicLightingTable, Yes, {Yes, No}, &TAMasterEquipment::PublicLightingTableChange);
    AddTextRow(cxVerticalGrid1, question, PublicLightingCos, QStringLiteral("1"), false);
}

void TAMasterEquipment::PublicLightingTableChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    TEPublicBuildings* building = PublicOf(SelectedBuilding());
    if (index != 0 && index != 1)
        return;
    if (building != nullptr && building->LightingNetwork)
        building->LightingNetwork->UseSpTable = index == 0;
    // Removed for both answers, so a repeated "No" still leaves one factor row.
    RemoveRowByCaption(PublicLightingKc);
    if (index == 1)
        if (TcxCustomRow* question = cxVerticalGrid1->RowByCaption(PublicLighting))
            AddTextRow(cxVerticalGrid1, question, PublicLightingKc, QStringLiteral("1"), false);
}

void TAMasterEquipment::AddPublicWallPlugRows()
{
    TcxCustomRow* category = cxVerticalGrid1->RowByCaption(PublicCategory);
    if (category == nullptr)
        return;
    TcxEditorRow* question =
        AddHandledCombo(category, PublicWallPlug, Yes, {Yes, No}, &TAMasterEquipment::PublicWallPlugChange);
    AddTextRow(cxVerticalGrid1, question, PublicSocketPower, QStringLiteral("0,06"), false);
    AddTextRow(cxVerticalGrid1, question, PublicSocketCount, QString(), false);
    AddTextRow(cxVerticalGrid1, question, PublicSocketKc, QStringLiteral("0,2"), false);
    AddTextRow(cxVerticalGrid1, question, PublicSocketCos, QStringLiteral("1"), false);
}

void TAMasterEquipment::PublicWallPlugChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEPublicBuildings* building = PublicOf(SelectedBuilding());
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(PublicWallPlug);
    if (building == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    // The factor row may come from AddPublicWallPlugRows or from PublicWallPlugTableChange; either
    // way it goes with the others before new rows are added.
    for (const QString& caption : {PublicSocketPower, PublicSocketCount, PublicWallPlugTable, PublicSocketCos,
                                   PublicSocketKc})
        RemoveRowByCaption(caption);
    building->WallPlugNetwork.reset();
    if (index == 1)
        return;
    building->WallPlugNetwork = std::make_unique<TEWallPlugNetwork>();
    AddTextRow(cxVerticalGrid1, question, PublicSocketPower, QString(), false);
    AddTextRow(cxVerticalGrid1, question, PublicSocketCount, QString(), false);
    AddHandledCombo(question, PublicWallPlugTable, Yes, {Yes, No}, &TAMasterEquipment::PublicWallPlugTableChange);
    AddTextRow(cxVerticalGrid1, question, PublicSocketCos, QStringLiteral("1"), false);
}

void TAMasterEquipment::PublicWallPlugTableChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    if (index != 0 && index != 1)
        return;
    // The network always multiplies by its stored factor: the question
    // only shows or hides the row of it.
    RemoveRowByCaption(PublicSocketKc);
    if (index == 1)
        if (TcxCustomRow* question = cxVerticalGrid1->RowByCaption(PublicWallPlug))
            AddTextRow(cxVerticalGrid1, question, PublicSocketKc, QStringLiteral("1"), false);
}
