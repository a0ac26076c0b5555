#pragma once
#include <QList>
#include <QPair>
#include "data/CatalogueTables.h"
#include "platform/DataModule.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;
class TDataSource;
class TTable;

// The data module of the normative equipment base. Its creation connects
// the base named by the per-user key Software\StartKelvora12\Base1 (none
// when the key is missing); a base from outside <exe>/Base is first copied
// there under a "(копия)" name. Its tables are the normative ones
// (TNormativeTables, listed in CatalogueTables.cpp).
class TMainData : public TDataModule, public TNormativeTables {
    Q_OBJECT
public:
    explicit TMainData(QObject* owner = nullptr);
    ~TMainData() override;

    TDatabase* Database1 = nullptr;

    // True when the normative base was connected at start-up.
    bool NormativeBaseConnected = false;
    // Whether the connected base has the table "TechnoEquipment".
    bool TechnoTableInBase = false;

    // Points the data source at the file and connects the database under the
    // name. False (after the data source's message) when the data source
    // cannot be pointed at the file; a failure to connect throws EDatabaseError.
    static bool CreateDsnAndConnect(TDatabase* database, const QString& path, const QString& name);
    // Connects a normative base: copies a base from outside <exe>/Base into
    // it (name and path then name the copy), points the data source, writes
    // the registry and opens the tables.
    // Without `remember` the registry is not written: a base used for this
    // run only.
    bool ConnectNormativeBase(QString& name, QString& path, bool remember = true);
    // The shipped base as the base key names it: "0" its path, "1" its name.
    static QList<QPair<QString, QString>> ShippedBaseKey();
    // Set by the start for a run whose settings could not be written (a
    // first start that failed): the shipped base is used all the same when
    // the settings name none. A store that could not be read in this run
    // (TRegistry::StoreUnreadable) has the same effect.
    static inline bool ShippedBaseForThisRun = false;
    // Told last by ConnectNormativeBase, once the base is open, with Table1:
    // the normative-base window, which installs it while it lives, shows
    // the new base's tree. Without it nothing is told.
    static inline std::function<void(TTable*)> OnNormativeBaseConnected;
    // Connects Database1 under the name and opens the tables in binding order.
    bool OpenNormativeBase(const QString& name);
    // Re-reads the table names and rebinds the tables of an already
    // connected Database1.
    bool RebindNormativeTables(const QString& name);
    static bool HasTechnoEquipmentTable(const QStringList& tableNames);

    // A database component as the data modules carry it: alias of the data
    // source, no login prompt, the driver parameters of the Access driver.
    static TDatabase* CreateDatabaseComponent(QObject* owner);

    void DataModuleCreate();
    void DataModuleDestroy();

private:
    // Closes, binds and opens the tables of the binding order; Table1 is
    // only bound. Throws on the first failure.
    // BindingOrder without TechnoTable while the base lacks its table.
    QList<TTable*> BoundTables() const;
    void CloseTables();
    void BindTables();
    void OpenTables();
    void ReadTableNames();
};

extern TMainData* MainData;
