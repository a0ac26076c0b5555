#include "calc/LineCableWriter.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableJournalLine.h"
#include "calc/LineRoute.h"
#include "calc/LineNeeds.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/EquipmentCalculations.h"
#include "model/FiderWires.h"
#include "model/LineEdits.h"
#include "model/LineConductors.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

#include <type_traits>

namespace {

using namespace ModelRows;

void giveFarInput(TEOutFider* fider, int id, const QString& word) { FiderWires::Give(fider->DownInFider, id, word); }
void giveFarInput(TEInFider*, int, const QString&) {}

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

// The line has one cable: objects of the other kinds no longer stand for it.
template <class W, class F>
void dropOtherKinds(F* fider)
{
    if (!std::is_same_v<W, TELWire>)
        fider->ElWire.reset();
    if (!std::is_same_v<W, TEPWire>)
        fider->PWire.reset();
    fider->EBusWire.reset();
    fider->EBus.reset();
}

template <class W, class F>
int put(W* wire, F* fider, bool hadCable)
{
    const QString word = FiderWires::LineKind<W>::Word();
    const int id = wire->idWireTable;
    const int rowId = fider->RowId;
    fider->idWireTable = id;
    fider->TableName = word;
    dropOtherKinds<W>(fider);
    int farRow = 0;
    if (locateRow(rowId)) {
        editRow({{"idWireTable", id}, {"TableName", word}});
        farRow = intOf("idConnectionToFider");
    }
    LineCableWriter::AddToBill(wire, rowId);
    if (hadCable)
        wire->UpdateJournalRow(fider);
    else
        wire->AppendJournalRow(fider);
    writeFarRow(farRow, id, word);
    giveFarInput(fider, id, word);
    BoardCableCopies::RefreshOfLine(rowId);
    return farRow;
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

template <class W>
LineCableWriter::TRunPlace putOnRun(W* wire, TEEShield* member, const LineCableWriter::TRunBefore& before)
{
    const QString word = FiderWires::LineKind<W>::Word();
    const int id = wire->idWireTable;
    const int memberRow = member->id;
    LineCableWriter::TRunPlace place;
    if (!locateRow(memberRow))
        return place;
    const double length = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const int count = intOf("CountCable");
    const bool ownRun = before.RunWireId != 0;
    const bool runChanges = ownRun ? before.RunTable != word || before.RunWireId != id : member->idWireTable != id;
    editRow({{"idWireTable", id}});
    place = {memberRow, intOf("XConnect"), intOf("YConnect")};
    wire->WriteMagistralJournalRow(member);
    if (member->idWireTable == 0) {
        LineCableWriter::AddToBill(wire, memberRow);
    } else if (runChanges) {
        LineCableWriter::TakeOffRun(memberRow, before.RunTable, before.RunWireId, before.TrunkName, length,
                                    qint64(count) * before.Runs);
        LineCableWriter::AddToBill(wire, memberRow);
    }
    member->idWireTable = id;
    if (locate("Parent;IndexInFider", {memberRow, 0})) {
        const int inputRow = intOf("id");
        place = {inputRow, intOf("XConnect"), intOf("YConnect")};
        FiderWires::Give(dynamic_cast<TEInFider*>(FindFider(member, inputRow)), id, word);
        locateRow(inputRow);
        editRow({{"idWireTable", id}, {"TableName", word}});
    }
    return place;
}

}  // namespace

namespace LineCableWriter {

TRunPlace PutOnRun(TELWire* wire, TEEShield* member, const TRunBefore& before)
{
    return putOnRun(wire, member, before);
}
TRunPlace PutOnRun(TEPWire* wire, TEEShield* member, const TRunBefore& before)
{
    return putOnRun(wire, member, before);
}

int Put(TELWire* wire, TEOutFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TEPWire* wire, TEOutFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TELWire* wire, TEInFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TEPWire* wire, TEInFider* fider, bool hadCable) { return put(wire, fider, hadCable); }

void PutOnPlacedMember(int shieldId, const QString& table, int wireId)
{
    locateRow(shieldId);
    const int parentId = intOf("ParentShield");
    const QString alias = textOf("Alias");
    locateRow(parentId);
    const int parentCount = intOf("CountCable");
    const QString parentAlias = textOf("Alias");

    editRowById(shieldId, {{"CountCable", parentCount}, {"idWireTable", wireId}});
    if (locate("TypeFider;Parent;IndexInFider", {FiderPurpose::Input, shieldId, 0}))
        editRowById(intOf("id"), {{"CountCable", parentCount}, {"idWireTable", wireId}, {"TableName", table}});
    if (wireId == 0)
        return;
    // The quantity of the bill of materials is the board row's.
    TTable* cable = BillOfMaterials::PositionedCable(table, wireId);
    if (!cable || !locateRow(shieldId))
        return;
    BillOfMaterials::AddToSpecification(cable, textOf(cable, "Name"), SpecificationGroup::Cables);
    if ((cable = BillOfMaterials::PositionedCable(table, wireId)))
        CableJournalLine::Write(TJournalCable::Read(cable), parentId, shieldId, shieldId, parentAlias, alias);
}

TLineCount SetLineCount(int rowId, int count)
{
    TLineCount change;
    if (!locateRow(rowId))
        return change;
    const QString tableName = textOf("TableName");
    const int wireId = intOf("idWireTable");
    change.OldCount = intOf("CountCable");
    change.FeedsTrunkHead =
        intOf("TypeFider") == FiderPurpose::Outgoing && TEquipmentCalculations::IsChildMainMagistral(rowId);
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
    if (change.FeedsTrunkHead && trunkHeadFedBy(rowId) != 0)
        change.TrunkWireId = LineRoute::TrunkWire(change.TrunkTable);
    else
        change.FeedsTrunkHead = false;
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return change;
}

void TakeOffGroupLine(int fiderId)
{
    if (!locateRow(fiderId))
        return;
    const int wireId = intOf("idWireTable");
    const QString tableName = textOf("TableName");
    table()->Edit();
    field("idWireTable")->Clear();
    table()->Post();
    CableJournalLine::Remove(fiderId);
    locateRow(fiderId);
    if (TTable* cables = BillOfMaterials::TableByName(tableName))
        BillOfMaterials::RemoveFromSpecification(cables, wireId);
}

void AddToBill(TELWire* wire, int lineRowId) { AddEWireToSpecification(wire, lineRowId); }
void AddToBill(TEPWire* wire, int lineRowId) { AddPWireToSpecification(wire, lineRowId); }

void TakeOff(TECustomWire* object, int countCable, int idWireTable, double length)
{
    if (auto* c = dynamic_cast<TELWire*>(object))
        SubtractEWireFromSpecification(c, countCable, idWireTable, length);
    else if (auto* p = dynamic_cast<TEPWire*>(object))
        SubtractPWireFromSpecification(p, countCable, idWireTable, length);
    else if (dynamic_cast<TEEBusWire*>(object) != nullptr)
        SubtractBusWireFromSpecification(idWireTable, length);
    else if (auto* b = dynamic_cast<TEBus*>(object))
        SubtractBusFromSpecification(b, idWireTable, length);
}

void TakeOffRun(int memberRow, const QString& runTable, int runWireId, const QString& previousTrunkName,
                double length, qint64 previousRuns)
{
    if (runWireId == 0) {
        SubtractNamedFromSpecification(previousTrunkName, LineMetres(length, previousRuns));
        return;
    }
    TakeOffOccurrence(memberRow, runTable, runWireId);
}

TRunCable RunCableInto(int member, const QString& chainTable, int chainWireId)
{
    TRunCable run{chainTable, chainWireId};
    if (locate("Parent;IndexInFider", {member, 0}) && intOf("idWireTable") != 0 && !textOf("TableName").isEmpty())
        run = {textOf("TableName"), intOf("idWireTable")};
    locateRow(member);
    return run;
}

TRunBefore RunBefore(int member, const QString& previousTrunkName, int previousVeins)
{
    const TRunCable run = RunCableInto(member, QString(), 0);
    return {run.Table, run.WireId, previousTrunkName, previousVeins == 1 ? previousMemberRuns(member) : 1};
}

void ForgetHandChoice(int rowId, int farRowId)
{
    LineNeeds::SetChosenByHand(rowId, false);
    LineNeeds::SetChosenByHand(farRowId, false);
}

void TakeOffOccurrence(int lineRow, const QString& table, int wireId)
{
    if (TTable* old = BillOfMaterials::PositionedCable(table, wireId)) {
        const QString name = textOf(old, "Name");
        locateRow(lineRow);
        SubtractNamedFromSpecification(name, BillOfMaterials::OccurrenceQuantity(old));
    }
}

void AddOccurrence(int lineRow, const QString& table, int wireId)
{
    if (TTable* cable = BillOfMaterials::PositionedCable(table, wireId)) {
        locateRow(lineRow);
        BillOfMaterials::AddToSpecification(cable, textOf(cable, "Name"), SpecificationGroup::Cables);
    }
}

}  // namespace LineCableWriter
