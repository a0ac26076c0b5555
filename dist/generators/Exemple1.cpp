// Exemple1: a residential building after SP 31-110-2003. A substation of two
// ТМГ-160 transformers (each able to carry the whole building) feeds the
// two sections of the input switchgear ("ВРУ"). Section 1: the riser of
// entrance 1, eight floor boards ЩЭ-3 on a trunk with one flat (category
// II, electric stoves) on each of their three feeders, and the common-area
// board "ЩО" with lighting and socket groups. Section 2: the flats of
// entrance 2 (category I, electric stoves) and the lifts.
//
// Every flat is entered as the method intends: a building of one flat, its
// area, electric stoves, at table 6.1's specific load for its own count
// (1-5 flats: 10 kW). The program combines flats by their count up the
// network (SP 31-110-2003, 6.2): each flat's line 10 kW, each floor board
// the table's value for its three flats (30 kW), each run of the riser and
// the riser's feeder the value for the flats they feed (24 flats: 2,2 kW
// each, 52,8 kW).
#include "Examples.h"

#include "ExampleSteps.h"
#include "boards/MasterShield_Captions.h"
#include "model/AEquipment.h"

#include <memory>

using namespace ExampleSteps;

void Examples::MakeExemple1()
{
    NewProject(QStringLiteral("Exemple1"), false);
    const int vru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 2,
                                                   .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("20"),
                                                   .Transformer1 = 10, .Transformer2 = 10});
    // Outgoing feeders: 0-8 section 1, 9-18 section 2 (panel by panel).
    const QList<int> vruOut = OutFeeders(vru);
    ExpectKeptCableWarning(true);

    // Section 1: the riser. ЩЭ-1 stands 50 m from the switchgear, the
    // others a storey (3 m) apart on the trunk.
    QList<int> floors;
    floors << InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                            .Name = QStringLiteral("ЩЭ-1"), .Length = QStringLiteral("50"),
                                            .Feeder1 = vruOut[1]});
    for (int k = 2; k <= 8; ++k)
        floors << InstallBoard(BoardNode(floors.last()), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                          .Name = QStringLiteral("ЩЭ-%1").arg(k),
                                                          .Length = QStringLiteral("3"), .Trunk = true});
    int flat = 0;
    for (int board : floors)
        for (int line : OutFeeders(board)) {
            ++flat;
            InstallConsumer(board, line, Kind::Building, 0, [flat](TLEquipment* c) {
                ElectricStoveFlats(c, QStringLiteral("Кв. %1").arg(flat), 1, 8.0);
            });
        }

    // Section 2.
    InstallConsumer(vru, vruOut[11], Kind::Building, 0, [](TLEquipment* c) {
        TEShieldPower* b = EmptyBuilding(c, QStringLiteral("Подъезд 2"), 70.0);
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
        TEShieldPower* b = EmptyBuilding(c, QStringLiteral("Лифты"), 45.0);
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
    // Three lighting groups a feeder apart (feeders on phases A, C, B), so
    // that each group's labels have a feeder step of their own.
    for (int f : {0, 2, 4})
        InstallConsumer(common, commonOut[f], Kind::Lighting, 1, [f](TLEquipment* c) {
            auto* g = dynamic_cast<TELamp*>(c);
            g->Caption = QStringLiteral("Освещение %1").arg(f / 2 + 1);
            g->LengthRoute = 30.0;
            g->CountLampA = f == 0 ? 12 : 0;
            g->CountLampB = f == 4 ? 12 : 0;
            g->CountLampC = f == 2 ? 12 : 0;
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
    // its rating above the breaker's after it; every breaker breaks the
    // largest fault at its bus, 4,88 kA at 400 V on the switchgear's. The
    // PEN of the transformer lines is split into N and PE at the ВРУ: every
    // three-phase line after it has five cores.
    // - the riser (24 flats, 52,8 kW, 81,63 A; its runs at most 21 flats,
    //   50,4 kW): 100 A on ВВГнг 5x35 (110 A) up to the last board;
    // - the entrance (112,21 A on ВВГнг 5x50, 133 A): 125 A;
    // - the lifts (19,6 kW on their own line, 45,69 A): C50 (6 kA) on
    //   ВВГнг 5x16 (69 A);
    // - the line to ЩО (11,36 A): the smallest ratings above the groups'
    //   16 A, ЩО's input C20 and the line's C32 (the C25 of the base states
    //   4,5 kA, below the bus's fault), on ВВГнг 5x10 (50 A), a protective
    //   two sizes above the 5x4 that carries 32 A for the groups'
    //   single-phase fault.
    //   Two C breakers do not grade by their trips: their ratings only stand
    //   in order (ЩО's bus 3,13 kA within their 4,5 and 6 kA);
    // - every single-phase group three-core (phase, neutral, protective
    //   conductor): the flats (10 kW, 46,38 A) ВВГнг 3x10 (55 A ≥ C50), the
    //   lighting (4,36 A) 3x1,5 (19 A) behind C10: its single-phase fault
    //   at 30 m, conductors heated and the arc's factor taken, 0,119 kA,
    //   stays above the C10's 10 In = 100 A, not the C16's 160 A the board
    //   comes with; the socket groups 3x2,5 (25 A) behind
    //   residual-current devices with overcurrent protection of 16 A, the
    //   rating of their 16 A outlets (the board comes with 25 A ones).
    SetUpDevice(vruOut[1], QStringLiteral("ElAutomat"), 147);   // ВА 3P 100А
    SetUpCable(vruOut[1], 67);                                  // ВВГнг 5x35
    for (int k = 1; k < floors.size(); ++k)
        SetUpCable(InFeeders(floors[k])[0], 67);                // ВВГнг 5x35
    SetUpDevice(vruOut[11], QStringLiteral("ElAutomat"), 148);  // ВА 3P 125А
    SetUpCable(vruOut[11], 68);                                 // ВВГнг 5x50
    SetUpDevice(vruOut[15], QStringLiteral("ElAutomat"), 84);   // ВА 3P C50
    SetUpCable(vruOut[15], 65);                                 // ВВГнг 5x16
    SetUpDevice(vruOut[7], QStringLiteral("ElAutomat"), 83);    // ВА 3P C32
    SetUpCable(vruOut[7], 64);                                  // ВВГнг 5x10
    SetUpDevice(InFeeders(common)[0], QStringLiteral("ElAutomat"), 82);  // ВА 3P C20
    for (int board : floors)
        for (int line : OutFeeders(board))
            SetUpCable(line, 34);  // ВВГнг 3x10
    for (int f : {0, 2, 4}) {
        SetUpDevice(commonOut[f], QStringLiteral("ElAutomat"), 60);  // ВА 1P C10
        SetUpCable(commonOut[f], 30);                                // ВВГнг 3x1,5
    }
    for (int i : {6, 9}) {
        SetUpDevice(commonOut[i], QStringLiteral("ElUzo"), 12);  // АВДТ 2P C16/30
        SetUpCable(commonOut[i], 31);                            // ВВГнг 3x2,5
    }
    // Each input line carries its transformer's rated 231 A: ВВГнг 4x120
    // (239 A), chosen once the lines below have their devices (the cable
    // choice of each addition sizes the lines above for the breakers the
    // switchgear's lines came with).
    for (int input : InFeeders(vru))
        SetUpCable(input, 56);
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    SaveAsOpened();
}
