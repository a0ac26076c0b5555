// Connecting the inputs of a placed switchboard: to a transformer, into the
// trunk of its parent, or to an outgoing feeder of the parent chosen in the
// dialog; and the feeder row and phase helpers they share.
#include "boards/Fider.h"
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "editing/ShieldEditGuard.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "calc/LineRoute.h"
#include "model/BoardCableCopies.h"
#include "model/InputFeeds.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"

using namespace ModelRows;

namespace {

// The project tree's selected node's record, or nullptr.
RecDataProject* SelectedRecord()
{
    TTreeNode* node = ProjectBS->TreeView1->Selected();
    return node ? node->Data<RecDataProject>() : nullptr;
}

// The switchboard row of the project tree's selected node; 0 without one.
int SelectedShieldId()
{
    const RecDataProject* record = SelectedRecord();
    return record ? record->idShield : 0;
}

// ConnectionToPhase of the set of the feeder row found under the index.
int FiderSetPhase(const char* index, int shieldId, int position)
{
    table()->OpenIfClosed();
    int code = 0;
    if (locate(index, {shieldId, position}))
        code = PFider->GetConnectionToPhase(ApplicationData->ElFiderTable, intOf("idFiderTable"));
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return code;
}

// Writes the code into the set of the feeder row found under the index.
void setFiderSetPhaseAt(const char* index, int shieldId, int position, int phaseCode)
{
    if (locate(index, {shieldId, position}))
        TEquipment::SetFiderSetPhase(intOf("idFiderTable"), phaseCode);
}

// The phase code a switchboard without an input row takes from its supply's
// phase count.
int CodeOfPhaseCount(int phaseCount, int otherwise)
{
    if (phaseCount == 3)
        return 123;
    if (phaseCount == 1)
        return 1;
    return otherwise;
}

}  // namespace

// --- Feeder row and phase helpers ---

int TEquipment::FindFiderRowId(int position, int fiderType, int parentId)
{
    // The first such row in id order: equal keys keep the natural (append,
    // that is id) order.
    const char* index = fiderType == FiderPurpose::Input ? "TypeFider;Parent;IndexInFider"
                                                         : "TypeFider;Parent;IndexOutFider";
    if (fiderType != FiderPurpose::Input && fiderType != FiderPurpose::Outgoing)
        return -1;
    return locate(index, {fiderType, parentId, position}) ? intOf("id") : -1;
}

int TEquipment::GetInFiderConnectionToPhase(int shieldId, int index)
{
    return FiderSetPhase("Parent;IndexInFider", shieldId, index);
}

int TEquipment::GetOutFiderConnectionToPhase(int shieldId, int index)
{
    return FiderSetPhase("Parent;IndexOutFider", shieldId, index);
}

void TEquipment::SetShieldConnectionPhase(int shieldId, int phaseCode)
{
    table()->OpenIfClosed();
    if (!locateRow(shieldId))
        return;
    const int outgoing = intOf("CountOutFider");
    for (int i = 0; i < outgoing; ++i)
        setFiderSetPhaseAt("Parent;IndexOutFider", shieldId, i, phaseCode);
    setFiderSetPhaseAt("Parent;IndexInFider", shieldId, 0, phaseCode);
}

// --- Transformers ---

