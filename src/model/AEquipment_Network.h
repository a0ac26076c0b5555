#pragma once
#include "model/ModelList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// The object network that mirrors the project element table BDEClient: one
// object per switchboard, feeder, cable line, switching device, supplying
// transformer and consumer group. The objects keep row ids, catalogue ids,
// links and the switchboards' group parameters; every other value is read
// from BDEClient or a catalogue table when an operation runs, so the model
// never goes stale against the project.
//
// Ownership is one owner per object: lists and the fields declared as
// std::unique_ptr own; plain pointers (Shield, ParentShield, DownShield,
// DownInFider, a cable's Fider) are links and own nothing.
//
// Code tells kinds apart by the exact class name (ClassName), by class
// membership (dynamic_cast) and, in the set-up wizard's tree, by NodeKind.

class TEEShield;
class TEInFider;
class TEOutFider;
class TEInFiderShieldKpy;
class TEOutFiderShieldKpy;
class TELWire;
class TEPWire;
class TEEBusWire;
class TEBus;
class TEAutomat;
class TEUzo;
class TEKnifeSwitch;
class TEFuze;
class TEAutomatUzo;
class TEKnifeSwitchAutomat;
class TEKnifeSwitchFuse;
class TETransformer;

// Each class names itself exactly as callers compare it.
#define KELVORA_MODEL_CLASS(Name) \
public:                           \
    QString ClassName() const override { return QStringLiteral(#Name); }

// Abstract root of every model object.
class TLEquipment {
public:
    TLEquipment() = default;
    virtual ~TLEquipment();
    TLEquipment(const TLEquipment&) = delete;
    TLEquipment& operator=(const TLEquipment&) = delete;

    // The exact class name ("TEInFider" for a TEInFider, never a base's).
    virtual QString ClassName() const { return QStringLiteral("TLEquipment"); }

    // Slots 0-4.
    virtual bool AddToProject() = 0;
    virtual void AddTreeNode() = 0;
    virtual int GetId() = 0;
    virtual bool ConnectToFider(int yStep) = 0;
    virtual void CalcLoads() = 0;
};

// True when the object exists and its exact class is the named one.
bool IsExactClass(const TLEquipment* object, const QString& className);

// Holder of three lists; its one stand-alone instance is the model root
// NetworkRoot. Base of switchboards and consumer groups.
class TEShields : public TLEquipment {
    KELVORA_MODEL_CLASS(TEShields)
public:
    TEShields();
    ~TEShields() override;

    bool AddToProject() override;
    void AddTreeNode() override;
    int GetId() override;
    bool ConnectToFider(int yStep) override;
    void CalcLoads() override;

    // In NetworkRoot: every switchboard of the project in ascending row id.
    TOwnedList<TEEShield> Shields;
    // In NetworkRoot: the panels (sub-shields) of the complete switchgear.
    TOwnedList<TEEShield> KpyShields;
    // Never filled.
    TOwnedList<TLEquipment> SpareList;
    // 1 = SP 31-110-2003, 0 = RTM 36.18.32.4-92: the open project's method,
    // asked of the host when asked (SP without a method switch), never kept
    // on the model, so no window's switch has a copy here to go stale.
    int CalcMethod() const;
};

// One set of a switchboard's SP 31-110-2003 group parameters, in the order the
// project file stores them: set 1 belongs to the first input section
// (ParentInFiderIndex 0), set 2 to the second. Lighting and socket groups copy
// the set of their section when they are connected.
struct SpGroupParameters {
    bool LightingByTable = true;
    bool SocketsByTable = true;
    double LightingSpCos = 1.0;
    double SocketsSpCos = 1.0;
    double SocketsKc = 1.0;
    double LightingKc = 1.0;
    double LightingRtmCos = 1.0;
    double SocketsRtmCos = 1.0;
    double SocketsKu = 1.0;
    double LightingKu = 1.0;
    QString LightingTable = QStringLiteral("\\Lighting_7k.xml");
    QString SocketsTable = QStringLiteral("\\WallPlug.xml");
    QString LightingCategory = QStringLiteral("Общежитии коридорного типа");

    bool operator==(const SpGroupParameters&) const = default;
};

// A switchboard, or a panel (sub-shield) of a complete switchgear unit.
class TEEShield : public TEShields {
    KELVORA_MODEL_CLASS(TEEShield)
public:
    TEEShield();
    ~TEEShield() override;

    // The set of a section: 1 gives set 2, any other value set 1.
    SpGroupParameters GetSpGroupParameters(int section) const;
    void SetSpGroupParameters(int section, const SpGroupParameters& parameters);

    // Readers of the switchboard's row and of its input rows, at the call
    // (AEquipment_Records.cpp); a missing row gives the neutral value.
    int GetIndexFiderMainShield();  // -1 for the main switchboard or a missing row
    QString GetAlias();
    QString GetCaption();  // Alias + " (" + Name + ")"
    QString GetName();
    bool IsSection();
    bool IsMainShield();
    int GetType();  // -1 when missing
    // The first input's row; without one the switchboard's own row.
    QString GetInput1MarkingCable();
    QString GetInput2MarkingCable();
    // Gives the caller's row back; -1.0 when missing.
    double GetInput1LengthRoute();
    double GetInput2LengthRoute();

    int id = 0;
    int X = 0;
    int Y = 0;
    int XConnect = 0;
    int YConnect = 0;
    int CountCable = 1;
    int NodeKind = 0;
    int idWireTable = 0;
    bool IsKpySubShield = false;
    bool isMainMagistral = false;
    bool isMagistral = false;
    TEEShield* ParentShield = nullptr;  // link
    TOwnedList<TEOutFiderShieldKpy> KpyOutFiders;
    TOwnedList<TEInFider> InFiders;
    TOwnedList<TEInFiderShieldKpy> KpyInFiders;
    TOwnedList<TEOutFider> OutFiders;

private:
    // Made at the first Set of values other than the defaults: every feeder,
    // cable and device object derives from this class and never has sets,
    // and a switchboard without them answers the defaults.
    std::unique_ptr<std::array<SpGroupParameters, 2>> spGroupSets_;
};

// Base of feeders, cables, switching devices and power sources. It carries
// the switchboard fields it inherits at their constructor values.
class TEFider : public TEEShield {
    KELVORA_MODEL_CLASS(TEFider)
public:
    TEFider();
    ~TEFider() override;

    // Slots 5-19.
    virtual int GetRowId();
    virtual int GetShieldId();
    virtual int GetNumber();
    virtual double GetPp();
    virtual double GetIp();
    virtual bool HasConsumers();
    virtual QString GetCommutationText();
    virtual QString GetNameText();
    virtual QString GetCountPhaseText();
    virtual QString GetPhaseText();
    virtual QString GetConnectionText();
    virtual QString GetEquipmentText();
    virtual QString GetRouteText();
    virtual void FillPhaseChoices(QStringList& choices);
    // Switching-device kind (dcComutation); 7 = no device.
    virtual int GetCommutationKind();
};

// The slots 5-19 every feeder class answers itself (identity and loads in
// AEquipment_FiderLoads.cpp, texts in AEquipment_Texts.cpp), with the bodies
// of slots 19 and 17 that callers also reach directly.
#define KELVORA_FIDER_SLOTS                               \
    int GetRowId() override;                              \
    int GetShieldId() override;                           \
    int GetNumber() override;                             \
    double GetPp() override;                              \
    double GetIp() override;                              \
    bool HasConsumers() override;                         \
    QString GetCommutationText() override;                \
    QString GetNameText() override;                       \
    QString GetCountPhaseText() override;                 \
    QString GetPhaseText() override;                      \
    QString GetConnectionText() override;                 \
    QString GetEquipmentText() override;                  \
    QString GetRouteText() override;                      \
    void FillPhaseChoices(QStringList& choices) override; \
    int GetCommutationKind() override;                    \
    int ReadCommutationKind();                            \
    QString RouteText();

// Incoming feeder of a switchboard.
class TEInFider : public TEFider {
    KELVORA_MODEL_CLASS(TEInFider)
public:
    TEInFider();
    ~TEInFider() override;
    KELVORA_FIDER_SLOTS
    // Name of the own row; Name of the connected row; Alias of the
    // switchboard of the outgoing feeder it is fed from (empty from a transformer).
    QString GetRowName();
    QString GetSourceName();
    QString GetSourceShieldAlias();


    // Line data of the feeder's cable (AEquipment_LineData.cpp): the cos of
    // the line by the project's method (1 when neither is on or the row is
    // missing) and ActiveResistanceMain / ReactiveResistanceMain of the cable
    // record in ohms per kilometre (0 without a cable table or record; none,
    // the refusal added to `missing`, when the record leaves it empty:
    // TCatalogRecord::Needed).
    double GetLineCos();
    std::optional<double> GetWireActiveResistance(QString& missing);
    std::optional<double> GetWireReactiveResistance(QString& missing);

    int RowId = 0;
    int ShieldId = 0;
    int CountCable = 1;
    int idWireTable = 0;
    int XConnect = 0;
    int YConnect = 0;
    double LengthRoute = 0.0;
    int Number = 0;
    QString ShieldAlias;
    QString TableName;
    std::unique_ptr<TETransformer> Transformer;
    std::unique_ptr<TELWire> ElWire;
    std::unique_ptr<TEPWire> PWire;
    std::unique_ptr<TEEBusWire> EBusWire;
    std::unique_ptr<TEBus> EBus;
    TEEShield* Shield = nullptr;  // link
    // The feeder set (ElFider record) and the device kind (dcComutation)
    // the devices below were made from: a write of the record reads them
    // again.
    int idFiderTable = 0;
    int dcComutation = 0;
    std::unique_ptr<TEAutomat> Automat;
    std::unique_ptr<TEUzo> Uzo;
    std::unique_ptr<TEKnifeSwitch> KnifeSwitch;
    std::unique_ptr<TEFuze> Fuze;
    std::unique_ptr<TEAutomatUzo> AutomatUzo;
    std::unique_ptr<TEKnifeSwitchAutomat> KnifeSwitchAutomat;
    std::unique_ptr<TEKnifeSwitchFuse> KnifeSwitchFuse;
};

// Outgoing feeder of a switchboard.
class TEOutFider : public TEFider {
    KELVORA_MODEL_CLASS(TEOutFider)
public:
    TEOutFider();
    ~TEOutFider() override;
    KELVORA_FIDER_SLOTS


    // Line data of the feeder's cable (AEquipment_LineData.cpp): the cos of
    // the line by the project's method (1 when neither is on or the row is
    // missing) and ActiveResistanceMain / ReactiveResistanceMain of the cable
    // record in ohms per kilometre (0 without a cable table or record; none,
    // the refusal added to `missing`, when the record leaves it empty:
    // TCatalogRecord::Needed).
    double GetLineCos();
    std::optional<double> GetWireActiveResistance(QString& missing);
    std::optional<double> GetWireReactiveResistance(QString& missing);

    int RowId = 0;
    int ShieldId = 0;
    int CountCable = 1;
    int XConnect = 0;
    int YConnect = 0;
    int idWireTable = 0;
    int IndexOutFider = 0;
    double LengthRoute = 0.0;
    int Number = 0;
    QString TableName;
    // The consumer group on the connected row (TELamp, TERozetka, TETechno,
    // TEShieldPower), or none.
    std::unique_ptr<TLEquipment> Consumer;
    std::unique_ptr<TELWire> ElWire;
    std::unique_ptr<TEPWire> PWire;
    std::unique_ptr<TEEBusWire> EBusWire;
    std::unique_ptr<TEBus> EBus;
    TEEShield* Shield = nullptr;      // link: the owning switchboard
    TEEShield* DownShield = nullptr;  // link: the switchboard this feeder feeds
    TEInFider* DownInFider = nullptr; // link: the input of DownShield it is connected to
    // The feeder set (ElFider record) and the device kind (dcComutation)
    // the devices below were made from: a write of the record reads them
    // again.
    int idFiderTable = 0;
    int dcComutation = 0;
    std::unique_ptr<TEAutomat> Automat;
    std::unique_ptr<TEUzo> Uzo;
    std::unique_ptr<TEKnifeSwitch> KnifeSwitch;
    std::unique_ptr<TEFuze> Fuze;
    std::unique_ptr<TEAutomatUzo> AutomatUzo;
    std::unique_ptr<TEKnifeSwitchAutomat> KnifeSwitchAutomat;
    std::unique_ptr<TEKnifeSwitchFuse> KnifeSwitchFuse;
};

// Incoming feeder of a complete-switchgear panel.
class TEInFiderShieldKpy : public TEFider {
    KELVORA_MODEL_CLASS(TEInFiderShieldKpy)
public:
    KELVORA_FIDER_SLOTS

    int RowId = 0;
    int ShieldId = 0;
};

// Outgoing feeder of a complete-switchgear panel.
class TEOutFiderShieldKpy : public TEFider {
    KELVORA_MODEL_CLASS(TEOutFiderShieldKpy)
public:
    KELVORA_FIDER_SLOTS

    int RowId = 0;
    int ShieldId = 0;
    int Number = 0;
};

// Base of the cable objects of a feeder.
class TECustomWire : public TEFider {
    KELVORA_MODEL_CLASS(TECustomWire)
public:
    // Slot 20: the catalogue table of the line.
    virtual QString GetWireClass();
};

// Cable of a feeder (catalogue table ElWire).
class TELWire : public TECustomWire {
    KELVORA_MODEL_CLASS(TELWire)
public:
    QString GetWireClass() override;
    int GetRowId() override;   // the catalogue id
    int GetNumber() override;

    // The cable journal row of the feeder's line (an outgoing feeder to a
    // group or a switchboard, an input fed by a transformer) from this object:
    // rewritten when its key exists, or appended (CableJournalRows.cpp).
    void UpdateJournalRow(TEFider* fider);
    void AppendJournalRow(TEFider* fider);

    // Whether the normative base holds a row of the kind and mark that
    // meets what the feeder's line needs (calc/LineNeeds.h): its current
    // and its device shared by its cables, with the cores of its line.
    static bool CatalogueHasWire(TEOutFider* fider, const QString& kindWord, int mark);

    // The mark and cores-and-section labels of the line on the scheme
    // picture, in white boxes wide enough to blot out the previous cable's
    // name, drawn by the windows through the model's host
    // (editing/CableLabels.cpp). Nothing is drawn without a scheme picture.
    static void DrawOutFiderLabels(TEOutFider* fider, TELWire* wire, const QString& previousName);
    static void DrawInFiderLabels(TEInFider* fider, TELWire* wire, const QString& previousName);
    // The trunk row of a switchboard of a trunk chain from this object:
    // rewritten when its key exists, else appended (CableJournalRows.cpp).
    void WriteMagistralJournalRow(TEEShield* fed);

    int idWireTable = 0;
    int FiderRowId = 0;
    int SourceRowId = 0;
    int AmountVeins = 0;
    int ConductorCount = 0;
    int CountCable = 0;
    double Voltage = 0.0;
    double PossibleLongCurrent = 0.0;
    double LengthRoute = 0.0;
    // Catalogue resistances of the main and PEN cores times the length
    // (ohm), and the unscaled contact resistance.
    double ActiveResistanceMain = 0.0;
    double ReactiveResistanceMain = 0.0;
    double ActiveResistancePEN = 0.0;
    double ReactiveResistancePEN = 0.0;
    double ContactResistanceKZ = 0.0;
    QString Name;
    QString markName;
    int wireMark = 0;  // the record's mark (ElWireMark id) markName and Voltage come from
    QString CountAndSection;
    TEFider* Fider = nullptr;  // link: the feeder that owns the line
};

// Wire of a feeder (catalogue table PWire).
class TEPWire : public TECustomWire {
    KELVORA_MODEL_CLASS(TEPWire)
public:
    QString GetWireClass() override;
    int GetRowId() override;   // the catalogue id
    int GetNumber() override;

    // The cable journal row of the feeder's line (an outgoing feeder to a
    // group or a switchboard, an input fed by a transformer) from this object:
    // rewritten when its key exists, or appended (CableJournalRows.cpp).
    void UpdateJournalRow(TEFider* fider);
    void AppendJournalRow(TEFider* fider);
    // The mark and cores-and-section labels of the line on the scheme
    // picture, in white boxes wide enough to blot out the previous cable's
    // name, drawn by the windows through the model's host
    // (editing/CableLabels.cpp). Nothing is drawn without a scheme picture.
    static void DrawOutFiderLabels(TEOutFider* fider, TEPWire* wire, const QString& previousName);
    static void DrawInFiderLabels(TEInFider* fider, TEPWire* wire, const QString& previousName);
    // The trunk row of a switchboard of a trunk chain from this object:
    // rewritten when its key exists, else appended (CableJournalRows.cpp).
    void WriteMagistralJournalRow(TEEShield* fed);

    int idWireTable = 0;
    int FiderRowId = 0;
    int SourceRowId = 0;
    int AmountVeins = 0;
    int ConductorCount = 0;
    int CountCable = 0;
    double Voltage = 0.0;
    double PossibleLongCurrent = 0.0;
    double LengthRoute = 0.0;
    // Catalogue resistances of the main and PEN cores times the length
    // (ohm), and the unscaled contact resistance.
    double ActiveResistanceMain = 0.0;
    double ReactiveResistanceMain = 0.0;
    double ActiveResistancePEN = 0.0;
    double ReactiveResistancePEN = 0.0;
    double ContactResistanceKZ = 0.0;
    QString Name;
    QString markName;
    int wireMark = 0;  // the record's mark (ElWireMark id) markName and Voltage come from
    QString CountAndSection;
    TEFider* Fider = nullptr;  // link
};

// Bus duct of a feeder (catalogue table EBusWire).
class TEEBusWire : public TECustomWire {
    KELVORA_MODEL_CLASS(TEEBusWire)
public:
    QString GetWireClass() override;
    int GetRowId() override;   // the catalogue id
    int GetNumber() override;

    int idWireTable = 0;
    int FiderRowId = 0;
    QString Name;
};

// Busbar of a feeder (catalogue table EBus).
class TEBus : public TECustomWire {
    KELVORA_MODEL_CLASS(TEBus)
public:
    QString GetWireClass() override;
    int GetRowId() override;   // the catalogue id
    int GetNumber() override;

    int idWireTable = 0;
    int FiderRowId = 0;
    int ConductorCount = 0;
    QString Name;
};

// Base of the switching devices.
class TECustomSwitch : public TEFider {
    KELVORA_MODEL_CLASS(TECustomSwitch)
public:
    // Slots 20-24.
    virtual double GetNominalCurrent();
    virtual double GetCurrentChoice();
    virtual double GetKPic();
    virtual double GetReleaseCurrent();
    virtual void FillCurrentScale(QStringList& scale);
};

// Circuit breaker; SafeAutomat is its ElAutomat id.
class TEAutomat : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEAutomat)
public:
    int GetRowId() override;
    QString GetNameText() override;
    double GetNominalCurrent() override;
    double GetCurrentChoice() override;
    double GetKPic() override;
    double GetReleaseCurrent() override;
    void FillCurrentScale(QStringList& scale) override;

    int SafeAutomat = 0;
};

