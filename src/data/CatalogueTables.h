#pragma once
#include <QList>
#include <QString>

class QObject;
class TDataSource;
class TTable;

// The catalogue tables as the data modules over a base of the program hold
// them: the normative base (MainData), a base imported into it
// (ImportBaseData) and the project base (ApplicationData). Each table is
// named once, in the list of CatalogueTables.cpp: its component (the member's
// name), its table in the base, and its place in the order in which a module
// closes, binds and opens its tables.

// What every such module holds: the general table, the tables both kinds of
// base have under one name, and the lookup links to their records.
struct TCatalogueTables {
    // The general-purpose table: the record operations point it at any table.
    TTable* Table1 = nullptr;
    TTable* AutomatTable = nullptr;
    TTable* UzoTable = nullptr;
    TTable* KnifeSwitchTable = nullptr;
    TTable* FuzeTable = nullptr;
    TTable* ElStarterTable = nullptr;
    TTable* CurrentScaleTable = nullptr;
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
    TTable* EShieldsTable = nullptr;
    TTable* ElEngineTable = nullptr;
    TTable* ElLampsTable = nullptr;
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
};

// The tables of the normative base and of a base imported into it.
struct TNormativeTables : TCatalogueTables {
    TTable* CurrentScaleUzoTable = nullptr;
    TTable* EBox = nullptr;
    TTable* EBlockBoard = nullptr;
    TTable* EDistPanel = nullptr;
    TTable* ECasing = nullptr;
    TTable* EStandartDistBoard = nullptr;
    TTable* EInputAprBoard = nullptr;
    TTable* EInputBusBoard = nullptr;
    TTable* EKpy = nullptr;
    TTable* EComplex = nullptr;
    TTable* EHeater = nullptr;

    // Creates the tables (owned by `owner`, unbound) and their links.
    void CreateTables(QObject* owner);
    // The tables in the order in which they are bound and opened; TechnoTable
    // stands after CurrentScaleUzoTable (it takes part only when the base has
    // its table). Table1 is not among them.
    QList<TTable*> BindingOrder() const;
    // Whether the base table is one of these (exact name).
    static bool IsNormativeTable(const QString& tableName);
};

// The tables of a project base.
struct TProjectTables : TCatalogueTables {
    TTable* BoxTable = nullptr;
    TTable* BlockBoardTable = nullptr;
    TTable* DistPanelTable = nullptr;
    TTable* CasingTable = nullptr;
    TTable* StandartDistBoardTable = nullptr;
    TTable* InputAprBoardTable = nullptr;
    TTable* InputBusBoardTable = nullptr;
    TTable* BlockTable = nullptr;
    TTable* KpyTable = nullptr;
    TTable* ElComplexTable = nullptr;
    TTable* ElHeaterTable = nullptr;
    TTable* ElWallPlugTable = nullptr;

    // Creates the tables (owned by `owner`, unbound) and their links.
    void CreateTables(QObject* owner);
    // The tables in the order in which a project's opening closes, binds and
    // opens them (Table1 not among them; the starter table, which the copies
    // of catalogue boards fill, comes last).
    QList<TTable*> ProjectTables() const;
    // The first of ProjectTables() reading the base table of that name, or nullptr.
    TTable* ProjectTable(const QString& tableName) const;
};
