#include "calc/LineRoute.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableJournalLine.h"
#include "calc/LineCableWriter.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/BoardCableCopies.h"
#include "model/CatalogRecords.h"
#include "model/EquipmentCalculations.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

using namespace ModelRows;

namespace {

void writeLength(int rowId, double length) { editRowById(rowId, {{"LengthRoute", length}}); }

}  // namespace

namespace LineRoute {

TTable* LineCable(const QString& tableName, int wireId)
{
    if (CatalogRecords::LineTable(tableName) == nullptr)
        return nullptr;
    return BillOfMaterials::PositionedCable(tableName, wireId);
}

qint64 CountedQuantity(TTable* cable, int lineRowId)
{
    return cable != nullptr && locateRow(lineRowId) ? BillOfMaterials::OccurrenceQuantity(cable) : 0;
}

void MoveSpecificationQuantity(TTable* cable, int lineRowId, qint64 before, qint64 after)
{
    if (cable == nullptr || before == after)
        return;
    const QString name = cable->FieldByName(QStringLiteral("Name"))->AsString();
    if (!BillOfMaterials::LocateRow(name)) {
        if (after > 0 && locateRow(lineRowId))
            BillOfMaterials::AddToSpecification(cable, name, SpecificationGroup::Cables);
        return;
    }
    SubtractNamedFromSpecification(name, before - after);
}

int TrunkWire(QString& tableName)
{
    const int head = TEquipmentCalculations::FindMagistralHead();
    if (head == 0)
        return 0;
    TDataSet* b = table();
    b->SetIndexFieldNames(QStringLiteral("idChild;TypeFider"));
    if (!b->FindKey({head, FiderPurpose::Outgoing}))
        return 0;
    tableName = textOf(b, "TableName");
    return intOf(b, "idWireTable");
}

void SetLineRoute(int w, int f, double length)
{
    table()->OpenIfClosed();
    if (!locateRow(f))
        return;
    const int typeFider = intOf("TypeFider");
    const bool boardRow = intOf("Type") == ElementType::Shield;
    const int otherEnd = intOf("idConnectionToFider");
    // Only the board's own line (its row, its input) is a run of its trunk:
    // a line the board feeds is a line of its own, whatever the board is.
    const bool boardsOwnLine = f == w || (typeFider == FiderPurpose::Input && intOf("Parent") == w);
    if (!locateRow(w))
        return;
    const bool mainTrunk = boardsOwnLine && boolOf("isMainMagistral");
    const bool trunk = mainTrunk || (boardsOwnLine && boolOf("isMagistral"));
    // The cable of the line as its rows name it.
    LineCableWriter::TCable cable;
    if (trunk) {
        LineCableWriter::TCable chain;
        chain.Id = TrunkWire(chain.Table);
        // A run may hold a cable of its own; the head's line is the chain's.
        cable = mainTrunk ? chain : LineCableWriter::RunCable(w, chain);
    }
    if (!locateRow(w))
        return;
    const int parentShield = intOf("ParentShield");
    const int indexConnection = intOf("IndexConnectionFider");

    const int journalKey = LineEdits::JournalKey(f);

    // The row that carries the cable and takes the length first: the line's
    // feeder, or for a board without inputs the outgoing feeder that feeds it.
    int lineRow = f;
    if (boardRow && locate("idChild;TypeFider", {f, 2}))
        lineRow = intOf("id");
    if (!trunk && locateRow(lineRow)) {
        cable.Table = textOf("TableName");
        cable.Id = intOf("idWireTable");
    }
    TTable* record = LineCable(cable.Table, cable.Id);
    const qint64 before = CountedQuantity(record, lineRow);

    writeLength(lineRow, length);
    if (typeFider == 1) {
        writeLength(w, length);
    } else if (typeFider == 2 && locateRow(lineRow)) {
        const int connected = intOf("idConnectionToFider");
        const int fed = intOf("idChild");
        if (locateRow(connected)) {
            writeLength(connected, length);
            // Only a board's input carries its board: a group's Parent is
            // the board the feeder leaves, whose own route is another line.
            if (intOf("TypeFider") == 1)
                writeLength(intOf("Parent"), length);
        }
        if (locateRow(fed) && intOf("Type") == ElementType::Shield)
            writeLength(fed, length);
    }
    if (mainTrunk && locate("Parent;IndexOutFider", {parentShield, indexConnection}))
        editRow({{"LengthRoute", length}});
    if (!trunk && otherEnd != 0 && locateRow(otherEnd))
        writeLength(otherEnd, length);

    // The fed board's copies first: a line keyed by its board is read from
    // the board's row, which holds the new route only once they are written.
    BoardCableCopies::RefreshOfLine(lineRow);
    if (record != nullptr) {
        MoveSpecificationQuantity(record, lineRow, before, CountedQuantity(record, lineRow));
        if (journalKey != 0 && (record = LineCable(cable.Table, cable.Id)) != nullptr)
            CableJournalLine::Update(record, journalKey, journalKey);
    }
    // The model reads the line's rows again, as an open would (after the
    // documents: its catalogue reads move the cable's record).
    RereadNetworkModel();
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

}  // namespace LineRoute
