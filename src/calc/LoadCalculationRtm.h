#pragma once
#include "calc/LoadCalculationRun.h"
#include "calc/RtmList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDataSet;

// The design loads of a project after RTM 36.18.32.4-92 (utilisation
// factor, effective number of consumers nэ and the design-load factor Kp of
// Data/Rtm_Kp.xml): a result tree of RTMList roots (consumer switchboards by
// main feeder and descending id, then the sections of the main switchboard)
// and the 17 load fields written back into the element table
// (ModelBDEClient), where the switchboards upstream read them as their rows.
//
// One object is one run. Run() throws on the first failure (the Kp table is
// not loaded or has no row for an nэ, a cos outside (0, 1], an efficiency
// of 0 or less, a missing number: ELoadRefusal); TEquipment::CalcLoadsRtm
// runs it inside LoadRun::AllOrNothing, so a failed run leaves the table and
// the previous tree as they were. The consumer marking, the section feeders
// and the number texts are those of the SP 31-110-2003 run.
class TLoadCalculationRtm {
public:
    // kpTable: the Kp table (RtmBase); null or closed refuses the run.
    explicit TLoadCalculationRtm(TDataSet* kpTable);
    ~TLoadCalculationRtm();
    TLoadCalculationRtm(const TLoadCalculationRtm&) = delete;
    TLoadCalculationRtm& operator=(const TLoadCalculationRtm&) = delete;

    // Marks consumers, calculates every consumer switchboard and section and
    // answers the roots (the caller owns them).
    QList<RTMList*>* Run();

    // --- The pass over section k of switchboard S (rows appended to list) ---
    void CalcShieldLoadsRtm(QList<RTMList*>& list, int shieldId, int section);
    // Technological entries of the section, merged into rows; Pmax1/Pmin1
    // the largest and smallest rated unit power (before the duty cycle).
    bool CollectTechnoLoadsRtm(QList<RTMList*>& list, int shieldId, int section, double& pmax1, double& pmin1);
    void AddTechnoRowsRtm(QList<RTMList*>& entries, QList<RTMList*>& list, int shieldId);
    bool AddLightingRowRtm(QList<RTMList*>& list, int shieldId, int section);
    bool AddSocketRowRtm(QList<RTMList*>& list, int shieldId, int section);
    // Rows of the consumer switchboards fed from the section (trunks too).
    bool AddConsumerShieldRowsRtm(QList<RTMList*>& list, int shieldId, int section);
    // The totals row "Итого: силовая нагрузка" and the write-back.
    void AddShieldTotalsRtm(QList<RTMList*>& list, int shieldId, int section, bool technoRows, bool shieldRows,
                            bool lightingRow, bool socketRow, double pmax1, double pmin1);

    // nэ brought to a row of the Kp table (1 … 25, 30, 35 … 50, 60 … 100).
    static void SnapEffectiveNumber(int& n);
    // The columns of the Kp table either side of a group's Ki (0.1, 0.15,
    // 0.2, 0.3 … 0.8) and how far Ki lies from the lower towards the upper
    // (0 … 1): Kp is interpolated between them. Up to 0.1 the 0.1 column
    // alone, from 0.8 the 0.8 column alone.
    struct KpColumns {
        QString Lower;
        QString Upper;
        double Share = 0.0;
    };
    static KpColumns KpColumnsAt(double ki);

private:
    // The totals of rows first .. end-1 (the caller owns them); lastGroup
    // and kiText receive the last row's group and Ki text.
    RTMList* SumRows(const QList<RTMList*>& list, int first, int end, int phases, double pmax1, double pmin1,
                     int* lastGroup = nullptr, QString* kiText = nullptr);
    // Raises the totals of rows first .. end-1 to the largest design load of
    // what the line feeds (the rows' own lines and fedBelow) where that is
    // more, Qp, Sp and Ip with it; answers the note that says so, or none.
    static QString ApplyFloor(RTMList& totals, const QList<RTMList*>& list, int first, int end, int phases,
                              const QList<LineLoad::FedLoad>& fedBelow, const QString& line);
    // The trunks fed from the section being calculated.
    QList<LoadCalculationRun::TrunkChain> Chains_;

    using Equipment = LoadCalculationRun::TechnoEquipment;
    LoadCalculationRun::TEquipmentRecords Equipment_;
    const Equipment* EquipmentRecord(int id, int groupId);

    TDataSet* Kp_ = nullptr;
    QList<RTMList*>* Roots_ = nullptr;
    QString Title_;  // the switchboard (section) being calculated, for messages

    void CalcConsumerShields(const TConsumerMarking::ShieldOrder& order);
    QList<RTMList*>* CalcRoot(const QString& title, int shieldId, int section);
    void CalcMainSections();
    void WriteSectionLosses(RTMList& root, int inputId);
    double KpOf(int effectiveNumber, double ki);
    double KpCell(int effectiveNumber, const QString& column);
    // The largest machine of each switchboard calculated in this run, which
    // the switchboards above read with its row.
    QHash<int, TRtmMachine> BoardMachines_;
    RTMList* BoardRow(int phaseCount);
    bool AddGroupRow(QList<RTMList*>& list, int shieldId, int section, int groupType, const QString& name);
    void ApplySingleConsumer(RTMList& totals, int shieldId, int section, bool groupRows, bool shieldRows,
                             int lastGroup, const QString& kiText, int phases);
    void WriteBack(const RTMList& totals, int shieldId, int section);
    QString GroupPlace(int groupId) const { return LoadCalculationRun::GroupPlace(groupId, Title_); }
    void CheckCos(double cos, int groupId) const { LoadCalculationRun::CheckCos(cos, groupId, Title_); }
};
