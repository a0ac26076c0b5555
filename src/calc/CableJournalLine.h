#pragma once
// The cable journal's reading of one line's cable: what a row takes from the
// cable's catalogue record, the lengths one cable takes, the length and the
// cores-and-section text of the line, and the update of a line's row after
// its route or count changed. Every writer of the journal (the rebuild after
// opening a project, the trunk chains, the switchboard wizard and the set-up
// wizard's cable choice) counts by these.
#include "model/LineConductors.h"

#include <QSet>
#include <QString>

#include <map>
#include <tuple>

class TClientDataSet;
class TDataSet;
class TField;
class TTable;

// What a cable journal row takes from a cable's catalogue record, read once
// with the table standing on the record: a pass writing many lines of a few
// cables reads each cable once.
struct TJournalCable {
    QString TableName;
    bool Wire = false;  // ElWire or PWire: cores, section and mark
    int AmountVeins = 0;
    int RecordId = 0;  // the record's id in its table
    QString CountAndSection;
    QString MarkName;  // a wire's mark, any other line's Name
    QString Voltage;
    // What the runs of a line take of a cable or wire record
    // (LineNeeds::RunsRecord), read with the rest.
    LineNeeds::TRunsRecord RunsRecord;

    static TJournalCable Read(TTable* cableTable);
};

// What a journal line takes of the BDEClient row keyed as the line, which
// carries its cable: a pass over many lines reads each row once.
struct TJournalLineRow {
    int Id = 0;
    int CountCable = 0;
    double LengthRoute = 0.0;
    QString MarkingCable;
};

namespace CableJournalLine {

// The lengths of its record one cable of the line of the row takes: a
// single-core cable or wire one per conductor the line is laid with
// (LineNeeds::RunsPerCable), a busbar its phase bars and its PEN bar, any
// other line 1.
// phasesOf gives the line's phase count, asked only of a busbar, and
// conductorsOf its conductors (LineNeeds::RowConductors), asked only of a
// single-core record.
template <class PhasesOf, class ConductorsOf>
int Runs(const TJournalCable& cable, PhasesOf phasesOf, ConductorsOf conductorsOf)
{
    if (cable.Wire)
        return cable.RunsRecord.SingleCore ? cable.RunsRecord.Runs(conductorsOf()) : 1;
    if (cable.TableName == QLatin1String("EBus"))
        return LineNeeds::BusbarBars(phasesOf());
    return 1;
}
// The same of the line whose row the dataset stands on.
int Runs(const TJournalCable& cable, TDataSet* row);
// The journal length of a line (JournalLineLength): its cables count for
// cables and wires, a bus duct or a busbar is one line whatever the count.
double Length(const TJournalCable& cable, double route, int countCable, int runs);
// The «count x cores x section, voltage» text of a cable or wire line.
QString CountSectionText(const TJournalCable& cable, int countCable, int conductors);

// The length and text of the journal row journalKey rewritten from the line
// row lineRowId (its route and count) and the cable the table stands on;
// nothing without that row.
void Update(TTable* cableTable, int lineRowId, int journalKey);
// The same for a count changed along a trunk, with the cable read: a bus
// duct's or busbar's text left empty, as Write leaves it.
void Recount(const TJournalCable& cable, int lineRowId, int journalKey);

// The journal row of one line, keyed by rowId (the BDEClient row that
// carries the cable and whose route, count and marking it takes), written
// from the supplying end (begin) to the supplied end (end); a row of that
// key is rewritten. Nothing without the line's row. Every writer of the
// journal goes through it.
void Write(const TJournalCable& cable, int beginId, int endId, int rowId, const QString& beginText,
           const QString& endText);
class TWrittenKeys;

// The journal's rows written through one set of its fields, looked up once:
// a pass writing many lines (the rebuild after an open) writes them all
// through one writer. A row whose values are those it holds already is
// left as it is (no edit, no post).
class TJournalWriter {
public:
    // The journal opened and ordered by "id". Given the keys written, kept
    // since before the journal's first row: a key they do not hold has no
    // row, appended without a search.
    explicit TJournalWriter(const TWrittenKeys* written = nullptr);
    // Write's row of the line of that row, carrying a cable of `runs` runs
    // (Runs).
    void Write(const TJournalCable& cable, const TJournalLineRow& row, int runs, int beginId, int endId,
               const QString& beginText, const QString& endText);

private:
    // CountSectionText, made once per cable record, count and runs: the
    // cables' records do not change while a writer writes.
    QString countSectionText(const TJournalCable& cable, int countCable, int runs);

    TClientDataSet* journal_;
    const TWrittenKeys* appendUnheld_ = nullptr;
    TField* id_;
    TField* markingCable_;
    TField* mark_;
    TField* begin_;
    TField* shieldBegin_;
    TField* end_;
    TField* shieldEnd_;
    TField* countAndSection_;
    TField* length_;
    TField* layMark_;
    TField* layCountAndSection_;
    std::map<std::tuple<QString, int, int, int>, QString> texts_;
};

// While one lives, the keys of the journal rows written (Write, Update,
// Recount) are kept in it: the rebuild after an open takes out the rows it
// did not write.
class TWrittenKeys {
public:
    TWrittenKeys();
    ~TWrittenKeys();
    TWrittenKeys(const TWrittenKeys&) = delete;
    TWrittenKeys& operator=(const TWrittenKeys&) = delete;
    bool Holds(int key) const { return keys_.contains(key); }
    qsizetype Count() const { return keys_.size(); }
    // Keeps the key in the one alive; nothing without one.
    static void Note(int key);

private:
    QSet<int> keys_;
    TWrittenKeys* outer_;
};

// One end of the journal row key rewritten: the beginning where the line's
// far end supplies it, else its end. Nothing without that row.
void SetEnd(int key, const QString& text, int shieldId, bool supplies);
// The marking of the journal row key rewritten. Nothing without that row.
void SetMarking(int key, const QString& marking);
// The journal row key deleted (its line is gone). Nothing without that row.
void Remove(int key);

}  // namespace CableJournalLine
