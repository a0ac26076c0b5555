// Taking elements out of the project data: a consumer group with the cable
// of its feeder, an outgoing feeder returned to the unconnected state, and a
// switchboard with its feeders, cables, devices, bill-of-materials and
// journal rows. Only the three project datasets change here; the tree, the
// network model and the scheme picture are the callers' business. Nothing
// here takes a save point: the caller's unit (the delete command's guard)
// is the way back when a dataset refuses a change.
#include "boards/Shields.h"
#include "calc/CableJournalLine.h"
#include "calc/LineCableWriter.h"
#include "calc/MotorStart.h"
#include "editing/EquipmentForm.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/InputFeeds.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "platform/ClientDataSet.h"
#include "scheme/drawingSh.h"

using namespace ModelRows;

namespace {

// The project datasets are the data part of the normative-base window.
TClientDataSet* journal() { return BaseData->CableJournalClient; }
TClientDataSet* bill() { return BaseData->SpecificationClient; }

// Deletes every row of the dataset, in id order.
void DeleteAllRows(TDataSet* d)
{
    d->OpenIfClosed();
    d->SetIndexFieldNames(QStringLiteral("id"));
    d->First();
    while (!d->Eof())
        d->Delete();
}

// One use of the catalogue item (table name, id) out of the bill of
// materials, its quantity read from BDEClient's current row; a name
// without a table takes nothing.
void RemoveItem(const QString& tableName, int id)
{
    if (TTable* table = Equipment->TableByName(tableName))
        Equipment->RemoveFromSpecification(table, id);
}

// The devices and the cable of the feeder row BDEClient stands on. The
// cable is given: a trunk member's input carries its run's
// (TEquipment::RunCableInto).
void RemoveFiderItems(const QString& cableTable, int cableId)
{
    const int kind = TDrawingShield::SwitchKindOf(intOf("dcComutation"));
    const int fiderType = intOf("idFiderTable");
    const int row = intOf("id");
    Equipment->RemoveFiderDevicesFromSpecification(kind, fiderType);
    locateRow(row);
    RemoveItem(cableTable, cableId);
}

// The first row of that index list with the key that is not the
// switchboard's own nor one of its feeders; 0 when none.
int FirstOutsideRow(const char* index, int key, int shieldId)
{
    table()->SetIndexFieldNames(QLatin1String(index));
    if (!table()->FindKey({key}))
        return 0;
    for (; !table()->Eof() && intOf(index) == key; table()->Next()) {
        const int id = intOf("id");
        if (id != shieldId && intOf("Parent") != shieldId)
            return id;
    }
    return 0;
}

}  // namespace

void TShieldsForm::ResetConnection()
{
    TDataSet* b = table();
    // The line goes by the model's rule; the feeder takes a new one's values.
    LineEdits::ClearLine(intOf("id"));
    b->Edit();
    field(b, "Alias")->SetValue(QString());
    for (const char* name : {"idConnectionToFider", "n"})
        field(b, name)->SetValue(0);
    for (const char* name : {"isConnectionFider", "StartItseftEngine"})
        field(b, name)->SetValue(false);
    for (const char* name : {"Xc_Max", "Xc_Min", "Phi_Min", "Phi_Max", "Ph", "Tg", "Pc", "Qc", "nPhi2", "Pp", "Qp",
                             "Sp", "Ip"})
        field(b, name)->SetValue(0.0);
    // A feeder without a line has no loss, as a new one has none: no
    // stand-in 0 beside the free feeders the runs never reach.
    for (const char* name : {"DisposableLossVoltage", "LossVoltage"})
        field(b, name)->Clear();
    for (const char* name : {"SpCos", "RtmCos", "Ku", "Kc", "CosMain"})
        field(b, name)->SetValue(1.0);
    field(b, "KEngineMechanism")->SetValue(0.1);
    // A freed feeder plans the loss of a new one.
    field(b, "PlannedLossVoltage")->SetValue(MotorStart::PlannedLoss);
    b->Post();
}

