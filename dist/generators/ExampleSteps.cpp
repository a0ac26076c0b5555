/*
 * Builds example projects by driving the program's own forms as a user would: the steps queue
 * scripted answers for the dialogs to come, call the form's click handlers and then check what the
 * program said. An answer has to be queued before the click that opens its dialog, because it runs
 * inside that click. A step that meets an unexpected message, a missing row or a missing node
 * throws and so ends the run. The steps share the global forms, the project dataset in FormBase
 * and the one expected warning kept here. A project is opened first; boards come before their
 * consumers, and consumers before set-up, calculation and saving.
 */
#include "ExampleSteps.h"

#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "boards/Shields.h"
#include "boards/Switch.h"
#include "calc/EquipmentElectrics.h"
#include "editing/EquipmentForm.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/Lighting.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/Rozetka.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "model/AEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "setup/dbConsumer.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "data/OpenProject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace ExampleSteps {

namespace {

// This text and the next are matched with contains() against the program's message, so they have
// to stay literal fragments of its wording; a reworded message makes InstallConsumer fail.
const QString kKeptCable = QStringLiteral("В базе данных нет кабеля на ток этих линий");
const QString kReplacedHandCable = QStringLiteral("Кабель, выбранный вручную, заменён");
// The one warning each addition may answer; none when empty.
QString expectedWarning;

// Ends the run with an exception, also from inside a dialog's answer. As it does not return,
// callers use the pointer they have just tested without an else branch.
[[noreturn]] void fail(const QString& what) { throw EFileError(QStringLiteral("example: %1").arg(what)); }

// Every question a step asked went to its script: a message beyond the
// questions the step answers means the program refused the step.
void expectNoMessages(const Dialogs::Script& script, const QString& step, int answered = 0)
{
    // Both halves matter: an extra message means the program objected, while an answer still
    // pending means a dialog the step counted on did not open.
    if (script.Messages().size() != answered || script.Pending() != 0)
        fail(QStringLiteral("%1: %2").arg(step, script.Messages().join(QStringLiteral(" / "))));
}

// Walks the tree in GetNext order and returns the first match, or nullptr when the tree is empty
// or nothing matches, so callers test the result before selecting it.
TTreeNode* nodeWith(TTreeView* tree, const std::function<bool(TTreeNode*)>& match)
{
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        if (match(n))
            return n;
    return nullptr;
}

// The id alone is not enough, since records of different tables can share one: row 1 of ElWire and
// row 1 of ElAutomat differ only by table name. Nodes without record data are passed over.
TTreeNode* recordNode(TTreeView* tree, const QString& table, int id)
{
    return nodeWith(tree, [&](TTreeNode* n) {
        const RecData* d = n->Data<RecData>();
        return d && d->Id == id && d->TableName == table;
    });
}

// The next chooser the step opens: the catalogue record's node selected in
// its tree and the chooser's confirmation pressed (`confirm` gives the
// chooser's modal result); a record the tree does not offer stops the run.
void answerChooser(Dialogs::Script& script, TTreeView* tree, const QString& table, int id,
                   std::function<int()> confirm)
{
    // The answer is only queued here and runs after this function has returned, when the chooser
    // opens. That is why the table name, the id and the confirmation are captured by value;
    // references to the parameters would dangle.
    script.AnswerModal([tree, table, id, confirm = std::move(confirm)](QWidget*) {
        TTreeNode* node = recordNode(tree, table, id);
        if (!node)
            fail(QStringLiteral("%1 record %2 not offered").arg(table).arg(id));
        node->Select();
        return confirm();
    });
}

// Matches the feeder's row id in the project dataset, the same id that OutFeeders and InFeeders
// return.
TTreeNode* feederNode(TTreeView* tree, int feederRow)
{
    return nodeWith(tree, [&](TTreeNode* n) {
        const RecDataFider* d = n->Data<RecDataFider>();
        return d && d->idProjectRow == feederRow;
    });
}

// A typed value of the installation wizard's row, ended as the grid ends an edit.
void typeShieldRow(const QString& caption, const QString& text)
{
    // The cast gives null both for a caption the grid lacks and for a row that is no editor row,
    // so one test covers the two cases.
    auto* row = dynamic_cast<TcxEditorRow*>(AMasterShield->cxVerticalGrid1->RowByCaption(caption));
    if (!row)
        fail(QStringLiteral("no row %1").arg(caption));
    // The text is in the row and the flag is raised before the handler is called, so the handler
    // finds the state a finished edit leaves.
    row->SetValue(text);
    AMasterShield->ValueChanged = true;
    AMasterShield->cxVerticalGrid1Edited(row);
}

// An item picked in a wizard's combo row as the user picks it: the row's
// change handler runs with its previous value; the caller ends the edit.
TcxEditorRow* pickComboRow(TcxVerticalGrid* grid, const QString& caption, const QString& item)
{
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
    if (!row)
        fail(QStringLiteral("no row %1").arg(caption));
    TcxEditProperties* props = row->EditProperties();
    // The item has to match an entry of the list exactly. Its position is also what the change
    // handler receives, so a missing item (-1) stops the run here instead of reaching the handler.
    const int index = props->Items.indexOf(item);
    if (index < 0)
        fail(QStringLiteral("row %1 offers no %2").arg(caption, item));
    // Built before SetValue, because it carries the row's old value and whether it had one; built
    // afterwards it would report the new item as the previous value.
    const TcxEditSender sender{row, props, item, row->Value(), row->HasValue()};
    row->SetValue(item);
    if (props->OnChange)
        props->OnChange(sender, index);
    return row;
}

// An item picked in the installation wizard's combo row, then the end of the edit.
void pickShieldRow(const QString& caption, const QString& item)
{
    // pickComboRow leaves the edit open, and the two wizards end it differently: this one raises
    // ValueChanged before its Edited handler, PickEquipmentRow calls the handler alone.
    TcxEditorRow* row = pickComboRow(AMasterShield->cxVerticalGrid1, caption, item);
    AMasterShield->ValueChanged = true;
    AMasterShield->cxVerticalGrid1Edited(row);
}

// "Выбор щитов": the board's node chosen in the chooser, "OK".
void chooseBoard(Dialogs::Script& script, const BoardRun& run)
{
    answerChooser(script, ShieldsForm->TreeView1, run.Table, run.NormativeId, [] {
        ShieldsForm->Button1Click();
        return ShieldsForm->ModalResult;
    });
    // This call opens the chooser and the queued answer runs inside it, so the two statements
    // cannot change places.
    AMasterShield->ChooseShieldButtonClick({}, 0);
}

// An input row's button: the transformer chooser or the parent's free feeders.
void connectInput(Dialogs::Script& script, int input, int transformer, int feeder)
{
    // A non-zero transformer wins and the feeder is then ignored. With transformer 0 the feeder
    // row must be among the nodes offered, so a caller has to give one of the two.
    if (transformer != 0) {
        answerChooser(script, TransformerForm->TreeView1, QStringLiteral("ElTransformer"), transformer, [] {
            TransformerForm->Button1Click();
            return int(mrOk);
        });
    } else {
        script.AnswerModal([feeder](QWidget*) {
            TTreeNode* node = feederNode(Equipment->TreeView1, feeder);
            if (!node)
                fail(QStringLiteral("feeder row %1 not free").arg(feeder));
            node->Select();
            Equipment->Button1Click();
            return int(mrOk);
        });
    }
    // Opens the dialog answered above. An input number other than 1 goes to the second input.
    if (input == 1)
        AMasterShield->Input1ButtonClick({}, 0);
    else
        AMasterShield->Input2ButtonClick({}, 0);
}

// The group's catalogue button: the luminaire or socket record chosen,
// "OK" copies it and confirms the group's kind.
void chooseGroupType(Dialogs::Script& script, Kind kind, int recordId)
{
    // Both forms are cast to their common base so that the conditional has one type; the rest of
    // the function then works on either chooser.
    TChooserFrame* chooser = kind == Kind::Lighting ? static_cast<TChooserFrame*>(LightingForm)
                                                    : static_cast<TChooserFrame*>(RozetkaForm);
    const QString table = kind == Kind::Lighting ? QStringLiteral("MdbLighting") : QStringLiteral("TWallPlug");
    answerChooser(script, chooser->TreeView1, table, recordId, [chooser] {
        chooser->Button1Click();
        return int(mrOk);
    });
    if (kind == Kind::Lighting)
        AMasterEquipment->LampChoiceButtonClick();
    else
        AMasterEquipment->SocketChoiceButtonClick();
}

// "ТО": the technological-equipment editor, shown modally over the wizard;
// its item chosen, "Ok" copies it into the project base and confirms the
// group's kind.
void chooseTechnoItem(Dialogs::Script& script, int itemId)
{
    script.AnswerModal([itemId](QWidget*) {
        TTreeNode* node = nodeWith(ATechnologicalEquipment->TreeView1, [itemId](TTreeNode* n) {
            const auto* d = n->Data<TechnoItemData>();
            return d && d->id == itemId;
        });
        if (!node)
            fail(QStringLiteral("technological item %1 not listed").arg(itemId));
        node->Select();
        ATechnologicalEquipment->Button1Click();
        return int(ATechnologicalEquipment->ModalResult);
    });
    AMasterEquipment->ShowTechnoEquipmentList();
    // The dialog's result is not looked at here; the item counts as taken when the wizard's
    // pending kind has become 4. Otherwise the step stops before a consumer without its item is
    // confirmed.
    if (AMasterEquipment->PendingKind != 4)
        fail(QStringLiteral("technological item %1 not taken").arg(itemId));
}

// Gives 0 when nothing is selected or the node has no project record. InstallBoard calls it
// straight after the board is chosen and takes the selected node's board as the one just placed.
int selectedShield()
{
    const TTreeNode* node = ProjectBS->TreeView1->Selected();
    const RecDataProject* record = node ? node->Data<RecDataProject>() : nullptr;
    return record ? record->idShield : 0;
}

}  // namespace

