#pragma once
#include "platform/DataModule.h"

#include <QList>

class TDatabase;
class TDataSource;
class TTable;

// The data module of the project base (<name>.mdb in the project folder).
// It connects nothing when created: a project's opening or creation binds
// its tables to the project base.
class TApplicationData : public TDataModule {
    Q_OBJECT
public:
    explicit TApplicationData(QObject* owner = nullptr);
    ~TApplicationData() override;

    TDatabase* Database1 = nullptr;

    // The general-purpose table, pointed at any table by the record operations.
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
    TTable* BoxTable = nullptr;
    TTable* BlockBoardTable = nullptr;
    TTable* DistPanelTable = nullptr;
    TTable* CasingTable = nullptr;
    TTable* StandartDistBoardTable = nullptr;
    TTable* InputAprBoardTable = nullptr;
    TTable* InputBusBoardTable = nullptr;
    TTable* BlockTable = nullptr;
    TTable* KpyTable = nullptr;
    TTable* EShieldsTable = nullptr;
    TTable* ElEngineTable = nullptr;
    TTable* ElLampsTable = nullptr;
    TTable* ElComplexTable = nullptr;
    TTable* ElHeaterTable = nullptr;
    TTable* ElWallPlugTable = nullptr;
    TTable* TechnoTable = nullptr;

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
    TDataSource* WireSource = nullptr;

    // The tables of the project base in the order in which a project's
    // opening closes, binds and opens them (Table1 not among them; the
    // starter table, which the copies of catalogue boards fill, comes last).
    QList<TTable*> ProjectTables() const;

    void DataModuleDestroy();
};

extern TApplicationData* ApplicationData;