void TShieldsForm::ReleaseFider(int S, int F, int dy, int step)
{
    if (!locateRow(F))
        return;
    Equipment->ArrangeShieldRows(S, intOf("IndexOutFider"), dy, step);
    const int key = LineEdits::JournalKey(F);
    if (key != 0 && journal()->RecordCount() > 0)
        CableJournalLine::Remove(key);
    if (locateRow(F))
        RemoveItem(textOf("TableName"), intOf("idWireTable"));
    if (locateRow(F))
        ResetConnection();
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void TShieldsForm::DeleteConsumerGroup(int groupId)
{
    table()->OpenIfClosed();
    if (!locateRow(groupId))
        return;
    const int index = intOf("IndexConnectionFider");
    const int parent = intOf("Parent");
    if (locate("Parent;IndexOutFider", {parent, index})) {
        const int fiderId = intOf("id");
        table()->Edit();
        field("isConnectionFider")->SetValue(false);
        field("idChild")->SetValue(0);
        field("idConnectionToFider")->SetValue(0);
        field("SpName")->SetValue(QString());
        field("SpTableName")->SetValue(QString());
        table()->Post();
        LineCableWriter::TakeOff({fiderId}, LineCableWriter::TTakeOff::GroupLine);
    }
    if (locateRow(groupId)) {
        // The consumer's table by the group's type: the row's TableName holds
        // its line's cable kind once a cable was chosen.
        RemoveItem(QLatin1String(ElementType::ConsumerTable(intOf("Type"))), intOf("idConsumerTable"));
        if (locateRow(groupId))
            table()->Delete();
    }
}

void TShieldsForm::DeleteShield(int S)
{
    table()->OpenIfClosed();
    if (!locateRow(S))
        return;
    if (boolOf("MainShield")) {
        // The main switchboard carries the whole project.
        DeleteAllRows(bill());
        DeleteAllRows(journal());
        DeleteAllRows(table());
        return;
    }
    const int supply = intOf("idConnectionToFider");
    const int countOut = intOf("CountOutFider");
    const int countIn = intOf("CountInFider");
    const int P = intOf("ParentShield");
    const bool trunk = boolOf("isMainMagistral") || boolOf("isMagistral");
    QString trunkTable;
    const int trunkWire = trunk ? Equipment->GetMagistralWire(trunkTable) : 0;
    // The run into a member counts with its own cable in the bill.
    const TEquipment::TRunCable run =
        trunk ? TEquipment::RunCableInto(S, trunkTable, trunkWire) : TEquipment::TRunCable{};

    // The supplying feeder to release: found now, while the rows below
    // still lie where they were, so that they can move up into the gap
    // before the switchboard's own row goes.
    const bool hasInput0 = locate("Parent;IndexInFider", {S, 0});
    const int F0 = hasInput0 ? intOf("idConnectionToFider") : 0;
    int release = 0;
    if (countIn != 0 && hasInput0)
        release = trunk ? FirstOutsideRow("idConnectionToFider", P, S) : (locateRow(F0) ? F0 : 0);
    else if (countIn == 0)
        release = FirstOutsideRow("idConnectionToFider", S, S);
    // Every other feeder whose line ends at an input of the board (input
    // 2's, one a re-pick left connected in an older file) is freed too, so
    // that no feeder names rows that are gone.
    QList<int> others;
    if (!trunk)
        for (int k = 0; k <= 1; ++k)
            for (int f : InputFeeds::FidersInto(S, k))
                if (f != release && !others.contains(f))
                    others.append(f);
    if (release != 0 && locateRow(release))
        Equipment->ArrangeShieldRows(S, intOf("IndexOutFider"), -250, -100);

    if (journal()->RecordCount() > 0)
        CableJournalLine::Remove(S);

    // Every input row goes with its devices and its cable (input 1 as well).
    bool inputFound = false;
    for (int k = 0; k <= 1; ++k) {
        if (!locate("Parent;IndexInFider", {S, k}))
            continue;
        inputFound = true;
        const int input = intOf("id");
        const bool trunkCable = trunk && k == 0;
        RemoveFiderItems(trunkCable ? run.Table : textOf("TableName"), trunkCable ? run.Id : intOf("idWireTable"));
        if (journal()->RecordCount() > 0)
            CableJournalLine::Remove(input);
        if (locateRow(input))
            table()->Delete();
    }
    if (!inputFound) {
        if (trunk) {
            if (supply != 0 && locateRow(supply))
                RemoveItem(trunkTable, trunkWire);
        } else if (supply != 0 && locateRow(supply)) {
            RemoveItem(textOf("TableName"), intOf("idWireTable"));
        }
    }

    for (int i = 0; i < countOut; ++i) {
        if (!locate("Parent;IndexOutFider", {S, i}))
            continue;
        const int fider = intOf("id");
        RemoveFiderItems(textOf("TableName"), intOf("idWireTable"));
        if (journal()->RecordCount() > 0)
            CableJournalLine::Remove(fider);
        if (locateRow(fider))
            table()->Delete();
    }

    if (locateRow(S)) {
        RemoveItem(textOf("TableName"), intOf("idShieldTable"));
        if (locateRow(S))
            table()->Delete();
    }

    if (release != 0 && locateRow(release))
        ResetConnection();
    for (int f : others) {
        if (journal()->RecordCount() > 0)
            CableJournalLine::Remove(f);
        if (locateRow(f))
            ResetConnection();
    }

    if (trunk && locateRow(P) && (boolOf("isMainMagistral") || boolOf("isMagistral"))) {
        if (boolOf("isMainMagistral"))
            editRow({{"isMainMagistral", false}});
        const int G = intOf("ParentShield");
        const int parentInputs = intOf("CountInFider");
        const int Fg = locate("Parent;idChild", {G, P}) ? intOf("id") : 0;
        if (parentInputs != 0 && locate("Parent;IndexInFider", {P, 0})) {
            editRow({{"isConnectionFider", true}, {"idConnectionToFider", Fg}});
            editRowById(P, {{"isConnectionMagistral", false}});
        } else if (parentInputs == 0) {
            editRowById(P, {{"isConnectionFider", true}, {"idConnectionToFider", Fg}, {"isConnectionMagistral", false}});
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}
