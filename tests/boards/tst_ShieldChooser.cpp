/*
 * Drives the chooser's form by mouse and keyboard and checks what each choice leaves in the
 * wizard's grid, the project tree, the network model, the client datasets and the project base.
 * init() builds a new project, marks the wizard's restore point and shows the chooser; cleanup()
 * undoes this after each test. The tests work through global forms, so order matters: a restore
 * point is marked before a board is chosen, and the chooser is shown again before the next choice.
 * A second choice within one restore point replaces the first, while a new restore point keeps it.
 */
#include "boards/MasterShield.h"
#include "widgets/GridRows.h"
#include "data/OpenProject.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "loads/SpParameter.h"
#include "normbase/dbBase.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"
#include "support/WizardBoards.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

// The switchboard chooser driven headless as the installation wizard shows
// it (Tag 1) over an empty project, and its record grid's edits, on the
// normative boards of WizardBoards.
namespace {


// The text is compared as "|" + kRefusal: the script logs "caption|text", and this message has an
// empty caption.
const QString kRefusal = QStringLiteral(
    "Не возможно добавить распределительное устройство!\n Нет защитных устройств или не определена марка "
    "защитного устройства.");
// These captions serve both as whole captions and as beginnings, since a board with two sections
// adds " (секция № n)" to them.
const QString kLighting =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для осветительной сети");
const QString kKind = QStringLiteral("Таблицы коэффициентов спроса СП31-110");
const QString kSockets =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток");
const QString kSocketCos = QStringLiteral("Коэффициент мощности розеточной сети");

TcxVerticalGrid* wizard() { return AMasterShield->cxVerticalGrid1; }

// Every row of the wizard's grid in order as "caption=value".
QStringList wizardRows()
{
    // The list is flat and says nothing about nesting, so a test that cares about a row's parent
    // has to check it separately.
    QStringList list;
    for (int i = 0; i < wizard()->RowCount(); ++i) {
        TcxCustomRow* row = wizard()->RowAt(i);
        auto* editor = dynamic_cast<TcxEditorRow*>(row);
        // A row without an editor gives its bare caption ("Общие данные"), while an editor row
        // with an empty value still ends in "=". The two kinds therefore stay distinguishable in
        // the expected lists.
        list << (editor ? row->Caption() + '=' + editor->Value() : row->Caption());
    }
    return list;
}

// The coefficient rows of one section as "caption=value".
QStringList coefficientRows(bool sp, const QString& suffix)
{
    // With the SP method a section has four rows, and the socket power factor starts empty. The
    // other method gives three rows, each starting at 1.
    if (sp)
        return {kSocketCos + suffix + '=', kLighting + suffix + "=Да",
                kKind + suffix + "=Общежитии коридорного типа", kSockets + suffix + "=Да"};
    return {"Групповой коэффициент мощности для розеточной сети" + suffix + "=1",
            "Коэффициент использования для осветительной сети" + suffix + "=1",
            "Коэффициент использования для розеточной сети" + suffix + "=1"};
}

}  // namespace

