#include "data/BaseData.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "data/ProjectSavePoints.h"
#include "data/TechnologicalDataset.h"
#include "platform/AppPaths.h"
#include "platform/Exceptions.h"
#include "platform/ClientDataSet.h"

#include <QFile>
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
        delete TechnologicalClient;
        delete RtmBase;
    }
}

void TBaseData::CreateProjectDatasets()
{
    BDEClient = makeDataset(DatasetOwner, "BDEClient", ProjectDatasets::BDEClientFields());
    CableJournalClient = makeDataset(DatasetOwner, "CableJournalClient", ProjectDatasets::CableJournalFields());
    SpecificationClient = makeDataset(DatasetOwner, "SpecificationClient", ProjectDatasets::SpecificationFields());
    TechnologicalClient =
        makeDataset(DatasetOwner, "TechnologicalClient", TechnologicalDataset::TechnologicalClientFields());
    FollowProjectSavePoints(TechnologicalClient);
    RtmBase = new TClientDataSet(DatasetOwner, QStringLiteral("RtmBase"));
}

bool TBaseData::LoadRtmBase()
{
    RtmBase->Close();
    RtmBase->ReadOnly = true;
    const QString path = AppPaths::ProgramFolder() + QStringLiteral("Data/Rtm_Kp.xml");
    if (!QFile::exists(path))
        return false;
    try {
        RtmBase->LoadFromFile(path);
        RtmBase->SetIndexFieldNames(QStringLiteral("id"));
    } catch (const Exception&) {
        RtmBase->Close();  // a damaged file: the calculation says so when it runs
    }
    return RtmBase->Active();
}

namespace {

// The project's base: its writes from a save point on are held until the
// next save, so the answer No leaves the base file as it was saved.
void holdProjectBase()
{
    if (ApplicationData != nullptr)
        ProjectBaseEdits::Hold(ApplicationData->Database1);
}

}  // namespace

void TBaseData::RecordSavePoints()
{
    holdProjectBase();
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
    holdProjectBase();
    // A dataset loaded since its point was taken has no such point: it stays as loaded.
    for (const FollowingDataset& f : following())
        if (f.dataset && f.dataset->Active() && f.savePoint <= f.dataset->SavePoint())
            f.dataset->SetSavePoint(f.savePoint);
}
