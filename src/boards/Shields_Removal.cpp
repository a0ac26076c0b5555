// Taking elements out of the project data: a consumer group with the cable
// of its feeder, an outgoing feeder returned to the unconnected state, and a
// switchboard with its feeders, cables, devices, bill-of-materials and
// journal rows. Only the three project datasets change here; the tree, the
// network model and the scheme picture are the callers' business. Nothing
// here takes a save point: the caller's unit (the delete command's guard)
// is the way back when a dataset refuses a change.
#include "boards/Shields.h"
#include "calc/BdeRows.h"
#include "calc/MotorStart.h"
#include "editing/EquipmentForm.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "scheme/drawingSh.h"

using namespace BdeRows;

namespace {

// The project datasets are the data part of the normative-base window.
TClientDataSet* journal() { return BaseData->CableJournalClient; }
TClientDataSet* bill() { return BaseData->SpecificationClient; }

// Deletes the journal row with that id, when there is one.
void DeleteJournalRow(int id)
{
    TClientDataSet* j = journal();
    j->OpenIfClosed();
    j->SetIndexFieldNames(QStringLiteral("id"));
    if (j->FindKey({id}))
        j->Delete();
}

// Deletes every row of the dataset, in id order.
void DeleteAllRows(TClientDataSet* d)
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
// cable is given: a trunk member's input carries the trunk's.
void RemoveFiderItems(const QString& cableTable, int cableId)
{
    const int kind = TDrawingShield::SwitchKindOf(intOf(bde(), "dcComutation"));
    const int fiderType = intOf(bde(), "idFiderTable");
    const int row = intOf(bde(), "id");
    Equipment->RemoveFiderDevicesFromSpecification(kind, fiderType);
    locateRow(row);
    RemoveItem(cableTable, cableId);
}

// The first row of that index list with the key that is not the
// switchboard's own nor one of its feeders; 0 when none.
int FirstOutsideRow(const char* index, int key, int shieldId)
{
    bde()->SetIndexFieldNames(QLatin1String(index));
    if (!bde()->FindKey({key}))
        return 0;
    for (; !bde()->Eof() && intOf(bde(), index) == key; bde()->Next()) {
        const int id = intOf(bde(), "id");
        if (id != shieldId && intOf(bde(), "Parent") != shieldId)
            return id;
    }
    return 0;
}

}  // namespace

void TShieldsForm::ResetConnection()
{
    TClientDataSet* b = bde();
    b->Edit();
    for (const char* name : {"Alias", "MarkingCable", "TableName"})
        fieldOf(b, name)->SetValue(QString());
    for (const char* name : {"idConnectionToFider", "idWireTable", "n"})
        fieldOf(b, name)->SetValue(0);
    for (const char* name : {"isConnectionFider", "StartItseftEngine"})
        fieldOf(b, name)->SetValue(false);
    for (const char* name : {"LengthRoute", "RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min",
                             "DisposableLossVoltage", "LossVoltage", "Phi_Min", "Phi_Max",
                             "Ph", "Tg", "Pc", "Qc", "nPhi2", "Pp", "Qp", "Sp", "Ip"})
        fieldOf(b, name)->SetValue(0.0);
    for (const char* name : {"SpCos", "RtmCos", "Ku", "Kc", "CosMain"})
        fieldOf(b, name)->SetValue(1.0);
    fieldOf(b, "KEngineMechanism")->SetValue(0.1);
    // A freed feeder plans the loss of a new one.
    fieldOf(b, "PlannedLossVoltage")->SetValue(MotorStart::PlannedLoss);
    b->Post();
}

void TShieldsForm::DeleteConsumerGroup(int groupId)
{
    bde()->OpenIfClosed();
    if (!locateRow(groupId))
        return;
    const int index = intOf(bde(), "IndexConnectionFider");
    const int parent = intOf(bde(), "Parent");
    if (locateKey("Parent;IndexOutFider", {parent, index})) {
        const int wireId = intOf(bde(), "idWireTable");
        const QString wireTable = textOf(bde(), "TableName");
        const int fiderId = intOf(bde(), "id");
        bde()->Edit();
        fieldOf(bde(), "isConnectionFider")->SetValue(false);
        fieldOf(bde(), "idChild")->SetValue(0);
        fieldOf(bde(), "idConnectionToFider")->SetValue(0);
        fieldOf(bde(), "idWireTable")->Clear();
        fieldOf(bde(), "SpName")->SetValue(QString());
        fieldOf(bde(), "SpTableName")->SetValue(QString());
        bde()->Post();
        DeleteJournalRow(fiderId);
        locateRow(fiderId);
        RemoveItem(wireTable, wireId);
    }
    if (locateRow(groupId)) {
        RemoveItem(textOf(bde(), "TableName"), intOf(bde(), "idConsumerTable"));
        if (locateRow(groupId))
            bde()->Delete();
    }
}

