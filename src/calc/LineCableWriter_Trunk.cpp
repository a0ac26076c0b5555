// The trunk's cable on the runs of its members: the walk's choice, the
// set-up wizard's and the equipment window's chain step, a switchboard
// placed on a trunk, the rebuild of the documents after an open, and the
// hand-over of a trunk cable earlier versions only drew. Each run's rows
// and objects, its journal row and its quantity on the bill are written
// here; the steps walk the members and draw the labels.
#include "calc/LineCableWriter.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableJournalLine.h"
#include "calc/LineCableWriter_Bill.h"
#include "calc/LineNeeds.h"
#include "calc/LineRoute.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/LineConductors.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"

#include <QSet>

#include <optional>

namespace {

using namespace ModelRows;
using LineCableWriter::TCable;
using LineCableWriter::TPreviousTrunkCable;
using LineCableWriter::TRunChoice;
using LineCableWriter::TRunPlace;

QString aliasOfRow(int rowId) { return locateRow(rowId) ? textOf("Alias") : QString(); }

// The journal holds rows to rewrite: a count change writes no new ones.
bool journalHasRows()
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    return journal->Active() && !journal->IsEmpty();
}

// The run's cable: its first input's own, else the chain's; the rows stand
// on the member afterwards, where the bill and the journal count the run.
TCable runCableInto(int member, const TCable& chain)
{
    TCable run{chain.Table, chain.Id};
    if (locate("Parent;IndexInFider", {member, 0}) && intOf("idWireTable") != 0 && !textOf("TableName").isEmpty())
        run = {textOf("TableName"), intOf("idWireTable")};
    locateRow(member);
    return run;
}

// The journal row of the run into member from the switchboard above it, of
// the run's cable.
void writeJournalRow(int above, int member, const TCable& run)
{
    const QString aboveAlias = aliasOfRow(above);
    const QString memberAlias = aliasOfRow(member);
    if (TTable* cable = BillOfMaterials::PositionedCable(run.Table, run.Id))
        CableJournalLine::Write(TJournalCable::Read(cable), above, member, member, aboveAlias, memberAlias);
}

void addToBill(int member, const TCable& run) { LineCableBill::AddOccurrence(member, run.Table, run.Id); }

// The metres the bill counts a member's run with before its count is
// written again: its journal row's length, which the writers of a run put
// on the journal and the bill together (the member's row may hold another
// count already: the board copies hand a trunk's count down, under a bus
// duct or busbar 1, before the chain's step). None without the row.
std::optional<qint64> countedRunMetres(int member)
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal->FindKey({member}))
        return std::nullopt;
    const QString length = journal->FieldByName(QStringLiteral("Length"))->AsString();
    if (length.isEmpty())
        return std::nullopt;
    try {
        return BillOfMaterialsMetres(ParseReal(length));
    } catch (const EConvertError&) {
        return std::nullopt;  // a length no writer of the program left
    }
}

// The lengths of its record one cable of a trunk member's previous
// single-core cable took: the member's input row still names that record.
int previousMemberRuns(int shieldId)
{
    KeepPosition keep;
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        return LineNeeds::RowRunsPerCable(intOf("id"));
    return LineNeeds::RowConductors(shieldId).Separate();
}

// What the member's run holds before the trunk cable is put on it, read
// before its input takes the new one (the bill counted the run with it, as
// every open's rebuild does): its own cable and, for a single-core previous
// cable (Veins 1), the lengths one cable of it took by the record the
// member's input still names (else by the member's conductors); 1 for any
// other.
TRunChoice runBefore(int member, const TPreviousTrunkCable& previous)
{
    TRunChoice before;
    before.Before = runCableInto(member, {});
    before.PreviousRuns = previous.Veins == 1 ? previousMemberRuns(member) : 1;
    return before;
}

