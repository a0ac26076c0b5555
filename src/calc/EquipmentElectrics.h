#pragma once
#include "model/CatalogRecords.h"
#include "calc/LineScope.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace TrunkChain {
struct TShare;
}

class TTable;
class TCalcFailures;
class TSupplyPathRun;
class TEOutFider;

// The short-circuit and voltage-loss calculations of the Equipment object,
// which inherits them (so they are reached as TEquipment::CalcShortCircuit,
// TEquipment::ShortCircuitCurrent3 and the like); the network model and the
// set-up wizard use the same formulas. They need no window: they read the
// project element table the model mirrors (ModelBDEClient), the network
// model and the project base's catalogue tables, and write only the result
// fields of BDEClient rows.
//
// Units: impedances in milliohms, system short-circuit powers in MVA, line
// voltage in volts, currents in kiloamperes; powers in kW and kVA, line
// impedances in ohms per kilometre, lengths in metres, losses in percent.
//
// A formula that cannot give a number from its data answers no number (an
// empty optional) rather than NaN, infinity or a 0 that would read as a
// result; a zero load gives a zero loss; a cos above 1 counts as 1.
//
// A feeder whose calculation cannot be completed (no cable table for a line
// on its path, no supplying feeder, no main-switchboard input, a loop, data
// that give no number) is named with the element that stopped it in the
// run's failure list when the caller passes one; the short-circuit sums of
// such a feeder are set to null, its voltage losses are left unwritten.
class TEquipmentElectrics {
public:
    // --- Formulas (EquipmentElectrics_Formulas.cpp) ---

    // Line voltages of the short-circuit currents, volts. The maximum
    // currents (what a device must interrupt and withstand; the peak and the
    // arc currents are built on them) take ГОСТ 28249-93's average rated
    // voltage of the 0,4 kV stage. The minimum currents, which the
    // disconnection checks use, keep 380 V: the lower voltage is their safe
    // side (МЭК 60909's c_min 0,95 of 400 V gives the same).
    static constexpr double MaxCurrentVoltage = 400.0;
    static constexpr double MinCurrentVoltage = 380.0;

    // System reactance at the smaller (xcMax) and at the larger (xcMin) of the
    // system powers above 0: U²/(S·1000). One power above 0 serves both; none
    // gives 0 for both. So xcMax >= xcMin whatever order the powers come in.
    static void SystemReactance(double& xcMax, double& xcMin, double skzMax, double skzMin, double u);
    // The two system powers above 0 in order, smaller first (see SystemReactance);
    // 0 for both when neither is above 0.
    static void OrderedSystemPowers(double skzMax, double skzMin, double& smaller, double& larger);
    // The system reactances each set of currents takes: xcMax at the smaller
    // power and MinCurrentVoltage (the minimum currents), xcMin at the larger
    // power and MaxCurrentVoltage (the maximum currents); ГОСТ 28249-93:
    // xc = U²/Sk at the current's own voltage.
    static void FaultSystemReactances(double& xcMax, double& xcMin, double skzMax, double skzMin);

    // Metallic three-phase current U/(Z·√3); 0 for a zero impedance.
    static double ShortCircuitCurrent3(double r, double x, double u);
    // Single-phase current √3·U / loop impedance with
    // Z = √((2R1+R0)² + (2X1+X0)²)/3; 0 for a zero impedance.
    static double ShortCircuitCurrent1(double r1, double x1, double r0, double x0, double u);
    // Reduction factor for the arc resistance (initial moment or steady
    // state) of a fault circuit of impedance √(R² + X²); 0.7 above 700
    // milliohms.
    static double ArcFactor(bool initial, double x, double r);
    // The single-phase (phase–zero) arc current: the metallic current of
    // ShortCircuitCurrent1 times the steady state's arc factor of the fault's
    // own circuit, the loop |2·Z1 + Z0|/3 (ГОСТ 28249-93 takes the factor of
    // the impedance of the fault it reduces, not of the three-phase path).
    static double SinglePhaseArcCurrent(double r1, double x1, double r0, double x0, double u);
    // The largest multiple of 0.0001 whose cube does not exceed x (x >= 0).
    static double CubeRoot(double x);
    // Peak factor 1 + sin φ·exp(−t/Ta); exactly 1 when R or X is 0.
    static double PeakFactor(double r, double x);
    // Peak current i_уд = √2·K_уд·I_п0 (ГОСТ 28249-93) of the initial RMS
    // current I_п0 through R and X; the current's unit.
    static double PeakCurrent(double initial, double r, double x);