// Residual-current device; Uzo is its ElUzo id.
class TEUzo : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEUzo)
public:
    int GetRowId() override;
    QString GetNameText() override;
    double GetNominalCurrent() override;
    double GetCurrentChoice() override;
    double GetKPic() override;
    double GetReleaseCurrent() override;
    void FillCurrentScale(QStringList& scale) override;

    int Uzo = 0;
};

// Knife switch; KnifeSwitch is its ElKnifeSwitch id.
class TEKnifeSwitch : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEKnifeSwitch)
public:
    int GetRowId() override;
    QString GetNameText() override;
    double GetNominalCurrent() override;
    void FillCurrentScale(QStringList& scale) override;

    int KnifeSwitch = 0;
};

// Fuse; SafeFuse is its ElFuze id.
class TEFuze : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEFuze)
public:
    int GetRowId() override;
    QString GetNameText() override;
    double GetNominalCurrent() override;
    double GetCurrentChoice() override;
    double GetKPic() override;
    double GetReleaseCurrent() override;
    void FillCurrentScale(QStringList& scale) override;

    int SafeFuse = 0;
};

// Composite devices: they answer nothing themselves, callers ask the parts.
class TEAutomatUzo : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEAutomatUzo)
public:
    TEAutomatUzo();
    ~TEAutomatUzo() override;
    std::unique_ptr<TEAutomat> Automat;
    std::unique_ptr<TEUzo> Uzo;
};

