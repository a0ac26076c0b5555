#include "equipment/TechnologicalEquipment.h"

#include "platform/ClientDataSet.h"

TATechnologicalEquipment* ATechnologicalEquipment = nullptr;

TATechnologicalEquipment::TATechnologicalEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ATechnologicalEquipment"));
    TechnologicalClient = new TClientDataSet(this, QStringLiteral("TechnologicalClient"));
    TechnologicalClient->SetFieldDefs(TechnologicalDataset::TechnologicalClientFields());
    TechnologicalClient->CreateDataSet();
}