// Makes a project through File > New and, when rtmMethod is set, switches its calculation method
// in the project settings. The first script lives in its own block, so it is gone before the
// settings script is made.
void NewProject(const QString& name, bool rtmMethod)
{
    {
        Dialogs::Script script;
        // The example before was saved by File > Save: File > New asks nothing.
        script.AnswerModal([&name](QWidget*) {
            FormSaveProject->ProjectEdit->setText(name);
            FormSaveProject->Button1Click();
            return FormSaveProject->ModalResult;
        });
        Form1->New1Click();
        expectNoMessages(script, QStringLiteral("File > New"));
        // A run without messages does not prove that a project exists, so the open state is tested
        // as well.
        if (!Form1->ProjectOpen())
            fail(QStringLiteral("project %1 not made").arg(name));
    }
    if (rtmMethod) {
        Dialogs::Script settings;
        settings.AnswerModal([](QWidget*) {
            // The method picked in its list, as the user picks it.
            AdjustmentProjectForm->ComboBox1->setCurrentIndex(1);
            // Qt emits a combo box's activated signal for a user's pick but not for
            // setCurrentIndex. Calling the handler directly runs it whichever signal it is bound
            // to.
            AdjustmentProjectForm->ComboBox1Change();
            AdjustmentProjectForm->Button1Click();
            return AdjustmentProjectForm->ModalResult;
        });
        Form1->N11Click();
        expectNoMessages(settings, QStringLiteral("Настройки проекта"));
    }
}

