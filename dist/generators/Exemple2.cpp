// Exemple2: a public building after SP 31-110-2003, an office of the
// administration kind (table 6.5 row 3). A ТМГ-250 transformer feeds the
// complete switchgear "КРУ" of three panels (input panel and two line
// panels); one of its lines feeds the office as a building load: its
// lighting network, its socket network and the ventilation units
// (category 4, all of them plumbing and ventilation equipment).
#include "Examples.h"

#include "ExampleSteps.h"
#include "model/AEquipment.h"

#include <memory>

using namespace ExampleSteps;

void Examples::MakeExemple2()
{
    NewProject(QStringLiteral("Exemple2"), false);
    const int kru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 1,
                                                   .Name = QStringLiteral("КРУ"), .Length = QStringLiteral("15"),
                                                   .Transformer1 = 11});
    // The input panel's switch is rated 630 A: two parallel cables ВВГнг 4x240.
    for (int input : InFeeders(kru)) {
        SetUpCable(input, 59);
        SetUpFeeder(input, QStringLiteral("Количество проложенных кабелей"), QStringLiteral("2"));
    }
    ExpectKeptCableWarning(true);
    InstallConsumer(kru, OutFeeders(kru)[0], Kind::Building, 0, [](TLEquipment* c) {
        auto* b = dynamic_cast<TEShieldPower*>(c);
        b->Name = QStringLiteral("Офис");
        b->LengthRoute = 50.0;
        // "Общественные здания", administration offices.
        b->Houses.Clear();
        b->EliteHouses.Clear();
        b->Lfts12.reset();
        b->Lfts13.reset();
        b->Sanitary.reset();
        b->IsResidential = false;
        b->PublicBuildings = std::make_unique<TEPublicBuildings>();
        TEPublicBuildings& office = *b->PublicBuildings;
        office.LightingSpTableName = QStringLiteral("\\Lighting_3.xml");
        office.LightingNetwork = std::make_unique<TELightingNetwork>();
        office.LightingNetwork->LightingSpTableName = office.LightingSpTableName;
        office.LightingNetwork->InstalledPower = 50.0;
        office.LightingNetwork->Cos = 0.92;
        office.WallPlugNetwork = std::make_unique<TEWallPlugNetwork>();
        office.WallPlugNetwork->Count = 150;
        office.WallPlugNetwork->UnitPower = 0.06;
        office.WallPlugNetwork->Kc = 0.2;
        office.WallPlugNetwork->Cos = 0.95;
        auto ventilation = std::make_unique<TELinesPower4>();
        ventilation->Count = 6;
        ventilation->InstalledPower = 45.0;
        ventilation->SharePercent = 100.0;
        ventilation->Cos = 0.8;
        office.Lines[size_t(TEPublicBuildings::LineIndex(4))] = std::move(ventilation);
    });
    ExpectKeptCableWarning(false);
    // The office draws 131,67 A: a 160 A breaker instead of the panel's
    // 250 A, and ВВГнг 4x70 (165 A) that it protects instead of 4x50 (133 A).
    SetUpDevice(OutFeeders(kru)[0], QStringLiteral("ElAutomat"), 10);  // ВА 3P 160А
    SetUpCable(OutFeeders(kru)[0], 54);                                // ВВГнг 4x70
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    Save();
}
