#pragma once
#include "model/AEquipment_Network.h"

#include <memory>
#include <optional>

// What hangs on a feeder: its cable object, its switching device (catalogue
// ids refreshed from the feeder's ElFider record), the transformer it is
// fed from, the technological consumer behind it, and the catalogue data of
// its line. Every answer reads the rows at the call; anything missing gives
// the fixed default named beside the operation, never an error.

// --- Equipment and consumer (AEquipment_Lookups.cpp) ---

// The first cable object of an incoming or outgoing feeder (ElWire, PWire,
// EBusWire, EBus in that order); nullptr for any other class.
TECustomWire* GetFiderWire(TEFider* fider);
// The device the model holds for the row's dcComutation (its ids are the
// ElFider record's as last read); nullptr for kind 7, a missing row or an
// empty slot. Writes nothing: who edits the record rereads the row.
TECustomSwitch* GetFiderSwitchDevice(TEFider* fider);
// A transformer for a feeder connected to a transformer row (Type 3): RowId
// the row, idTransformerTable its ElTransformer id. The caller owns it.
std::unique_ptr<TETransformer> GetFiderTransformer(TEFider* fider);

bool IsFiderEngineConsumer(TEFider* fider);       // false
int GetFiderTechnoType(TEFider* fider);           // 0
double GetFiderKEngineMechanism(TEFider* fider);  // 0.0
int GetFiderStateWorkingEngine(TEFider* fider);   // 0
// Starting current of a motor or complex load, A; 0.0 when it has none.
double GetFiderTechnoData(TEFider* fider);
bool GetFiderStartItself(TEFider* fider);             // false
bool GetFiderPossibilityStartItself(TEFider* fider);  // false

// Rated current P·1000 / (U·η·cos φ), with √3 for three phases, in single
// precision; 0 for another phase count or an efficiency, cos or voltage
// that is not above 0 (never an infinity or NaN).
float CalcRatedCurrent(int countPhase, double kpd, double cos, double power, double voltage);

// --- Line cable data (AEquipment_Lookups_Lines.cpp) ---

QString GetLineWireSizeText(TEFider* fider);     // CountAndSection, Name for bus lines; ""
QString GetLineWireMarkName(TEFider* fider);     // markName of the record's wireMark; ""
int GetLineWireVeins(TEFider* fider);            // AmountVeins; 0
double GetLineWirePermissibleCurrent(TEFider* fider);  // PossibleLongCurrent; 0.0 (also when the record leaves it empty)
// The same for a check that must not take an empty one as 0 A: none, the
// refusal (TCatalogRecord::Needed) added to `missing`, when the record
// leaves it empty; 0.0 without a table or record.
std::optional<double> LineWirePermissibleCurrent(TEFider* fider, QString& missing);
double GetLineWireSection(TEFider* fider);       // SectionVein of ElWire / PWire; 0.0
double GetLineWirePenSection(TEFider* fider);    // SectionVeinPEN (ElWire; SectionVein when it has no thin core), SectionVein (PWire); 0.0
QString GetLineMarkingCable(TEFider* fider);     // the row's MarkingCable; ""
int GetLineCableCount(TEFider* fider);           // the row's CountCable; 0
