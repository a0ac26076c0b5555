// A cable the user chose for a feeder's line in the set-up wizard, put on the
// line by the cable writer: the bill by one occurrence of each record, both
// ends' rows (the model's copies read from them), the hand flags, the journal row and the fed
// board's copies; that cable taken off the same rows again (the set-up
// wizard's cancel of a choice for a line that had none); and a trunk's cables cleared when its feed changes its
// phase count. The wizard keeps its calculations, grid and labels.
#include "calc/LineCableWriter_Internal.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableJournalLine.h"
#include "calc/CableJournalRows.h"
#include "calc/LineCableWriter_Bill.h"
#include "calc/LineNeeds.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/GroupCatalog.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

#include <QSet>

namespace {

using namespace ModelRows;

// The cable fields of the current row cleared; a switchboard's row keeps its
// table (it comes with its input).
void clearCableFields(bool withTableName)
{
    editRow({{"idWireTable", 0}, {"CountCable", 1}, {"MarkingCable", QString()}, {"RDirect", 0.0},
             {"XDirect", 0.0}, {"RNull", 0.0}, {"XNull", 0.0}});
    if (withTableName)
        editRow({{"TableName", QString()}});
}

// A trunk member (the table on its row) without its run's cable: its row
// and its first input's row, the model's copies of each read from it.
void clearMemberCable(int shieldId)
{
    clearCableFields(false);
    RereadModelRow(shieldId);
    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int input = intOf("id");
        clearCableFields(true);
        RereadModelRow(input);
    }
}

// The feeder's line as its rows hold it: the kind of feeder, what it feeds,
// its other end, and its own switchboard.
struct THandLine {
    int Row = 0;
    int Shield = 0;
    int TypeFider = 0;
    int Child = 0;
    int Far = 0;
    int Board = 0;
    bool Trunk = false;
    QString BoardText;
};

THandLine handLineOf(int rowId, int shieldId)
{
    THandLine line;
    line.Row = rowId;
    line.Shield = shieldId;
    if (!locateRow(rowId))
        return line;
    line.TypeFider = intOf("TypeFider");
    line.Child = intOf("idChild");
    line.Far = intOf("idConnectionToFider");
    if (locateRow(intOf("Parent"))) {
        line.Board = intOf("id");
        line.Trunk = boolOf("isMagistral") || boolOf("isMainMagistral");
        line.BoardText = textOf("Alias");
        // A trunk head's input is chained to the member's below it: its
        // line comes from the feeder whose child the board is.
        if (line.TypeFider == FiderPurpose::Input && boolOf("isMainMagistral"))
            if (const int feed = LineEdits::OtherEnd(rowId); feed != 0)
                line.Far = feed;
    }
    return line;
}

// The feeder's own board supplies an outgoing line and is supplied by an input's.
void writeHandJournal(const THandLine& line, int key, const QString& table, int id)
{
    if (key == 0)
        return;
    const TJournalCable cable = TJournalCable::Read(BillOfMaterials::PositionedCable(table, id));
    if (line.TypeFider == FiderPurpose::Input)
        CableJournalLine::Write(cable, 0, line.Board, key, QString(), line.BoardText);
    else
        CableJournalLine::Write(cable, line.Board, 0, key, line.BoardText, QString());
}

// The row at the other end takes the line's cable as its kind holds one:
// an input's feeding feeder and an outgoing line's fed input the table and
// the id together (never the new table with the old id) and an object of
// their own; every other far row the id (a transformer, a consumer group,
// a switchboard), but the input of the member above on a trunk nothing.
// Taking the cable back writes the same rows with no record (id 0).
void writeFarEnd(const THandLine& line, const QString& table, int id)
{
    if (!locateRow(line.Far))
        return;
    const int ownObjectKind =
        line.TypeFider == FiderPurpose::Input ? FiderPurpose::Outgoing : FiderPurpose::Input;
    if (intOf("TypeFider") == ownObjectKind) {
        editRowById(line.Far, {{"TableName", table}, {"idWireTable", id}});
        RereadModelRow(line.Far);
    } else if (line.TypeFider != FiderPurpose::Input || !line.Trunk) {
        editRowById(line.Far, {{"idWireTable", id}});
    }
}

// The user's choice: the automatic choice keeps it at both ends of the line
// (a far row that is a feeder).
void markChosenByHand(const THandLine& line, bool byHand)
{
    LineNeeds::SetChosenByHand(line.Row, byHand);
    if (GetFiderType(line.Far) != 0)
        LineNeeds::SetChosenByHand(line.Far, byHand);
}

// An input's line: the journal begins where the rebuild after an open begins
// it (on a trunk the input's connection names the next member, not the
// supply).
void putOnInputsFarEnd(const THandLine& line, int key, const QString& table, int id)
{
    const TJournalLineEnd supply = InputSupply(line.Shield, intOfRow(line.Row, "IndexInFider", 0), line.Far);
    CableJournalLine::SetEnd(key, supply.Text, supply.Id, true);
    writeFarEnd(line, table, id);
}

