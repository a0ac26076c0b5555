// The delete, rename and export commands of the project tree, driven on a
// project placed through the program's own placement operations, with the
// user's answers scripted.
//
// The fixture: "Щит2" hangs on feeder 0 of the main switchboard "Щит1",
// carries two lighting groups and heads a trunk whose member is "Щит4";
// "Щит3" hangs on feeder 2 of "Щит2" and carries one group. Every cable,
// device, board and group is counted in the bill of materials and every
// line has its journal row, as the wizards leave them.
#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "calc/SpList.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/TreeLabelEdit.h"
#include "equipment/MasterEquipment.h"
#include "reports/ReportLibrary.h"
#include "support/DocxReader.h"
#include "support/PlacementSteps.h"
#include "support/ProjectBaseFile.h"
#include "support/SchemePrimitives.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const char* const kCatalogue = R"(
    INSERT INTO "ElAutomat" ("id", "Name") VALUES (1, 'ВА47-29 16А');
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins") VALUES (1, 'ВВГ 5х10', 5);
    INSERT INTO "MdbLighting" ("id", "Name") VALUES (1, 'ЛПО-2х36');
    INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩР-4'), (2, 'ЩР-2в'), (3, 'ЩР-С');
    INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat",
        "SafeAutomat", "BoxParent", "BoxParent_index") VALUES
        (1, 'Ввод', 1, 3, 123, 1, 1, 1, 0), (2, 'Л1', 2, 3, 123, 1, 1, 1, 1),
        (3, 'Л2', 2, 3, 123, 1, 1, 1, 2), (4, 'Л3', 2, 3, 123, 1, 1, 1, 3),
        (11, 'Ввод 1', 1, 3, 123, 1, 1, 2, 0), (12, 'Ввод 2', 1, 3, 123, 1, 1, 2, 1),
        (13, 'Л1', 2, 3, 123, 1, 1, 2, 2), (14, 'Л2', 2, 3, 123, 1, 1, 2, 3),
        (21, 'Ввод 1', 1, 3, 123, 1, 1, 3, 0), (22, 'Ввод 2', 1, 3, 123, 1, 1, 3, 1),
        (23, 'Л1', 2, 3, 123, 1, 1, 3, 2), (24, 'СВ', 3, 3, 123, 0, 0, 3, 3),
        (25, 'Л2', 2, 3, 123, 1, 1, 3, 4);
)";

// The questions name what goes ("Щит2", "Гр. 1" of the scheme below).
const QString kShieldQuestion = QStringLiteral("|Будут удалены все щиты подключенные к данному щиту.\n Удалить щит?\n«Щит2»");
const QString kGroupQuestion = QStringLiteral("|Удалить потребитель?\n«Гр. 1»");

TClientDataSet* bde() { return FormBase->BDEClient; }
TClientDataSet* bom() { return FormBase->SpecificationClient; }
TClientDataSet* journal() { return FormBase->CableJournalClient; }

using PlacementSteps::connectTo;
using PlacementSteps::fiders;
using PlacementSteps::networkNode;
using PlacementSteps::nodeOf;
using PlacementSteps::place;

QVariant get(int id, const char* field) { return BdeClientRows::Get(id, field); }
int getInt(int id, const char* field) { return get(id, field).toInt(); }
void set(int id, const QVariantMap& values) { QVERIFY(BdeClientRows::Set(id, values)); }

QSet<int> rowIds()
{
    QSet<int> ids;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    for (bde()->First(); !bde()->Eof(); bde()->Next())
        ids.insert(bde()->FieldByName("id")->AsInteger());
    return ids;
}

// The bill of materials as name -> count.
QMap<QString, int> bill()
{
    QMap<QString, int> items;
    bom()->SetIndexFieldNames(QStringLiteral("id"));
    for (bom()->First(); !bom()->Eof(); bom()->Next())
        items.insert(bom()->FieldByName("Name")->AsString(), bom()->FieldByName("Count")->AsInteger());
    return items;
}

QStringList treeTexts()
{
    QStringList out;
    TTreeView* tree = ProjectBS->TreeView1;
    for (int i = 0; i < tree->Count(); ++i)
        out << QString(tree->Item(i)->Level(), ' ') + tree->Item(i)->Text();
    return out;
}

// The node of a consumer group.
TTreeNode* groupNode(int id)
{
    for (TTreeNode* n = ProjectBS->TreeView1->GetFirstNode(); n; n = n->GetNext())
        if (const RecDataProject* r = n->Data<RecDataProject>(); r && r->idConsumer == id)
            return n;
    return nullptr;
}

// Counts the catalogue item in the bill of materials with the row current,
// as the wizards do.
void count(int row, TTable* table, int id)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(table->FindKey({id}));
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({row}));
    Equipment->AddToSpecification(table, table->FieldByName("Name")->AsString(), 1);
}

void journalRow(int id, const QString& begin, const QString& end, int shieldBegin, int shieldEnd)
{
    journal()->Append();
    journal()->FieldByName("id")->SetValue(id);
    journal()->FieldByName("Begin")->SetValue(begin);
    journal()->FieldByName("End")->SetValue(end);
    journal()->FieldByName("idShieldBegin")->SetValue(shieldBegin);
    journal()->FieldByName("idShieldEnd")->SetValue(shieldEnd);
    journal()->Post();
}

QString journalText(int id, const char* field)
{
    journal()->SetIndexFieldNames(QStringLiteral("id"));
    return journal()->FindKey({id}) ? journal()->FieldByName(QLatin1String(field))->AsString()
                                    : QStringLiteral("<no row>");
}

