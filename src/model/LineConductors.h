#pragma once
// The conductors a line is laid with, by the earthing rules of the network
// (TN-C-S, the PEN split into N and PE at the main switchboard, the board the
// transformer feeds; ПУЭ 1.7.132, 7.1.13, 7.1.36): the one rule every
// chooser, check, count and document of a line's conductors asks. Part of
// what a line needs (calc/LineNeeds.h), kept here so the model build counts
// by it too.
#include <QString>

#include <optional>

class TDataSet;

namespace LineNeeds {

// The conductors a line is laid with: its phases, an N conductor (a
// three-phase motor has none) and a PE conductor, or, where the line may
// carry one, N and PE as a single PEN of at least the minimum section.
struct TConductors {
    int Phases = 3;
    bool Neutral = true;
    bool PenAllowed = false;
    // L…, N and PE apart.
    int Separate() const { return Phases + (Neutral ? 1 : 0) + 1; }
    // L… and a PEN.
    int WithPen() const { return Phases + 1; }
    // The single-core cables or wires of that core section one cable of the
    // line is laid in, one per conductor: L… and a PEN where the line may
    // keep one and the section allows it, else L…, N and PE apart.
    int SingleCore(double section, bool copper) const;
};

// The cores of one length of a cable or wire record: its main cores and a
// cable's (table "ElWire") thin cores; a wire's record has none of those.
// The one reading of a record's cores for the choice, the check, the model
// build and the catalogue's trees.
struct TCableCores {
    int Main = 0;  // AmountVeins
    int Thin = 0;  // AmountVeinsPEN
    int All() const { return Main + Thin; }
    // A single-core cable or wire is laid one length per conductor.
    bool SingleCore() const { return Main == 1; }
    // The conductors one cable of a line counts: a single-core record one
    // length per conductor the line is laid with (TConductors::SingleCore
    // of the core section and material; conductorsOf asked only then), any
    // other record its cores.
    template <class ConductorsOf>
    int ConductorCount(ConductorsOf conductorsOf, double section, bool copper) const
    {
        return SingleCore() ? conductorsOf().SingleCore(section, copper) : All();
    }
};
TCableCores RecordCores(const QString& tableName, int amountVeins, int amountVeinsPen);
// The same read from the record a catalogue table stands on (a field the
// table lacks counts 0).
TCableCores RecordCores(const QString& tableName, TDataSet* record);

// ПУЭ 1.7.132: a PEN conductor of at least 10 mm² copper or 16 mm²
// aluminium. A material not known counts as aluminium.
bool PenSectionAllowed(double section, bool copper);

// The conductors of a line by the earthing rules: the transformer line to
// the main switchboard may keep its PEN when it is three-phase (ПУЭ 1.7.132);
// every line after it carries N and PE apart (ПУЭ 7.1.36), a three-phase
// motor's line L1–L3 and PE.
TConductors Conductors(int phases, bool transformerLine, bool motor);

// The conductors of the line whose row is that BDEClient row (an outgoing
// feeder's, an input's, a trunk member switchboard's), read from the rows:
// its CountPhase; a transformer line when the row is connected to a
// transformer's row; a motor's when it is connected to a technological
// group whose catalogue type is a motor. BDEClient keeps its row.
TConductors RowConductors(int rowId);

// The row a line's row is connected to (its idConnectionToFider): its Type
// and idConsumerTable.
struct TFarEnd {
    int Type = 0;
    int ConsumerId = 0;
};
// RowConductors' rule for a caller that holds the rows: a line of `phases`
// phases connected to `far` (none: no such row).
TConductors LineConductors(int phases, const std::optional<TFarEnd>& far);

// How many lengths of the cable or wire record (table "ElWire" or "PWire",
// that id) one cable of that row's line is laid in: a single-core record
// one per conductor (TConductors::SingleCore of its core section and its
// mark's material), any other record, or one not found, 1. The bill of
// materials, the journal and the model's objects count a line by it.
int RunsPerCable(int rowId, const QString& tableName, int wireId);
// What RunsPerCable reads of the record: whether it is single-core, and
// then its core section and its mark's material. A caller counting many
// lines of one record reads it once and asks Runs for each line.
struct TRunsRecord {
    bool SingleCore = false;
    double Section = 0;
    bool Copper = false;
    int Runs(const TConductors& conductors) const { return SingleCore ? conductors.SingleCore(Section, Copper) : 1; }
};
TRunsRecord RunsRecord(const QString& tableName, int wireId);
// The bars of a busbar line (table "EBus") of that many phases: its phase
// bars and a PEN bar. Bars, not the cores of a cable: the bill of materials,
// the journal, the trunk chains and the model count a busbar by it.
int BusbarBars(int phases);

// RunsPerCable of the record the row itself names (its TableName and
// idWireTable). BDEClient keeps its row.
int RowRunsPerCable(int rowId);

}  // namespace LineNeeds
