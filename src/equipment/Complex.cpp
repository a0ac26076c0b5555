#include "equipment/Complex.h"

#include "data/ApplicationBases.h"

TComplexForm* ComplexForm = nullptr;

TComplexForm::TComplexForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "ComplexForm",
                            .caption = QStringLiteral("База данных (комплексные  электроприемники)"),
                            .tables = {QStringLiteral("MdbComplex")},
                            .guarded = false,
                            .remembers = false,
                            .regroupsSeries = false,
                            .compact = true,
                            .centred = true})
{
}

void TComplexForm::Button1Click()
{
    ApplyTechnoChoice(ApplicationData->ElComplexTable,
                      {{"Name", "MarkEquipment", "Марка ЭП"},
                       {"NominalPower", "Power", "Номинальная установленная мощность, кВт"},
                       {"PhaseCount", "CountPhase", "Количество фаз"},
                       {"PowerCoef", "CosConsumer", "Коэффициент мощности электроприемника(cos)"},
                       {"StarterAndNominalCurrentRatio", "KIpyckEngine", "Кратность пускового тока"}});
}