// A cable of `length` metres on the row, counted in the bill.
void cable(int row, double length)
{
    set(row, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", length}, {"CountCable", 1}});
    count(row, ApplicationData->EWireTable, 1);
}

// A switchboard's supply: the parent feeder carries it as the program
// leaves it, the input its cable and journal row.
void supply(int shield, int parentFider, const QString& from, int fromId, double length)
{
    set(parentFider, {{"Alias", get(shield, "Alias")}, {"LengthRoute", length}, {"Pp", 5.5}, {"Ip", 9.25}});
    cable(fiders(shield, 1)[0], length);
    journalRow(shield, from, get(shield, "Alias").toString(), fromId, shield);
}

// A lighting group of four lamps on outgoing feeder i of the switchboard.
int addGroup(int shield, int i, const QString& alias)
{
    const int f = fiders(shield, 2)[i];
    const int g = BdeClientRows::Append({{"Type", ElementType::LightingGroup},
                                         {"Alias", alias},
                                         {"Name", "Освещение"},
                                         {"Parent", shield},
                                         {"TableName", "MdbLighting"},
                                         {"idConsumerTable", 1},
                                         {"CountLampA", 4},
                                         {"IndexConnectionFider", i},
                                         {"idConnectionToFider", f},
                                         {"XConnect", getInt(f, "XConnect")},
                                         {"YConnect", getInt(f, "YConnect") + 100},
                                         {"Pp", 0.29},
                                         {"Ip", 1.5}});
    set(f, {{"isConnectionFider", true}, {"idChild", g}, {"Alias", alias}, {"Pp", 0.29}, {"Ip", 1.5}});
    cable(f, 15);
    count(g, ApplicationData->ElLampsTable, 1);
    journalRow(f, get(shield, "Alias").toString(), alias, shield, 0);
    set(shield, {{"CountConnectConsumer", getInt(shield, "CountConnectConsumer") + 1}});
    auto record = std::make_unique<RecDataProject>();
    record->Type = ElementType::LightingGroup;
    record->idConsumer = g;
    record->Alias = alias;
    record->idConnectionToFider = f;
    ProjectBS->CurrentNode = nodeOf(shield);
    ProjectBS->AddElementNode(alias, std::move(record));
    return g;
}

struct Scheme {
    int sh1 = 0, sh2 = 0, sh3 = 0, sh4 = 0;
    int g21 = 0, g22 = 0, g31 = 0;
    // The project with the main switchboard alone.
    QSet<int> mainRows;
    QMap<QString, int> mainBill;
};

Scheme buildScheme()
{
    Scheme s;
    s.sh1 = place("ElBox", 1, networkNode());
    s.mainRows = rowIds();
    s.mainBill = bill();

    s.sh2 = place("ElBox", 1, nodeOf(s.sh1));
    connectTo(s.sh2, fiders(s.sh1, 2)[0], 4);
    supply(s.sh2, fiders(s.sh1, 2)[0], "Щит1", s.sh1, 20);
    s.g21 = addGroup(s.sh2, 0, "Гр. 1");
    s.g22 = addGroup(s.sh2, 1, "Гр. 2");

    s.sh3 = place("ElBox", 1, nodeOf(s.sh2));
    connectTo(s.sh3, fiders(s.sh2, 2)[2], 4);
    supply(s.sh3, fiders(s.sh2, 2)[2], "Щит2", s.sh2, 30);
    s.g31 = addGroup(s.sh3, 0, "Гр. 3");

    s.sh4 = place("ElBox", 1, nodeOf(s.sh2), true);
    Equipment->ConnectNewShieldInput(100);
    // The trunk cable is the one of the feeder that feeds the trunk's head.
    set(fiders(s.sh1, 2)[0], {{"TableName", "ElWire"}, {"idWireTable", 1}});
    set(fiders(s.sh4, 1)[0], {{"LengthRoute", 8}, {"CountCable", 1}});
    count(fiders(s.sh4, 1)[0], ApplicationData->EWireTable, 1);
    journalRow(s.sh4, "Щит2", "Щит4", s.sh2, s.sh4);
    BuildNetworkModel();
    return s;
}

void selectNode(TTreeNode* node)
{
    QVERIFY(node);
    ProjectBS->TreeView1->SetSelected(node);
}

bool pictureHasText(const QString& fragment)
{
    const TPicture* picture = Form2->Image1->Picture();
    if (!picture)
        return false;
    for (const TDrawItem& item : picture->Items())
        if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect) && item.Text.contains(fragment))
            return true;
    return false;
}

using Boxes = QList<QPair<QRect, QString>>;

// The label boxes the picture holds, in order: rectangle and text.
Boxes labelBoxes()
{
    Boxes out;
    for (const TDrawItem& item : Form2->Image1->Picture()->Items())
        if (item.Kind == TDrawKind::dkTextRect)
            out.append({QRect(QPoint(item.Left, item.Top), QPoint(item.Right - 1, item.Bottom - 1)), item.Text});
    return out;
}

// The label boxes written since `before` was taken: those the picture holds
// that it did not hold then (a label written again takes its old box out of
// the picture, so they are told apart by what they are, not by their place).
Boxes boxesSince(const Boxes& before)
{
    Boxes left = before;
    Boxes out;
    for (const auto& box : labelBoxes()) {
        if (const qsizetype i = left.indexOf(box); i >= 0)
            left.removeAt(i);
        else
            out.append(box);
    }
    return out;
}

int pictureSize() { return Form2->Image1->Picture()->Items().size(); }

// The items of the picture that belong to an element's drawing.
int ownedItems(int owner)
{
    const QList<TDrawItem>& items = Form2->Image1->Picture()->Items();
    return int(std::count_if(items.begin(), items.end(), [owner](const TDrawItem& i) { return i.Owner == owner; }));
}

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

}  // namespace

class TestTreeCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    Scheme s_;

