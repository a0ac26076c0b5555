/*
 * Sets up the common chooser frame for the heater table and, on "OK", passes its short field list
 * to ApplyTechnoChoice, which copies the record and fills the item.
 */
#include "equipment/Heater.h"

#include "data/ApplicationBases.h"
#include "equipment/TechnologicalEquipment_Captions.h"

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
    // Only these three fields and the copy's id are written; CosConsumer and KIpyckEngine, which
    // the complex-load list fills, are not.
    ApplyTechnoChoice(ApplicationData->ElHeaterTable,
                      {{"Name", "MarkEquipment", TechnoCaptions::Mark},
                       {"NominalPower", "Power", TechnoCaptions::Power},
                       {"PhaseCount", "CountPhase", TechnoCaptions::PhaseCount}});
}