    // Conductors heated by the fault, for the minimum currents (ГОСТ 28249-93
    // raises a conductor's resistance by its heating for the minimum
    // current). Its heating rule is bounded from above by the conductor at
    // the short-circuit limit temperature ϑ of its insulation, which the
    // minimum currents take: R_ϑ = R20·(1 + 0,004·(ϑ − 20)).
    static double HeatedResistanceFactor(double limitTemperature);
    // Short-circuit limit temperatures, °C: PVC and rubber insulation 160,
    // XLPE 250 (ГОСТ 31996); an insulation the catalogue does not name takes
    // the highest of them. Bare bars (busbars, bus ducts): aluminium 200,
    // copper 300 (ПУЭ 1.4.16).
    static constexpr double LimitTemperaturePvc = 160.0;
    static constexpr double LimitTemperatureXlpe = 250.0;
    static constexpr double LimitTemperatureUnknown = 250.0;
    static constexpr double LimitTemperatureAluminiumBar = 200.0;
    static constexpr double LimitTemperatureCopperBar = 300.0;

    // Loss of a line of `length` metres carrying P kW at cos: 380 V with
    // 1e5/U², 220 V with 2e5/U², any other voltage 0. No number for a cos
    // not above 0 under load.
    static std::optional<double> LineLossVoltage(double u, double p, double length, double cos, double r, double x);
    // The design powers of a three-phase line's phases A, B, C, kW (their
    // shares count: the load calculations keep them at the phase rule's
    // scale under SP, at another under RTM).
    using TPhasePowers = std::array<double, 3>;
    // A line's return conductor (neutral, PEN), Ω/km.
    struct TNeutral {
        double r = 0.0, x = 0.0;
    };
    // The return conductor of a line's conductor record: its PEN fields, the
    // phase's r and x where the table has none (a core of the phase's
    // section); none, the refusal into `missing` (TCatalogRecord::Needed),
    // when the record leaves one empty.
    static std::optional<TNeutral> LineNeutral(const TCatalogRecord& cable, double r, double x, QString& missing);
    // Each phase's loss of a three-phase line carrying p = 3 × its most
    // loaded phase, % of the phase voltage 380/√3, the phases A, B, C:
    // the projection on the phase's own voltage of its own current's drop,
    // I_k·(r + jx)·L, and of the neutral's, I_N·(r_N + jx_N)·L with I_N the
    // phasor sum of the three phase currents, each phase at the line's tg φ
    // and its share of p/3 (the most loaded at p/3). The neutral's drop
    // lifts the load's star point: it adds to every phase's loop at its own
    // angle, so it is not at the load's angle unless the phases are 2 : 1 : 1
    // alike. Equal phases give each LineLossVoltage; one loaded phase the
    // loop's 2·I·L·(r·cos φ + x·sin φ)/U_ф when r_N = r, x_N = x. No shares
    // above 0: equal phases.
    using TPhaseLosses = std::array<double, 3>;
    static TPhaseLosses PhaseLossVoltages(double p, const TPhasePowers& phases, double length, double tg, double r,
                                          double x, const TNeutral& neutral);
    // The loads of a three-phase line's phases A, B, C at the load
    // calculation's scale (only their shares count): P, and Q where the run
    // wrote each phase's own (LineLoad::RowReactive); none, or none above
    // 0: each phase at the line's tg φ.
    struct TPhaseLoads {
        TPhasePowers P{1.0, 1.0, 1.0};
        std::optional<TPhasePowers> Q;
    };
    // PhaseLossVoltages with each phase at its own reactive load: phase k
    // carries P_k' = p/3 · P_k / max P and Q_k' = p·tg φ/3 · Q_k / max Q
    // (the line's Q = p·tg φ lies on the phases as their own Q does), so
    // phases of one P and different cos are not balanced and the neutral
    // carries their difference. Without Q, Q_k' = P_k'·tg φ.
    static TPhaseLosses PhaseLoadLossVoltages(double p, const TPhaseLoads& phases, double length, double tg,
                                              double r, double x, const TNeutral& neutral);
    // Each phase's loss of a three-phase line (PhaseLoadLossVoltages); no
    // number for a cos not above 0 under load; a cos above 1 counts as 1.
    static std::optional<TPhaseLosses> ThreePhaseLineLosses(double p, const TPhaseLoads& phases, double length,
                                                            double cos, double r, double x, const TNeutral& neutral);
    // A three-phase line's loss: its worst phase's (PhaseLossVoltages), the
    // one whose load sees the lowest voltage. No number for a cos not above
    // 0 under load; a cos above 1 counts as 1.
    static std::optional<double> ThreePhaseLineLossVoltage(double p, const TPhasePowers& phases, double length,
                                                           double cos, double r, double x, const TNeutral& neutral);
    // The phase loads of the line row BDEClient stands on: PowerA–PowerC
    // where any is above 0, with ReactiveA–ReactiveC where the load
    // calculation wrote them; none when the row holds no phase powers.
    static std::optional<TPhaseLoads> RowPhaseLoads();
    // The worst of a path's phases, each phase's drops summed along it.
    static double WorstPhase(const TPhaseLosses& losses);
    // P/Snom; no number for Snom not above 0.
    static std::optional<double> LoadFactor(double snom, double p, double u);
    // (ua + tan φ·ur)·β with ua = ΔPk·100/Snom, ur = √(uk² − ua²); no number
    // for Snom not above 0, uk below ua, or a cos not above 0 under load.
    static std::optional<double> TransformerLossVoltage(double snom, double loadFactor, double lossShortCircuit,
                                                        double kzPower, double cos);
    // U·100/380 − ΔUt − (100 − planned); 0 when nothing is planned.
    static double DisposableLossVoltage(double u, double transformerLoss, double planned);