class TEKnifeSwitchAutomat : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEKnifeSwitchAutomat)
public:
    TEKnifeSwitchAutomat();
    ~TEKnifeSwitchAutomat() override;
    std::unique_ptr<TEKnifeSwitch> KnifeSwitch;
    std::unique_ptr<TEAutomat> Automat;
};

class TEKnifeSwitchFuse : public TECustomSwitch {
    KELVORA_MODEL_CLASS(TEKnifeSwitchFuse)
public:
    TEKnifeSwitchFuse();
    ~TEKnifeSwitchFuse() override;
    std::unique_ptr<TEKnifeSwitch> KnifeSwitch;
    std::unique_ptr<TEFuze> Fuze;
};

// Base of the supplying sources.
class TEPowerSource : public TEFider {
    KELVORA_MODEL_CLASS(TEPowerSource)
public:
    // Slots 20-23.
    virtual double GetPower();
    virtual double GetSkzMax();
    virtual double GetSkzMin();
    virtual void SetRowId(int rowId);
};

// Supplying transformer of an incoming feeder.
// Slot 5 answers the transformer row; the power, the short-circuit data and
// SetRowId (slot 23, kept under its slot name for the set-up wizard's
// transformer choice) deal in the ElTransformer id. Its text names it by the
// input it feeds; the name and route getters answer that text.
class TETransformer : public TEPowerSource {
    KELVORA_MODEL_CLASS(TETransformer)
public:
    // "Трансформатор № 1" for the first input (index 0), "№ 2" for any other.
    static QString TextForInput(int indexInFider);

    int GetRowId() override;
    QString GetNameText() override;
    QString GetRouteText() override;
    double GetPower() override;
    double GetSkzMax() override;
    double GetSkzMin() override;
    void SetRowId(int catalogueId) override;

    int RowId = 0;               // BDEClient id of the transformer row
    int idTransformerTable = 0;  // ElTransformer id
    QString Text;                // "Трансформатор № 1" or "Трансформатор № 2"
};

// The cos of a feeder row's line under the project's method: SpCos under
// SP, RtmCos under RTM (each its calculation's design cos Pp/Sp where it
// wrote the row); 1 when neither method is on or the row is missing.
double MethodLineCos(int rowId);
// The design cos of a section's input row, which the transformer's loss
// takes: the method's Pp/Sp where a method wrote it (under RTM the row's
// CosMain is the group's Pс/Sс), else the row's CosMain. Moves the dataset.
double SectionDesignCos(int inputRowId);
