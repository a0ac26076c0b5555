/*
 * Ties the project's tables to one connection, Database1, and releases them again. The constructor
 * leaves the connection unopened; AttachProjectBase opens it and binds the tables, and
 * DetachProjectBase closes the tables first and the connection last.
 */
#include "data/ApplicationBases.h"

#include "data/BaseData.h"
#include "data/MainBaseData.h"
#include "data/ProjectSavePoints.h"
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

void TApplicationData::DetachProjectBase()
{
    Table1->Close();
    for (TTable* table : ProjectTables())
        table->Close();
    ProjectBaseEdits::End();
    Database1->Close();
}

void TApplicationData::AttachProjectBase(const QByteArray& image)
{
    // Both settings govern how the connection opens, so they come before Open.
    Database1->SetSnapshot(true);
    Database1->SetOpeningImage(image);
    Database1->Open();
    Table1->SetDatabase(Database1);
    // Without BaseData the sockets' table is not ensured, but Table1 and the project tables are
    // still bound.
    if (BaseData)
        BaseData->EnsureWallPlugTable(Table1);
    for (TTable* table : ProjectTables())
        table->SetDatabase(Database1);
}
