// The switchboard installation wizard's input connections, grid edits and
// SP 31-110 table switches, driven through the real chooser, the wizard's
// grid and the scripted transformer and feeder dialogs over a project.
//
// Normative boards (ElBox): 22 one three-phase input, two three-phase
// feeders; 23 two three-phase inputs, two three-phase feeders; 27 one
// three-phase input, two single-phase feeders; 28 a three-phase and a
// single-phase feeder; 29 a single-phase input; 30 and 31 no input, with a
// three-phase and a single-phase feeder; 24 flagged isError. Transformers
// 901, 902.
#include "boards/MasterShield.h"
#include "data/OpenProject.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "normbase/RecData.h"
#include "loads/SpParameter.h"
#include "normbase/dbBase.h"
#include "equipment/Transformer.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "normbase/ImportForm.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "data/ApplicationBases.h"
#include "shell/MainForm.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"
#include "support/MasterShieldSteps.h"
#include "support/TypedNumberTable.h"
#include "support/PlacementSteps.h"
#include "support/ProjectBaseFile.h"
#include "support/TypedCombo.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

#include <memory>

using namespace MasterShieldSteps;
using PlacementSteps::fiders;
using PlacementSteps::nodeOf;

namespace {

const char* kNorm = R"SQL(
DELETE FROM "EShields";
DELETE FROM "EKpy";
DELETE FROM "ElFider";
DELETE FROM "ElTransformer";
INSERT INTO "ElBox" ("id", "Name", "Series", "isError", "isErrorInFider") VALUES
    (22, 'ЩР-1', 'Т', 0, 0), (23, 'ЩР-2в', 'Т', 0, 0), (27, 'ЩР-1ф', 'Т', 0, 0), (28, 'ЩР-смеш', 'Т', 0, 0),
    (29, 'ЩР-1в', 'Т', 0, 0), (30, 'ЩР-б/в', 'Т', 0, 0), (31, 'ЩР-б/в-1ф', 'Т', 0, 0),
    (24, 'ЩР-ошибка', 'Т', 1, 0);
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat", "SafeAutomat",
    "BoxParent", "BoxParent_index") VALUES
    (221, 'В', 1, 3, 123, 1, 7, 22, 0), (222, 'Л1', 2, 3, 123, 1, 7, 22, 1), (223, 'Л2', 2, 3, 123, 1, 7, 22, 2),
    (231, 'В1', 1, 3, 123, 1, 7, 23, 0), (232, 'В2', 1, 3, 123, 1, 7, 23, 1), (233, 'Л3', 2, 3, 123, 1, 7, 23, 2),
    (234, 'Л4', 2, 3, 123, 1, 7, 23, 3),
    (271, 'В', 1, 3, 123, 1, 7, 27, 0), (272, 'Л1ф', 2, 1, 1, 1, 7, 27, 1), (273, 'Л2ф', 2, 1, 2, 1, 7, 27, 2),
    (281, 'В', 1, 3, 123, 1, 7, 28, 0), (282, 'Л5', 2, 3, 123, 1, 7, 28, 1), (283, 'Л6ф', 2, 1, 1, 1, 7, 28, 2),
    (291, 'В', 1, 1, 1, 1, 7, 29, 0), (292, 'Л7ф', 2, 1, 1, 1, 7, 29, 1),
    (301, 'Л8', 2, 3, 123, 1, 7, 30, 0), (311, 'Л9ф', 2, 1, 1, 1, 7, 31, 0),
    (241, 'В', 1, 3, 123, 1, 7, 24, 0), (242, 'Л', 2, 3, 123, 1, 7, 24, 1);
INSERT INTO "ElTransformer" ("id", "Name", "Series", "Power") VALUES
    (901, 'ТМГ-400', 'ТМГ', 400), (902, 'ТМГ-630', 'ТМГ', 630);
)SQL";

const QString kPhaseRefusal =
    QStringLiteral("|Невозможно подключить щит. Нет подходящего по количеству фаз защитного устройства.");
const QString kInput1 = QStringLiteral("Подключение, ввод № 1");
const QString kInput2 = QStringLiteral("Подключение, ввод № 2");
const QString kLength = QStringLiteral("Длина кабеля, м");
const QString kLighting =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для осветительной сети");
const QString kKind = QStringLiteral("Таблицы коэффициентов спроса СП31-110");
const QString kLightingKc = QStringLiteral("Коэффициент спроса для осветительной сети");
const QString kSockets =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток");
const QString kSocketKo = QStringLiteral("Коэффициент одновременности для сети розеток");

QString suffixOf(int section)
{
    return section == 0 ? QString() : QStringLiteral(" (секция № %1)").arg(section);
}

QVariant get(int id, const char* field) { return BdeClientRows::Get(id, field); }

TTreeNode* equipmentNode() { return ProjectBS->TreeView1->Item(TProjectBS::EquipmentIndex); }

TTreeNode* nodeWithText(TTreeView* tree, const QString& text) { return TShieldsForm::FindNodeByText(tree, text); }

// Transformer rows of the board as "input:catalogue name".
QStringList transformerRows(int board)
{
    QStringList out;
    TClientDataSet* rows = BdeClientRows::Rows();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName("Type")->AsInteger() == 3 && rows->FieldByName("Parent")->AsInteger() == board)
            out << QString::number(rows->FieldByName("IndexTransformer")->AsInteger()) + ':'
                       + rows->FieldByName("Name")->AsString();
    return out;
}

