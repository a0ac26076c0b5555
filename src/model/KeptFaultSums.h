#pragma once
#include <QList>
#include <QtGlobal>

#include <optional>

// The sums of a feeder's fault path with its lines' conductors heated by the
// fault (the minimum currents'), kept beside the cold sums of the same walk.
// The short-circuit calculation walks a feeder's path once for both; a
// reader of a minimum current finds both here as long as the feeder's row
// is unchanged since the walk wrote it (its version), or holds again the
// cold sums they were walked with; the catalogue has not changed since (the
// project base's generation) and the model is the one they were walked in
// (a model cleared or built drops them all). Otherwise the reader reads the
// row, or walks again.
namespace KeptFaultSums {

// Milliohms, without the system's reactance.
struct TSums {
    double R1 = 0.0, X1 = 0.0, R0 = 0.0, X0 = 0.0;
    bool operator==(const TSums&) const = default;
};

struct TWalk {
    TSums Cold;
    TSums Heated;
};

// `rowVersion` is the feeder row's version (TDataSet::RecordVersion) once
// the walk's cold sums are written into it.
void Keep(int fiderRowId, quint64 rowVersion, const TSums& cold, const TSums& heated, qint64 catalogueGeneration);
// Both sums of the walk kept for the row when the row has not changed since
// (the same version, never 0) under this generation of the catalogue: its
// cold sums are then the kept ones, and the row's values need no reading.
std::optional<TWalk> Kept(int fiderRowId, quint64 rowVersion, qint64 catalogueGeneration);
// The walk kept for the row when it was walked with these cold sums (the
// row's own) under this generation of the catalogue: a row written since,
// in other fields or with the same sums. The walk then goes with the row's
// present version, so the next reader finds it by Kept.
std::optional<TWalk> Matching(int fiderRowId, const TSums& cold, quint64 rowVersion, qint64 catalogueGeneration);
void Clear();

// The cold sums the current row of the element table holds (RDirect,
// XDirect, RNull, XNull); none when any is null.
std::optional<TSums> SumsOfRow();

// The cold sums of the current row, the feeder's, with the heated sums of
// the walk kept with them: found by the row's version, else by the row's
// sums (Kept, then Matching). None when a sum is null.
struct TRowSums {
    TSums Cold;
    std::optional<TSums> Heated;
    quint64 RowVersion = 0;
};
std::optional<TRowSums> OfCurrentRow(int fiderRowId, qint64 catalogueGeneration);

// A run that has written every result vouches for the walks it kept: each
// one its row still holds is sealed with the element table's version
// (TDataSet::DataVersion) at the run's end. Until the table changes, a
// reader takes a sealed walk as the row's sums without reading the row.
void SealWith(int fiderRowId, quint64 dataVersion);
std::optional<TWalk> Sealed(int fiderRowId, quint64 dataVersion, qint64 catalogueGeneration);
// The rows with a kept walk, in the order they were kept.
QList<int> KeptRows();

// The cold sums of the feeder's row with the heated ones kept with them: a
// sealed walk while the element table is as the run left it, else the
// row's (the table then on it, OfCurrentRow). None when the row is missing
// or a sum null.
std::optional<TRowSums> OfRow(int fiderRowId, qint64 catalogueGeneration);

}  // namespace KeptFaultSums
