// The line's cable put on by the automatic choice and taken off with a
// consumer group; the hand choice's and the trunk's runs' writing stand in
// LineCableWriter_Hand.cpp and LineCableWriter_Trunk.cpp.
#include "calc/LineCableWriter.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableJournalLine.h"
#include "calc/LineCableWriter_Bill.h"
#include "calc/LineCableWriter_Internal.h"
#include "calc/LineNeeds.h"
#include "calc/LineRoute.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/EquipmentCalculations.h"
#include "model/FiderWires.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

#include <algorithm>

namespace {

using namespace ModelRows;
using LineCableWriter::TLinePut;

// The row at the other end of the line takes the cable as its kind holds
// one: a switchboard keeps its copy of the id only (its table comes with its
// input), every other row the id and the table.
void writeFarRow(int farRow, int id, const QString& word)
{
    if (!locateRow(farRow))
        return;
    if (intOf("Type") == ElementType::Shield)
        editRow({{"idWireTable", id}});
    else
        editRow({{"idWireTable", id}, {"TableName", word}});
}

// The automatic choice's cable on the feeder's line: the rows at both ends,
// then the model's copies read from them (the line's feeder, the far input,
// the fed board), then the bill and the journal by the object the rows now
// make; answers the row at the other end.
template <class W, class F>
int putChosen(const LineCableWriter::TCable& cable, F* fider, bool hadCable)
{
    const QString word = FiderWires::LineKind<W>::Word();
    const int id = cable.Id;
    const int rowId = fider->RowId;
    int farRow = 0;
    if (locateRow(rowId)) {
        editRow({{"idWireTable", id}, {"TableName", word}});
        farRow = intOf("idConnectionToFider");
    }
    writeFarRow(farRow, id, word);
    BoardCableCopies::RefreshOfLine(rowId);
    LineCableWriter::Detail::RereadLine(rowId);
    W* wire = FiderWires::LineKind<W>::Slot(fider).get();
    if (wire == nullptr)
        return farRow;
    LineCableBill::AddToBill(wire, rowId);
    if (hadCable)
        wire->UpdateJournalRow(fider);
    else
        wire->AppendJournalRow(fider);
    return farRow;
}

// The object of the cable's kind: the one the cable names, else the one in
// the feeder's slot of that kind.
template <class F>
int putChosenOn(F* fider, const LineCableWriter::TCable& cable, bool hadCable)
{
    if (cable.Id == 0)
        return -1;
    if (cable.Table == FiderWires::LineKind<TELWire>::Word())
        return putChosen<TELWire>(cable, fider, hadCable);
    if (cable.Table == FiderWires::LineKind<TEPWire>::Word())
        return putChosen<TEPWire>(cable, fider, hadCable);
    return -1;
}

// The line as its row holds it before anything is written.
TLinePut lineBefore(int rowId)
{
    TLinePut put;
    if (!locateRow(rowId))
        return put;
    put.Connected = boolOf("isConnectionFider");
    put.TypeFider = intOf("TypeFider");
    put.OldTable = textOf("TableName");
    put.OldId = intOf("idWireTable");
    return put;
}

TLinePut putChosenOnLine(const LineCableWriter::TLine& line, const LineCableWriter::TCable& cable, bool hadCable)
{
    TEFider* fider = line.Fider != nullptr ? line.Fider : FindFiderInModel(line.Row);
    TLinePut put = lineBefore(line.Row);
    int far = -1;
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        far = putChosenOn(static_cast<TEOutFider*>(fider), cable, hadCable);
    else if (IsExactClass(fider, QStringLiteral("TEInFider")))
        far = putChosenOn(static_cast<TEInFider*>(fider), cable, hadCable);
    put.Put = far >= 0;
    put.Far = std::max(far, 0);
    return put;
}

int shieldOf(const LineCableWriter::TLine& line)
{
    return line.Fider != nullptr ? line.Fider->GetShieldId() : intOfRow(line.Row, "Parent", 0);
}

TLinePut takeOffGroupLine(int fiderId)
{
    TLinePut put = lineBefore(fiderId);
    if (!locateRow(fiderId))
        return put;
    put.Put = true;
    table()->Edit();
    field("idWireTable")->Clear();
    table()->Post();
    CableJournalLine::Remove(fiderId);
    locateRow(fiderId);
    if (TTable* cables = BillOfMaterials::TableByName(put.OldTable))
        BillOfMaterials::RemoveFromSpecification(cables, put.OldId);
    return put;
}

// Both ends of the line no longer hold a hand choice.
TLinePut forgetHandChoice(int rowId)
{
    TLinePut put;
    put.Far = intOfRow(rowId, "idConnectionToFider", 0);
    put.Put = true;
    LineNeeds::SetChosenByHand(rowId, false);
    LineNeeds::SetChosenByHand(put.Far, false);
    return put;
}

}  // namespace

