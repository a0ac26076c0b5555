#pragma once
#include "model/BuildingMakeup.h"
#include "model/AEquipment_Network.h"
#include "model/DefaultCoefficients.h"

#include <QList>
#include <QStringList>

#include <array>
#include <functional>

// Consumer groups hung on an outgoing feeder (sockets, lighting,
// technological equipment, a switchboard with a building load) and the
// building-load objects of such a switchboard. The equipment wizard fills
// them; the model build makes one bare object per connected group row only
// to mark the kind of load behind a feeder.

class TETechnoEngine;
class TETechnoHeater;
class TETechnoComplex;
class TELfts12;
class TELfts13;
class TESanitaryEquipment;
class TEPublicBuildings;
class TEHouse;
class TEEliteHouse;
class TELightingNetwork;
class TEWallPlugNetwork;
class TEPowerEquipment;

// Base of every consumer group and building load.
class TEGrupp : public TEShields {
    KELVORA_MODEL_CLASS(TEGrupp)
public:
    // Slots 5-10: the group load formulas. Powers in kW, kvar and kVA,
    // voltages in V, currents in A. The split operations write only the
    // outputs of the phases they select.
    virtual long double CalcReactivePower(float P, float cos) const;
    virtual float CalcCurrent(int phaseCount, float U, float P, float cos, float efficiency) const;
    virtual long double CalcFullPower(float P, float Q) const;
    virtual void SplitByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C) const;
    virtual void SplitCountByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C) const;
    virtual double CalcPhaseCurrent(int phaseCount, float P, float U) const;
};

// Socket group (row Type 7, TableName "TWallPlug").
class TERozetka : public TEGrupp {
    KELVORA_MODEL_CLASS(TERozetka)
public:
    int GetId() override;
    void CalcLoads() override;
    // PoleCount of the catalogue feeder idFiderTable; 0 when missing.
    int GetPoleCount();
    // PhaseCount of the socket type idConsumerTable; 0 when missing.
    int GetPhaseCount();
    // ConnectionToPhase of the catalogue feeder idFiderTable; 0 when missing.
    int GetConnectionToPhase();
    bool AddToProject() override;
    void AddTreeNode() override;
    int AppendProjectRow();
    void AddItemToSpecification();
    bool ConnectToFider(int yStep) override;
    // Name of the catalogue feeder idFiderTable; "" when missing.
    QString GetFiderName();
    // Name of the socket type idConsumerTable ("" when missing), kept as the group's Name.
    QString GetTypeName();

    int idConsumerTable = 0;
    int id = 0;
    int FiderRowId = 0;
    int idFiderTable = 0;
    int ShieldId = 0;
    int CountLampA = 0;
    int CountLampB = 0;
    int CountLampC = 0;
    double LengthRoute = 0.0;
    double UnitPower = 0.0;
    double Kc = 1.0;
    double Ku = 1.0;
    double SpCos = 1.0;
    double RtmCos = 1.0;
    double CosMain = 1.0;
    bool UseSpTable = true;
    QString Caption;
    QString SpTableName = QStringLiteral("\\WallPlug.xml");
    QString Name;
};

// Lighting group (row Type 5, TableName "MdbLighting").
class TELamp : public TEGrupp {
    KELVORA_MODEL_CLASS(TELamp)
public:
    int GetId() override;
    void CalcLoads() override;
    // PoleCount of the catalogue feeder idFiderTable; 0 when missing.
    int GetPoleCount();
    // ConnectionToPhase of the catalogue feeder idFiderTable; 0 when missing.
    int GetConnectionToPhase();
    bool AddToProject() override;
    void AddTreeNode() override;
    int AppendProjectRow();
    void AddItemToSpecification();
    bool ConnectToFider(int yStep) override;
    // Gives the lighting groups of the new group's section its table, Kc and cos.
    void PropagateSpParameters();
    // Name of the catalogue feeder idFiderTable; "" when missing.
    QString GetFiderName();
    // Name of the luminaire type idConsumerTable ("" when missing), kept as the group's Name.
    QString GetTypeName();

    int idConsumerTable = 0;
    int id = 0;
    int FiderRowId = 0;
    int idFiderTable = 0;
    int ShieldId = 0;
    int CountLampA = 0;
    int CountLampB = 0;
    int CountLampC = 0;
    int ParentInFiderIndex = 0;
    double LengthRoute = 0.0;
    double UnitPower = 0.0;  // W
    double Kc = 1.0;
    double Ku = 1.0;
    double SpCos = 1.0;
    double RtmCos = 1.0;
    double CosMain = 1.0;
    bool UseSpTable = true;
    QString Caption;
    QString SpTableName;
    QString Name;
};

