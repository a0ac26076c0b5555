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
