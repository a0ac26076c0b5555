// The motor, complex-load and heater choosers hand a catalogue item to the
// technological-equipment editor's selected item: the copy's id and the
// catalogue's characteristics, each shown in the editor's row.
#include "equipment/ChooserFrame.h"

#include "boards/Shields.h"
#include "equipment/Engine.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "platform/TreeView.h"

void TChooserFrame::ApplyTechnoChoice(TTable* projectTable, const QList<TechnoField>& fields)
{
    const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
    TTreeNode* itemNode = ATechnologicalEquipment->TreeView1->Selected();
    const TechnoItemData* item = itemNode ? itemNode->Data<TechnoItemData>() : nullptr;
    TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
    if (newId != 0 && item != nullptr) {
        projectTable->OpenIfClosed();
        projectTable->SetIndexFieldNames(QStringLiteral("id"));
        items->OpenIfClosed();
        items->SetIndexFieldNames(QStringLiteral("id"));
        if (projectTable->FindKey({newId}) && items->FindKey({item->id})) {
            items->Edit();
            items->FieldByName(QStringLiteral("idConsumerTable"))->SetAsInteger(newId);
            for (const TechnoField& field : fields)
                TEngineForm::CopyCatalogueField(projectTable, QString::fromLatin1(field.item),
                                                QString::fromUtf8(field.caption), QString::fromLatin1(field.catalogue));
            items->Post();
        }
    }
    CloseModal(mrOk);
}
