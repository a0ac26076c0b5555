/*
 * Sets up the chooser for the motor catalogue and supplies the field copier that ApplyTechnoChoice
 * runs for its callers' lists. On "OK" the frame copies the selected record into the project base,
 * opens the item for editing, calls the copier once per listed field and posts once.
 */
#include "equipment/Engine.h"
#include "data/BaseData.h"

#include "data/ApplicationBases.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

TEngineForm* EngineForm = nullptr;

TEngineForm::TEngineForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "EngineForm",
                            .caption = QStringLiteral("База данных (асинхронные двигатели)"),
                            .tables = {QStringLiteral("ElDbEngine")},
                            .compact = true})
{
}

// Works on the current records of both tables, so the caller first positions the catalogue on the
// copy and the list on the item. ApplyTechnoChoice ignores the result: a refused field is skipped
// and the rest still go in.
bool TEngineForm::CopyCatalogueField(TTable* catalogue, const QString& itemField, const QString& rowCaption,
                                     const QString& catalogueField)
{
    const QString text = catalogue->FieldByName(catalogueField)->AsString();
    TClientDataSet* items = BaseData->TechnologicalClient;
    // An edit the caller has already begun is continued, which keeps all the fields in its single
    // post.
    if (items->State() != TDataSetState::dsEdit)
        items->Edit();
    try {
        // The field is written before the row, so a text that fails conversion returns early and
        // the row never shows a value the item did not take.
        items->FieldByName(itemField)->SetAsString(text);
    } catch (const EConvertError&) {
        return false;  // a catalogue text such as "1450 об/мин" is no number
    }
    // A missing or category row is no failure: the field keeps the new text and the result is
    // true.
    TcxCustomRow* row = ATechnologicalEquipment->cxVerticalGrid1->RowByCaption(rowCaption);
    if (row && !row->IsCategory())
        static_cast<TcxEditorRow*>(row)->SetValue(text);
    return true;
}

void TEngineForm::Button1Click()
{
    ApplyTechnoChoice(ApplicationData->ElEngineTable,
                      {{"Name", "MarkEquipment", TechnoCaptions::Mark},
                       {"NominalPower", "Power", TechnoCaptions::Power},
                       {"NominalRotationFrequencyStr", "NominalRotationEngine", TechnoCaptions::NominalRotation},
                       {"SynchronouslRotationFrequency", "SynchronousRotationEngine",
                        TechnoCaptions::SynchronousRotation},
                       {"ActivateMomenToNominalMoment", "ActivateMomenToNominalMoment",
                        TechnoCaptions::StartTorque},
                       {"PhaseCount", "CountPhase", TechnoCaptions::PhaseCount},
                       {"PowerCoef", "CosConsumer", TechnoCaptions::CosConsumer},
                       {"Efficiency", "Kpd", TechnoCaptions::Kpd},
                       {"StarterAndNominalCurrentRatio", "KIpyckEngine", TechnoCaptions::StartCurrent}});
}
