#include "data/ApplicationBases.h"

#include "data/MainBaseData.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Table.h"

TApplicationData* ApplicationData = nullptr;

TApplicationData::TApplicationData(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("ApplicationData"));
    Database1 = TMainData::CreateDatabaseComponent(this);

    CreateTables(this);
    ClimateTable->SetIndexFieldNames(QStringLiteral("id"));
    WireSource = new TDataSource(this, QStringLiteral("WireSource"), EWireTable);
}

TApplicationData::~TApplicationData()
{
    DataModuleDestroy();
}

void TApplicationData::DataModuleDestroy()
{
    if (Database1)
        Database1->Close();
}