TTreeNode* EquipmentNode() { return ProjectBS->TreeView1->Item(TProjectBS::EquipmentIndex); }

// A consumer's record can carry its board's id too, so idConsumer must be 0 for the node to be the
// board itself. Returns nullptr when the board is not in the tree.
TTreeNode* BoardNode(int shieldId)
{
    return nodeWith(ProjectBS->TreeView1, [shieldId](TTreeNode* n) {
        const RecDataProject* r = n->Data<RecDataProject>();
        return r && r->idShield == shieldId && r->idConsumer == 0;
    });
}

namespace {

// The feeder rows of a switchboard of one purpose (1 input, 2 outgoing) in
// position order.
QList<int> feeders(int shieldId, int purpose)
{
    // Tells an unknown board from one without feeders: the first stops the run, the second gives
    // an empty list.
    if (!FindShield(shieldId))
        fail(QStringLiteral("no switchboard %1").arg(shieldId));
    const QString position = purpose == 1 ? QStringLiteral("IndexInFider") : QStringLiteral("IndexOutFider");
    QList<QPair<int, int>> found;
    TClientDataSet* rows = FormBase->BDEClient;
    // Works on the shared project dataset: it switches the index to id and leaves the cursor at
    // the end, so a caller cannot rely on its former place there.
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QStringLiteral("Parent"))->AsInteger() == shieldId
            && rows->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::Fider
            && rows->FieldByName(QStringLiteral("TypeFider"))->AsInteger() == purpose)
            found.append({rows->FieldByName(position)->AsInteger(), rows->FieldByName(QStringLiteral("id"))->AsInteger()});
    // Pairs compare by position first and by row id second. Rows 40 at position 1 and 52 at
    // position 0 come out as 52, 40, and two rows at one position keep a fixed order.
    std::sort(found.begin(), found.end());
    QList<int> ids;
    for (const auto& p : found)
        if (p.first >= 0)  // a switchgear panel's own input stands at -1
            ids.append(p.second);
    return ids;
}

}  // namespace