// Technological-equipment group (row Type 4, TableName "TechnoEquipment").
class TETechno : public TEGrupp {
    KELVORA_MODEL_CLASS(TETechno)
public:
    TETechno();
    ~TETechno() override;

    int GetId() override;
    void CalcLoads() override;

    // Slot 11.
    virtual void CalcEquipmentLoad();

    bool AddToProject() override;
    void AddTreeNode() override;
    int AppendProjectRow();
    void AddItemToSpecification();
    bool ConnectToFider(int yStep) override;
    // Gives the matching technological groups of the switchboard this group's Kc.
    void PropagateSpParameters();
    // Readers of the feeder and of the TechnoEquipment record idConsumerTable.
    int GetPoleCount();            // 0 when missing
    QString GetDisplayName();      // IdText + " (" + Name + ")"; empty when missing
    double GetCosConsumer();       // 1.0 when missing
    double GetCos();               // 1.0 when missing
    double GetKu();                // 1.0 when missing
    int GetTypeEquipment();        // -1 when missing
    QString GetFiderName();        // Name of the catalogue feeder; "" when missing
    // SpTableName / Kc of the first technological group on the switchboard's
    // outgoing feeders in position order; "" / 1.0 when there is none
    // (AEquipment_WizardReads.cpp, as the names above).
    QString FindShieldTechnoSpTable();
    double FindShieldTechnoKc();

    int idConsumerTable = 0;
    int id = 0;
    int TechnoRecordId = 0;
    int FiderRowId = 0;
    int idFiderTable = 0;
    int ShieldId = 0;
    double LengthRoute = 0.0;
    double Kc = 1.0;
    bool UseSpTable = true;
    QString Caption;
    QString SpTableName;
    // The calculating sub-object of the equipment type; at most one is set.
    std::unique_ptr<TETechnoEngine> Engine;
    std::unique_ptr<TETechnoHeater> Heater;
    std::unique_ptr<TETechnoComplex> Complex;
};

// Calculating sub-objects of a technological group (TypeEquipment 1, 2, 3).
class TETechnoEngine : public TETechno {
    KELVORA_MODEL_CLASS(TETechnoEngine)
public:
    void CalcEquipmentLoad() override;
    int GroupRowId = 0;
};

class TETechnoHeater : public TETechno {
    KELVORA_MODEL_CLASS(TETechnoHeater)
public:
    void CalcEquipmentLoad() override;
    int GroupRowId = 0;
};

class TETechnoComplex : public TETechno {
    KELVORA_MODEL_CLASS(TETechnoComplex)
public:
    void CalcEquipmentLoad() override;
    int GroupRowId = 0;
};

// Switchboard with a connected building load (row Type 8, TableName "None").
// The building-load classes derive from it and use their own fields only.
class TEShieldPower : public TEGrupp {
    KELVORA_MODEL_CLASS(TEShieldPower)
public:
    TEShieldPower();
    ~TEShieldPower() override;

    int GetId() override;
    bool AddToProject() override;
    void AddTreeNode() override;
    int AppendProjectRow();
    bool ConnectToFider(int yStep) override;
    void CalcLoads() override;
    int GetPoleCount();  // of the catalogue feeder; 0 when missing

    // SP 31-110-2003 tables (AEquipment_BuildingLoads.cpp).
    static QString GetSpTablesPath();
    static void LoadSpTable(class TClientDataSet* dataset, const QString& fileName, const QString& folder,
                            const QString& keyFields);
    // The ordinary flats by table 6.1 file, in the order the groups first
    // name them: each stove kind keeps its own table.
    QList<TBuildingMakeup::FlatKind> FlatKinds();
    // The ordinary flats' load on their tables (each kind at its table's
    // value for the building's number of flats) or at the typed specific load.
    double GetFlatsPower();
    double GetFlatsReactivePower();
    double GetEliteFlatsPower();
    double GetEliteFlatsReactivePower();
    int CountFlats();
    int CountEliteFlats();
    // The Ko column of n flats (rounded down); 0 for no column.
    static int KoCountKey(int flatCount);
    // The specific-load column of n flats (rounded up); 0 for no column.
    static int SpecificLoadCountKey(int flatCount);
    // Table 6.1's specific load for n flats, `valueAt` answering the table's
    // value at a column's key: a number of flats between two columns takes
    // the value interpolated linearly between them (the table's note), the
    // column "1-5" standing for 5 flats.
    static double SpecificLoadByCount(int flatCount, const std::function<double(int key)>& valueAt);
    double GetKo(int flatCount);
    // The building's design load summed as AddToProject adds it up; answers
    // the factors its tables had no row for (each taken as its default).
    TDefaultCoefficients SumDesignLoad(double& P, double& Q);
    // What a residential building is made of: ordinary flats on table 6.1,
    // comfort flats on a Ko table, or either held at the designer's typed
    // figure, and the lifts (its own load left to SumDesignLoad).
    TBuildingMakeup ResidentialMakeup();
    // The share of the lifts' load that counts beside flats (SP 31-110-2003:
    // Рр.ж.д = Ркв + 0,9·Рс).
    static double LiftsShareBesideFlats();
    // What the last SumDesignLoad found the building made of, with the
    // defaults it took; AddToProject keeps it on the row for the lines
    // above to combine and the SP run to name the defaults.
    TBuildingMakeup DesignMakeup;

