// Exemple3: a machine workshop after RTM 36.18.32.4-92. A ТМГ-160
// transformer feeds the power cabinet ШР-8; its lines feed two drilling
// machines, two lathes, two fans and the coolant pump, whose start and the
// group's self-start the set-up wizard checks. The motors come from the
// project's technological list with their utilisation factors.
#include "Examples.h"

#include "ExampleSteps.h"
#include "model/AEquipment.h"

using namespace ExampleSteps;

namespace {

// A three-phase motor of the technological list: its rows as the editor
// stores them. The scheme writes "М1 (name)" under each line, one feeder
// step wide: the names are kept short enough to be read whole.
int motor(const QString& id, const QString& name, double kw, double ki, double cos, double efficiency, double start)
{
    return AddTechnoItem({{"IdText", id},
                          {"Name", name},
                          {"TypeEquipment", 1},
                          {"Power", kw},
                          {"Voltage", 380.0},
                          {"CountPhase", 3},
                          {"Ku", ki},
                          {"Cos", cos},
                          {"CosConsumer", cos},
                          {"Kpd", efficiency},
                          {"KIpyckEngine", start},
                          {"PVEngine", 1.0},
                          {"StateWorkingEngine", 1},
                          {"ActivateMomenToNominalMoment", 2.0},
                          {"KEngineMechanism", 1.0}});
}

}  // namespace

void Examples::MakeExemple3()
{
    NewProject(QStringLiteral("Exemple3"), true);
    const int drill = motor(QStringLiteral("М1"), QStringLiteral("Сверл."), 5.5, 0.14, 0.8, 0.87, 7.0);
    const int lathe = motor(QStringLiteral("М2"), QStringLiteral("Токарн."), 7.5, 0.16, 0.8, 0.88, 7.0);
    const int fan = motor(QStringLiteral("М3"), QStringLiteral("Вент."), 11.0, 0.65, 0.8, 0.89, 7.0);
    const int pump = motor(QStringLiteral("М4"), QStringLiteral("Насос"), 22.0, 0.7, 0.85, 0.91, 7.5);

    const int cabinet = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("ElStandartDistrBoard"),
                                                       .NormativeId = 3, .Name = QStringLiteral("ШР-1"),
                                                       .Length = QStringLiteral("25"), .Transformer1 = 10});
    const QList<int> lines = OutFeeders(cabinet);
    const int items[] = {drill, drill, lathe, lathe, fan, fan, pump};
    for (int i = 0; i < 7; ++i)
        InstallConsumer(cabinet, lines[i], Kind::Techno, items[i], [i](TLEquipment* c) {
            auto* g = dynamic_cast<TETechno*>(c);
            g->Caption = QStringLiteral("Линия %1").arg(i + 1);
            g->LengthRoute = 20.0 + 5.0 * i;
        });
    // Breakers of curve D sized to each motor's current and above its start
    // (Iпуск < 10 In), each on a cable that carries its rating:
    // lathes 16,19 A: D20 on ВВГнг 4x2,5 (23 A); fans 23,47 A: D25 on 4x4
    // (32 A); the pump 43,21 A: D50 on 4x10 (50 A). The drills' D16 on
    // 4x1,5 (17 A) already fits their 12,01 A.
    for (int i : {2, 3}) {
        SetUpDevice(lines[i], QStringLiteral("ElAutomat"), 127);  // ВА 3P D20
        SetUpCable(lines[i], 46);                                 // ВВГнг 4x2,5
    }
    for (int i : {4, 5})
        SetUpDevice(lines[i], QStringLiteral("ElAutomat"), 9);  // ВА 3P D25
    SetUpDevice(lines[6], QStringLiteral("ElAutomat"), 130);    // ВА 3P D50
    // The pump restarts by itself after a dip: the set-up wizard checks its start.
    SetUpFeeder(lines[6], QStringLiteral("Самозапуск двигателя"), QStringLiteral("Да"));
    CalculateAll();
    Save();
}
