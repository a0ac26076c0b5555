#pragma once
#include "model/ModelSources.h"

#include <optional>

namespace CatalogRecords {
// The device ids of the project base's ElFider record with that id
// (ProjectBaseCatalog().FiderSwitches), or none. Within a TCatalogRun from
// the run's copy while the base is unchanged, which keeps these four ids of
// each record and not the whole record: a project may give every feeder a
// record of its own.
std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable);
}  // namespace CatalogRecords
