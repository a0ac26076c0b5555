// The delete command of the project tree. Each delete is one unit: the
// datasets change first under save points (ShieldEditGuard); only when every
// row change went through do the network model, the tree and the picture
// follow, and those cannot fail. A refused change takes the datasets back
// and tells the user why.
#include "scheme/ProjectBase.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "editing/ShieldEditGuard.h"
#include "data/ProjectDatasets.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "scheme/drawingSh.h"
#include "scheme/SchemePicture.h"

#include <QToolButton>

using namespace ModelRows;

namespace {

// Unit for all scheme geometry in this file. The fractions of it below are integer divisions, so
// kStep / 8 is 12, not 12.5.
const int kStep = 100;

bool IsShieldType(int type) { return type == ElementType::Shield || type == ElementType::Kpy; }

// The kind is part of the key: an entry with the same id but another kind does not count as a
// match.
bool Listed(const QList<AList>& list, int id, int kind)
{
    for (const AList& entry : list)
        if (entry.id == id && entry.Kind == kind)
            return true;
    return false;
}

// Does nothing while ShieldsForm is null, so the callers need no check of their own.
void RedrawWholeScheme()
{
    if (ShieldsForm)
        ShieldsForm->RedrawScheme(kStep, kStep / 20, QString());
}

// The first node from absolute index 3 on whose record names the
// switchboard; null when none.
TTreeNode* ShieldNode(TTreeView* tree, int shieldId)
{
    for (TTreeNode* n = tree->Item(TProjectBS::MainShieldIndex); n; n = n->GetNext())
        if (const RecDataProject* r = n->Data<RecDataProject>(); r && r->idShield == shieldId)
            return n;
    return nullptr;
}

void TellNotDeleted(const QString& what, const Exception& e)
{
    Dialogs::MessageBox(what + QStringLiteral(" не удалён, проект не изменён.\n") + e.Message(),
                        QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
}

// Takes the motor start current of the switchboard's inputs off the chain
// that feeds it.
void TakeStartCurrentsOff(int shieldId)
{
    // A switchboard has at most the inputs 0 and 1 here. One that has no row, or whose feeder is
    // not found, is skipped and the other is still handled.
    for (int k = 0; k <= 1; ++k) {
        if (!locate("Parent;IndexInFider", {shieldId, k}))
            continue;
        // Copied before the next lookup, because locateRow moves the table to the feeder and
        // field() then reads that row.
        const float current = float(field("I_StartEngine")->AsFloat());
        if (!locateRow(intOf("idConnectionToFider")))
            continue;
        // The feeder's own value is zeroed. The feeder row must stay current for the next two
        // reads, which give the board and section it leaves from.
        editRow({{"I_StartEngine", 0.0}});
        const int feeding = intOf("Parent");
        const int section = intOf("ParentInFiderIndex");
        if (!locate("Parent;IndexInFider", {feeding, section}))
            continue;
        const int input = intOf("id");
        // Both helpers add, so the current goes in negated: a start current of 12.5 is passed as
        // -12.5 and comes off the chain, beginning at the feeding section's input.
        Equipment->AddSelfStartCurrentToChain(input, true, -current);
        Equipment->AddStartCurrentToWholeChain(input, true, -current);
    }
}

}  // namespace

// Goes through the outgoing feeder indexes 0 to CountOutFider - 1 and appends each connected
// consumer group as Kind 2, without an alias. Feeders that are absent or not connected are passed
// over, and an unknown board adds nothing. It moves the table's current row.
void TProjectBS::CollectFedConsumerGroups(QList<AList>& list, int shieldId)
{
    if (!locateRow(shieldId))
        return;
    const int outgoing = intOf("CountOutFider");
    for (int i = 0; i < outgoing; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}) || !boolOf("isConnectionFider"))
            continue;
        const int child = intOf("idChild");
        if (locateRow(child) && ElementType::IsConsumerGroup(intOf("Type")) && !Listed(list, child, 2))
            list.append({child, QString(), 2});
    }
}