// An outgoing line's far end: a group (named by its item where it was given
// no name) or the fed board's input.
void putOnOutgoingFarEnd(const THandLine& line, const QString& table, int id)
{
    if (!locateRow(line.Far))
        return;
    const int type = intOf("Type");
    const bool consumer = ElementType::IsConsumerGroup(type);
    QString endText = ConsumerLineName(type, textOf("Alias"), textOf("Name"));
    int endId = line.Far;
    const int parent = intOf("Parent");
    if (type == ElementType::Fider && locateRow(parent)) {
        endText = textOf("Alias");
        endId = parent;
    }
    int key = line.Far;
    if (consumer)
        key = line.Row;
    else if (locateRow(parent))
        key = parent;
    CableJournalLine::SetEnd(key, endText, endId, false);
    writeFarEnd(line, table, id);
}

// The feeder's line as its rows hold it, and what the hand choice found.
THandLine handLineAndPut(int rowId, int shieldId, LineCableWriter::TLinePut& put)
{
    const THandLine line = handLineOf(rowId, shieldId);
    put.Put = true;
    put.TypeFider = line.TypeFider;
    put.Far = line.Far;
    put.FeedsTrunkHead =
        line.TypeFider == FiderPurpose::Outgoing && locateRow(line.Child) && boolOf("isMainMagistral");
    return line;
}

// The runs below the trunk head that the chain step carried the line's
// cable to (a member's first input holding that record): each run's
// occurrence off the bill, its journal row gone, its row and input without
// a record (the input with the line's table) and the input's object. A run
// that holds a cable of its own keeps it; the walk ends at a member that is
// no switchboard and on a repeat.
void takeOffTrunkRuns(int head, const QString& cableTable, int cableId, const QString& lineTable)
{
    QSet<int> passed;
    for (int member = memberBelow(head, passed); member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            break;
        const LineCableWriter::TCable run = LineCableWriter::RunCable(member, {});
        if (run.Table != cableTable || run.Id != cableId)
            continue;
        LineCableBill::TakeOffOccurrence(member, run.Table, run.Id);
        CableJournalLine::Remove(member);
        LineCableWriter::PutChainOnRun(member, {lineTable, 0});
    }
}

}  // namespace

namespace LineCableWriter::Detail {

bool ClearTrunkCables(int fiderId)
{
    table()->SetIndexFieldNames(QStringLiteral("id"));
    if (!locateRow(fiderId) || !locateRow(intOf("idChild")) || !boolOf("isMainMagistral"))
        return false;
    const int head = intOf("id");
    locateRow(fiderId);
    clearCableFields(true);
    RereadModelRow(fiderId);
    locateRow(head);
    clearMemberCable(head);
    QSet<int> passed;
    for (int member = memberBelow(head, passed); member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            break;
        clearMemberCable(member);
    }
    return true;
}

TLinePut PutByHand(int R, int shieldId, const QString& table, int id)
{
    TLinePut put;
    if (!locateRow(R) || intOf("Type") != ElementType::Fider)
        return put;
    put.Connected = boolOf("isConnectionFider");
    // The choice is checked before anything moves: an unknown table or
    // record changes nothing.
    if (!put.Connected || !FiderWires::IsLineTable(table) || BillOfMaterials::PositionedCable(table, id) == nullptr)
        return put;
    locateRow(R);
    put.OldId = intOf("idWireTable");
    put.OldTable = textOf("TableName");
    if (FiderWires::IsLineTable(put.OldTable))
        LineCableBill::TakeOffOccurrence(R, put.OldTable, put.OldId);
    LineCableBill::AddOccurrence(R, table, id);

    const THandLine line = handLineAndPut(R, shieldId, put);
    editRowById(R, {{"TableName", table}, {"idWireTable", id}});
    markChosenByHand(line, true);
    const int key = LineEdits::JournalKey(line.Row);
    writeHandJournal(line, key, table, id);
    if (line.TypeFider == FiderPurpose::Input)
        putOnInputsFarEnd(line, key, table, id);
    else if (line.TypeFider == FiderPurpose::Outgoing)
        putOnOutgoingFarEnd(line, table, id);
    BoardCableCopies::RefreshOfLine(R);
    LineCableWriter::Detail::RereadLine(R);
    return put;
}

TLinePut TakeOffByHand(int R, int shieldId, const QString& table)
{
    TLinePut put;
    if (!locateRow(R) || intOf("Type") != ElementType::Fider)
        return put;
    put.Connected = boolOf("isConnectionFider");
    put.OldId = intOf("idWireTable");
    put.OldTable = textOf("TableName");
    if (put.OldId == 0 || !FiderWires::IsLineTable(put.OldTable))
        return put;
    LineCableBill::TakeOffOccurrence(R, put.OldTable, put.OldId);

    const THandLine line = handLineAndPut(R, shieldId, put);
    editRowById(R, {{"TableName", table}, {"idWireTable", 0}});
    markChosenByHand(line, false);
    if (const int key = LineEdits::JournalKey(line.Row); key != 0)
        CableJournalLine::Remove(key);
    writeFarEnd(line, table, 0);
    BoardCableCopies::RefreshOfLine(R);
    LineCableWriter::Detail::RereadLine(R);
    if (put.FeedsTrunkHead)
        takeOffTrunkRuns(line.Child, put.OldTable, put.OldId, table);
    return put;
}

}  // namespace LineCableWriter::Detail
