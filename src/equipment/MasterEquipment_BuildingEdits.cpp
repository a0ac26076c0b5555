// Edits of the rows of a switchboard with a connected building load: the
// name on the plan, the general number rule, and the store of each value row
// into the building or one of its loads, with the limits of power factors,
// demand factors and the share of category 4.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_Lines.h"
#include "model/AEquipment_Groups.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/TypedNumber.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"

#include <algorithm>
#include <type_traits>

using namespace MasterCaptions;

namespace {

// One edited row against the building's stores: each store acts only when
// the row's caption or name matches.
struct BuildingRow {
    TcxEditorRow* Row;
    double Value;
    // A count whose text is no whole number ends the stores.
    bool Stopped = false;

    bool Is(const QString& key) const { return Row->Caption() == key || Row->Name == key; }

    // A value above the limit puts the stored one back in the row.
    void Real(const QString& key, double& field, double limit = 0.0)
    {
        if (Stopped || !Is(key))
            return;
        if (limit > 0.0 && Value > limit)
            Row->SetValue(FormatReal(field));
        else
            field = Value;
    }
    void Count(const QString& key, int& field)
    {
        if (Stopped || !Is(key))
            return;
        const std::optional<int> n = TAMasterEquipment::ReadCount(Row->Value());
        if (!n) {
            Row->SetValue(QStringLiteral("1"));
            Stopped = true;
            return;
        }
        field = *n;
    }
};

// The stores of a lift or a power line; line classes share the field names
// but not a base that has them.
template <class Lift>
void StoreLift(BuildingRow& r, Lift* lift, const QString& prefix)
{
    if (lift == nullptr)
        return;
    r.Count(prefix + QStringLiteral("_Count"), lift->Count);
    r.Real(prefix + QStringLiteral("_Power"), lift->UnitPower);
    r.Real(prefix + QStringLiteral("_Cos"), lift->Cos, 1.0);
}

template <class Line>
void StoreLineFields(BuildingRow& r, Line& line, int category)
{
    const QString n = QString::number(category);
    r.Count(QStringLiteral("Count") + n, line.Count);
    r.Real(QStringLiteral("Power") + n, line.InstalledPower);
    r.Real(QStringLiteral("Cos") + n, line.Cos, 1.0);
    r.Real(QStringLiteral("Kc") + n, line.Kc, 1.0);
    if constexpr (std::is_same_v<Line, TELinesPower4>)
        r.Real(SharePower4, line.SharePercent, 100.0);
}

void StoreLines(BuildingRow& r, TEPublicBuildings& building)
{
    for (const int category : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        PowerLineTypes::Visit(building.Lines[std::size_t(TEPublicBuildings::LineIndex(category))].get(),
                              [&](auto& line) { StoreLineFields(r, line, category); });
}

}  // namespace

bool TAMasterEquipment::GivenFlatsCos(const TEShieldPower& building) const
{
    // No table of the program gives the flats a cos, and the building's own
    // 1 would make their reactive load 0: an empty row is told, by its
    // section, as the cable length is.
    // A section whose groups count no flat (rows left empty) adds nothing
    // and needs none.
    const auto any = [](const auto& groups, const auto& counts) {
        return std::any_of(groups.begin(), groups.end(), counts);
    };
    const struct {
        const QString& name;
        const QString& section;
        bool on;
    } flats[] = {{CosHouse, FlatLoadsII,
                  building.HasFlats && any(building.Houses, [](const TEHouse* h) { return h->FlatCount > 0; })},
                 {CosEliteHouse, EliteFlatLoads,
                  building.HasEliteFlats
                      && any(building.EliteHouses, [](const TEEliteHouse* h) { return h->Counts(); })}};
    if (!building.IsResidential)
        return true;
    for (const auto& f : flats) {
        const auto* row = dynamic_cast<const TcxEditorRow*>(cxVerticalGrid1->RowByName(f.name));
        if (f.on && row != nullptr
            && !TakeTypedNumber(QStringLiteral("%1 (%2)").arg(row->Caption(), f.section),
                                row->HasValue() ? row->Value() : QString(), RowNumber(row)))
            return false;
    }
    return true;
}

bool TAMasterEquipment::ApplyBuildingRow(TcxEditorRow* row, TEShieldPower* building)
{
    if (row->Caption() == PlanName) {
        if (row->HasValue())
            building->Name = TProjectBS::WithNamePrefix(QStringLiteral("Щит "), row->Value());
        return false;
    }
    // A Да/Нет or table combo is applied by its own change handler; its item
    // text is no number for the stores here. The cable length is the
    // length rule's, as for every group.
    if (row->EditProperties()->Kind == TcxEditorKind::Combo || row->Caption() == CableLength)
        return true;
    const std::optional<double> value = ReadTypedNumber(row->Value());
    if (!value || *value <= 0.0) {
        row->SetValue(QStringLiteral("1"));
        return true;
    }
    BuildingRow r{row, *value};
    r.Real(SpecificLoad, building->SpecificLoad);
    r.Real(EliteKo, building->Ko, 1.0);
    r.Real(CosEliteHouse, building->EliteFlatsCos, 1.0);
    r.Real(CosHouse, building->FlatsCos, 1.0);
    StoreLift(r, building->Lfts12.get(), QStringLiteral("Lifts11"));
    StoreLift(r, building->Lfts13.get(), QStringLiteral("Lifts12"));
    if (TESanitaryEquipment* sanitary = building->Sanitary.get()) {
        r.Count(QStringLiteral("Sanitary_Count"), sanitary->Count);
        r.Real(QStringLiteral("Sanitary_Power"), sanitary->InstalledPower);
        r.Real(QStringLiteral("Sanitary_Cos"), sanitary->Cos, 1.0);
        if (!r.Stopped && r.Is(QStringLiteral("Sanitary_Kc"))) {
            if (*value <= 1.0) {
                sanitary->Kc = *value;
            } else {
                double kc = sanitary->Kc;
                try {
                    kc = sanitary->GetKc();
                } catch (const std::exception&) {
                    // The table cannot be read: the row shows the stored factor.
                }
                row->SetValue(FormatReal(kc));
            }
        }
    }

    const int tag = int(row->Tag);
    const QString t = QString::number(tag);
    if (TEHouse* house = FindHouse(building->Houses, tag)) {
        r.Real(AreaHouse + t, house->FlatArea);
        r.Count(CountHouse + t, house->FlatCount);
    }
    // The typed demand factor of flats of increased comfort holds for every
    // group of that category.
    if (!r.Stopped && row->Caption() == EliteKc && !building->EliteHouses.IsEmpty()) {
        if (*value <= 1.0) {
            for (int i = 0; i < building->EliteHouses.Count(); ++i)
                building->EliteHouses[i]->Kc = *value;
        } else {
            const TEEliteHouse* shown = FindEliteHouse(building->EliteHouses, tag);
            row->SetValue(FormatReal((shown ? shown : building->EliteHouses.Last())->Kc));
        }
    }
    if (TEEliteHouse* flats = FindEliteHouse(building->EliteHouses, tag)) {
        r.Real(PowerEliteHouse + t, flats->FlatPower);
        r.Count(CountEliteHouse + t, flats->FlatCount);
    }

    if (TEPublicBuildings* publicBuilding = building->PublicBuildings.get()) {
        if (TELightingNetwork* lighting = publicBuilding->LightingNetwork.get()) {
            r.Real(PublicLightingPower, lighting->InstalledPower);
            r.Real(PublicLightingCos, lighting->Cos, 1.0);
            r.Real(PublicLightingKc, lighting->Kc, 1.0);
        }
        if (TEWallPlugNetwork* sockets = publicBuilding->WallPlugNetwork.get()) {
            r.Real(PublicSocketPower, sockets->UnitPower);
            r.Count(PublicSocketCount, sockets->Count);
            r.Real(PublicSocketKc, sockets->Kc, 1.0);
            r.Real(PublicSocketCos, sockets->Cos, 1.0);
        }
        StoreLines(r, *publicBuilding);
        if (row->Name == SharePower4 && publicBuilding->Lines[std::size_t(TEPublicBuildings::LineIndex(4))]) {
            // The motors question follows the share the row shows now.
            const double share = ReadNumber(row->Value()).value_or(0.0);
            if (share > 84.0 && row->Count() == 0) {
                TcxEditorRow* motors = AddComboRow(cxVerticalGrid1, row, BigMotors, No, {Yes, No}, true);
                motors->EditProperties()->OnChange =
                    KnownComboTextOnly([this](const TcxEditSender& s, int i) { BigMotorsChange(s, i); });
            } else if (row->Count() > 0 && share < 85.0) {
                cxVerticalGrid1->RemoveRow(row->Rows(0));
            }
        }
    }
    return true;
}
