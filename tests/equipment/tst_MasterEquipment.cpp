// The equipment installation wizard driven headless over an open project:
// opening and refusals, the kind choice, "OK" painting the new group on the
// scheme picture, closing, the key filter and the edits of group and
// building rows. The catalogue choosers are stood in for by what their "OK"
// does (choice rows, group rows, PendingKind).
#include "boards/Shields.h"
#include "widgets/GridRows.h"
#include "data/OpenProject.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "normbase/RecDataFider.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_GroupRows.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "editing/EquipmentForm.h"
#include "model/ModelSources.h"
#include "platform/Table.h"
#include "scheme/RecDataProject.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/ModelHost.h"
#include "model/NetworkModel.h"
#include "normbase/ImportForm.h"
#include "equipment/Lighting.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/SchemePicture.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"
#include "support/ProjectBaseFile.h"
#include "support/TypedCombo.h"
#include "support/TypedNumberTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace MasterCaptions;

namespace {

TClientDataSet* bde() { return FormBase->BDEClient; }
TcxVerticalGrid* grid() { return AMasterEquipment->cxVerticalGrid1; }
TcxEditorRow* row(const QString& caption) { return dynamic_cast<TcxEditorRow*>(grid()->RowByCaption(caption)); }

using BdeClientRows::Append;

// The design power of the building row the wizard's OK made (-1 without one).
double builtBuildingPp()
{
    double built = -1.0;
    for (bde()->First(); !bde()->Eof(); bde()->Next())
        if (bde()->FieldByName("Type")->AsInteger() == 8)
            built = bde()->FieldByName("Pp")->AsFloat();
    return built;
}

void setField(int id, const char* name, const QVariant& value)
{
    QVERIFY(BdeClientRows::Set(id, {{QString::fromLatin1(name), value}}));
}

// Captions of the rows after the kind combo, in grid order.
QStringList rowsAfterKind()
{
    QStringList out;
    bool after = false;
    for (int i = 0; i < grid()->RowCount(); ++i) {
        if (after)
            out << grid()->RowAt(i)->Caption();
        after = after || grid()->RowAt(i)->Caption() == ConsumerKind;
    }
    return out;
}

TLEquipment* pending() { return AMasterEquipment->PendingGroup(); }

void click(const QRect& r)
{
    QVERIFY(!r.isNull());
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks an item of a combo row through its list, as the user does.
void choose(TcxEditorRow* combo, int item)
{
    QVERIFY(combo);
    click(grid()->ButtonRect(combo));
    QVERIFY(grid()->ListOpen());
    click(grid()->ListItemRect(item));
}

void choose(const QString& caption, int item) { choose(row(caption), item); }

// Types a whole new text into a row and commits it with Enter (a row given
// itself where captions such as "Коэффициент мощности" repeat).
void edit(TcxEditorRow* r, const QString& text)
{
    QVERIFY(r);
    grid()->SetFocusedRow(r);
    QVERIFY(grid()->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void edit(const QString& caption, const QString& text) { edit(row(caption), text); }

TcxEditorRow* named(const QString& name) { return dynamic_cast<TcxEditorRow*>(grid()->RowByName(name)); }

TEShieldPower* building() { return dynamic_cast<TEShieldPower*>(pending()); }

QStringList childCaptions(const QString& caption)
{
    QStringList out;
    TcxCustomRow* parent = grid()->RowByCaption(caption);
    for (int i = 0; parent && i < parent->Count(); ++i)
        out << parent->Rows(i)->Caption();
    return out;
}

template <class Group>
QList<int> tags(const TOwnedList<Group>& groups)
{
    QList<int> out;
    for (const Group* g : groups)
        out << g->Tag;
    return out;
}

void type(const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The program's host with one refusal injected: the bill of materials
// refuses a group's item, the addition's last step, after its cable was
// chosen and written. What the feeder's row held at that moment is kept.
class RefusingBillHost : public TModelHost {
public:
    explicit RefusingBillHost(TModelHost& program) : program_(program) {}
    int CableAtRefusal = -1;
    int FiderRow = 0;

    std::optional<TCalcMethodSwitches> CalcMethod() override { return program_.CalcMethod(); }
    void RunLoadCalculation() override { program_.RunLoadCalculation(); }
    void AdditionStarting() override { program_.AdditionStarting(); }
    void ChooseGroupCable(int shieldId, int fiderRowId) override { program_.ChooseGroupCable(shieldId, fiderRowId); }
    bool KeepsSpecification() override { return program_.KeepsSpecification(); }
    void AddToSpecification(TTable*, const QString&, int) override
    {
        CableAtRefusal = BdeClientRows::Get(FiderRow, "idWireTable").toInt();
        throw std::runtime_error("нет места в спецификации");
    }
    void AddGroupNode(const TGroupTreeNode& node, QString& text, const QString& defaultText) override
    {
        program_.AddGroupNode(node, text, defaultText);
    }
    void DrawOutFiderLabels(TEOutFider* fider, TECustomWire* wire, const QString& previousName) override
    {
        program_.DrawOutFiderLabels(fider, wire, previousName);
    }
    void DrawInFiderLabels(TEInFider* fider, TECustomWire* wire, const QString& previousName) override
    {
        program_.DrawInFiderLabels(fider, wire, previousName);
    }
    void ShieldObjectsRemoved(const std::function<bool(const TEEShield*)>& goes) override
    {
        program_.ShieldObjectsRemoved(goes);
    }
    void NetworkModelCleared() override { program_.NetworkModelCleared(); }

private:
    TModelHost& program_;
};

}  // namespace

// A three-phase pump "М1" appended to the technological editor's list, not yet posted.
static TClientDataSet* appendPump()
{
    TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
    items->Append();
    items->FieldByName("IdText")->SetAsString("М1");
    items->FieldByName("Name")->SetAsString("Насос");
    items->FieldByName("CountPhase")->SetAsInteger(3);
    items->FieldByName("TypeEquipment")->SetAsInteger(1);
    return items;
}

class TestMasterEquipment : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    int main_ = 0, fider1_ = 0, fider2_ = 0, fider3_ = 0;
    static inline Dialogs::Script* script_ = nullptr;  // the script of the wizard's showing

    QString projectBase() const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/Сеть/Сеть.mdb"));
    }

    // "Щит1" (board "ЩРН-12") with its input and three outgoing feeders:
    // QF1 on phase A, QF2 on phase B, QF3 on all three.
    void openProject()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Сеть")));
        ExecuteOnBase(projectBase(), R"(
            INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩРН-12');
            INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "BoxParent",
                "BoxParent_index") VALUES (1, 'Ввод', 1, 3, 123, 1, 0), (2, 'QF1', 2, 1, 1, 1, 1),
                (3, 'QF2', 2, 1, 2, 1, 2), (4, 'QF3', 2, 3, 123, 1, 3);
            INSERT INTO "TWallPlug" ("id", "Name", "PhaseCount") VALUES (5, 'Р1', 1), (6, 'Р3', 3);
        )");
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        main_ = Append({{"Type", ElementType::Shield}, {"Alias", "Щит1"}, {"Name", "ЩРН-12"}, {"TableName", "ElBox"},
                        {"idShieldTable", 1}, {"MainShield", true}, {"CountInFider", 1}, {"CountOutFider", 3},
                        {"X", 100}, {"Y", 400}, {"Ip", 2.5}});
        Append({{"Type", ElementType::Fider}, {"TypeFider", 1}, {"Parent", main_}, {"IndexInFider", 0},
                {"idFiderTable", 1}, {"CountPhase", 3}, {"XConnect", 150}, {"YConnect", 400}, {"Ip", 2.5}});
        const int ids[] = {2, 3, 4};
        int* rows[] = {&fider1_, &fider2_, &fider3_};
        for (int i = 0; i < 3; ++i)
            *rows[i] = Append({{"Type", ElementType::Fider}, {"TypeFider", 2}, {"Parent", main_},
                               {"IndexOutFider", i}, {"idFiderTable", ids[i]}, {"CountPhase", i == 2 ? 3 : 1},
                               {"XConnect", 200 + 100 * i}, {"YConnect", 420}, {"ParentInFiderIndex", 0},
                               {"dcComutation", 7}});
        BuildNetworkModel();
        rebuildTree();
        Form2->NewImage(800, 700);
    }

    void rebuildTree()
    {
        ProjectBS->TreeView1->Clear();
        ShieldsForm->BuildProjectTree(ProjectBS->TreeView1);
    }

    TTreeNode* node(const QString& text)
    {
        return TShieldsForm::FindNodeByText(ProjectBS->TreeView1, text);
    }

    // Opens the wizard on "Щит1" and runs the handler inside it.
    void inWizard(const std::function<void()>& handler)
    {
        Dialogs::Script script;
        script_ = &script;
        script.AnswerModal([&](QWidget*) {
            AMasterEquipment->activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(AMasterEquipment);
            handler();
            return int(mrCancel);
        });
        node("Щит1")->Select();
        AMasterEquipment->ShowWizard();
        QCOMPARE(script.Pending(), 0);
    }

    // «Закрыть» with a group waiting for "OK": «Отменить изменения?» is
    // answered «Да», and the group is dropped.
    static void closeDroppingTheGroup()
    {
        script_->Answer(mrYes);
        AMasterEquipment->CanselButton->click();
    }

    // What a catalogue's "OK" leaves: the choice rows, the group rows of the
    // feeder's phase code and the confirmed kind.
    void chooseSocketType(int socketTypeId)
    {
        auto* sockets = dynamic_cast<TERozetka*>(pending());
        QVERIFY(sockets);
        sockets->idConsumerTable = socketTypeId;
        row(SocketChoice)->SetValue(QStringLiteral("Р1"));
        AddTextRow(grid(), row(SocketChoice), SocketConnection, QStringLiteral("QF1"), true);
        FillMasterGrid(*sockets, sockets->GetConnectionToPhase());
        AMasterEquipment->PendingKind = 7;
    }

    // The rows the Equipment dialog gives the wizard's grid for a group of
    // the type placed on the feeder row.
    void fillGroupRows(int type, int fider)
    {
        auto project = std::make_unique<RecDataProject>();
        project->Type = type;
        TTreeNode* groupNode = ProjectBS->TreeView1->AddChild(nullptr, "Гр. 9");
        groupNode->SetData(std::move(project));
        groupNode->Select();
        TTreeView feeders;
        auto record = std::make_unique<RecDataFider>();
        record->idFiderTable = fider;
        TTreeNode* fiderNode = feeders.AddChild(nullptr, "QF");
        fiderNode->SetData(std::move(record));
        fiderNode->Select();
        grid()->ClearRows();
        grid()->AddCategory()->SetCaption(General);
        Equipment->FillGroupRows(&feeders);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
        openProject();
    }
    void cleanup() { objects_.reset(); }

    void openingListsFreeFeeders()
    {
        inWizard([] {
            TTreeView* tree = AMasterEquipment->TreeView1;
            QCOMPARE(AMasterEquipment->Caption(), WindowCaption);
            QCOMPARE(tree->Count(), 5);
            QCOMPARE(tree->Item(0)->Text(), TreeRoot);
            QCOMPARE(tree->Item(1)->Text(), QString("ЩРН-12"));
            QCOMPARE(tree->Item(2)->Text(), QString("Фидер 2: QF1"));
            QCOMPARE(tree->Selected(), tree->Item(2));
            QCOMPARE(grid()->RowCount(), 2);
            QCOMPARE(grid()->RowAt(0)->Caption(), General);
            QCOMPARE(row(ConsumerKind)->EditProperties()->Items, ConsumerKinds);
            QVERIFY(!row(ConsumerKind)->HasValue());
            // The root and the board carry no feeder: the grid empties.
            tree->Item(1)->Select();
            QCOMPARE(grid()->RowCount(), 0);
            AMasterEquipment->CanselButton->click();
        });
    }

    void refusalsOpenNothing()
    {
        const int group = Append({{"Type", ElementType::SocketGroup}, {"Alias", "Гр. 1"}, {"Parent", main_}});
        const int building = Append({{"Type", 8}, {"Alias", "Щит5"}, {"Parent", main_}});
        Q_UNUSED(group);
        Q_UNUSED(building);
        rebuildTree();
        // Fault guarded: the wizard's command did nothing, without a word,
        // unless a switchboard was selected in the tree. Each refusal says
        // why, and no window opens.
        for (const QString& text : {QString("Гр. 1"), QString("Щит5"), QString("Сеть"), QString("Электрическая сеть"),
                                    QString("Оборудование"), QString("Документы"), QString("Спецификация"),
                                    QString("Кабельный журнал")}) {
            Dialogs::Script told;
            told.Answer(mrOk);
            QVERIFY2(node(text), qPrintable(text));
            node(text)->Select();
            AMasterEquipment->ShowWizard();
            const QString why = text == "Щит5"
                                    ? "|К нагрузке здания «Щит5» оборудование не подключить: она питается как один "
                                      "потребитель. Выберите в дереве проекта щит."
                                    : "|Выберите в дереве проекта щит, к которому подключить оборудование.";
            QCOMPARE(told.Messages(), QStringList{why});
            QCOMPARE(told.Asked().size(), 1);
        }
        // Every feeder connected: the refusal, and no window.
        for (int id : {fider1_, fider2_, fider3_})
            setField(id, "isConnectionFider", true);
        Dialogs::Script script;
        script.Answer(mrOk);
        node("Щит1")->Select();
        AMasterEquipment->ShowWizard();
        QCOMPARE(script.Asked().size(), 1);
        QCOMPARE(script.Asked()[0].text, NoFreeFider);
        QCOMPARE(script.Asked()[0].caption, QString());
        QCOMPARE(script.Asked()[0].buttons, Dialogs::mbOK);
        QCOMPARE(script.Asked()[0].icon, Dialogs::mtNone);
    }

