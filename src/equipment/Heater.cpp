#include "equipment/Heater.h"

#include "data/ApplicationBases.h"

THeaterForm* HeaterForm = nullptr;

THeaterForm::THeaterForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "HeaterForm",
                            .caption = QStringLiteral("База данных (нагреватели)"),
                            .tables = {QStringLiteral("ElHeater")},
                            .guarded = false,
                            .remembers = false,
                            .regroupsSeries = false,
                            .compact = true})
{
}

void THeaterForm::Button1Click()
{
    ApplyTechnoChoice(ApplicationData->ElHeaterTable,
                      {{"Name", "MarkEquipment", "Марка ЭП"},
                       {"NominalPower", "Power", "Номинальная установленная мощность, кВт"},
                       {"PhaseCount", "CountPhase", "Количество фаз"}});
}