    // --- Catalogue reads (EquipmentElectrics_Catalog.cpp) ---

    // The record with that id of the table (model/CatalogRecords.h).
    static std::optional<TCatalogRecord> CatalogRecord(TTable* table, int id);

    // The outgoing feeder object of a row: looked for in the switchboard its
    // row names as Parent first, then in the whole model.
    static TEOutFider* OutFiderOfRow(int rowId);

    // --- Short circuit (EquipmentElectrics_ShortCircuit.cpp) ---

    // The project base's table of a line conductor kind (model/CatalogRecords.h).
    static TTable* LineTable(const QString& tableName);

    // The short-circuit limit temperature of the conductor record `id` of a
    // line table: a cable's or a wire's by the insulation its mark names
    // (ElWire/PWire wireMark → ElWireMark → ElWireIsolationMaterial), a
    // bar's by its metal (EBus, EBusWire: copper when its name says so).
    static double ShortCircuitLimitTemperature(TTable* table, int id);

    // The sums of a fault at a feeder (milliohms, without the system).
    struct TFaultSums {
        double R1 = 0.0, X1 = 0.0, R0 = 0.0, X0 = 0.0;
    };

    // Sums the impedance of the supply path of the feeder row and writes
    // RDirect, XDirect, RNull, XNull, Xc_Max, Xc_Min (FaultSystemReactances)
    // on its row and on the row connected to it; false when the path could
    // not be completed (the six fields then null). Within a whole-project
    // run (`paths`), the walk keeps what it reads in the run's state.
    static bool CalcShortCircuit(int fiderId, TCalcFailures* failures = nullptr, TSupplyPathRun* paths = nullptr);
    // The six fields CalcShortCircuit writes made null on that row alone.
    static void ClearFaultSums(int rowId);
    // The sums of the same walk with every line's conductors heated by the
    // fault (HeatedResistanceFactor at ShortCircuitLimitTemperature; devices,
    // contacts, the transformer and the reactances as they are): the sums of
    // the minimum currents. Nothing is written; BDEClient keeps its row. None
    // when the path cannot be completed or the feeder has no cable.
    static std::optional<TFaultSums> HeatedFaultSums(int fiderId);
    // At the end of a run that has written every result: the walks kept
    // for the minimum currents whose rows still hold their sums are sealed
    // (KeptFaultSums::SealWith), so that their readers need not read the
    // rows again while the element table stays as it is.
    static void SealKeptFaultSums();
    // The same for the walks of those rows only (a run over part of the
    // network: the others' seals went with the write that started it).
    static void SealKeptFaultSums(const QList<int>& rows);
    // With BDEClient on a trunk member's row: adds into `sums` the trunk
    // segments from it up to below the head, each with the feed feeder's
    // cable, at 20 °C and heated by the fault (R, R0, X, X0, ContactR,
    // RHeated, R0Heated); false on a chain that loops or one whose conductor
    // record leaves a needed value empty (its refusal then in sums.Missing). The member's share of
    // its trunk's sum (calc/TrunkChain.h), read once for both temperatures.
    static bool SumMagistralImpedance(TrunkChain::TShare& sums);
    // Zero-sequence value of a line from its phase value and its return
    // conductor's (PEN) value: z1 + 3·z_PEN (ГОСТ 28249-93: the phase-zero
    // loop z1 + z_PEN is (2·z1 + z0)/3).
    static double ZeroSequence(double phase, double returnConductor);
    // A line's conductors over `length` metres as the catalogue keeps them:
    // the phase's R and X, the return conductor's (PEN fields) R and X, and
    // the contact resistance; -1 in the catalogue counts as 0, a table
    // without PEN fields gives the phase values (a return conductor of the
    // phase's section); a missing record gives 0. A resistance or reactance
    // the record leaves empty gives the refusal naming the record and the
    // field (TCatalogRecord::Needed), the values then not to be used; an
    // empty text when all were read.
    static QString ReadWireImpedance(TTable* table, double& r, double& rPen, double& x, double& xPen,
                                     double& contactR, double length, int id);
    // The same as the short circuit sums it: R, X and the zero sequence
    // R0, X0 = ZeroSequence of the phase and PEN values (without PEN values
    // R0 = 4·R). Every conductor table keeps the return conductor's own
    // resistances in its PEN fields: this is the one place they become the
    // zero sequence.
    // The refusal as ReadWireImpedance's.
    static QString ReadLineSequences(TTable* table, double& r, double& r0, double& x, double& x0,
                                     double& contactR, double length, int id);
    // R and X of the devices of the feeder row BDEClient stands on, by the
    // switching-device kind. Each of these reads answers the refusal of a
    // needed value its record leaves empty (a device's active resistance, a
    // transformer's four resistances), else an empty text; an empty contact
    // reactance (the catalogue's fuses and knife switches hold none) or a
    // starter's resistance counts 0.
    static QString ReadFiderDeviceImpedance(int kind, double& r, double& x);
    static QString ReadDeviceImpedance(TTable* table, double& r, double& x, int id);
    // How the sums read a contact field ("ActiveResistance",
    // "InductiveResistance") of a switching-device table: not at all, an
    // empty value as none (a fuse's reactance, a starter's resistance: the
    // catalogue holds none), or as a number the record must give (a
    // breaker's and an RCD's both). The catalogue editor asks it whether a
    // record may leave the field empty.
    enum class TContactRead { NotRead, EmptyIsNone, Needed };
    static TContactRead ContactRead(const QString& tableName, const QString& field);
    static QString ReadTransformerImpedance(double& r1, double& r0, double& x1, double& x0, int id);

