// The project tree panel driven headless: the tree a project opens into,
// the tree of a new and of a closed project, its images, clicks, popup
// commands and the element nodes the wizards add.
#include "data/ApplicationBases.h"
#include "widgets/TreeImages.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/MasterEquipment.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/Image.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The name serves twice: it is the text of the tree's root node and, in projectFile(), both the
// folder and the file name of the saved project.
const QString kProject = QStringLiteral("Сеть");

// One element row: field name -> value.
using Row = QVariantMap;

// Input for openProject(): the rows go into the element table in list order and the names into the
// transformer table. A row refers to a transformer by its id, so idTransformerTable 2 means the
// second name in the list.
struct Fixture {
    QList<Row> rows;
    QStringList transformers;  // ElTransformer names, ids from 1
};

// The tree as lines "<depth blanks><text>", from the node at absolute index 3
// up to "Документы" (the network only).
QStringList networkOutline()
{
    QStringList out;
    TTreeView* tree = ProjectBS->TreeView1;
    // The last three nodes are "Документы" and its two children, so the loop stops before them.
    // With only the six fixed nodes it runs from 3 to below 3 and the outline is empty.
    for (int i = TProjectBS::MainShieldIndex; i < tree->Count() - 3; ++i) {
        TTreeNode* node = tree->Item(i);
        // The main switchboard stands at level 3, below project, network and equipment, so
        // subtracting 3 puts it at the left edge and gives its children one blank.
        out << QString(node->Level() - 3, ' ') + node->Text();
    }
    return out;
}

QStringList wholeOutline()
{
    QStringList out;
    TTreeView* tree = ProjectBS->TreeView1;
    for (int i = 0; i < tree->Count(); ++i)
        out << QString(tree->Item(i)->Level(), ' ') + tree->Item(i)->Text();
    return out;
}

// The leading blanks are the node levels as wholeOutline() writes them, so the list can be
// appended to an expected outline unchanged.
const QStringList kFixedTail = {" Документы", "  Спецификация", "  Кабельный журнал"};

// Useful for element nodes only: the fixed nodes at both ends of the tree carry no record. The
// pointer belongs to the tree's node, so read it before the project is closed or opened again.
RecDataProject* recordAt(int index)
{
    return ProjectBS->TreeView1->Item(index)->Data<RecDataProject>();
}

// The point on a node's label, and one on its row well right of the label.
QPoint labelPoint(TTreeNode* node)
{
    // The rectangle starts after the node's indentation and runs to the end of the column, not to
    // the end of the text. Its left edge plus the icon width plus 12 px therefore lands inside the
    // label at any depth.
    const QRect r = ProjectBS->TreeView1->visualItemRect(node);
    const int icon = ProjectBS->TreeView1->iconSize().width();
    return QPoint(r.left() + icon + 12, r.center().y());
}
QPoint besidePoint(TTreeNode* node)
{
    const QRect r = ProjectBS->TreeView1->visualItemRect(node);
    // Four pixels before the column's end is still on the node's row but past a short label. The
    // tree must be wide enough for the text to end before this point.
    return QPoint(r.right() - 4, r.center().y());
}

}  // namespace

class TestProjectTree : public QObject {
    Q_OBJECT
private:
    // Held by pointer so that init() and cleanup() can build and destroy the whole set of windows
    // around each test.
    std::unique_ptr<MainWindowFixture> objects_;