void TEquipment::ConnectTransformer()
{
    const QString table = ShieldsForm->ChosenTableName;
    if (table != QLatin1String("ElTransformer"))
        throw Exception(QStringLiteral("Выбранная запись \"%1\" не является трансформатором; трансформатор не подключен.")
                            .arg(table));
    const int wizardTag = AMasterShield->Tag;
    if (wizardTag != 1 && wizardTag != 2)
        return;
    const int r = wizardTag - 1;
    const int shield = CurrentShieldId;
    ModelRows::table()->OpenIfClosed();
    // A board without that input gets no transformer row and no item.
    if (!locate("Parent;IndexInFider", {shield, r}))
        return;

    ShieldEditGuard guard;
    const QString name = ShieldsForm->ChosenItemName();
    ModelRows::table()->SetIndexFieldNames(QString());
    ModelRows::table()->Append();
    for (const auto& [column, value] : FieldValues{{"Name", name},
                                                  {"TableName", table},
                                                  {"Parent", shield},
                                                  {"Type", ElementType::Transformer},
                                                  {"IndexTransformer", r},
                                                  {"idTransformerTable", ShieldsForm->ChosenId}})
        field(column)->SetValue(value);
    ModelRows::table()->Post();
    const int transformer = intOf("id");

    AMasterShield->SetRowValue(r == 0 ? QStringLiteral("Подключение, ввод № 1") : QStringLiteral("Подключение, ввод № 2"),
                               name);
    if (RecDataProject* record = SelectedRecord()) {
        QString& slot = r == 0 ? record->NameTransformer1 : record->NameTransformer2;
        const QString old = slot;
        slot = name;
        guard.OnRollback([record, r, old] { (r == 0 ? record->NameTransformer1 : record->NameTransformer2) = old; });
    }

    locate("Parent;IndexInFider", {shield, r});
    const int input = intOf("id");
    editRow({{"isConnectionFider", true}, {"idConnectionToFider", transformer}});
    editRowById(transformer, {{"idConnectionToFider", input}});

    TTable* transformers = ApplicationData->ElTransformerTable;
    transformers->OpenIfClosed();
    transformers->SetIndexFieldNames(QStringLiteral("id"));
    if (transformers->FindKey({ShieldsForm->ChosenId}) && locateRow(transformer))
        AddToSpecification(transformers, textOf(transformers, "Name"), SpecificationGroup::Transformers);
    ModelRows::table()->SetIndexFieldNames(QStringLiteral("id"));
    guard.Commit();
}

// --- Into the parent's trunk ---

void TEquipment::ConnectNewShieldInput(int s)
{
    const int S = SelectedShieldId();
    table()->OpenIfClosed();
    if (S == 0 || !locateRow(S))
        return;
    ShieldEditGuard guard;
    int oldCode = GetInFiderConnectionToPhase(S, 0);
    locateRow(S);
    int sPhase = intOf("CountPhase");
    const int nIn = intOf("CountInFider");
    const int P = intOf("ParentShield");
    int chainCode = 0;
    const int chainPhase = GetMagistralPhaseCount(chainCode);
    const int in = FindFiderRowId(0, FiderPurpose::Input, S);
    const bool hasInput = in > 0;
    const int wire = locateRow(P) ? intOf("idWireTable") : 0;
    int px = intOfRow(S, "XConnect", 0);

    if (hasInput)
        editRowById(in, {{"isConnectionFider", true}});
    const int parentInput = FindFiderRowId(0, FiderPurpose::Input, P);
    if (parentInput > 0) {
        editRowById(parentInput, {{"isConnectionFider", true},
                                  {"idChild", S},
                                  {"idConnectionToFider", nIn != 0 && hasInput ? in : S}});
        px = intOf("XConnect");
    } else if (locateRow(P)) {
        // A parent without input rows links the trunk from its own row.
        editRow({{"idChild", S}, {"idConnectionToFider", S}});
        px = intOf("XConnect");
    }

    LineEdits::SetRunCableId(S, wire);
    if (hasInput) {
        editRowById(in, {{"idConnectionToFider", parentInput}});
        editRowById(S, {{"CountPhase", sPhase}});
    } else {
        editRowById(S, {{"idConnectionToFider", P}, {"CountPhase", chainPhase}});
        oldCode = CodeOfPhaseCount(chainPhase, oldCode);
        sPhase = chainPhase;
    }

    int main = 0;
    if (locateRow(P)) {
        main = intOf("IndexFiderMainShield");
        if (hasInput)
            editRowById(in, {{"IndexFiderMainShield", main}, {"CountPhase", sPhase}});
        else
            editRowById(S, {{"IndexFiderMainShield", main}, {"CountPhase", chainPhase}});
    }
    // A single-phase switchboard on a single-phase trunk takes the trunk's phase.
    if (sPhase == 1 && chainPhase == 1 && chainCode != 0 && chainCode != oldCode)
        SetShieldConnectionPhase(S, chainCode);

    editRowById(S, {{"IndexConnectionFider", 0}, {"IndexFiderMainShield", main}, {"X", px - s / 2}, {"XConnect", px}});
    ArrangeShieldRows(S, 0, int(2.5 * s), s);
    if (TTreeNode* node = ProjectBS->TreeView1->Selected())
        AMasterShield->SetRowValue(QStringLiteral("Подключение, ввод № 1"), node->Text() + QStringLiteral("  (Магистраль)"));
    locateRow(S);
    guard.Commit();
}

// --- To the feeder chosen in the dialog ---

