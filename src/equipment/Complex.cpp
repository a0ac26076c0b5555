/*
 * Sets up the common chooser frame for one catalogue table and, on "OK", hands ApplyTechnoChoice
 * the matching project table with the list of fields to carry over.
 */
#include "equipment/Complex.h"

#include "data/ApplicationBases.h"
#include "equipment/TechnologicalEquipment_Captions.h"

TComplexForm* ComplexForm = nullptr;

// With regroupsSeries off, an edited series moves no node; options not named here keep the
// defaults of Options.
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
    // Each entry reads catalogue field, item field, row caption: the copy's NominalPower goes into
    // the item's Power.
    ApplyTechnoChoice(ApplicationData->ElComplexTable,
                      {{"Name", "MarkEquipment", TechnoCaptions::Mark},
                       {"NominalPower", "Power", TechnoCaptions::Power},
                       {"PhaseCount", "CountPhase", TechnoCaptions::PhaseCount},
                       {"PowerCoef", "CosConsumer", TechnoCaptions::CosConsumer},
                       {"StarterAndNominalCurrentRatio", "KIpyckEngine", TechnoCaptions::StartCurrent}});
}