// Appends the boards fed by this one, directly or through others, with their consumer groups. A
// board enters the list before what it feeds, which is why DeleteShieldElement can walk the list
// backwards. The caller lists the starting board itself first, so a connection leading back to it
// ends there.
void TProjectBS::CollectFedShields(QList<AList>& list, int shieldId)
{
    if (!locateRow(shieldId))
        return;
    // The flags and the count are taken now, since the lookups and the recursion below leave the
    // table on other rows.
    const bool trunk = boolOf("isMagistral") || boolOf("isMainMagistral");
    const int outgoing = intOf("CountOutFider");
    // A switchboard already listed is neither listed nor entered again.
    auto take = [&](int child) {
        if (!locateRow(child) || intOf("Type") != ElementType::Shield || Listed(list, child, 0))
            return;
        // Listed before the recursion, not after it: with A feeding B and B feeding A, the second
        // visit to A finds it listed and stops.
        list.append({child, textOf("Alias"), 0});
        CollectFedConsumerGroups(list, child);
        CollectFedShields(list, child);
    };
    for (int i = 0; i < outgoing; ++i)
        if (locate("Parent;IndexOutFider", {shieldId, i}) && boolOf("isConnectionFider"))
            take(intOf("idChild"));
    if (trunk) {
        // A trunk board also feeds the next board along the trunk. That link is in the row of
        // input 0 when there is one, otherwise in the board's own row.
        const int next = locate("Parent;IndexInFider", {shieldId, 0}) ? intOf("idChild")
                                                                          : intOfRow(shieldId, "idChild", 0);
        take(next);
    }
}

void TProjectBS::DeleteEquipmentClick()
{
    TTreeNode* node = TreeView1->Selected();
    if (node == nullptr)
        return;
    const RecDataProject* record = node->Data<RecDataProject>();
    if (record == nullptr)
        return;
    BaseData->BDEClient->OpenIfClosed();
    // The board's delete gets the id and the caption, not the node, because it looks up the nodes
    // to remove by id once the datasets are committed.
    if (IsShieldType(record->Type)) {
        DeleteShieldElement(record->idShield, node->Text());
    } else if (ElementType::IsConsumerGroup(record->Type)) {
        DeleteConsumerElement(node, record->idConsumer);
    } else {
        MarkProjectModified();
        RunProjectLoadCalculation();
        RedrawWholeScheme();
    }
}

QString TProjectBS::NamedQuestion(const QString& question, const QString& name)
{
    // The question names what goes: the node the command acts on may not be
    // the one the user looked at last.
    return name.isEmpty() ? question : question + QStringLiteral("\n«%1»").arg(name);
}