    int id = 0;
    int FiderRowId = 0;
    int idFiderTable = 0;
    int ShieldId = 0;
    double EliteFlatsPower = 0.0;
    double FlatsPower = 0.0;
    double LengthRoute = 1.0;
    double SpecificLoad = 0.0;
    double EliteFlatsCos = 1.0;
    double FlatsCos = 1.0;
    double Ko = 0.0;
    bool IsResidential = true;
    bool HasEliteFlats = true;
    bool HasFlats = true;
    bool UseSpecificLoadTable = true;
    bool UseKoTable = true;
    QString Name = QStringLiteral("Щит");
    QString KoTableName = QStringLiteral("\\KOdnovremGaz.xml");
    std::unique_ptr<TELfts12> Lfts12;
    std::unique_ptr<TELfts13> Lfts13;
    std::unique_ptr<TESanitaryEquipment> Sanitary;
    std::unique_ptr<TEPublicBuildings> PublicBuildings;
    TOwnedList<TEHouse> Houses;
    TOwnedList<TEEliteHouse> EliteHouses;
};

class TEBuildings : public TEShieldPower {
    KELVORA_MODEL_CLASS(TEBuildings)
};

class TEApartmentBuildings : public TEBuildings {
    KELVORA_MODEL_CLASS(TEApartmentBuildings)
};

// Group of ordinary flats of a residential building.
class TEHouse : public TEApartmentBuildings {
    KELVORA_MODEL_CLASS(TEHouse)
public:
    int Tag = 0;
    int FlatCount = 1;
    int StoveKind = 1;
    double FlatArea = 0.0;  // m2
    double Kc = 1.0;
    QString SpTableName = QStringLiteral("\\ApartmentsNaturalGaze.xml");

    double GetAreaFactor() const;
};

// Group of flats of increased comfort.
class TEEliteHouse : public TEApartmentBuildings {
    KELVORA_MODEL_CLASS(TEEliteHouse)
public:
    int FlatCount = 1;
    int Tag = 0;
    double FlatPower = 0.0;  // kW per flat; a group left at 0 counts nothing
    double Kc = 1.0;
    bool UseSpTable = false;
    QString SpTableName = QStringLiteral("\\Lighting_7kpk.xml");

    double GetKc();
    double GetPower();
    // A group with flats and a declared power; any other counts nothing.
    bool Counts() const { return FlatCount > 0 && FlatPower > 0.0; }
};

// Load of a public building: its lighting and socket networks and one
// power line per SP 31-110-2003 consumer category.
class TEPublicBuildings : public TEBuildings {
    KELVORA_MODEL_CLASS(TEPublicBuildings)
public:
    TEPublicBuildings();
    ~TEPublicBuildings() override;

    // Slots 11-12.
    virtual double GetActivePower();
    virtual double GetReactivePower();

    // Position in Lines of a consumer category 1-5, 7-17; -1 for any other.
    static int LineIndex(int category);

    QString LightingSpTableName = QStringLiteral("\\Lighting_1.xml");
    std::unique_ptr<TELightingNetwork> LightingNetwork;
    std::unique_ptr<TEWallPlugNetwork> WallPlugNetwork;
    // Entry i: the line of the i-th category in the order 1-5, 7-17 (no 6).
    std::array<std::unique_ptr<TEPowerEquipment>, 16> Lines;
};

// The first flat group of the list with that tag; nullptr when none.
TEHouse* FindHouse(const TOwnedList<TEHouse>& list, int tag);
TEEliteHouse* FindEliteHouse(const TOwnedList<TEEliteHouse>& list, int tag);

class TEWallPlugNetwork : public TEPublicBuildings {
    KELVORA_MODEL_CLASS(TEWallPlugNetwork)
public:
    double GetInstalledPower() const;
    double GetActivePower() override;
    double GetReactivePower() override;

    int Count = 1;
    double UnitPower = 0.06;  // kW per socket
    double Cos = 1.0;
    double Kc = 0.2;
};

class TELightingNetwork : public TEPublicBuildings {
    KELVORA_MODEL_CLASS(TELightingNetwork)
public:
    double GetKc();
    double GetActivePower() override;
    double GetReactivePower() override;

    double InstalledPower = 0.0;  // kW; left without a power it counts nothing
    double Cos = 1.0;
    double Kc = 1.0;
    bool UseSpTable = true;
};