    void kindChoiceBuildsItsRows()
    {
        inWizard([] {
            choose(ConsumerKind, 0);
            QCOMPARE(rowsAfterKind(), QStringList({SocketUnitPower, SocketChoice}));
            QCOMPARE(row(SocketUnitPower)->Value(), QString("0,1"));
            QCOMPARE(row(SocketChoice)->EditProperties()->Kind, TcxEditorKind::Button);
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            QVERIFY(sockets);
            QCOMPARE(sockets->UnitPower, 0.1);
            QCOMPARE(AMasterEquipment->PendingKind, -1);

            AMasterEquipment->resize(700, 520);
            choose(ConsumerKind, 1);
            QCOMPARE(rowsAfterKind(), QStringList({LampChoice}));
            QVERIFY(IsExactClass(pending(), "TELamp"));
            // Fault: the window dropped to 580 × 430 whatever size the user gave it.
            QCOMPARE(AMasterEquipment->size(), QSize(700, 520));

            choose(ConsumerKind, 3);
            QCOMPARE(AMasterEquipment->PendingKind, 8);
            QVERIFY(IsExactClass(pending(), "TEShieldPower"));
            QCOMPARE(row(BuildingLoads)->Value(), BuildingKinds[0]);
            QCOMPARE(row(UseKoTable)->Value(), Yes);
            QCOMPARE(row(KoTables)->Value(), KoTableKinds[0]);
            closeDroppingTheGroup();
        });
    }