    QString projectFile() const
    {
        // Both %1 markers are filled by the single arg() call, which gives Projects/Сеть/Сеть.kvr
        // below the fixture's runtime folder.
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(kProject));
    }

    // A saved project with these rows, opened again through File > Open.
    void openProject(const Fixture& fixture)
    {
        // QVERIFY and QCOMPARE return from the function they stand in without a value, so a helper
        // that uses them has to be void.
        QVERIFY(CreateProjectThroughMenu(kProject));
        TTable* transformers = ApplicationData->ElTransformerTable;
        transformers->OpenIfClosed();
        for (const QString& name : fixture.transformers) {
            transformers->Append();
            transformers->FieldByName(QStringLiteral("Name"))->SetAsString(name);
            transformers->Post();
        }
        TClientDataSet* bde = FormBase->BDEClient;
        // Ids are given by the table, from 1 in row order; a row names the
        // id it expects.
        for (const Row& row : fixture.rows) {
            // The id field is left out when the row is written, because the table assigns it on
            // Post. The other keys must be real field names of the element table.
            bde->Append();
            for (auto f = row.begin(); f != row.end(); ++f)
                if (f.key() != QStringLiteral("id"))
                    bde->FieldByName(f.key())->SetValue(f.value());
            bde->Post();
            // Parent and ParentShield in the fixtures are written as literal ids. This check stops
            // at the first row whose assigned id differs, before a wrong parent could show up as a
            // puzzling tree.
            QCOMPARE(bde->FieldByName(QStringLiteral("id"))->AsInteger(), row.value(QStringLiteral("id")).toInt());
        }
        // The rows were written straight to the tables, so the project is marked as changed by
        // hand. Clearing the saved flag first means the check after Save1Click() passes only if
        // the save has set it again.
        OpenProject().SetModified(true);
        OpenProject().SetSaved(false);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());

        // The path has to be queued before Open1Click(), which asks for the file while it runs.
        // The empty message list afterwards shows that the project opened without a complaint,
        // even for the damaged fixtures.
        Dialogs::Script open;
        open.AnswerPath(projectFile());
        Form1->Open1Click();
        QCOMPARE(open.Messages(), QStringList());
        QVERIFY(Form1->ProjectOpen());
    }

    // A switchboard names its feeding switchboard in ParentShield, with 0 for none. Only the row
    // with MainShield set can be the top of the tree; a 0 parent alone is not enough.
    static Row shield(int id, const QString& alias, int parentShield, bool main = false)
    {
        return {{"id", id}, {"Type", ElementType::Shield}, {"Alias", alias}, {"Name", "ЩРН-12"},
                {"TableName", "ElBox"}, {"ParentShield", parentShield}, {"MainShield", main},
                {"CountInFider", 1}, {"LengthRoute", 12.5}};
    }
    // A consumer group names its switchboard in Parent, not in ParentShield as a switchboard does.
    // The type parameter lets the same row stand for the other kinds of group.
    static Row group(int id, const QString& alias, int parent, int type = ElementType::LightingGroup)
    {
        return {{"id", id}, {"Type", type}, {"Alias", alias}, {"Parent", parent}, {"TableName", "MdbLighting"}};
    }
    // The alias and name look like those of a switchboard and a group on purpose: if a feeder row
    // were ever given a node, "Щит9" or "Гр. 9" would appear in the outline and fail the
    // comparison.
    static Row fider(int id, int parent, int typeFider, double length = 0)
    {
        return {{"id", id}, {"Type", ElementType::Fider}, {"Parent", parent}, {"TypeFider", typeFider},
                {"Alias", "Щит9"}, {"Name", "Гр. 9"}, {"LengthRoute", length}};
    }

    // Main "Щит1" fed by two transformers, "Щит2" fed from it, "Гр. 1" on
    // "Щит2", feeder rows on both and a switchgear panel row.
    static Fixture network()
    {
        // Ids must run from 1 in list order, because openProject() compares them. Tests also rely
        // on the positions: after opening, "Щит1" is node 3, "Щит2" node 4 and "Гр. 1" node 5, and
        // rows[8] is the group with id 9.
        Fixture f;
        f.transformers = {"ТМГ-400", "ТМГ-630"};
        // The transformer row's alias "Щит8" and the panel row's "Щит7" are traps like the
        // feeder's: neither may turn up in the tree.
        f.rows = {shield(1, "Щит1", 0, true),
                  {{"id", 2}, {"Type", ElementType::Transformer}, {"IndexTransformer", 0}, {"idTransformerTable", 1}, {"Alias", "Щит8"}},
                  {{"id", 3}, {"Type", ElementType::Transformer}, {"IndexTransformer", 1}, {"idTransformerTable", 2}},
                  // The open copies the input's cable length into its switchboard's row.
                  fider(4, 1, FiderPurpose::Input, 12.5),
                  fider(5, 1, FiderPurpose::Outgoing),
                  shield(6, "Щит2", 1),
                  fider(7, 6, FiderPurpose::Input),
                  fider(8, 6, FiderPurpose::Outgoing),
                  group(9, "Гр. 1", 6),
                  {{"id", 10}, {"Type", ElementType::KpyPanelShield}, {"Alias", "Щит7"}, {"ParentShield", 1}, {"Parent", 1}}};
        return f;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Tests close windows, and by default Qt asks the application to quit once the last
        // visible one is gone.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Qt Test calls this before every test function and again for every data row, so a project or
    // counter left by one case does not reach the next.
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup() { objects_.reset(); }

    void panelLayoutAndPopupMenu()
    {
        QCOMPARE(ProjectBS->Caption(), QStringLiteral("База данных проекта"));
        QCOMPARE(ProjectBS->findChild<TTreeView*>(QStringLiteral("TreeView1")), ProjectBS->TreeView1);
        QVERIFY(ProjectBS->Panel1->isAncestorOf(ProjectBS->TreeView1));
        QCOMPARE(ProjectBS->TreeView1->indentation(), 19);
        QStringList captions;
        for (QAction* a : ProjectBS->PopupMenu1->actions()) {
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (QMenu* sub = a->menu())
                for (QAction* s : sub->actions())
                    captions << QStringLiteral("  ") + (s->isSeparator() ? QStringLiteral("-") : s->text());
        }
        // Entries of a submenu carry two leading blanks and separators are written as a dash, so
        // the list checks order, nesting and grouping at once.
        QCOMPARE(captions, (QStringList{"Добавить объект", "  Щит", "  Потребители", "-", "Удалить", "-", "Документы",
                                        "  Спецификация", "  -", "  Кабельный журнал", "-",
                                        "Принципиальная схема шита"}));
        QCOMPARE(ProjectBS->TreeView1->Count(), 0);
    }

    void openedProjectShowsTheNetwork()
    {
        openProject(network());
        // Ten element rows give three element nodes. The transformer, feeder and switchgear panel
        // rows only supply data and get no node of their own.
        QCOMPARE(wholeOutline(), (QStringList{kProject, " Электрическая сеть", "  Оборудование", "   Щит1",
                                               "    Щит2", "     Гр. 1"} + kFixedTail));
        TTreeView* tree = ProjectBS->TreeView1;
        QCOMPARE(tree->Selected(), tree->Item(3));
        QCOMPARE(ProjectBS->CurrentNode, tree->Item(3));
        for (int i = 0; i < tree->Count(); ++i)
            QVERIFY2(tree->Item(i)->Expanded() || !tree->Item(i)->HasChildren(), qPrintable(tree->Item(i)->Text()));

        const RecDataProject* main = recordAt(3);
        QVERIFY(main);
        // A record fills one of two ids: idShield for a switchboard, idConsumer for a group, with
        // the other left at 0. nestingByRowId() depends on this to find the row behind a node.
        QCOMPARE(main->idShield, 1);
        QCOMPARE(main->idConsumer, 0);
        QCOMPARE(main->Type, ElementType::Shield);
        QCOMPARE(main->TableName, QStringLiteral("ElBox"));
        QCOMPARE(main->Alias, QStringLiteral("Щит1"));
        QCOMPARE(main->Name, QStringLiteral("ЩРН-12"));
        QVERIFY(main->MainShield);
        QCOMPARE(main->CountInFider, 1);
        // 12.5 stands both in the switchboard's own row and in its input feeder, row 4. The copy
        // made on opening therefore leaves the value as it was; a different length in row 4 would
        // change what is expected here.
        QCOMPARE(main->LengthRoute, 12.5);
        QCOMPARE(main->LengthRoute2, 12.5);
        // IndexTransformer 0 supplies the first name and 1 the second. Each row's
        // idTransformerTable then picks the entry, so id 1 gives "ТМГ-400" and id 2 gives
        // "ТМГ-630".
        QCOMPARE(main->NameTransformer1, QStringLiteral("ТМГ-400"));
        QCOMPARE(main->NameTransformer2, QStringLiteral("ТМГ-630"));
        const RecDataProject* second = recordAt(4);
        QCOMPARE(second->idShield, 6);
        QCOMPARE(second->idConsumer, 0);
        QVERIFY(!second->MainShield);
        QCOMPARE(second->NameTransformer1, QString());
        const RecDataProject* lighting = recordAt(5);
        QCOMPARE(lighting->idConsumer, 9);
        QCOMPARE(lighting->idShield, 0);
        QCOMPARE(lighting->Type, ElementType::LightingGroup);
        QCOMPARE(lighting->TableName, QStringLiteral("MdbLighting"));
        QCOMPARE(lighting->Alias, QStringLiteral("Гр. 1"));
        for (int fixed : {0, 1, 2, 6, 7, 8})
            QVERIFY(!tree->Item(fixed)->HasData());

        // Listed in node order: 1 for the project, network and equipment nodes, 0 for both
        // switchboards, 9 for the lighting group, 1 for "Документы" and 8 for its two documents.
        // The selected picture must equal the normal one.
        const QList<int> images = {1, 1, 1, 0, 0, 9, 1, 8, 8};
        for (int i = 0; i < tree->Count(); ++i) {
            QCOMPARE(tree->ImageIndexOf(tree->Item(i)), images[i]);
            QCOMPARE(tree->SelectedIndexOf(tree->Item(i)), images[i]);
        }
        // The rebuild leaves the element table on its id order.
        QCOMPARE(FormBase->BDEClient->IndexFieldNames(), QStringLiteral("id"));
    }

    void transformerNamesOfAnInputWithoutATransformerAreEmpty()
    {
        // There is a row for IndexTransformer 0 and none for 1, so the second name has to come out
        // as an empty string and not repeat the first.
        Fixture f;
        f.transformers = {"ТМГ-250"};
        f.rows = {shield(1, "Щит1", 0, true),
                  {{"id", 2}, {"Type", ElementType::Transformer}, {"IndexTransformer", 0}, {"idTransformerTable", 1}}};
        openProject(f);
        QCOMPARE(recordAt(3)->NameTransformer1, QStringLiteral("ТМГ-250"));
        QCOMPARE(recordAt(3)->NameTransformer2, QString());
    }

    void projectsWithoutElements()
    {
        openProject({});
        QCOMPARE(wholeOutline(), (QStringList{kProject, " Электрическая сеть", "  Оборудование"} + kFixedTail));
        // With no main switchboard to select, opening ends on "Документы", whereas creating a
        // project, checked further down, ends on "Оборудование".
        QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QStringLiteral("Документы"));

        // A new project: the same six nodes, "Оборудование" selected, names from "Щит1" again.
        ProjectBS->ShieldCounter = 5;
        // Closing must drop CurrentNode together with the nodes; a pointer kept here would refer
        // to a deleted node.
        Form1->CloseProjectQuietly();
        QCOMPARE(ProjectBS->TreeView1->Count(), 0);
        QCOMPARE(ProjectBS->CurrentNode, nullptr);
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Новый")));
        QCOMPARE(wholeOutline(), (QStringList{"Новый", " Электрическая сеть", "  Оборудование"} + kFixedTail));
        QCOMPARE(ProjectBS->TreeView1->Selected(), ProjectBS->TreeView1->Item(2));
        QCOMPARE(ProjectBS->CurrentNode, ProjectBS->TreeView1->Item(2));
        // The counter was set to 5 before the close, so 0 shows that it was really reset and did
        // not merely start there.
        QCOMPARE(ProjectBS->ShieldCounter, 0);
        QVERIFY(ProjectBS->TreeView1->Item(1)->Expanded());
    }

    void nestingByRowId_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        // Expected nodes from the main switchboard down, one blank per level. Children appear in
        // row order, so under the second "Щит2" the group with id 4 precedes the switchboard with
        // id 6.
        QTest::addColumn<QStringList>("outline");
        // Fault guarded: nesting by alias text hung every child of either
        // switchboard under the first of them.
        QTest::newRow("two switchboards named alike keep their own children")
            << QList<Row>{shield(1, "Щит1", 0, true), shield(2, "Щит2", 1), shield(3, "Щит2", 1),
                          group(4, "Гр. A", 3), group(5, "Гр. B", 2), shield(6, "Щит6", 3)}
            << QStringList{"Щит1", " Щит2", "  Гр. B", " Щит2", "  Гр. A", "  Щит6"};
        // Fault guarded: a parent row with a larger id than its child's lost the child.
        QTest::newRow("a parent row after its child still takes it")
            << QList<Row>{shield(1, "Щит1", 0, true), group(2, "Гр. 1", 4), shield(3, "Щит3", 4), shield(4, "Щит2", 1)}
            << QStringList{"Щит1", " Щит2", "  Гр. 1", "  Щит3"};
        // Fault guarded: a ParentShield cycle in a damaged project must not hang the open.
        QTest::newRow("a cycle of switchboards gets no nodes")
            << QList<Row>{shield(1, "Щит1", 0, true), shield(2, "Щит2", 3), shield(3, "Щит3", 2), group(4, "Гр. 1", 2),
                          shield(5, "Щит5", 5), shield(6, "Щит6", 1)}
            << QStringList{"Щит1", " Щит6"};
        // Row 2 points at id 99, which does not exist, row 3 at a group and row 5 at another
        // group. Only row 4 hangs on a switchboard that is itself in the tree.
        QTest::newRow("a missing or non-switchboard parent gives no node")
            << QList<Row>{shield(1, "Щит1", 0, true), group(2, "Гр. 1", 99), shield(3, "Щит3", 2), group(4, "Гр. 2", 1),
                          group(5, "Гр. 3", 4)}
            << QStringList{"Щит1", " Гр. 2"};
        // Complete switchgear can take the place of the main switchboard, and all three other
        // group kinds hang under it just as a lighting group does.
        QTest::newRow("complete switchgear, technological, socket and building-load groups")
            << QList<Row>{{{"id", 1}, {"Type", ElementType::Kpy}, {"Alias", "Щит1"}, {"MainShield", true}},
                          group(2, "Гр. Т", 1, ElementType::TechnoGroup), group(3, "Гр. Р", 1, ElementType::SocketGroup),
                          group(4, "Дом 5", 1, ElementType::PowerShield)}
            << QStringList{"Щит1", " Гр. Т", " Гр. Р", " Дом 5"};
        // "Щит1" has parent 0 but no MainShield flag, so there is no starting point and its group
        // is left out along with it.
        QTest::newRow("no main switchboard: nothing hangs")
            << QList<Row>{shield(1, "Щит1", 0), group(2, "Гр. 1", 1)} << QStringList{};
    }

    // A node appears only if its chain of parents reaches the main switchboard. In the cycle case
    // rows 2 and 3 feed each other, row 4 hangs on 2 and row 5 on itself, so only row 6 is reached
    // from row 1.
    void nestingByRowId()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QStringList, outline);
        openProject({rows, {}});
        QCOMPARE(networkOutline(), outline);
        // The six are the fixed nodes. When the expected outline is empty this is the check that
        // matters, since a tree with no nodes at all would also give an empty outline.
        QCOMPARE(ProjectBS->TreeView1->Count(), outline.size() + 6);
        // Each record belongs to the row its node stands for.
        TTreeView* tree = ProjectBS->TreeView1;
        for (int i = 3; i < tree->Count() - 3; ++i) {
            const RecDataProject* r = tree->Item(i)->Data<RecDataProject>();
            // Ids start at 1 and follow the row order, so id 4 is rows[3]. One of the two ids must
            // be set: with both at 0 the index would be -1.
            const int id = r->idShield ? r->idShield : r->idConsumer;
            QCOMPARE(rows[id - 1].value("Alias").toString(), r->Alias);
        }
    }

    void shieldCounterContinuesFromTheProject_data()
    {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<int>("counter");
        QTest::newRow("Щит1 … Щит7") << QStringList{"Щит1", "Щит2", "Щит3", "Щит4", "Щит5", "Щит6", "Щит7"} << 7;
        QTest::newRow("largest, not last or count") << QStringList{"Щит12", "Щит3"} << 12;
        // Only "Щит" followed directly by digits to the end counts. A blank, a trailing letter,
        // another prefix or a missing number rules the alias out, which leaves "Щит2" and a
        // counter of 2.
        QTest::newRow("renamed ones do not count") << QStringList{"Щит 9", "Щит9а", "ЩР-20", "Щит", "Щит2"} << 2;
        QTest::newRow("none") << QStringList{"ВРУ"} << 0;
    }

    // Fault guarded: the counter of the project open before made the wizard
    // repeat an alias the opened project already has.
    void shieldCounterContinuesFromTheProject()
    {
        QFETCH(QStringList, aliases);
        QFETCH(int, counter);
        Fixture f;
        // Each switchboard is fed by the one before it: row 1 has parent 0 and is the main one,
        // row 2 has parent 1, and so on. That keeps every alias reachable from the main
        // switchboard.
        for (int i = 0; i < aliases.size(); ++i)
            f.rows << shield(i + 1, aliases[i], i, i == 0);
        // A group's alias is no switchboard name.
        f.rows << group(aliases.size() + 1, "Щит99", 1);
        ProjectBS->ShieldCounter = 40;
        openProject(f);
        QCOMPARE(ProjectBS->ShieldCounter, counter);
    }

    void clicksOnTheDocumentNodes()
    {
        openProject(network());
        TTreeView* tree = ProjectBS->TreeView1;
        QWidget* viewport = tree->viewport();
        TTreeNode* journal = tree->Item(tree->Count() - 1);
        TTreeNode* billOfMaterials = tree->Item(tree->Count() - 2);
        QCOMPARE(journal->Text(), QStringLiteral("Кабельный журнал"));

        {
            // The answer must be queued before the click, because the report window is modal and
            // holds up mouseClick() until it is closed. Pending() at 0 then proves that the window
            // came up and used the answer.
            Dialogs::Script script;
            script.AnswerModal([](QWidget*) { return int(mrCancel); });
            QTest::mouseClick(viewport, Qt::LeftButton, {}, labelPoint(journal));
            QCOMPARE(script.Pending(), 0);
            QCOMPARE(script.Asked().last().window, QStringLiteral("ReportJournalForm"));
            QVERIFY(ProjectBS->ClickOnItem);
        }
        QCOMPARE(tree->Selected(), journal);
        {
            // Beside the label: nothing, although the node is selected.
            Dialogs::Script none;
            // The first click left the journal node selected, so what is tested is the position of
            // the click and not the selection.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, besidePoint(journal));
            QVERIFY(!ProjectBS->ClickOnItem);
            QCOMPARE(none.Asked().size(), 0);
        }
        {
            Dialogs::Script script;
            script.AnswerModal([](QWidget*) { return int(mrCancel); });
            QTest::mouseClick(viewport, Qt::LeftButton, {}, labelPoint(billOfMaterials));
            QCOMPARE(script.Pending(), 0);
            QCOMPARE(script.Asked().last().window, QStringLiteral("ReportSpecificationForm"));
        }
        {
            // The popup's document items run the same commands.
            Dialogs::Script script;
            script.AnswerModal([](QWidget*) { return int(mrCancel); }).AnswerModal([](QWidget*) { return int(mrCancel); });
            // N8 is the cable journal and N6 the bill of materials. The two answers are used in
            // the order queued, and Asked() lists the windows in the order they opened.
            ProjectBS->N8->trigger();
            ProjectBS->N6->trigger();
            QCOMPARE(script.Pending(), 0);
            QCOMPARE(script.Asked()[0].window, QStringLiteral("ReportJournalForm"));
            QCOMPARE(script.Asked()[1].window, QStringLiteral("ReportSpecificationForm"));
        }
    }

    // Guards the tree opening a document with no project open (the main
    // menu's documents need one; the tree's must too).
    void documentCommandsNeedAnOpenProject_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("cable journal") << "N8";
        QTest::newRow("bill of materials") << "N6";
    }
    void documentCommandsNeedAnOpenProject()
    {
        QFETCH(QString, item);
        // init() opens no project, which this line confirms as the starting condition. The script
        // has no answers queued, so a window that opened would be counted in Asked().
        QVERIFY(!Form1->ProjectOpen());
        Dialogs::Script none;
        ProjectBS->findChild<QAction*>(item)->trigger();
        QCOMPARE(none.Asked().size(), 0);
    }

    // A right click selects the node under the pointer before its menu
    // opens: the menu's commands act on the node clicked.
    void rightClickSelectsTheClickedNode()
    {
        openProject(network());
        TTreeView* tree = ProjectBS->TreeView1;
        TTreeNode* selected = tree->Item(3);
        QCOMPARE(tree->Selected(), selected);
        TTreeNode* other = tree->Item(5);
        const QPoint at = labelPoint(other);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        // The click returns with the menu still showing, so the menu does not block. The selection
        // can be checked while it is up, and the test has to hide it itself.
        QVERIFY(ProjectBS->PopupMenu1->isVisible());
        QCOMPARE(ProjectBS->PopupMenu1->pos(), tree->viewport()->mapToGlobal(at));
        QCOMPARE(tree->Selected(), other);
        QCOMPARE(ProjectBS->CurrentNode, other);
        ProjectBS->PopupMenu1->hide();
    }

    void addCommandsNeedASelectedNode()
    {
        openProject(network());
        // The size serves as a marker: starting the wizard sets it to WizardSize(), so an
        // unchanged 300 by 260 shows that neither command got that far.
        AMasterEquipment->resize(300, 260);
        ProjectBS->TreeView1->SetSelected(nullptr);
        ProjectBS->N2->trigger();
        ProjectBS->N3->trigger();
        QCOMPARE(AMasterEquipment->size(), QSize(300, 260));

        // "Щит2" has no free feeder: the wizard refuses with its message.
        Dialogs::Script script;
        script.Answer(mrOk);
        // "Щит2" has one outgoing feeder, row 8, and one group, row 9, which takes it. The wizard
        // still sets its size before it refuses, as the last comparison shows.
        ProjectBS->TreeView1->SetSelected(ProjectBS->TreeView1->Item(4));
        ProjectBS->N3->trigger();
        QCOMPARE(script.Messages(),
                 QStringList({"|Невозможно подключить потребитель. Нет свободного защитного устройства."}));
        QCOMPARE(AMasterEquipment->size(), WizardSize());
    }

    void elementNodesGoUnderTheCurrentNode()
    {
        openProject(network());
        TTreeView* tree = ProjectBS->TreeView1;
        // CurrentNode follows the selection, and AddElementNode() adds under CurrentNode.
        // Selecting a node is therefore how the parent is chosen.
        tree->SetSelected(tree->Item(4));  // "Щит2"
        QCOMPARE(ProjectBS->CurrentNode, tree->Item(4));
        auto record = std::make_unique<RecDataProject>();
        record->Type = ElementType::PowerShield;
        record->idConsumer = 11;
        // The record is moved in and belongs to the new node afterwards. The node becomes the last
        // child and is then selected, so a second call without a new selection would add one level
        // deeper.
        TTreeNode* added = ProjectBS->AddElementNode(QStringLiteral("Гр. 2"), std::move(record));
        QVERIFY(added);
        QCOMPARE(added->Parent(), tree->Item(4));
        QCOMPARE(tree->Item(4)->GetLastChild(), added);
        QCOMPARE(ProjectBS->CurrentNode, added);
        QCOMPARE(tree->Selected(), added);
        QCOMPARE(added->Data<RecDataProject>()->idConsumer, 11);
        QCOMPARE(tree->ImageIndexOf(added), 14);
        added->SetText(QStringLiteral("Дом"));
        // The picture of a consumer comes from the record's type, so renaming leaves it alone. A
        // switchboard's picture depends on the start of its text: "Щит" gives 0, "ВРУ-1" gives 8.
        QCOMPARE(tree->ImageIndexOf(added), 14);

        // A renamed switchboard without its prefix is "other".
        tree->Item(4)->SetText(QStringLiteral("ВРУ-1"));
        QCOMPARE(tree->ImageIndexOf(tree->Item(4)), 8);

        tree->SetSelected(nullptr);
        QCOMPARE(ProjectBS->CurrentNode, nullptr);
        const int count = tree->Count();
        // Without a current node there is no parent to add to: the call returns null, the tree
        // keeps its size and the record is discarded.
        QCOMPARE(ProjectBS->AddElementNode(QStringLiteral("Щит5"), std::make_unique<RecDataProject>()), nullptr);
        QCOMPARE(tree->Count(), count);
    }

    // Fault: every new group got the lamp picture. A group's picture
    // follows its kind, whatever its name.
    void groupPictureFollowsItsKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("image");
        QTest::newRow("lighting") << ElementType::LightingGroup << TreeImage::Consumer;
        QTest::newRow("sockets") << ElementType::SocketGroup << TreeImage::SocketGroup;
        QTest::newRow("technological") << ElementType::TechnoGroup << TreeImage::TechnoGroup;
    }
    void groupPictureFollowsItsKind()
    {
        QFETCH(int, type);
        QFETCH(int, image);
        openProject(network());
        TTreeView* tree = ProjectBS->TreeView1;
        tree->SetSelected(tree->Item(4));
        auto record = std::make_unique<RecDataProject>();
        record->Type = type;
        TTreeNode* added = ProjectBS->AddElementNode(QStringLiteral("Гр. 7"), std::move(record));
        QVERIFY(added);
        QCOMPARE(tree->ImageIndexOf(added), image);
        added->SetText(QStringLiteral("Насосная"));
        QCOMPARE(tree->ImageIndexOf(added), image);
        // Each kind has a picture of its own.
        QVERIFY(!TreeImage::List().value(image).isNull());
        // Different indices alone would not show that the pictures differ, so the drawn 16 px
        // images are compared.
        QVERIFY(TreeImage::List().value(TreeImage::SocketGroup).pixmap(16).toImage()
                != TreeImage::List().value(TreeImage::Consumer).pixmap(16).toImage());
    }

    // Fault: a reopened project kept the old scroll position, cutting the
    // top of the scheme. An opened project starts at its top left.
    void openedProjectStartsAtTheSchemesTopLeft()
    {
        // A group far right and down: the redrawn scheme (as wide and tall as
        // its farthest connection point) is larger than the window, so the
        // scroll bars could keep a place after the open.
        Fixture wide = network();
        // Index 8 is the row with id 9, the lighting group; inserting a row before it in network()
        // would move the coordinates to another element.
        wide.rows[8].insert(QStringLiteral("XConnect"), 4000);
        wide.rows[8].insert(QStringLiteral("YConnect"), 4000);
        openProject(wide);
        auto* box = Form2->findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
        QVERIFY(box);
        QApplication::processEvents();
        QScrollBar* across = box->horizontalScrollBar();
        QScrollBar* down = box->verticalScrollBar();
        across->setValue(across->maximum());
        down->setValue(down->maximum());
        // A precondition for the rest: if the bars had not moved from 0, finding them at 0 after
        // the open would prove nothing.
        QVERIFY(across->value() > 0 && down->value() > 0);
        Dialogs::Script open;
        open.AnswerPath(projectFile());
        Form1->Open1Click();
        QVERIFY(Form1->ProjectOpen());
        QApplication::processEvents();
        // The reopened scheme still scrolls: only the open can have put it back.
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        QCOMPARE(across->value(), 0);
        QCOMPARE(down->value(), 0);
    }

    void closingThePanelTogglesItsMenuCheck()
    {
        QVERIFY(Form1->N13->isChecked());
        // Each close() flips the check of N13, even when the panel is already hidden, so the
        // second call sets it again.
        ProjectBS->close();
        QVERIFY(!Form1->N13->isChecked());
        ProjectBS->close();
        QVERIFY(Form1->N13->isChecked());
    }

    void textPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("switchboard node") << "Щит 12" << "Щит";
        QTest::newRow("group node") << "Гр.3 освещение" << "Гр.";
        QTest::newRow("two letters") << "Щи" << "Щи";
        QTest::newRow("empty") << "" << "";
    }
    void textPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        // The prefix is the first three characters, and a shorter text is returned whole. The dot
        // counts, so "Гр.3 освещение" gives "Гр.".
        QCOMPARE(TProjectBS::TextPrefix(text), prefix);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay after
// the class, because Q_OBJECT is used here in a .cpp file.
QTEST_MAIN(TestProjectTree)
#include "tst_ProjectTree.moc"
