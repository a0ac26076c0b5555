#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "data/ProjectSavePoints.h"
#include "platform/ClientDataSet.h"

#include <QPointer>

#include <vector>

namespace {

struct FollowingDataset {
    QPointer<TClientDataSet> dataset;
    int savePoint = 0;
};
std::vector<FollowingDataset>& following()
{
    static std::vector<FollowingDataset> list;
    return list;
}

TClientDataSet* makeDataset(QObject* owner, const char* name, const QList<TFieldDef>& defs)
{
    auto* dataset = new TClientDataSet(owner, QString::fromLatin1(name));
    dataset->SetFieldDefs(defs);
    dataset->CreateDataSet();
    return dataset;
}
}  // namespace

void FollowProjectSavePoints(TClientDataSet* dataset)
{
    std::vector<FollowingDataset>& list = following();
    std::erase_if(list, [](const FollowingDataset& f) { return f.dataset.isNull(); });
    list.push_back({dataset, 0});
}

TBaseData* BaseData = nullptr;

TBaseData::TBaseData(QObject* datasetOwner) : DatasetOwner(datasetOwner)
{
    // The program's object is the first; another one made while it lives
    // (a window's own, a test's) neither takes its place nor clears it.
    if (!BaseData)
        BaseData = this;
}

TBaseData::~TBaseData()
{
    if (BaseData == this)
        BaseData = nullptr;
    if (!DatasetOwner) {
        delete BDEClient;
        delete CableJournalClient;
        delete SpecificationClient;
    }
}

void TBaseData::CreateProjectDatasets()
{
    BDEClient = makeDataset(DatasetOwner, "BDEClient", ProjectDatasets::BDEClientFields());
    CableJournalClient = makeDataset(DatasetOwner, "CableJournalClient", ProjectDatasets::CableJournalFields());
    SpecificationClient = makeDataset(DatasetOwner, "SpecificationClient", ProjectDatasets::SpecificationFields());
}

void TBaseData::RecordSavePoints()
{
    BDEClientSavePoint = BDEClient->SavePoint();
    CableJournalClientSavePoint = CableJournalClient->SavePoint();
    SpecificationClientSavePoint = SpecificationClient->SavePoint();
    for (FollowingDataset& f : following())
        f.savePoint = f.dataset && f.dataset->Active() ? f.dataset->SavePoint() : 0;
}

void TBaseData::ReturnToSavePoints()
{
    if (CableJournalClient->Active())
        CableJournalClient->SetSavePoint(CableJournalClientSavePoint);
    if (SpecificationClient->Active())
        SpecificationClient->SetSavePoint(SpecificationClientSavePoint);
    if (BDEClient->Active())
        BDEClient->SetSavePoint(BDEClientSavePoint);
    ProjectBaseEdits::Drop();
    // A dataset loaded since its point was taken has no such point: it stays as loaded.
    for (const FollowingDataset& f : following())
        if (f.dataset && f.dataset->Active() && f.savePoint <= f.dataset->SavePoint())
            f.dataset->SetSavePoint(f.savePoint);
}