QList<int> OutFeeders(int shieldId) { return feeders(shieldId, 2); }
QList<int> InFeeders(int shieldId) { return feeders(shieldId, 1); }

// Places a board under the given node through the installation wizard and returns its id. The
// outer answer plays the whole wizard while Start() runs and queues further answers for the
// choosers it opens on the way.
int InstallBoard(TTreeNode* under, const BoardRun& run)
{
    using namespace MasterShieldCaption;
    Dialogs::Script script;
    // A trunk or a branch board answers one yes/no question, which is why one message is allowed
    // at the end; a board that is neither must raise none. Trunk is tested first and wins if both
    // are set.
    if (run.Trunk)
        script.Answer(mrYes);
    else if (run.Branch)
        script.Answer(mrNo);
    int placed = 0;
    // Captures by reference, which holds because the answer runs inside Start() below, while run,
    // script and placed are still alive.
    script.AnswerModal([&](QWidget*) {
        chooseBoard(script, run);
        placed = selectedShield();
        if (placed == 0)
            fail(QStringLiteral("board %1 not placed").arg(run.NormativeId));
        // A feeder given as "before" is connected first and then replaced by the final connection,
        // so the board goes through a reconnection. A trunk board skips input 1 altogether.
        if (!run.Trunk && run.Feeder1Before != 0)
            connectInput(script, 1, 0, run.Feeder1Before);
        if (!run.Trunk)
            connectInput(script, 1, run.Transformer1, run.Feeder1);
        if (run.Feeder2Before != 0)
            connectInput(script, 2, 0, run.Feeder2Before);
        // Unlike input 1, the second input is optional: with both values 0 the board is left
        // without a connection there.
        if (run.Transformer2 != 0 || run.Feeder2 != 0)
            connectInput(script, 2, run.Transformer2, run.Feeder2);
        typeShieldRow(Name, run.Name);
        typeShieldRow(Length, run.Length);
        for (const auto& [caption, item] : run.Picks)
            pickShieldRow(caption, item);
        AMasterShield->Button1Click();
        return AMasterShield->ModalResult;
    });
    // The wizard is started with the parent both selected in the tree and set as CurrentNode, so
    // the two must name the same node before Start().
    ProjectBS->TreeView1->SetSelected(under);
    ProjectBS->CurrentNode = under;
    AMasterShield->Start();
    expectNoMessages(script, QStringLiteral("board %1").arg(run.Name), run.Trunk || run.Branch ? 1 : 0);
    // Looks the board up again after the wizard has closed: an id seen during the wizard does not
    // show that the board stayed in the project.
    if (!BoardNode(placed))
        fail(QStringLiteral("board %1 not kept").arg(run.Name));
    return placed;
}

// Appends a technological item straight to its dataset and returns its id, which InstallConsumer
// takes as catalogueId for Kind::Techno. The keys must be field names of that dataset; the map
// hands them over in alphabetical order, not in the order they were written.
int AddTechnoItem(const QVariantMap& fields)
{
    TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
    items->Append();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        items->FieldByName(it.key())->SetValue(it.value());
    items->Post();
    // The record bypasses the editor's form, so the project is marked as modified here. The id is
    // read afterwards from the record just posted, which is still the current one.
    MarkProjectModified();
    return items->FieldByName(QStringLiteral("id"))->AsInteger();
}

// Describes a three-phase 380 V motor. The one power factor of Motor fills both Cos and
// CosConsumer, and Ki goes into the field Ku; the values not taken from Motor are the same for
// every motor.
int AddMotor(const Motor& m)
{
    return AddTechnoItem({{"IdText", m.Id},
                          {"Name", m.Name},
                          {"TypeEquipment", 1},
                          {"Power", m.Power},
                          {"Voltage", 380.0},
                          {"CountPhase", 3},
                          {"Ku", m.Ki},
                          {"Cos", m.Cos},
                          {"CosConsumer", m.Cos},
                          {"Kpd", m.Efficiency},
                          {"KIpyckEngine", m.StartFactor},
                          {"PVEngine", 1.0},
                          {"StateWorkingEngine", 1},
                          {"ActivateMomenToNominalMoment", 2.0},
                          {"KEngineMechanism", 1.0},
                          {"SynchronousRotationEngine", 1500.0},
                          {"NominalRotationEngine", m.NominalSpeed}});
}