namespace {

// The line just connected to a feeder: a length typed on the board's side
// before (the switchboard wizard writes each input's line as it is typed) is
// the line's, written by the one rule of a route (both ends, the board's
// copies, the bill, the journal, the model), as a length typed after the
// connection is; a board's side without one keeps the feeder's own length.
// Either way the board's copies follow the feeder that now feeds it, as an
// open writes them. Nothing else is taken from the board's side: the wizard
// types no count or marking, and its rows hold the placement's defaults.
void TakeTypedLengthOnLine(int shieldId, int boardSide, double typedLength)
{
    if (boardSide != 0 && typedLength > 0.0)
        LineRoute::SetLineRoute(shieldId, boardSide, typedLength);
    else
        BoardCableCopies::Refresh(shieldId);
}

}  // namespace

void TEquipment::ConnectShieldInput(int step, int)
{
    if (Tag != 4 && Tag != 5)
        return;
    const int q = Tag == 4 ? 0 : 1;
    const int S = SelectedShieldId();
    table()->OpenIfClosed();
    if (S == 0 || !locateRow(S))
        return;
    const int nIn = intOf("CountInFider");
    const int P = intOf("ParentShield");
    // Only a feeder of the parent can feed the input: anything else writes nothing.
    if (P == 0 || !locate("idFiderTable;Parent", {ChosenFiderId, P})) {
        locateRow(S);
        return;
    }
    const int F = intOf("id");

    ShieldEditGuard guard;
    int oldCode = GetInFiderConnectionToPhase(S, 0);
    locateRow(S);
    int sPhase = intOf("CountPhase");
    const int in = FindFiderRowId(q, FiderPurpose::Input, S);
    const bool hasInput = in > 0;
    // The row of the board's side of the line, and the length the switchboard
    // wizard wrote there before the connection (no feeder held it then).
    const int boardSide = hasInput ? in : q == 0 ? S : 0;
    const double typedLength = boardSide != 0 && locateRow(boardSide) ? floatOf("LengthRoute") : 0.0;
    // One feeder feeds an input: a feeder picked for it before is freed
    // first, as the board's removal frees it (the rows it moved for the
    // board move back), so the new one is the input's only feeder.
    for (int earlier : InputFeeds::FidersInto(S, q))
        if (earlier != F)
            ShieldsForm->ReleaseFider(S, earlier, -int(2.5 * step), -step);

    bool pMain = false;
    if (locateRow(P)) {
        pMain = boolOf("MainShield");
        if (boolOf("isConnectionMagistral") || boolOf("isMainMagistral"))
            editRowById(S, {{"isConnectionMagistral", true}});
    }
    if (hasInput)
        editRowById(in, {{"isConnectionFider", true}});

    locateRow(F);
    const int fPhase = intOf("CountPhase");
    const int k = intOf("IndexOutFider");
    const int fx = intOf("XConnect");
    editRow({{"isConnectionFider", true},
             {"idChild", q == 0 ? S : 0},
             {"idConnectionToFider", nIn != 0 && hasInput ? in : S}});
    int main = pMain ? k : 0;

    const int fRow = FindFiderRowId(k, FiderPurpose::Outgoing, P);
    if (hasInput) {
        editRowById(in, {{"idConnectionToFider", fRow}});
        editRowById(S, {{"CountPhase", fPhase}});
    } else {
        editRowById(S, {{"idConnectionToFider", fRow}, {"CountPhase", fPhase}});
        oldCode = CodeOfPhaseCount(fPhase, oldCode);
        sPhase = fPhase;
    }
    // A single-phase switchboard on a single-phase feeder takes its phase.
    const int fCode = GetOutFiderConnectionToPhase(P, k);
    if (sPhase == 1 && fPhase == 1 && fCode != 0 && fCode != oldCode)
        SetShieldConnectionPhase(S, fCode);

    if (!pMain && locateRow(P))
        main = intOf("IndexFiderMainShield");
    if (hasInput)
        editRowById(in, {{"IndexFiderMainShield", main}});
    else
        editRowById(S, {{"IndexFiderMainShield", main}});

    if (locateRow(S)) {
        if (q == 0)
            editRow({{"IndexConnectionFider", k}, {"IndexFiderMainShield", main}, {"X", fx - step / 2}, {"XConnect", fx}});
        ArrangeShieldRows(S, k, int(2.5 * step), step);
        AMasterShield->SetRowValue(q == 0 ? QStringLiteral("Подключение, ввод № 1") : QStringLiteral("Подключение, ввод № 2"),
                                   ChosenFiderName);
    }
    TakeTypedLengthOnLine(S, boardSide, typedLength);
    locateRow(S);
    guard.Commit();
}