void TShieldsForm::DeleteShield(int S)
{
    bde()->OpenIfClosed();
    if (!locateRow(S))
        return;
    if (boolOf(bde(), "MainShield")) {
        // The main switchboard carries the whole project.
        DeleteAllRows(bill());
        DeleteAllRows(journal());
        DeleteAllRows(bde());
        return;
    }
    const int supply = intOf(bde(), "idConnectionToFider");
    const int countOut = intOf(bde(), "CountOutFider");
    const int countIn = intOf(bde(), "CountInFider");
    const int P = intOf(bde(), "ParentShield");
    const bool trunk = boolOf(bde(), "isMainMagistral") || boolOf(bde(), "isMagistral");
    QString trunkTable;
    const int trunkWire = trunk ? Equipment->GetMagistralWire(trunkTable) : 0;

    // The supplying feeder to release: found now, while the rows below
    // still lie where they were, so that they can move up into the gap
    // before the switchboard's own row goes.
    const bool hasInput0 = locateKey("Parent;IndexInFider", {S, 0});
    const int F0 = hasInput0 ? intOf(bde(), "idConnectionToFider") : 0;
    int release = 0;
    if (countIn != 0 && hasInput0)
        release = trunk ? FirstOutsideRow("idConnectionToFider", P, S) : (locateRow(F0) ? F0 : 0);
    else if (countIn == 0)
        release = FirstOutsideRow("idConnectionToFider", S, S);
    if (release != 0 && locateRow(release))
        Equipment->ArrangeShieldRows(S, intOf(bde(), "IndexOutFider"), -250, -100);

    if (journal()->RecordCount() > 0)
        DeleteJournalRow(S);

    // Every input row goes with its devices and its cable (input 1 as well).
    bool inputFound = false;
    for (int k = 0; k <= 1; ++k) {
        if (!locateKey("Parent;IndexInFider", {S, k}))
            continue;
        inputFound = true;
        const int input = intOf(bde(), "id");
        const bool trunkCable = trunk && k == 0;
        RemoveFiderItems(trunkCable ? trunkTable : textOf(bde(), "TableName"),
                         trunkCable ? trunkWire : intOf(bde(), "idWireTable"));
        if (journal()->RecordCount() > 0)
            DeleteJournalRow(input);
        if (locateRow(input))
            bde()->Delete();
    }
    if (!inputFound) {
        if (trunk) {
            if (supply != 0 && locateRow(supply))
                RemoveItem(trunkTable, trunkWire);
        } else if (supply != 0 && locateRow(supply)) {
            RemoveItem(textOf(bde(), "TableName"), intOf(bde(), "idWireTable"));
        }
    }

    for (int i = 0; i < countOut; ++i) {
        if (!locateKey("Parent;IndexOutFider", {S, i}))
            continue;
        const int fider = intOf(bde(), "id");
        RemoveFiderItems(textOf(bde(), "TableName"), intOf(bde(), "idWireTable"));
        if (journal()->RecordCount() > 0)
            DeleteJournalRow(fider);
        if (locateRow(fider))
            bde()->Delete();
    }

    if (locateRow(S)) {
        RemoveItem(textOf(bde(), "TableName"), intOf(bde(), "idShieldTable"));
        if (locateRow(S))
            bde()->Delete();
    }

    if (release != 0 && locateRow(release))
        ResetConnection();

    if (trunk && locateRow(P) && (boolOf(bde(), "isMainMagistral") || boolOf(bde(), "isMagistral"))) {
        if (boolOf(bde(), "isMainMagistral"))
            editRow({{"isMainMagistral", false}});
        const int G = intOf(bde(), "ParentShield");
        const int parentInputs = intOf(bde(), "CountInFider");
        const int Fg = locateKey("Parent;idChild", {G, P}) ? intOf(bde(), "id") : 0;
        if (parentInputs != 0 && locateKey("Parent;IndexInFider", {P, 0})) {
            editRow({{"isConnectionFider", true}, {"idConnectionToFider", Fg}});
            editRowById(P, {{"isConnectionMagistral", false}});
        } else if (parentInputs == 0) {
            editRowById(P, {{"isConnectionFider", true}, {"idConnectionToFider", Fg}, {"isConnectionMagistral", false}});
        }
    }
    bde()->SetIndexFieldNames(QStringLiteral("id"));
}
