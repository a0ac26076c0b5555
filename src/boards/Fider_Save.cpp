// "Сохранить" of the structure editor: the feeder shown in the grid goes
// into its ElFider row with the devices of the filling shown; an input
// turned single-pole carries its pole count and phase to the board's
// outgoing feeders; a held demotion of the second input is written with
// it; switchgear marks and error flags follow. One transaction: a refused
// write leaves the base as it was.
#include "boards/Fider.h"
#include "data/BaseData.h"

#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QToolButton>

using RecordEdits::IntegerOf;

namespace {

// A missing row, a category row and a row without a value all give `none`, so each caller picks
// its own default. The category test comes before the cast because a category is no TcxEditorRow.
QString rowValue(TcxVerticalGrid* grid, const QString& caption, const QString& none)
{
    TcxCustomRow* row = grid->RowByCaption(caption);
    auto* editor = row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
    return editor && editor->HasValue() ? editor->Value() : none;
}

// The codes are the FiderType values. The match is exact; anything else, an empty cell included,
// gives -1, the same value AppendNewFiderRecord stores for a feeder whose purpose is not chosen
// yet.
int purposeCode(const QString& text)
{
    if (text == QStringLiteral("Вводной"))
        return 1;
    if (text == QStringLiteral("Отходящий"))
        return 2;
    if (text == QStringLiteral("Секционный"))
        return 3;
    return -1;
}

// 0 for a text that is no phase.
int phaseCode(const QString& text)
{
    // The digits of a code spell its phases, so "AC" is 1 and 3, that is 13. Letter order counts:
    // "CA" is not in the table and gives 0.
    static const QHash<QString, int> codes{{"A", 1}, {"B", 2}, {"C", 3}, {"AB", 12}, {"AC", 13}, {"BC", 23},
                                           {"ABC", 123}};
    return codes.value(text, 0);
}

// Writes the flag and the id as a pair: the flag is true exactly when the id is not 0, and id 0
// clears both. The record must already be in edit, as inside RecordEdits::Write.
void setDevice(TTable* t, const char* flag, const char* idField, int id)
{
    t->FieldByName(QLatin1String(flag))->SetAsBoolean(id != 0);
    t->FieldByName(QLatin1String(idField))->SetAsInteger(id);
}

// The caption's mirror row under "Устройство" takes the name.
void mirrorName(TcxVerticalGrid* grid, const QString& caption, const QString& name)
{
    TcxCustomRow* device = grid ? grid->RowByCaption(QStringLiteral("Устройство")) : nullptr;
    for (int i = 0; device && i < device->Count(); ++i) {
        TcxCustomRow* row = device->Rows(i);
        if (row->Caption() == caption && !row->IsCategory())
            static_cast<TcxEditorRow*>(row)->SetValue(name);
    }
}

// Ids are looked up within one board table, so an equal id alone does not prove the same board;
// the table name has to match too.
bool showsBoard(TTreeView* tree, int boardId, const QString& boardTable)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    return record && record->Id == boardId && record->TableName == boardTable;
}

void reselect(TTreeView* tree)
{
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    if (!selected)
        return;
    // Assigning the node that is already selected would change nothing; going through nullptr
    // makes it a real change of selection.
    tree->SetSelected(nullptr);
    tree->SetSelected(selected);
}

}  // namespace

void TPFider::Button1Click()
{
    // Cleared before the save: a reload inside it selects a node again, and LeaveFiderNode would
    // discard the feeder being saved if it still counted as pending.
    NewFiderPending = false;
    Button3->setEnabled(true);
    TTreeNode* node = TreeViewFider->Selected();
    if (const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr) {
        // Table, id and index are copied out first, because the save can reload the tree, after
        // which neither the node nor its data may be relied on.
        const QString boardTable = data->TableNameShield;
        const int boardId = data->idShieldTable;
        const int index = node->Index();
        try {
            SaveSelectedFider(cxVerticalGridFider, FormBase->cxVerticalG, boardTable, boardId,
                              AShieldsUnitForm ? AShieldsUnitForm->cxVerticalGrid : nullptr,
                              ShieldsForm ? ShieldsForm->cxVerticalGrid1 : nullptr);
            // Skipped when the save throws, so a refused write does not forget the pending id.
            pendingFiderId_ = 0;
        } catch (const Exception& e) {
            ReportWriteFailure(e);
        }
        SelectedFiderIndex = index;
    }
    NewFiderIndex = -1;
}

