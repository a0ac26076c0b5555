// The trunk's cable carried down the chain of its members by the set-up
// wizard's and the equipment window's steps: each run's rows and objects,
// its journal row and its quantity on the bill of materials. The steps walk
// the members and draw the labels; what a run takes is written here.
#include "calc/LineCableWriter.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableJournalLine.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LineRoute.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QSet>

namespace {

using namespace ModelRows;

QString aliasOfRow(int rowId) { return locateRow(rowId) ? textOf("Alias") : QString(); }

// The journal holds rows to rewrite: a count change writes no new ones.
bool journalHasRows()
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    return journal->Active() && !journal->IsEmpty();
}

// The five impedance values of a cable handed on to a run's input, read as
// the short-circuit calculation reads them (times the input's route).
template <class Wire>
void setImpedances(Wire* wire, TEInFider* fider)
{
    TTable* table = TEquipmentElectrics::LineTable(fider->TableName);
    if (wire == nullptr || table == nullptr)
        return;
    TEquipmentElectrics::ReadWireImpedance(table, wire->ActiveResistanceMain, wire->ActiveResistancePEN,
                                           wire->ReactiveResistanceMain, wire->ReactiveResistancePEN,
                                           wire->ContactResistanceKZ, fider->LengthRoute, fider->idWireTable);
}

// The runs of the trunk below head whose first input names no record take
// the trunk's cable; answers the members that took it.
QList<int> handOverBelow(int head, const QString& table, int wireId)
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
        const int inputRow = intOf("id");
        LineCableWriter::PutChainCable(member, wireId, table);
        if (auto* input = dynamic_cast<TEInFider*>(FindFiderInModel(inputRow))) {
            setImpedances(input->ElWire.get(), input);
            setImpedances(input->PWire.get(), input);
        }
        BoardCableCopies::Refresh(member);
        LineCableWriter::WriteRunJournalRow(runAbove, member, table, wireId);
        LineCableWriter::AddRunToBill(member, table, wireId);
        took.append(member);
    }
    return took;
}

}  // namespace

namespace LineCableWriter {

TRunPlace PutChainCable(int member, int wireId, const QString& tableName)
{
    TRunPlace place;
    if (!locateRow(member))
        return place;
    place = {member, intOf("XConnect"), intOf("YConnect")};
    editRow({{"idWireTable", wireId}});
    if (!locate("Parent;IndexInFider", {member, 0}))
        return place;
    const int inputId = intOf("id");
    place = {inputId, intOf("XConnect"), intOf("YConnect")};
    editRow({{"idWireTable", wireId}, {"TableName", tableName}});
    TEEShield* shield = FindShield(member);
    FiderWires::Give(shield != nullptr ? dynamic_cast<TEInFider*>(FindFider(shield, inputId)) : nullptr, wireId,
                     tableName);
    return place;
}

void SetRunCount(int member, int& oldCount, int& newCount, int wireId, const QString& tableName)
{
    LineEdits::SetRunCableCount(member, newCount);
    if (!journalHasRows())
        return;
    TTable* cable = BillOfMaterials::PositionedCable(tableName, wireId);
    if (cable == nullptr)
        return;
    const TJournalCable run = TJournalCable::Read(cable);
    CableJournalLine::Recount(run, member, member);
    // A bus duct or a busbar is one line whatever the count, down the chain too.
    if (tableName == QLatin1String("EBusWire") || tableName == QLatin1String("EBus")) {
        oldCount = 1;
        newCount = 1;
    }
    // The run's metres as the bill counts a line (rounded up once): taking
    // off the old count and putting on the new one, and back again, gives
    // the quantity it started from.
    if (!locateRow(member))
        return;
    const double route = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    const qint64 runs = CableJournalLine::Runs(run, table());
    SubtractNamedFromSpecification(textOf(cable, "Name"),
                                   LineMetres(route, oldCount * runs) - LineMetres(route, newCount * runs));
}

void WriteRunJournalRow(int above, int member, const QString& chainTable, int chainWireId)
{
    const QString aboveAlias = aliasOfRow(above);
    const QString memberAlias = aliasOfRow(member);
    const TRunCable run = RunCableInto(member, chainTable, chainWireId);
    if (TTable* cable = BillOfMaterials::PositionedCable(run.Table, run.WireId))
        CableJournalLine::Write(TJournalCable::Read(cable), above, member, member, aboveAlias, memberAlias);
}

void AddRunToBill(int member, const QString& chainTable, int chainWireId)
{
    const TRunCable run = RunCableInto(member, chainTable, chainWireId);
    AddOccurrence(member, run.Table, run.WireId);
}

void ReplaceRunOnBill(int member, const QString& oldTable, int oldWireId, const QString& newTable, int newWireId)
{
    const TRunCable run = RunCableInto(member, oldTable, oldWireId);
    TakeOffOccurrence(member, run.Table, run.WireId);
    AddOccurrence(member, newTable, newWireId);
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
        QString trunkTable;
        const int wireId = LineRoute::TrunkWire(trunkTable);
        if (wireId != 0)
            took += handOverBelow(head, trunkTable, wireId);
    }
    rows->SetIndexFieldNames(QStringLiteral("id"));
    return took;
}

}  // namespace LineCableWriter
