/*
 * Creates the three project datasets and moves them between save points. Each is built from its
 * own field definitions when the window is constructed, and this must come first, since the save
 * point methods use the pointers unchecked. Recording overwrites the previous save points, so a
 * return goes back to the latest recording only.
 */
#include "data/ProjectDatasets.h"
#include "data/dbBase.h"
#include "platform/ClientDataSet.h"

namespace {
TClientDataSet* makeDataset(QObject* owner, const char* name, const QList<TFieldDef>& defs)
{
    auto* dataset = new TClientDataSet(owner, QString::fromLatin1(name));
    // The definitions must be in place before CreateDataSet, which builds the empty dataset from
    // them.
    dataset->SetFieldDefs(defs);
    dataset->CreateDataSet();
    return dataset;
}
}  // namespace

void TFormBase::CreateProjectDatasets()
{
    BDEClient = makeDataset(this, "BDEClient", ProjectDatasets::BDEClientFields());
    CableJournalClient = makeDataset(this, "CableJournalClient", ProjectDatasets::CableJournalFields());
    SpecificationClient = makeDataset(this, "SpecificationClient", ProjectDatasets::SpecificationFields());
}

void TFormBase::RecordSavePoints()
{
    BDEClientSavePoint = BDEClient->SavePoint();
    CableJournalClientSavePoint = CableJournalClient->SavePoint();
    SpecificationClientSavePoint = SpecificationClient->SavePoint();
}

void TFormBase::ReturnToSavePoints()
{
    if (CableJournalClient->Active())
        CableJournalClient->SetSavePoint(CableJournalClientSavePoint);
    if (SpecificationClient->Active())
        SpecificationClient->SetSavePoint(SpecificationClientSavePoint);
    if (BDEClient->Active())
        BDEClient->SetSavePoint(BDEClientSavePoint);
}