    // The group «OK» installs is drawn by the scheme brought to the rows,
    // the labels' one writer: its line and symbol, and the board's current
    // label as a run of the rows writes it (an in-place drawing left a
    // trunk's runs naming the cable the load run's automatic choice had
    // replaced).
    void okDrawsTheGroupByTheSchemeBroughtToTheRows()
    {
        struct ShowingHost : TSchemeHost {
            int Redraws = 0;
            bool SchemeShows() override { return true; }
            void RedrawScheme() override
            {
                ++Redraws;
                ShieldsForm->RedrawScheme(100, 5, QString());
            }
        } host;
        SetSchemeHost(&host);
        const auto noHost = qScopeGuard([] { SetSchemeHost(nullptr); });
        ShieldsForm->RedrawScheme(100, 5, QString());
        const TPicture* picture = Form2->Image1->Picture();
        QVERIFY(picture);
        OpenProject().SetModified(false);
        OpenProject().SetSaved(true);
        const int rows = bde()->RecordCount();
        inWizard([&] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            QCOMPARE(rowsAfterKind(),
                     QStringList({SocketUnitPower, SocketChoice, SocketConnection, GroupName, CableLength, SocketsA}));
            edit(CableLength, "5");
            // The feeder at (200, 420); the group hangs at (200, 500).
            QCOMPARE(picture->PixelColor(200, 460), QColor(Qt::white));
            QCOMPARE(picture->PixelColor(196, 421), QColor(Qt::white));
            AMasterEquipment->Button1->click();
            QCOMPARE(host.Redraws, 1);
            QVERIFY(!SchemePicture->Stale());
            picture = Form2->Image1->Picture();

            QCOMPARE(bde()->RecordCount(), rows + 1);
            bde()->SetIndexFieldNames("id");
            QVERIFY(bde()->FindKey({fider1_}));
            const int group = bde()->FieldByName("idConnectionToFider")->AsInteger();
            QVERIFY(bde()->FindKey({group}));
            QCOMPARE(bde()->FieldByName("Type")->AsInteger(), int(ElementType::SocketGroup));
            QCOMPARE(bde()->FieldByName("XConnect")->AsInteger(), 200);
            QCOMPARE(bde()->FieldByName("YConnect")->AsInteger(), 500);

            const QVector<TDrawItem>& after = picture->Items();
            // The line from the feeder down to the group, the arrowhead at the feeder.
            for (int y = 426; y < 500; y += 7)
                QCOMPARE(picture->PixelColor(200, y), QColor(Qt::black));
            QCOMPARE(picture->PixelColor(196, 421), QColor(Qt::black));
            // The group's symbol below its connection point.
            bool symbol = false;
            for (int y = 500; y < 600 && !symbol; ++y)
                for (int x = 180; x < 220 && !symbol; ++x)
                    symbol = picture->PixelColor(x, y) != QColor(Qt::white);
            QVERIFY(symbol);
            // The switchboard's current label, as the redraw writes it.
            bool label = false;
            for (const TDrawItem& item : after)
                label = label || item.Text.startsWith(QStringLiteral("(Щит1)  ЩРН-12 Iр "));
            QVERIFY(label);

            // The node under the board, the feeder gone, the next one chosen.
            TTreeNode* added = ProjectBS->TreeView1->Selected();
            QCOMPARE(added->Parent(), node("Щит1"));
            QCOMPARE(added->Data<RecDataProject>()->idConsumer, group);
            QCOMPARE(AMasterEquipment->TreeView1->Count(), 4);
            QCOMPARE(AMasterEquipment->TreeView1->Selected()->Text(), QString("Фидер 3: QF2"));
            QCOMPARE(grid()->RowCount(), 2);
            QVERIFY(Form1->SaveButton->isEnabled());
            QVERIFY(!OpenProject().Saved());

            // Nothing confirmed, or a kind that is not the pending object's: nothing installed.
            const int now = bde()->RecordCount();
            AMasterEquipment->Button1->click();
            choose(ConsumerKind, 1);
            AMasterEquipment->PendingKind = 7;
            AMasterEquipment->Button1->click();
            QCOMPARE(bde()->RecordCount(), now);
            closeDroppingTheGroup();
        });
    }

    // Sound behaviour: a refused addition leaves the project as it was and the
    // wizard on that feeder with its pending group, ready for another "OK".
    void refusedAdditionKeepsTheWizardOnTheFeeder()
    {
        const int rows = bde()->RecordCount();
        inWizard([this, rows] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            edit(CableLength, "5");
            sockets->idFiderTable = 99;  // no such feeder on the switchboard: the connection refuses
            AMasterEquipment->Button1->click();
            QCOMPARE(bde()->RecordCount(), rows);
            QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());
            QVERIFY(AMasterEquipment->isVisible());
            QCOMPARE(AMasterEquipment->PendingKind, 7);
            QCOMPARE(AMasterEquipment->TreeView1->Selected()->Text(), QString("Фидер 2: QF1"));
            QCOMPARE(pending(), sockets);
            closeDroppingTheGroup();
        });
    }

    // Fault guarded: a refused addition put back the feeder's route in the
    // model but kept the cable the automatic choice had written on it (the
    // rows went back, the feeder's object kept ВВГнг and its record). The
    // refusal is injected at the bill's item, after the cable was chosen:
    // the rows and the model are as before the "OK", the model the one a
    // fresh build of those rows makes.
    void refusedAdditionTakesBackItsCable()
    {
        AdjustmentProjectForm->CheckBox1->setChecked(true);
        AdjustmentProjectForm->RadioButton1->setChecked(true);
        AdjustmentProjectForm->ConsumerWireMark = 1;  // ВВГнг of the shipped base
        AdjustmentProjectForm->ShieldWireMark = 1;
        TModelHost& program = ModelHost();
        RefusingBillHost host(program);
        host.FiderRow = fider1_;
        SetModelHost(&host);
        const auto restore = qScopeGuard([&program] { SetModelHost(&program); });
        const int rows = bde()->RecordCount();
        auto fields = [this] {
            QVariantMap values;
            for (const char* name :
                 {"idWireTable", "TableName", "LengthRoute", "idConnectionToFider", "isConnectionFider"})
                values.insert(name, BdeClientRows::Get(fider1_, name));
            return values;
        };
        const QVariantMap before = fields();
        inWizard([&] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            edit(CableLength, "5");
            script_->Answer(mrOk);  // «Потребитель не добавлен» with the reason
            AMasterEquipment->Button1->click();
            QVERIFY(host.CableAtRefusal > 0);  // the cable was on the row when the addition was refused
            QCOMPARE(bde()->RecordCount(), rows);
            QCOMPARE(fields(), before);
            auto* fider = dynamic_cast<TEOutFider*>(FindFiderInModel(fider1_));
            QVERIFY(fider);
            QCOMPARE(fider->idWireTable, before.value("idWireTable").toInt());
            QCOMPARE(fider->TableName, before.value("TableName").toString());
            QCOMPARE(fider->LengthRoute, before.value("LengthRoute").toDouble());
            QVERIFY(!fider->ElWire && !fider->PWire && !fider->Consumer);
            QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());
            QCOMPARE(pending(), sockets);  // the wizard keeps its group for another try
            closeDroppingTheGroup();
        });
    }

    // A three-phase socket type on a feeder of all three phases is counted
    // once; a bad count makes every phase 1, after the conversion message,
    // and the row keeps the text.
    void threePhaseSocketsAreCountedOnce()
    {
        inWizard([this] {
            AMasterEquipment->TreeView1->Item(4)->Select();  // QF3, phases 123
            choose(ConsumerKind, 0);
            chooseSocketType(6);
            QCOMPARE(rowsAfterKind(), QStringList({SocketUnitPower, SocketChoice, SocketConnection, GroupName,
                                                   CableLength, MasterCaptions::Sockets}));
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            edit(MasterCaptions::Sockets, "4");
            QCOMPARE(QList<int>({sockets->CountLampA, sockets->CountLampB, sockets->CountLampC}),
                     QList<int>({4, 4, 4}));
            // A count that is no whole number is told, once, and the count
            // keeps its value.
            const qsizetype told = script_->Messages().size();
            script_->Answer(mrOk);
            edit(MasterCaptions::Sockets, "abc");
            QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages().mid(told), MasterCaptions::Sockets, "abc"));
            QCOMPARE(QList<int>({sockets->CountLampA, sockets->CountLampB, sockets->CountLampC}),
                     QList<int>({4, 4, 4}));
            QCOMPARE(row(MasterCaptions::Sockets)->Value(), QString("4"));
            closeDroppingTheGroup();
        });
    }

    // The catalogue buttons open their chooser only while nothing is chosen
    // and rebuild it after a change of the normative base.
    void catalogueButtons()
    {
        inWizard([this] {
            choose(ConsumerKind, 1);
            TFormBase::BaseChanged = true;
            TImportBaseForm::LightingChanged = true;
            script_->AnswerModal([](QWidget* w) {
                return w == LightingForm ? int(mrCancel) : int(mrAbort);
            });
            AMasterEquipment->LampChoiceButtonClick();
            QCOMPARE(script_->Asked().last().window, QString("LightingForm"));
            QVERIFY(!TImportBaseForm::LightingChanged);
            QVERIFY(TFormBase::BaseChanged);  // the socket chooser rebuilds too
            QVERIFY(LightingForm->TreeView1->Count() > 0);
            row(LampChoice)->SetValue("ЛПО");
            const int asked = script_->Asked().size();
            AMasterEquipment->LampChoiceButtonClick();
            QCOMPARE(script_->Asked().size(), asked);

            choose(ConsumerKind, 0);
            script_->AnswerModal([](QWidget*) { return int(mrCancel); });
            AMasterEquipment->SocketChoiceButtonClick();
            QCOMPARE(script_->Asked().last().window, QString("RozetkaForm"));
            QVERIFY(!TFormBase::BaseChanged);
            chooseSocketType(5);
            AMasterEquipment->SocketChoiceButtonClick();
            QCOMPARE(script_->Asked().size(), asked + 1);
            closeDroppingTheGroup();
        });
    }

    void closeDropsWhatWasNotConfirmed_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("«Закрыть»") << false;
        // Fault guarded: Esc left the wizard open.
        QTest::newRow("Esc on the feeder tree") << true;
    }
    // Fault guarded: a socket group filled in was dropped by one Esc
    // without a word. «Отменить изменения?» comes first: «Нет» keeps the
    // wizard open on the group, «Да» drops it.
    void closeDropsWhatWasNotConfirmed()
    {
        QFETCH(bool, byEsc);
        const int rows = bde()->RecordCount();
        inWizard([this, byEsc] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            SpParameterForm->Confirmed = true;
            SpTechnoParameterForm->Confirmed = true;
            const auto leave = [byEsc] {
                if (byEsc)
                    QTest::keyClick(AMasterEquipment->TreeView1, Qt::Key_Escape);
                else
                    AMasterEquipment->CanselButton->click();
            };
            script_->Answer(mrNo).Answer(mrYes);
            leave();
            QVERIFY(AMasterEquipment->isVisible());
            QCOMPARE(AMasterEquipment->PendingKind, 7);
            QCOMPARE(row(SocketChoice)->Value(), QStringLiteral("Р1"));
            QVERIFY(SpParameterForm->Confirmed);
            leave();
            QVERIFY(!AMasterEquipment->isVisible());
            const QString question = AMasterEquipment->windowTitle() + "|Отменить изменения?";
            QCOMPARE(script_->Messages(), (QStringList{question, question}));
        });
        QCOMPARE(AMasterEquipment->PendingKind, -1);
        QVERIFY(!SpParameterForm->Confirmed);
        QVERIFY(!SpTechnoParameterForm->Confirmed);
        inWizard([] {
            AMasterEquipment->Button1->click();
            AMasterEquipment->CanselButton->click();
        });
        QCOMPARE(bde()->RecordCount(), rows);
    }

    // Fault guarded: "OK" laid a group whose length was never given as 1 m,
    // without a word. It is refused with the conversion message and the
    // wizard stays on the feeder; once a length is given, that is laid.
    void okRefusesAGroupWithoutItsLength()
    {
        const int rows = bde()->RecordCount();
        inWizard([this, rows] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            script_->Answer(mrOk);
            AMasterEquipment->Button1->click();
            QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages(), CableLength, QString()));
            QCOMPARE(bde()->RecordCount(), rows);
            QCOMPARE(AMasterEquipment->PendingKind, 7);
            edit(CableLength, "18,5");
            AMasterEquipment->Button1->click();
            QCOMPARE(bde()->RecordCount(), rows + 1);
            // A building load starts at 1 m in the model: no less refused.
            choose(ConsumerKind, 3);
            const qsizetype told = script_->Messages().size();
            script_->Answer(mrOk);
            AMasterEquipment->Button1->click();
            QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages().mid(told), CableLength, QString()));
            QCOMPARE(bde()->RecordCount(), rows + 1);
            closeDroppingTheGroup();
        });
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({fider1_}));
        QCOMPARE(bde()->FieldByName("LengthRoute")->AsFloat(), 18.5);
    }

    // Fault guarded: an 18,5 m route typed here was cut to 18 m in the
    // feeder's row; the journal, rebuilt from that row on every open, then
    // showed 18 m and the next save wrote "18". Every row, the model, the
    // journal and the bill of materials (rounded up: 19 m) keep it, and a
    // save after a reopen writes the packets it read.
    // The program writes its numbers in Russian whatever the environment's
    // locale (the test runs under the C locale of its environment).
    void routeKeptThroughSaveAndReopen()
    {
        ExecuteOnBase(projectBase(), R"(
            INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (1, 'ВВГнг', 0.66);
            INSERT INTO "ElWire" ("id", "Name", "SpecDescription", "Manufacturer", "AmountVeins", "AmountVeinsPEN",
                "CountAndSection", "wireMark") VALUES (1, 'ВВГнг 3х1,5', 'Кабель', 'З1', 3, 0, '3х1,5', 1);
        )");
        inWizard([this] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            edit(CableLength, "18,5");
            AMasterEquipment->Button1->click();
            AMasterEquipment->CanselButton->click();
        });
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({fider1_}));
        const int group = bde()->FieldByName("idConnectionToFider")->AsInteger();
        const auto route = [](int id) {
            bde()->SetIndexFieldNames("id");
            return bde()->FindKey({id}) ? bde()->FieldByName("LengthRoute")->AsFloat() : -1.0;
        };
        const auto modelRoute = [this] {
            auto* fider = dynamic_cast<TEOutFider*>(FindFider(FindShield(main_), fider1_));
            return fider ? fider->LengthRoute : -1.0;
        };
        QCOMPARE(route(group), 18.5);
        QCOMPARE(route(fider1_), 18.5);
        QCOMPARE(modelRoute(), 18.5);
        // The cable a choice would have written into the feeder's row.
        setField(fider1_, "TableName", "ElWire");
        setField(fider1_, "idWireTable", 1);
        setField(fider1_, "CountCable", 1);

        const QString file = OpenProject().FileName;
        // Saved, then File > Open: the journal and the cable rows of the
        // bill of materials are built anew from the rows on every open.
        const auto saveAndReopen = [&file] {
            Dialogs::Script script;
            QVERIFY(Form1->SaveAndMarkProject());
            script.AnswerPath(file);
            Form1->Open1Click();
            QCOMPARE(script.Messages(), QStringList());
            QVERIFY(Form1->ProjectOpen());
        };
        // The packets as saved, their save stamp left out.
        const auto packets = [&file] {
            const QFileInfo info(file);
            QStringList out;
            for (const QString& suffix : {".xml", "Cable.xml", "Specification.xml"}) {
                QFile f(info.absolutePath() + '/' + info.completeBaseName() + suffix);
                if (!f.open(QIODevice::ReadOnly))
                    return QStringList{"<unread " + suffix + ">"};
                QByteArray bytes = f.readAll();
                const QByteArray stamp = TClientDataSet::PacketSaveStampOf(bytes);
                if (!stamp.isEmpty())
                    bytes.replace(stamp, QByteArray());
                out << QString::fromLatin1(bytes.toBase64());
            }
            return out;
        };
        saveAndReopen();
        QCOMPARE(route(group), 18.5);
        QCOMPARE(route(fider1_), 18.5);
        QCOMPARE(modelRoute(), 18.5);
        TClientDataSet* journal = BaseData->CableJournalClient;
        journal->SetIndexFieldNames("id");
        QVERIFY(journal->FindKey({fider1_}));
        QCOMPARE(journal->FieldByName("Length")->AsString(), QString("18,5"));
        TClientDataSet* bill = BaseData->SpecificationClient;
        bill->SetIndexFieldNames("Name");
        QVERIFY(bill->FindKey({QString("ВВГнг 3х1,5")}));
        QCOMPARE(bill->FieldByName("Count")->AsInteger(), 19);

        saveAndReopen();
        const QStringList once = packets();
        saveAndReopen();
        QCOMPARE(packets(), once);
        // The element packet holds the route as typed, in group and feeder rows.
        QVERIFY(QByteArray::fromBase64(once[0].toLatin1()).count("LengthRoute=\"18.5\"") >= 2);
    }

    // Fault guarded: «1e9» was taken as a socket's power, and typed key by
    // key into the length the «e» was dropped and it became 19 m; 0 and -5
    // in the power became 0,1 kW without a word. Both fields of a socket
    // group, typed key by key as a user types, take the table's 18,5 in
    // either separator and refuse the rest naming the field and the text,
    // the row and the group keeping their values.
    void socketPowerAndLengthInputs_data() { TypedNumberTable::AddRows(); }
    void socketPowerAndLengthInputs()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        inWizard([this, typed, taken] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            QVERIFY(sockets);
            edit(CableLength, "7");
            edit(SocketUnitPower, "0,3");
            const bool accepted = TypedNumberTable::Taken(taken);
            for (const QString& caption : {CableLength, SocketUnitPower}) {
                const QStringList before = script_->Messages();
                if (!accepted)
                    script_->Answer(mrOk);
                click(grid()->ValueRect(row(caption)));
                auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
                QVERIFY(editor);
                editor->clear();
                type(typed);
                QCOMPARE(grid()->EditText(), typed);
                QTest::keyClick(editor, Qt::Key_Return);
                const QStringList told = script_->Messages().mid(before.size());
                if (accepted)
                    QCOMPARE(told, QStringList());
                else
                    QVERIFY2(TypedNumberTable::IsOneRefusal(told, caption, typed), qPrintable(told.join('\n')));
            }
            QCOMPARE(sockets->LengthRoute, accepted ? taken : 7.0);
            QCOMPARE(sockets->UnitPower, accepted ? taken : 0.3);
            if (!accepted) {
                QCOMPARE(row(CableLength)->Value(), QString("7"));
                QCOMPARE(row(SocketUnitPower)->Value(), QString("0,3"));
            }
            closeDroppingTheGroup();
        });
    }

    void groupRowEdits()
    {
        inWizard([this] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            AddTextRow(grid(), grid()->RowByCaption(General), SocketKo, QString(), false);
            auto* sockets = dynamic_cast<TERozetka*>(pending());
            QVERIFY(sockets);

            edit(SocketsA, "4");
            QCOMPARE(sockets->CountLampA, 4);
            // Fault guarded: an empty length, or none above zero, became 1 m
            // without a word. It is told, and length and counts keep their values.
            for (const QString& bad : {QString(""), QString("0"), QString("-5")}) {
                edit(SocketsA, "4");
                edit(CableLength, "7");
                const qsizetype before = script_->Messages().size();
                script_->Answer(mrOk);
                edit(CableLength, bad);
                QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages().mid(before), CableLength, bad));
                QCOMPARE(row(CableLength)->Value(), QString("7"));
                QCOMPARE(row(SocketsA)->Value(), QString("4"));
                QCOMPARE(sockets->LengthRoute, 7.0);
                QCOMPARE(sockets->CountLampA, 4);
            }
            // A count below 1 is refused naming the row (the counts started
            // again from 1 without a word); the length is no count and stays.
            script_->Answer(mrOk);
            edit(SocketsA, "0");
            QVERIFY(TypedNumberTable::IsOneRefusal(script_->Messages().mid(script_->Messages().size() - 1), SocketsA, "0"));
            QCOMPARE(row(SocketsA)->Value(), QString("4"));
            QCOMPARE(sockets->CountLampA, 4);
            QCOMPARE(row(CableLength)->Value(), QString("7"));
            QCOMPARE(sockets->LengthRoute, 7.0);
            // Fault guarded: a text that is no number became 1 after its
            // message; it is told once and the length and counts keep their values.
            for (const QString& bad : {QString("abc"), QString("1e999")}) {
                edit(SocketsA, "4");
                edit(CableLength, "7");
                const qsizetype before = script_->Messages().size();
                script_->Answer(mrOk);
                edit(CableLength, bad);
                QCOMPARE(script_->Messages().size() - before, 1);
                QCOMPARE(row(CableLength)->Value(), QString("7"));
                QCOMPARE(row(SocketsA)->Value(), QString("4"));
                QCOMPARE(sockets->LengthRoute, 7.0);
                QCOMPARE(sockets->CountLampA, 4);
            }
            edit(SocketsA, "3");
            edit(CableLength, "12,5");
            QCOMPARE(sockets->LengthRoute, 12.5);
            QCOMPARE(row(SocketsA)->Value(), QString("3"));
            // A count is a whole number: 2,5 is refused with a message, and
            // the count and length keep their values.
            script_->Answer(mrOk);
            edit(SocketsA, "2,5");
            QVERIFY(script_->Messages().last().startsWith("|«" + SocketsA + "»: \"2,5\" не является целым числом."));
            QCOMPARE(row(SocketsA)->Value(), QString("3"));
            QCOMPARE(sockets->CountLampA, 3);
            QCOMPARE(sockets->LengthRoute, 12.5);

            edit(SocketUnitPower, "0,3");
            QCOMPARE(sockets->UnitPower, 0.3);
            sockets->idConsumerTable = 6;  // a three-phase socket type
            edit(SocketUnitPower, "0,6");
            edit(SocketUnitPower, "0,3");
            QCOMPARE(sockets->UnitPower, 0.1);
            QCOMPARE(row(SocketUnitPower)->Value(), QString("0,3"));

            // A factor above 1 is refused naming the row (it became 1).
            const double kc = sockets->Kc;
            script_->Answer(mrOk);
            edit(SocketKo, "1,2");
            QVERIFY(script_->Messages().last().startsWith("|«" + SocketKo + "»: \"1,2\" вне допустимого."));
            QCOMPARE(sockets->Kc, kc);
            QCOMPARE(row(SocketKo)->Value(), QString());
            edit(SocketKo, "0,7");
            QCOMPARE(sockets->Kc, 0.7);

            edit(GroupName, "Насосная");
            QCOMPARE(sockets->Caption, QString("Гр. Насосная"));
            edit(GroupName, "Гр. Котельная");
            QCOMPARE(sockets->Caption, QString("Гр. Котельная"));
            // Fault guarded: a name longer than its alias holds with the
            // prefix was stored cut without a word (97 typed: «Гр. » and 96
            // kept; 120 beginning with the prefix: 100 kept). It is refused
            // in the words of the project tree, and the name stays; one that
            // fits goes whole. The alias holds 100 characters.
            const struct {
                QString typed;
                int room;  // 0: fits
            } names[] = {{QString(97, u'ж'), 96}, {"Гр. " + QString(116, u'ж'), 100},
                         {QString(96, u'ж'), 0}, {"Гр. " + QString(96, u'ж'), 0}};
            for (const auto& name : names) {
                const QString before = sockets->Caption;
                const qsizetype told = script_->Messages().size();
                if (name.room > 0)
                    script_->Answer(mrOk);
                edit(GroupName, name.typed);
                const QStringList said = script_->Messages().mid(told);
                if (name.room == 0) {
                    QCOMPARE(said, QStringList());
                    QCOMPARE(sockets->Caption, TProjectBS::WithNamePrefix("Гр. ", name.typed));
                    continue;
                }
                QCOMPARE(said, QStringList{"|" + Messages::TooLongText(GroupName, int(name.typed.size()), name.room)});
                QCOMPARE(sockets->Caption, before);
                QVERIFY(row(GroupName)->Value() != name.typed);
            }
            edit(GroupName, "Гр. Котельная");
            // A commit without a change stores nothing.
            sockets->Caption = "unchanged";
            edit(GroupName, "Гр. Котельная");
            QCOMPARE(sockets->Caption, QString("unchanged"));
            closeDroppingTheGroup();
        });
    }

    // The building rows as the building pages name and tag them.
    void buildingRowEdits()
    {
        inWizard([this] {
            choose(ConsumerKind, 3);
            auto* building = dynamic_cast<TEShieldPower*>(pending());
            QVERIFY(building);
            auto house = std::make_unique<TEHouse>();
            house->Tag = 1;
            TEHouse* flats = building->Houses.Add(std::move(house));
            building->PublicBuildings = std::make_unique<TEPublicBuildings>();
            auto line = std::make_unique<TELinesPower4>();
            TELinesPower4* line4 = line.get();
            building->PublicBuildings->Lines[std::size_t(TEPublicBuildings::LineIndex(4))] = std::move(line);
            TcxCustomRow* kind = grid()->RowByCaption(ConsumerKind);
            AddTextRow(grid(), kind, PlanName, QString(), false);
            TcxCustomRow* flatsRow = grid()->RowByCaption(FlatLoads);
            AddTextRow(grid(), flatsRow, "Коэффициент мощности", QString(), false)->Name = CosHouse;
            TcxEditorRow* area = AddTextRow(grid(), flatsRow, "Площадь квартиры кв.м", "60", false);
            area->Name = AreaHouse + "2";
            area->Tag = 2;
            AddTextRow(grid(), flatsRow, "Доля", "100", false)->Name = SharePower4;

            edit(PlanName, "7А");
            QCOMPARE(building->Name, QString("Щит 7А"));
            QCOMPARE(row(PlanName)->Value(), QString("7А"));

            const auto cosRow = [] { return dynamic_cast<TcxEditorRow*>(grid()->RowByName(CosHouse)); };
            edit(cosRow(), "0,95");
            QCOMPARE(building->FlatsCos, 0.95);
            // A factor out of (0; 1] is refused naming the row (0 became 1).
            for (const QString& bad : {QString("1,3"), QString("0")}) {
                script_->Answer(mrOk);
                edit(cosRow(), bad);
                QVERIFY(script_->Messages().last().startsWith("|«Коэффициент мощности»: \"" + bad + "\" вне допустимого."));
                QCOMPARE(cosRow()->Value(), QString("0,95"));
                QCOMPARE(building->FlatsCos, 0.95);
            }

            TcxEditorRow* share = dynamic_cast<TcxEditorRow*>(grid()->RowByName(SharePower4));
            edit("Доля", "90");
            QCOMPARE(line4->SharePercent, 90.0);
            QCOMPARE(share->Count(), 1);
            QCOMPARE(share->Rows(0)->Caption(), BigMotors);
            QCOMPARE(static_cast<TcxEditorRow*>(share->Rows(0))->Value(), No);
            edit("Доля", "50");
            QCOMPARE(line4->SharePercent, 50.0);
            QCOMPARE(share->Count(), 0);
            edit("Доля", "120");
            QCOMPARE(line4->SharePercent, 50.0);
            QCOMPARE(share->Value(), QString("50"));
            QCOMPARE(share->Count(), 0);

            // No category II group has tag 2: nothing is stored.
            edit(area, "75");
            QCOMPARE(flats->FlatArea, 0.0);
            closeDroppingTheGroup();
        });
    }

    // The residential page as the switchboard-with-load kind builds it.
    void residentialPage()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            QVERIFY(b);
            QCOMPARE(childCaptions(ConsumerKind), QStringList({PlanName, CableLength}));
            QVERIFY(!row(PlanName)->HasValue());
            QVERIFY(!row(CableLength)->HasValue());
            QCOMPARE(childCaptions(BuildingLoads), QStringList({FlatLoads, AddLiftLoads, AddSanitaryLoads}));
            QCOMPARE(childCaptions(FlatLoads), QStringList({AddEliteFlatLoads, AddFlatLoads, UseKoTable}));
            QCOMPARE(childCaptions(UseKoTable), QStringList({KoTables}));
            QCOMPARE(childCaptions(EliteFlatLoads), QStringList({PowerFactor, AddEliteFlats, UseEliteKcTable}));
            QCOMPARE(childCaptions(FlatLoadsII), QStringList({PowerFactor, AddFlats, UseSpecificLoadTable}));
            QCOMPARE(childCaptions(UseSpecificLoadTable), QStringList());

            // Category I: one group, tag 1, empty rows, no delete button.
            QCOMPARE(tags(b->EliteHouses), QList<int>({1}));
            QVERIFY(b->EliteHouses[0]->UseSpTable);
            TcxEditorRow* power = named(PowerEliteHouse + "1");
            QVERIFY(power && named(CountEliteHouse + "1"));
            QCOMPARE(power->Caption(), QString("Заявленная мощность одной квартиры, кВт"));
            QCOMPARE(power->Tag, 1);
            QVERIFY(!power->HasValue());
            QVERIFY(!named(CountEliteHouse + "1")->HasValue());
            QCOMPARE(power->EditProperties()->Kind, TcxEditorKind::Text);
            QCOMPARE(named(CosEliteHouse)->Parent()->Caption(), EliteFlatLoads);
            // Category II: one group, tag 1, "60" and "1", no delete button.
            QCOMPARE(tags(b->Houses), QList<int>({1}));
            TcxEditorRow* area = named(AreaHouse + "1");
            QVERIFY(area && named(CountHouse + "1"));
            QCOMPARE(area->Caption(), QString("Площадь квартиры кв.м"));
            QCOMPARE(area->Value(), QString("60"));
            QCOMPARE(area->Tag, 1);
            QCOMPARE(area->EditProperties()->Kind, TcxEditorKind::Text);
            QCOMPARE(named(CountHouse + "1")->Value(), QString("1"));
            QCOMPARE(named(CountHouse + "1")->Tag, 1);
            // The group's own table 6.1 under its area, as the group holds it.
            QCOMPARE(childCaptions(FlatArea), QStringList({FlatCount, SpecificLoadTable}));
            QCOMPARE(named(TableHouse + "1")->Value(), SpecificLoadTables[0]);
            QCOMPARE(named(TableHouse + "1")->Tag, 1);
            QCOMPARE(b->Houses[0]->SpTableName, SpecificLoadTableFiles[0]);
            QCOMPARE(named(CosHouse)->Parent()->Caption(), FlatLoadsII);

            // Lifts up to 12 floors on, 12 and more off; sanitary equipment on.
            QCOMPARE(childCaptions(AddLiftLoads), QStringList({AddLifts12, AddLifts13}));
            QCOMPARE(row(AddLifts12)->Value(), Yes);
            QCOMPARE(row(AddLifts13)->Value(), No);
            QCOMPARE(named("Lifts11_Count")->Value(), QString("1"));
            QCOMPARE(named("Lifts11_Count")->Caption(), Lifts12Count);
            QVERIFY(!named("Lifts11_Power")->HasValue());
            QCOMPARE(named("Lifts11_Cos")->Value(), QString("1"));
            QCOMPARE(childCaptions(AddSanitaryLoads),
                     QStringList({UseSanitaryKcTable, SanitaryPower, SanitaryCount, SanitaryCos}));
            QCOMPARE(named("Sanitary_Cos")->Value(), QString("1"));
            QVERIFY(b->Lfts12);
            QVERIFY(!b->Lfts13);
            QVERIFY(b->Sanitary);
            closeDroppingTheGroup();
        });
    }

    void flatGroupsAddAndDelete_data()
    {
        QTest::addColumn<bool>("elite");
        QTest::newRow("category II") << false;
        QTest::newRow("category I") << true;
    }
    void flatGroupsAddAndDelete()
    {
        QFETCH(bool, elite);
        inWizard([&] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            const QString button = elite ? AddEliteFlats : AddFlats;
            const QString first = elite ? PowerEliteHouse : AreaHouse;
            const QString second = elite ? CountEliteHouse : CountHouse;
            const auto groupTags = [&] { return elite ? tags(b->EliteHouses) : tags(b->Houses); };
            click(grid()->ButtonRect(row(button)));
            click(grid()->ButtonRect(row(button)));
            QCOMPARE(groupTags(), QList<int>({1, 2, 3}));
            for (int tag : {2, 3}) {
                TcxEditorRow* value = named(first + QString::number(tag));
                QVERIFY(value);
                QCOMPARE(value->Tag, tag);
                QVERIFY(!value->HasValue());
                QCOMPARE(value->EditProperties()->Kind, TcxEditorKind::Button);
                QCOMPARE(named(second + QString::number(tag))->Tag, tag);
                QCOMPARE(named(second + QString::number(tag))->Value(), elite ? QString() : QString("1"));
            }
            // A typed value in a group's button row reaches that group.
            edit(named(first + "3"), "75");
            QCOMPARE(elite ? b->EliteHouses[2]->FlatPower : b->Houses[2]->FlatArea, 75.0);

            script_->Answer(mrYes);
            click(grid()->ButtonRect(named(first + "2")));
            QCOMPARE(script_->Asked().last().text, DeleteFlats);
            QCOMPARE(script_->Asked().last().caption, QString());
            QCOMPARE(script_->Asked().last().buttons, Dialogs::mbYesNo);
            QCOMPARE(script_->Asked().last().icon, Dialogs::mtNone);
            QVERIFY(!named(first + "2") && !named(second + "2"));
            QCOMPARE(groupTags(), QList<int>({1, 3}));
            // Tags rise strictly: a group added after a deletion never reuses one.
            click(grid()->ButtonRect(row(button)));
            QCOMPARE(groupTags(), QList<int>({1, 3, 4}));
            QVERIFY(named(first + "4"));

            script_->Answer(mrNo);
            click(grid()->ButtonRect(named(first + "3")));
            QCOMPARE(groupTags(), QList<int>({1, 3, 4}));
            QVERIFY(named(first + "3") && named(second + "3"));
            closeDroppingTheGroup();
        });
    }

    // The section switches, the table choices and where the simultaneity rows stand.
    void flatSectionSwitches()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            click(grid()->ButtonRect(row(AddFlats)));
            // Each group's table row changes that group alone.
            choose(SpecificLoadTable, 3);
            QCOMPARE(b->Houses[0]->SpTableName, QString("\\SummerhomesCompany.xml"));
            QCOMPARE(b->Houses[0]->StoveKind, 4);
            QCOMPARE(b->Houses[1]->SpTableName, QString("\\ApartmentsNaturalGaze.xml"));
            QCOMPARE(b->Houses[1]->StoveKind, 1);
            QCOMPARE(named(TableHouse + "2")->Value(), SpecificLoadTables[0]);
            choose(UseSpecificLoadTable, 1);
            QVERIFY(!b->UseSpecificLoadTable);
            QCOMPARE(childCaptions(UseSpecificLoadTable), QStringList({SpecificLoad}));
            QVERIFY(!row(SpecificLoad)->HasValue());
            choose(UseSpecificLoadTable, 0);
            QVERIFY(b->UseSpecificLoadTable);
            QVERIFY(!row(SpecificLoad));
            QCOMPARE(named(TableHouse + "1")->Value(), SpecificLoadTables[3]);
            QCOMPARE(b->Houses[0]->SpTableName, QString("\\SummerhomesCompany.xml"));

            // Category II off: section and groups gone, simultaneity after category I.
            choose(AddFlatLoads, 1);
            QVERIFY(!b->HasFlats);
            QVERIFY(b->Houses.IsEmpty());
            QVERIFY(!row(FlatLoadsII) && !named(AreaHouse + "1"));
            QCOMPARE(childCaptions(EliteFlatLoads).last(), UseKoTable);
            choose(AddFlatLoads, 0);
            QVERIFY(b->HasFlats);
            QCOMPARE(tags(b->Houses), QList<int>({1}));
            QCOMPARE(named(AreaHouse + "1")->Value(), QString("60"));
            QCOMPARE(named(CountHouse + "1")->Value(), QString("1"));
            QCOMPARE(childCaptions(FlatLoads), QStringList({AddEliteFlatLoads, AddFlatLoads, UseKoTable}));
            QCOMPARE(childCaptions(FlatLoadsII), QStringList({PowerFactor, UseSpecificLoadTable, AddFlats}));
            QCOMPARE(named(TableHouse + "1")->Value(), SpecificLoadTables[0]);

            // Simultaneity: table files as shipped, the manual factor.
            choose(KoTables, 1);
            QCOMPARE(b->KoTableName, QString("\\KOdnovremElectric.xml"));
            choose(UseKoTable, 1);
            QVERIFY(!b->UseKoTable);
            QVERIFY(!row(KoTables));
            QVERIFY(row(EliteKo) && !row(EliteKo)->HasValue());
            choose(UseKoTable, 0);
            QVERIFY(b->UseKoTable);
            QVERIFY(!row(EliteKo));
            QCOMPARE(row(KoTables)->Value(), KoTableKinds[0]);
            QCOMPARE(b->KoTableName, QString("\\KOdnovremElectric.xml"));
            choose(KoTables, 0);
            QCOMPARE(b->KoTableName, QString("\\KOdnovremGaz.xml"));

            // Category I demand factor: the groups follow the question.
            click(grid()->ButtonRect(row(AddEliteFlats)));
            choose(UseEliteKcTable, 1);
            QVERIFY(row(EliteKc) && !row(EliteKc)->HasValue());
            for (const TEEliteHouse* g : b->EliteHouses)
                QVERIFY(!g->UseSpTable);
            edit(EliteKc, "0,7");
            click(grid()->ButtonRect(row(AddEliteFlats)));
            QCOMPARE(b->EliteHouses.Count(), 3);
            for (const TEEliteHouse* g : b->EliteHouses) {
                QCOMPARE(g->Kc, 0.7);
                QVERIFY(!g->UseSpTable);
            }
            choose(UseEliteKcTable, 0);
            QVERIFY(!row(EliteKc));
            for (const TEEliteHouse* g : b->EliteHouses)
                QVERIFY(g->UseSpTable);

            // Category I off: section, groups and simultaneity gone; on again
            // without the question, the table used, simultaneity after the flats.
            choose(AddEliteFlatLoads, 1);
            QVERIFY(!b->HasEliteFlats);
            QVERIFY(b->EliteHouses.IsEmpty());
            QVERIFY(!row(EliteFlatLoads) && !row(UseKoTable));
            choose(AddFlatLoads, 1);
            choose(AddFlatLoads, 0);
            QVERIFY(!row(UseKoTable));
            choose(AddEliteFlatLoads, 0);
            QVERIFY(b->HasEliteFlats);
            QCOMPARE(tags(b->EliteHouses), QList<int>({1}));
            QVERIFY(b->EliteHouses[0]->UseSpTable);
            QVERIFY(!row(UseEliteKcTable));
            QCOMPARE(childCaptions(FlatLoads).last(), UseKoTable);
            // Category II off: the simultaneity rows under the category I combo.
            choose(AddFlatLoads, 1);
            choose(AddEliteFlatLoads, 1);
            choose(AddEliteFlatLoads, 0);
            QCOMPARE(childCaptions(AddEliteFlatLoads), QStringList({EliteFlatLoads, UseKoTable}));
            closeDroppingTheGroup();
        });
    }

    void liftsAndSanitarySwitches()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            choose(AddLifts13, 0);
            QVERIFY(b->Lfts13);
            QCOMPARE(named("Lifts12_Count")->Caption(), Lifts13Count);
            QCOMPARE(named("Lifts12_Count")->Value(), QString("1"));
            QVERIFY(!named("Lifts12_Power")->HasValue());
            QCOMPARE(named("Lifts12_Cos")->Value(), QString("1"));
            edit(named("Lifts12_Count"), "3");
            QCOMPARE(b->Lfts13->Count, 3);
            choose(AddLifts13, 1);
            QVERIFY(!b->Lfts13);
            QVERIFY(!named("Lifts12_Count") && !named("Lifts12_Power") && !named("Lifts12_Cos"));

            edit(named("Lifts11_Count"), "4");
            QCOMPARE(b->Lfts12->Count, 4);
            choose(AddLifts12, 1);
            QVERIFY(!b->Lfts12);
            QVERIFY(!named("Lifts11_Count"));
            choose(AddLiftLoads, 1);
            QVERIFY(!b->Lfts12 && !b->Lfts13);
            QCOMPARE(childCaptions(AddLiftLoads), QStringList());
            choose(AddLiftLoads, 0);
            QVERIFY(b->Lfts12 && !b->Lfts13);
            QCOMPARE(b->Lfts12->Count, 1);
            QCOMPARE(row(AddLifts12)->Value(), Yes);
            QCOMPARE(row(AddLifts13)->Value(), No);
            QCOMPARE(named("Lifts11_Count")->Value(), QString("1"));

            choose(UseSanitaryKcTable, 1);
            QVERIFY(!b->Sanitary->UseSpTable);
            QCOMPARE(named("Sanitary_Kc")->Caption(), SanitaryKc);
            QCOMPARE(named("Sanitary_Kc")->Value(), QString("1"));
            edit(named("Sanitary_Kc"), "0,8");
            QCOMPARE(b->Sanitary->Kc, 0.8);
            choose(UseSanitaryKcTable, 0);
            QVERIFY(b->Sanitary->UseSpTable);
            QVERIFY(!named("Sanitary_Kc"));
            choose(UseSanitaryKcTable, 1);
            choose(AddSanitaryLoads, 1);
            QVERIFY(!b->Sanitary);
            QCOMPARE(childCaptions(AddSanitaryLoads), QStringList());
            QVERIFY(!named("Sanitary_Kc"));
            choose(AddSanitaryLoads, 0);
            QVERIFY(b->Sanitary);
            QCOMPARE(childCaptions(AddSanitaryLoads),
                     QStringList({UseSanitaryKcTable, SanitaryPower, SanitaryCount, SanitaryCos}));
            closeDroppingTheGroup();
        });
    }

    // Sound behaviour: a change of building kind leaves no load of the other
    // page attached, and the residential page starts from an empty state.
    void buildingKindLeavesNoOtherLoads()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            click(grid()->ButtonRect(row(AddFlats)));
            choose(AddLifts13, 0);
            choose(KoTables, 1);
            choose(BuildingLoads, 1);
            QVERIFY(!b->IsResidential);
            QVERIFY(b->PublicBuildings && b->PublicBuildings->LightingNetwork && b->PublicBuildings->WallPlugNetwork);
            QVERIFY(b->Houses.IsEmpty() && b->EliteHouses.IsEmpty());
            QVERIFY(!b->Lfts12 && !b->Lfts13 && !b->Sanitary);
            QVERIFY(!row(FlatLoads) && !row(AddLiftLoads));
            QCOMPARE(childCaptions(ConsumerKind), QStringList({PlanName, CableLength}));

            choose(BuildingLoads, 0);
            QVERIFY(b->IsResidential);
            QVERIFY(!b->PublicBuildings);
            QCOMPARE(tags(b->Houses), QList<int>({1}));
            QCOMPARE(tags(b->EliteHouses), QList<int>({1}));
            QCOMPARE(b->KoTableName, QString("\\KOdnovremGaz.xml"));
            QVERIFY(b->Lfts12 && !b->Lfts13 && b->Sanitary);
            QCOMPARE(childCaptions(BuildingLoads), QStringList({FlatLoads, AddLiftLoads, AddSanitaryLoads}));
            closeDroppingTheGroup();
        });
    }

    void publicPage()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            choose(BuildingLoads, 1);
            TEPublicBuildings* p = b->PublicBuildings.get();
            QVERIFY(p);
            QCOMPARE(childCaptions(BuildingLoads), QStringList({PublicCategory, PowerLines}));
            QCOMPARE(row(PublicCategory)->Value(),
                     QString("Гостиницы, спальные корпуса и административные помещения санаториев, домов отдыха, "
                             "пансионатов, турбаз, оздоровительных лагерей"));
            QCOMPARE(row(PublicCategory)->EditProperties()->Items.size(), 7);
            QCOMPARE(p->LightingSpTableName, QString("\\Lighting_1.xml"));
            QCOMPARE(childCaptions(PublicLighting), QStringList({PublicLightingPower, PublicLightingTable, PublicLightingCos}));
            QCOMPARE(row(PublicLighting)->Value(), Yes);
            QVERIFY(!row(PublicLightingPower)->HasValue());
            QCOMPARE(row(PublicLightingTable)->Value(), Yes);
            QCOMPARE(row(PublicLightingCos)->Value(), QString("1"));
            QCOMPARE(childCaptions(PublicWallPlug),
                     QStringList({PublicSocketPower, PublicSocketCount, PublicSocketKc, PublicSocketCos}));
            QCOMPARE(row(PublicSocketPower)->Value(), QString("0,06"));
            QVERIFY(!row(PublicSocketCount)->HasValue());
            QCOMPARE(row(PublicSocketKc)->Value(), QString("0,2"));
            QCOMPARE(row(PublicSocketCos)->Value(), QString("1"));
            QCOMPARE(childCaptions(PowerLines), PowerLineQuestions);
            for (const QString& q : PowerLineQuestions)
                QCOMPARE(row(q)->Value(), No);
            for (const auto& line : p->Lines)
                QVERIFY(!line);
            QVERIFY(!b->Lfts12 && !b->Lfts13 && !b->Sanitary && b->Houses.IsEmpty() && b->EliteHouses.IsEmpty());

            choose(PublicCategory, 6);
            QCOMPARE(p->LightingSpTableName, QString("\\Lighting_7.xml"));
            QCOMPARE(p->LightingNetwork->LightingSpTableName, QString("\\Lighting_7.xml"));
            choose(PublicLightingTable, 1);
            QVERIFY(!p->LightingNetwork->UseSpTable);
            QCOMPARE(row(PublicLightingKc)->Value(), QString("1"));
            choose(PublicLightingTable, 0);
            QVERIFY(p->LightingNetwork->UseSpTable);
            QVERIFY(!row(PublicLightingKc));
            choose(PublicLighting, 1);
            QVERIFY(!p->LightingNetwork);
            QCOMPARE(childCaptions(PublicLighting), QStringList());
            choose(PublicLighting, 0);
            QCOMPARE(p->LightingNetwork->LightingSpTableName, QString("\\Lighting_7.xml"));
            edit(PublicSocketCount, "12");
            QCOMPARE(p->WallPlugNetwork->Count, 12);
            choose(PublicWallPlug, 1);
            QVERIFY(!p->WallPlugNetwork);
            choose(PublicWallPlug, 0);
            QCOMPARE(p->WallPlugNetwork->Count, 1);
            QCOMPARE(p->WallPlugNetwork->Kc, 0.2);
            QCOMPARE(childCaptions(PublicWallPlug),
                     QStringList({PublicSocketPower, PublicSocketCount, PublicWallPlugTable, PublicSocketCos}));
            choose(PublicWallPlugTable, 1);
            QCOMPARE(row(PublicSocketKc)->Value(), QString("1"));
            choose(PublicWallPlugTable, 0);
            QVERIFY(!row(PublicSocketKc));

            // Public → residential → public: a fresh public building.
            choose(PowerLineQuestions[0], 0);
            choose(BuildingLoads, 0);
            QVERIFY(!b->PublicBuildings);
            choose(BuildingLoads, 1);
            QVERIFY(b->PublicBuildings.get());
            QCOMPARE(b->PublicBuildings->LightingSpTableName, QString("\\Lighting_1.xml"));
            for (const auto& line : b->PublicBuildings->Lines)
                QVERIFY(!line);
            for (const QString& q : PowerLineQuestions)
                QCOMPARE(row(q)->Value(), No);
            QVERIFY(!b->Lfts12 && !b->Sanitary && b->Houses.IsEmpty() && b->EliteHouses.IsEmpty());
            closeDroppingTheGroup();
        });
    }

    void powerLines()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            choose(BuildingLoads, 1);
            TEPublicBuildings* p = b->PublicBuildings.get();
            const auto slot = [p](int n) { return p->Lines[std::size_t(TEPublicBuildings::LineIndex(n))].get(); };

            choose(PowerLineQuestions[0], 0);
            auto* line1 = dynamic_cast<TELinesPower1*>(slot(1));
            QVERIFY(line1);
            QCOMPARE(line1->Count, 1);
            QVERIFY(line1->UseSpTable);
            QVERIFY(!named("Count1")->HasValue());
            QVERIFY(!named("Power1")->HasValue());
            QCOMPARE(named("Combo1")->Value(), Yes);
            QCOMPARE(named("Cos1")->Value(), QString("1"));
            QCOMPARE(named("Count1")->Caption(), LineCount);
            edit(named("Power1"), "12,5");
            QCOMPARE(line1->InstalledPower, 12.5);
            // The demand factor typed by hand.
            grid()->SetFocusedRow(named("Combo1"));
            choose(LineTable, 1);
            QVERIFY(!line1->UseSpTable);
            QCOMPARE(named("Kc1")->Caption(), LineKc);
            QCOMPARE(named("Kc1")->Value(), QString("1"));
            edit(named("Kc1"), "0,4");
            QCOMPARE(line1->Kc, 0.4);
            choose(PowerLineQuestions[0], 1);
            QVERIFY(!slot(1));
            QVERIFY(!named("Count1") && !named("Combo1") && !named("Kc1"));

            choose(PowerLineQuestions[2], 0);
            QCOMPARE(row(DishwasherTable)->Value(), DishwasherTables[0]);
            choose(DishwasherTable, 1);
            QCOMPARE(dynamic_cast<TELinesPower3*>(slot(3))->SpTableName, QString("\\PowerEquipment_3_gv.xml"));

            choose(PowerLineQuestions[3], 0);
            auto* line4 = dynamic_cast<TELinesPower4*>(slot(4));
            QVERIFY(line4);
            QCOMPARE(named(SharePower4)->Value(), QString("100"));
            QCOMPARE(named(SharePower4)->Caption(), SharePower4Caption);
            QCOMPARE(row(BigMotors)->Value(), No);
            choose(BigMotors, 0);
            QVERIFY(line4->HasMotorsOver30kW);
            QVERIFY(slot(3));  // two categories, two lines

            // Lifts: the lift loads and both sub-questions; "Нет" detaches both kinds.
            choose(PowerLineQuestions[5], 0);
            QVERIFY(b->Lfts12 && !b->Lfts13);
            QCOMPARE(childCaptions(PowerLineQuestions[5]), QStringList({AddLifts12, AddLifts13}));
            QCOMPARE(named("Lifts11_Count")->Value(), QString("1"));
            choose(AddLifts13, 0);
            QVERIFY(b->Lfts13);
            choose(PowerLineQuestions[5], 1);
            QVERIFY(!b->Lfts12 && !b->Lfts13);
            QCOMPARE(childCaptions(PowerLineQuestions[5]), QStringList());
            closeDroppingTheGroup();
        });
    }

    // End to end: the objects the page builds are the ones the load formulas
    // read after "OK", with the shipped tables.
    void buildingLoadReachesTheProject()
    {
        inWizard([] {
            choose(ConsumerKind, 3);
            choose(AddFlatLoads, 1);
            choose(AddLiftLoads, 1);
            choose(AddSanitaryLoads, 1);
            edit(named(PowerEliteHouse + "1"), "25");
            edit(named(CountEliteHouse + "1"), "4");
            edit(named(CosEliteHouse), "0,98");
            QCOMPARE(row(UseEliteKcTable)->Value(), Yes);
            QCOMPARE(row(KoTables)->Value(), KoTableKinds[0]);
            edit(PlanName, "Ж1");
            edit(CableLength, "30");
            AMasterEquipment->Button1->click();
            int found = 0;
            double pp = 0.0;
            for (bde()->First(); !bde()->Eof(); bde()->Next())
                if (bde()->FieldByName("Type")->AsInteger() == 8) {
                    ++found;
                    pp = bde()->FieldByName("Pp")->AsFloat();
                }
            QCOMPARE(found, 1);
            // 4 flats × 25 kW × Kc 0,6 (key 30) × Ko 1 × 1,05.
            QVERIFY2(qAbs(pp - 63.0) < 1e-9, qPrintable(QString::number(pp)));
            AMasterEquipment->CanselButton->click();
        });
    }

    // A building of flats of several stove kinds entered as the user does:
    // each group on the table its own row shows, a group added with
    // «Добавить квартиры …» on the table of the group before it, and rows
    // left empty counting nothing. Area 60 m²: area factor 1. By hand
    // (table 6.1; tables: 0 natural gas, 2 electric 8,5 kW):
    // - 5 electric + 1 gas, 6 flats at column 6: 5 × 5,1 + 1 × 2,8 = 28,3,
    //   in either order (before: one table for all, 16,8);
    // - 5 electric and a group added without a choice: it stays electric,
    //   6 × 5,1 = 30,6 (before: it took the gas table unseen, 16,8);
    // - 1 gas flat, column 1-5: 4,5, with an empty comfort group beside
    //   (before 4,5 + 1,05 × 0,8 × 1 = 5,34), empty lifts (before
    //   4,5 + 0,9 × 1 = 5,4) or empty sanitary motors (before 4,5 + 0,9 = 5,4).
    void mixedBuildingThroughTheWizard_data()
    {
        QTest::addColumn<QList<int>>("tables");  // each group's choice; -1 keeps what the row shows
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("left");  // the section left on with empty rows
        QTest::addColumn<double>("pp");
        QTest::newRow("5 electric, then 1 gas") << QList<int>{2, 0} << QList<int>{5, 1} << "" << 28.3;
        QTest::newRow("1 gas, then 5 electric") << QList<int>{0, 2} << QList<int>{1, 5} << "" << 28.3;
        QTest::newRow("added group keeps the table shown") << QList<int>{2, -1} << QList<int>{5, 1} << "" << 30.6;
        QTest::newRow("empty comfort row") << QList<int>{0} << QList<int>{1} << "comfort" << 4.5;
        QTest::newRow("empty lifts row") << QList<int>{0} << QList<int>{1} << "lifts" << 4.5;
        QTest::newRow("empty sanitary row") << QList<int>{0} << QList<int>{1} << "sanitary" << 4.5;
    }
    void mixedBuildingThroughTheWizard()
    {
        QFETCH(QList<int>, tables);
        QFETCH(QList<int>, counts);
        QFETCH(QString, left);
        QFETCH(double, pp);
        inWizard([&] {
            choose(ConsumerKind, 3);
            TEShieldPower* b = building();
            QVERIFY(b);
            if (left != "comfort")
                choose(AddEliteFlatLoads, 1);
            if (left != "lifts")
                choose(AddLiftLoads, 1);
            if (left != "sanitary")
                choose(AddSanitaryLoads, 1);
            int shown = 0;  // the table the last group's row shows
            for (int i = 0; i < tables.size(); ++i) {
                const QString tag = QString::number(i + 1);
                if (i > 0)
                    click(grid()->ButtonRect(row(AddFlats)));
                // The new group's row shows the table the group holds.
                QCOMPARE(named(TableHouse + tag)->Value(), SpecificLoadTables[shown]);
                QCOMPARE(b->Houses.Last()->SpTableName, SpecificLoadTableFiles[shown]);
                if (tables[i] >= 0) {
                    choose(named(TableHouse + tag), tables[i]);
                    shown = tables[i];
                }
                QCOMPARE(b->Houses.Last()->SpTableName, SpecificLoadTableFiles[shown]);
                edit(named(CountHouse + tag), QString::number(counts[i]));
            }
            edit(named(CosHouse), "0,96");
            edit(PlanName, "Ж1");
            edit(CableLength, "30");
            AMasterEquipment->Button1->click();
            const double built = builtBuildingPp();
            QVERIFY2(qAbs(built - pp) < 1e-6, qPrintable(QString::number(built)));
            AMasterEquipment->CanselButton->click();
        });
    }

    // Guards the flats' «Коэффициент мощности» row, which starts empty,
    // taken as cos 1 without a word (the flats' Q 0): "OK" refuses it
    // naming the row and its section, the wizard stays on the feeder, and
    // the cos typed then is the building's.
    // - category II: 1 flat with gas stoves, 60 m², table 6.1 column 1-5:
    //   4,5 kW; at cos 0,96 (tg φ = √(1/0,96² − 1) = 0,291667) Q = 1,3125 kvar,
    //   the row's cos √(1/(0,291667² + 1)) = 0,96 (before: refusal none, cos 1);
    // - category I: 4 flats of 25 kW, Kc 0,6 (key 30), Ko 1, × 1,05: 63 kW at
    //   the typed 0,98 (before: cos 1).
    void emptyFlatsCosIsRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("cosRow");
        QTest::addColumn<double>("pp");
        QTest::addColumn<double>("cos");
        QTest::newRow("flats of category II") << FlatLoadsII << CosHouse << 4.5 << 0.96;
        QTest::newRow("flats of category I") << EliteFlatLoads << CosEliteHouse << 63.0 << 0.98;
    }
    void emptyFlatsCosIsRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, cosRow);
        QFETCH(double, pp);
        QFETCH(double, cos);
        inWizard([&] {
            choose(ConsumerKind, 3);
            if (section == FlatLoadsII) {
                choose(AddEliteFlatLoads, 1);
            } else {
                choose(AddFlatLoads, 1);
                edit(named(PowerEliteHouse + "1"), "25");
                edit(named(CountEliteHouse + "1"), "4");
            }
            QVERIFY(!named(cosRow)->HasValue());
            edit(PlanName, "Ж1");
            edit(CableLength, "30");
            script_->Answer(mrOk);
            AMasterEquipment->Button1->click();
            QVERIFY2(TypedNumberTable::IsOneRefusal(script_->Messages(), PowerFactor + " (" + section + ")", QString()),
                     qPrintable(script_->Messages().join('\n')));
            QCOMPARE(builtBuildingPp(), -1.0);
            QCOMPARE(AMasterEquipment->PendingKind, 8);
            edit(named(cosRow), QString::number(cos).replace('.', ','));
            AMasterEquipment->Button1->click();
            QVERIFY2(qAbs(builtBuildingPp() - pp) < 1e-6, qPrintable(QString::number(builtBuildingPp())));
            for (bde()->First(); !bde()->Eof(); bde()->Next())
                if (bde()->FieldByName("Type")->AsInteger() == 8)
                    QVERIFY2(qAbs(bde()->FieldByName("CosMain")->AsFloat() - cos) < 1e-9,
                             qPrintable(bde()->FieldByName("CosMain")->AsString()));
            AMasterEquipment->CanselButton->click();
        });
    }

    // A public building's rows left empty count nothing, as a residential
    // building's do (guards an empty lighting power or line power standing
    // in for 1 kW unseen). Lighting and line 1 on a typed Kc 1, cos 1, the
    // sockets off; the other row holds 5 kW: Pp = 1 × 5 = 5 (before
    // 5 + 1 × 1 = 6).
    void publicBuildingEmptyRowsCountNothing_data()
    {
        QTest::addColumn<QString>("lightingPower");
        QTest::addColumn<QString>("linePower");
        QTest::addColumn<double>("pp");
        QTest::newRow("empty lighting power") << "" << "5" << 5.0;
        QTest::newRow("empty line power") << "5" << "" << 5.0;
        // Both filled: 1 × 5 + 1 × 5 = 10.
        QTest::newRow("both filled") << "5" << "5" << 10.0;
    }
    void publicBuildingEmptyRowsCountNothing()
    {
        QFETCH(QString, lightingPower);
        QFETCH(QString, linePower);
        QFETCH(double, pp);
        inWizard([&] {
            choose(ConsumerKind, 3);
            choose(BuildingLoads, 1);
            choose(PublicWallPlug, 1);
            choose(PublicLightingTable, 1);
            if (!lightingPower.isEmpty())
                edit(PublicLightingPower, lightingPower);
            choose(PowerLineQuestions[0], 0);
            edit(named("Count1"), "2");
            if (!linePower.isEmpty())
                edit(named("Power1"), linePower);
            grid()->SetFocusedRow(named("Combo1"));
            choose(LineTable, 1);
            edit(PlanName, "О1");
            edit(CableLength, "30");
            AMasterEquipment->Button1->click();
            const double built = builtBuildingPp();
            QVERIFY2(qAbs(built - pp) < 1e-6, qPrintable(QString::number(built)));
            AMasterEquipment->CanselButton->click();
        });
    }

    // "Ok" of the technological-equipment editor while the wizard shows a
    // technological group: the phase refusal on a one-pole feeder; else a
    // copy of the item in TechnoEquipment (highest id + 1), "Выбор ТО",
    // "Подключение ТО", the group rows and the kind; a second "Ok" makes
    // another copy and only renames. From the menu "Ok" only closes.
    void technologicalOkTiesTheGroup()
    {
        ExecuteOnBase(projectBase(), R"(INSERT INTO "TechnoEquipment" ("id", "idText", "Name") VALUES (4, 'Old', 'Old');)");
        TClientDataSet* items = appendPump();
        items->FieldByName("Ku")->SetAsFloat(0.6);
        items->FieldByName("Cos")->SetAsFloat(0.8);
        items->Post();
        TTable* copies = ProjectBaseTable("TechnoEquipment");
        auto pressOk = [] {
            ATechnologicalEquipment->TreeView1->Item(1)->Select();
            ATechnologicalEquipment->Button1->click();
        };
        // Inside the wizard the editor is shown modally over it: "Ok" is
        // pressed while it shows, and `shown` checks the window then; a
        // refusal's message comes after the showing began.
        auto confirm = [&](const std::function<void()>& shown, bool refused = false) {
            script_->AnswerModal([&](QWidget* window) {
                pressOk();
                shown();
                return window == ATechnologicalEquipment ? int(ATechnologicalEquipment->ModalResult) : -1;
            });
            if (refused)
                script_->Answer(mrOk);
            AMasterEquipment->ShowTechnoEquipmentList();
        };
        inWizard([&] {
            TTreeView* feeders = AMasterEquipment->TreeView1;
            QCOMPARE(feeders->Selected()->Text(), QString("Фидер 2: QF1"));
            choose(ConsumerKind, 2);
            QVERIFY(dynamic_cast<TETechno*>(pending()));
            confirm([] { QVERIFY(ATechnologicalEquipment->isVisible()); }, true);
            QCOMPARE(script_->Messages(), QStringList({"|" + TechnoCaptions::NoMatchingDevice}));
            QCOMPARE(script_->Asked().last().owner.data(), ATechnologicalEquipment);
            QVERIFY(!row(TechnoChoice)->HasValue());
            QCOMPARE(AMasterEquipment->PendingKind, -1);

            feeders->Item(4)->Select();
            QCOMPARE(feeders->Selected()->Text(), QString("Фидер 4: QF3"));
            choose(ConsumerKind, 2);
            confirm([] { QVERIFY(!ATechnologicalEquipment->isVisible()); });
            auto* group = dynamic_cast<TETechno*>(pending());
            QVERIFY(group);
            QCOMPARE(group->TechnoRecordId, 1);
            QCOMPARE(group->idConsumerTable, 5);
            copies->SetIndexFieldNames("id");
            QVERIFY(copies->FindKey({5}));
            QCOMPARE(copies->FieldByName("idText")->AsString(), QString("М1"));
            QCOMPARE(copies->FieldByName("Ku")->AsFloat(), 0.6);
            QCOMPARE(row(TechnoChoice)->Value(), QString("М1 (Насос)"));
            QCOMPARE(row(TechnoConnection)->Value(), QString("QF3"));
            QVERIFY(row(TechnoConnection)->EditProperties()->ReadOnly);
            QVERIFY(row(GroupName));
            QVERIFY(row(UseTechnoSpTables));
            QCOMPARE(AMasterEquipment->PendingKind, 4);
            const int rows = grid()->RowCount();

            confirm([] {});
            QCOMPARE(group->idConsumerTable, 6);
            QCOMPARE(grid()->RowCount(), rows);
            QCOMPARE(row(TechnoChoice)->Value(), QString("М1 (Насос)"));
            closeDroppingTheGroup();
        });
        // From the menu, nothing modal showing: shown beside the main window,
        // and "Ok" only closes, nothing copied.
        AMasterEquipment->ShowTechnoEquipmentList();
        QVERIFY(ATechnologicalEquipment->isVisible());
        pressOk();
        QVERIFY(!ATechnologicalEquipment->isVisible());
        copies->SetIndexFieldNames("id");
        copies->Last();
        QCOMPARE(copies->FieldByName("id")->AsInteger(), 6);
    }

    // Fault: the technological editor that "..." of "Выбор ТО" opened stayed
    // beside the modal wizard and took no click or key. Shown for real (no
    // script): the editor is the modal window over the wizard, takes mouse
    // clicks on its list, adds an item and "Ok" ties it to the group.
    void technoEditorFromTheWizardTakesInput()
    {
        TClientDataSet* items = appendPump();
        items->Post();
        QWidget* modalInEditor = nullptr;
        QWindow* editorTransientFor = nullptr;
        QString clickedNode;
        int countAfterAdd = 0;
        int addedId = 0;
        // Read while the wizard holds the group: its Cancel frees it.
        bool groupMade = false;
        int groupTechnoId = 0;
        int groupConsumerId = 0;
        QString choice;
        auto inEditor = [&] {
            modalInEditor = QApplication::activeModalWidget();
            editorTransientFor = ATechnologicalEquipment->windowHandle()->transientParent();
            TTreeView* list = ATechnologicalEquipment->TreeView1;
            list->Item(0)->Expand(false);
            QApplication::processEvents();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->Item(1)).center());
            clickedNode = list->Selected() ? list->Selected()->Text() : QString();
            QTest::mouseClick(ATechnologicalEquipment->ToolButton2, Qt::LeftButton);
            countAfterAdd = items->RecordCount();
            addedId = items->FieldByName("id")->AsInteger();
            QTest::mouseClick(ATechnologicalEquipment->Button1, Qt::LeftButton);
        };
        auto inWizard = [&] {
            AMasterEquipment->TreeView1->Item(4)->Select();  // QF3, three poles
            choose(ConsumerKind, 2);
            auto* group = dynamic_cast<TETechno*>(pending());
            QTimer::singleShot(0, qApp, inEditor);
            click(grid()->ButtonRect(row(TechnoChoice)));
            choice = row(TechnoChoice) ? row(TechnoChoice)->Value() : QString();
            groupMade = group != nullptr;
            if (group) {
                groupTechnoId = group->TechnoRecordId;
                groupConsumerId = group->idConsumerTable;
            }
            // The chosen item's group waits for "OK": «Да» drops it.
            Dialogs::Script answers;
            answers.Answer(mrYes);
            QTest::mouseClick(AMasterEquipment->CanselButton, Qt::LeftButton);
        };
        // A step that fails leaves its window open: end every showing then.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->hide();
        });
        watchdog.start(15000);
        QTimer::singleShot(0, qApp, inWizard);
        node("Щит1")->Select();
        AMasterEquipment->ShowWizard();
        QVERIFY2(watchdog.isActive(), "a window stayed open: the editor took no input");
        QCOMPARE(modalInEditor, static_cast<QWidget*>(ATechnologicalEquipment));
        QCOMPARE(editorTransientFor, AMasterEquipment->windowHandle());
        QCOMPARE(clickedNode, QString("М1    ( Насос )"));
        QCOMPARE(countAfterAdd, 2);
        QVERIFY(groupMade);
        QCOMPARE(groupTechnoId, addedId);
        QVERIFY(groupConsumerId > 0);
        QVERIFY2(!choice.isEmpty(), "\"Ok\" tied no item to the group");
        QVERIFY(!ATechnologicalEquipment->isVisible());
        QVERIFY(!AMasterEquipment->isVisible());
    }

    // The group rows of a lighting or socket group placed through the
    // Equipment dialog: name, length, the counts of the feeder's phases
    // (all three for code 123), and for sockets the simultaneity choice,
    // whose "Нет" adds the factor row through the wizard's handler.
    void fillGroupRowsOfTheEquipmentDialog_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fider");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("sockets on QF1") << int(ElementType::SocketGroup) << 2
                                        << QStringList({General, GroupName, CableLength, SocketsA, UseSocketSpTables});
        QTest::newRow("sockets on QF3") << int(ElementType::SocketGroup) << 4
                                        << QStringList({General, GroupName, CableLength, SocketsA, SocketsB, SocketsC,
                                                        UseSocketSpTables});
        QTest::newRow("lighting on QF2") << int(ElementType::LightingGroup) << 3
                                         << QStringList({General, GroupName, CableLength, LampsB});
        QTest::newRow("a switchboard") << int(ElementType::Shield) << 4 << QStringList({General});
    }
    void fillGroupRowsOfTheEquipmentDialog()
    {
        QFETCH(int, type);
        QFETCH(int, fider);
        QFETCH(QStringList, rows);
        inWizard([&] {
            fillGroupRows(type, fider);
            QStringList shown;
            for (int i = 0; i < grid()->RowCount(); ++i)
                shown << grid()->RowAt(i)->Caption();
            QCOMPARE(shown, rows);
            if (type == ElementType::SocketGroup) {
                QCOMPARE(row(UseSocketSpTables)->Value(), Yes);
                choose(UseSocketSpTables, 1);
                QCOMPARE(row(SocketKo)->Value(), QString("1"));
                QVERIFY(row(UseSocketSpTables)->EditProperties()->ReadOnly);
            }
            AMasterEquipment->CanselButton->click();
        });
    }

    void technologicalListAndNameRows()
    {
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        QCOMPARE(ATechnologicalEquipment->size(), QSize(580, 430));
        AMasterEquipment->ShowTechnoEquipmentList();
        QVERIFY(ATechnologicalEquipment->isVisible());
        QCOMPARE(ATechnologicalEquipment->TreeView1->Count(), 1);
        items->Append();
        items->FieldByName("IdText")->SetAsString("М1");
        items->FieldByName("Name")->SetAsString("Насос");
        items->Post();
        AMasterEquipment->ShowTechnoEquipmentList();
        QCOMPARE(ATechnologicalEquipment->TreeView1->Item(1)->Text(), QString("М1    ( Насос )"));

        // The name row of a group: the prefix once, the node renamed.
        TcxVerticalGrid* names = grid();
        names->ClearRows();
        AddTextRow(names, nullptr, GroupName, "1", false);
        node("Щит1")->Select();
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({fider2_}));
        AMasterEquipment->SaveRowToField(names, GroupName, "Alias");
        QCOMPARE(bde()->FieldByName("Alias")->AsString(), QString("Гр. 1"));
        QCOMPARE(ProjectBS->TreeView1->Selected()->Text(), QString("Гр. 1"));
    }

    void setUpOfSelectedNode()
    {
        inWizard([this] {
            TTreeView* tree = AMasterEquipment->TreeView1;
            // Images: 1 with children, 0 for a leaf, the same when selected.
            QCOMPARE(tree->ImageIndexOf(tree->Item(0)), 1);
            QCOMPARE(tree->ImageIndexOf(tree->Item(1)), 1);
            QCOMPARE(tree->ImageIndexOf(tree->Item(2)), 0);
            QCOMPARE(tree->SelectedIndexOf(tree->Item(2)), 0);
            QCOMPARE(tree->SelectedIndexOf(tree->Item(1)), 1);
            // Another feeder after a group's rows: the two set-up rows afresh.
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            QVERIFY(grid()->RowCount() > 2);
            tree->Item(3)->Select();
            QCOMPARE(grid()->RowCount(), 2);
            QCOMPARE(grid()->RowAt(0)->Caption(), General);
            QCOMPARE(grid()->RowAt(1)->Caption(), ConsumerKind);
            QCOMPARE(row(ConsumerKind)->EditProperties()->Items, ConsumerKinds);
            QVERIFY(!row(ConsumerKind)->HasValue());
            tree->Item(0)->Select();
            QCOMPARE(grid()->RowCount(), 0);
            closeDroppingTheGroup();
        });
    }

    // A technological group on the feeder at that position of "Щит1".
    int connectTechnoGroup(int fiderRow, const QString& table, double kc)
    {
        const int group = Append({{"Type", ElementType::TechnoGroup}, {"Alias", "Гр. Т"}, {"Parent", fiderRow},
                                  {"SpTableName", table}, {"Kc", kc}});
        setField(fiderRow, "isConnectionFider", true);
        setField(fiderRow, "idConnectionToFider", group);
        return group;
    }

    TETechno* chooseTechno()
    {
        choose(ConsumerKind, 2);
        auto* group = dynamic_cast<TETechno*>(pending());
        if (group != nullptr)
            FillMasterGrid(*group);
        return group;
    }

    void technoRowsDefaults_data()
    {
        QTest::addColumn<QString>("stored");  // SpTableName of the board's first technological group; "-" none
        QTest::addColumn<double>("kc");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("useTable");
        const QString first = TAMasterEquipment::GetPowerTableFile(0);
        QTest::newRow("none") << "-" << 1.0 << Yes << first << true;
        QTest::newRow("typed factor") << "None" << 0.8 << No << "None" << false;
        QTest::newRow("stored table") << "\\PowerEquipment_5.xml" << 0.8 << Yes << "\\PowerEquipment_5.xml" << true;
        QTest::newRow("empty table") << "" << 0.8 << Yes << first << true;
        // A file the category combo cannot show is never taken over.
        QTest::newRow("table without caption") << "\\PowerEquipment_4_100.xml" << 0.8 << Yes << first << true;
    }
    void technoRowsDefaults()
    {
        QFETCH(QString, stored);
        QFETCH(double, kc);
        QFETCH(QString, choice);
        QFETCH(QString, file);
        QFETCH(bool, useTable);
        if (stored != "-")
            connectTechnoGroup(fider1_, stored, kc);
        inWizard([&] {
            TETechno* group = chooseTechno();
            QVERIFY(group);
            QCOMPARE(rowsAfterKind(), QStringList({TechnoChoice, GroupName, CableLength, UseTechnoSpTables,
                                                   useTable ? TechnoSpTables : TechnoKc}));
            QCOMPARE(row(UseTechnoSpTables)->EditProperties()->Items, QStringList({Yes, No}));
            QCOMPARE(row(UseTechnoSpTables)->Value(), choice);
            QCOMPARE(group->SpTableName, file);
            QCOMPARE(group->UseSpTable, useTable);
            if (useTable) {
                QCOMPARE(row(TechnoSpTables)->EditProperties()->Items.size(), 17);
                QCOMPARE(row(TechnoSpTables)->Value(), TAMasterEquipment::GetPowerCategoryCaption(file));
            } else {
                QCOMPARE(row(TechnoKc)->Value(), QString("0,8"));
                QCOMPARE(group->Kc, 0.8);
            }
            AMasterEquipment->CanselButton->click();
        });
    }

    void technoOptionRows()
    {
        const int board = connectTechnoGroup(fider1_, "None", 0.8);
        inWizard([&] {
            TETechno* group = chooseTechno();
            QVERIFY(group);
            // "Да": the factor row goes, the first category shows and is the group's.
            choose(UseTechnoSpTables, 0);
            QVERIFY(!row(TechnoKc));
            QCOMPARE(row(TechnoSpTables)->Value(), TSpParameterForm::PowerEquipmentCategories()[0]);
            QCOMPARE(group->SpTableName, QString("\\PowerEquipment_1.xml"));
            QVERIFY(group->UseSpTable);
            // No second choice until the rows are rebuilt.
            QVERIFY(row(UseTechnoSpTables)->EditProperties()->ReadOnly);
            click(grid()->ButtonRect(row(UseTechnoSpTables)));
            QVERIFY(!grid()->ListOpen());
            choose(TechnoSpTables, 4);
            QCOMPARE(group->SpTableName, QString("\\PowerEquipment_5.xml"));

            // The board's group turned to tables, the rows rebuilt: "Да" shown,
            // then "Нет" drops the category row and offers the factor 1.
            setField(board, "SpTableName", "");
            AMasterEquipment->TreeView1->Item(0)->Select();
            AMasterEquipment->TreeView1->Item(2)->Select();
            group = chooseTechno();
            QVERIFY(group);
            QCOMPARE(row(UseTechnoSpTables)->Value(), Yes);
            choose(UseTechnoSpTables, 1);
            QVERIFY(!row(TechnoSpTables));
            QCOMPARE(row(TechnoKc)->Value(), QString("1"));
            QCOMPARE(group->SpTableName, QString("None"));
            QVERIFY(!group->UseSpTable);
            AMasterEquipment->CanselButton->click();
        });
    }

    void technoOptionRowsWithoutBoard()
    {
        inWizard([&] {
            TETechno* group = chooseTechno();
            QVERIFY(group);
            // The board gone from the model: no row and no group changes.
            auto* data = AMasterEquipment->TreeView1->Selected()->Data<RecDataFider>();
            const int board = data->idProjectShield;
            data->idProjectShield = 9999;
            const int rows = grid()->RowCount();
            choose(UseTechnoSpTables, 1);
            QCOMPARE(grid()->RowCount(), rows);
            QVERIFY(!row(TechnoKc));
            QCOMPARE(group->SpTableName, QString("\\PowerEquipment_1.xml"));
            QVERIFY(group->UseSpTable);
            QVERIFY(!row(UseTechnoSpTables)->EditProperties()->ReadOnly);
            data->idProjectShield = board;
            AMasterEquipment->CanselButton->click();
        });
    }

    void socketOptionRows()
    {
        inWizard([&] {
            choose(ConsumerKind, 0);
            chooseSocketType(5);
            // The row the socket chooser adds after the group rows.
            TcxEditorRow* use = AddComboRow(grid(), grid()->RowByCaption(General), UseSocketSpTables, Yes,
                                                       {Yes, No}, true);
            use->EditProperties()->OnChange = [](const TcxEditSender& s, int i) {
                AMasterEquipment->SocketSpTablesChange(s, i);
            };
            choose(UseSocketSpTables, 1);
            QCOMPARE(row(SocketKo)->Value(), QString("1"));
            QCOMPARE(rowsAfterKind().count(SocketKo), 1);
            QVERIFY(row(UseSocketSpTables)->EditProperties()->ReadOnly);
            closeDroppingTheGroup();
        });
    }

    // Fault guarded: a typed text that is none of a drop-down's items stayed
    // in the row without its handler. Typed, an item gives what its pick
    // gives: the same rows and the same pending object. Any other text is
    // put back and changes nothing where the row's rule has no result for
    // it; the table questions ask only about "Нет" and take any other text
    // as "Да"; the category of a text that names none stores the empty table.
    void typedDropDownValues_data()
    {
        QTest::addColumn<QString>("page");  // "kind", "building" (kind 3 chosen), "techno" (kind 2 chosen),
                                            // "sockets" (a socket group's rows)
        QTest::addColumn<QString>("stored");  // the board's technological group's table (techno page)
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("item");  // −1: a text that is none of the items
        QTest::addColumn<QString>("typed");  // empty: the item's own text
        QTest::addColumn<int>("takenAs");  // the item such a text is taken as; −1: none
        QTest::addColumn<QString>("written");  // the group's SpTableName|UseSpTable it gives; empty: none
        QTest::newRow("kind") << "kind" << "" << ConsumerKind << 1 << "" << -1 << "";
        QTest::newRow("kind: building") << "kind" << "" << ConsumerKind << 3 << "" << -1 << "";
        QTest::newRow("kind unknown") << "kind" << "" << ConsumerKind << -1 << "Лампы" << -1 << "";
        QTest::newRow("building loads") << "building" << "" << BuildingLoads << 1 << "" << -1 << "";
        QTest::newRow("building loads unknown") << "building" << "" << BuildingLoads << -1 << "Жилые" << -1 << "";
        QTest::newRow("lifts from 13 floors") << "building" << "" << AddLifts13 << 0 << "Да" << -1 << "";
        QTest::newRow("lifts unknown") << "building" << "" << AddLifts13 << -1 << "Д" << -1 << "";
        QTest::newRow("Ko table off") << "building" << "" << UseKoTable << 1 << "Нет" << -1 << "";
        QTest::newRow("Ko table kind") << "building" << "" << KoTables << 1 << "" << -1 << "";
        QTest::newRow("Ko table kind unknown") << "building" << "" << KoTables << -1 << "Газ" << -1 << "";
        QTest::newRow("equipment tables on") << "techno" << "None" << UseTechnoSpTables << 0 << "Да" << -1 << "";
        QTest::newRow("equipment tables unknown") << "techno" << "None" << UseTechnoSpTables << -1 << "Yes" << 0
                                                  << "";
        QTest::newRow("equipment tables off") << "techno" << "\\PowerEquipment_7.xml" << UseTechnoSpTables << 1
                                              << "Нет" << -1 << "";
        QTest::newRow("equipment category") << "techno" << "\\PowerEquipment_1.xml" << TechnoSpTables << 4 << ""
                                            << -1 << "";
        QTest::newRow("equipment category unknown") << "techno" << "\\PowerEquipment_1.xml" << TechnoSpTables << -1
                                                    << "Насосы" << -1 << "|1";
        QTest::newRow("socket tables off") << "sockets" << "" << UseSocketSpTables << 1 << "Нет" << -1 << "";
        QTest::newRow("socket tables unknown") << "sockets" << "" << UseSocketSpTables << -1 << "Yes" << 0 << "";
    }
    void typedDropDownValues()
    {
        QFETCH(QString, page);
        QFETCH(QString, stored);
        QFETCH(QString, caption);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(int, takenAs);
        QFETCH(QString, written);
        if (page == "techno")
            connectTechnoGroup(fider1_, stored, 0.8);
        // Each run opens the wizard afresh and leaves it with "Отмена", which
        // takes back what the run made.
        auto run = [&](TypedCombo::Input input, int item, const QString& typed) {
            QStringList state;
            inWizard([&] {
                AMasterEquipment->resize(700, 900);
                if (page == "building")
                    choose(ConsumerKind, 3);
                else if (page == "techno")
                    QVERIFY(chooseTechno());
                else if (page == "sockets")
                    fillGroupRows(ElementType::SocketGroup, 2);
                TypedCombo::Give(grid(), row(caption), input, item, typed);
                state = TypedCombo::Rows(grid()) << QString::number(AMasterEquipment->PendingKind);
                TLEquipment* consumer = pending();
                state << (consumer ? consumer->ClassName() : QStringLiteral("none"));
                if (TEShieldPower* b = building())
                    state << QStringList{QString::number(bool(b->Lfts12)), QString::number(bool(b->Lfts13)),
                                         QString::number(b->UseKoTable), b->KoTableName}
                                 .join('|');
                if (auto* group = dynamic_cast<TETechno*>(consumer))
                    state << group->SpTableName + '|' + QString::number(group->UseSpTable);
                // A group the run confirmed (a building, a technological item) waits
                // for "OK": the close asks first, and «Да» drops it.
                if (AMasterEquipment->PendingKind != -1)
                    script_->Answer(mrYes);
                AMasterEquipment->CanselButton->click();
            });
            return state;
        };
        if (takenAs >= 0) {
            TypedCombo::CheckTakenAs(run, caption, typed, takenAs, Yes);
            return;
        }
        if (written.isEmpty()) {
            TypedCombo::CheckRuns([&](TypedCombo::Input input) { return run(input, item, typed); }, item);
            return;
        }
        // Only the typed row and the group's table differ from before.
        QStringList before = run(TypedCombo::Input::None, -1, typed);
        const QStringList after = run(TypedCombo::Input::Type, -1, typed);
        QCOMPARE(after.last(), written);
        QCOMPARE(after.size(), before.size());
        before.last() = written;
        const auto shown = before.indexOf(caption + '=' + TSpParameterForm::PowerEquipmentCategories().value(0));
        QVERIFY2(shown >= 0, qPrintable(before.join('\n')));
        before[shown] = caption + '=' + typed;
        QCOMPARE(after, before);
    }

    void firstTechnoGroupOfTheBoard()
    {
        // Feeders by position: the one at position 1 (QF2) decides before QF3.
        connectTechnoGroup(fider3_, "\\PowerEquipment_7.xml", 0.5);
        connectTechnoGroup(fider2_, "None", 0.7);
        TETechno group;
        group.ShieldId = main_;
        bde()->SetIndexFieldNames("Type");
        QVERIFY(bde()->FindKey({ElementType::Shield}));
        const int current = bde()->FieldByName("id")->AsInteger();
        QCOMPARE(group.FindShieldTechnoSpTable(), QString("None"));
        QCOMPARE(group.FindShieldTechnoKc(), 0.7);
        // The element table is left on the index and row it had.
        QCOMPARE(bde()->IndexFieldNames(), QString("Type"));
        QCOMPARE(bde()->FieldByName("id")->AsInteger(), current);
        // A damaged feeder count cannot make the walk spin.
        setField(main_, "CountOutFider", 2000000000);
        QCOMPARE(group.FindShieldTechnoKc(), 0.7);
        group.ShieldId = 9999;
        QCOMPARE(group.FindShieldTechnoSpTable(), QString());
        QCOMPARE(group.FindShieldTechnoKc(), 1.0);
    }

    void namesAndPhaseCount()
    {
        ExecuteOnBase(projectBase(), R"(INSERT INTO "MdbLighting" ("id", "Name") VALUES (8, 'ЛПО');)");
        TETechno techno;
        techno.idFiderTable = 2;
        QCOMPARE(techno.GetFiderName(), QString("QF1"));
        techno.idFiderTable = 99;
        QCOMPARE(techno.GetFiderName(), QString());
        TERozetka sockets;
        sockets.idFiderTable = 4;
        sockets.idConsumerTable = 6;
        QCOMPARE(sockets.GetFiderName(), QString("QF3"));
        QCOMPARE(sockets.GetTypeName(), QString("Р3"));
        QCOMPARE(sockets.Name, QString("Р3"));
        sockets.idConsumerTable = 99;
        QCOMPARE(sockets.GetTypeName(), QString());
        QCOMPARE(sockets.Name, QString());
        TELamp lamps;
        lamps.idConsumerTable = 8;
        QCOMPARE(lamps.GetTypeName(), QString("ЛПО"));
        QCOMPARE(lamps.Name, QString("ЛПО"));

        // Phase letters: Cyrillic А, Latin B and C; rows are found by these bytes.
        QCOMPARE(SocketsA.toUtf8(), QByteArray("Количество розеток (фаза \xD0\x90)"));
        QCOMPARE(LampsB.toUtf8(), QByteArray("Количество светильников (фаза B)"));

        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        items->Append();
        items->FieldByName("CountPhase")->SetAsInteger(1);
        items->Post();
        techno.TechnoRecordId = items->FieldByName("id")->AsInteger();
        QCOMPARE(GetCountPhase(techno), 1);
        techno.TechnoRecordId += 100;
        QCOMPARE(GetCountPhase(techno), 0);
    }

    void groupRowsByPhaseCode_data()
    {
        QTest::addColumn<bool>("lamps");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("socketType");  // 5 one-phase, 6 three-phase
        QTest::addColumn<QStringList>("rows");
        const QStringList base{GroupName, CableLength};
        QTest::newRow("sockets 123, three-phase type") << false << 123 << 6 << base + QStringList{Sockets};
        QTest::newRow("sockets 123, one-phase type") << false << 123 << 5 << base + QStringList{SocketsA, SocketsB, SocketsC};
        QTest::newRow("sockets 13") << false << 13 << 6 << base + QStringList{SocketsA, SocketsC};
        QTest::newRow("sockets 2") << false << 2 << 5 << base + QStringList{SocketsB};
        QTest::newRow("sockets 0") << false << 0 << 5 << base;
        QTest::newRow("lamps 123") << true << 123 << 0 << base + QStringList{LampsA, LampsB, LampsC};
        QTest::newRow("lamps 23") << true << 23 << 0 << base + QStringList{LampsB, LampsC};
        QTest::newRow("lamps 3") << true << 3 << 0 << base + QStringList{LampsC};
        QTest::newRow("lamps 7") << true << 7 << 0 << base;
    }
    void groupRowsByPhaseCode()
    {
        QFETCH(bool, lamps);
        QFETCH(int, code);
        QFETCH(int, socketType);
        QFETCH(QStringList, rows);
        grid()->ClearRows();
        FormBase->AddCategoryRow(grid(), General);
        TERozetka sockets;
        sockets.idConsumerTable = socketType;
        TELamp lighting;
        lamps ? FillMasterGrid(lighting, code) : FillMasterGrid(sockets, code);
        QStringList shown;
        for (int i = 1; i < grid()->RowCount(); ++i)
            shown << grid()->RowAt(i)->Caption();
        QCOMPARE(shown, rows);
        // Without "Общие данные" nothing is added.
        grid()->ClearRows();
        lamps ? FillMasterGrid(lighting, code) : FillMasterGrid(sockets, code);
        TETechno techno;
        FillMasterGrid(techno);
        QCOMPARE(grid()->RowCount(), 0);
    }
};

QTEST_MAIN(TestMasterEquipment)
#include "tst_MasterEquipment.moc"