// Empties an existing building in place, flats, lifts and sanitary load included, and sets its
// name and route length. The returned pointer is the same object in its own type; ownership stays
// where it was.
TEShieldPower* EmptyBuilding(TLEquipment* consumer, const QString& name, double length)
{
    auto* b = dynamic_cast<TEShieldPower*>(consumer);
    if (b == nullptr)
        fail(QStringLiteral("%1 is no building").arg(name));
    b->Houses.Clear();
    b->EliteHouses.Clear();
    b->Lfts12.reset();
    b->Lfts13.reset();
    b->Sanitary.reset();
    b->HasEliteFlats = false;
    b->HasFlats = false;
    b->Name = name;
    b->LengthRoute = length;
    return b;
}

TEShieldPower* ElectricStoveFlats(TLEquipment* consumer, const QString& name, int count, double length)
{
    // Has to come first: it clears the flat groups and HasFlats, so values set before it would be
    // lost.
    TEShieldPower* b = EmptyBuilding(consumer, name, length);
    b->HasFlats = true;
    b->FlatsCos = 0.98;
    auto group = std::make_unique<TEHouse>();
    group->FlatCount = count;
    group->FlatArea = 55.0;
    group->StoveKind = 3;  // the kind the building editor pairs with this table
    group->SpTableName = QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml");
    // The building takes ownership of the group here, so its fields are filled beforehand.
    b->Houses.Add(std::move(group));
    return b;
}

// This setter and the next write the same variable: the later call wins, and false passed to
// either clears what the other had set. The value stays in force for later consumers until it is
// changed.
void ExpectKeptCableWarning(bool expected) { expectedWarning = expected ? kKeptCable : QString(); }
void ExpectReplacedHandCableWarning(bool expected) { expectedWarning = expected ? kReplacedHandCable : QString(); }

void PickEquipmentRow(const QString& caption, const QString& item)
{
    AMasterEquipment->cxVerticalGrid1Edited(pickComboRow(AMasterEquipment->cxVerticalGrid1, caption, item));
}

namespace {

// The length a step gave the consumer, in the row «Длина кабеля, м» as the
// user types it: "OK" lays a consumer only with the length its row gives.
void showCableLength(TLEquipment* consumer)
{
    // Consumers keep LengthRoute in their own classes, so each class is tried in turn. One of
    // another class leaves the length at 0, and that is what the row then shows.
    double length = 0.0;
    if (auto* g = dynamic_cast<TERozetka*>(consumer))
        length = g->LengthRoute;
    else if (auto* g = dynamic_cast<TELamp*>(consumer))
        length = g->LengthRoute;
    else if (auto* g = dynamic_cast<TETechno*>(consumer))
        length = g->LengthRoute;
    else if (auto* g = dynamic_cast<TEShieldPower*>(consumer))
        length = g->LengthRoute;
    // A missing row is passed over without failing. The value is only shown: no Edited handler is
    // called, since the consumer already holds the length.
    if (auto* row = dynamic_cast<TcxEditorRow*>(
            AMasterEquipment->cxVerticalGrid1->RowByCaption(QStringLiteral("Длина кабеля, м"))))
        row->SetValue(FormatReal(length));
}

// The flats' cos a step gave a building, in its rows «Коэффициент мощности»,
// which start empty: "OK" refuses flats whose row gives none.
void showFlatsCos(TLEquipment* consumer)
{
    auto* b = dynamic_cast<TEShieldPower*>(consumer);
    if (b == nullptr)
        return;
    // These rows are found by name, not by caption. Both values are written when their rows exist,
    // also for a building that has just one sort of flats.
    const std::pair<QString, double> rows[] = {{MasterCaptions::CosHouse, b->FlatsCos},
                                               {MasterCaptions::CosEliteHouse, b->EliteFlatsCos}};
    for (const auto& [name, cos] : rows)
        if (auto* row = dynamic_cast<TcxEditorRow*>(AMasterEquipment->cxVerticalGrid1->RowByName(name)))
            row->SetValue(FormatReal(cos));
}

}  // namespace

