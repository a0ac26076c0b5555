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

    // The project's base goes: holding its writes ends (ProjectBaseEdits),
    // Table1 and the project tables close and so does the connection.
    void DetachProjectBase();
    // Connects Database1, named by the caller, as the project's working
    // copy in memory (TDatabase snapshot: taken from `image`, the base an
    // open has just read and checked, when not empty, else from its file)
    // and binds Table1 (on the sockets' table, made when missing) and every
    // project table to it, unopened. EDatabaseError as the connection's.
    // The program's opening and the tests bind a project base through it.
    void AttachProjectBase(const QByteArray& image = QByteArray());
};

extern TApplicationData* ApplicationData;
