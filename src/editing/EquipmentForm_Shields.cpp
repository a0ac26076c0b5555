// Placing a switchboard: its project-tree node, its row, the panel rows of a
// complete switchgear and one row per catalogue feeder with first scheme
// coordinates, the trunk flags of the parent and the bill of materials.
#include "boards/Fider.h"
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "calc/MotorStart.h"
#include "calc/LineCableWriter.h"
#include "editing/EquipmentForm.h"
#include "editing/ShieldEditGuard.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"

#include <algorithm>
#include <memory>

using namespace ModelRows;

namespace {

// The scheme Y of every board and panel. Inputs connect at this value minus the attach offset,
// outgoing feeders at this value plus it.
constexpr int kShieldY = 400;

const QString kKpyTable = QStringLiteral("EKpy");

// The eight board tables a switchboard can come from.
bool IsBoardTable(const QString& name)
{
    // The comparison is exact, including case. AddShield checks both the chosen record and every
    // panel's board against this list and throws on a name outside it.
    static const QStringList tables{kKpyTable,
                                    QStringLiteral("ElBox"),
                                    QStringLiteral("ElBlockBoard"),
                                    QStringLiteral("ElDistPanel"),
                                    QStringLiteral("ElCasing"),
                                    QStringLiteral("ElStandartDistrBoard"),
                                    QStringLiteral("ElInputAprBoard"),
                                    QStringLiteral("ElInputBusBoard")};
    return tables.contains(name);
}

// Whether the project has its main switchboard already.
bool HasMainShield()
{
    return locate("MainShield", {true});
}

int AppendRow(FieldValues values)
{
    // The table is left without an index and on the new row, which is why the id can be read right
    // after the post.
    table()->SetIndexFieldNames(QString());
    table()->Append();
    for (const auto& [name, value] : values)
        field(name)->SetValue(value);
    table()->Post();
    return intOf("id");
}

// The feeder counts of the chosen board (a switchboard or one panel).
struct BoardCounts {
    int fiders = 0;      // CountFider
    int outgoing = 0;    // CountOutFider
    int before = 0;      // CoutOutFiderBefore
    bool section = false;
};

BoardCounts ChosenBoardCounts()
{
    // The answers are about the record ShieldsForm has chosen at the moment, so ChosenId and
    // ChosenTableName must be set before the call. The values follow the order of the fields of
    // BoardCounts.
    return {ShieldsForm->CountShieldFiders(), ShieldsForm->CountFidersOfType2(),
            ShieldsForm->CountFidersBeforeType3(), ShieldsForm->HasFiderType3()};
}

// What the feeder loop of one placement carries from feeder to feeder and
// from panel to panel.
struct Layout {
    // AddShield replaces these three defaults with its own step and left edge; half is an integer
    // division, so a step of 75 gives 37.
    int s = 100;
    int half = 50;
    int x0 = 20;
    bool kpy = false;
    bool kpySection = false;
    int B = 0;                // cells (outgoing feeders) before the section switch
    int shieldOutgoing = 0;   // CountOutFider of a switchboard
    int newId = 0;
    // Cursors and counters.
    int xc = 0;               // feeder cursor
    int px = 0;               // panel cursor
    // Runs on through all panels and is never reset, so IndexOutFider is unique within the whole
    // board; it starts at -1 because it is raised before use.
    int i = -1;               // last outgoing index over the whole board
    int o = -1;               // outgoing index within the panel
    int a = -1;               // IndexInFider
    int b = 0;                // IndexInFiderKpy
    int n = 0;                // inputs of the current switchboard or panel
    int c = 0;                // cells before the current panel
    int j = 0;
    int e = 0;                // cell of an input
    int t = 0;                // section counter
    int v = 0;                // attach offset; half a step until a device says otherwise
    // F1 is cleared when a panel of a sectional switchgear has no outgoing feeders, F2 when that
    // panel also holds the sectional feeder. F2 is thus never false alone; both decide the section
    // limit at the end of AddShield.
    bool F1 = true;
    bool F2 = true;
    bool sectionShiftDone = false;
    // Counts the inputs of all panels, while n starts again at 0 for each one.
    int inputsWritten = 0;
    int lastInputPoles = 0;
    // The switchgear's input rules.
    int cis = 0;
    int in = -1;
    int g = 0;
    int h = 0;
    // The current panel (a plain switchboard counts as one panel).
    int k = 0;
    int panelRow = 0;         // ParentShield of the feeders: the panel row, 0 for a switchboard
    int pc = 0;               // the panel's scheme cells
    int m = 0;                // the panel's outgoing feeders
    int pb = 0;               // the panel's feeders before its sectional one
    bool ps = false;          // the panel has a sectional feeder
    int panelIndexInShield = -1;
};

// IndexInFider of an input of a switchgear panel.
int KpyInputIndex(Layout& l)
{
    // An input that gets no place in the numbering has -1. The result is stored in l.a by the
    // caller, and some branches build on that stored value.
    if (l.kpySection) {
        // Starting from -1, the two inputs of the sectional panel get 0 and then 1; an input of
        // any other panel gets -1 and so sets the count back.
        if (l.cis == 0)
            return l.ps ? l.a + 1 : -1;
        if (l.cis == 2)
            return (l.panelIndexInShield == 0 || l.panelIndexInShield == 1) ? l.panelIndexInShield : -1;
        if (l.cis == 1) {
            // Only one input of the sectional panel is numbered. t starts at -1 for each panel, so
            // with g = 1 the first input gets -1 and the second gets 1; with g = 0 the first gets
            // 0 and the second -1.
            if (l.ps) {
                l.t += 1;
                return l.t == l.g ? l.g : -1;
            }
            return l.k == l.in ? l.h : -1;
        }
        return l.a;
    }
    if (l.cis == 1)
        return l.k == l.in ? l.h : -1;
    return l.a;
}

// The room the feeder cursor leaves for the section switch after outgoing
// feeder i.
void AdvanceForSection(Layout& l, bool switchboardSection)
{
    // True after the last outgoing feeder before the switch. For a plain sectional board with B =
    // 3, s = 100 and x0 = 20, feeders 0 to 2 connect at 70, 170 and 270; the cursor then moves to
    // 120, so feeder 3 connects at 470 and not 370.
    const bool atSection = l.i + 1 == l.B;
    if (l.kpy && l.ps) {
        // In a sectional panel the gap is two steps when the panel has a single outgoing feeder or
        // all its feeders stand before the switch, otherwise one step.
        if (atSection && l.m == 1)
            l.xc += 2 * l.s;
        else if (atSection && l.m > 1 && l.m == l.pb)
            l.xc += 2 * l.s;
        else if (atSection && l.m > 1 && l.pb == 0)
            l.xc += l.s;
        else if (l.i != 0 && atSection && l.m != l.pb)
            l.xc += l.s;
    } else if (!l.kpy && switchboardSection && atSection) {
        l.xc += l.s;
    }
}

// One BDEClient row per catalogue feeder of the chosen board (a switchboard
// or the current panel), its devices counted in the bill of materials.
void PlaceCatalogueFiders(TEquipment* equipment, Layout& l, int fiderCount, bool switchboardSection)
{
    TTable* fiders = ApplicationData->ElFiderTable;
    const QString ownerField = ShieldsForm->FiderParentField();
    const QString positionField = ShieldsForm->FiderParentIndexField();
    const int s = l.s;
    bool firstOfPanel = true;
    for (int N = 0; N < fiderCount; ++N) {
        QString first;
        QString second;
        int y = 0;
        int d = 7;
        // Besides the texts this call yields the purpose y and the device code d, and the name
        // below is read from the row it leaves current in the feeder table. A position without a
        // feeder is skipped.
        if (!DrawingShield->GetFiderDeviceTexts(fiders, ShieldsForm->ChosenId, N, first, second, y, d, ownerField,
                                                positionField, true))
            continue;
        const QString fiderName = textOf(fiders, "Name");
        const int fiderId = PFider->GetChosenShieldFiderId(N);
        const int poles = PFider->GetFiderPoleCount(N, false);
        if (y == FiderPurpose::Input || y == FiderPurpose::Outgoing) {
            // Codes 4 to 6 are those whose second device text is stored below, and they attach a
            // full step away, lower codes half a step. A higher code keeps the offset of the
            // feeder before it.
            if (d < 4)
                l.v = s / 2;
            else if (d <= 6)
                l.v = s;
        }
        table()->SetIndexFieldNames(QString());
        table()->Append();
        // Writes into the row just appended, so nothing between the append and the post may move
        // the project table's cursor.
        auto set = [](const char* column, const QVariant& value) { field(column)->SetValue(value); };
        auto unity = [&] {
            for (const char* f : {"CosMain", "SpCos", "RtmCos", "Kc", "Ku"})
                set(f, 1.0);
        };
        if (y == FiderPurpose::Input) {
            // An input sits at the first cell of its panel. The second input of a sectional panel
            // goes past the panel's cells: with c = 2 and pc = 4 they take cells 2 and 6, which is
            // X 270 and 670 for s = 100 and x0 = 20.
            if (l.kpy) {
                l.e = l.c;
                if (l.ps) {
                    if (l.j == 1) {
                        l.c += l.pc;
                        l.e = l.c;
                    }
                    l.j += 1;
                }
                l.a = KpyInputIndex(l);
            } else {
                // On a plain board the first input stands at cell 0 and later ones after all
                // outgoing feeders: with 5 of them, at X 70 and 570 for s = 100 and x0 = 20.
                if (l.n > 0)
                    l.e = l.shieldOutgoing;
                l.a = l.n;
            }
            set("IndexInFider", l.a);
            set("IndexInFiderKpy", l.b);
            set("XConnect", l.x0 + l.half + l.e * s);
            set("YConnect", kShieldY - l.v);
            set("CountConnectConsumer", 0);
            unity();
            l.lastInputPoles = poles;
            l.inputsWritten += 1;
            l.n += 1;
            if (l.kpySection)
                l.b += 1;
        }
        // A sectional panel without outgoing feeders never reaches AdvanceForSection, so the room
        // for its switch is made here, once per placement.
        if (firstOfPanel && l.kpy && l.ps && l.m == 0 && !l.sectionShiftDone) {
            l.xc += 3 * s;
            l.sectionShiftDone = true;
        }
        firstOfPanel = false;
        if (y == FiderPurpose::Outgoing) {
            l.i += 1;
            set("IndexOutFider", l.i);
            set("IndexOutFiderShieldKpy", l.o);
            set("XConnect", l.xc + l.half + l.i * s);
            set("YConnect", kShieldY + l.v);
            unity();
            // The usual planned loss, so that the line's check of the
            // voltage loss means something before the user types his own.
            set("PlannedLossVoltage", MotorStart::PlannedLoss);
            // The index within the panel moves on only in a switchgear; on a plain board it stays
            // at -1.
            if (l.kpy)
                l.o += 1;
            // Called after this feeder's X is written, so the gap shifts only the feeders that
            // follow.
            AdvanceForSection(l, switchboardSection);
        }
        set("Name", fiderName);
        set("idFiderTable", fiderId);
        set("CountPhase", poles);
        set("NameFider1", first);
        set("NameFider2", d >= 4 && d <= 6 ? second : QString());
        set("TypeFider", y);
        set("dcComutation", d);
        set("Parent", l.newId);
        set("ParentShield", l.panelRow);
        set("Type", ElementType::Fider);
        set("isConnectionFider", false);
        set("IndexConnectionFider", -1);
        set("StartItseftEngine", false);
        set("PossibilityStartItseftEngine", false);
        set("CountCable", 1);
        table()->Post();
        // Comes after the post, so that the bill of materials is not changed while the project row
        // is still being edited.
        equipment->AddFiderDevicesToSpecification(d, fiderId);
    }
}

}  // namespace