// The automatic choice's trunk cable on member's run: the member's row,
// the journal's trunk row, the bill (the run's replaced cable taken off as
// it was counted, the new one added where it changes) and the input's row;
// the model's copies of both rows are read from them afterwards.
template <class W>
TRunChoice putChosenOnRun(W* wire, TEEShield* member, const TPreviousTrunkCable& previous)
{
    const int memberRow = member->id;
    TRunChoice place = runBefore(memberRow, previous);
    const QString word = FiderWires::LineKind<W>::Word();
    const int id = wire->idWireTable;
    if (!locateRow(memberRow))
        return place;
    const double length = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const int count = intOf("CountCable");
    const int memberBefore = intOf("idWireTable");
    const TCable& before = place.Before;
    const bool ownRun = before.Id != 0;
    const bool runChanges = ownRun ? before.Table != word || before.Id != id : memberBefore != id;
    editRow({{"idWireTable", id}});
    place.Row = memberRow;
    place.X = intOf("XConnect");
    place.Y = intOf("YConnect");
    int inputRow = 0;
    if (locate("Parent;IndexInFider", {memberRow, 0})) {
        inputRow = intOf("id");
        place.Row = inputRow;
        place.X = intOf("XConnect");
        place.Y = intOf("YConnect");
        editRow({{"idWireTable", id}, {"TableName", word}});
    }
    RereadModelRow(memberRow);
    if (inputRow != 0)
        RereadModelRow(inputRow);
    wire->WriteMagistralJournalRow(member);
    if (memberBefore == 0) {
        LineCableBill::AddToBill(wire, memberRow);
    } else if (runChanges) {
        LineCableBill::TakeOffRun(memberRow, before.Table, before.Id, previous.Name, length,
                                  qint64(count) * place.PreviousRuns);
        LineCableBill::AddToBill(wire, memberRow);
    }
    return place;
}

// The rows of the chain's step: the member's row (the trunk head's too) the
// id, its first input's row the id and the table; the labels stand at the
// input, else at the member.
struct TChainRows {
    TRunPlace Place;
    int Input = 0;  // the member's first input's row; 0 without one
};
TChainRows writeChainRows(int member, const TCable& cable)
{
    TChainRows rows;
    if (!locateRow(member))
        return rows;
    rows.Place = {member, intOf("XConnect"), intOf("YConnect")};
    editRow({{"idWireTable", cable.Id}});
    if (!locate("Parent;IndexInFider", {member, 0}))
        return rows;
    rows.Input = intOf("id");
    rows.Place = {rows.Input, intOf("XConnect"), intOf("YConnect")};
    editRow({{"idWireTable", cable.Id}, {"TableName", cable.Table}});
    return rows;
}

// The chain's step: its rows, each row's model copies read from it.
TRunPlace putChainCable(int member, const TCable& cable)
{
    const TChainRows rows = writeChainRows(member, cable);
    if (rows.Place.Row == 0)
        return rows.Place;
    RereadModelRow(member);
    if (rows.Input != 0)
        RereadModelRow(rows.Input);
    return rows.Place;
}

// The runs of the trunk below head whose first input names no record take
// the trunk's cable; answers the members that took it.
QList<int> handOverBelow(int head, const TCable& trunk)
{
    QList<int> took;
    QSet<int> passed;
    int above = head;
    for (int member = memberBelow(head, passed); member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            break;
        const int runAbove = above;
        above = member;
        if (!locate("Parent;IndexInFider", {member, 0}) || intOf("idWireTable") != 0)
            continue;
        // Rows only: the open reads the model once after its passes.
        writeChainRows(member, trunk);
        BoardCableCopies::Refresh(member);
        // The run's cable is the trunk's now: its input was just given it.
        writeJournalRow(runAbove, member, trunk);
        addToBill(member, trunk);
        took.append(member);
    }
    return took;
}

}  // namespace