    // --- Voltage loss (EquipmentElectrics_LossVoltage.cpp) ---

    // The loss from the transformer to the end of the feeder row's line
    // (a consumer's line, a line to a board, which ends at the board's bus;
    // an input: its board's bus), written as LossVoltage on it and on its
    // connected row; when the path cannot be completed nothing, the rows'
    // LossVoltage then null (no loss of an earlier calculation stays).
    // Within a whole-project run (`paths`), the walk keeps what it reads in
    // the run's state.
    static std::optional<double> CalcLossVoltage(int fiderId, TCalcFailures* failures = nullptr,
                                                 TSupplyPathRun* paths = nullptr);
    // The same loss, written nowhere; BDEClient keeps its row.
    static std::optional<double> LossVoltageAt(int fiderId, TSupplyPathRun* paths = nullptr);
    // With BDEClient on a switchboard row: the loss along its trunk up to
    // the head with the trunk cable split over `countCable` cables, each run
    // a three-phase line at the load it carries (ThreePhaseLineLossVoltage);
    // the board's share of its trunk's sum (calc/TrunkChain.h).
    // None, with the refusal in `missing`, when a conductor record of the
    // trunk leaves a needed value empty.
    static std::optional<double> CalcMagistralLossVoltage(int countCable, QString* missing = nullptr);
    // Each phase's share of it: the runs' drops summed phase by phase.
    static std::optional<TPhaseLosses> CalcMagistralLossVoltages(int countCable, QString* missing = nullptr);
    // The loss in the transformer supplying the main switchboard's
    // outgoing feeder k; 0 when the input or transformer is not found, no
    // number when its data give none.
    static std::optional<double> CalcBranchTransformerLossVoltage(int k);
    // The same read from the rows and the catalogue each time.
    static std::optional<double> BranchTransformerLoss(int k);
    // What a transformer's voltage loss reads of its record: rated power,
    // kVA, short-circuit losses, kW, short-circuit voltage, %; none for a
    // missing record or, the refusal added to `missing`, an empty value.
    struct TransformerLossData {
        double Power = 0.0, LossShortCircuit = 0.0, KzPower = 0.0;
    };
    static std::optional<TransformerLossData> ReadTransformerLossData(int id, QString& missing);
    // The refusal of branch k's transformer record when it leaves a value
    // of its loss empty; an empty text otherwise. BDEClient keeps its row.
    static QString BranchTransformerRefusal(int k);
    // Writes DisposableLossVoltage of an outgoing feeder row of branch k;
    // null when the branch's transformer gives no loss.
    static void UpdateDisposableLossVoltage(int fiderId, int k, TCalcFailures* failures = nullptr);
    // Short circuit, loss and disposable loss of every connected outgoing
    // feeder of every switchboard of every branch, and of their inputs; the
    // feeders that could not be calculated go into one message, and their
    // results (the sums and both losses, on the feeder's row and on the
    // consumer or transformer row that shows its line's) are left null, as
    // the message says them not calculated. Each trunk is summed once for
    // the run (TTrunkChainRun).
    static void CalcDisposableLossVoltages();
    // The same into the caller's list (nothing shown); given a branch, only
    // its switchboards and the main switchboard's feeder of that branch.
    static void CalcDisposableLossVoltages(TCalcFailures& failures, std::optional<int> onlyBranch = std::nullopt);
    // The branch of the main switchboard a feeder row lies on: its
    // switchboard's IndexFiderMainShield, or its own position on the main
    // switchboard; none for an input of the main switchboard (every branch
    // hangs from it) or a row not found.
    static std::optional<int> BranchOfFider(int fiderId);
    // After a line's route, cable count or cable changed (`Line`): the run
    // over what the change can move (LineScope: the line and every board
    // whose supply path passes it, each worked as the whole run works it),
    // into the caller's list; where that cannot be told, the line's branch
    // (every branch for a main input). After its devices changed
    // (`Devices`): the branch. Answers the branch the run stayed within,
    // none when it worked beyond one (the motor starts follow it).
    static std::optional<int> CalcLossVoltagesAfterLineChange(int fiderId, TCalcFailures& failures,
                                                              LineScope::TChange change);
    // The same after a device, the feeders that failed shown in one message.
    static void CalcLossVoltagesAfterLineChange(int fiderId);
};

