#include "calc/LineCableWriter.h"

#include "calc/CableBillOfMaterials.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/ModelRows.h"

#include <type_traits>

namespace {

using namespace ModelRows;

template <class W>
QString lineKindOf()
{
    return std::is_same_v<W, TELWire> ? QStringLiteral("ElWire") : QStringLiteral("PWire");
}

void addToBill(TELWire* wire, int rowId) { AddEWireToSpecification(wire, rowId); }
void addToBill(TEPWire* wire, int rowId) { AddPWireToSpecification(wire, rowId); }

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
    const QString word = lineKindOf<W>();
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
    addToBill(wire, rowId);
    if (hadCable)
        wire->UpdateJournalRow(fider);
    else
        wire->AppendJournalRow(fider);
    writeFarRow(farRow, id, word);
    giveFarInput(fider, id, word);
    BoardCableCopies::RefreshOfLine(rowId);
    return farRow;
}

}  // namespace

namespace LineCableWriter {

int Put(TELWire* wire, TEOutFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TEPWire* wire, TEOutFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TELWire* wire, TEInFider* fider, bool hadCable) { return put(wire, fider, hadCable); }
int Put(TEPWire* wire, TEInFider* fider, bool hadCable) { return put(wire, fider, hadCable); }

}  // namespace LineCableWriter
