#pragma once
// One lookup in an SP 31-110-2003 coefficient table for the building loads:
// the table is loaded into SpParameterForm's shared dataset, the key found
// with TSpParameterForm::FindSpTableKey and the value field read. Nothing is
// cached. A missing or unreadable file raises the dataset's file error,
// which names the file.
#include <QString>

#include <optional>

class TSpParameterForm;

namespace SpTableLookup {

// SpParameterForm; a Russian error when the program has not created it.
TSpParameterForm& Form();

// The value at the key; nothing when the table has no row for it.
std::optional<double> Value(const QString& fileName, const QString& keyField, double key,
                            const QString& valueField);

// tan φ of a cos: √(1/cos² − 1) for a cos in (0, 1], 0 for any other cos
// (AddToProject refuses a building whose items carry a cos of 0 before any
// power is summed).
double TanOf(double cos);

}  // namespace SpTableLookup
