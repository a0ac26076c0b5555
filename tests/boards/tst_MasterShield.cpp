/*
 * Runs the installation wizard inside its real modal loop and checks that "OK" keeps a whole board
 * while every other way out leaves the project as it was. Dialogs::Script holds the answers: a
 * test queues one for each window or message before the click that raises it, since that click
 * does not return until the dialog is closed. Steps for the wizard itself go through run(), which
 * queues them and calls Start(). Snapshots taken before and after a run cover the data sets, the
 * project base, the tree, the network model and the name counter. init() rebuilds all of this for
 * each test, with main_ as the selected main switchboard.
 */
#include "boards/MasterShield.h"
#include "data/OpenProject.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "model/InputFeeds.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "setup/dbConsumer.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"
#include "support/PlacementSteps.h"
#include "support/ProjectBaseFile.h"
#include "support/WizardBoards.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The switchboard installation wizard driven as the user drives it: started
// from the project tree, the board chosen in the scripted chooser, inputs
// connected through the program's own connection, rows typed, "OK",
// "Отмена" and the close box pressed. The project: main switchboard "Щит1"
// (project board 1: one input, three outgoing feeders) under "Оборудование";
// the chooser offers the normative boards of WizardBoards.
namespace {

// One catalogue board with an input and three outgoing feeders, all three-pole and all outgoing
// ones free at the start. Several tests need the second and third outgoing feeder for picking
// again, so removing one breaks them.
const char* kProject = R"SQL(
INSERT INTO "ElAutomat" ("id", "Name") VALUES (1, 'ВА47-29 16А');
INSERT INTO "ElWire" ("id", "Name", "AmountVeins") VALUES (7, 'ВВГ 5х16', 5);
INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩР-Г');
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat",
    "SafeAutomat", "BoxParent", "BoxParent_index") VALUES
    (1, 'Ввод', 1, 3, 123, 1, 1, 1, 0), (2, 'Л1', 2, 3, 123, 1, 1, 1, 1),
    (3, 'Л2', 2, 3, 123, 1, 1, 1, 2), (4, 'Л3', 2, 3, 123, 1, 1, 1, 3);
)SQL";

// The script reports a message as title, bar, text; a leading bar therefore stands for an empty
// title.
const QString kNoFree = QStringLiteral("|Невозможно подключить щит. Нет свободного защитного устройства.");
const QString kTrunk = QStringLiteral("|Подключить щит по магистральной схеме?");
const QString kName = QStringLiteral("Название щита");
const QString kLength = QStringLiteral("Длина кабеля, м");
const QString kInput1 = QStringLiteral("Подключение, ввод № 1");

using PlacementSteps::fiders;
using PlacementSteps::get;
using PlacementSteps::getInt;
using PlacementSteps::nodeOf;

TcxVerticalGrid* grid() { return AMasterShield->cxVerticalGrid1; }
TDatabase* base() { return ApplicationData->Database1; }
TTreeNode* equipmentNode() { return ProjectBS->TreeView1->Item(TProjectBS::EquipmentIndex); }

// Gives 0 when nothing is selected or the node carries no project record; callers take 0 to mean
// that no board was placed.
int selectedShield()
{
    TTreeNode* node = ProjectBS->TreeView1->Selected();
    const RecDataProject* r = node ? node->Data<RecDataProject>() : nullptr;
    return r ? r->idShield : 0;
}

// Everything a run may touch, to tell "as before".
struct Snapshot {
    // The comparison is defaulted, so a field added here takes part in every "as before" check
    // without further code, provided snapshot() fills it.
    QStringList elements, bill, journal, tree, model;
    QMap<QString, qint64> tables;
    int counter = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot()
{
    Snapshot s;
    s.elements = BdeClientRows::Dump(FormBase->BDEClient);
    s.bill = BdeClientRows::Dump(FormBase->SpecificationClient);
    s.journal = BdeClientRows::Dump(FormBase->CableJournalClient);
    TTreeView* tree = ProjectBS->TreeView1;
    // The indent repeats the node's level, so a node that moves to another depth counts as a
    // change even when its text and position stay the same.
    for (int i = 0; i < tree->Count(); ++i)
        s.tree << QString(tree->Item(i)->Level(), ' ') + tree->Item(i)->Text();
    for (TEEShield* shield : NetworkRoot->Shields) {
        QString line = QString::number(shield->id) + ':';
        // One line for each board, listing its outgoing feeders with the board each one supplies,
        // 0 for none. Board 1 with feeder rows 3 and 4, the first supplying board 9, gives "1: 3>9
        // 4>0".
        for (TEOutFider* f : shield->OutFiders)
            line += QString(" %1>%2").arg(f->RowId).arg(f->DownShield ? f->DownShield->id : 0);
        s.model << line;
    }
    for (const QString& table : base()->GetTableNames()) {
        // Only the number of records is kept for each table, so this notices copied or deleted
        // records but not a value changed in place. A query that yields no row is stored as -1,
        // which no real count can equal.
        TSqlStatement q(base()->Handle(), "SELECT COUNT(*) FROM " + TDatabase::QuoteIdentifier(table), "Тест.");
        s.tables.insert(table, q.Step() ? q.ColumnInt64(0) : -1);
    }
    // Part of the comparison because an abandoned run must also give back the number used in the
    // board's name.
    s.counter = ProjectBS->ShieldCounter;
    return s;
}

void pressRowButton(const QString& caption)
{
    TcxEditorRow* row = GridInput::Row(grid(), caption);
    // A failed check leaves only this helper, and the calling test goes on, so callers still
    // verify what the press should have brought about.
    QVERIFY2(row, qPrintable(caption));
    GridInput::Click(grid(), grid()->ButtonRect(row));
}

TTreeNode* chooserNode(int id, const QString& table)
{
    // Walks the whole tree. Both id and table have to match because ElBox and EKpy number their
    // records separately; nodes without a record are passed over.
    for (TTreeNode* n = ShieldsForm->TreeView1->GetFirstNode(); n; n = n->GetNext())
        if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
            return n;
    return nullptr;
}

}  // namespace

