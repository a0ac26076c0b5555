#pragma once
// One lookup in an SP 31-110-2003 coefficient table for the building loads:
// the table is loaded into SpTables' shared dataset, the key found
// with TSpTables::FindSpTableKey and the value field read. Nothing is
// cached. A missing or unreadable file raises the dataset's file error,
// which names the file.
#include "model/DefaultCoefficients.h"

#include <QString>

#include <limits>
#include <optional>

class TSpTables;

namespace SpTableLookup {

// SpTables; a Russian error when the program has not created it.
TSpTables& Form();

// The value at the key; nothing when the table has no row for it.
std::optional<double> Value(const QString& fileName, const QString& keyField, double key,
                            const QString& valueField);

// The coefficient at the key, or `fallback` when the table has no row for
// it (Value gives nothing); a fallback taken is added to the record that a
// TDefaultsRecording keeps open, as "coefficient" (Кс, Ко …) of the table,
// named by `quantity` (the user's own count) when one is given, else by the
// key. The SP run names a flats' table by the count it looked up, so a
// building's note and the bus's note of one table read, and merge, alike.
double Coefficient(const QString& fileName, const QString& keyField, double key, const QString& valueField,
                   const QString& coefficient, double fallback,
                   double quantity = std::numeric_limits<double>::quiet_NaN());

// Kc of a table keyed on a count of consumers (TSpTables::
// RoundCountToTableKey), 1 when the table has no row for the key.
double CountKc(const QString& fileName, int count);

// While one lives, every fallback that Coefficient takes is added to `into`:
// a building's design load is worked out once, in the wizard, and the SP run
// that later sums it has only these to say which of its factors no table
// gave. Recordings nest; the innermost one receives.
class TDefaultsRecording {
public:
    explicit TDefaultsRecording(TDefaultCoefficients& into);
    ~TDefaultsRecording();
    TDefaultsRecording(const TDefaultsRecording&) = delete;
    TDefaultsRecording& operator=(const TDefaultsRecording&) = delete;

private:
    TDefaultCoefficients* previous_;
};

}  // namespace SpTableLookup
