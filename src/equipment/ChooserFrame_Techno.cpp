// The motor, complex-load and heater choosers hand a catalogue item to the
// technological-equipment editor's selected item: the copy's id and the
// catalogue's characteristics, each shown in the editor's row.
#include "equipment/ChooserFrame.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "equipment/Engine.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

void TChooserFrame::ApplyTechnoChoice(TTable* projectTable, const QList<TechnoField>& fields)
{
    const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
    const int itemId = ATechnologicalEquipment->SelectedItemId();
    TClientDataSet* items = BaseData->TechnologicalClient;
    if (newId != 0 && itemId != 0) {
        projectTable->OpenIfClosed();
        projectTable->SetIndexFieldNames(QStringLiteral("id"));
        items->OpenIfClosed();
        items->SetIndexFieldNames(QStringLiteral("id"));
        if (projectTable->FindKey({newId}) && items->FindKey({itemId})) {
            items->Edit();
            items->FieldByName(QStringLiteral("idConsumerTable"))->SetAsInteger(newId);
            for (const TechnoField& field : fields)
                TEngineForm::CopyCatalogueField(projectTable, QString::fromLatin1(field.item), field.caption,
                                                QString::fromLatin1(field.catalogue));
            items->Post();
        }
    }
    CloseModal(mrOk);
}