// Places the chosen board with scheme step s and left edge x0. Both checks throw before the guard
// exists, so there is nothing to undo then; a later exception leaves through the guard, which
// takes back the tree and form state saved here.
void TEquipment::AddShield(int s, int x0)
{
    const QString chosenTable = ShieldsForm->ChosenTableName;
    if (!IsBoardTable(chosenTable))
        throw Exception(QStringLiteral("Выбранная запись \"%1\" не является щитом; щит не добавлен.").arg(chosenTable));
    if (ProjectBS->CurrentNode == nullptr)
        throw Exception(QStringLiteral("В дереве проекта не выбран узел, под который добавляется щит."));
    // Kept because the panel loop points ShieldsForm at each panel's board in turn; the choice is
    // put back after the loop and on rollback.
    const int chosenId = ShieldsForm->ChosenId;

    TTreeNode* node = nullptr;  // outlives the guard, whose undo deletes it
    ShieldEditGuard guard;
    TProjectBS* tree = ProjectBS;
    const int oldCounter = tree->ShieldCounter;
    TTreeNode* const oldCurrent = tree->CurrentNode;
    TTreeNode* const oldSelected = tree->TreeView1->Selected();
    const bool oldAdded = tree->ShieldAdded;
    const int oldShieldId = CurrentShieldId;
    // The old values are captured by copy, as they were before the placement. The node is captured
    // by reference because it is created later, and it is still null if the failure comes first.
    guard.OnRollback([=, this, &node] {
        ShieldsForm->ChosenId = chosenId;
        ShieldsForm->ChosenTableName = chosenTable;
        if (node)
            node->Delete();
        tree->ShieldCounter = oldCounter;
        tree->CurrentNode = oldCurrent;
        tree->ShieldAdded = oldAdded;
        if (oldSelected)
            oldSelected->Select();
        ShieldPlaced = false;
        CurrentShieldId = oldShieldId;
    });

    // 1. The node record and the parent.
    ShieldPlaced = false;
    auto owned = std::make_unique<RecDataProject>();
    // Ownership goes to the tree node with the move below; this plain pointer lets the record be
    // filled in once the row id is known.
    RecDataProject* record = owned.get();
    Layout l;
    l.s = s;
    l.half = s / 2;
    l.x0 = x0;
    l.xc = x0;
    l.px = x0;
    l.v = l.half;
    l.kpy = chosenTable == kKpyTable;
    const int type = l.kpy ? ElementType::Kpy : ElementType::Shield;
    int parent = 0;
    bool hasParent = false;
    if (oldSelected) {
        if (const RecDataProject* parentRecord = oldSelected->Data<RecDataProject>()) {
            // The parent is the board of the selected node; an idShield of 0 means that node has
            // no row, and the new board then gets no parent.
            parent = parentRecord->idShield;
            hasParent = parent != 0;
        }
    }
    // The first board of a project becomes the main one. This is asked before the new row is
    // appended, because that row stores the answer.
    const bool main = !HasMainShield();

    // 2. The node.
    tree->ShieldCounter += 1;
    const QString alias = QStringLiteral("Щит") + QString::number(tree->ShieldCounter);
    node = tree->AddElementNode(alias, std::move(owned));
    tree->ShieldAdded = true;
    ShieldPlaced = true;

    // 3. Counts.
    BoardCounts board;
    int cells = 0;
    if (l.kpy) {
        board.fiders = ShieldsForm->KpyFiderCount();
        cells = ShieldsForm->KpyCells();
        // For a switchgear the cells take the place of the outgoing feeders, both in the stored
        // count and in the numbering of sections at the end.
        board.outgoing = cells;
        board.before = ShieldsForm->KpyCellsBeforeSection();
        board.section = ShieldsForm->KpyIsSection();
    } else {
        board = ChosenBoardCounts();
        cells = board.outgoing;
    }
    l.B = board.before;
    l.kpySection = l.kpy && board.section;
    l.shieldOutgoing = board.outgoing;

    // 5. The switchboard row and its bill-of-materials item.
    const QString name = ShieldsForm->ChosenItemName();
    const bool magistral = tree->ConnectByTrunk;
    const int newId = AppendRow({{"Name", name},
                                 {"Alias", alias},
                                 {"TableName", chosenTable},
                                 {"MainShield", main},
                                 {"idShieldTable", chosenId},
                                 {"CountFider", board.fiders},
                                 {"CountOutFider", board.outgoing},
                                 {"CoutOutFiderBefore", board.before},
                                 {"isSection", board.section},
                                 {"isMagistral", magistral},
                                 {"X", x0},
                                 {"Y", kShieldY},
                                 {"XConnect", x0 + l.half},
                                 {"YConnect", kShieldY - l.half},
                                 {"Type", type},
                                 {"IndexConnectionFider", -1},
                                 {"isConsumer", false},
                                 {"CountConnectConsumer", 0},
                                 {"CountCable", 1}});
    l.newId = newId;
    TTable* generic = ApplicationData->Table1;
    // The project cursor is put on the new board before the item is added. If the catalogue record
    // cannot be opened or found, the board is placed without an entry in the bill of materials.
    if (BaseData->OpenTableIndexed(generic, chosenTable, 0, -1) && generic->FindKey({chosenId}) && locateRow(newId))
        AddToSpecification(generic, textOf(generic, "Name"), type);

    // 6, 8. The record and the state of the placement.
    record->TableName = chosenTable;
    record->idTable = chosenId;
    record->X = x0;
    record->Y = kShieldY;
    record->Type = type;
    record->MainShield = main;
    record->isSection = board.section;
    record->Alias = alias;
    // This id makes the node usable as a parent: the next board placed under it reads it from
    // here.
    record->idShield = newId;
    record->Name = name;
    record->isMagistral = magistral;
    CurrentShieldId = newId;

    // 7. Trunk flags of the parent.
    if (magistral && hasParent && locateRow(parent)) {
        // A parent already fed by a trunk is marked as having a trunk connection; any other parent
        // becomes the head of a new trunk.
        if (boolOf("isMagistral"))
            editRow({{"isConnectionMagistral", true}});
        else
            editRow({{"isMainMagistral", true}});
    }
    if (!main && hasParent)
        editRowById(newId, {{"ParentShield", parent}});

    // 9. Panels and feeders.
    const int panels = l.kpy ? ShieldsForm->KpyShieldCount() : 1;
    TTable* shields = ApplicationData->EShieldsTable;
    // The lower bound of 1 gives the feeders one pass even when no panels are counted; the panel
    // block below needs more than one panel.
    for (l.k = 0; l.k < std::max(panels, 1); ++l.k) {
        l.n = 0;
        BoardCounts current = board;
        if (panels > 1) {
            // The pass before left the form on a panel's board, so the switchgear is chosen again
            // before its record is read.
            ShieldsForm->ChosenId = chosenId;
            ShieldsForm->ChosenTableName = chosenTable;
            if (!BaseData->OpenTableIndexed(generic, kKpyTable, 0, -1) || !generic->FindKey({chosenId}))
                continue;
            l.cis = intOf(generic, "CountInShield");
            if (l.cis == 1 && l.kpySection) {
                l.in = DrawingShield->KpyShieldIndexAt(shields, chosenId, 0, 0);
                const int sec = DrawingShield->SectionKpyShieldIndex(shields, chosenId);
                // With a single input panel its place relative to the sectional one sets the
                // numbers. Input panel 0 and sectional panel 2 give h = 0 and g = 1; input panel 3
                // and sectional panel 1 give h = 1 and g = 0.
                l.g = l.in < sec ? 1 : 0;
                l.h = l.in < sec ? 0 : 1;
            }
            if (!l.kpySection) {
                l.in = DrawingShield->KpyShieldIndexAt(shields, chosenId, 0, 0);
                l.h = 0;
            }
            // Taken afresh for each panel, which also drops what the second input of a sectional
            // panel added to c.
            l.c = DrawingShield->KpyShieldsCells(shields, chosenId, true, l.k);
            shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            if (!shields->FindKey({chosenId, l.k}))
                continue;
            const QString panelName = textOf(shields, "ShieldName");
            const int panelBoard = intOf(shields, "idShield");
            const QString panelTable = textOf(shields, "TableNameShield");
            l.panelIndexInShield = intOf(shields, "IndexInShield");
            if (!IsBoardTable(panelTable))
                throw Exception(QStringLiteral("Панель \"%1\" не ссылается на щит; щит не добавлен.").arg(panelName));
            l.o = 0;
            // From here until the loop ends the form stands for the panel's board: the cells, the
            // counts and the feeder fields are all asked of it.
            ShieldsForm->ChosenId = panelBoard;
            ShieldsForm->ChosenTableName = panelTable;
            l.pc = DrawingShield->ShieldCells(true);
            current = ChosenBoardCounts();
            l.m = current.outgoing;
            l.pb = current.before;
            l.ps = current.section;
            if (l.kpySection && l.m == 0)
                l.F1 = false;
            if (l.kpySection && l.ps && l.m == 0)
                l.F2 = false;
            // A panel with neither outgoing feeders nor a sectional one still takes up one step of
            // the feeder cursor.
            if (l.m == 0 && !l.ps)
                l.xc += s;
            l.panelRow = AppendRow({{"Name", panelName},
                                    {"TableName", panelTable},
                                    {"idShieldTable", panelBoard},
                                    {"CountFider", current.fiders},
                                    {"CountOutFider", current.outgoing},
                                    {"CoutOutFiderBefore", current.before},
                                    {"isSection", current.section},
                                    {"ParentShield", newId},
                                    {"X", l.px},
                                    {"Y", kShieldY},
                                    {"XConnect", l.px + l.half},
                                    {"YConnect", kShieldY - l.half},
                                    {"Type", ElementType::KpyPanelShield},
                                    {"isConsumer", false},
                                    {"IndexShield", l.k},
                                    {"CountCable", 1}});
            // A panel takes one step more than its outgoing feeders, and a sectional one adds room
            // for the switch. With s = 100, a plain panel of 3 feeders moves the cursor by 400; a
            // sectional one with m = 2 and pb = 2 moves it by 300 + 400 + 400 = 1100.
            l.px += (l.m + 1) * s;
            if (l.ps) {
                if (l.m >= 0 && l.m <= 2)
                    l.px += 4 * s;
                if (l.m == l.pb)
                    l.px += (l.m + 2) * s;
            }
            l.t = -1;
        }
        PlaceCatalogueFiders(this, l, current.fiders, board.section);
    }
    ShieldsForm->ChosenId = chosenId;
    ShieldsForm->ChosenTableName = chosenTable;

    // 10, 11. Inputs counted, the trunk cable, the phase count.
    int countIn = 0;
    // A switchgear counts one input per section however many input rows were written; a plain
    // board counts its rows. Without any input the count is 0.
    if (l.inputsWritten > 0)
        countIn = l.kpy ? (l.kpySection ? 2 : 1) : l.n;
    if (locateRow(newId) && magistral) {
        QString wireTable;
        // GetMagistralWire gets no id, so the new board is located first; it also fills wireTable,
        // so it has to run before the chain is put together.
        const int wire = GetMagistralWire(wireTable);
        LineCableWriter::PutChainOnRun(newId, {wireTable, wire});
    }
    // The phase count is that of the last input written, known only after all feeders are placed;
    // it stays 0 for a board without inputs.
    editRowById(newId, {{"CountInFider", countIn}, {"CountPhase", l.lastInputPoles}});
    record->CountInFider = countIn;
    record->CountPhase = l.lastInputPoles;

    // 12. The wizard's row.
    AMasterShield->SetRowValue(QStringLiteral("Выбор щитов"), name);

    // 13. The section each outgoing feeder is fed from.
    const int outgoing = l.kpy ? cells : board.outgoing;
    // With B = 3, feeders 0 to 2 belong to the first section and the rest to the second. If the
    // sectional panel has no outgoing feeders, the limit is 2 and feeder 2 already belongs to the
    // second.
    const int limit = (l.kpy && !l.F1 && !l.F2) ? l.B - 1 : l.B;
    for (int q = 0; q < outgoing; ++q) {
        // An index for which no feeder row was written is passed over.
        if (!locate("Parent;IndexOutFider", {newId, q}))
            continue;
        editRow({{"ParentInFiderIndex", record->isSection && q >= limit ? 1 : 0}});
    }

    // 14.
    table()->SetIndexFieldNames(QStringLiteral("id"));
    // Has to stay the last step: an exception anywhere before it still undoes the placement.
    guard.Commit();
}
