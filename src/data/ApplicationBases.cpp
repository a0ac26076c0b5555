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

    auto table = [this](const char* component, const char* tableName) {
        return new TTable(this, QString::fromLatin1(component), QString::fromLatin1(tableName));
    };
    Table1 = table("Table1", "");
    AutomatTable = table("AutomatTable", "ElAutomat");
    UzoTable = table("UzoTable", "ElUzo");
    KnifeSwitchTable = table("KnifeSwitchTable", "ElKnifeSwitch");
    FuzeTable = table("FuzeTable", "ElFuze");
    ElStarterTable = table("ElStarterTable", "ElStarter");
    CurrentScaleTable = table("CurrentScaleTable", "CurrentScale");
    CurrentKratnostScaleKzTable = table("CurrentKratnostScaleKzTable", "CurrentKratnostScaleKz");
    CurrentScaleKzTable = table("CurrentScaleKzTable", "CurrentScaleKz");
    CurrentTypeScaleKzTable = table("CurrentTypeScaleKzTable", "CurrentTypeScaleKz");
    ClimateTable = table("ClimateTable", "ClimateTable");
    SafeDegreeTable = table("SafeDegreeTable", "SafeDegree");
    EWireTable = table("EWireTable", "ElWire");
    PWireTable = table("PWireTable", "PWire");
    BusWireTable = table("BusWireTable", "EBusWire");
    BusTable = table("BusTable", "EBus");
    ElWireMarkTable = table("ElWireMarkTable", "ElWireMark");
    ElWireIsolationMaterialTable = table("ElWireIsolationMaterialTable", "ElWireIsolationMaterial");
    ElTransformerTable = table("ElTransformerTable", "ElTransformer");
    ElFiderTable = table("ElFiderTable", "ElFider");
    BoxTable = table("BoxTable", "ElBox");
    BlockBoardTable = table("BlockBoardTable", "ElBlockBoard");
    DistPanelTable = table("DistPanelTable", "ElDistPanel");
    CasingTable = table("CasingTable", "ElCasing");
    StandartDistBoardTable = table("StandartDistBoardTable", "ElStandartDistrBoard");
    InputAprBoardTable = table("InputAprBoardTable", "ElInputAprBoard");
    InputBusBoardTable = table("InputBusBoardTable", "ElInputBusBoard");
    BlockTable = table("BlockTable", "ElBlock");
    KpyTable = table("KpyTable", "EKpy");
    EShieldsTable = table("EShieldsTable", "EShields");
    ElEngineTable = table("ElEngineTable", "ElDbEngine");
    ElLampsTable = table("ElLampsTable", "MdbLighting");
    ElComplexTable = table("ElComplexTable", "MdbComplex");
    ElHeaterTable = table("ElHeaterTable", "ElHeater");
    ElWallPlugTable = table("ElWallPlugTable", "TWallPlug");
    TechnoTable = table("TechnoTable", "TechnoEquipment");
    ClimateTable->SetIndexFieldNames(QStringLiteral("id"));

    auto source = [this](const char* name, TTable* dataSet) {
        return new TDataSource(this, QString::fromLatin1(name), dataSet);
    };
    MainSource = source("MainSource", Table1);
    AutomatSource = source("AutomatSource", AutomatTable);
    UzoSource = source("UzoSource", UzoTable);
    KnaifeSwitchSource = source("KnaifeSwitchSource", KnifeSwitchTable);
    FuzeSource = source("FuzeSource", FuzeTable);
    StarterSource = source("StarterSource", ElStarterTable);
    SafeDegreeSource = source("SafeDegreeSource", SafeDegreeTable);
    ClimateSource = source("ClimateSource", ClimateTable);
    WireIsolationMaterialSource = source("WireIsolationMaterialSource", ElWireIsolationMaterialTable);
    ElWireMarkSource = source("ElWireMarkSource", ElWireMarkTable);
    ElFiderSource = source("ElFiderSource", ElFiderTable);
    WireSource = source("WireSource", EWireTable);
}

TApplicationData::~TApplicationData()
{
    DataModuleDestroy();
}

QList<TTable*> TApplicationData::ProjectTables() const
{
    return {AutomatTable, UzoTable, KnifeSwitchTable, FuzeTable, ElWireMarkTable,
            ElWireIsolationMaterialTable, SafeDegreeTable, ClimateTable, ElTransformerTable,
            ElFiderTable, EWireTable, ElEngineTable, ElLampsTable, ElWallPlugTable,
            CurrentScaleTable, CurrentKratnostScaleKzTable, CurrentScaleKzTable,
            CurrentTypeScaleKzTable, ElComplexTable, ElHeaterTable, TechnoTable, EShieldsTable,
            KpyTable, PWireTable, BusWireTable, BusTable, BlockTable, BlockBoardTable, BoxTable,
            CasingTable, DistPanelTable, InputAprBoardTable, InputBusBoardTable,
            StandartDistBoardTable, ElStarterTable};
}

void TApplicationData::DataModuleDestroy()
{
    if (Database1)
        Database1->Close();
}
