#pragma once
// The cable journal's reading of one line's cable: what a row takes from the
// cable's catalogue record, the lengths one cable takes, the length and the
// cores-and-section text of the line, and the update of a line's row after
// its route or count changed. Every writer of the journal (the rebuild after
// opening a project, the trunk chains, the switchboard wizard and the set-up
// wizard's cable choice) counts by these.
#include <QString>

class TDataSet;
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

    static TJournalCable Read(TTable* cableTable);
};

namespace CableJournalLine {

// The lengths of its record one cable of the line of the row takes: a
// single-core cable or wire one per conductor the line is laid with
// (LineNeeds::RunsPerCable), a busbar its phase bars and its PEN bar, any
// other line 1.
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
// One end of the journal row key rewritten: the beginning where the line's
// far end supplies it, else its end. Nothing without that row.
void SetEnd(int key, const QString& text, int shieldId, bool supplies);
// The marking of the journal row key rewritten. Nothing without that row.
void SetMarking(int key, const QString& marking);
// The journal row key deleted (its line is gone). Nothing without that row.
void Remove(int key);

}  // namespace CableJournalLine
