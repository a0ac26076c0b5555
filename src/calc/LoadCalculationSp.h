#pragma once
#include "model/DefaultCoefficients.h"
#include "calc/LoadCalculationRun.h"
#include "model/ElementRows.h"
#include "model/LineContent.h"
#include "calc/SpList.h"

#include <QHash>
#include <QStringList>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TClientDataSet;
class TTable;

// The design loads of a project after SP 31-110-2003: a result tree of
// SpList roots (consumer switchboards by main feeder and descending id,
// then the sections of the main switchboard) and the totals written back
// into the element table (ModelBDEClient), where the switchboards upstream
// read them as their rows.
//
// One object is one run. Run() throws on the first failure (a table that
// cannot be read, a value the rules refuse: ELoadRefusal); TEquipment::CalcLoadsSp
// runs it inside LoadRun::AllOrNothing, so a failed run leaves the table
// and the previous tree as they were. Each SP table file is loaded once per
// run.
//
// Numbers: cells are FormatReal texts; the rounded ones go through RoundTo2
// (ties to even). No cell or field receives a NaN or an infinity: a cos is
// P / sqrt(P² + Q²) (1 when both are 0), and a cos that a formula divides
// by must lie in (0, 1].
class TLoadCalculationSp {
public:
    TLoadCalculationSp();
    ~TLoadCalculationSp();
    TLoadCalculationSp(const TLoadCalculationSp&) = delete;
    TLoadCalculationSp& operator=(const TLoadCalculationSp&) = delete;

    // Marks consumers, calculates every consumer switchboard and section and
    // answers the roots (the caller owns them).
    QList<SpList*>* Run();

    // --- The pass over section k of switchboard S (rows appended to list) ---
    void CalcShieldLoadsSp(QList<SpList*>& list, int shieldId, int section);

    // Technological rows: groups with equal equipment merge, Kc by count.
    bool CollectTechnoLoadsSp(QList<SpList*>& list, int shieldId, int section);
    void AddTechnoRowsSp(QList<SpList*>& entries, QList<SpList*>& list, int shieldId);
    // The one lighting row: Kc by the installed power.
    bool AddLightingRowSp(QList<SpList*>& list, int shieldId, int section);
    // One row per socket group: Kc by the socket count.
    bool CollectSocketLoadsSp(QList<SpList*>& list, int shieldId, int section);
    void AddSocketRowsSp(QList<SpList*>& entries, QList<SpList*>& list, int shieldId);
    // Rows of the switchboards fed from the section (trunks, building loads).
    bool AddConsumerShieldRowsSp(QList<SpList*>& list, int shieldId, int section);
    // The totals row "Итого: силовая нагрузка" and the write-back.
    void AddShieldTotalsSp(QList<SpList*>& list, int shieldId, bool socketRows, bool lightingRows,
                           bool technoRows, bool shieldRows, int section);

    // A connected outgoing feeder of the section and the row it feeds.
    struct SectionFider {
        int FiderId = 0;
        int ChildId = 0;
        int ChildType = 0;
    };
    // The feeders of section k of switchboard S, ascending by index, read
    // from that switchboard's rows alone.
    static QList<SectionFider> SectionFiders(int shieldId, int section);
    // The same from rows read (every switchboard's in one walk for a run,
    // which writes load fields only, never which feeders a section has):
    // for each index below the switchboard's count, the row a search on
    // (S, index) finds, when it is connected, on the section and feeds a
    // row that exists. anyRowsCount: the count of the row S whatever its
    // kind; else a row that is no switchboard has none.
    static QList<SectionFider> SectionFiders(const ElementRows& rows, int shieldId, int section, bool anyRowsCount);

