#include "equipment/TechnologicalEquipment.h"

#include "data/ProjectSavePoints.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QFile>

TATechnologicalEquipment* ATechnologicalEquipment = nullptr;

TATechnologicalEquipment::TATechnologicalEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ATechnologicalEquipment"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
    TechnologicalClient = new TClientDataSet(this, QStringLiteral("TechnologicalClient"));
    TechnologicalClient->SetFieldDefs(TechnologicalDataset::TechnologicalClientFields());
    TechnologicalClient->CreateDataSet();
    // The list is project data: the answer No of a save prompt returns it too.
    FollowProjectSavePoints(TechnologicalClient);
    ImportClient = new TClientDataSet(this, QStringLiteral("ImportClient"));
    RtmBase = new TClientDataSet(this, QStringLiteral("RtmBase"));
    FormCreate();
}

void TATechnologicalEquipment::FormCreate()
{
    LoadRtmBase();
    resize(580, 430);
}

bool TATechnologicalEquipment::LoadRtmBase()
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