private slots:
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("tree.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kCatalogue);
        BindProjectBase(base, QStringLiteral("TreeBase"));
        BdeClientRows::CreateEmptyDatasets();
        journal()->Close();
        journal()->SetFieldDefs(ProjectDatasets::CableJournalFields());
        journal()->CreateDataSet();
        OpenProject().Name = QStringLiteral("Проект");
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
        s_ = buildScheme();
        QCOMPARE(get(s_.sh3, "Alias").toString(), QStringLiteral("Щит3"));
        QCOMPARE(get(s_.sh4, "Alias").toString(), QStringLiteral("Щит4"));
        Equipment->SpResults = TResultTree<SpList>{nullptr, nullptr};
        OpenProject().SetSaved(true);
    }

    void cleanup()
    {
        ClearNetworkModel();
        objects_.reset();
    }

    void collectsEachSwitchboardBeforeWhatItFeeds()
    {
        QList<AList> list;
        list.append({s_.sh2, QStringLiteral("Щит2"), 0});
        ProjectBS->CollectFedConsumerGroups(list, s_.sh2);
        ProjectBS->CollectFedShields(list, s_.sh2);
        QList<QPair<int, int>> got;
        for (const AList& e : list)
            got.append({e.id, e.Kind});
        const QList<QPair<int, int>> expected = {
            {s_.sh2, 0}, {s_.g21, 2}, {s_.g22, 2}, {s_.sh3, 0}, {s_.g31, 2}, {s_.sh4, 0}};
        QCOMPARE(got, expected);
    }

    // Guards a walk without end: feeds that loop back list each switchboard once.
    void aLoopInTheFeedsEndsTheWalk()
    {
        // Щит3's feeder 1 claims to feed Щит2, which feeds Щит3.
        set(fiders(s_.sh3, 2)[1], {{"isConnectionFider", true}, {"idChild", s_.sh2}});
        set(fiders(s_.sh3, 2)[2], {{"isConnectionFider", true}, {"idChild", s_.sh3}});
        QList<AList> list;
        list.append({s_.sh2, QStringLiteral("Щит2"), 0});
        ProjectBS->CollectFedShields(list, s_.sh2);
        QCOMPARE(std::count_if(list.begin(), list.end(), [&](const AList& e) { return e.id == s_.sh2 && e.Kind == 0; }), 1);
        QCOMPARE(std::count_if(list.begin(), list.end(), [&](const AList& e) { return e.id == s_.sh3 && e.Kind == 0; }), 1);
    }

    // Fault: with "Щит2" selected, a right click on "Гр. 1" and «Удалить» →
    // «Да» deleted "Щит2" and all it fed. The right click selects the
    // clicked node; the menu's «Удалить» deletes it and names it.
    void rightClickDeleteActsOnTheClickedNode()
    {
        TTreeView* tree = ProjectBS->TreeView1;
        ProjectBS->show();
        QVERIFY(QTest::qWaitForWindowExposed(ProjectBS));
        selectNode(nodeOf(s_.sh2));
        TTreeNode* group = groupNode(s_.g21);
        tree->scrollToItem(group);
        Dialogs::Script script;
        script.Answer(mrYes);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(group).center());
        QCOMPARE(tree->Selected(), group);
        QCOMPARE(ProjectBS->CurrentNode, group);
        QMenu* menu = ProjectBS->PopupMenu1;
        QVERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(ProjectBS->DeleteEquipment).center());
        QCOMPARE(script.Messages(), QStringList{kGroupQuestion});
        QVERIFY(!groupNode(s_.g21));
        QVERIFY(nodeOf(s_.sh2) && FindShield(s_.sh2));
        QVERIFY(groupNode(s_.g22));
    }

    void deletingASwitchboardTakesEverythingItFeeds()
    {
        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(nodeOf(s_.sh2));
        ProjectBS->DeleteEquipment->trigger();

        QCOMPARE(script.Messages(), QStringList{kShieldQuestion});
        QCOMPARE(script.Asked()[0].buttons, Dialogs::mbYesNo);
        QCOMPARE(script.Asked()[0].icon, Dialogs::mtWarning);
        // Rows, bill of materials and journal as before "Щит2" was placed.
        QCOMPARE(rowIds(), s_.mainRows);
        QCOMPARE(bill(), s_.mainBill);
        QCOMPARE(journal()->RecordCount(), 0);
        for (int id : {s_.sh2, s_.sh3, s_.sh4}) {
            QVERIFY(!nodeOf(id));
            QVERIFY(!FindShield(id));
        }
        QVERIFY(FindShield(s_.sh1));
        QCOMPARE(nodeOf(s_.sh1)->Count(), 0);
        QVERIFY(!groupNode(s_.g21));

        const int f0 = fiders(s_.sh1, 2)[0];
        QCOMPARE(get(f0, "Alias").toString(), QString());
        QCOMPARE(get(f0, "LengthRoute").toDouble(), 0.0);
        QCOMPARE(get(f0, "Pp").toDouble(), 0.0);
        QCOMPARE(get(f0, "Ip").toDouble(), 0.0);
        QList<int> free;
        ShieldsForm->ForEachFreeFider(s_.sh1, 3, [&](const TShieldsForm::FreeFider& f) { free.append(f.rowId); });
        QVERIFY(free.contains(f0));

        QVERIFY(Equipment->SpResults);  // the loads were calculated again
        QVERIFY(pictureHasText(QStringLiteral("(Щит1)")));  // and the scheme redrawn
        QVERIFY(!pictureHasText(QStringLiteral("Щит2")));
        QVERIFY(!OpenProject().Saved());
    }

    void answeringNoChangesNothing()
    {
        const QStringList rows = BdeClientRows::Dump(bde()), items = BdeClientRows::Dump(bom()), lines = BdeClientRows::Dump(journal()), tree = treeTexts();
        Dialogs::Script script;
        script.Answer(mrNo).Answer(mrNo);
        selectNode(nodeOf(s_.sh2));
        ProjectBS->DeleteEquipment->trigger();
        selectNode(groupNode(s_.g21));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(script.Messages(), (QStringList{kShieldQuestion, kGroupQuestion}));
        QCOMPARE(BdeClientRows::Dump(bde()), rows);
        QCOMPARE(BdeClientRows::Dump(bom()), items);
        QCOMPARE(BdeClientRows::Dump(journal()), lines);
        QCOMPARE(treeTexts(), tree);
        QVERIFY(OpenProject().Saved());
    }

    // Guards the second input left behind: its row, devices and cable go too.
    void aSwitchboardWithTwoInputsLeavesNothing()
    {
        const QSet<int> rows = rowIds();
        const QMap<QString, int> items = bill();
        const int two = place("ElBox", 2, nodeOf(s_.sh1));
        connectTo(two, fiders(s_.sh1, 2)[1], 4);
        connectTo(two, fiders(s_.sh1, 2)[2], 5);
        cable(fiders(two, 1)[0], 12);
        cable(fiders(two, 1)[1], 14);
        QCOMPARE(fiders(two, 1).size(), 2);
        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(nodeOf(two));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(rowIds(), rows);
        QCOMPARE(bill(), items);
    }

    void aTrunkMemberGoesAndItsHeadIsLinkedAgain()
    {
        QVERIFY(get(s_.sh2, "isMainMagistral").toBool());
        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(nodeOf(s_.sh4));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(get(s_.sh4, "id").toString(), QStringLiteral("<no row>"));
        QVERIFY(!get(s_.sh2, "isMainMagistral").toBool());
        const int input = fiders(s_.sh2, 1)[0];
        QVERIFY(get(input, "isConnectionFider").toBool());
        QCOMPARE(getInt(input, "idConnectionToFider"), fiders(s_.sh1, 2)[0]);
        QVERIFY(!get(s_.sh2, "isConnectionMagistral").toBool());
        QVERIFY(nodeOf(s_.sh2));
        QVERIFY(nodeOf(s_.sh3));
    }

    void deletingTheMainSwitchboardEmptiesTheProject()
    {
        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(ProjectBS->TreeView1->Item(TProjectBS::MainShieldIndex));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(bde()->RecordCount(), 0);
        QCOMPARE(bom()->RecordCount(), 0);
        QCOMPARE(journal()->RecordCount(), 0);
        QCOMPARE(treeTexts(), (QStringList{"Проект", " Электрическая сеть", "  Оборудование", " Документы",
                                           "  Спецификация", "  Кабельный журнал"}));
        QVERIFY(!FindShield(s_.sh1));
        QVERIFY(!Equipment->SpResults);  // nothing recalculated
    }

    // Guards a half-done delete: a refusal of the bill of materials midway
    // takes every dataset back and leaves the model and the tree alone.
    void aRefusalMidwayChangesNothing()
    {
        const QStringList rows = BdeClientRows::Dump(bde()), items = BdeClientRows::Dump(bom()), lines = BdeClientRows::Dump(journal()), tree = treeTexts();
        bom()->ReadOnly = true;
        Dialogs::Script script;
        script.Answer(mrYes).Answer(mrOk);
        selectNode(nodeOf(s_.sh2));
        ProjectBS->DeleteEquipment->trigger();
        bom()->ReadOnly = false;
        QCOMPARE(script.Messages().size(), 2);
        QVERIFY(script.Messages()[1].startsWith(QStringLiteral("Ошибка|Щит не удалён, проект не изменён.\n")));
        QCOMPARE(BdeClientRows::Dump(bde()), rows);
        QCOMPARE(BdeClientRows::Dump(bom()), items);
        QCOMPARE(BdeClientRows::Dump(journal()), lines);
        QCOMPARE(treeTexts(), tree);
        QVERIFY(FindShield(s_.sh2) && FindShield(s_.sh3) && FindShield(s_.sh4));
        QVERIFY(OpenProject().Saved());
    }

    void deletingAGroupErasesItAndRewritesTheCurrentLabels()
    {
        // Long currents on screen before, so that a shorter new text must
        // wipe the old one.
        set(s_.sh2, {{"Ip", 123.456789}});
        set(fiders(s_.sh1, 1)[0], {{"Ip", 987.654321}});
        ShieldsForm->RedrawScheme(100, 5, QString());
        const int f = getInt(s_.g21, "idConnectionToFider");
        const int X = getInt(f, "XConnect"), Y = getInt(f, "YConnect");
        QVERIFY(!allWhite(Form2->Image1->Render(QRect(QPoint(X - 10, Y), QPoint(X + 89, Y + 119)))));
        const QStringList oldTexts = {TDrawingShield::ShieldCurrentLabel("Щит2", "ЩР-4", TDrawingShield::CurrentText(123.456789)),
                                      TDrawingShield::ShieldCurrentLabel("Щит1", "ЩР-4", TDrawingShield::CurrentText(987.654321))};
        QVERIFY(ownedItems(s_.g21) > 0);
        // The group's own drawing leaves the picture; what is written after it follows.
        const int before = pictureSize() - ownedItems(s_.g21);
        const Boxes beforeBoxes = labelBoxes();
        const int lamps = bill().value("ЛПО-2х36");

        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(groupNode(s_.g21));
        ProjectBS->DeleteEquipment->trigger();

        QCOMPARE(script.Messages(), QStringList{kGroupQuestion});
        QCOMPARE(get(s_.g21, "id").toString(), QStringLiteral("<no row>"));
        QVERIFY(!groupNode(s_.g21));
        QCOMPARE(bill().value("ЛПО-2х36"), lamps - 4);
        QCOMPARE(journalText(f, "End"), QStringLiteral("<no row>"));
        // The freed feeder is reset.
        QCOMPARE(get(f, "Alias").toString(), QString());
        QVERIFY(!get(f, "isConnectionFider").toBool());
        QCOMPARE(get(f, "KEngineMechanism").toDouble(), 0.1);
        QCOMPARE(get(f, "SpCos").toDouble(), 1.0);
        QCOMPARE(get(f, "PlannedLossVoltage").toDouble(), 5.0);
        QCOMPARE(getInt(s_.sh2, "CountConnectConsumer"), 1);
        // No full redraw: the picture was written on, not replaced.
        QVERIFY(pictureSize() > before);
        QCOMPARE(ownedItems(s_.g21), 0);
        QVERIFY(pictureHasText(QStringLiteral("Гр. 2")));
        QVERIFY(allWhite(Form2->Image1->Render(QRect(QPoint(X - 10, Y), QPoint(X + 89, Y + 119)))));
        QVERIFY(allWhite(Form2->Image1->Render(QRect(QPoint(X + 2, Y - 17), QPoint(X + 97, Y - 1)))));

        // The labels of Щит2 and Щит1 with the currents the run wrote.
        TCanvas* canvas = Form2->Image1->Canvas();
        const QList<QPair<QRect, QString>> boxes = boxesSince(beforeBoxes);
        QCOMPARE(boxes.size(), 2);
        const QList<QPair<int, QString>> expected = {
            {s_.sh2, TDrawingShield::CurrentText(get(s_.sh2, "Ip").toDouble())},
            {s_.sh1, TDrawingShield::CurrentText(get(fiders(s_.sh1, 1)[0], "Ip").toDouble())}};
        for (int k = 0; k < 2; ++k) {
            const int id = expected[k].first;
            const int x = getInt(id, "X"), y = getInt(id, "Y");
            const QString now = TDrawingShield::ShieldCurrentLabel(get(id, "Alias").toString(), "ЩР-4", expected[k].second);
            const int w = std::max(canvas->TextWidth(now), canvas->TextWidth(oldTexts[k]));
            QCOMPARE(boxes[k].second, now);
            QCOMPARE(boxes[k].first, QRect(QPoint(x + 55, y - 14), QPoint(x + 60 + w - 1, y - 1)));
            // Only the new text inside the box: rendered alone on white, the same pixels.
            QImage alone(boxes[k].first.size(), QImage::Format_RGB32);
            alone.fill(Qt::white);
            TCanvas(&alone).TextOut(0, 0, now);
            QCOMPARE(Form2->Image1->Render(boxes[k].first).convertToFormat(QImage::Format_RGB32), alone);
        }
    }

    // Fault guarded: after deleting a group whose name runs past its cell
    // ("Розетка штепсельная с заземлением 16 А"), the tail of the name stayed
    // on the scheme until the next full redraw. Likewise a renamed alias
    // wider than the cell. And: a renamed lighting group's alias was cut to
    // 14 characters though its drawing writes it whole («Гр. Розетки на п…»).
    void deletingAGroupLeavesNoTextOfIt()
    {
        const QString name = QStringLiteral("Розетка штепсельная с заземлением 16 А");
        const QString alias = QStringLiteral("Гр. Розетки на первом этаже");
        set(s_.g21, {{"Name", name}});
        ShieldsForm->RedrawScheme(100, 5, QString());
        EditTreeLabel(groupNode(s_.g21), QStringLiteral("Розетки на первом этаже"));
        const int f = getInt(s_.g21, "idConnectionToFider");
        const int X = getInt(f, "XConnect"), Y = getInt(f, "YConnect");
        // The group stands a grid step below its feeder: its alias at
        // (X + 10, Y + 108), its name at (X + 10, Y + 120), in their column,
        // 77 px up to 3 px before the next group's symbol at X + 90 (the
        // lamp's texts are not cut to 14 characters). Too wide to read
        // condensed into it, each is shortened to the start that reads (and
        // the name's number); the picture keeps the name as the tool tip's
        // text, the project tree the alias.
        const auto drawn = [&](QPoint at) -> const TDrawItem* {
            const TDrawItem* found = nullptr;
            for (const TDrawItem& item : Form2->Image1->Picture()->Items())
                if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect) && item.Points.value(0) == at)
                    found = &item;
            return found;
        };
        const TDrawItem* nameItem = drawn(QPoint(X + 10, Y + 120));
        QVERIFY(nameItem && nameItem->Text.startsWith(QStringLiteral("Розетка")) &&
                nameItem->Text.endsWith(QStringLiteral("… 16 А")));
        QVERIFY(nameItem->Stretch >= TDrawingShield::LegibleStretch);
        QVERIFY(X + 10 + TCanvas::TextWidthOf(nameItem->Text, nameItem->Stretch) <= X + 87);
        const TDrawItem* renamed = drawn(QPoint(X + 10, Y + 108));
        const int room = TDrawingShield::LabelRoom(X + 10, X, 100);
        QVERIFY(TCanvas::StretchToFit(alias, room) < TDrawingShield::LegibleStretch);
        QVERIFY(renamed && renamed->Text.startsWith(QStringLiteral("Гр. Розетки")) &&
                renamed->Text.endsWith(QStringLiteral("…")));
        const int renamedStretch = renamed->Stretch;
        QVERIFY(renamedStretch >= TDrawingShield::LegibleStretch &&
                X + 10 + TCanvas::TextWidthOf(renamed->Text, renamedStretch) <= X + 87);
        // Shortened and condensed as the group's drawing makes it.
        QCOMPARE(renamed->Text, TDrawingShield::LegibleLabel(alias, room));
        QCOMPARE(renamedStretch, TCanvas::StretchToFit(renamed->Text, room));
        QCOMPARE(Form2->Image1->Picture()->HintAt(QPoint(X + 12, Y + 124)), name);
        // Where the whole name would have run, past the group's cell.
        const QRect tail(QPoint(X + 90, Y + 20), QSize(TCanvas::TextWidthOf(name) - 80, TCanvas::TextHeightOf()));

        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(groupNode(s_.g21));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(get(s_.g21, "id").toString(), QStringLiteral("<no row>"));
        QVERIFY(!pictureHasText(QStringLiteral("Розетка ш")));
        QVERIFY(Form2->Image1->Picture()->HintAt(QPoint(X + 12, Y + 124)).isEmpty());
        QVERIFY(!pictureHasText(QStringLiteral("Гр. Роз")));
        QVERIFY(pictureHasText(QStringLiteral("Гр. 2")));
        // Past the group's cell the scheme is what a full redraw gives (the
        // neighbour group's drawing, and nothing of the deleted name).
        const QImage left = Form2->Image1->Render(tail);
        ShieldsForm->RedrawScheme(100, 5, QString());
        QCOMPARE(left, Form2->Image1->Render(tail));
    }

    // Fault guarded: a label rewritten after a change of load took the text on
    // screen to be as wide as the caller's guess; a wider current written
    // before left its tail beside the new label ("Iр 53,8 A ." with a stray
    // mark). The box now covers whatever was written from its corner.
    void aRewrittenLabelCoversTheWiderTextBefore()
    {
        set(fiders(s_.sh1, 1)[0], {{"Ip", 1234567.875}});
        ShieldsForm->RedrawScheme(100, 5, QString());
        const int x = getInt(s_.sh1, "X"), y = getInt(s_.sh1, "Y");
        const QString wide = TDrawingShield::ShieldCurrentLabel("Щит1", "ЩР-4", TDrawingShield::CurrentText(1234567.875));
        QCOMPARE(SchemePrimitives::textAt(*Form2->Image1->Picture(), QPoint(x + 55, y - 14)), wide);
        set(fiders(s_.sh1, 1)[0], {{"Ip", 53.8}});
        // The caller believes every label of the chain showed "1".
        DrawingShield->RedrawCurrentLabels(s_.sh3, QStringLiteral("1"), 0, 100, 0);
        const QString now = TDrawingShield::ShieldCurrentLabel("Щит1", "ЩР-4", TDrawingShield::CurrentText(53.8));
        const QRect label(QPoint(x + 55, y - 14), QSize(TCanvas::TextWidthOf(wide) + 3, 14));
        QImage alone(label.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        TCanvas(&alone).TextOut(0, 0, now);
        QCOMPARE(Form2->Image1->Render(label).convertToFormat(QImage::Format_RGB32), alone);
    }

    // Guards a group whose line's cable was chosen automatically leaving its
    // luminaires on the bill: the choice writes the cable's kind into the
    // group's TableName (as every shipped example holds it), which the
    // deletion read as the consumer's table, taking ElWire record 1 (the
    // group's idConsumerTable) instead of the lamps. The lamps go (4) and the
    // cable by the feeder's line alone (15 m), whatever the row's TableName.
    void deletingAGroupTakesItsConsumerOffWhateverItsTableName_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::newRow("as placed") << "MdbLighting";
        QTest::newRow("after the automatic cable choice") << "ElWire";
        QTest::newRow("after a wire by hand") << "PWire";
    }
    void deletingAGroupTakesItsConsumerOffWhateverItsTableName()
    {
        QFETCH(QString, tableName);
        set(s_.g21, {{"TableName", tableName}, {"idWireTable", 1}, {"LengthRoute", 15}, {"CountCable", 1}});
        TTable* cables = ApplicationData->EWireTable;
        cables->OpenIfClosed();
        cables->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(cables->FindKey({1}));
        const QString cableName = cables->FieldByName("Name")->AsString();
        QMap<QString, int> expected = bill();
        expected["ЛПО-2х36"] -= 4;
        expected[cableName] -= 15;
        expected.removeIf([](auto item) { return item.value() <= 0; });

        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(groupNode(s_.g21));
        ProjectBS->DeleteEquipment->trigger();

        QCOMPARE(get(s_.g21, "id").toString(), QStringLiteral("<no row>"));
        QCOMPARE(bill(), expected);
    }

    // Guards a group left in place when its feeder row is missing.
    void aGroupWithoutItsFeederIsDeletedAllTheSame()
    {
        set(s_.g22, {{"idConnectionToFider", 99999}});
        ShieldsForm->RedrawScheme(100, 5, QString());
        const int before = pictureSize();
        const int owned = ownedItems(s_.g22);
        const int lamps = bill().value("ЛПО-2х36");
        Dialogs::Script script;
        script.Answer(mrYes);
        selectNode(groupNode(s_.g22));
        ProjectBS->DeleteEquipment->trigger();
        QCOMPARE(get(s_.g22, "id").toString(), QStringLiteral("<no row>"));
        QVERIFY(!groupNode(s_.g22));
        QCOMPARE(bill().value("ЛПО-2х36"), lamps - 4);
        QCOMPARE(pictureSize(), before - owned);  // the group's own drawing goes, labels untouched
    }

    void currentLabelsWalkUpTheChain()
    {
        ShieldsForm->RedrawScheme(100, 5, QString());
        const int before = pictureSize();
        Boxes beforeBoxes = labelBoxes();
        DrawingShield->RedrawCurrentLabels(99999, QStringLiteral("1"), 0, 100, 0);
        QCOMPARE(pictureSize(), before);

        // From Щит3 up to Щит1, whose ParentShield is 0: three labels.
        DrawingShield->RedrawCurrentLabels(s_.sh3, QStringLiteral("1"), 0, 100, 0);
        const QList<QPair<QRect, QString>> boxes = boxesSince(beforeBoxes);
        QCOMPARE(boxes.size(), 3);
        QVERIFY(boxes[0].second.startsWith("(Щит3)"));
        QVERIFY(boxes[2].second.startsWith("(Щит1)"));

        // A sectioned switchboard: the section label over its input's connection point.
        const int sec = place("ElBox", 3, nodeOf(s_.sh1));
        connectTo(sec, fiders(s_.sh1, 2)[1], 4);
        QVERIFY(get(sec, "isSection").toBool());
        QCOMPARE(fiders(sec, 1).size(), 2);
        // The section is the one of its outgoing feeder on the main branch.
        const int section = getInt(fiders(sec, 2)[getInt(sec, "IndexFiderMainShield")], "ParentInFiderIndex");
        const int input = fiders(sec, 1)[section];
        set(input, {{"Ip", 42.5}});
        beforeBoxes = labelBoxes();
        DrawingShield->RedrawCurrentLabels(sec, QStringLiteral("7"), 0, 100, 0);
        const QList<QPair<QRect, QString>> sectionBoxes = boxesSince(beforeBoxes);
        QVERIFY(!sectionBoxes.isEmpty());
        const QString text = TDrawingShield::SectionCurrentLabel(section, TDrawingShield::CurrentText(42.5));
        QCOMPARE(sectionBoxes[0].second, text);
        const int xc = getInt(input, "XConnect"), y = getInt(sec, "Y");
        const int w = std::max(Form2->Image1->Canvas()->TextWidth(text),
                               Form2->Image1->Canvas()->TextWidth(TDrawingShield::SectionCurrentLabel(section, "7")));
        QCOMPARE(sectionBoxes[0].first, QRect(QPoint(xc + 5, y - 132), QPoint(xc + 15 + w - 1, y - 121)));
    }

    void fixedNodesKeepTheirTexts()
    {
        TTreeView* tree = ProjectBS->TreeView1;
        EditTreeLabel(tree->Item(tree->Count() - 3), QStringLiteral("Другое"));
        QCOMPARE(tree->Item(tree->Count() - 3)->Text(), QStringLiteral("Документы"));
        EditTreeLabel(tree->Item(0), QStringLiteral("Другое"));
        QCOMPARE(tree->Item(0)->Text(), QStringLiteral("Проект"));
    }

    void renamingASwitchboard()
    {
        ShieldsForm->RedrawScheme(100, 5, QString());
        const Boxes before = labelBoxes();
        EditTreeLabel(nodeOf(s_.sh2), QStringLiteral("A-1"));
        const QString name = QStringLiteral("Щит A-1");
        QCOMPARE(nodeOf(s_.sh2)->Text(), name);
        QCOMPARE(nodeOf(s_.sh2)->Data<RecDataProject>()->Alias, name);
        QCOMPARE(get(s_.sh2, "Alias").toString(), name);
        QCOMPARE(journalText(s_.sh2, "End"), name);                          // its supply
        QCOMPARE(journalText(fiders(s_.sh2, 2)[0], "Begin"), name);          // its group's line
        QCOMPARE(journalText(s_.sh4, "Begin"), name);                        // its trunk member's
        QCOMPARE(journalText(s_.sh3, "Begin"), name);
        const QList<QPair<QRect, QString>> boxes = boxesSince(before);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].second, TDrawingShield::ShieldCurrentLabel(name, "ЩР-4", TDrawingShield::CurrentText(get(s_.sh2, "Ip").toDouble())));
        QCOMPARE(boxes[0].first.topLeft(), QPoint(getInt(s_.sh2, "X") + 55, getInt(s_.sh2, "Y") - 14));

        // A name typed with its prefix keeps it once.
        EditTreeLabel(nodeOf(s_.sh2), QStringLiteral("Щит 2"));
        QCOMPARE(get(s_.sh2, "Alias").toString(), QStringLiteral("Щит 2"));
    }

    void renamingAGroup()
    {
        ShieldsForm->RedrawScheme(100, 5, QString());
        EditTreeLabel(groupNode(s_.g21), QStringLiteral("X"));
        QCOMPARE(groupNode(s_.g21)->Text(), QStringLiteral("Гр. X"));
        QCOMPARE(get(s_.g21, "Alias").toString(), QStringLiteral("Гр. X"));
        QCOMPARE(journalText(getInt(s_.g21, "idConnectionToFider"), "End"), QStringLiteral("Гр. X"));
        QVERIFY(pictureHasText(QStringLiteral("Гр. X")));
    }

    // Fault guarded: a name typed in the tree longer than the alias column
    // (100 characters) was cut there by the dataset without a word. The
    // name with its prefix at the column's length is stored whole; one
    // character more is refused in words (the field, the typed length and
    // the room beside the prefix, 100 − 4 = 96), and the row, its journal
    // row and the node keep the name before.
    void aNameLongerThanTheColumnIsRefusedNotCut_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("typedLength");
        QTest::newRow("a group's name that fits") << true << 96;
        QTest::newRow("a group's name one character too long") << true << 97;
        QTest::newRow("a switchboard's name that fits") << false << 96;
        QTest::newRow("a switchboard's name one character too long") << false << 97;
    }
    void aNameLongerThanTheColumnIsRefusedNotCut()
    {
        QFETCH(bool, group);
        QFETCH(int, typedLength);
        const int row = group ? s_.g21 : s_.sh2;
        const auto node = [&] { return group ? groupNode(row) : nodeOf(row); };
        const auto journalName = [&] {
            return group ? journalText(getInt(row, "idConnectionToFider"), "End") : journalText(row, "End");
        };
        const QString before = get(row, "Alias").toString();
        const QString nodeBefore = node()->Text();
        const QString journalBefore = journalName();
        QString typed = QStringLiteral("Насос циркуляционный ").repeated(5).left(typedLength);
        QCOMPARE(typed.size(), typedLength);
        const QString name = (group ? QStringLiteral("Гр. ") : QStringLiteral("Щит ")) + typed;
        Dialogs::Script script;
        if (typedLength > 96)
            script.Answer(mrOk);
        EditTreeLabel(node(), typed);
        QCOMPARE(script.Pending(), 0);
        if (typedLength == 96) {
            QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
            QCOMPARE(get(row, "Alias").toString(), name);
            QCOMPARE(journalName(), name);
            return;
        }
        QCOMPARE(script.Messages().size(), 1);
        const QString told = script.Messages().first();
        QVERIFY2(told.contains(QStringLiteral("«Название на схеме»: текст из 97 знаков"))
                     && told.contains(QStringLiteral("не больше 96 знаков")),
                 qPrintable(told));
        QCOMPARE(get(row, "Alias").toString(), before);
        QCOMPARE(journalName(), journalBefore);
        QCOMPARE(node()->Text(), nodeBefore);
    }

    void renameNodeByIdShowsTheText()
    {
        ProjectBS->RenameNodeById(s_.sh3, QStringLiteral("Щит Новый"), false);
        QCOMPARE(nodeOf(s_.sh3)->Text(), QStringLiteral("Щит Новый"));
        QCOMPARE(ProjectBS->TreeView1->Selected(), nodeOf(s_.sh3));
        ProjectBS->RenameNodeById(s_.g31, QStringLiteral("Гр. Новая"), true);
        QCOMPARE(groupNode(s_.g31)->Text(), QStringLiteral("Гр. Новая"));
    }

    // A group placed together with its switchboard is taken back by the
    // equipment wizard's rollback: row, bill item, node, count, flags.
    void rollbackTakesBackAPlacedGroup()
    {
        selectNode(groupNode(s_.g22));
        ProjectBS->ConsumerAdded = true;
        Equipment->ShieldPlaced = true;
        const int counter = ProjectBS->ShieldCounter;
        const int connected = getInt(s_.sh2, "CountConnectConsumer");
        AMasterEquipment->RollbackPendingConsumer();
        QVERIFY(!rowIds().contains(s_.g22));
        QVERIFY(!groupNode(s_.g22));
        QVERIFY(groupNode(s_.g21));
        QCOMPARE(ProjectBS->ShieldCounter, counter - 1);
        QCOMPARE(getInt(s_.sh2, "CountConnectConsumer"), connected - 1);
        QVERIFY(!Equipment->ShieldPlaced);
        QVERIFY(!ProjectBS->ConsumerAdded);
    }

    // Inside the wizard the placement flag is clear: the rollback only drops the mark.
    void rollbackKeepsAConfirmedGroup()
    {
        selectNode(groupNode(s_.g22));
        ProjectBS->ConsumerAdded = true;
        Equipment->ShieldPlaced = false;
        AMasterEquipment->RollbackPendingConsumer();
        QVERIFY(rowIds().contains(s_.g22));
        QVERIFY(groupNode(s_.g22));
        QVERIFY(!ProjectBS->ConsumerAdded);
    }

    void exportHandsOverOnlyASwitchboard()
    {
        QList<int> exported;
        ProjectBS->ShieldSchemeExport = [&](int id) {
            exported.append(id);
            return true;
        };
        for (TTreeNode* node : {groupNode(s_.g21), ProjectBS->TreeView1->Item(TProjectBS::NetworkIndex),
                                ProjectBS->TreeView1->Item(0)}) {
            selectNode(node);
            ProjectBS->N10->trigger();
        }
        QCOMPARE(exported, QList<int>());
        selectNode(nodeOf(s_.sh3));
        ProjectBS->N10->trigger();
        QCOMPARE(exported, QList<int>{s_.sh3});
    }

    // The command reaches the real document: one table row per feeder of the
    // board, sixteen cells each from row 3, the alias as the document's name.
    void exportWritesTheSchematicDocument()
    {
        ReportLibrary& library = ReportLibrary::Instance();
        library.CallLog.clear();
        const int feeders = int(fiders(s_.sh3, 1).size() + fiders(s_.sh3, 2).size());
        QCOMPARE(feeders, 4);
        const QString path = objects_->Runtime.Path(QStringLiteral("Щит3.docx"));
        Dialogs::Script script;
        script.AnswerPath(path);
        selectNode(nodeOf(s_.sh3));
        ProjectBS->N10->trigger();

        const QStringList cells = library.CallLog.filter(QRegularExpression(QStringLiteral("^_Report\\(")));
        QCOMPARE(cells.size(), feeders * 16);
        QVERIFY(cells.first().endsWith(QStringLiteral(", \"\", 3, 1)")));
        QVERIFY(cells.last().endsWith(QStringLiteral(", %1, 16)").arg(2 + feeders)));
        QVERIFY(library.CallLog.filter(QStringLiteral("_AddNameShield(")).first().endsWith(QStringLiteral(", \"Щит3\")")));
        QVERIFY(script.Asked().first().initial.endsWith(QStringLiteral("/Щит3.docx")));
        const DocxDocument document = DocxDocument::Read(path);
        QVERIFY(document.ok);
        QCOMPARE(document.tables[0].text(3, 1), QString());
        QVERIFY(document.paragraphs.contains(QStringLiteral("Щит3")));
    }
};

QTEST_MAIN(TestTreeCommands)
#include "tst_TreeCommands.moc"