// Why a walk up the supply path stopped, as the run's message names it;
// the rows are named by alias or name (the cursor moves).
namespace WalkStop {
QString RowLabel(int rowId);
QString ShieldMissing(int shieldId);
QString FiderMissing();
QString Loop(int shieldId);
QString TrunkUnfed(int shieldId);
QString NoMainInput(int shieldId);
QString Unfed(int shieldId);
// The reasons of a feeder's line name the feeder, unless it is the line of
// the refused feeder itself (`refused`), which the list names under the
// reason: the flats of a riser without cables are then one reason.
// A line whose cable cannot be read: none chosen (an empty table name), or
// a table name that is no cable table, which is then named.
QString NoCableTable(int fiderId, const QString& tableName, int refused);
// A line whose cos gives no loss under load.
QString NoLineCos(int fiderId, int refused);
}  // namespace WalkStop

// The feeders one run could not calculate, each with the element that
// stopped it; shown as one message at the end of the run. A run of a large
// project may refuse thousands: a refusal is added in constant time and the
// message is made in time linear in them.
class TCalcFailures {
public:
    // The first refusal of a feeder counts; a later one for it is dropped.
    // A reason names what stopped the feeder and never the feeder itself
    // (that is listed under the reason), so that one cause of many feeders
    // is told once.
    void Add(int fiderId, const QString& reason);
    bool IsEmpty() const { return fiders_.isEmpty(); }
    int Count() const { return int(fiders_.size()); }
    // The feeders refused, in the order met.
    const QList<int>& Fiders() const { return order_; }
    // The box's text: "Не рассчитаны ..." and each reason once, first, in
    // the order met; under it a line per switchboard it stopped, naming its
    // feeders by what they feed (CalcFailures.cpp). A list longer than
    // BoxLines lines, or naming more than a line of feeders on one board,
    // is cut to at most BoxLines lines: the first reasons with their counts,
    // the first boards of each, the first feeders of each board, and «и ещё
    // N» for the rest.
    QString Message() const;
    // The whole list when the box's text is cut, for the box's details
    // (where it can be read and copied); empty when the box holds it all.
    QString Details() const;
    // One message box when the list is not empty, the whole list in its
    // details when the box's text is cut.
    void Show() const;

    static constexpr int BoxLines = 40;

private:
    struct TText {
        QString Box;
        QString Details;
    };
    TText Text() const;

    // The reasons in the order met, each with its feeders in the order met.
    QList<QPair<QString, QList<int>>> causes_;
    QHash<QString, qsizetype> causeAt_;
    QSet<int> fiders_;
    QList<int> order_;
};
