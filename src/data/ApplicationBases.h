#pragma once
#include "data/CatalogueTables.h"
#include "platform/DataModule.h"

#include <QList>

class TDatabase;
class TDataSource;
class TTable;

// The data module of the project base (<name>.mdb in the project folder).
// It connects nothing when created: a project's opening or creation binds
// its tables to the project base. Its tables are the project ones
// (TProjectTables, listed in CatalogueTables.cpp).
class TApplicationData : public TDataModule, public TProjectTables {
    Q_OBJECT
public:
    explicit TApplicationData(QObject* owner = nullptr);
    ~TApplicationData() override;

    TDatabase* Database1 = nullptr;

    // The link of the wire table, which the project's windows alone use.
    TDataSource* WireSource = nullptr;

    void DataModuleDestroy();
};

extern TApplicationData* ApplicationData;
