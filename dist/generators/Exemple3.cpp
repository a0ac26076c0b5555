// Exemple3: the machine shop of a workshop after RTM 36.18.32.4-92. A
// ТМГ-160 transformer feeds the complete switchgear "КРУ" of the shop's
// substation; its lines feed the power cabinet "ШР-1" of the small machine
// tools, the power cabinet "ШР-2" of the ventilation, the pumps and the
// compressor, and a distribution bus duct along the bay with five tap-off
// boxes, which feed the heavy machine tools, the conveyor and the two
// welding converters. Every machine has a line of its own.
//
// The machines come from the project's technological list with the
// utilisation factors and cos of the program's own base for their kind
// (KiRTMBase/R1.xml, М788-1069, machine building): metal-cutting machines of
// small-batch production Ki 0,14, cos 0,4 (the guide's ranges 0,12 - 0,14
// and 0,4 - 0,5, which the base keeps at the bound of the larger load), and
// of heavy duty Ki 0,17, cos 0,65; fans Ki 0,65, cos 0,8; pumps and
// compressors Ki 0,7, cos 0,85; unbalanced conveyors Ki 0,4, cos 0,75;
// automatic arc welding with converters Ki 0,35, cos 0,7.
// The motors are four-pole with their rated speeds, so that every direct
// start is checked.
#include "Examples.h"

#include "ExampleSteps.h"
#include "model/AEquipment.h"

using namespace ExampleSteps;

namespace {

// A machine on a line of its own: the board's outgoing feeder, its
// technological item, the breaker and cable its line gets, its length.
struct MachineLine {
    int Item = 0;
    int Breaker = 0;  // ElAutomat id
    int Cable = 0;    // ElWire id
    double Length = 0.0;
};

int lineNumber = 0;

void installMachines(int board, const QList<MachineLine>& machines)
{
    const QList<int> lines = OutFeeders(board);
    for (int i = 0; i < machines.size(); ++i) {
        const int number = ++lineNumber;
        const double length = machines[i].Length;
        InstallConsumer(board, lines[i], Kind::Techno, machines[i].Item, [number, length](TLEquipment* c) {
            auto* g = dynamic_cast<TETechno*>(c);
            g->Caption = QStringLiteral("Линия %1").arg(number);
            g->LengthRoute = length;
        });
    }
}

// Each machine's line gets its breaker and cable, after every line of the
// project is in place (the cable choice of a later addition walks up the
// lines above it again).
void setUpMachines(int board, const QList<MachineLine>& machines)
{
    const QList<int> lines = OutFeeders(board);
    for (int i = 0; i < machines.size(); ++i) {
        SetUpDevice(lines[i], QStringLiteral("ElAutomat"), machines[i].Breaker);
        SetUpCable(lines[i], machines[i].Cable);
    }
}

// Catalogue records of the normative base.
constexpr int kTransformer160 = 10;     // ТМГ-160/10/0,4 Д/Yн-11
constexpr int kSwitchgear = 1;          // КРУ-0,4: input panel ШВШ-630, line panels ЩО70-1-01 and -02
constexpr int kCabinet8 = 3;            // ШР-8: input knife switch 250 А, eight lines
constexpr int kCabinetPr8501 = 1;       // ПР8501-054: input breaker 160 А, six lines
constexpr int kTapOffBox = 3;           // ЯВЗ-63: input knife switch, one line
constexpr int kBusDuct250 = 3;          // Шинопровод распределительный 250 А
constexpr int kD25 = 9;  // ВА 3P D25, a record of the seed
constexpr int kD16 = 126, kD20 = 127, kD32 = 128, kD40 = 129, kD50 = 130;
constexpr int kBreaker100 = 147, kBreaker125 = 148, kBreaker160 = 10;  // ВА 3P 100А, 125А, 160А, moulded case
constexpr int kCable5x4 = 62, kCable5x6 = 63, kCable5x10 = 64, kCable5x16 = 65;
constexpr int kCable5x35 = 67, kCable5x70 = 69, kCable4x120 = 56;

}  // namespace

