// The coefficient editor's cancel: every choice and typed coefficient is
// stored at once, so the opening keeps what the editor writes as it stood
// (the element rows' and technological loads' save points, the equipment
// types of the project base, the switchboards' section sets) and Esc or the
// title bar's close, after «Отменить изменения?», puts all of it back. The
// editor is modal: nothing else writes these while it shows.
#include "loads/RedactionSpGroup.h"

#include "data/BaseData.h"
#include "data/DatasetOpening.h"
#include "data/ProjectSavePoints.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"

namespace {

// The equipment types of the project base with the two factors the editor
// writes under RTM 36.18.32.4-92.
TTable* equipmentTypes()
{
    // Without a project base (no project open) there is nothing to keep.
    TTable* types = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    if (types == nullptr || types->Database() == nullptr || !types->Database()->Connected())
        return nullptr;
    types->OpenIfClosed();
    types->SetIndexFieldNames(QStringLiteral("id"));
    return types;
}

// Compared by address only: a switchboard the model no longer holds is not followed.
bool heldByModel(const TEEShield* shield)
{
    return NetworkRoot != nullptr && NetworkRoot->Shields.IndexOf(shield) >= 0;
}

}  // namespace

void TRedactionSpGroupForm::OpeningMarked()
{
    opening_ = {};
    if (BaseData != nullptr)
        opening_.Rows.Take({BaseData->BDEClient, BaseData->TechnologicalClient});
    if (NetworkRoot != nullptr)
        for (int i = 0; i < NetworkRoot->Shields.Count(); ++i) {
            TEEShield* shield = NetworkRoot->Shields[i];
            opening_.SectionSets.append({shield, {shield->GetSpGroupParameters(0), shield->GetSpGroupParameters(1)}});
        }
    if (TTable* types = equipmentTypes())
        for (types->First(); !types->Eof(); types->Next())
            opening_.Types.append({types->FieldByName(QStringLiteral("id"))->AsInteger(),
                                   types->FieldByName(QStringLiteral("Ku"))->Value(),
                                   types->FieldByName(QStringLiteral("Cos"))->Value()});
}

void TRedactionSpGroupForm::RestoreOpening()
{
    if (!ChangedSinceOpening())
        return;
    ClearGrid();
    if (BaseData != nullptr) {
        opening_.Rows.Return();
        if (BaseData->BDEClient != nullptr && BaseData->BDEClient->Active())
            BaseData->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
    }
    for (const auto& [shield, sets] : opening_.SectionSets)
        if (heldByModel(shield))
            for (int section : {0, 1})
                shield->SetSpGroupParameters(section, sets[section]);
    if (TTable* types = equipmentTypes())
        for (const auto& [id, ku, cos] : opening_.Types) {
            if (!types->FindKey({id}))
                continue;
            TField* kuField = types->FieldByName(QStringLiteral("Ku"));
            TField* cosField = types->FieldByName(QStringLiteral("Cos"));
            if (kuField->Value() == ku && cosField->Value() == cos)
                continue;
            // Held with the project base's other edits until the save, as the edit was.
            ProjectBaseEdits::Hold(types->Database());
            types->Edit();
            kuField->SetValue(ku);
            cosField->SetValue(cos);
            types->Post();
        }
    writesAtShow_ = StoredWrites();
}
