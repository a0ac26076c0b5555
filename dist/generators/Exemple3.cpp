// Exemple3: a machine workshop after RTM 36.18.32.4-92. A ТМГ-160
// transformer feeds the distribution cabinet ПР8501 through its input
// breaker; its lines feed two drilling machines, two lathes, the fan and
// the coolant pump, whose start and self-start the set-up wizard checks.
// The motors come from the project's technological list with the
// utilisation factors and cos of the reference for their machines
// (metal-cutting machines of small-batch production: Ki 0,14-0,16,
// cos 0,5) and the speeds of four-pole motors, so that every direct start
// is checked.
#include "Examples.h"

#include "ExampleSteps.h"
#include "model/AEquipment.h"

using namespace ExampleSteps;

void Examples::MakeExemple3()
{
    NewProject(QStringLiteral("Exemple3"), true);
    const int drill = AddMotor({QStringLiteral("М1"), QStringLiteral("Сверл."), 5.5, 0.14, 0.5, 0.87, 7.0, 1445.0});
    const int lathe = AddMotor({QStringLiteral("М2"), QStringLiteral("Токарн."), 7.5, 0.16, 0.5, 0.88, 7.0, 1455.0});
    const int fan = AddMotor({QStringLiteral("М3"), QStringLiteral("Вент."), 11.0, 0.65, 0.8, 0.89, 7.0, 1460.0});
    const int pump = AddMotor({QStringLiteral("М4"), QStringLiteral("Насос"), 22.0, 0.7, 0.85, 0.91, 7.5, 1470.0});

    // ПР8501-054: input breaker ВА 3P 160А, six lines of ВА 3P C25.
    const int cabinet = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("ElStandartDistrBoard"),
                                                       .NormativeId = 1, .Name = QStringLiteral("ШР-1"),
                                                       .Length = QStringLiteral("25"), .Transformer1 = 10});
    const QList<int> lines = OutFeeders(cabinet);
    const int items[] = {drill, drill, lathe, lathe, fan, pump};
    for (int i = 0; i < 6; ++i)
        InstallConsumer(cabinet, lines[i], Kind::Techno, items[i], [i](TLEquipment* c) {
            auto* g = dynamic_cast<TETechno*>(c);
            g->Caption = QStringLiteral("Линия %1").arg(i + 1);
            g->LengthRoute = 20.0 + 5.0 * i;
        });
    // Each line's breaker carries its motor's current, lets its start pass
    // and trips on a fault at the motor's terminals. A C or D breaker may
    // trip instantaneously anywhere from 5 or 10 In up to the 10 or 20 In
    // the catalogue gives: the start, by 1,2 for the first peak, stays below
    // the band's bottom, the single-phase fault at the line's end (the loop
    // of transformer, input and line, with the arc) above its top. D
    // breakers graded under the input's 160 A (1 600 A), each on a
    // five-core cable (a protective conductor of its own) that carries
    // the rating and lowers the loop enough:
    // - the drills (19,21 A, 1,2·134,5 = 161,4 A): D20 (200-400 A) on
    //   ВВГнг 5x4 (32 A), 0,78 and 0,67 kA at 20 and 25 m;
    // - the lathes (25,90 A, 1,2·181,3 = 217,5 A): D32 (320-640 A) on 5x6
    //   (38 A), 0,71 kA at 35 m (5x4 would give 0,52);
    // - the fan (23,47 A, 1,2·164,3 = 197,2 A): D25 (250-500 A) on 5x6
    //   (38 A), 0,64 kA at 40 m;
    // - the pump (43,21 A, 1,2·324,1 = 388,9 A): D50 (500-1 000 A) on 5x16
    //   (69 A), 1,14 kA at 45 m (5x10 would give 0,85).
    // The input breaker's 160 A needs ВВГнг 4x70 (165 A).
    SetUpCable(InFeeders(cabinet)[0], 54);  // ВВГнг 4x70
    for (int i : {0, 1}) {
        SetUpDevice(lines[i], QStringLiteral("ElAutomat"), 127);  // ВА 3P D20
        SetUpCable(lines[i], 62);                                 // ВВГнг 5x4
    }
    for (int i : {2, 3}) {
        SetUpDevice(lines[i], QStringLiteral("ElAutomat"), 128);  // ВА 3P D32
        SetUpCable(lines[i], 63);                                 // ВВГнг 5x6
    }
    SetUpDevice(lines[4], QStringLiteral("ElAutomat"), 9);  // ВА 3P D25
    SetUpCable(lines[4], 63);                               // ВВГнг 5x6
    SetUpDevice(lines[5], QStringLiteral("ElAutomat"), 130);  // ВА 3P D50
    SetUpCable(lines[5], 65);                                 // ВВГнг 5x16
    // The pump restarts by itself after a dip: the set-up wizard checks its start.
    SetUpFeeder(lines[5], QStringLiteral("Самозапуск двигателя"), QStringLiteral("Да"));
    CalculateAll();
    SetPlannedLossEverywhere();
    CalculateAll();
    Save();
}