class TestShieldChooser : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    // Created before the fixture in init() and released after it in cleanup(), so the script
    // exists for as long as the fixture does.
    std::unique_ptr<Dialogs::Script> script_;

    // Walks the tree in node order and skips nodes that carry no record. Both id and table must
    // match, because an id is unique only within its own table.
    static TTreeNode* recordNode(TTreeView* tree, int id, const QString& table)
    {
        for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
                return n;
        return nullptr;
    }
    static qint64 projectScalar(const QString& sql)
    {
        // Reads the project base, not the normative one. A query without a row gives -1, which
        // cannot be mistaken for a count of 0.
        TSqlStatement q(ApplicationData->Database1->Handle(), sql, QStringLiteral("Тест."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }
    // "OK" on the record (a category when id is 0); whether the chooser stayed open.
    bool choose(int id, const QString& table = "ElBox")
    {
        TTreeNode* node = id == 0 ? TShieldsForm::FindNodeByText(ShieldsForm->TreeView1, "Щиты")
                                  : recordNode(ShieldsForm->TreeView1, id, table);
        // False also covers a record that is not in the tree, when nothing is clicked, so a test
        // confirms a placement by what it finds afterwards.
        if (!node)
            return false;
        node->Select();
        QTest::mouseClick(ShieldsForm->Button1, Qt::LeftButton);
        // mouseClick returns after the button's handler has run, so visibility already shows the
        // outcome: a refused board leaves the chooser open, a placed one closes it.
        return ShieldsForm->isVisible();
    }
    // The wizard shows the chooser again.
    void showChooser()
    {
        // Tag is set before show() so that the form is already in wizard mode when it appears.
        ShieldsForm->Tag = 1;
        ShieldsForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(ShieldsForm));
    }
    static int placedId()
    {
        // Relies on a placed board becoming the selected project node. Gives 0 when nothing is
        // selected or the node has no record.
        TTreeNode* node = ProjectBS->TreeView1->Selected();
        const RecDataProject* r = node ? node->Data<RecDataProject>() : nullptr;
        return r ? r->idShield : 0;
    }
    static int rowsCaptioned(const QString& prefix)
    {
        int n = 0;
        // Each match adds 1 (true) to the sum. Comparing only the beginning counts a caption once
        // per section, so two sections give 2.
        for (int i = 0; i < wizard()->RowCount(); ++i)
            n += wizard()->RowAt(i)->Caption().startsWith(prefix);
        return n;
    }
    // Types a text into the chooser's row and commits it with Enter.
    static void edit(const QString& caption, const QString& text)
    {
        TcxVerticalGrid* grid = ShieldsForm->cxVerticalGrid1;
        auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
        // A failed QVERIFY leaves only this helper; the calling test goes on, already marked as
        // failed.
        QVERIFY(row);
        grid->SetFocusedRow(row);
        QVERIFY(grid->ShowEdit());
        auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

private slots:
    void init()
    {
        script_ = std::make_unique<Dialogs::Script>();
        objects_ = std::make_unique<GlobalObjectsFixture>([](TestRuntime& rt) {
            const QString base = rt.Path("Base/NormaBase.mdb");
            // The base must be writable before the SQL that adds the test boards can run on it.
            QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
            ExecuteOnBase(base, WizardBoards::kNormative);
        });
        // Each test gets its own project base, bound before the datasets, the tree and the network
        // model are set up.
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("chooser.mdb"));
        QVERIFY(!base.isEmpty());
        BindProjectBase(base, QStringLiteral("ChooserBase"));
        BdeClientRows::CreateEmptyDatasets();
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
        BuildNetworkModel();
        // The wizard's start: its grid, the network node as parent.
        TcxCustomRow* general = AMasterShield->GeneralDataRow();
        AddTextRow(wizard(), general, QStringLiteral("Выбор щитов"), QString(), true);
        TTreeNode* network = ProjectBS->TreeView1->Item(TProjectBS::NetworkIndex);
        // The network node is both the current and the selected node. An undone choice must bring
        // the selection back here, which secondChoiceUndoesTheFirst() checks.
        ProjectBS->CurrentNode = network;
        network->Select();
        // The run's restore point, as the wizard's start takes it (the
        // wizard itself is not shown: the chooser is driven on its own).
        AMasterShield->MarkRestorePoint();
        FormBase->BuildShieldPickerTreeEx(ShieldsForm->TreeView1, false, true, false, false);
        showChooser();
    }
    void cleanup()
    {
        // The chooser is hidden and the restore point dropped while the fixture still exists.
        ShieldsForm->hide();
        AMasterShield->DropRestorePoint();
        // An answer left over means that a dialog the test expected did not appear.
        QCOMPARE(script_->Pending(), 0);
        ClearNetworkModel();
        objects_.reset();
        script_.reset();
    }

    void window()
    {
        QCOMPARE(ShieldsForm->Caption(), QString("База данных ( щиты)"));
        QCOMPARE(ShieldsForm->Button1->text(), QString("OK"));
        QCOMPARE(ShieldsForm->minimumSize(), QSize(250, 250));
        QCOMPARE(ShieldsForm->size(), QSize(580, 430));
        // Tree and grid side by side, OK and «Отмена» (8 px apart) centred under them.
        const int side = 580 / 2 - 25 / 3;
        // Integer division makes side 290 - 8 = 282, and the grid starts at 292.
        QCOMPARE(ShieldsForm->TreeView1->geometry().width(), side);
        QCOMPARE(ShieldsForm->cxVerticalGrid1->geometry().left(), 580 / 2 + 2);
        // The two buttons and their gap take 158 px, so OK starts at 290 - 79 = 211 and «Отмена»
        // at 211 + 75 + 8 = 294.
        QCOMPARE(ShieldsForm->Button1->geometry().left(), 580 / 2 - (75 + 8 + 75) / 2);
        QCOMPARE(ShieldsForm->CancelButton->geometry().left(), 580 / 2 - (75 + 8 + 75) / 2 + 75 + 8);
        QCOMPARE(ShieldsForm->cxVerticalGrid1->HeaderWidth(), side / 2);
        // A record node shows its record and makes it FormBase's current one.
        recordNode(ShieldsForm->TreeView1, 23, "ElBox")->Select();
        QCOMPARE(FormBase->CurrentId, 23);
        QCOMPARE(FormBase->CurrentTableName, QString("ElBox"));
        QVERIFY(ShieldsForm->cxVerticalGrid1->RowByCaption("Устройство"));
        TShieldsForm::FindNodeByText(ShieldsForm->TreeView1, "Щиты")->Select();
        // A category node has no record, so selecting it empties the grid.
        QCOMPARE(ShieldsForm->cxVerticalGrid1->RowCount(), 0);
    }

    void firstBoardChecks()
    {
        // The answer is queued before the click, because the warning opens and must be answered
        // while the click is still being handled.
        script_->Answer(mrOk);
        QVERIFY(choose(21));
        QCOMPARE(script_->Messages(), QStringList({"|" + kRefusal}));
        QCOMPARE(script_->Asked().last().icon, Dialogs::mtWarning);
        // A refusal must leave nothing behind, neither in the project base nor in the client
        // dataset.
        QCOMPARE(projectScalar("SELECT COUNT(*) FROM ElBox"), 0);
        QCOMPARE(FormBase->BDEClient->RecordCount(), 0);
        // The saved current record is back after the refusal.
        QCOMPARE(FormBase->CurrentId, 21);
        QVERIFY(!choose(22));
        QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Щит1"));
        // A later run (the first kept as its "OK" keeps it): a board with
        // only isErrorInFider is placed.
        AMasterShield->DropRestorePoint();
        // With a new restore point the next choice does not undo Щит1, so the board placed next
        // becomes Щит2.
        AMasterShield->MarkRestorePoint();
        showChooser();
        QVERIFY(!choose(21));
        QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Щит2"));
        // Still one message: board 21, refused as the first board, is now placed without a
        // warning.
        QCOMPARE(script_->Messages().size(), 1);
    }

    void placing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("sp");
        QTest::addColumn<bool>("twoSections");
        // The rows combine both calculation methods with one and two sections. The last one takes
        // its record from EKpy, so the table name has to be carried through the choice as well as
        // the id.
        QTest::newRow("SP, one input") << 22 << "ElBox" << true << false;
        QTest::newRow("RTM, one input") << 22 << "ElBox" << false << false;
        QTest::newRow("SP, two inputs") << 23 << "ElBox" << true << true;
        QTest::newRow("RTM, sectioned switchgear") << 5 << "EKpy" << false << true;
    }
    void placing()
    {
        QFETCH(int, id);
        QFETCH(QString, table);
        QFETCH(bool, sp);
        QFETCH(bool, twoSections);
        // The method is set before the choice, because placing the board adds the coefficient rows
        // that depend on it.
        OpenProject().Method.Sp = sp;
        OpenProject().Method.Rtm = !sp;
        QVERIFY(!choose(id, table));
        TTreeNode* node = ProjectBS->TreeView1->Selected();
        QCOMPARE(node->Text(), QString("Щит1"));
        const int shield = placedId();
        QVERIFY(shield != 0);
        // The same id must lead to the board in the project tree, the network model and the client
        // dataset.
        QVERIFY(FindShield(shield));
        QCOMPARE(ShieldsForm->ChosenTableName, table);
        QCOMPARE(BdeClientRows::Get(shield, "Alias").toString(), QString("Щит1"));
        QVERIFY(FormBase->BDEClient->RecordCount() > 1);

        const QString name = table == "EKpy" ? "КРУ-С" : id == 22 ? "ЩР-1" : "ЩР-2в";
        QStringList expected = {"Общие данные", "Выбор щитов=" + name, "Подключение, ввод № 1="};
        if (twoSections)
            expected << "Подключение, ввод № 2=";
        // The total follows from the case: SP with two inputs gives 4 + 2 + 2 × 4 = 14 rows, RTM
        // with one input 3 + 2 + 3 = 8.
        expected << "Название щита=" << "Длина кабеля, м=";
        if (twoSections)
            expected << coefficientRows(sp, " (секция № 1)") << coefficientRows(sp, " (секция № 2)");
        else
            expected << coefficientRows(sp, QString());
        QCOMPARE(wizardRows(), expected);

        auto* input = dynamic_cast<TcxEditorRow*>(wizard()->RowByCaption("Подключение, ввод № 1"));
        QCOMPARE(input->EditProperties()->Kind, TcxEditorKind::Button);
        // The connection cannot be typed, only set through the row's button, whereas the cable
        // length stays open for typing.
        QVERIFY(input->EditProperties()->ReadOnly);
        QVERIFY(input->EditProperties()->OnButtonClick);
        auto* length = dynamic_cast<TcxEditorRow*>(wizard()->RowByCaption("Длина кабеля, м"));
        QVERIFY(!length->EditProperties()->ReadOnly);
        if (sp) {
            // With two sections the second one is examined, which shows that its rows are set up
            // like those of a single section.
            const QString suffix = twoSections ? " (секция № 2)" : "";
            TcxCustomRow* kind = wizard()->RowByCaption(kKind + suffix);
            // The kind of building hangs under the lighting row of its own section, which the flat
            // list above cannot show.
            QCOMPARE(kind->Parent()->Caption(), kLighting + suffix);
            auto* kindRow = dynamic_cast<TcxEditorRow*>(kind);
            QCOMPARE(kindRow->EditProperties()->Items, TSpParameterForm::LightingCategories());
            QCOMPARE(kindRow->EditProperties()->Items.size(), 9);
            QCOMPARE(kindRow->EditProperties()->Items.last(), QString("Кинотеатры"));
            QVERIFY(kindRow->EditProperties()->OnChange);
        }
    }

    void secondChoiceUndoesTheFirst_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("coefficientRows");
        // The first choice is undone in each case, even when the second places nothing. Board 23
        // has two sections, hence two rows of the socket power factor.
        QTest::newRow("refused") << 24 << true << 0;
        QTest::newRow("no record") << 0 << false << 0;
        QTest::newRow("another board") << 23 << false << 2;
    }
    void secondChoiceUndoesTheFirst()
    {
        QFETCH(int, second);
        QFETCH(bool, stays);
        QVERIFY(!choose(22));
        // The id is kept now, since the second choice changes the selected node.
        const int first = placedId();
        auto* name = dynamic_cast<TcxEditorRow*>(wizard()->RowByCaption("Название щита"));
        // A value entered by the user must go with the undone board. The same row object is read
        // again below, so the undo is expected to clear the row, not to remove it.
        name->SetValue("Щит А");
        showChooser();
        // Only a refusal asks something; an answer queued for the other cases would stay pending
        // and fail cleanup().
        if (stays)
            script_->Answer(mrOk);
        QCOMPARE(choose(second), stays);
        QVERIFY(!FindShield(first));
        // "<no row>" is what Get returns for an id that the dataset does not hold.
        QCOMPARE(BdeClientRows::Get(first, "id").toString(), QString("<no row>"));
        QTEST(rowsCaptioned(kSocketCos), "coefficientRows");
        if (second != 23) {
            // Without a new board everything is back at the restore point: empty datasets, counter
            // 0 and no Щит1 in the tree.
            QCOMPARE(FormBase->BDEClient->RecordCount(), 0);
            QCOMPARE(FormBase->SpecificationClient->RecordCount(), 0);
            QCOMPARE(ProjectBS->ShieldCounter, 0);
            QVERIFY(!Equipment->ShieldPlaced);
            QCOMPARE(ProjectBS->TreeView1->Selected(), ProjectBS->TreeView1->Item(TProjectBS::NetworkIndex));
            QVERIFY(!TShieldsForm::FindNodeByText(ProjectBS->TreeView1, "Щит1"));
            QVERIFY(!name->HasValue());
            return;
        }
        // The new board alone, under the same name.
        QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Щит1"));
        // The counter was taken back before the new board was numbered; otherwise this board would
        // be Щит2.
        QCOMPARE(ProjectBS->ShieldCounter, 1);
        QVERIFY(FindShield(placedId()));
        QCOMPARE(BdeClientRows::Get(placedId(), "Name").toString(), QString("ЩР-2в"));
        QCOMPARE(NetworkRoot->Shields.Count(), 1);
        // FindKey searches by the current index fields, so the index on Name has to be set first.
        // The device of the undone board must be gone from the specification.
        FormBase->SpecificationClient->SetIndexFieldNames("Name");
        QVERIFY(!FormBase->SpecificationClient->FindKey({"ЩР-1"}));
    }

    void recordEdits()
    {
        FormBase->show();
        // The same record is selected in both forms, so that an edit made in the chooser can be
        // followed in FormBase's tree and grid too.
        TTreeNode* baseNode = recordNode(FormBase->TreeView1, 25, "ElBox");
        QVERIFY(baseNode);
        baseNode->Select();
        recordNode(ShieldsForm->TreeView1, 25, "ElBox")->Select();
        edit("Название", "ЩР-новый");
        // The node is looked up again after each edit instead of being kept, as an edit may
        // replace or move it.
        QCOMPARE(recordNode(ShieldsForm->TreeView1, 25, "ElBox")->Text(), QString("ЩР-новый"));
        QCOMPARE(recordNode(FormBase->TreeView1, 25, "ElBox")->Text(), QString("ЩР-новый"));
        QCOMPARE(dynamic_cast<TcxEditorRow*>(FormBase->cxVerticalG->RowByCaption("Название"))->Value(),
                 QString("ЩР-новый"));
        // One query joins both stored names with "|": the board's own record and the copy of its
        // name in a switchgear panel, here in the normative base.
        TSqlStatement q(MainData->Database1->Handle(),
                        "SELECT (SELECT Name FROM ElBox WHERE id = 25) || '|' || ShieldName FROM EShields WHERE id = 4",
                        "Тест.");
        QVERIFY(q.Step());
        QCOMPARE(q.Column(0).toString(), QString("ЩР-новый|ЩР-новый"));

        // A new series moves the board to another branch, Ящик / Серия-Б, in both trees. The old
        // series node must disappear and the board must stay selected.
        edit("Серия", "Серия-Б");
        for (TTreeView* tree : {ShieldsForm->TreeView1, FormBase->TreeView1}) {
            TTreeNode* moved = recordNode(tree, 25, "ElBox");
            QVERIFY(moved);
            QCOMPARE(moved->Text(), QString("ЩР-новый"));
            QCOMPARE(moved->Parent()->Text(), QString("Серия-Б"));
            QCOMPARE(moved->Parent()->Parent()->Text(), QString("Ящик"));
            QVERIFY(!TShieldsForm::FindNodeByText(tree, "Серия-А"));
            QVERIFY(moved->Selected());
        }
        // cleanup() hides only the chooser, so the form shown by this test is hidden here.
        FormBase->hide();
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included after it.
QTEST_MAIN(TestShieldChooser)
#include "tst_ShieldChooser.moc"