void Examples::MakeExemple3()
{
    NewProject(QStringLiteral("Exemple3"), true);
    lineNumber = 0;
    // Machine tools of small-batch production.
    const int lathe1 = AddMotor({QStringLiteral("М1"), QStringLiteral("Токарн."), 7.5, 0.14, 0.4, 0.88, 7.0, 1455.0});
    const int lathe2 = AddMotor({QStringLiteral("М2"), QStringLiteral("Токарн."), 7.5, 0.14, 0.4, 0.88, 7.0, 1455.0});
    const int mill1 = AddMotor({QStringLiteral("М3"), QStringLiteral("Фрезер."), 5.5, 0.14, 0.4, 0.87, 7.0, 1445.0});
    const int mill2 = AddMotor({QStringLiteral("М4"), QStringLiteral("Фрезер."), 5.5, 0.14, 0.4, 0.87, 7.0, 1445.0});
    const int drill1 = AddMotor({QStringLiteral("М5"), QStringLiteral("Сверл."), 4.0, 0.14, 0.4, 0.85, 7.0, 1430.0});
    const int drill2 = AddMotor({QStringLiteral("М6"), QStringLiteral("Сверл."), 4.0, 0.14, 0.4, 0.85, 7.0, 1430.0});
    const int shaper = AddMotor({QStringLiteral("М7"), QStringLiteral("Долб."), 7.5, 0.14, 0.4, 0.88, 7.0, 1455.0});
    const int grinder = AddMotor({QStringLiteral("М8"), QStringLiteral("Точил."), 3.0, 0.14, 0.4, 0.83, 7.0, 1420.0});
    // Ventilation, pumps, compressor.
    const int supply = AddMotor({QStringLiteral("М9"), QStringLiteral("Вент."), 7.5, 0.65, 0.8, 0.88, 7.0, 1455.0});
    const int exhaust = AddMotor({QStringLiteral("М10"), QStringLiteral("Вент."), 5.5, 0.65, 0.8, 0.87, 7.0, 1445.0});
    const int pump1 = AddMotor({QStringLiteral("М11"), QStringLiteral("Насос"), 11.0, 0.7, 0.85, 0.89, 7.5, 1460.0});
    const int pump2 = AddMotor({QStringLiteral("М12"), QStringLiteral("Насос"), 22.0, 0.7, 0.85, 0.91, 7.5, 1470.0});
    const int compressor = AddMotor({QStringLiteral("М13"), QStringLiteral("Компр."), 15.0, 0.7, 0.85, 0.9, 7.0, 1460.0});
    // Along the bus duct: the heavy machine tools, the conveyor and the welding converters.
    const int carousel = AddMotor({QStringLiteral("М14"), QStringLiteral("Карус."), 15.0, 0.17, 0.65, 0.9, 7.0, 1460.0});
    const int planer = AddMotor({QStringLiteral("М15"), QStringLiteral("Строг."), 11.0, 0.17, 0.65, 0.88, 7.0, 1455.0});
    const int conveyor = AddMotor({QStringLiteral("М16"), QStringLiteral("Конв."), 7.5, 0.4, 0.75, 0.88, 7.0, 1455.0});
    const int welder1 = AddMotor({QStringLiteral("М17"), QStringLiteral("Сварка"), 11.0, 0.35, 0.7, 0.87, 7.0, 1460.0});
    const int welder2 = AddMotor({QStringLiteral("М18"), QStringLiteral("Сварка"), 11.0, 0.35, 0.7, 0.87, 7.0, 1460.0});

    const int kru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = kSwitchgear,
                                                   .Name = QStringLiteral("КРУ"), .Length = QStringLiteral("15"),
                                                   .Transformer1 = kTransformer160});
    const QList<int> kruOut = OutFeeders(kru);
    ExpectKeptCableWarning(true);

    const int tools = InstallBoard(BoardNode(kru), {.Table = QStringLiteral("ElStandartDistrBoard"),
                                                    .NormativeId = kCabinet8, .Name = QStringLiteral("ШР-1"),
                                                    .Length = QStringLiteral("30"), .Feeder1 = kruOut[0]});
    const int pumps = InstallBoard(BoardNode(kru), {.Table = QStringLiteral("ElStandartDistrBoard"),
                                                    .NormativeId = kCabinetPr8501, .Name = QStringLiteral("ШР-2"),
                                                    .Length = QStringLiteral("40"), .Feeder1 = kruOut[1]});
    // The bus duct along the bay: its first tap-off box fed from the
    // switchgear, the others 12 m apart along the duct.
    QList<int> boxes;
    boxes << InstallBoard(BoardNode(kru), {.Table = QStringLiteral("ElBox"), .NormativeId = kTapOffBox,
                                           .Name = QStringLiteral("ЯВЗ-1"), .Length = QStringLiteral("20"),
                                           .Feeder1 = kruOut[2]});
    for (int k = 2; k <= 5; ++k)
        boxes << InstallBoard(BoardNode(boxes.last()), {.Table = QStringLiteral("ElBox"), .NormativeId = kTapOffBox,
                                                        .Name = QStringLiteral("ЯВЗ-%1").arg(k),
                                                        .Length = QStringLiteral("12"), .Trunk = true});

    // Each line's breaker carries its motor's current, lets its start pass
    // and trips on a fault at the motor: the start by 1,2 (its first peak)
    // below the least current of the instantaneous trip (10 In for D), the
    // single-phase fault at the line's end, the conductors heated by the
    // fault and the arc's factor taken, above its upper limit (20 In);
    // five-core cables (L1-L3, a protective conductor of their own and one
    // spare) that carry the rating, a size or two above where the fault
    // asks it. Motor currents I = P / (√3 · 380 · cos · η), starts by 7 or 7,5:
    //   lathes, shaper 32,37 A, 1,2 · 226,6 = 271,9 A: D40 on 5x10 (50 A);
    //   mills 24,01 A, 201,7 A: D25 on 5x6 (38 A; on 5x4, which carries
    //   it, the single-phase fault at their 21 and 24 m stays below the
    //   D25's 500 A);
    //   drills 17,87 A, 150,1 A: D20 on 5x6 (38 A; 0,50 kA at 30 m, 0,20 kA
    //   on 5x2,5); the grinder 13,73 A, 115,3 A: D16 on 5x4 (32 A; 0,41 kA
    //   at 25 m, 0,25 on 5x2,5);
    //   the fans 16,19 and 12,01 A: D20 on 5x6, D16 on 5x4;
    //   the pumps 22,09 A, 198,8 A: D25 on 5x6; 43,21 A, 388,9 A: D50 on 5x16;
    //   the compressor 29,79 A, 250,2 A: D32 on 5x10 (0,62 kA on 5x6 stood
    //   below its 640 A);
    //   the carousel lathe 38,96 A, 327,2 A: D40 on 5x10 (50 A); the planer
    //   29,22 A, 245,4 A: D32 on 5x6; the conveyor 17,27 A, 145,0 A: D20 on
    //   5x4; the welding converters 27,44 A, 230,5 A: D32 on 5x6.
    const QList<MachineLine> toolLines = {
        {lathe1, kD40, kCable5x10, 15.0},   {lathe2, kD40, kCable5x10, 18.0},  {mill1, kD25, kCable5x6, 21.0},
        {mill2, kD25, kCable5x6, 24.0},     {drill1, kD20, kCable5x6, 27.0},   {drill2, kD20, kCable5x6, 30.0},
        {shaper, kD40, kCable5x10, 20.0},   {grinder, kD16, kCable5x4, 25.0}};
    const QList<MachineLine> pumpLines = {{supply, kD20, kCable5x6, 20.0},
                                          {exhaust, kD16, kCable5x4, 25.0},
                                          {pump1, kD25, kCable5x6, 15.0},
                                          {pump2, kD50, kCable5x16, 20.0},
                                          {compressor, kD32, kCable5x10, 25.0}};
    const QList<MachineLine> boxLines[] = {{{carousel, kD40, kCable5x10, 8.0}},
                                           {{planer, kD32, kCable5x6, 8.0}},
                                           {{conveyor, kD20, kCable5x4, 10.0}},
                                           {{welder1, kD32, kCable5x6, 8.0}},
                                           {{welder2, kD32, kCable5x6, 8.0}}};
    installMachines(tools, toolLines);
    installMachines(pumps, pumpLines);
    for (int k = 0; k < boxes.size(); ++k)
        installMachines(boxes[k], boxLines[k]);
    ExpectKeptCableWarning(false);

    // The lines of the switchgear: the least moulded-case breakers whose one
    // setting, 10 In, stands above the whole band of the largest line below
    // (ШР-2 behind its own input breaker of 125 A, 1 250 A above its D50's
    // 1 000 A), each on the smallest cable that carries its rating, five
    // cores after the switchgear, where the transformer line's PEN is
    // split: ШР-1 100 A (1 000 A above its D40's 800 A) on ВВГнг 5x35
    // (110 A), ШР-2 160 A on 5x70 (165 A), the bus duct 100 A (its design
    // current 47,02 A; 1 000 A above the boxes' D40) on its 250 A.
    SetUpDevice(kruOut[0], QStringLiteral("ElAutomat"), kBreaker100);
    SetUpCable(kruOut[0], kCable5x35);
    SetUpDevice(kruOut[1], QStringLiteral("ElAutomat"), kBreaker160);
    SetUpCable(kruOut[1], kCable5x70);
    SetUpDevice(InFeeders(pumps)[0], QStringLiteral("ElAutomat"), kBreaker125);
    SetUpDevice(kruOut[2], QStringLiteral("ElAutomat"), kBreaker100);
    SetUpConductor(kruOut[2], QStringLiteral("EBusWire"), kBusDuct250);
    for (int k = 1; k < boxes.size(); ++k)
        SetUpConductor(InFeeders(boxes[k])[0], QStringLiteral("EBusWire"), kBusDuct250);
    setUpMachines(tools, toolLines);
    setUpMachines(pumps, pumpLines);
    for (int k = 0; k < boxes.size(); ++k)
        setUpMachines(boxes[k], boxLines[k]);
    // The input line carries the transformer's rated 231 A: ВВГнг 4x120
    // (239 A), chosen once the lines below have their devices.
    SetUpCable(InFeeders(kru)[0], kCable4x120);
    // The large pump restarts by itself after a dip: the set-up wizard checks its start.
    SetUpFeeder(OutFeeders(pumps)[3], QStringLiteral("Самозапуск двигателя"), QStringLiteral("Да"));
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    SaveAsOpened();
}