    // Kc of the table under the rounded key; 1 when the table has no row
    // for it, which the run then records among its defaults.
    // `quantity`: the load's own (kW, count) the key was rounded from, named by a default's note.
    double TableKc(const QString& tableFile, const QString& keyField, double key,
                   double quantity = std::numeric_limits<double>::quiet_NaN());
    // The value field of the table under the rounded key; fallback (recorded
    // among the run's defaults under the coefficient's name, with the load's
    // own quantity) when the table has no row for it.
    double TableValue(const QString& tableFile, const QString& keyField, double key, const QString& valueField,
                      const QString& coefficient, double fallback,
                      double quantity = std::numeric_limits<double>::quiet_NaN());
    // The defaults behind a building's stored design load (kept in its
    // row's makeup, TBuildingMakeup::Defaults), recorded as the run's own.
    void AddBuildingDefaults(int buildingRowId);

    // The coefficients of the last Run() that the tables did not give.
    const TDefaultCoefficients& Defaults() const { return Defaults_; }

private:
    // What rows first .. end-1 of a section sum to: their contents added
    // and combined (LineLoad::Combine: P by the phase rule, flats counted
    // again for the line, never below what the line feeds, fedBelow too).
    struct Sum {
        int Count = 0;
        double Installed = 0.0;
        double LoadA = 0.0, LoadB = 0.0, LoadC = 0.0;
        double P = 0.0, Q = 0.0;
        LineLoad::Content Content;
        LineLoad::Result Line;
    };
    Sum SumRows(const QList<SpList*>& rows, int first, int end, int phases,
                const QList<LineLoad::FedLoad>& fedBelow = {});
    // The totals row of a sum; null for a sum without load.
    static SpList* TotalsRow(const Sum& sum, int phases);
    LineLoad::Tables FlatTables();
    // The trunks fed from the section being calculated.
    QList<LoadCalculationRun::TrunkChain> Chains_;
    // The totals of each trunk run by its first row, summed from the far end
    // (each run never below the one after it); answers the head runs and
    // adds a note for each run the floor decided.
    QHash<int, std::shared_ptr<const SpList>> ChainRuns_;
    QList<LineLoad::FedLoad> SumChainRuns(const QList<SpList*>& list, int phases, QStringList& notes);
    void WriteChainTotals();
    // What each consumer board's pass counted of flats, held loads and
    // lifts, for the row that stands for it upstream.
    QHash<int, LineLoad::Content> BoardContent_;

    using Equipment = LoadCalculationRun::TechnoEquipment;
    LoadCalculationRun::TEquipmentRecords Equipment_;
    const Equipment* EquipmentRecord(int id) { return Equipment_.Record(id); }

    QList<SpList*>* Roots_ = nullptr;
    QString Title_;  // the switchboard (section) being calculated, for messages
    // The feeders of the section being calculated, found once per pass.
    int FidersShield_ = -1;
    int FidersSection_ = -1;
    QList<SectionFider> Fiders_;
    std::optional<ElementRows> Rows_;  // the run's feeders
    const QList<SectionFider>& FidersOf(int shieldId, int section);
    QHash<QString, TClientDataSet*> Tables_;
    TDefaultCoefficients Defaults_;
    QString TableDir_;

    void CalcConsumerShields(const TConsumerMarking::ShieldOrder& order);
    // Runs the section pass under the title; a failure names the switchboard.
    QList<SpList*>* CalcRoot(const QString& title, int shieldId, int section);
    void CalcMainSections();
    void WriteSectionLosses(SpList& root, int inputId);
    // A board of one consumer shows the consumer's own cos, Sp, Ip and Qp
    // where they are its phases' (`take`: the phase rule adds nothing to
    // the phases' sum); elsewhere its totals stand on its phases. The
    // consumer's cos is checked either way.
    void ApplySingleConsumer(SpList& totals, int shieldId, int section, bool groupRows, bool shieldRows,
                             int lastGroup, int phases);
    void ApplyGroupValues(SpList& totals, int groupId, int phases, bool take);
    void WriteBack(const SpList& totals, int shieldId, int section);
    QString GroupPlace(int groupId) const { return LoadCalculationRun::GroupPlace(groupId, Title_); }
    void CheckCos(double cos, int groupId) const { LoadCalculationRun::CheckCos(cos, groupId, Title_); }
};
