// Exemple1: a residential building after SP 31-110-2003. A substation of two
// ТМГ-400 transformers feeds the two sections of the input switchgear
// ("ВРУ"). Section 1: the flats of entrance 1 (category II, electric
// stoves) as one building load, two floor boards ЩЭ-4 with one flat on
// each feeder, and the common-area board "ЩО" with
// lighting and socket groups. Section 2: the flats of entrance 2
// (category I, electric stoves) and the lifts.
#include "Examples.h"

#include "ExampleSteps.h"
#include "boards/MasterShield_Captions.h"
#include "model/AEquipment.h"

#include <memory>

using namespace ExampleSteps;

namespace {

// The building page starts with one group of each kind of its own; the
// example's groups stand instead of them, as when the user deletes the
// first group and adds his own.
TEShieldPower* emptyBuilding(TLEquipment* consumer, const QString& name, double length)
{
    auto* b = dynamic_cast<TEShieldPower*>(consumer);
    b->Houses.Clear();
    b->EliteHouses.Clear();
    b->Lfts12.reset();
    b->Lfts13.reset();
    b->Sanitary.reset();
    b->HasEliteFlats = false;
    b->HasFlats = false;
    b->Name = name;
    b->LengthRoute = length;
    return b;
}

const QString kElectricStoves = QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml");

// Category II flats with electric stoves of 8,5 kW, up to 60 m² each.
void flats(TLEquipment* consumer, const QString& name, int count, double length)
{
    TEShieldPower* b = emptyBuilding(consumer, name, length);
    b->HasFlats = true;
    b->FlatsCos = 0.98;
    auto group = std::make_unique<TEHouse>();
    group->FlatCount = count;
    group->FlatArea = 55.0;
    group->StoveKind = 3;  // the kind the building editor pairs with this table
    group->SpTableName = kElectricStoves;
    b->Houses.Add(std::move(group));
}

}  // namespace