// Connects a consumer to a free feeder row of a board through the equipment wizard. catalogueId is
// used for lighting, sockets and technological items and ignored for a building. The fill callback
// gets the pending consumer and sets what the example needs; the wizard is then confirmed and
// closed.
void InstallConsumer(int shieldId, int feederRow, Kind kind, int catalogueId,
                     const std::function<void(TLEquipment*)>& fill)
{
    TTreeNode* board = BoardNode(shieldId);
    if (!board)
        fail(QStringLiteral("no node of switchboard %1").arg(shieldId));
    Dialogs::Script script;
    // A refusal the step did not expect (a group of other phases than its
    // line's) is answered as a closed box, and the step stops below with
    // its words.
    script.AnswerOtherMessages([](const Dialogs::Request& r) { return r.buttons == Dialogs::mbOK ? int(mrOk) : int(mrCancel); });
    script.AnswerModal([&](QWidget*) {
        TTreeNode* feeder = feederNode(AMasterEquipment->TreeView1, feederRow);
        if (!feeder)
            fail(QStringLiteral("feeder row %1 not offered").arg(feederRow));
        feeder->Select();
        AMasterEquipment->ConsumerKindChange({}, int(kind));
        TLEquipment* pending = AMasterEquipment->PendingGroup();
        if (!pending)
            fail(QStringLiteral("no pending consumer on row %1").arg(feederRow));
        if (kind == Kind::Lighting || kind == Kind::Sockets)
            chooseGroupType(script, kind, catalogueId);
        else if (kind == Kind::Techno)
            chooseTechnoItem(script, catalogueId);
        else if (kind == Kind::Building)
            AMasterEquipment->PendingKind = 8;  // a building is complete at once
        // Runs after the catalogue choice, so its values replace those the choice brought, and
        // before the next two calls, which copy the finished length and power factors into the
        // wizard's rows.
        fill(pending);
        showCableLength(pending);
        showFlatsCos(pending);
        // Queued just before "OK", so the choosers opened earlier cannot use up this answer.
        if (!expectedWarning.isEmpty())
            script.Answer(mrOk);
        AMasterEquipment->Button1Click();
        AMasterEquipment->CanselButton->click();
        return int(mrOk);
    });
    ProjectBS->TreeView1->SetSelected(board);
    ProjectBS->CurrentNode = board;
    AMasterEquipment->ShowWizard();
    const QStringList messages = script.Messages();
    const bool warned = !expectedWarning.isEmpty();
    // An expected warning may appear but need not: without messages its answer is still pending,
    // hence the 1. With messages, exactly one is accepted, it must contain the expected text and
    // its answer must be used up. Two messages, or one with other words, stop the run.
    const bool fine = messages.isEmpty() ? script.Pending() == (warned ? 1 : 0)
                                         : warned && messages.size() == 1 && messages[0].contains(expectedWarning)
                                               && script.Pending() == 0;
    if (!fine)
        fail(QStringLiteral("consumer on row %1: %2").arg(feederRow).arg(messages.join(QStringLiteral(" / "))));
}

namespace {

// The set-up wizard shown on the feeder row's page.
void showSetUpPage(int feederRow)
{
    // Opens the wizard and leaves it open on the feeder's page, so each caller has to close it.
    // The page is found through the model object behind the node; nodes whose object is no feeder
    // are passed over.
    Form1->N10Click();
    TTreeNode* node = nodeWith(AdjustmentParameter->TreeView1, [feederRow](TTreeNode* n) {
        auto* fider = dynamic_cast<TEFider*>(n->Object<TEEShield>());
        return fider && fider->GetRowId() == feederRow;
    });
    if (!node)
        fail(QStringLiteral("feeder row %1 not in the set-up wizard").arg(feederRow));
    node->Select();
}

}  // namespace

// Chooses a conductor for a feeder from the given catalogue table. The script is made before the
// wizard opens, so messages raised on opening or closing it are checked as well.
void SetUpConductor(int feederRow, const QString& table, int id)
{
    Dialogs::Script script;
    showSetUpPage(feederRow);
    answerChooser(script, WireForm->TreeView1, table, id, [] {
        WireForm->Button1Click();
        return int(mrOk);
    });
    AdjustmentParameter->FiderCableButtonClick();
    AdjustmentParameter->close();
    expectNoMessages(script, QStringLiteral("conductor of feeder row %1").arg(feederRow));
}

