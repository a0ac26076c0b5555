#pragma once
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
// there under a "(копия)" name.
class TMainData : public TDataModule {
    Q_OBJECT
public:
    explicit TMainData(QObject* owner = nullptr);
    ~TMainData() override;

    TDatabase* Database1 = nullptr;

    // The general-purpose table: the record operations point it at any table.
    TTable* Table1 = nullptr;
    TTable* AutomatTable = nullptr;
    TTable* UzoTable = nullptr;
    TTable* KnifeSwitchTable = nullptr;
    TTable* FuzeTable = nullptr;
    TTable* ElStarterTable = nullptr;
    TTable* CurrentScaleTable = nullptr;
    TTable* CurrentScaleUzoTable = nullptr;
    TTable* CurrentKratnostScaleKzTable = nullptr;
    TTable* CurrentScaleKzTable = nullptr;
    TTable* CurrentTypeScaleKzTable = nullptr;
    TTable* ClimateTable = nullptr;
    TTable* SafeDegreeTable = nullptr;
    TTable* EWireTable = nullptr;
    TTable* PWireTable = nullptr;
    TTable* BusWireTable = nullptr;
    TTable* BusTable = nullptr;
    TTable* ElWireMarkTable = nullptr;
    TTable* ElWireIsolationMaterialTable = nullptr;
    TTable* ElTransformerTable = nullptr;
    TTable* ElFiderTable = nullptr;
    TTable* EBox = nullptr;
    TTable* EBlockBoard = nullptr;
    TTable* EDistPanel = nullptr;
    TTable* ECasing = nullptr;
    TTable* EStandartDistBoard = nullptr;
    TTable* EInputAprBoard = nullptr;
    TTable* EInputBusBoard = nullptr;
    TTable* EKpy = nullptr;
    TTable* EShieldsTable = nullptr;
    TTable* ElEngineTable = nullptr;
    TTable* ElLampsTable = nullptr;
    TTable* EComplex = nullptr;
    TTable* EHeater = nullptr;
    TTable* TechnoTable = nullptr;

    // Links of a lookup table to the record of its master (LinkLookupTable).
    TDataSource* MainSource = nullptr;
    TDataSource* AutomatSource = nullptr;
    TDataSource* UzoSource = nullptr;
    TDataSource* KnaifeSwitchSource = nullptr;
    TDataSource* FuzeSource = nullptr;
    TDataSource* StarterSource = nullptr;
    TDataSource* SafeDegreeSource = nullptr;
    TDataSource* ClimateSource = nullptr;
    TDataSource* WireIsolationMaterialSource = nullptr;
    TDataSource* ElWireMarkSource = nullptr;
    TDataSource* ElFiderSource = nullptr;

    // True when the normative base was connected at start-up.
    bool NormativeBaseConnected = false;
    // Whether the connected base has the table "TechnoEquipment".
    bool TechnoTableInBase = false;

    // The tables in the order in which they are bound and opened; TechnoTable
    // stands after CurrentScaleUzoTable (it takes part only when the base has
    // its table). Table1 is not among them.
    QList<TTable*> BindingOrder() const;

    // Points the data source at the file and connects the database under the
    // name. False (after the data source's message) when the data source
    // cannot be pointed at the file; a failure to connect throws EDatabaseError.
    static bool CreateDsnAndConnect(TDatabase* database, const QString& path, const QString& name);
    // Connects a normative base: copies a base from outside <exe>/Base into
    // it (name and path then name the copy), points the data source, writes
    // the registry and opens the tables.
    bool ConnectNormativeBase(QString& name, QString& path);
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