void Examples::MakeExemple1()
{
    NewProject(QStringLiteral("Exemple1"), false);
    const int vru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 2,
                                                   .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("20"),
                                                   .Transformer1 = 2, .Transformer2 = 2});
    // Outgoing feeders: 0-8 section 1, 9-18 section 2 (panel by panel).
    const QList<int> vruOut = OutFeeders(vru);
    // The input panels' switches are rated 630 A, above any one cable: each
    // input line is two parallel cables ВВГнг 4x240 (2 × 370 A).
    for (int input : InFeeders(vru)) {
        SetUpCable(input, 59);
        SetUpFeeder(input, QStringLiteral("Количество проложенных кабелей"), QStringLiteral("2"));
    }
    ExpectKeptCableWarning(true);

    // Section 1.
    InstallConsumer(vru, vruOut[1], Kind::Building, 0,
                    [](TLEquipment* c) { flats(c, QStringLiteral("Подъезд 1"), 40, 60.0); });
    // The floor boards stand 60 m from the switchgear, each on a line of
    // its own: the fault at their buses stays within their breakers' 6 kA.
    const int floor1 = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 5,
                                                     .Name = QStringLiteral("ЩЭ-1"), .Length = QStringLiteral("60"),
                                                     .Feeder1 = vruOut[4]});
    const int floor2 = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 5,
                                                     .Name = QStringLiteral("ЩЭ-2"), .Length = QStringLiteral("60"),
                                                     .Feeder1 = vruOut[5]});
    for (int board : {floor1, floor2}) {
        const QList<int> out = OutFeeders(board);
        for (int i = 0; i < out.size(); ++i)
            InstallConsumer(board, out[i], Kind::Building, 0, [i](TLEquipment* c) {
                flats(c, QStringLiteral("Кв. %1").arg(i + 1), 1, 8.0);
            });
    }

    // Section 2.
    InstallConsumer(vru, vruOut[11], Kind::Building, 0, [](TLEquipment* c) {
        TEShieldPower* b = emptyBuilding(c, QStringLiteral("Подъезд 2"), 70.0);
        b->HasEliteFlats = true;
        b->EliteFlatsCos = 0.98;
        b->KoTableName = QStringLiteral("\\KOdnovremGaz.xml");  // flats of increased comfort, electric stoves
        auto group = std::make_unique<TEEliteHouse>();
        group->FlatCount = 12;
        group->FlatPower = 30.0;
        group->UseSpTable = true;
        b->EliteHouses.Add(std::move(group));
    });
    InstallConsumer(vru, vruOut[15], Kind::Building, 0, [](TLEquipment* c) {
        TEShieldPower* b = emptyBuilding(c, QStringLiteral("Лифты"), 45.0);
        b->Lfts12 = std::make_unique<TELfts12>();
        b->Lfts12->Count = 4;
        b->Lfts12->UnitPower = 7.0;
        b->Lfts12->Cos = 0.65;
    });
    const int common = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 9,
                                                     .Name = QStringLiteral("ЩО"), .Length = QStringLiteral("15"),
                                                     .Feeder1 = vruOut[7],
                                                     // Common areas: every luminaire and socket counted (Kc = Ko = 1).
                                                     .Picks = {{MasterShieldCaption::LightingTables, QStringLiteral("Нет")},
                                                               {MasterShieldCaption::SocketTables, QStringLiteral("Нет")}}});
    const QList<int> commonOut = OutFeeders(common);
    for (int i = 0; i < 3; ++i)
        InstallConsumer(common, commonOut[i], Kind::Lighting, 1, [i](TLEquipment* c) {
            auto* g = dynamic_cast<TELamp*>(c);
            g->Caption = QStringLiteral("Освещение %1").arg(i + 1);
            g->LengthRoute = 30.0;
            g->CountLampA = i == 0 ? 12 : 0;
            g->CountLampB = i == 1 ? 12 : 0;
            g->CountLampC = i == 2 ? 12 : 0;
        });
    // Two socket groups three feeders apart: the socket type's name, as long
    // as three feeder steps, stays clear of its neighbour.
    for (int i : {6, 9})
        InstallConsumer(common, commonOut[i], Kind::Sockets, 1, [i](TLEquipment* c) {
            auto* g = dynamic_cast<TERozetka*>(c);
            g->Caption = QStringLiteral("Розетки %1").arg(i == 6 ? 1 : 2);
            g->LengthRoute = 25.0;
            g->UnitPower = 0.1;
            g->CountLampA = 8;  // both feeders are on phase A
        });
    ExpectKeptCableWarning(false);

    // Every line protected by a breaker its cable carries (Iдоп ≥ In ≥ Ip),
    // able to break the fault at its bus (the switchgear's 11,7 kA: the
    // breakers of 25 kA) and graded against the breaker before it:
    // - the entrances (120,59 and 112,21 A on ВВГнг 4x50, 133 A): 125 A;
    // - the floor boards (91,74 A each): 100 A on ВВГнг 4x35 (110 A);
    // - the lifts (41,12 A): C63 on ВВГнг 4x16 (69 A);
    // - the line to ЩО (12,57 A): C63 on ВВГнг 5x16 (69 A), a protective
    //   conductor of its own instead of a PEN core below 10 mm²; ЩО's input
    //   a C40 between it and the groups' C16 and 25 A;
    // - every single-phase group three-core (phase, neutral, protective
    //   conductor): the flats ВВГнг 3x10 (55 A ≥ C50), the lighting 3x1,5
    //   (19 A ≥ C16), the RCD-only socket groups 3x2,5 (25 A ≥ 25 A).
    SetUpDevice(vruOut[1], QStringLiteral("ElAutomat"), 148);   // ВА 3P 125А
    SetUpDevice(vruOut[11], QStringLiteral("ElAutomat"), 148);  // ВА 3P 125А
    for (int i : {4, 5}) {
        SetUpDevice(vruOut[i], QStringLiteral("ElAutomat"), 147);  // ВА 3P 100А
        SetUpCable(vruOut[i], 52);                                 // ВВГнг 4x35
    }
    SetUpDevice(vruOut[15], QStringLiteral("ElAutomat"), 7);    // ВА 3P C63
    SetUpCable(vruOut[15], 50);                                 // ВВГнг 4x16
    SetUpDevice(vruOut[7], QStringLiteral("ElAutomat"), 7);     // ВА 3P C63
    SetUpCable(vruOut[7], 65);                                  // ВВГнг 5x16
    SetUpDevice(InFeeders(common)[0], QStringLiteral("ElAutomat"), 6);  // ВА 3P C40
    for (int board : {floor1, floor2})
        for (int flat : OutFeeders(board))
            SetUpCable(flat, 34);  // ВВГнг 3x10
    for (int i = 0; i < 3; ++i)
        SetUpCable(commonOut[i], 30);  // ВВГнг 3x1,5
    for (int i : {6, 9})
        SetUpCable(commonOut[i], 31);  // ВВГнг 3x2,5
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    Save();
}