void SetUpCable(int feederRow, int cableId) { SetUpConductor(feederRow, QStringLiteral("ElWire"), cableId); }

// The table name does two jobs: it finds the record in the chooser's tree and decides which button
// opens that chooser. A table without a button here stops the run.
void SetUpDevice(int feederRow, const QString& table, int deviceId)
{
    Dialogs::Script script;
    showSetUpPage(feederRow);
    answerChooser(script, SwitchForm->TreeViewSwitch, table, deviceId, [] {
        SwitchForm->Button1Click();
        return SwitchForm->ModalResult;
    });
    if (table == QLatin1String("ElFuze"))
        AdjustmentParameter->FuzeButtonClick();
    else if (table == QLatin1String("ElAutomat"))
        AdjustmentParameter->AutomatButtonClick();
    else if (table == QLatin1String("ElUzo"))
        AdjustmentParameter->UzoButtonClick();
    else
        fail(QStringLiteral("no device button for %1").arg(table));
    AdjustmentParameter->close();
    expectNoMessages(script, QStringLiteral("device of feeder row %1").arg(feederRow));
}

// Types a value into a row of the feeder's page. The page may lack the caption for a given feeder,
// and that stops the run instead of skipping the value.
void SetUpFeeder(int feederRow, const QString& caption, const QString& text)
{
    Dialogs::Script script;
    showSetUpPage(feederRow);
    auto* row = dynamic_cast<TcxEditorRow*>(AdjustmentParameter->cxVerticalGrid1->RowByCaption(caption));
    if (!row)
        fail(QStringLiteral("no row %1 for feeder row %2").arg(caption).arg(feederRow));
    row->SetValue(text);
    AdjustmentParameter->ValueChanged = true;
    AdjustmentParameter->cxVerticalGrid1Edited(row);
    AdjustmentParameter->close();
    expectNoMessages(script, QStringLiteral("set-up of feeder row %1").arg(feederRow));
}

void SetPlannedLossEverywhere()
{
    TClientDataSet* rows = FormBase->BDEClient;
    // The row ids are gathered before anything is set up: SetUpFeeder goes through the wizard, and
    // a dataset walk in progress would break if that moved the shared cursor.
    QList<int> feeders;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::Fider
            && rows->FieldByName(QStringLiteral("TypeFider"))->AsInteger() == 2
            && rows->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger() != 0)
            feeders.append(rows->FieldByName(QStringLiteral("id"))->AsInteger());
    for (int id : feeders)
        SetUpFeeder(id, QStringLiteral("Плановая потеря напряжения %"), QStringLiteral("5"));
}

void CalculateAll()
{
    Dialogs::Script script;
    // The result table shows; closing it keeps the results.
    script.AnswerModal([](QWidget*) { return int(mrOk); });
    Form1->N22Click();
    TClientDataSet* rows = FormBase->BDEClient;
    QList<int> feeders;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    // Takes inputs and outgoing feeders alike, connected or not, and again gathers the ids before
    // the calculations start.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::Fider)
            feeders.append(rows->FieldByName(QStringLiteral("id"))->AsInteger());
    for (int id : feeders)
        TEquipmentElectrics::CalcShortCircuit(id);
    // Follows the loop, so the short-circuit run has been through the feeders before the losses
    // and the motor start are calculated.
    TEquipmentElectrics::CalcDisposableLossVoltages();
    Equipment->CalcEngineStart();
    Form1->ToolButton32Click();
    expectNoMessages(script, QStringLiteral("calculation"));
}

void Save()
{
    Dialogs::Script script;
    // What File > Save runs: the files, then the project marked saved.
    if (!Form1->ProjectOpen() || !Form1->SaveAndMarkProject())
        fail(QStringLiteral("save refused: %1").arg(script.Messages().join(' ')));
    expectNoMessages(script, QStringLiteral("File > Save"));
}

// Saves, opens the saved file again and saves once more, so the file on disk is written from a
// project as the program loads it, not from the state the steps left in memory.
void SaveAsOpened()
{
    Save();
    {
        Dialogs::Script script;
        // The path of the current project is queued as the answer to the file dialog, so it is
        // read before Open1Click replaces the project.
        script.AnswerPath(OpenProject().FileName);
        Form1->Open1Click();
        expectNoMessages(script, QStringLiteral("File > Open"));
        if (!Form1->ProjectOpen())
            fail(QStringLiteral("the saved project did not open"));
    }
    Save();
}

}  // namespace ExampleSteps