// Deletes a switchboard after confirmation. The main one takes the whole project along; another
// one takes the boards and consumer groups it feeds, and its place in the parent is then closed
// up. Any answer but Yes returns before anything is touched.
void TProjectBS::DeleteShieldElement(int S, const QString& name)
{
    if (Dialogs::MessageBox(
            NamedQuestion(QStringLiteral("Будут удалены все щиты подключенные к данному щиту.\n Удалить щит?"), name),
            QString(), Dialogs::mbYesNo, Dialogs::mtWarning)
        != mrYes)
        return;

    if (locateRow(S) && boolOf("MainShield")) {
        // The whole project goes; every switchboard of the model with it.
        QList<QPair<int, bool>> shields;
        // Ids and kinds are gathered while the rows still exist, because RemoveShieldFromModel
        // needs both after the delete.
        for (table()->First(); !table()->Eof(); table()->Next())
            if (IsShieldType(intOf("Type")))
                shields.append({intOf("id"), intOf("Type") == ElementType::Kpy});
        // The guard lives inside the try block, so an exception destroys it uncommitted before the
        // handler shows its message, which says the project is unchanged.
        try {
            ShieldEditGuard guard;
            ShieldsForm->DeleteShield(S);
            guard.Commit();
        } catch (const Exception& e) {
            TellNotDeleted(QStringLiteral("Щит"), e);
            return;
        }
        for (const auto& [id, kpy] : shields)
            RemoveShieldFromModel(id, kpy);
        if (TTreeNode* main = TreeView1->Item(MainShieldIndex); main && main->Data<RecDataProject>())
            main->Delete();
        MarkProjectModified();
        RedrawWholeScheme();
        return;
    }

    QList<AList> list;
    QHash<int, bool> kpy;
    try {
        ShieldEditGuard guard;
        int P = 0;
        int B = 0;
        bool trunk = false;
        bool parentHeads = false;
        // The board's place under its parent is read up front: once its row is deleted, nothing
        // else here tells P, B or the trunk flags.
        if (locateRow(S)) {
            P = intOf("ParentShield");
            B = intOf("IndexConnectionFider");
            trunk = boolOf("isMagistral");
            if (locateRow(P))
                parentHeads = boolOf("isMainMagistral");
            // Has to run before the deletes, since it follows the board's input rows to their
            // feeders.
            TakeStartCurrentsOff(S);
        }
        // Located again because TakeStartCurrentsOff left the table on another row. The board goes
        // in first and is therefore deleted last.
        if (locateRow(S)) {
            list.append({S, textOf("Alias"), 0});
            CollectFedConsumerGroups(list, S);
            CollectFedShields(list, S);
        }
        // The kinds are kept for the model removal after the commit, when these rows can no longer
        // be asked.
        for (const AList& entry : list)
            if (entry.Kind == 0 && locateRow(entry.id))
                kpy.insert(entry.id, intOf("Type") == ElementType::Kpy);
        // Deepest first: every element goes after what hangs below it.
        for (auto it = list.crbegin(); it != list.crend(); ++it) {
            if (it->Kind == 2)
                ShieldsForm->DeleteConsumerGroup(it->id);
            else
                ShieldsForm->DeleteShield(it->id);
        }
        // The parent's link to the removed trunk board is cleared. With an input row the link
        // fields are in input 0 and only isConnectionMagistral is in the board's row; without one,
        // all four are in the board's row.
        if (trunk) {
            if (locate("Parent;IndexInFider", {P, 0})) {
                editRow({{"isConnectionFider", false}, {"idConnectionToFider", 0}, {"idChild", 0}});
                editRowById(P, {{"isConnectionMagistral", false}});
            } else {
                editRowById(P, {{"isConnectionFider", false},
                                {"idConnectionToFider", 0},
                                {"idChild", 0},
                                {"isConnectionMagistral", false}});
            }
            // A parent that heads the trunk is itself fed by an ordinary feeder, and the reset
            // above cleared that link too. It is rebuilt from the feeder's position: with
            // ParentShield 4 and IndexConnectionFider 2, the row with Parent 4 and IndexOutFider 2
            // supplies the id.
            if (parentHeads && locateRow(P)) {
                const int G = intOf("ParentShield");
                const int Bp = intOf("IndexConnectionFider");
                if (locate("Parent;IndexOutFider", {G, Bp})) {
                    // Copied before the next lookup moves off the feeder row; both updates below
                    // need it.
                    const int Fg = intOf("id");
                    if (locate("Parent;IndexInFider", {P, 0}))
                        editRow({{"isConnectionFider", true}, {"idConnectionToFider", Fg}});
                    editRowById(P, {{"isConnectionFider", true}, {"idConnectionToFider", Fg}});
                }
            }
        } else if (P != 0 && locate("Parent;IndexOutFider", {P, B}) && intOf("idChild") == S) {
            // The feeder the board's removal did not free (no input named
            // it) is freed by the same reset, once.
            ShieldsForm->ResetConnection();
        }
        table()->SetIndexFieldNames(QStringLiteral("id"));
        guard.Commit();
    } catch (const Exception& e) {
        TellNotDeleted(QStringLiteral("Щит"), e);
        return;
    }

    // Consumer groups are skipped here; only boards are removed from the model and looked up in
    // the tree. A board without a node is still taken out of the model.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (it->Kind != 0)
            continue;
        RemoveShieldFromModel(it->id, kpy.value(it->id));
        if (TTreeNode* n = ShieldNode(TreeView1, it->id))
            n->Delete();
    }
    // What stays reads its rows again: the trunk closed up over the gap,
    // the feeder freed.
    RereadNetworkModel();
    MarkProjectModified();
    RunProjectLoadCalculation();
    RedrawWholeScheme();
}