// Reads the grid and the old record first, writes everything in one transaction, and touches the
// editor's state and the other grids only after the commit. The row is found by SelectedFiderId,
// while the board comes from the caller.
void TPFider::SaveSelectedFider(TcxVerticalGrid* grid, TcxVerticalGrid* baseGrid, const QString& boardTable,
                                int boardId, TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid)
{
    TTreeNode* node = TreeViewFider->Selected();
    if (!node || !node->Data<RecDataFider>())
        return;
    const QString owner = TBaseData::FiderParentField(boardTable);
    const QString position = TBaseData::FiderParentIndexField(boardTable);
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({SelectedFiderId})) {
        Button3->setEnabled(true);
        return;
    }
    const QString name = rowValue(grid, QStringLiteral("Имя"), QString());
    const int purpose = purposeCode(rowValue(grid, QStringLiteral("Назначение"), QString()));
    bool numeric = false;
    // A missing row and a text that is no number both end as -1, "not chosen". The flag is needed
    // because toInt returns 0 for a bad text, which would otherwise be stored as a pole count.
    int poles = rowValue(grid, QStringLiteral("Количество фаз"), QStringLiteral("-1")).toInt(&numeric);
    if (!numeric)
        poles = -1;
    // The default "-1" is no phase, so a missing row gives 0, and 0 below means that the stored
    // phase is left alone.
    const int phase = phaseCode(rowValue(grid, QStringLiteral("Фаза"), QStringLiteral("-1")));
    // Only the devices of the filling shown are saved: an id left from
    // another filling would store a device the grid never showed.
    const QString filling = rowValue(grid, QStringLiteral("Наполнение фидера"), QString());
    const int automat = filling.contains(QStringLiteral("Автомат"), Qt::CaseInsensitive) ? AutomatId : 0;
    const int uzo = filling.contains(QStringLiteral("УЗО")) ? UzoId : 0;
    const int knife = filling.contains(QStringLiteral("Рубильник")) ? KnifeSwitchId : 0;
    // The word is matched without its first letter, so the upper and lower case spellings both
    // count.
    const int fuse = filling.contains(QStringLiteral("редохранитель")) ? FuzeId : 0;

    // The old values must be read before the edit: whether the other feeders of the board follow
    // is decided by comparing them with the new ones.
    const int oldPhase = IntegerOf(fiders, "ConnectionToPhase");
    const int oldPoles = IntegerOf(fiders, "PoleCount");
    const int oldPurpose = IntegerOf(fiders, "FiderType");
    const QString caption =
        position.isEmpty() ? QString() : QStringLiteral("Фидер  ") + fiders->FieldByName(position)->AsString();
    const int absoluteIndex = node->AbsoluteIndex();
    bool reloaded = false;
    {
        TTransaction transaction(MainData->Database1);
        RecordEdits::Write(fiders, [&] {
            fiders->FieldByName(QStringLiteral("Name"))->SetAsString(name);
            fiders->FieldByName(QStringLiteral("FiderType"))->SetAsInteger(purpose);
            fiders->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(poles);
            if (phase != 0)
                fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(phase);
            setDevice(fiders, "IsSafeAutomat", "SafeAutomat", automat);
            setDevice(fiders, "IsUzo", "Uzo", uzo);
            setDevice(fiders, "IsKnifeSwitch", "KnifeSwitch", knife);
            setDevice(fiders, "IsSafeFuse", "SafeFuse", fuse);
            // A recognised pair keeps its two devices and zeroes the others. With breaker 5, UZO 8
            // and fuse 4, the fuse written just above goes back to 0 with its flag false.
            if (automat && uzo) {
                setDevice(fiders, "IsKnifeSwitch", "KnifeSwitch", 0);
                setDevice(fiders, "IsSafeFuse", "SafeFuse", 0);
            }
            if (knife && automat) {
                setDevice(fiders, "IsUzo", "Uzo", 0);
                setDevice(fiders, "IsSafeFuse", "SafeFuse", 0);
            }
            if (knife && fuse) {
                setDevice(fiders, "IsSafeAutomat", "SafeAutomat", 0);
                setDevice(fiders, "IsUzo", "Uzo", 0);
            }
        });
        // Read back from the record instead of taken from `phase`: with no phase in the grid and 2
        // stored, this is 2 and equals oldPhase, so nothing counts as moved to another phase.
        const int newPhase = IntegerOf(fiders, "ConnectionToPhase");
        const int count = owner.isEmpty() ? 0 : BaseData->CountFidersOf(fiders, boardTable, boardId);
        // Applies one change to each outgoing feeder of the board, each as its own edit. The walk
        // moves the table's cursor and index, so the edited feeder is made current again
        // afterwards.
        auto eachOutgoing = [&](const std::function<void()>& change) {
            BoardStructure::WalkPositions(fiders, owner, boardId, count, [&](bool found) {
                if (found && IntegerOf(fiders, "FiderType") == BoardStructure::OutgoingFider)
                    RecordEdits::Write(fiders, change);
                return true;
            });
            fiders->SetIndexFieldNames(QStringLiteral("id"));
            fiders->FindKey({SelectedFiderId});
        };
        // The record must be an input both before and after the save. An outgoing feeder going
        // from 3 poles to 1 does not touch its neighbours.
        if (oldPoles == 3 && oldPurpose == 1 && purpose == 1 && poles == 1) {
            // The outgoing feeders of a single-pole input get one pole, the
            // catalogue's first single-pole breaker and the input's phase.
            TTable* automats = MainData->AutomatTable;
            automats->OpenIfClosed();
            automats->SetIndexFieldNames(QStringLiteral("DbPoleCountEnum"));
            // Stays 0 when the catalogue has no single-pole breaker; the feeders' new name is then
            // the bare prefix.
            const int breaker = automats->FindKey({1}) ? IntegerOf(automats, "id") : 0;
            automats->SetIndexFieldNames(QStringLiteral("id"));
            const QString breakerName = breaker ? BaseData->NameById(automats, breaker) : QString();
            eachOutgoing([&] {
                if (IntegerOf(fiders, "PoleCount") == 3) {
                    fiders->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(1);
                    setDevice(fiders, "IsSafeAutomat", "SafeAutomat", breaker);
                    // setDevice has just set this flag from the id; setting it again keeps it true
                    // even when `breaker` is 0.
                    fiders->FieldByName(QStringLiteral("IsSafeAutomat"))->SetAsBoolean(true);
                    setDevice(fiders, "IsUzo", "Uzo", 0);
                    setDevice(fiders, "IsKnifeSwitch", "KnifeSwitch", 0);
                    setDevice(fiders, "IsSafeFuse", "SafeFuse", 0);
                    fiders->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("(Отходящий-1Ф)")
                                                                              + breakerName);
                }
                // Outside the pole test on purpose of the rule: feeders that were already
                // single-pole take the input's phase too.
                fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(newPhase);
            });
            reloaded = true;
        } else if (oldPoles == 1 && oldPurpose == 1 && newPhase != oldPhase && poles != 3) {
            // A single-pole input that moves from A to B has oldPhase 1 and newPhase 2, so the
            // outgoing feeders all get 2. Their names stay, so no reload is asked for.
            eachOutgoing([&] { fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(newPhase); });
        }
        const int demoted = demotedInputId_;
        if (demoted) {
            fiders->SetIndexFieldNames(QStringLiteral("id"));
            if (fiders->FindKey({demoted}))
                RecordEdits::Write(fiders, [&] {
                    fiders->FieldByName(QStringLiteral("Name"))->SetAsString(demotedInputName_);
                    fiders->FieldByName(QStringLiteral("FiderType"))->SetAsInteger(BoardStructure::OutgoingFider);
                });
            ApplyFiderTypeToKpys(demoted, BoardStructure::OutgoingFider, 1);
        }
        // The marks and checks come after the feeder rows are written, the demoted input's
        // included, because they are worked out from those rows.
        ApplyFiderTypeToKpys(SelectedFiderId, purpose, ShownPurpose == QStringLiteral("Секционный") ? 1 : 0);
        CheckKpySections();
        CheckChangedFider(SelectedFiderId);
        transaction.Commit();
        if (demoted)
            reloaded = true;
        // The held demotion is dropped only after the commit; when a write throws, it is still
        // there for the next attempt.
        demotedInputId_ = 0;
        demotedInputName_.clear();
    }

    SavedFiderName = name;
    // Must be false before the reload below: on a change of node LeaveFiderNode takes a set flag
    // for an abandoned edit and puts the old name back into the tree.
    FiderEdited = false;
    // The mirror rows: FormBase's only while it shows this board.
    if (showsBoard(FormBase->TreeView1, boardId, boardTable))
        mirrorName(baseGrid, caption, name);
    mirrorName(chooserGrid, caption, name);
    mirrorName(unitGrid, caption, name);
    if (reloaded) {
        FormBase->LoadShieldFiders();
        // The node is found again by its absolute index, noted before the transaction, since
        // LoadShieldFiders may have replaced the nodes.
        if (TTreeNode* again = TreeViewFider->Item(absoluteIndex))
            again->Select();
        reselect(FormBase->TreeView1);
        reselect(ShieldsForm ? ShieldsForm->TreeView1 : nullptr);
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        fiders->FindKey({SelectedFiderId});
    }
    // Read again from the grid because selecting a node above lets LeaveFiderNode overwrite
    // SavedFiderName with that node's text.
    SavedFiderName = rowValue(grid, QStringLiteral("Имя"), QString());
}
