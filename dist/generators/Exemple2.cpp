// Exemple2: a public building after SP 31-110-2003, a small office. A
// ТМГ-63 transformer, sized to the office's load, feeds the complete
// switchgear "КРУ" of three panels; its lines feed the lighting board
// "ЩО-1" (office luminaires), the socket board "ЩР-1" (socket groups
// behind residual-current devices), the supply and exhaust fans of the
// ventilation (motors of the technological list) and the lift.
#include "Examples.h"

#include "ExampleSteps.h"
#include "boards/MasterShield_Captions.h"
#include "model/AEquipment.h"

#include <memory>

using namespace ExampleSteps;

namespace {

// Every luminaire and socket of a board counted (Kc = Ko = 1).
const QList<QPair<QString, QString>> kEveryUnitCounted = {{MasterShieldCaption::LightingTables, QStringLiteral("Нет")},
                                                          {MasterShieldCaption::SocketTables, QStringLiteral("Нет")}};

}  // namespace

void Examples::MakeExemple2()
{
    NewProject(QStringLiteral("Exemple2"), false);
    // Fans of the reference: Ki 0,65, cos 0,8.
    const int supply = AddMotor({QStringLiteral("П1"), QStringLiteral("Приточн."), 7.5, 0.65, 0.8, 0.88, 7.0, 1455.0});
    const int exhaust = AddMotor({QStringLiteral("В1"), QStringLiteral("Вытяжн."), 5.5, 0.65, 0.8, 0.87, 7.0, 1445.0});

    const int kru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = 1,
                                                   .Name = QStringLiteral("КРУ"), .Length = QStringLiteral("15"),
                                                   .Transformer1 = 8});
    const QList<int> kruOut = OutFeeders(kru);
    ExpectKeptCableWarning(true);

    // The lighting board: ЩР-6, six lines of ВА 1P C16 on phases A, B, C,
    // A, B, C; the three groups stand a feeder apart (phases A, C, B), so
    // that each group's labels have a feeder step of their own.
    const int lighting = InstallBoard(BoardNode(kru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 8,
                                                       .Name = QStringLiteral("ЩО-1"), .Length = QStringLiteral("20"),
                                                       .Feeder1 = kruOut[0], .Picks = kEveryUnitCounted});
    const QList<int> lightingOut = OutFeeders(lighting);
    for (int f : {0, 2, 4})
        InstallConsumer(lighting, lightingOut[f], Kind::Lighting, 1, [f](TLEquipment* c) {
            auto* g = dynamic_cast<TELamp*>(c);
            g->Caption = QStringLiteral("Освещение %1").arg(f / 2 + 1);
            g->LengthRoute = 30.0;
            g->CountLampA = f == 0 ? 20 : 0;
            g->CountLampB = f == 4 ? 20 : 0;
            g->CountLampC = f == 2 ? 20 : 0;
        });

    // The socket board: ЩР-12, its residual-current lines 7-10 on phases A,
    // B, C, A; two socket groups three feeders apart, both on phase A.
    const int sockets = InstallBoard(BoardNode(kru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 9,
                                                      .Name = QStringLiteral("ЩР-1"), .Length = QStringLiteral("25"),
                                                      .Feeder1 = kruOut[1], .Picks = kEveryUnitCounted});
    const QList<int> socketOut = OutFeeders(sockets);
    for (int f : {6, 9})
        InstallConsumer(sockets, socketOut[f], Kind::Sockets, 1, [f](TLEquipment* c) {
            auto* g = dynamic_cast<TERozetka*>(c);
            g->Caption = QStringLiteral("Розетки %1").arg(f == 6 ? 1 : 2);
            g->LengthRoute = 25.0;
            g->UnitPower = 0.1;
            g->CountLampA = 10;
        });

    // The ventilation's fans and the lift, each on a line of the switchgear;
    // the exhaust fan's group is given no name, as a user may leave it: its
    // line is named by its item.
    // The fans are the building's sanitary-technical equipment (SP 31-110,
    // table 6.9), not the catering equipment of table 6.8 that the wizard
    // offers first: the category picked as the user picks it.
    const int fans[] = {supply, exhaust};
    for (int i = 0; i < 2; ++i)
        InstallConsumer(kru, kruOut[2 + i], Kind::Techno, fans[i], [i](TLEquipment* c) {
            auto* g = dynamic_cast<TETechno*>(c);
            if (i == 0)
                g->Caption = QStringLiteral("Вентиляция П1");
            g->LengthRoute = 40.0;
            PickEquipmentRow(QStringLiteral("Таблицы коэффициентов спроса СП31-110"),
                             QStringLiteral("Сантехнического и холодильного оборудования, холодильных установок "
                                            "систем кондиционирования воздуха"));
        });
    InstallConsumer(kru, kruOut[4], Kind::Building, 0, [](TLEquipment* c) {
        TEShieldPower* b = EmptyBuilding(c, QStringLiteral("Лифт"), 35.0);
        b->Lfts12 = std::make_unique<TELfts12>();
        b->Lfts12->Count = 1;
        b->Lfts12->UnitPower = 7.0;
        b->Lfts12->Cos = 0.65;
    });
    ExpectKeptCableWarning(false);

    // The switchgear's lines come with breakers of 160 and 250 A: each gets
    // one sized to its line, its rating above the breakers' below it (the
    // bus's fault behind a ТМГ-63, 1,94 kA, is within the modular breakers'
    // 4,5 and 6 kA),
    // on a cable that carries it; the PEN of the transformer line is split
    // into N and PE at the switchgear: every three-phase line after it has
    // five cores (a motor's L1-L3 and PE, one spare):
    // - ЩО-1 (7,3 A) and ЩР-1 (9,1 A): the smallest ratings above their
    //   groups' 16 A, the board's input C20 and the line's C25, on ВВГнг
    //   5x10 (50 A), two sizes above the 5x4 that carries 25 A, for the
    //   groups' single-phase fault; C breakers do not grade by their trips,
    //   their ratings only stand in order;
    // - ЩО-1's lighting groups (7,27 A) on C10, the least rating above
    //   them (the board's C16 stood 4 % below their heated single-phase
    //   fault of 0,166 kA), on ВВГнг 3x2,5 (25 A): on 3x1,5 their 30 m
    //   would lose more than the transformer leaves of the 5 %;
    // - ЩР-1's socket groups
    //   of 16 A outlets behind residual-current devices with overcurrent
    //   protection of 16 A (the board comes with 25 A ones), on ВВГнг 3x2,5
    //   (25 A);
    // - the fans on the least C breakers whose instantaneous band (5-10 In)
    //   lies above the start by 1,2 for its first peak and below the
    //   single-phase fault at the fan (transformer, input and 40 m of
    //   line, the conductors heated by the fault, with the arc), on ВВГнг
    //   5x6 (38 A): the supply fan (16,19 A, 1,2·113,3 = 136,0 A) C32
    //   (160-320 A), 0,38 kA; the exhaust fan (12,01 A, 1,2·84,0 = 100,9 A)
    //   C25 (125-250 A), 0,38 kA. A D20 and a D16 (up to 20 In, 400 and
    //   320 A) stand above the heated fault of 0,38 and 0,24 kA, a C20 may
    //   trip from 100 A on the starts;
    // - the lift (16,32 A): C20 on ВВГнг 5x4 (32 A).
    SetUpDevice(kruOut[0], QStringLiteral("ElAutomat"), 5);  // ВА 3P C25
    SetUpCable(kruOut[0], 64);                               // ВВГнг 5x10
    SetUpDevice(InFeeders(lighting)[0], QStringLiteral("ElAutomat"), 82);  // ВА 3P C20
    for (int f : {0, 2, 4}) {
        SetUpDevice(lightingOut[f], QStringLiteral("ElAutomat"), 60);  // ВА 1P C10
        SetUpCable(lightingOut[f], 31);                                // ВВГнг 3x2,5
    }
    SetUpDevice(kruOut[1], QStringLiteral("ElAutomat"), 5);  // ВА 3P C25
    SetUpCable(kruOut[1], 64);                               // ВВГнг 5x10
    SetUpDevice(InFeeders(sockets)[0], QStringLiteral("ElAutomat"), 82);  // ВА 3P C20
    for (int f : {6, 9}) {
        SetUpDevice(socketOut[f], QStringLiteral("ElUzo"), 12);  // АВДТ 2P C16/30
        SetUpCable(socketOut[f], 31);                            // ВВГнг 3x2,5
    }
    SetUpDevice(kruOut[2], QStringLiteral("ElAutomat"), 83);  // ВА 3P C32
    SetUpCable(kruOut[2], 63);                                // ВВГнг 5x6
    SetUpDevice(kruOut[3], QStringLiteral("ElAutomat"), 5);   // ВА 3P C25
    SetUpCable(kruOut[3], 63);                                // ВВГнг 5x6
    SetUpDevice(kruOut[4], QStringLiteral("ElAutomat"), 82);  // ВА 3P C20
    SetUpCable(kruOut[4], 62);                               // ВВГнг 5x4
    // The input line carries the transformer's rated 91 A: ВВГнг 4x35
    // (110 A), chosen once the lines below have their devices.
    SetUpCable(InFeeders(kru)[0], 52);
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    SaveAsOpened();
}