// Deletes one consumer group and frees its feeder. Instead of redrawing the whole scheme it clears
// the group's area and rewrites the current labels, so positions and old texts are collected
// before the rows change.
void TProjectBS::DeleteConsumerElement(TTreeNode* node, int Gr)
{
    if (Dialogs::MessageBox(NamedQuestion(QStringLiteral("Удалить потребитель?"), node->Text()), QString(),
                            Dialogs::mbYesNo, Dialogs::mtWarning)
        != mrYes)
        return;

    // Declared outside the try block because the picture work after the commit uses them. The two
    // flags tell which of the values were really read.
    bool groupFound = false;
    bool fiderFound = false;
    int U = 0, sec = 0, X = 0, Y = 0, mainFider = 0;
    QString current;
    QHash<int, QString> onScreen;
    try {
        ShieldEditGuard guard;
        if (locateRow(Gr)) {
            groupFound = true;
            const float startCurrent = float(field("I_StartEngine")->AsFloat());
            const int F = intOf("idConnectionToFider");
            if (locateRow(F)) {
                fiderFound = true;
                const int K = intOf("IndexOutFider");
                U = intOf("Parent");
                X = intOf("XConnect");
                Y = intOf("YConnect");
                sec = intOf("ParentInFiderIndex");
                // On the main board the feeder's own index is the main feeder; elsewhere the
                // board's row names it. Feeder 3 of the main board gives 3, while a board with
                // IndexFiderMainShield 1 gives 1 whatever K is.
                if (locateRow(U))
                    mainFider = boolOf("MainShield") ? K : intOf("IndexFiderMainShield");
                // What the labels of the chain show before the load goes.
                onScreen = DrawingShield->CurrentLabelTexts(U, sec, kStep, mainFider);
                if (locate("Parent;IndexInFider", {U, sec})) {
                    // The text is taken before the start current comes off, as the label redraw at
                    // the end needs the old one.
                    current = TDrawingShield::CurrentText(field("Ip")->AsFloat());
                    const int input = intOf("id");
                    Equipment->AddSelfStartCurrentToChain(input, true, -startCurrent);
                    Equipment->AddStartCurrentToWholeChain(input, true, -startCurrent);
                } else if (locateRow(U)) {
                    // A board without an input row for this section keeps Ip in its own row.
                    current = TDrawingShield::CurrentText(field("Ip")->AsFloat());
                }
            }
            ShieldsForm->DeleteConsumerGroup(Gr);
            // ResetConnection takes no arguments, so the feeder is made the current row just
            // before the call.
            if (fiderFound && locateRow(F))
                ShieldsForm->ResetConnection();
            if (fiderFound && locateRow(U)) {
                const bool main = boolOf("MainShield");
                // The counter is in the board's row, except on the main board, where it is in the
                // section's input row. The locate in the condition also selects the row to edit,
                // so 4 becomes 3 there; a main board without that input row is left alone.
                if (!main || locate("Parent;IndexInFider", {U, sec}))
                    editRow({{"CountConnectConsumer", intOf("CountConnectConsumer") - 1}});
            }
        }
        table()->SetIndexFieldNames(QStringLiteral("id"));
        guard.Commit();
    } catch (const Exception& e) {
        TellNotDeleted(QStringLiteral("Потребитель"), e);
        return;
    }

    if (groupFound)
        node->Delete();
    if (groupFound)
        SchemePicture->RemoveOwned(Gr);
    if (fiderFound) {
        TImage* image = SchemePicture;
        // With X = 200 and Y = 300 this clears 190 to 290 across and 300 to 420 down. The second
        // rectangle clears the strip above it, 202 to 298 across and 283 to 300 down.
        DrawingShield->ClearImageRect(image, X - kStep / 10, Y, X + kStep - kStep / 10, Y + kStep + kStep / 5);
        DrawingShield->ClearImageRect(image, X + kStep / 50, Y + kStep / 5 - kStep / 4 - kStep / 8,
                                      X + kStep - kStep / 50, Y);
    }
    // The freed feeder's line and consumer as an open reads them.
    RereadNetworkModel();
    MarkProjectModified();
    RunProjectLoadCalculation();
    // Comes after the load calculation and gets the texts saved before the delete. It is skipped
    // when the group had no feeder or the board's row is not found.
    if (fiderFound && locateRow(U))
        DrawingShield->RedrawCurrentLabels(U, current, sec, kStep, mainFider, onScreen);
}
