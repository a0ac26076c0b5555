// The building-kind switch of a switchboard with a connected building load:
// the residential page (flats, lifts, sanitary equipment) or the page of a
// public building. Each page starts from an empty state of its own loads,
// so the load counts only what the page shows.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "widgets/VerticalGrid.h"

using namespace MasterCaptions;

namespace {

// Drops the residential loads: flats, lifts, sanitary equipment, with the
// flags and tables of the flats at their defaults.
void ClearResidentialLoads(TEShieldPower& building)
{
    const TEShieldPower defaults;
    building.Houses.Clear();
    building.EliteHouses.Clear();
    building.Lfts12.reset();
    building.Lfts13.reset();
    building.Sanitary.reset();
    building.HasFlats = defaults.HasFlats;
    building.HasEliteFlats = defaults.HasEliteFlats;
    building.UseSpecificLoadTable = defaults.UseSpecificLoadTable;
    building.UseKoTable = defaults.UseKoTable;
    building.KoTableName = defaults.KoTableName;
}

}  // namespace

void TAMasterEquipment::AddResidentialPage(TcxCustomRow* loads)
{
    if (TEShieldPower* building = SelectedBuilding())
        ClearResidentialLoads(*building);
    TcxEditorRow* flats = AddTextRow(cxVerticalGrid1, loads, FlatLoads, QString(), true);
    AddEliteFlatRows(flats);
    AddFlatRows(flats);
    AddSimultaneityRows(flats);
    AddLiftRows(loads);
    AddSanitaryRows(loads);
}

void TAMasterEquipment::BuildingKindChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* loads = cxVerticalGrid1->RowByCaption(BuildingLoads);
    if (building == nullptr || loads == nullptr || (index != 0 && index != 1))
        return;
    // Everything after the kind combo goes; the rows before it stay.
    while (cxVerticalGrid1->RowCount() > 0) {
        TcxCustomRow* last = cxVerticalGrid1->RowAt(cxVerticalGrid1->RowCount() - 1);
        if (last == loads)
            break;
        cxVerticalGrid1->RemoveRow(last);
    }
    if (index == 0) {
        building->PublicBuildings.reset();
        building->IsResidential = true;
        AddResidentialPage(loads);
        return;
    }
    ClearResidentialLoads(*building);
    building->IsResidential = false;
    building->PublicBuildings = std::make_unique<TEPublicBuildings>();
    building->PublicBuildings->LightingNetwork = std::make_unique<TELightingNetwork>();
    building->PublicBuildings->WallPlugNetwork = std::make_unique<TEWallPlugNetwork>();
    AddHandledCombo(loads, PublicCategory, PublicCategories().value(0), PublicCategories(),
                    &TAMasterEquipment::PublicCategoryChange);
    AddPublicLightingRows();
    AddPublicWallPlugRows();
    AddTextRow(cxVerticalGrid1, loads, PowerLines, QString(), true);
    for (const QString& question : PowerLineQuestions)
        AddPowerLineQuestion(question);
}

void TAMasterEquipment::BigMotorsChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TEPublicBuildings* publicBuilding = building ? building->PublicBuildings.get() : nullptr;
    if (publicBuilding == nullptr || (index != 0 && index != 1))
        return;
    if (auto* line = dynamic_cast<TELinesPower4*>(
            publicBuilding->Lines[std::size_t(TEPublicBuildings::LineIndex(4))].get()))
        line->HasMotorsOver30kW = index == 0;
}