class TestMasterShield : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    // Created before the main window objects and released after them, so scripted answers are
    // available for as long as those objects live.
    std::unique_ptr<Dialogs::Script> script_;
    // Project row id of the main switchboard, set by init(); its outgoing feeders are what most
    // tests connect to.
    int main_ = 0;
    // Whether the last chooser opened by chooseBoard() listed the switchgear with id 5. It is
    // noted while the chooser is open, before a board is picked.
    bool offeredSwitchgear_ = false;

    // "Выбор щитов" pressed, the normative board chosen in the chooser.
    void chooseBoard(int id, const QString& table = "ElBox")
    {
        // Queued before the row button is pressed, because the press stays inside the chooser
        // until it closes. The id and table are captured by value, so the answer does not depend
        // on this call's arguments.
        script_->AnswerModal([this, id, table](QWidget*) {
            offeredSwitchgear_ = chooserNode(5, "EKpy") != nullptr;
            TTreeNode* node = chooserNode(id, table);
            // Cancelling lets the modal loop end when the board is not offered, so the test fails
            // at a later check instead of waiting on an open window.
            if (!node)
                return int(mrCancel);
            node->Select();
            QTest::mouseClick(ShieldsForm->Button1, Qt::LeftButton);
            return ShieldsForm->ModalResult;
        });
        pressRowButton(QStringLiteral("Выбор щитов"));
    }
    // A board chosen under the main switchboard and its input 1 connected to
    // the main's first feeder (the program's own connection); its row id.
    int chooseAndConnect()
    {
        chooseBoard(22);
        // The wizard leaves the board it placed selected in the project tree, and that is how its
        // row id is found.
        const int placed = selectedShield();
        // With no board placed nothing is connected and 0 is returned. Otherwise the first
        // outgoing feeder of the main switchboard is taken, which tests rely on when they look at
        // fiders(main_, 2)[0].
        if (placed != 0)
            PlacementSteps::connectTo(placed, fiders(main_, 2)[0], 4);
        return placed;
    }
    // The wizard's run: the steps act on the shown window.
    void run(const std::function<void()>& steps)
    {
        // The steps run only if the window shown is the wizard. A check that fails inside them
        // leaves just the steps; the handler then returns the wizard's current ModalResult and the
        // run ends.
        script_->AnswerModal([steps](QWidget* w) {
            if (w == AMasterShield)
                steps();
            return AMasterShield->ModalResult;
        });
        AMasterShield->Start();
    }
    void selectNode(TTreeNode* node)
    {
        QVERIFY(node);
        ProjectBS->TreeView1->SetSelected(node);
    }

