#pragma once
#include <QString>

#include <memory>
#include <optional>
#include <vector>
#include <unordered_map>

class TDataSet;

// Where the network model reads the project: the element table BDEClient and
// the catalogue records of the project base. The program uses BaseData's
// BDEClient and ApplicationData's tables; tools and tests that run without
// the windows and the bases install their own sources here.

// The project element table the model mirrors; nullptr while there is none.
TDataSet* ModelBDEClient();
// Activates the element table when it is not active.
void ActivateModelBDEClient();
// Installs a table in place of BaseData's BDEClient (nullptr: back to it).
void SetModelBDEClient(TDataSet* table);

class TModelCatalog;

// Installs a table and a catalogue for its own life, then puts back what
// was installed before.
class TModelSourcesScope {
public:
    TModelSourcesScope(TDataSet* table, TModelCatalog* catalog);
    ~TModelSourcesScope();
    TModelSourcesScope(const TModelSourcesScope&) = delete;
    TModelSourcesScope& operator=(const TModelSourcesScope&) = delete;

private:
    TDataSet* table_;
    TModelCatalog* catalog_;
};

// Catalogue ids of the devices of a project-base ElFider row.
struct TFiderSwitchIds {
    int SafeAutomat = 0;
    int Uzo = 0;
    int KnifeSwitch = 0;
    int SafeFuse = 0;
};

// What the model keeps of an ElWire or PWire record.
struct TWireCatalogRecord {
    int AmountVeins = 0;
    int AmountVeinsPEN = 0;  // ElWire only; 0 for PWire
    double PossibleLongCurrent = 0.0;
    QString Name;
    QString CountAndSection;
    int wireMark = 0;
    double SectionVein = 0.0;  // the section of a main core, mm²
};

// What the model keeps of an ElWireMark record.
struct TWireMarkRecord {
    double Voltage = 0.0;
    QString markName;
    bool Copper = false;  // materialId 1; any other material counts as aluminium
};

// Catalogue reads of the model build; each answers nothing for a missing record.
class TModelCatalog {
public:
    virtual ~TModelCatalog();
    // The ElFider record with that id.
    virtual std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable) = 0;
    // ConnectionToPhase (phase code) of the ElFider record with that id.
    virtual std::optional<int> FiderConnectionToPhase(int idFiderTable) = 0;
    // The record of table "ElWire" or "PWire" with that id.
    virtual std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) = 0;
    // The ElWireMark record with that id.
    virtual std::optional<TWireMarkRecord> WireMark(int id) = 0;
    // CountShields of the EKpy record with that id; 0 when it is missing.
    virtual int KpyShieldCount(int idShieldTable) = 0;
    // A number that moves on whenever the base the records come from
    // changes (TDatabase::Generation); records kept from before a move are
    // stale. A catalogue that never changes answers 0.
    virtual qint64 Generation() { return 0; }
    // The tables of the reads above, and a record of one written.
    enum class TTableRead { Fider, ElWire, PWire, WireMark, Kpy };
    struct TRecordWrite {
        TTableRead Table = TTableRead::Fider;
        int Id = 0;
    };
    // The records of those tables written in the base since it stood at
    // `generation` (a value Generation gave), in the order written; writes
    // to its other tables are left out. Not told (nullopt) when the base
    // cannot tell them: then any record may have moved.
    virtual std::optional<std::vector<TRecordWrite>> WritesSince(qint64 generation)
    {
        (void)generation;
        return std::nullopt;
    }
    // Every ElFider record's device ids by record id, read in one pass over
    // the table (the first record of an id, as a search by id finds it);
    // false when the catalogue reads records only one by one.
    virtual bool AllFiderSwitches(std::unordered_map<int, TFiderSwitchIds>& into)
    {
        (void)into;
        return false;
    }
};

// The records of another catalogue, each read from it once and kept by id
// until its Generation moves: a model build asks the same few line records
// for every feeder, and its feeders' ElFider records, past the first few
// searched one by one, are read in one pass over the table where the
// catalogue offers it (AllFiderSwitches); a reread of a few rows searches
// its few. The counts of the switchgear are not kept (one ask).
class TKeptModelCatalog : public TModelCatalog {
public:
    explicit TKeptModelCatalog(TModelCatalog& source);
    ~TKeptModelCatalog() override;
    std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable) override;
    std::optional<int> FiderConnectionToPhase(int idFiderTable) override;
    std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) override;
    std::optional<TWireMarkRecord> WireMark(int id) override;
    int KpyShieldCount(int idShieldTable) override;
    qint64 Generation() override;
    std::optional<std::vector<TRecordWrite>> WritesSince(qint64 generation) override;

private:
    // Drops every kept record when the source's base changed since they were read.
    void dropStale();

    TModelCatalog& source_;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

// For its own life the model reads its catalogue through a TKeptModelCatalog
// over the one installed, then the installed one again.
class TKeptModelCatalogScope {
public:
    TKeptModelCatalogScope();
    ~TKeptModelCatalogScope();
    TKeptModelCatalogScope(const TKeptModelCatalogScope&) = delete;
    TKeptModelCatalogScope& operator=(const TKeptModelCatalogScope&) = delete;

private:
    TModelCatalog* installed_;
    std::unique_ptr<TKeptModelCatalog> kept_;
};

// A catalogue without records: for a model built from rows alone (the check
// of a project before it is opened, benchmarks of the element table).
class TEmptyModelCatalog : public TModelCatalog {
public:
    std::optional<TFiderSwitchIds> FiderSwitches(int) override { return std::nullopt; }
    std::optional<int> FiderConnectionToPhase(int) override { return std::nullopt; }
    std::optional<TWireCatalogRecord> WireRecord(const QString&, int) override { return std::nullopt; }
    std::optional<TWireMarkRecord> WireMark(int) override { return std::nullopt; }
    int KpyShieldCount(int) override { return 0; }
};

// The catalogue the model reads: the project base unless one is installed.
TModelCatalog& ModelCatalog();
// Installs a catalogue (nullptr: back to the project base). Not owned.
void SetModelCatalog(TModelCatalog* catalog);

// The catalogue of the project base (ApplicationData's tables).
TModelCatalog& ProjectBaseCatalog();

class TDatabase;
// The same catalogue read from a project base through a connection of its
// own (a project checked before it is opened, its base not yet attached):
// the model built with it is the model the attached base gives.
std::unique_ptr<TModelCatalog> BaseFileCatalog(TDatabase* base);

class TTable;
// The tables of such a base, each made on it once, by name (a name the
// base has no table of is kept as none); the catalogues read through it.
class TBaseFileTables {
public:
    explicit TBaseFileTables(TDatabase* base);
    ~TBaseFileTables();
    TBaseFileTables(const TBaseFileTables&) = delete;
    TBaseFileTables& operator=(const TBaseFileTables&) = delete;
    TTable* Table(const QString& name);

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// The project base's table component of that exact table name ("ElWire",
// "ElFider", "ElTransformer", "CurrentScale" ...), as ApplicationData holds
// it; nullptr for a name it holds no component of, or without the data module.
TTable* ProjectBaseTable(const QString& tableName);
