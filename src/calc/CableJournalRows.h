#pragma once
// Texts of a cable journal row of the automatic cable choice.
#include <QString>

struct TJournalCableTexts {
    QString CountAndSectionVoltage;
    QString Length;
};

// The journal's length of a line, the one rule of every writer of the
// journal (the cable choice, the set-up and switchboard wizards, the rebuild
// after an open): the route times its cables times the runs one cable takes
// (a single-core cable or wire one per conductor, LineNeeds::RunsPerCable),
// as the bill of materials counts it.
double JournalLineLength(double route, int cables, int runs);
// "n(k(s))" for single-core cable or wire (k its runs), else "n(s)": a line
// of n cables as the journal writes it before the voltage, and as the
// scheme labels a line laid in parallel cables.
QString CountAndSection(int count, int conductors, const QString& section, bool singleCore);
// "n(k(s)) v" for single-core cable or wire (k its runs), else "n(s) v".
QString JournalCountAndSection(int count, int conductors, const QString& section, const QString& voltage,
                               bool singleCore);

// JournalCountAndSection and JournalLineLength of a cable or wire line of
// `count` cables on `route` metres; the numbers as the program writes reals
// (FormatReal).
TJournalCableTexts JournalCableTexts(int count, int conductors, const QString& section, double voltage,
                                     double route, bool singleCore);

// One end of a journal line: the element's name and its row id (0 when the
// text names no switchboard or consumer of the project, a transformer).
struct TJournalLineEnd {
    QString Text;
    int Id = 0;
};

// The end that supplies input number `input` of switchboard `shieldId`, the
// input's row connected to row `connection`: the transformer, or the
// switchboard of the feeder it is connected to. A trunk's input rows are
// chained to the next member's, so a trunk's lines are read from the trunk
// instead: a member's run begins at the member before it (ParentShield),
// the head's line at the switchboard of the feeder that feeds the trunk.
// Moves the element table's cursor.
TJournalLineEnd InputSupply(int shieldId, int input, int connection);