namespace LineCableWriter {

void Detail::RereadLine(int rowId)
{
    int far = 0;
    int board = 0;
    int boardInput = 0;
    {
        KeepPosition keep;
        if (!locateRow(rowId))
            return;
        far = intOf("idConnectionToFider");
        if (intOf("Type") == ElementType::Fider)
            board = intOf("TypeFider") == FiderPurpose::Outgoing ? intOf("idChild") : intOf("Parent");
        // The fed board's first input keeps the copies of the line that feeds
        // the board (the feeder naming it as its child), which the board
        // copies write on a change of any line of the board. A file whose
        // second input's feeder is the one naming the board has a cable on
        // that line write the first input, neither end of the line.
        if (board != 0 && locate("Parent;IndexInFider", {board, 0}))
            boardInput = intOf("id");
    }
    RereadModelRow(rowId);
    if (far != 0)
        RereadModelRow(far);
    if (board != 0)
        RereadModelRow(board);
    if (boardInput != 0 && boardInput != rowId && boardInput != far)
        RereadModelRow(boardInput);
}

TLinePut Put(const TLine& line, const TCable& cable, TPutBy by)
{
    switch (by) {
    case TPutBy::Choice: return putChosenOnLine(line, cable, false);
    case TPutBy::Rechoice: return putChosenOnLine(line, cable, true);
    case TPutBy::Hand: return Detail::PutByHand(line.Row, shieldOf(line), cable.Table, cable.Id);
    }
    return {};
}

TLinePut TakeOff(const TLine& line, TTakeOff what, const QString& keptTable)
{
    switch (what) {
    case TTakeOff::HandChoice: return Detail::TakeOffByHand(line.Row, shieldOf(line), keptTable);
    case TTakeOff::HandMark: return forgetHandChoice(line.Row);
    case TTakeOff::GroupLine: return takeOffGroupLine(line.Row);
    case TTakeOff::TrunkCables: {
        TLinePut put;
        put.Put = Detail::ClearTrunkCables(line.Row);
        return put;
    }
    }
    return {};
}

namespace {

// The feeder that feeds the head of the trunk whose member's input the row
// is (an input fed along the trunk, no feeder of its own); 0 for any other.
int trunkFeedOfRun(int rowId)
{
    if (!locateRow(rowId) || intOf("TypeFider") != FiderPurpose::Input || !locateRow(intOf("Parent"))
        || !boolOf("isMagistral"))
        return 0;
    return TEquipmentCalculations::GetMagistralFeedFiderId();
}

}  // namespace

int CountedRow(int rowId)
{
    const int trunkFeed = trunkFeedOfRun(rowId);
    return trunkFeed != 0 ? trunkFeed : rowId;
}

TLineCount SetLineCount(int rowId, int count)
{
    TLineCount change;
    if (!locateRow(rowId))
        return change;
    const QString tableName = textOf("TableName");
    const int wireId = intOf("idWireTable");
    change.OldCount = intOf("CountCable");
    // A trunk's line is counted from the feeder that feeds its head, whichever
    // end the count was typed on (the head's input holds the same line).
    change.Feed = intOf("TypeFider") == FiderPurpose::Outgoing ? rowId : LineEdits::OtherEnd(rowId);
    // The boards of one trunk carry the trunk's count (the open hands the
    // head's down to every member): a count typed on a run fed along the
    // trunk is the trunk's, written from the feeder that feeds its head.
    if (const int counted = change.Feed == 0 ? CountedRow(rowId) : rowId; counted != rowId)
        return SetLineCount(counted, count);
    // A bus duct or a busbar, on the line or on a run that takes its count,
    // is one conductor: no other count is written (the pages refuse it in
    // words by the same rule).
    if (count != 1 && BoardCableCopies::OneConductorOf(rowId).Kind != FiderWires::TConductor::None) {
        change.Feed = 0;
        return change;
    }
    change.FeedsTrunkHead = change.Feed != 0 && TEquipmentCalculations::IsChildMainMagistral(change.Feed);
    if (!locateRow(rowId))
        return change;
    const int journalKey = LineEdits::JournalKey(rowId);
    TTable* cable = LineRoute::LineCable(tableName, wireId);
    const qint64 before = LineRoute::CountedQuantity(cable, rowId);
    LineEdits::SetLineCableCount(rowId, count);
    if (cable != nullptr) {
        if (CableCatalogue::IsLineKind(tableName))
            CableJournalLine::Update(cable, rowId, journalKey);
        if (!change.FeedsTrunkHead && (cable = LineRoute::LineCable(tableName, wireId)) != nullptr)
            LineRoute::MoveSpecificationQuantity(cable, rowId, before, LineRoute::CountedQuantity(cable, rowId));
    }
    // The trunk's cable is its feed's, read from the head the feed supplies.
    if (change.FeedsTrunkHead && trunkHeadFedBy(change.Feed) != 0)
        change.TrunkWireId = LineRoute::TrunkWire(change.TrunkTable);
    else
        change.FeedsTrunkHead = false;
    // The model reads the rows of the line and of the boards it feeds.
    RereadNetworkModel();
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return change;
}

}  // namespace LineCableWriter
