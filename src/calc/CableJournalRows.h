#pragma once
// Texts of a cable journal row of the automatic cable choice.
#include <QString>

struct TJournalCableTexts {
    QString CountAndSectionVoltage;
    QString Length;
};

// "n(k(s)) v" and L x k for single-core cable, else "n(s) v" and L; the
// numbers as the program writes reals (FormatReal).
TJournalCableTexts JournalCableTexts(int count, int conductors, const QString& section, double voltage,
                                     double length, bool singleCore);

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
