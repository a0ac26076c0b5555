#pragma once
#include <QtGlobal>

#include <optional>

// The sums of a feeder's fault path with its lines' conductors heated by the
// fault (the minimum currents'), kept beside the cold sums of the same walk.
// The short-circuit calculation walks a feeder's path once for both; a
// reader of a minimum current finds the heated sums here as long as the
// cold sums its row holds are those they were walked with, the catalogue
// has not changed since (the project base's generation) and the model is
// the one they were walked in (a model cleared or built drops them all).
// Otherwise the reader walks again.
namespace KeptFaultSums {

// Milliohms, without the system's reactance.
struct TSums {
    double R1 = 0.0, X1 = 0.0, R0 = 0.0, X0 = 0.0;
    bool operator==(const TSums&) const = default;
};

void Keep(int fiderRowId, const TSums& cold, const TSums& heated, qint64 catalogueGeneration);
// The heated sums kept for the row, when they were walked with these cold
// sums under this generation of the catalogue.
std::optional<TSums> Heated(int fiderRowId, const TSums& cold, qint64 catalogueGeneration);
void Clear();

}  // namespace KeptFaultSums