// Base of the power-consumer loads of a building.
class TEPowerEquipment : public TEShieldPower {
    KELVORA_MODEL_CLASS(TEPowerEquipment)
public:
    // Slots 11-13.
    virtual double GetActivePower();
    virtual double GetFullPower();
    virtual double GetReactivePower();
    // The item's cos (1 for the base); the addition refuses a cos of 0.
    virtual double GetCos() const { return 1.0; }
};

class TESanitaryEquipment : public TEPowerEquipment {
    KELVORA_MODEL_CLASS(TESanitaryEquipment)
public:
    double GetKc();
    double GetActivePower() override;
    double GetFullPower() override;
    double GetReactivePower() override;

    int Count = 1;
    double InstalledPower = 0.0;  // kW; left without a power it counts nothing
    double Cos = 1.0;
    double Kc = 1.0;
    bool UseSpTable = true;
    QString SpTableName = QStringLiteral("\\SanitaryKc.xml");
};

// Lifts of a building up to 12 floors.
class TELfts12 : public TEPowerEquipment {
    KELVORA_MODEL_CLASS(TELfts12)
public:
    double GetKc();
    double GetActivePower() override;
    double GetFullPower() override;
    double GetReactivePower() override;

    int Count = 1;
    double UnitPower = 0.0;  // kW; lifts left without a power count nothing
    double Cos = 1.0;
    QString SpTableName = QStringLiteral("\\PowerEquipment_6_L_1_12.xml");
};

// Lifts of a building of 12 floors and more.
class TELfts13 : public TEPowerEquipment {
    KELVORA_MODEL_CLASS(TELfts13)
public:
    double GetKc();
    double GetActivePower() override;
    double GetFullPower() override;
    double GetReactivePower() override;

    int Count = 1;
    double UnitPower = 0.0;  // kW; lifts left without a power count nothing
    double Cos = 1.0;
    QString SpTableName = QStringLiteral("\\PowerEquipment_6_L_12_Next.xml");
};

// Power-consumer line of one SP 31-110-2003 category of a public building.
#define KELVORA_LINES_POWER_CLASS(Name)  \
    class Name : public TEPowerEquipment { \
        KELVORA_MODEL_CLASS(Name)          \
    public:                                \
        double GetKc();                    \
        double GetCos() const override { return Cos; } \
        double GetActivePower() override;  \
        double GetReactivePower() override; \
        int Count = 1;                     \
        double InstalledPower = 0.0;       \
        double Cos = 1.0;                  \
        double Kc = 1.0;                   \
        bool UseSpTable = true;            \
    };

KELVORA_LINES_POWER_CLASS(TELinesPower1)
KELVORA_LINES_POWER_CLASS(TELinesPower2)
KELVORA_LINES_POWER_CLASS(TELinesPower5)
KELVORA_LINES_POWER_CLASS(TELinesPower7)
KELVORA_LINES_POWER_CLASS(TELinesPower8)
KELVORA_LINES_POWER_CLASS(TELinesPower9)
KELVORA_LINES_POWER_CLASS(TELinesPower10)
KELVORA_LINES_POWER_CLASS(TELinesPower11)
KELVORA_LINES_POWER_CLASS(TELinesPower12)
KELVORA_LINES_POWER_CLASS(TELinesPower13)
KELVORA_LINES_POWER_CLASS(TELinesPower14)
KELVORA_LINES_POWER_CLASS(TELinesPower15)
KELVORA_LINES_POWER_CLASS(TELinesPower16)
KELVORA_LINES_POWER_CLASS(TELinesPower17)

#undef KELVORA_LINES_POWER_CLASS

class TELinesPower3 : public TEPowerEquipment {
    KELVORA_MODEL_CLASS(TELinesPower3)
public:
    double GetCos() const override { return Cos; }
    double GetKc();
    double GetActivePower() override;
    double GetReactivePower() override;
    int Count = 1;
    double InstalledPower = 0.0;  // kW; left without a power it counts nothing
    double Cos = 1.0;
    double Kc = 1.0;
    bool UseSpTable = true;
    QString SpTableName = QStringLiteral("\\PowerEquipment_3_xv.xml");
};

class TELinesPower4 : public TEPowerEquipment {
    KELVORA_MODEL_CLASS(TELinesPower4)
public:
    double GetCos() const override { return Cos; }
    double GetKc();
    double GetActivePower() override;
    double GetReactivePower() override;
    int Count = 1;
    double InstalledPower = 0.0;  // kW; left without a power it counts nothing
    double Cos = 1.0;
    double Kc = 1.0;
    double SharePercent = 100.0;
    bool UseSpTable = true;
    bool HasMotorsOver30kW = false;

    // The category 4 table chosen by the share and the motors over 30 kW.
    QString GetTableName() const;
};