// The names listed under the board node of the feeder dialog.
QStringList listedFiders()
{
    QStringList names;
    TTreeNode* root = Equipment->TreeView1->GetFirstNode();
    TTreeNode* board = root ? root->GetFirstChild() : nullptr;
    for (int i = 0; board && i < board->Count(); ++i)
        names << board->Item(i)->Text().section(QStringLiteral(": "), 1);
    return names;
}

// The free feeder of that name, whatever place its list text gives it.
TTreeNode* fiderNode(const QString& name)
{
    TTreeNode* root = Equipment->TreeView1->GetFirstNode();
    TTreeNode* board = root ? root->GetFirstChild() : nullptr;
    for (int i = 0; board && i < board->Count(); ++i)
        if (board->Item(i)->Text().section(QStringLiteral(": "), 1) == name)
            return board->Item(i);
    return nullptr;
}

SpGroupParameters setOf(int board, int set) { return FindShield(board)->GetSpGroupParameters(set); }

}  // namespace

class TestMasterShieldEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

    // The feeder dialog answered by choosing the feeder of that name (none:
    // cancelled); the names it listed and its tag are kept.
    QStringList listed_;
    int dialogTag_ = 0;
    void answerFiderDialog(const QString& fider)
    {
        script_->AnswerModal([this, fider](QWidget* window) {
            [&] { QCOMPARE(window, static_cast<QWidget*>(Equipment)); }();
            listed_ = listedFiders();
            dialogTag_ = Equipment->Tag;
            if (fider.isEmpty())
                return int(mrCancel);
            TTreeNode* node = fiderNode(fider);
            if (!node)
                return int(mrCancel);
            node->Select();
            Equipment->Button1Click();
            return int(mrOk);
        });
    }
    // The transformer chooser answered with the record of that name (none:
    // closed without a choice); what it showed when it opened is kept.
    QString selectedOnOpen_;
    bool expandedOnOpen_ = false;
    int wizardTag_ = 0;
    // A run of the wizard on board 23 with ТМГ-400 on its first input and
    // ТМГ-630 on its second, named «1»; the board's row (0 when none).
    int startTwoTransformerBoard()
    {
        beginRun(equipmentNode());
        const int board = chooseBoard(23);
        if (board == 0)
            return 0;
        answerTransformerChooser("ТМГ-400");
        press(kInput1);
        answerTransformerChooser("ТМГ-630");
        press(kInput2);
        type("Название щита", "1");
        return board;
    }
    void answerTransformerChooser(const QString& name)
    {
        script_->AnswerModal([this, name](QWidget* window) {
            [&] { QCOMPARE(window, static_cast<QWidget*>(TransformerForm)); }();
            TTreeNode* selected = TransformerForm->TreeView1->Selected();
            selectedOnOpen_ = selected ? selected->Text() : QString();
            expandedOnOpen_ = selected && selected->Expanded();
            wizardTag_ = AMasterShield->Tag;
            if (name.isEmpty())
                return int(mrCancel);
            nodeWithText(TransformerForm->TreeView1, name)->Select();
            TransformerForm->Button1Click();
            return int(mrOk);
        });
    }

    // A board installed below the node through the chooser, input 1 on the
    // parent's feeder of that name (none: left unconnected), kept as an "OK"
    // keeps it; its row id.
    int install(int board, TTreeNode* under, const QString& fider = QString())
    {
        beginRun(under);
        const int id = chooseBoard(board);
        if (!fider.isEmpty()) {
            answerFiderDialog(fider);
            press(kInput1);
        }
        AMasterShield->DropRestorePoint();
        Equipment->ShieldPlaced = false;
        BuildNetworkModel();
        return id;
    }
    int placeMain(int board) { return install(board, equipmentNode()); }
    // The element rows, the journal and the bill of materials (its rows
    // sorted: a rebuild appends them in an order of its own).
    static QStringList rowsJournalAndBill()
    {
        QStringList bill = BdeClientRows::Dump(FormBase->SpecificationClient, false);
        bill.sort();
        return BdeClientRows::Dump(FormBase->BDEClient) + QStringList{QStringLiteral("-- journal")}
               + BdeClientRows::Dump(FormBase->CableJournalClient) + QStringList{QStringLiteral("-- bill")} + bill;
    }
    // The board chosen in a run below the main switchboard 22, unconnected.
    int chosenUnderMain(int board)
    {
        beginRun(nodeOf(placeMain(22)));
        return chooseBoard(board);
    }

    // Board 23 chosen below the main switchboard 22, both inputs on its
    // feeders through the dialog; the board's row id.
    int twoInputBoardUnderMain(int& main)
    {
        main = placeMain(22);
        beginRun(nodeOf(main));
        const int board = chooseBoard(23);
        answerFiderDialog("Л1");
        press(kInput1);
        answerFiderDialog("Л2");
        press(kInput2);
        return board;
    }