namespace LineCableWriter {

TCable RunCable(int member, const TCable& chain) { return runCableInto(member, chain); }

TRunChoice PutChoiceOnRun(TEEShield* member, const TCable& cable, const TPreviousTrunkCable& previous)
{
    if (member == nullptr)
        return {};
    if (TELWire* c = FiderWires::AsCable(cable.Object))
        return putChosenOnRun(c, member, previous);
    if (TEPWire* p = FiderWires::AsWire(cable.Object))
        return putChosenOnRun(p, member, previous);
    return {};
}

TRunPlace PutChainOnRun(int member, const TCable& chain) { return putChainCable(member, chain); }

void PutOnPlacedMember(int member, const TCable& chain)
{
    locateRow(member);
    const int above = intOf("ParentShield");
    locateRow(above);
    const int aboveCount = intOf("CountCable");
    editRowById(member, {{"CountCable", aboveCount}, {"idWireTable", chain.Id}});
    if (locate("TypeFider;Parent;IndexInFider", {FiderPurpose::Input, member, 0}))
        editRowById(intOf("id"), {{"CountCable", aboveCount}, {"idWireTable", chain.Id}, {"TableName", chain.Table}});
    if (chain.Id == 0)
        return;
    // The run's cable is the chain's: its input was just given it.
    addToBill(member, chain);
    writeJournalRow(above, member, chain);
}

void WriteRunJournalRow(int above, int member, const TCable& chain)
{
    writeJournalRow(above, member, runCableInto(member, chain));
}

void AddRunToBill(int member, const TCable& chain) { addToBill(member, runCableInto(member, chain)); }

void ReplaceRunOnBill(int member, const TCable& previousChain, const TCable& nextChain)
{
    const TCable run = runCableInto(member, previousChain);
    LineCableBill::TakeOffOccurrence(member, run.Table, run.Id);
    addToBill(member, nextChain);
}

TRunCount SetRunCount(int member, const TCable& chain, TRunCount count)
{
    LineEdits::SetRunCableCount(member, count.New);
    // The members below take the chain's cable: under a bus duct or a
    // busbar they go on with one line (the board copies' one rule).
    const TRunCount below = {BoardCableCopies::RunCount(chain.Table, count.Old),
                             BoardCableCopies::RunCount(chain.Table, count.New)};
    if (!journalHasRows())
        return below;
    const TCable run = runCableInto(member, chain);
    TTable* cable = BillOfMaterials::PositionedCable(run.Table, run.Id);
    if (cable == nullptr)
        return below;
    const TJournalCable journal = TJournalCable::Read(cable);
    // A member's run leaves the bill at what it was counted with; the
    // head's line (its journal row rewritten with the line's count) at the
    // count the caller names.
    const std::optional<qint64> counted =
        locateRow(member) && boolOf("isMagistral") ? countedRunMetres(member) : std::nullopt;
    CableJournalLine::Recount(journal, member, member);
    // The run's metres as the bill counts a line (rounded up once): taking
    // off the old count and putting on the new one, and back again, gives
    // the quantity it started from. A bus line's metres do not count cables.
    if (FiderWires::IsBusTable(run.Table) || !locateRow(member))
        return below;
    const double route = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const qint64 runs = CableJournalLine::Runs(journal, table());
    SubtractNamedFromSpecification(textOf(cable, "Name"), counted.value_or(LineMetres(route, count.Old * runs))
                                                              - LineMetres(route, count.New * runs));
    return below;
}

void RecountRun(int member)
{
    if (!journalHasRows() || !locateRow(member) || !boolOf("isMagistral"))
        return;
    TCable chain;
    chain.Id = LineRoute::TrunkWire(chain.Table);
    const TCable run = runCableInto(member, chain);
    TTable* cable = BillOfMaterials::PositionedCable(run.Table, run.Id);
    const std::optional<qint64> counted = countedRunMetres(member);
    if (cable == nullptr || !counted)
        return;
    CableJournalLine::Recount(TJournalCable::Read(cable), member, member);
    LineRoute::MoveSpecificationQuantity(cable, member, *counted, LineRoute::CountedQuantity(cable, member));
}

QList<int> HandOverTrunkCables()
{
    QList<int> heads;
    TDataSet* rows = table();
    rows->OpenIfClosed();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (intOf("Type") == ElementType::Shield && boolOf("isMainMagistral"))
            heads.append(intOf("id"));
    QList<int> took;
    for (const int head : heads) {
        if (!locateRow(head))
            continue;
        TCable trunk;
        trunk.Id = LineRoute::TrunkWire(trunk.Table);
        if (trunk.Id != 0)
            took += handOverBelow(head, trunk);
    }
    rows->SetIndexFieldNames(QStringLiteral("id"));
    return took;
}

}  // namespace LineCableWriter
