#pragma once
#include "calc/ConsumerMarking.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class TTable;

// The driver both design-load runs (SP 31-110-2003 and RTM 36.18.32.4-92)
// walk the element table with: the consumer switchboards and main sections
// in calculation order, the reset of a switchboard that feeds no consumer,
// the write-back places of a switchboard's totals, the trunk below a head,
// the single consumer of a main section, and the place names of refusals.
// What a run calculates and which fields it writes stay in the run; these
// only decide where, in which order, and what a failure is called.
namespace LoadCalculationRun {

// Makes the consumer switchboards' order, marks them in it, runs
// consumerShields over it, marks the consumer sections, runs mainSections;
// the table ends indexed by id.
void MarkAndCalculate(const std::function<void(const TConsumerMarking::ShieldOrder&)>& consumerShields,
                      const std::function<void()>& mainSections);

// "Alias  (Name)" of the current row: the title of a result root.
QString ShieldTitle();

// The switchboards of the run's order (by main feeder and descending id,
// as MarkAndCalculate made it): calc(shieldId) with the table on a consumer,
// reset(shieldId) for any other.
void ForEachConsumerShield(const TConsumerMarking::ShieldOrder& order, const std::function<void(int shieldId)>& calc,
                           const std::function<void(int shieldId)>& reset);

// The consumer sections of the main switchboard: calc(mainId, section,
// inputId, title) with the table on the main switchboard.
void ForEachMainSection(const std::function<void(int mainId, int section, int inputId, const QString& title)>& calc);

// Runs the section pass; a failure is refused under "Щит «title»".
void InShield(const QString& title, const std::function<void()>& pass);

// Edits the first input and the row of the switchboard with clear, each in
// its own Edit/Post.
void ResetShieldLoads(int shieldId, const std::function<void()>& clear);

// Writes the totals of section k of switchboard S: write(false) on the
// switchboard's row and write(true) on the rows of lines that carry them:
// off a trunk the feeder that feeds S (not for the main switchboard), and the
// section's input. Each in its own Edit/Post; the table ends on the switchboard.
void WriteBack(int shieldId, int section, const std::function<void(bool lineRow)>& write);

// The members of the trunk below head (head excluded), each with the table
// on it, until the chain ends or leads back.
void ForEachTrunkMember(int headId, const std::function<void()>& visit);

// A trunk fed from the section being calculated: the feeder of the head,
// each board of the chain with the index of its first row in the section's
// list (rows of the boards after it follow), the end of the chain's rows.
struct TrunkChain {
    int FiderId = 0;
    QList<QPair<int, int>> Boards;
    int End = 0;
};

// The rows of a board fed from the section by fiderId (the table on the
// board) and, when the board heads a trunk, of the boards down the trunk:
// appendRow(phases) appends the current board's row to the section's list,
// for consumer boards only and with the head's phase count; rowCount() is
// the list's length. A trunk of more than one board joins chains.
void AddFedBoardRows(int fiderId, const std::function<int()>& rowCount,
                     const std::function<void(int phases)>& appendRow, QList<TrunkChain>& chains);

// The lines of each trunk carry the chain below them: the head's feeder the
// whole chain, each board's input (the segment that reaches it) that board
// and those after it. totalsWriter(first, end) sums rows first .. end-1 as
// the section sums its rows and gives what writes that sum on a line's row;
// it is called once per board and its writer on each of the board's lines,
// inside Edit/Post.
void WriteChainLines(const QList<TrunkChain>& chains,
                     const std::function<std::function<void()>(int first, int end)>& totalsWriter);

// The consumers of section k of the main switchboard (its input and the
// switchboards its outgoing feeders of the section reach); single is the
// first fed switchboard with one consumer, 0 when none.
int MainSectionConsumers(int shieldId, int section, int& single);

// "Группа «name» щита «title»" for refusals.
QString GroupPlace(int groupId, const QString& title);
// Refuses a cos outside (0, 1] under GroupPlace.
void CheckCos(double cos, int groupId, const QString& title);

// What a run reads of a TechnoEquipment record.
struct TechnoEquipment {
    double Power = 0.0;
    double Duty = 0.0;  // PVEngine
    double Kpd = 1.0;
    bool Intermittent = false;  // StateWorkingEngine 2
    double Ku = 0.0;  // 0 where the base has no such field
    double Cos = 0.0;
    QString Title;  // idText (Name)
};

// The TechnoEquipment records of one run, each read once; null for an id
// the base does not hold. check sees the table on the record before it is
// read (and may refuse it); a refused record is read again next time.
class TEquipmentRecords {
public:
    const TechnoEquipment* Record(int id, const std::function<void(TTable*)>& check = {});

private:
    QHash<int, std::optional<TechnoEquipment>> Records_;
};

}  // namespace LoadCalculationRun