private slots:
    // The test runs under LC_ALL=C, as on a server or a desktop without
    // LANG: the program's own start-up makes its numbers Russian.
    void initTestCase()
    {
        QCOMPARE(QLocale::system().decimalPoint(), QString("."));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        script_ = std::make_unique<Dialogs::Script>();
        objects_ = std::make_unique<GlobalObjectsFixture>([](TestRuntime& rt) {
            const QString base = rt.Path("Base/NormaBase.mdb");
            QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
            ExecuteOnBase(base, kNorm);
        });
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("wizard.mdb"));
        QVERIFY(!base.isEmpty());
        BindProjectBase(base, QStringLiteral("WizardBase"));
        BdeClientRows::CreateEmptyDatasets();
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
        BuildNetworkModel();
        OpenProject().Method.Sp = true;
        OpenProject().Method.Rtm = false;
    }
    void cleanup()
    {
        AMasterShield->hide();
        QCOMPARE(script_->Pending(), 0);
        ClearNetworkModel();
        objects_.reset();
        script_.reset();
    }

    // Both inputs of the first board open the transformer chooser on
    // "Трансформаторы"; a second choice replaces the first one's row and
    // bill entry, a chooser closed without a choice keeps the transformer.
    void firstBoardTransformers_data()
    {
        QTest::addColumn<int>("input");
        QTest::newRow("input 1") << 0;
        QTest::newRow("input 2") << 1;
    }
    void firstBoardTransformers()
    {
        QFETCH(int, input);
        beginRun(equipmentNode());
        const int board = chooseBoard(23);
        QVERIFY(board != 0);
        const QString caption = input == 0 ? kInput1 : kInput2;
        // An import since the tree was built: the tree is built anew first.
        TImportBaseForm::TransformersChanged = true;
        TransformerForm->TreeView1->Clear();
        answerTransformerChooser("ТМГ-400");
        press(caption);
        QVERIFY(!TImportBaseForm::TransformersChanged);
        QCOMPARE(selectedOnOpen_, QString("Трансформаторы"));
        QVERIFY(expandedOnOpen_);
        QCOMPARE(wizardTag_, input + 1);
        QCOMPARE(transformerRows(board), QStringList({QString("%1:ТМГ-400").arg(input)}));
        QCOMPARE(value(caption), QString("ТМГ-400"));

        answerTransformerChooser("ТМГ-630");
        press(caption);
        QCOMPARE(transformerRows(board), QStringList({QString("%1:ТМГ-630").arg(input)}));
        // Fault guarded: the replaced transformer stayed in the bill of materials.
        QCOMPARE(BdeClientRows::BillCount("ТМГ-400"), 0);
        QCOMPARE(BdeClientRows::BillCount("ТМГ-630"), 1);

        // Fault guarded: closing the chooser without a choice left the input on a deleted row.
        answerTransformerChooser(QString());
        press(caption);
        QCOMPARE(transformerRows(board), QStringList({QString("%1:ТМГ-630").arg(input)}));
        QCOMPARE(ShieldsForm->ChosenId, get(board, "idShieldTable").toInt());
        QCOMPARE(ShieldsForm->ChosenTableName, QString("ElBox"));
    }

    // Fault guarded: the transformer objects that "OK" links had no text.
    // They are named by the input they feed: input 1 "№ 1", input 2 "№ 2".
    void okNamesTheTransformersByInput()
    {
        const int board = startTwoTransformerBoard();
        QVERIFY(board != 0);
        type(kLength, "10");
        QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
        QVERIFY(!AMasterShield->isVisible());
        TEEShield* shield = FindShield(board);
        QVERIFY(shield);
        QCOMPARE(shield->InFiders.Count(), 2);
        const QStringList texts{"Трансформатор № 1", "Трансформатор № 2"};
        for (int i = 0; i < 2; ++i) {
            TETransformer* t = shield->InFiders.At(i)->Transformer.get();
            QVERIFY2(t, qPrintable(texts[i]));
            QCOMPARE(t->Text, texts[i]);
            QCOMPARE(t->GetNameText(), texts[i]);
        }
    }

    // Fault guarded: a typed text that is none of a coefficient drop-down's
    // items stayed in the row without its handler. Typed, an item gives what
    // its pick gives. Any other text: a switch puts it back and changes
    // neither the rows nor the board's parameter set; the building kind has
    // no table for it and stores the empty one, nothing else changing.
    void typedCoefficientDropDowns_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("item");       // −1: a text that is none of the items
        QTest::addColumn<QString>("typed");  // empty: the item's own text
        QTest::addColumn<bool>("emptyTable");  // such a text stores the empty lighting table
        QTest::newRow("lighting tables off") << kLighting << 1 << "Нет" << false;
        QTest::newRow("lighting tables unknown") << kLighting << -1 << "нет" << false;
        QTest::newRow("building kind") << kKind << 8 << "" << false;
        QTest::newRow("building kind unknown") << kKind << -1 << "Кино" << true;
        QTest::newRow("socket tables off") << kSockets << 1 << "Нет" << false;
        QTest::newRow("socket tables unknown") << kSockets << -1 << "Может быть" << false;
    }
    void typedCoefficientDropDowns()
    {
        QFETCH(QString, caption);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(bool, emptyTable);
        int placed = 0;
        TypedCombo::Window w;
        w.Grid = [] { return grid(); };
        w.Open = [&] {
            cleanup();
            init();
            placed = chosenUnderMain(22);
        };
        w.State = [&] {
            const SpGroupParameters p = setOf(placed, 0);
            return TypedCombo::Rows(grid()) + BdeClientRows::Dump(FormBase->BDEClient)
                   << QStringList{p.LightingTable, QString::number(p.LightingByTable), QString::number(p.LightingKc),
                                  p.SocketsTable, QString::number(p.SocketsByTable), QString::number(p.SocketsKc)}
                          .join('|');
        };
        if (!emptyTable) {
            TypedCombo::Check(w, caption, item, typed);
            return;
        }
        QStringList before = TypedCombo::Run(w, caption, TypedCombo::Input::None, -1, typed);
        const QStringList after = TypedCombo::Typed(w, caption, typed);
        QCOMPARE(setOf(placed, 0).LightingTable, QString());
        QVERIFY(setOf(placed, 0).LightingByTable);
        // The row shows the typed text; nothing but the table changed.
        before[before.indexOf(caption + '=' + TSpParameterForm::LightingCategories().value(0))] = caption + '=' + typed;
        QStringList set = before.last().split('|');
        set[0] = QString();
        before.last() = set.join('|');
        QCOMPARE(after, before);
    }

    // A three-phase board under a parent with single-phase free feeders
    // only is taken back at input 1; the refusal repeats without effect.
    void phaseRefusal()
    {
        const int main = placeMain(27);
        QCOMPARE(fiders(main, 2).size(), 2);
        const int rowsBefore = BdeClientRows::Rows()->RecordCount();
        const int counter = ProjectBS->ShieldCounter;
        beginRun(nodeOf(main));
        const int board = chooseBoard(22);
        QVERIFY(board != 0);
        QCOMPARE(ProjectBS->ShieldCounter, counter + 1);
        script_->Answer(mrOk);
        press(kInput1);
        QCOMPARE(script_->Messages(), QStringList({kPhaseRefusal}));
        QCOMPARE(script_->Asked().last().icon, Dialogs::mtNone);
        QCOMPARE(script_->Asked().last().buttons, Dialogs::mbOK);
        QVERIFY(AMasterShield->PhaseRefused);
        QVERIFY(!FindShield(board));
        QCOMPARE(get(board, "id").toString(), QString("<no row>"));
        QCOMPARE(BdeClientRows::Rows()->RecordCount(), rowsBefore);
        QCOMPARE(ProjectBS->ShieldCounter, counter);
        QVERIFY(!nodeOf(board));
        QCOMPARE(ProjectBS->TreeView1->Selected(), nodeOf(main));

        script_->Answer(mrOk);
        press(kInput1);
        QCOMPARE(script_->Messages(), QStringList({kPhaseRefusal, kPhaseRefusal}));
        QCOMPARE(BdeClientRows::Rows()->RecordCount(), rowsBefore);
        QVERIFY(nodeOf(main));

        // The name and length rows stay shown, but their board is gone: what
        // is typed there now reaches no row, the parent's (the tree's
        // selection again) least of all.
        const QStringList before = rowsJournalAndBill();
        type("Название щита", "N1");
        type(kLength, "12");
        QCOMPARE(rowsJournalAndBill(), before);
    }

    // Below a parent: input 1 lists the free feeders of its phase count
    // (tag 4), input 2 the remaining ones (tag 5); the chooser's record is
    // the new board's again afterwards.
    void parentFeeders()
    {
        int main = 0;
        const int board = twoInputBoardUnderMain(main);
        QCOMPARE(dialogTag_, 5);
        QCOMPARE(listed_, QStringList({"Л2"}));
        const QList<int> inputs = fiders(board, 1);
        QCOMPARE(get(inputs[0], "idConnectionToFider").toInt(), fiders(main, 2)[0]);
        QCOMPARE(get(inputs[1], "idConnectionToFider").toInt(), fiders(main, 2)[1]);
        QCOMPARE(ShieldsForm->ChosenId, get(board, "idShieldTable").toInt());
        QCOMPARE(ShieldsForm->ChosenTableName, QString("ElBox"));
        QVERIFY(!AMasterShield->PhaseRefused);
    }

    // Input 1 lists the parent's free feeders of the board's phase count:
    // its input's, or three for a board without inputs with a three-phase
    // feeder, or any without either.
    void inputOneFeederList_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("three-phase input") << 22 << QStringList({"Л5"});
        QTest::newRow("single-phase input") << 29 << QStringList({"Л6ф"});
        QTest::newRow("no input, three-phase feeder") << 30 << QStringList({"Л5"});
        QTest::newRow("no input, single-phase feeders") << 31 << QStringList({"Л5", "Л6ф"});
    }
    void inputOneFeederList()
    {
        QFETCH(int, board);
        beginRun(nodeOf(placeMain(28)));
        QVERIFY(chooseBoard(board) != 0);
        answerFiderDialog(QString());
        press(kInput1);
        QCOMPARE(dialogTag_, 4);
        QTEST(listed_, "listed");
    }

    // Guards: input 1 made the input rows editable, so a typed text passed
    // "OK" for a connection that was never made.
    void inputRowsStayReadOnly()
    {
        QVERIFY(chosenUnderMain(23) != 0);
        answerFiderDialog(QString());
        press(kInput1);
        for (const QString& caption : {kInput1, kInput2}) {
            QVERIFY(row(caption)->EditProperties()->ReadOnly);
            focus(caption);
            if (grid()->ShowEdit())
                if (auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor())) {
                    QTest::keyClicks(editor, "x1");
                    QTest::keyClick(editor, Qt::Key_Return);
                }
            QCOMPARE(row(caption)->Value(), QString());
        }
    }

    // A refused second choice leaves the input rows without a board: input 1
    // closes the wizard, whose close query leaves the project as it was.
    void inputWithoutBoardCloses()
    {
        const int main = placeMain(22);
        const int rowsBefore = BdeClientRows::Rows()->RecordCount();
        beginRun(nodeOf(main));
        const int board = chooseBoard(22);
        QVERIFY(board != main);
        script_->Answer(mrOk);
        chooseBoard(24);
        QCOMPARE(value("Выбор щитов"), QString());
        QVERIFY(row(kInput1));
        press(kInput1);
        QVERIFY(!AMasterShield->isVisible());
        QCOMPARE(BdeClientRows::Rows()->RecordCount(), rowsBefore);
        QVERIFY(!nodeOf(board));
        QVERIFY(nodeOf(main));
    }

    // A board on the trunk: input 1 is the trunk's, input 2 still offers
    // the parent's free feeders.
    void trunkBoardInputs()
    {
        const int main = placeMain(22);
        const int head = install(22, nodeOf(main), "Л1");
        beginRun(nodeOf(head), true);
        const int board = chooseBoard(23);
        QVERIFY(board != 0);
        const qsizetype asked = script_->Asked().size();
        press(kInput1);
        QCOMPARE(script_->Asked().size(), asked);
        answerFiderDialog(QString());
        press(kInput2);
        QCOMPARE(dialogTag_, 5);
        QCOMPARE(listed_, QStringList({"Л1", "Л2"}));
        QCOMPARE(ShieldsForm->ChosenId, get(board, "idShieldTable").toInt());
    }

    // Fault guarded: 0 and -5 became 1 m without a word and «1e9» was taken
    // as 1 000 000 000 m. A length of the table reaches the board, its
    // inputs, their suppliers and the model, in either decimal separator;
    // every other text is refused naming the field and the text, and the
    // length typed before (25) stays, in the row and the project.
    void cableLength_data() { TypedNumberTable::AddRows(); }
    void cableLength()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        int main = 0;
        const int board = twoInputBoardUnderMain(main);
        type(kLength, "25");
        const bool accepted = TypedNumberTable::Taken(taken);
        if (!accepted)
            script_->Answer(mrOk);
        type(kLength, typed);
        if (accepted)
            QCOMPARE(script_->Messages(), QStringList());
        else
            QVERIFY2(TypedNumberTable::IsOneRefusal(script_->Messages(), kLength, typed),
                     qPrintable(script_->Messages().join('\n')));
        const double metres = accepted ? taken : 25.0;
        QCOMPARE(value(kLength), FormatReal(metres));
        QCOMPARE(get(board, "LengthRoute").toDouble(), metres);
        const QList<int> inputs = fiders(board, 1);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(get(inputs[i], "LengthRoute").toDouble(), metres);
            QCOMPARE(get(fiders(main, 2)[i], "LengthRoute").toDouble(), metres);
            auto* input = dynamic_cast<TEInFider*>(FindFider(FindShield(board), inputs[i]));
            QVERIFY(input);
            QCOMPARE(input->LengthRoute, metres);
        }
    }

    // Fault guarded: "OK" did nothing and said nothing while «Длина кабеля,
    // м» was empty, «12x» typed there left it empty, and "OK" then did
    // nothing again. «12x» is refused and the field stays as it was; "OK"
    // tells which field is missing and keeps the wizard open; a length
    // typed then installs the board.
    void okTellsAMissingLength()
    {
        const int board = startTwoTransformerBoard();
        QVERIFY(board != 0);
        const QString before = value(kLength);
        script_->Answer(mrOk);
        type(kLength, "12x");
        QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages(), kLength, "12x"));
        QCOMPARE(value(kLength), before);
        QCOMPARE(before, QString());
        script_->Answer(mrOk);
        QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
        QVERIFY(AMasterShield->isVisible());
        QCOMPARE(script_->Messages().size(), 2);
        QVERIFY2(script_->Messages()[1].startsWith("Ошибка|«Длина кабеля, м»: значение не введено."),
                 qPrintable(script_->Messages()[1]));
        type(kLength, "18.5");
        QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
        QVERIFY(!AMasterShield->isVisible());
        QCOMPARE(get(board, "LengthRoute").toDouble(), 18.5);
    }

    // Fault guarded: Esc did nothing in the board chooser «База данных (
    // щиты)», which had no «Отмена». Esc presses its new «Отмена»: the
    // chooser closes choosing nothing, and the wizard has no board.
    void escapeLeavesTheBoardChooser()
    {
        beginRun(equipmentNode());
        script_->AnswerModal([](QWidget* window) {
            auto* chooser = qobject_cast<TShieldsForm*>(window);
            if (chooser == nullptr)
                return int(mrNone);
            QTest::keyClick(chooser, Qt::Key_Escape);
            return chooser->isVisible() ? int(mrNone) : chooser->ModalResult;
        });
        AMasterShield->ChooseShieldButtonClick(TcxEditSender{}, 0);
        QCOMPARE(ShieldsForm->ModalResult, int(mrCancel));
        QVERIFY(!ShieldsForm->isVisible());
        QVERIFY(!Equipment->ShieldPlaced);
    }

    // An edit that changes nothing writes nothing.
    void unchangedLengthWritesNothing()
    {
        int main = 0;
        const int board = twoInputBoardUnderMain(main);
        type(kLength, "25");
        BdeClientRows::Set(board, {{"LengthRoute", 7}});
        focus(kLength);
        QVERIFY(grid()->ShowEdit());
        key(Qt::Key_Return);
        QCOMPARE(value(kLength), QString("25"));
        QCOMPARE(get(board, "LengthRoute").toDouble(), 7.0);
    }

    // A trunk member's supplier is the trunk's feeder: it keeps its length.
    void trunkLengthKeepsSupplier()
    {
        const int main = placeMain(22);
        const int head = install(22, nodeOf(main), "Л1");
        BdeClientRows::Set(fiders(main, 2)[0], {{"LengthRoute", 40}});
        beginRun(nodeOf(head), true);
        const int board = chooseBoard(22);
        const int input = fiders(board, 1)[0];
        const int supplier = get(input, "idConnectionToFider").toInt();
        QVERIFY(supplier != 0);
        const double supplierLength = get(supplier, "LengthRoute").toDouble();
        type(kLength, "12");
        QCOMPARE(get(board, "LengthRoute").toDouble(), 12.0);
        QCOMPARE(get(input, "LengthRoute").toDouble(), 12.0);
        QCOMPARE(get(supplier, "LengthRoute").toDouble(), supplierLength);
        QCOMPARE(get(fiders(main, 2)[0], "LengthRoute").toDouble(), 40.0);
    }

    // A board on the main board's feeder Л1 laid in a four-core cable of 25 m
    // (the cable's journal row and bill as an open writes them), and as a
    // trunk head (its input chained to the next member, the feeder Л1 its
    // supply). Fault guarded: the length typed changed neither the journal
    // nor the bill of materials until a reopen, and a trunk head's feeding
    // feeder kept its length, so a reopen took the typed one back. After the
    // edit the rows, the journal and the bill are those the open passes give.
    void lengthReadsAsAReopenDoes_data()
    {
        QTest::addColumn<bool>("trunkHead");
        // 40,5 m of one four-core cable: journal 40,5, bill 41 (rounded up once).
        QTest::newRow("board on a feeder") << false;
        QTest::newRow("trunk head") << true;
    }
    void lengthReadsAsAReopenDoes()
    {
        QFETCH(bool, trunkHead);
        const int main = placeMain(22);
        beginRun(nodeOf(main));
        const int board = chooseBoard(22);
        answerFiderDialog("Л1");
        press(kInput1);
        const int feeder = fiders(main, 2)[0];
        const int input = fiders(board, 1)[0];
        QCOMPARE(get(input, "idConnectionToFider").toInt(), feeder);
        for (const char* sql : {"INSERT INTO ElWireMark (id, markName, Voltage) VALUES (1, 'ВВГ', 1)",
                                "INSERT INTO ElWire (id, Name, AmountVeins, CountAndSection, wireMark) "
                                "VALUES (1, 'ВВГ 4x16', 4, '4x16', 1)"}) {
            TSqlStatement statement(ApplicationData->Database1->Handle(), QString::fromUtf8(sql), QStringLiteral("т"));
            statement.Step();
        }
        for (int id : {feeder, input, board})
            BdeClientRows::Set(id, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 25.0},
                                    {"CountCable", 1}});
        if (trunkHead)
            BdeClientRows::Set(board, {{"isMainMagistral", true}, {"ParentShield", main},
                                       {"IndexConnectionFider", get(feeder, "IndexOutFider")}});
        BuildNetworkModel();
        Form1->CopyFiderCablesToShields();
        Form1->RebuildDocuments();
        QCOMPARE(BdeClientRows::BillCount(QStringLiteral("ВВГ 4x16")), 25);
        type(kLength, "40,5");
        QCOMPARE(get(feeder, "LengthRoute").toDouble(), 40.5);
        QCOMPARE(get(input, "LengthRoute").toDouble(), 40.5);
        QCOMPARE(BdeClientRows::BillCount(QStringLiteral("ВВГ 4x16")), 41);
        const QStringList changed = rowsJournalAndBill();
        QVERIFY2(changed.join('|').contains(QStringLiteral("40,5")), qPrintable(changed.join('\n')));
        Form1->CopyFiderCablesToShields();
        Form1->RebuildDocuments();
        QCOMPARE(rowsJournalAndBill(), changed);
    }

    // The name goes to the node, the board and input 1's supplier only.
    void name()
    {
        int main = 0;
        const int board = twoInputBoardUnderMain(main);
        const QList<int> suppliers = fiders(main, 2);
        const QString secondAlias = get(suppliers[1], "Alias").toString();
        type("Название щита", "5");
        QCOMPARE(nodeOf(board)->Text(), QString("Щит 5"));
        QCOMPARE(nodeOf(board)->Data<RecDataProject>()->Alias, QString("Щит 5"));
        QCOMPARE(get(board, "Alias").toString(), QString("Щит 5"));
        QCOMPARE(get(suppliers[0], "Alias").toString(), QString("Щит 5"));
        QCOMPARE(get(suppliers[1], "Alias").toString(), secondAlias);

        // Fault guarded: a name longer than the alias holds with the prefix
        // stored cut without a word (97 typed: «Щит » and 96 kept; 120
        // beginning with the prefix: 100 kept). It is refused in the words
        // of the project tree, naming the row, and nothing is written; one
        // that fits goes whole. The alias holds 100 characters.
        const struct {
            QString typed;
            int room;  // 0: fits
        } names[] = {{QString(97, u'ж'), 96}, {"Щит " + QString(116, u'ж'), 100},
                     {QString(96, u'ж'), 0}, {"Щит " + QString(96, u'ж'), 0}};
        for (const auto& name : names) {
            const QString before = get(board, "Alias").toString();
            const qsizetype told = script_->Messages().size();
            if (name.room > 0)
                script_->Answer(mrOk);
            GridInput::Type(grid(), "Название щита", name.typed);
            const QStringList said = script_->Messages().mid(told);
            const QString stored = name.room > 0 ? before : TProjectBS::WithNamePrefix("Щит ", name.typed);
            QCOMPARE(said, name.room > 0 ? QStringList{"|" + Messages::TooLongText("Название щита",
                                                                                  int(name.typed.size()), name.room)}
                                         : QStringList());
            QCOMPARE(get(board, "Alias").toString(), stored);
            QCOMPARE(get(suppliers[0], "Alias").toString(), stored);
            QCOMPARE(nodeOf(board)->Text(), stored);
        }
    }

    // Fault guarded: a name refused on a board fresh from the chooser (its
    // row empty, the board named «Щит…» when placed) emptied the board's
    // name, its supplier's and its node's: the refused edit still wrote the
    // row. A name that reaches the row other than through its editor (the
    // value set, the edit handed on) was stored cut to the alias's 100
    // characters without a word: the store refuses it in the editor's words.
    // Either refusal leaves the board, its supplier, its node and the row as
    // they were.
    void aRefusedNameLeavesTheBoardsName()
    {
        int main = 0;
        const int board = twoInputBoardUnderMain(main);
        const int supplier = fiders(main, 2)[0];
        const QString placed = get(board, "Alias").toString();
        QVERIFY2(placed.startsWith("Щит") && placed.size() > 3, qPrintable(placed));
        auto* row = dynamic_cast<TcxEditorRow*>(grid()->RowByCaption("Название щита"));
        QVERIFY(row != nullptr);
        QVERIFY(!row->HasValue());
        const QString supplierAlias = get(supplier, "Alias").toString();
        const QString tooLong(97, u'ж');  // «Щит » and 97: 101 > 100
        const QString said = "|" + Messages::TooLongText("Название щита", 97, 96);
        const auto unchanged = [&](bool rowEmpty) {
            QCOMPARE(get(board, "Alias").toString(), placed);
            QCOMPARE(get(supplier, "Alias").toString(), supplierAlias);
            QCOMPARE(nodeOf(board)->Text(), placed);
            QCOMPARE(row->HasValue(), !rowEmpty);
        };

        qsizetype told = script_->Messages().size();
        script_->Answer(mrOk);
        GridInput::Type(grid(), "Название щита", tooLong);
        QCOMPARE(script_->Messages().mid(told), QStringList{said});
        unchanged(true);

        told = script_->Messages().size();
        script_->Answer(mrOk);
        row->SetValue(tooLong);
        AMasterShield->cxVerticalGrid1EditValueChanged(row);
        AMasterShield->cxVerticalGrid1Edited(row);
        QCOMPARE(script_->Messages().mid(told), QStringList{said});
        unchanged(false);
    }

    // A coefficient in (0; 1] is kept; any other text is refused naming the
    // row and the text, and the factor held stays (a number out of range
    // became 1 without a word).
    void coefficients_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("refused");
        const QString socketKi = "Коэффициент использования для розеточной сети";
        const QString socketCos = "Коэффициент мощности розеточной сети";
        QTest::newRow("utilisation 1") << false << socketKi << "1" << "1" << 1.0 << false;
        QTest::newRow("utilisation 1,01") << false << socketKi << "1,01" << "0,6" << 0.6 << true;
        QTest::newRow("utilisation 0") << false << socketKi << "0" << "0,6" << 0.6 << true;
        QTest::newRow("utilisation inf") << false << socketKi << "inf" << "0,6" << 0.6 << true;
        QTest::newRow("utilisation 1e-1") << false << socketKi << "1e-1" << "0,6" << 0.6 << true;
        QTest::newRow("utilisation 0,25") << false << socketKi << "0,25" << "0,25" << 0.25 << false;
        QTest::newRow("group cos") << false << "Групповой коэффициент мощности для розеточной сети" << "0,85"
                                   << "0,85" << 0.85 << false;
        QTest::newRow("lighting utilisation -1")
            << false << "Коэффициент использования для осветительной сети" << "-1" << "0,6" << 0.6 << true;
        QTest::newRow("socket cos") << true << socketCos << "0,9" << "0,9" << 0.9 << false;
        // Guards: under the C locale "0,95" became 1 without a word.
        QTest::newRow("socket cos 0,95") << true << socketCos << "0,95" << "0,95" << 0.95 << false;
        QTest::newRow("socket cos 0.95") << true << socketCos << "0.95" << "0,95" << 0.95 << false;
        QTest::newRow("socket cos letters") << true << socketCos << "0,9a" << "0,6" << 0.6 << true;
        QTest::newRow("simultaneity") << true << kSocketKo << "0,4" << "0,4" << 0.4 << false;
        QTest::newRow("demand 2") << true << kLightingKc << "2" << "0,6" << 0.6 << true;
    }
    void coefficients()
    {
        QFETCH(bool, sp);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, expected);
        QFETCH(bool, refused);
        OpenProject().Method.Sp = sp;
        OpenProject().Method.Rtm = !sp;
        const int board = chosenUnderMain(23);
        // The factor rows of the tables appear once a table switch says "Нет".
        for (int section : {1, 2}) {
            if (caption == kSocketKo)
                pick(kSockets + suffixOf(section), "Нет");
            if (caption == kLightingKc)
                pick(kLighting + suffixOf(section), "Нет");
        }
        const auto field = [&](int set) {
            const SpGroupParameters p = setOf(board, set);
            return caption == kSocketKo     ? p.SocketsKc
                   : caption == kLightingKc ? p.LightingKc
                   : caption.startsWith("Коэффициент мощности") ? p.SocketsSpCos
                   : caption.startsWith("Групповой")           ? p.SocketsRtmCos
                   : caption.contains("осветительной")          ? p.LightingKu
                                                                : p.SocketsKu;
        };
        type(caption + suffixOf(1), "0,7");
        type(caption + suffixOf(2), "0,6");
        QCOMPARE(field(0), 0.7);
        QCOMPARE(field(1), 0.6);
        if (refused)
            script_->Answer(mrOk);
        type(caption + suffixOf(2), typed);
        if (refused)
            QVERIFY2(TypedNumberTable::IsOneRefusal(script_->Messages(), caption + suffixOf(2), typed),
                     qPrintable(script_->Messages().join('\n')));
        else
            QCOMPARE(script_->Messages(), QStringList());
        QCOMPARE(value(caption + suffixOf(2)), shown);
        QCOMPARE(field(1), expected);
        QCOMPARE(field(0), 0.7);
        QCOMPARE(value(caption + suffixOf(1)), QString("0,7"));
    }

    // Fault guarded: "0,9a" typed into a board's empty cos field gave the
    // conversion message, then a second box («"" не является числом») and
    // the value 1. The text is told once; the field stays empty and the
    // section's set keeps its factor.
    void aRefusedTextInAnEmptyFieldIsToldOnce()
    {
        OpenProject().Method.Sp = true;
        OpenProject().Method.Rtm = false;
        const int board = chosenUnderMain(23);
        const QString caption = QStringLiteral("Коэффициент мощности розеточной сети") + suffixOf(2);
        QCOMPARE(value(caption), QString());
        const double held = setOf(board, 1).SocketsSpCos;
        script_->Answer(mrOk);
        type(caption, QStringLiteral("0,9a"));
        QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages(), caption, QStringLiteral("0,9a")));
        QCOMPARE(value(caption), QString());
        QCOMPARE(setOf(board, 1).SocketsSpCos, held);
    }

    // The lighting switch of a section: "Нет" puts a demand factor of 1 in
    // place of the building kind, "Да" the kind combo back on its first
    // kind; the other section's set stays as it was.
    void lightingTables_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("section");
        QTest::newRow("one section") << 22 << 0;
        QTest::newRow("section 1") << 23 << 1;
        QTest::newRow("section 2") << 23 << 2;
    }
    void lightingTables()
    {
        QFETCH(int, board);
        QFETCH(int, section);
        const int placed = chosenUnderMain(board);
        const int set = section == 2 ? 1 : 0;
        const int other = 1 - set;
        const SpGroupParameters otherBefore = setOf(placed, other);
        FindShield(placed)->SetSpGroupParameters(set, [&] {
            SpGroupParameters p = setOf(placed, set);
            p.LightingKc = 0.5;
            return p;
        }());
        const QString suffix = suffixOf(section);

        pick(kKind + suffix, "Кинотеатры");
        QCOMPARE(setOf(placed, set).LightingTable, QString("\\Lighting_7.xml"));

        pick(kLighting + suffix, "Нет");
        QVERIFY(!row(kKind + suffix));
        QCOMPARE(value(kLightingKc + suffix), QString("1"));
        QCOMPARE(row(kLightingKc + suffix)->Parent(), grid()->RowByCaption(kLighting + suffix));
        QCOMPARE(setOf(placed, set).LightingKc, 1.0);
        QCOMPARE(setOf(placed, set).LightingTable, QString("None"));
        QVERIFY(!setOf(placed, set).LightingByTable);

        pick(kLighting + suffix, "Да");
        QVERIFY(!row(kLightingKc + suffix));
        QCOMPARE(value(kKind + suffix), QString("Общежитии коридорного типа"));
        QCOMPARE(setOf(placed, set).LightingTable, QString("\\Lighting_7k.xml"));
        QVERIFY(setOf(placed, set).LightingByTable);
        // The combo made anew answers for its own section.
        pick(kKind + suffix, "Квартиры повышенной комфортности");
        QCOMPARE(setOf(placed, set).LightingTable, QString("\\Lighting_7kpk.xml"));
        if (section != 0)
            QVERIFY(setOf(placed, other) == otherBefore);
    }

    // The socket switch: "Нет" shows a simultaneity factor of 1, "Да"
    // takes it away and the table back; section 2 changes set 2 alone.
    void socketTables_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("section");
        QTest::newRow("one section") << 22 << 0;
        QTest::newRow("section 2") << 23 << 2;
    }
    void socketTables()
    {
        QFETCH(int, board);
        QFETCH(int, section);
        const int placed = chosenUnderMain(board);
        const int set = section == 2 ? 1 : 0;
        const SpGroupParameters setOneBefore = setOf(placed, 0);
        const QString suffix = suffixOf(section);

        pick(kSockets + suffix, "Нет");
        QCOMPARE(value(kSocketKo + suffix), QString("1"));
        QCOMPARE(setOf(placed, set).SocketsKc, 1.0);
        QCOMPARE(setOf(placed, set).SocketsTable, QString("None"));
        QVERIFY(!setOf(placed, set).SocketsByTable);
        if (section == 2)
            QVERIFY(setOf(placed, 0) == setOneBefore);

        type(kSocketKo + suffix, "0,3");
        QCOMPARE(setOf(placed, set).SocketsKc, 0.3);
        pick(kSockets + suffix, "Да");
        QVERIFY(!row(kSocketKo + suffix));
        QCOMPARE(setOf(placed, set).SocketsTable, QString("\\WallPlug.xml"));
        QVERIFY(setOf(placed, set).SocketsByTable);
        // Fault guarded: a second choice of the board kept the factor row of the first.
        pick(kSockets + suffix, "Нет");
        chooseBoard(board);
        QVERIFY(!row(kSocketKo + suffix));
    }
};

QTEST_MAIN(TestMasterShieldEdits)
#include "tst_MasterShieldEdits.moc"