private slots:
    void init()
    {
        script_ = std::make_unique<Dialogs::Script>();
        objects_ = std::make_unique<MainWindowFixture>([](TestRuntime& rt) {
            const QString norm = rt.Path("Base/NormaBase.mdb");
            // The normative base has to be writable before the test boards can be added to it.
            QFile::setPermissions(norm, QFile::ReadOwner | QFile::WriteOwner);
            ExecuteOnBase(norm, WizardBoards::kNormative);
        });
        const QString project = CopyNewProjectBase(objects_->Runtime, QStringLiteral("wizard.mdb"));
        QVERIFY(!project.isEmpty());
        ExecuteOnBase(project, kProject);
        BindProjectBase(project, QStringLiteral("WizardBase"));
        BdeClientRows::CreateEmptyDatasets();
        // The journal is closed and given its field definitions before it is created again, so
        // that it has the columns the trunk test reads.
        FormBase->CableJournalClient->Close();
        FormBase->CableJournalClient->SetFieldDefs(ProjectDatasets::CableJournalFields());
        FormBase->CableJournalClient->CreateDataSet();
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
        // Needs the project tree built just above, since the board goes under its "Оборудование"
        // node. The model is built afterwards so that it contains this board.
        main_ = PlacementSteps::place("ElBox", 1, equipmentNode());
        BuildNetworkModel();
        // Starts as saved and unmodified, so that a test can tell whether a run marked the project
        // as changed.
        OpenProject().SetSaved(true);
        OpenProject().SetModified(false);
        // Start() works from the selected node; without this selection it would only show the
        // message asking for one.
        selectNode(nodeOf(main_));
    }
    void cleanup()
    {
        // An answer left in the queue means that an expected window or message never came, and
        // that fails the test here.
        QCOMPARE(script_->Pending(), 0);
        // Guards a run that ends with a transaction of the project base open.
        QCOMPARE(base()->TransactionDepth(), 0);
        QVERIFY(!AMasterShield->isVisible());
        // The network model goes first, while the objects it was built from still exist.
        ClearNetworkModel();
        objects_.reset();
        script_.reset();
    }

    void window()
    {
        QCOMPARE(AMasterShield->Caption(), QString("Мастер установки распределительных устройств"));
        QCOMPARE(AMasterShield->property("HelpContext").toInt(), 1011);
        QVERIFY(AMasterShield->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(AMasterShield->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(AMasterShield->minimumSize(), QSize(250, 200));
        QCOMPARE(AMasterShield->size(), WizardSize());
        QCOMPARE(AMasterShield->Button1->text(), QString("OK"));
        QCOMPARE(AMasterShield->CanselButton->text(), QString("Отмена"));
        QCOMPARE(grid()->HeaderWidth(), 196);
        AMasterShield->show();
        QVERIFY(QTest::qWaitForWindowExposed(AMasterShield));
        AMasterShield->resize(580, 430);
        QApplication::processEvents();
        // 580 × 430, buttons 25 high, tool bar 29: grid 580 - 25/3 wide, 430 - 29 - 100 high.
        QCOMPARE(grid()->geometry(), QRect(4, 29, 572, 301));
        QCOMPARE(grid()->HeaderWidth(), 286);
        QCOMPARE(AMasterShield->Button1->pos(), QPoint(290 - 75 - 2, 351));
        QCOMPARE(AMasterShield->CanselButton->pos(), QPoint(292, 351));
        // An odd width shows the whole-number halving: the grid gets 501 - 8 = 493, its header 493
        // / 2 = 246, and the buttons meet around 501 / 2 = 250. Their top stays 79 above the
        // bottom edge, as 300 - 79 = 221 and 430 - 79 = 351 show.
        AMasterShield->resize(501, 300);
        QApplication::processEvents();
        QCOMPARE(grid()->geometry(), QRect(4, 29, 493, 171));
        QCOMPARE(grid()->HeaderWidth(), 246);
        QCOMPARE(AMasterShield->Button1->pos(), QPoint(250 - 77, 221));
        QCOMPARE(AMasterShield->CanselButton->pos(), QPoint(252, 221));
        AMasterShield->hide();
        AMasterShield->resize(WizardSize());
    }

    void emptyProjectOpensWithoutQuestion()
    {
        // A new project: only "Оборудование".
        ClearNetworkModel();
        // Replaces the rows and tree that init() made, so the main switchboard is gone and the
        // board to be chosen would be the first one.
        BdeClientRows::CreateEmptyDatasets();
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
        BuildNetworkModel();
        const Snapshot before = snapshot();
        bool offersSwitchgear = false;
        bool chooserOnBoards = false;
        QStringList rows;
        run([&] {
            for (int i = 0; i < grid()->RowCount(); ++i)
                rows << grid()->RowAt(i)->Caption();
            script_->AnswerModal([&](QWidget*) {
                // Sectional boards and complete switchgear are offered for a
                // first board; the chooser opens in installation mode on "Щиты".
                offersSwitchgear = chooserNode(5, "EKpy") && chooserNode(26, "ElBox");
                TTreeNode* selected = ShieldsForm->TreeView1->Selected();
                chooserOnBoards = ShieldsForm->Tag == 1 && selected && selected->Text() == "Щиты"
                                  && selected->Expanded();
                return int(mrCancel);
            });
            pressRowButton(QStringLiteral("Выбор щитов"));
            QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        });
        // No message at all, so "Отмена" asks nothing when the chooser was cancelled and no board
        // was placed.
        QCOMPARE(script_->Messages(), QStringList());
        // Asked() records windows as well as messages; here it holds the wizard and the chooser
        // opened from it.
        QCOMPARE(script_->Asked().size(), 2);
        QCOMPARE(script_->Asked()[0].window, QString("AMasterShield"));
        QCOMPARE(script_->Asked()[1].window, QString("ShieldsForm"));
        QCOMPARE(rows, QStringList({"Общие данные", "Выбор щитов"}));
        QVERIFY(offersSwitchgear);
        QVERIFY(chooserOnBoards);
        QVERIFY(snapshot() == before);
    }

    void startChecks_data()
    {
        // The number selects the preparation in startChecks(), and the answers are used up in the
        // order in which the messages appear. In case 1 "No" declines the trunk and the following
        // OK closes the message that no feeder is free.
        QTest::addColumn<int>("situation");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("opens");
        QTest::newRow("main switchboard, every feeder connected")
            << 0 << QList<int>{mrOk} << QStringList{kNoFree} << false;
        QTest::newRow("board off the trunk, No, no free feeder")
            << 1 << QList<int>{mrNo, mrOk} << QStringList{kTrunk, kNoFree} << false;
        QTest::newRow("board off the trunk, Yes") << 2 << QList<int>{mrYes} << QStringList{kTrunk} << true;
        // Fault guarded: a start that cannot open said nothing.
        QTest::newRow("\"Оборудование\" with its main switchboard")
            << 3 << QList<int>{mrOk}
            << QStringList{"|Главный щит уже установлен. Выберите в дереве проекта щит, к которому подключить новый щит."}
            << false;
        QTest::newRow("no node selected")
            << 4 << QList<int>{mrOk}
            << QStringList{"|Выберите в дереве проекта щит, к которому подключить новый щит (главный щит — «Оборудование»)."}
            << false;
    }
    void startChecks()
    {
        QFETCH(int, situation);
        QFETCH(QList<int>, answers);
        QFETCH(bool, opens);
        const QList<int> mainOut = fiders(main_, 2);
        if (situation == 0) {
            for (int f : mainOut)
                QVERIFY(BdeClientRows::Set(f, {{"isConnectionFider", true}}));
        } else if (situation == 3) {
            selectNode(equipmentNode());
        } else if (situation == 4) {
            ProjectBS->TreeView1->SetSelected(nullptr);
        } else {
            // Cases 1 and 2 share a second board hanging on the main's first feeder, which is what
            // makes the start ask about the trunk. Only case 1 also uses up that board's own
            // outgoing feeders, so declining the trunk leaves nothing to connect to.
            const int board = PlacementSteps::place("ElBox", 1, nodeOf(main_));
            PlacementSteps::connectTo(board, mainOut[0], 4);
            if (situation == 1)
                for (int f : fiders(board, 2))
                    QVERIFY(BdeClientRows::Set(f, {{"isConnectionFider", true}}));
            selectNode(nodeOf(board));
        }
        for (int answer : answers)
            script_->Answer(answer);
        bool trunk = false;
        // When the wizard is expected to open, its window needs steps that close it again. In the
        // other cases Start() returns after its messages, and a queued window handler would be
        // left over and fail cleanup().
        if (opens)
            run([&] {
                // Read while the wizard is open, since the flag describes the run in progress.
                trunk = ProjectBS->ConnectByTrunk;
                QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
            });
        else
            AMasterShield->Start();
        QTEST(script_->Messages(), "messages");
        for (const Dialogs::Request& r : script_->Asked())
            if (r.kind == Dialogs::Kind::Message)
                QCOMPARE(r.icon, Dialogs::mtNone);
        // A start that is refused shows messages only; one that opens adds exactly one entry for
        // the wizard window.
        QCOMPARE(script_->Asked().size(), script_->Messages().size() + (opens ? 1 : 0));
        QCOMPARE(trunk, opens);
        if (situation == 1)
            QCOMPARE(script_->Asked()[0].buttons, Dialogs::mbYesNo);
    }

    // Under the main switchboard: choose, connect input 1 in the feeder
    // dialog, name, length, OK.
    void installUnderMain()
    {
        const qint64 boardsBefore = snapshot().tables.value("ElBox");
        // The set-up wizard open beside: "OK" closes it (its tree would show the old network).
        AdjustmentParameter->show();
        int placed = 0;
        int dialogTag = 0;
        bool closedByOk = false;
        run([&] {
            chooseBoard(22);
            placed = selectedShield();
            QVERIFY(placed != 0);
            // The feeder dialog's tree is root, board, feeders, so the first child of the first
            // child is the first free feeder. If there is none, the dialog is cancelled and the
            // check that the input row has a value fails.
            script_->AnswerModal([&](QWidget*) {
                dialogTag = Equipment->Tag;
                TTreeNode* root = Equipment->TreeView1->GetFirstNode();
                TTreeNode* board = root ? root->GetFirstChild() : nullptr;
                if (!board || !board->GetFirstChild())
                    return int(mrCancel);
                board->GetFirstChild()->Select();
                QTest::mouseClick(Equipment->Button1, Qt::LeftButton);
                return int(mrOk);
            });
            pressRowButton(kInput1);
            QVERIFY(!GridInput::Row(grid(), kInput1)->Value().isEmpty());
            GridInput::Type(grid(), kName, "5");
            QCOMPARE(grid()->FocusedRow()->Caption(), QString("Общие данные"));
            GridInput::Type(grid(), kLength, "25");
            QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
            // Noted inside the steps, directly after the click, because the window is closed in
            // any case once the run is over.
            closedByOk = !AMasterShield->isVisible();
        });
        QVERIFY(closedByOk);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(dialogTag, 4);
        // Below an existing board no switchgear is offered.
        QVERIFY(!offeredSwitchgear_);
        QCOMPARE(script_->Messages(), QStringList());
        const int input = fiders(placed, 1)[0];
        const int feeder = getInt(input, "idConnectionToFider");
        QVERIFY(fiders(main_, 2).contains(feeder));
        // Kept: the copied board in the project base, its rows, node and model object.
        QCOMPARE(snapshot().tables.value("ElBox"), boardsBefore + 1);
        QCOMPARE(getInt(placed, "ParentShield"), main_);
        QCOMPARE(nodeOf(placed)->Text(), QString("Щит 5"));
        QCOMPARE(get(placed, "Alias").toString(), QString("Щит 5"));
        QCOMPARE(get(feeder, "Alias").toString(), QString("Щит 5"));
        // The one length typed has to reach three rows: the new board, its input and the feeder
        // that supplies it.
        for (int row : {placed, input, feeder})
            QCOMPARE(get(row, "LengthRoute").toDouble(), 25.0);
        TEEShield* shield = FindShield(placed);
        QVERIFY(shield);
        QCOMPARE(shield->ParentShield, FindShield(main_));
        // FindFider() gives a general feeder; the cast yields null for one that is not outgoing,
        // and the next check catches that.
        auto* out = dynamic_cast<TEOutFider*>(FindFider(FindShield(main_), feeder));
        QVERIFY(out);
        QCOMPARE(out->DownShield, shield);
        QCOMPARE(out->DownInFider, shield->InFiders.At(0));
        QCOMPARE(out->LengthRoute, 25.0);
        // The model and the data rows each hold this value, and after "OK" they must agree for the
        // input as well as for the board.
        QCOMPARE(shield->InFiders.At(0)->XConnect, getInt(input, "XConnect"));
        QCOMPARE(shield->XConnect, getInt(placed, "XConnect"));
        // The scheme is drawn again with the new board; the project counts as modified.
        bool drawn = false;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            drawn = drawn || item.Text.contains("Щит 5");
        QVERIFY(drawn);
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(!OpenProject().Saved());
    }

    // The model's outgoing feeder takes the supplying row's route as it
    // stands at "OK" (metres, not rounded).
    void okLinksTheSupplyingFeederLength()
    {
        int placed = 0;
        run([&] {
            placed = chooseAndConnect();
            AMasterShield->SetRowValue(kName, "5");
            AMasterShield->SetRowValue(kLength, "12,5");
            // A fractional length is needed here: with 25 a rounded copy would look the same as an
            // exact one.
            QVERIFY(BdeClientRows::Set(fiders(main_, 2)[0], {{"LengthRoute", 12.5}}));
            QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
        });
        auto* out = dynamic_cast<TEOutFider*>(FindFider(FindShield(main_), fiders(main_, 2)[0]));
        QVERIFY(out);
        QCOMPARE(out->DownShield, FindShield(placed));
        QCOMPARE(out->LengthRoute, 12.5);
    }

    void abandoningTakesEverythingBack_data()
    {
        // 0 presses "Отмена", 1 closes the window, and 2 does neither: the steps simply end, and
        // the wizard goes when the scripted handler returns.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("choose");
        QTest::newRow("\"Отмена\"") << 0 << true;
        QTest::newRow("close box") << 1 << true;
        QTest::newRow("window hidden by the program") << 2 << true;
        QTest::newRow("\"Отмена\" before a choice") << 0 << false;
    }
    void abandoningTakesEverythingBack()
    {
        QFETCH(int, way);
        QFETCH(bool, choose);
        const Snapshot before = snapshot();
        QString firstName;
        run([&] {
            if (choose) {
                QVERIFY(chooseAndConnect() != 0);
                firstName = ProjectBS->TreeView1->Selected()->Text();
                GridInput::Type(grid(), kName, "5");
                // Proves that the run really wrote to the project base; without it the final
                // comparison would also pass for a run that did nothing.
                QVERIFY(snapshot().tables.value("ElBox") > before.tables.value("ElBox"));
            }
            // The run wrote a board: «Отмена» asks first (a close the
            // program makes does not).
            if (way == 0 && choose)
                script_->Answer(mrYes);
            if (way == 0)
                QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
            else if (way == 1)
                AMasterShield->close();
        });
        QVERIFY(snapshot() == before);
        // Selection and the ShieldPlaced flag are not part of the snapshot, so both are checked on
        // their own.
        QCOMPARE(ProjectBS->TreeView1->Selected(), nodeOf(main_));
        QVERIFY(!Equipment->ShieldPlaced);
        if (!choose)
            return;
        // The next board gets the same name number.
        QString secondName;
        // A second run shows the effect of the restored counter: had it stayed advanced, this
        // board would carry the next number.
        run([&] {
            chooseBoard(22);
            secondName = ProjectBS->TreeView1->Selected()->Text();
            script_->Answer(mrYes);
            QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        });
        QCOMPARE(secondName, firstName);
        QVERIFY(snapshot() == before);
    }

    // Fault guarded: a board chosen and a length typed, one Esc closed the
    // wizard and dropped them without a word. Esc and «Отмена» ask
    // «Отменить изменения?»; «Нет» keeps the wizard open with the board and
    // its length, «Да» takes the run back. Before a choice nothing is asked.
    void cancelAsksBeforeDiscarding_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("«Отмена»") << false;
    }
    void cancelAsksBeforeDiscarding()
    {
        QFETCH(bool, escape);
        const auto leave = [&] {
            if (escape)
                QTest::keyClick(AMasterShield, Qt::Key_Escape);
            else
                QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        };
        const QString question = AMasterShield->windowTitle() + "|Отменить изменения?";
        const Snapshot before = snapshot();
        run([&] {
            QVERIFY(chooseAndConnect() != 0);
            GridInput::Type(grid(), kLength, "25");
            // Taken after the typing, so that refusing to cancel is measured against the board
            // with its length and not against the untouched project.
            const Snapshot chosen = snapshot();
            script_->Answer(mrNo);
            leave();
            QVERIFY(AMasterShield->isVisible());
            QVERIFY(snapshot() == chosen);
            QCOMPARE(GridInput::Row(grid(), kLength)->Value(), QString("25"));
            script_->Answer(mrYes);
            leave();
            QVERIFY(!AMasterShield->isVisible());
        });
        QCOMPARE(script_->Messages().count(question), 2);
        QVERIFY(snapshot() == before);
        // This run chooses nothing, so leaving it must add no third question. A question without a
        // queued answer would also disturb the run.
        run([&] { leave(); });
        QCOMPARE(script_->Messages().count(question), 2);
    }

    void secondChoiceReplacesTheFirst()
    {
        const Snapshot before = snapshot();
        run([&] {
            const int first = chooseAndConnect();
            chooseBoard(23);
            QVERIFY(!FindShield(first));
            // The connection belonged to the first board and went with it, so the input has to be
            // connected again for the second.
            QCOMPARE(GridInput::Row(grid(), kInput1)->Value(), QString());
            // The first board's number is handed back before the second is named, which is why
            // this is "Щит2" again and not "Щит3".
            QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Щит2"));
            // The main switchboard and the second board.
            QCOMPARE(NetworkRoot->Shields.Count(), 2);
            // Only the second board's copy is in the project base.
            QCOMPARE(snapshot().tables.value("ElBox"), before.tables.value("ElBox") + 1);
            AMasterShield->close();
        });
        QVERIFY(snapshot() == before);
    }

    // A phase refusal takes the board back from inside the input row's own
    // button handler (here a substitute doing what the input handler does):
    // the other rows stay shown, the run goes on with its restore point.
    void phaseRefusalFromTheInputRow()
    {
        const Snapshot before = snapshot();
        run([&] {
            chooseBoard(22);
            const int placed = selectedShield();
            TcxEditorRow* input = GridInput::Row(grid(), kInput1);
            QVERIFY(input);
            // The handler runs while the grid is still dealing with the click on this very row, so
            // taking the board back must not remove the rows under it. The row count is compared
            // afterwards for that reason.
            input->EditProperties()->OnButtonClick = [](const TcxEditSender&, int) {
                AMasterShield->UndoAddedShield();
                AMasterShield->PhaseRefused = true;
            };
            const int rows = grid()->RowCount();
            pressRowButton(kInput1);
            QVERIFY(!FindShield(placed));
            QVERIFY(!nodeOf(placed));
            // get() answers with this text when the row id no longer exists in the data set.
            QCOMPARE(get(placed, "id").toString(), QString("<no row>"));
            QCOMPARE(grid()->RowCount(), rows);
            // The run's transaction is still open, so a board chosen next can be taken back as
            // well.
            QCOMPARE(base()->TransactionDepth(), 1);
            // A new choice clears the refusal and places the board under the same name.
            chooseBoard(22);
            QVERIFY(!AMasterShield->PhaseRefused);
            QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Щит2"));
            AMasterShield->close();
        });
        QVERIFY(snapshot() == before);
    }

    // An input picked again, through its row and the free-feeder dialog:
    // the feeder picked before is free again (no link, no line, offered),
    // the second feeder is the input's only one, and the model links it
    // alone. Board 22 re-picks input 1 (Л1 → Л2), board 23 input 2 (its
    // input 1 on Л1; Л2 → Л3).
    void repickedInputFreesTheEarlierFeeder_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("input");
        QTest::newRow("input 1") << 22 << 0;
        QTest::newRow("input 2") << 23 << 1;
    }
    void repickedInputFreesTheEarlierFeeder()
    {
        QFETCH(int, record);
        QFETCH(int, input);
        const QList<int> lines = fiders(main_, 2);
        const QString caption = input == 0 ? kInput1 : QStringLiteral("Подключение, ввод № 2");
        const auto pick = [&](const QString& row, int feeder) {
            // The feeder is found by its project row id, not by its place in the list, because the
            // list gets shorter as feeders are taken.
            script_->AnswerModal([feeder](QWidget*) {
                for (TTreeNode* n = Equipment->TreeView1->GetFirstNode(); n; n = n->GetNext())
                    if (const auto* d = n->Data<RecDataFider>(); d && d->idProjectRow == feeder) {
                        n->Select();
                        QTest::mouseClick(Equipment->Button1, Qt::LeftButton);
                        return int(mrOk);
                    }
                return int(mrCancel);
            });
            pressRowButton(row);
        };
        // Neighbouring feeders are used: input 0 goes from lines[0] to lines[1], input 1 from
        // lines[1] to lines[2]. That leaves lines[0] for input 1 of the two-input board.
        const int earlier = lines[input];
        const int chosen = lines[input + 1];
        int placed = 0;
        run([&] {
            chooseBoard(record);
            placed = selectedShield();
            if (input == 1)
                pick(kInput1, lines[0]);
            pick(caption, earlier);
            pick(caption, chosen);
            GridInput::Type(grid(), kName, "5");
            GridInput::Type(grid(), kLength, "25");
            QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
        });
        QVERIFY(placed != 0);
        QCOMPARE(script_->Messages(), QStringList());
        const int inputRow = fiders(placed, 1)[input];
        QCOMPARE(getInt(inputRow, "idConnectionToFider"), chosen);
        QCOMPARE(getInt(chosen, "idConnectionToFider"), inputRow);
        QCOMPARE(get(chosen, "LengthRoute").toDouble(), 25.0);
        // Both links have to be cleared; one left over would still tie the feeder to the new
        // board.
        for (const char* link : {"idChild", "idConnectionToFider"})
            QCOMPARE(getInt(earlier, link), 0);
        QCOMPARE(get(earlier, "isConnectionFider").toBool(), false);
        QCOMPARE(get(earlier, "LengthRoute").toDouble(), 0.0);
        QCOMPARE(InputFeeds::FidersInto(placed, input), QList<int>{chosen});
        auto* freed = dynamic_cast<TEOutFider*>(FindFider(FindShield(main_), earlier));
        auto* feeding = dynamic_cast<TEOutFider*>(FindFider(FindShield(main_), chosen));
        QVERIFY(freed && feeding);
        QCOMPARE(freed->DownShield, nullptr);
        QCOMPARE(feeding->DownShield, FindShield(placed));
        QCOMPARE(feeding->DownInFider, FindShield(placed)->InFiders.At(input));
        // Offered again to the next board.
        QVERIFY(TEquipment::HasFreeOutFider(main_));
        // The search for free feeders reads the chosen catalogue record from ShieldsForm, and the
        // wizard's chooser may have left another board there. It is set to the main switchboard's
        // record first.
        QList<int> offered;
        ShieldsForm->ChosenId = getInt(main_, "idShieldTable");
        ShieldsForm->ChosenTableName = get(main_, "TableName").toString();
        ShieldsForm->ForEachFreeFider(main_, -1, [&](const TShieldsForm::FreeFider& f) { offered << f.rowId; });
        QVERIFY(offered.contains(earlier));
        QVERIFY(!offered.contains(chosen));
    }

    void trunkBoard_data()
    {
        QTest::addColumn<int>("wire");
        QTest::newRow("trunk with a cable") << 7;
        QTest::newRow("trunk without a cable") << 0;
        QTest::newRow("trunk cable not in the project base") << 99;
    }
    void trunkBoard()
    {
        QFETCH(int, wire);
        // "Щит2" on the main's first feeder, whose cable is the trunk's; two cables a line.
        const int head = PlacementSteps::place("ElBox", 1, nodeOf(main_));
        PlacementSteps::connectTo(head, fiders(main_, 2)[0], 4);
        QVERIFY(BdeClientRows::Set(fiders(main_, 2)[0],
                                   {{"TableName", wire ? "ElWire" : ""}, {"idWireTable", wire}}));
        QVERIFY(BdeClientRows::Set(head, {{"CountCable", 2}}));
        // The rows above were written directly, past the model, so the model is built again before
        // the wizard starts from it.
        BuildNetworkModel();
        selectNode(nodeOf(head));
        // Answers the trunk question that Start() asks for a board already fed from another.
        script_->Answer(mrYes);
        // Only 99 is unknown: 7 is in ElWire, and 0 means that the trunk has no cable, which "OK"
        // accepts.
        const bool known = wire != 99;
        const Snapshot before = snapshot();
        int placed = 0;
        run([&] {
            chooseBoard(22);
            placed = selectedShield();
            // Input 1 of a trunk board is connected at once.
            QVERIFY(!GridInput::Row(grid(), kInput1)->Value().isEmpty());
            AMasterShield->SetRowValue(kName, "5");
            AMasterShield->SetRowValue(kLength, "25");
            const Snapshot chosen = snapshot();
            // The refusal raised by "OK" needs its own answer, queued before the click.
            if (!known)
                script_->Answer(mrOk);
            QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
            // Leaves only the steps. For a known cable "OK" has already closed the wizard, and the
            // checks continue after the run.
            if (known)
                return;
            // A cable the project base does not hold: nothing written, the wizard stays.
            QVERIFY(AMasterShield->isVisible());
            QVERIFY(snapshot() == chosen);
            script_->Answer(mrYes);
            QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        });
        QVERIFY(placed != 0);
        if (!known) {
            // The refusal, then «Отмена»'s question before the board goes.
            QCOMPARE(script_->Messages().mid(script_->Messages().size() - 2),
                     (QStringList{"Ошибка|Кабель магистрали не найден в базе проекта.\nЩит не установлен: исправьте "
                                  "данные или нажмите \"Отмена\".",
                                  AMasterShield->windowTitle() + "|Отменить изменения?"}));
            QVERIFY(snapshot() == before);
            return;
        }
        QVERIFY(getInt(placed, "isMagistral"));
        const int input = fiders(placed, 1)[0];
        QCOMPARE(getInt(placed, "CountCable"), 2);
        QCOMPARE(getInt(placed, "idWireTable"), wire);
        QCOMPARE(getInt(input, "CountCable"), 2);
        QCOMPARE(getInt(input, "idWireTable"), wire);
        TClientDataSet* bill = FormBase->SpecificationClient;
        int cables = 0;
        // The bill holds other groups too, so the whole of it is scanned and only cable lines are
        // counted. Two cables a line still make a single entry.
        for (bill->First(); !bill->Eof(); bill->Next())
            if (bill->FieldByName("Type")->AsInteger() == SpecificationGroup::Cables) {
                ++cables;
                QCOMPARE(bill->FieldByName("Name")->AsString(), QString("ВВГ 5х16"));
            }
        TClientDataSet* journal = FormBase->CableJournalClient;
        // The journal entry of a board is found under the board's own row id, which needs the
        // index on id.
        journal->SetIndexFieldNames("id");
        // A trunk without a cable adds nothing to the bill or the journal, but the board is still
        // installed.
        if (!wire) {
            QCOMPARE(cables, 0);
            QVERIFY(!journal->FindKey({placed}));
            return;
        }
        QCOMPARE(get(input, "TableName").toString(), QString("ElWire"));
        QCOMPARE(cables, 1);
        QVERIFY(journal->FindKey({placed}));
        QCOMPARE(journal->FieldByName("Begin")->AsString(), get(head, "Alias").toString());
        QCOMPARE(journal->FieldByName("End")->AsString(), get(placed, "Alias").toString());
        QCOMPARE(journal->FieldByName("idShieldBegin")->AsInteger(), head);
        QCOMPARE(journal->FieldByName("idShieldEnd")->AsInteger(), placed);
    }

    void okRefusesIncomplete_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("length");
        // False removes the board from the network model while its rows and node stay, so the data
        // alone would pass.
        QTest::addColumn<bool>("model");
        QTest::addColumn<QStringList>("messages");
        // Fault guarded: "OK" did nothing, without a word, on a missing row.
        const QString kept = "\nЩит не установлен: исправьте данные или нажмите \"Отмена\".";
        QTest::newRow("empty name") << "" << "25" << true << QStringList{"Ошибка|«Название щита»: значение не задано." + kept};
        QTest::newRow("empty length")
            << "5" << "" << true
            << QStringList{"Ошибка|«Длина кабеля, м»: значение не введено. Введите число больше 0 и не больше 10000." + kept};
        QTest::newRow("no model object") << "5" << "25" << false
                                         << QStringList{"Ошибка|Щит не найден в модели сети проекта.\nЩит не "
                                                        "установлен: исправьте данные или нажмите \"Отмена\"."};
    }
    void okRefusesIncomplete()
    {
        QFETCH(QString, name);
        QFETCH(QString, length);
        QFETCH(bool, model);
        const Snapshot before = snapshot();
        bool stays = false;
        run([&] {
            const int placed = chooseAndConnect();
            // An empty value is not typed; the row is left as the wizard made it after the choice.
            if (!name.isEmpty())
                AMasterShield->SetRowValue(kName, name);
            if (!length.isEmpty())
                AMasterShield->SetRowValue(kLength, length);
            if (!model)
                RemoveShieldFromModel(placed);
            script_->Answer(mrOk);
            // Taken after the model object may have been removed, so that only changes made by
            // "OK" can show up.
            const Snapshot chosen = snapshot();
            QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
            stays = AMasterShield->isVisible();
            QVERIFY(snapshot() == chosen);
            script_->Answer(mrYes);
            QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        });
        QVERIFY(stays);
        // «Отмена» after the refusal asks before it takes the board back.
        QFETCH(QStringList, messages);
        QCOMPARE(script_->Messages(), messages + QStringList{AMasterShield->windowTitle() + "|Отменить изменения?"});
        QVERIFY(snapshot() == before);
        // Neither the refusal nor the undone run may leave the project marked as changed.
        QVERIFY(OpenProject().Saved());
    }

    void okBeforeAChoiceClosesUnmodified()
    {
        const Snapshot before = snapshot();
        // With no board chosen there is nothing to check or keep, so "OK" closes without a message
        // and without touching the project.
        run([] { QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton); });
        QVERIFY(snapshot() == before);
        QVERIFY(OpenProject().Saved());
        QVERIFY(!Form1->SaveButton->isEnabled());
    }

    // The tree's "Щит" and the main menu's item reach the wizard; the menu
    // only while a project is open (its scheme shown).
    void reachableFromTreeAndMenu()
    {
        int shown = 0;
        const auto count = [&] {
            ++shown;
            QTest::mouseClick(AMasterShield->CanselButton, Qt::LeftButton);
        };
        // Queued directly instead of through run(), because here the menu action has to start the
        // wizard, not the test.
        script_->AnswerModal([&](QWidget*) { count(); return int(mrCancel); });
        ProjectBS->N2->trigger();
        QCOMPARE(shown, 1);
        Form2->hide();
        // No handler is queued for this click, as the wizard is not expected; the count staying at
        // 1 shows that the item did nothing while the scheme was hidden.
        Form1->N26Click();
        QCOMPARE(shown, 1);
        Form2->show();
        script_->AnswerModal([&](QWidget*) { count(); return int(mrCancel); });
        Form1->N26Click();
        QCOMPARE(shown, 2);
    }
};

QTEST_MAIN(TestMasterShield)
#include "tst_MasterShield.moc"
