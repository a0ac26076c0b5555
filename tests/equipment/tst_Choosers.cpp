// The catalogue choosers of the equipment wizard and the technological
// editor driven headless over a project and the normative base: showing a
// record, edits stored and mirrored with their tree moves, the luminaire and
// socket "OK" on the wizard's pending group, the motor and heater "OK" on
// the editor's item and the phase-count rule.
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/Rozetka.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "shell/AdjustmentProject.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/CatalogueBases.h"
#include "support/ChooserSteps.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"
#include "support/ProjectBaseFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace MasterCaptions;
using BdeClientRows::Append;
using namespace ChooserSteps;

namespace {

// Luminaires 901 (the only one of series "S1") and 902; socket types of one
// and three phases; a motor whose rated speed is a number and one whose is
// a text; a complex load; a heater.
const char* const kCatalogue = R"(
    INSERT INTO "MdbLighting" ("id", "Name", "Series", "NominalPower", "PowerCoef", "Manufacturer")
        VALUES (901, 'ЛПО-1', 'S1', 36, 0.9, 'Завод А'), (902, 'ЛПО-2', 'S2', 58, 0.95, 'Завод Б');
    INSERT INTO "TWallPlug" ("id", "Name", "Series", "PhaseCount", "Voltage")
        VALUES (901, 'Р1', 'R', 1, '220'), (902, 'Р3', 'R', 3, '380');
    INSERT INTO "ElDbEngine" ("id", "Name", "Series", "NominalPower", "PhaseCount", "StarterAndNominalCurrentRatio",
                              "Efficiency", "PowerCoef", "NominalRotationFrequencyStr",
                              "SynchronouslRotationFrequency", "ActivateMomenToNominalMoment", "Voltage")
        VALUES (901, 'АИР100', 'АИР', 4, 3, 7, 0.84, 0.83, '1410', 1500, 2, 380),
               (902, 'АИР112', 'АИР', 5.5, 3, 7.5, 0.86, 0.85, '2880 об/мин', 3000, 2.2, 380);
    INSERT INTO "MdbComplex" ("id", "Name", "NominalPower", "PhaseCount", "PowerCoef", "Voltage")
        VALUES (901, 'Печь', 12, 3, 0.95, 380);
    INSERT INTO "ElHeater" ("id", "Name", "NominalPower", "PhaseCount", "Voltage") VALUES (901, 'ТЭН-2', 2, 1, 220);
)";

TcxVerticalGrid* wizardGrid() { return AMasterEquipment->cxVerticalGrid1; }

// Returns the first column of the first row as text. The marker for an empty result keeps a
// missing record apart from a record whose value is empty.
QString normText(const QString& sql)
{
    TSqlStatement q(MainData->Database1->Handle(), sql, QStringLiteral("Тестовый запрос."));
    return q.Step() ? q.Column(0).toString() : QStringLiteral("<no row>");
}

// The series group node of the tree holding the record, with its category.
QString placeOf(TTreeView* tree, const char* table, int id)
{
    // The id alone does not identify a record, since id 901 exists in all five catalogue tables,
    // so the search takes the table name as well.
    TTreeNode* node = TChooserFrame::FindRecordNode(tree, id, QString::fromLatin1(table));
    if (!node)
        return QStringLiteral("<no node>");
    // The record must lie at least two levels deep, because both its parent and its grandparent
    // are dereferenced. For luminaire 901 the result is "Светильники/S1/ЛПО-1".
    TTreeNode* series = node->Parent();
    return series->Parent()->Text() + '/' + series->Text() + '/' + node->Text();
}

// Gives the captions of the rows below the named one, in grid order. The list is empty both when
// that row is the last and when it is not there, so callers should test for a caption they expect.
QStringList wizardCaptionsAfter(const QString& caption)
{
    QStringList out;
    bool after = false;
    for (int i = 0; i < wizardGrid()->RowCount(); ++i) {
        if (after)
            out << wizardGrid()->RowAt(i)->Caption();
        // The flag is raised only after the row has been handled, which keeps the named row itself
        // out of the list.
        after = after || wizardGrid()->RowAt(i)->Caption() == caption;
    }
    return out;
}

}  // namespace

// Every test runs between init() and cleanup(), so each has its own windows, project and catalogue
// rows. The wizard tests nest two modal handlers: inWizard() runs the wizard, and inChooser()
// opens a chooser from within the handler given to it.
class TestChoosers : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    // Points at the script living on the stack of inWizard() and is set only while the wizard is
    // up. inChooser() uses it, so it may be called only from a handler that inWizard() runs.
    Dialogs::Script* script_ = nullptr;
    // Id of the shield's record, which the feeder records name as their parent.
    int main_ = 0;

    // The path repeats the project name given to the menu in openProject(); the two must change
    // together.
    QString projectBase() const { return objects_->Runtime.Path(QStringLiteral("Projects/Сеть/Сеть.mdb")); }

    // "Щит1" with its input and the outgoing feeders QF1 (one pole, phase A)
    // and QF3 (three poles).
    void openProject()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Сеть")));
        // These are the device rows that the model records refer to by id. The feeder ids are 1, 2
        // and 4, so QF3 is row 4 and not row 3.
        ExecuteOnBase(projectBase(), R"(
            INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩРН-12');
            INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "BoxParent",
                "BoxParent_index") VALUES (1, 'Ввод', 1, 3, 123, 1, 0), (2, 'QF1', 2, 1, 1, 1, 1),
                (4, 'QF3', 2, 3, 123, 1, 2);
        )");
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        // The feeder counts have to agree with the records appended below: one input and two
        // outgoing feeders. The returned id is kept because those records need it as their parent.
        main_ = Append({{"Type", ElementType::Shield}, {"Alias", "Щит1"}, {"Name", "ЩРН-12"}, {"TableName", "ElBox"},
                        {"idShieldTable", 1}, {"MainShield", true}, {"CountInFider", 1}, {"CountOutFider", 2},
                        {"X", 100}, {"Y", 400}});
        Append({{"Type", ElementType::Fider}, {"TypeFider", 1}, {"Parent", main_}, {"IndexInFider", 0},
                {"idFiderTable", 1}, {"CountPhase", 3}, {"XConnect", 150}, {"YConnect", 400}});
        // Device ids by outgoing index. Index 0 gives row 2 (QF1) with one phase at X 200, index 1
        // gives row 4 (QF3) with three phases at X 300. Both name input index 0, the feeder
        // appended just before.
        const int sets[] = {2, 4};
        for (int i = 0; i < 2; ++i)
            Append({{"Type", ElementType::Fider}, {"TypeFider", 2}, {"Parent", main_}, {"IndexOutFider", i},
                    {"idFiderTable", sets[i]}, {"CountPhase", i == 1 ? 3 : 1}, {"XConnect", 200 + 100 * i},
                    {"YConnect", 420}, {"ParentInFiderIndex", 0}, {"dcComutation", 7}});
        // The model is built once all the records are in place, and the project tree is filled
        // after it. inWizard() later looks up "Щит1" in that tree.
        BuildNetworkModel();
        ProjectBS->TreeView1->Clear();
        ShieldsForm->BuildProjectTree(ProjectBS->TreeView1);
        Form2->NewImage(800, 700);
    }

    // The catalogue records of the test, and every tree built again over them.
    void fillCatalogue()
    {
        // The rows go in before any tree is built, since the trees are made from the tables and
        // selectRecord() needs nodes for these ids. The text holds Cyrillic, hence the explicit
        // UTF-8 conversion.
        CatalogueBases::Exec(MainData->Database1, QString::fromUtf8(kCatalogue));
        // Each chooser is paired with the table its tree is built from. The base window's own tree
        // covers the catalogue as a whole and is built separately below.
        const std::pair<TChooserFrame*, const char*> trees[] = {
            {LightingForm, "MdbLighting"}, {RozetkaForm, "TWallPlug"}, {EngineForm, "ElDbEngine"},
            {ComplexForm, "MdbComplex"}, {HeaterForm, "ElHeater"}};
        for (const auto& [chooser, table] : trees)
            FormBase->BuildTablePickerTree(MainData->Table1, chooser->TreeView1, QString::fromLatin1(table));
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
    }

    // Opens the wizard on "Щит1", selects its feeder node `feeder` (2 is
    // QF1, 3 QF3), picks the group kind and runs the handler inside.
    void inWizard(int feeder, int kind, const std::function<void()>& handler)
    {
        Dialogs::Script script;
        script_ = &script;
        // The answer is queued before ShowWizard(), because that call does not return until the
        // wizard closes. The handler therefore runs inside it.
        script.AnswerModal([&](QWidget*) {
            AMasterEquipment->activateWindow();
            // The result of the wait is deliberately unused: the test goes on whether or not the
            // platform reports the window as active.
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(AMasterEquipment);
            AMasterEquipment->TreeView1->Item(feeder)->Select();
            // The feeder is selected before the kind is chosen, so the choice is made for that
            // feeder. The tests pass kind 1 with the luminaire button and kind 0 with the socket
            // button.
            choose(wizardGrid(), ConsumerKind, kind);
            handler();
            return int(mrCancel);
        });
        // The wizard opens on whatever is selected in the project tree, so the shield is selected
        // first.
        TShieldsForm::FindNodeByText(ProjectBS->TreeView1, QStringLiteral("Щит1"))->Select();
        AMasterEquipment->ShowWizard();
        // Proves that the handler really ran. Had the wizard not opened, the checks inside the
        // handler would have been skipped without a failure.
        QCOMPARE(script.Pending(), 0);
        // The script goes out of scope here, so the pointer must not outlive it.
        script_ = nullptr;
    }

    // Opens a chooser from the wizard's button and runs the handler on it;
    // the showing ends with the window's own result.
    void inChooser(void (TAMasterEquipment::*button)(), const std::function<void(TChooserFrame*)>& handler)
    {
        // Queued before the button is pressed, since the press blocks until the chooser closes.
        // Unlike inWizard(), which always answers mrCancel, this passes on the result the chooser
        // itself set, so "OK" and the title bar keep their different effects.
        script_->AnswerModal([&](QWidget* w) {
            auto* chooser = qobject_cast<TChooserFrame*>(w);
            handler(chooser);
            return chooser->ModalResult;
        });
        (AMasterEquipment->*button)();
    }

    TEOutFider* wizardFeeder()
    {
        const auto* data = AMasterEquipment->TreeView1->Selected()->Data<RecDataFider>();
        return dynamic_cast<TEOutFider*>(FindFider(FindShield(data->idProjectShield), data->idProjectRow));
    }

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale: 0.84 has to read "0,84" in the technological
        // editor.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // The tests close and hide windows all the time. With Qt's default, closing the last
        // visible one could ask the application to quit in the middle of a run.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        // The fixture comes first: openProject() takes the project path from it, and both steps
        // work on the global forms and bases.
        objects_ = std::make_unique<MainWindowFixture>();
        openProject();
        fillCatalogue();
    }
    void cleanup()
    {
        // The windows that tests show directly are hidden before the fixture goes away. The casts
        // give the list elements one common type.
        for (QWidget* w : {static_cast<QWidget*>(LightingForm), static_cast<QWidget*>(RozetkaForm),
                           static_cast<QWidget*>(ComplexForm), static_cast<QWidget*>(FormBase)})
            w->hide();
        objects_.reset();
    }

    void windowsKeepTheirCaptionsAndFrame()
    {
        // The expected texts are exact, down to the double space in the caption of the complex
        // loads.
        const std::pair<TChooserFrame*, QString> windows[] = {
            {LightingForm, QStringLiteral("База данных (светильники)")},
            {RozetkaForm, QStringLiteral("База данных (Розетки)")},
            {EngineForm, QStringLiteral("База данных (асинхронные двигатели)")},
            {ComplexForm, QStringLiteral("База данных (комплексные  электроприемники)")},
            {HeaterForm, QStringLiteral("База данных (нагреватели)")}};
        for (const auto& [w, caption] : windows) {
            QCOMPARE(w->Caption(), caption);
            QCOMPARE(w->Button1->text(), QStringLiteral("OK"));
            QCOMPARE(w->TreeView1->indentation(), 19);
            QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("CanselButton")));
        }
        // Every chooser but the luminaire one sizes itself at creation.
        QCOMPARE(LightingForm->size(), QSize(578, 432));
        QCOMPARE(RozetkaForm->size(), QSize(580, 430));
        QCOMPARE(EngineForm->minimumSize(), QSize(250, 250));
        // The layout: tree and grid side by side, each half the width less a
        // third of the button's height; the grid's captions take half of it.
        TChooserFrame* w = RozetkaForm;
        // The geometry is read only after the window is shown and its pending events are handled,
        // so that the layout has been applied.
        w->show();
        QApplication::processEvents();
        // The button's height depends on font and style, so the expected sizes are derived from
        // it. With a height of 24 the tree would be 290 - 8 = 282 wide, the grid would start at
        // 292, and the button would lie 48 below the grid's height.
        const int b = w->Button1->sizeHint().height();
        QCOMPARE(w->TreeView1->width(), 580 / 2 - b / 3);
        QCOMPARE(w->cxVerticalGrid1->x(), 580 / 2 + 2);
        QCOMPARE(w->Button1->y(), w->cxVerticalGrid1->height() + 2 * b);
        // Group nodes show the folder, leaves the record image.
        TTreeNode* category = TShieldsForm::FindNodeByText(w->TreeView1, QStringLiteral("Розетки"));
        QCOMPARE(w->TreeView1->ImageIndexOf(category), 1);
        QCOMPARE(w->TreeView1->ImageIndexOf(TChooserFrame::FindRecordNode(w->TreeView1, 901, "TWallPlug")), 0);
    }

    // A group node clears the grid and "OK" then applies nothing; the title
    // bar closes the window applying nothing either.
    void groupNodeOrTitleBarApplyNothing()
    {
        inWizard(2, 1, [this] {
            inChooser(&TAMasterEquipment::LampChoiceButtonClick, [](TChooserFrame* w) {
                selectRecord(w->TreeView1, "MdbLighting", 901);
                // Shows that the grid was filled, so that the zero row count after selecting the
                // group means it was cleared and not that it had never been loaded.
                QCOMPARE(valueIn(w->cxVerticalGrid1, QStringLiteral("Название")), QStringLiteral("ЛПО-1"));
                TShieldsForm::FindNodeByText(w->TreeView1, QStringLiteral("S1"))->Select();
                QCOMPARE(w->cxVerticalGrid1->RowCount(), 0);
                // A node naming a table that is not this chooser's reaches no base.
                selectRecord(w->TreeView1, "MdbLighting", 901);
                TTreeNode* foreign = w->TreeView1->AddChild(w->TreeView1->GetFirstNode(), QStringLiteral("ВА-100"));
                auto record = std::make_unique<RecData>();
                // The id is one that also exists in the luminaire table. Only the table name
                // differs, so a chooser that went by the id alone would fill the grid and fail the
                // check below.
                record->Id = 901;
                record->TableName = QStringLiteral("ElAutomat");
                foreign->SetData(std::move(record));
                foreign->Select();
                QCOMPARE(w->cxVerticalGrid1->RowCount(), 0);
                TShieldsForm::FindNodeByText(w->TreeView1, QStringLiteral("S1"))->Select();
                // With a group selected "OK" still closes the window; what it must not do is give
                // the wizard a group.
                w->Button1->click();
                QVERIFY(!w->isVisible());
            });
            // The second showing leaves a real record selected, so here it is the way of closing
            // alone that keeps the record from being applied.
            inChooser(&TAMasterEquipment::LampChoiceButtonClick, [](TChooserFrame* w) {
                selectRecord(w->TreeView1, "MdbLighting", 901);
                w->close();
            });
            // The checks cover both showings at once: no pending kind, an empty choice row, and no
            // luminaire copied into the project base.
            QCOMPARE(AMasterEquipment->PendingKind, -1);
            QCOMPARE(valueIn(wizardGrid(), LampChoice), QStringLiteral("<empty>"));
            QCOMPARE(projectScalar("SELECT COUNT(*) FROM MdbLighting"), 0);
        });
    }

    void luminaireOkGivesTheGroupItsType()
    {
        inWizard(2, 1, [this] {
            inChooser(&TAMasterEquipment::LampChoiceButtonClick, [](TChooserFrame* w) {
                selectRecord(w->TreeView1, "MdbLighting", 902);
                w->Button1->click();
            });
            // "OK" copies the catalogue record into the project base under a new id. The project
            // is fresh for each test, so the highest id is that copy.
            const int copy = int(projectScalar("SELECT MAX(id) FROM MdbLighting"));
            QVERIFY(copy > 0);
            // The id handed on is that of the project's copy, not the catalogue's 902, and the
            // group below must refer to the same copy.
            QCOMPARE(ShieldsForm->ChosenId, copy);
            QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("MdbLighting"));
            // The cast gives null for a group of another type, so the check after it must come
            // before the fields are read.
            auto* group = dynamic_cast<TELamp*>(AMasterEquipment->PendingGroup());
            QVERIFY(group);
            QCOMPARE(group->idConsumerTable, copy);
            // Power and cosine come from catalogue row 902, which has 58 and 0.95. Row 901 has 36
            // and 0.9, so a mix-up of the records would show.
            QCOMPARE(group->UnitPower, 58.0);
            QCOMPARE(group->CosMain, 0.95);
            QCOMPARE(valueIn(wizardGrid(), LampChoice), QStringLiteral("ЛПО-2"));
            TcxEditorRow* connection = rowIn(wizardGrid(), LampConnection);
            QVERIFY(connection);
            // The connection is a child row of the luminaire choice. It names the feeder selected
            // in inWizard() and cannot be edited.
            QCOMPARE(connection->Parent(), rowIn(wizardGrid(), LampChoice));
            QCOMPARE(connection->Value(), QStringLiteral("QF1"));
            QVERIFY(connection->EditProperties()->ReadOnly);
            QVERIFY(wizardCaptionsAfter(LampConnection).contains(QStringLiteral("Название группы")));
            QCOMPARE(AMasterEquipment->PendingKind, 5);
        });
    }

    // The rule under test: a socket type may not have more phases than the feeder has poles. Three
    // phases on one pole is the only refused pair; one phase on three poles is fine.
    void socketPhasesMustSuitTheFeederPoles_data()
    {
        QTest::addColumn<int>("feeder");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one pole, one phase") << 2 << 901 << true;
        QTest::newRow("one pole, three phases") << 2 << 902 << false;
        QTest::newRow("three poles, one phase") << 3 << 901 << true;
        QTest::newRow("three poles, three phases") << 3 << 902 << true;
    }
    void socketPhasesMustSuitTheFeederPoles()
    {
        QFETCH(int, feeder);
        QFETCH(int, type);
        QFETCH(bool, accepted);
        inWizard(feeder, 0, [&] {
            inChooser(&TAMasterEquipment::SocketChoiceButtonClick, [&](TChooserFrame* w) {
                selectRecord(w->TreeView1, "TWallPlug", type);
                // The message box blocks the click, so its answer is queued beforehand. In the
                // accepted cases nothing is queued, and the empty message list checked later
                // confirms that nothing was asked.
                if (!accepted)
                    script_->Answer(mrOk);
                w->Button1->click();
                // A refusal leaves the chooser open with the record still selected; acceptance
                // closes it.
                QCOMPARE(w->isVisible(), !accepted);
            });
            const QStringList asked = script_->Messages();
            if (accepted) {
                QCOMPARE(AMasterEquipment->PendingKind, 7);
                // Exactly one copy is made on acceptance and none on refusal, so a refused type
                // leaves no stray row in the project base.
                QCOMPARE(projectScalar("SELECT COUNT(*) FROM TWallPlug"), 1);
                QCOMPARE(valueIn(wizardGrid(), SocketChoice), type == 901 ? QStringLiteral("Р1") : QStringLiteral("Р3"));
                QCOMPARE(valueIn(wizardGrid(), SocketConnection), feeder == 2 ? QStringLiteral("QF1") : QStringLiteral("QF3"));
                QVERIFY(asked.isEmpty());
            } else {
                QCOMPARE(asked, QStringList({QStringLiteral(
                                    "|Невозможно подключить потребитель. Нет подходящего по количеству фаз защитного устройства.")}));
                QCOMPARE(script_->Asked().last().icon, Dialogs::mtNone);
                QCOMPARE(AMasterEquipment->PendingKind, -1);
                QCOMPARE(projectScalar("SELECT COUNT(*) FROM TWallPlug"), 0);
            }
        });
    }

    // Editing "Серия" of the only record of its series moves the record to
    // the new group in both trees; "Название" renames both nodes; an edit
    // while the base window shows another record is stored, not mirrored.
    void editsAreStoredAndMirrored()
    {
        TChooserFrame* w = LightingForm;
        w->show();
        FormBase->show();
        // Both windows must show record 901, because an edit is mirrored only while the base
        // window has the same record selected.
        selectRecord(FormBase->TreeView1, "MdbLighting", 901);
        selectRecord(w->TreeView1, "MdbLighting", 901);
        QCOMPARE(placeOf(w->TreeView1, "MdbLighting", 901), QStringLiteral("Светильники/S1/ЛПО-1"));

        // No "S7" group exists yet, so the edit has to create one. Record 901 was the only one in
        // "S1", so that group has to disappear from both trees.
        type(w->cxVerticalGrid1, QStringLiteral("Серия"), QStringLiteral("S7"));
        QCOMPARE(normText("SELECT Series FROM MdbLighting WHERE id = 901"), QStringLiteral("S7"));
        for (TTreeView* tree : {w->TreeView1, FormBase->TreeView1}) {
            QCOMPARE(placeOf(tree, "MdbLighting", 901), QStringLiteral("Светильники/S7/ЛПО-1"));
            QVERIFY(!TShieldsForm::FindNodeByText(tree, QStringLiteral("S1")));
            // The selection must follow the moved record, otherwise the next edit would be made
            // with another node selected.
            QCOMPARE(tree->Selected(), TChooserFrame::FindRecordNode(tree, 901, "MdbLighting"));
        }
        QCOMPARE(valueIn(FormBase->cxVerticalG, QStringLiteral("Серия")), QStringLiteral("S7"));

        type(w->cxVerticalGrid1, QStringLiteral("Название"), QStringLiteral("ЛПО-1М"));
        QCOMPARE(normText("SELECT Name FROM MdbLighting WHERE id = 901"), QStringLiteral("ЛПО-1М"));
        for (TTreeView* tree : {w->TreeView1, FormBase->TreeView1})
            QCOMPARE(TChooserFrame::FindRecordNode(tree, 901, "MdbLighting")->Text(), QStringLiteral("ЛПО-1М"));
        QCOMPARE(valueIn(FormBase->cxVerticalG, QStringLiteral("Название")), QStringLiteral("ЛПО-1М"));

        // Only the base window moves on to 902; the chooser stays on 901. The new manufacturer
        // must therefore reach row 901 in the base, while the base window goes on showing "Завод
        // Б" of row 902.
        selectRecord(FormBase->TreeView1, "MdbLighting", 902);
        type(w->cxVerticalGrid1, QStringLiteral("Производитель"), QStringLiteral("Завод В"));
        QCOMPARE(normText("SELECT Manufacturer FROM MdbLighting WHERE id = 901"), QStringLiteral("Завод В"));
        QCOMPARE(valueIn(FormBase->cxVerticalG, QStringLiteral("Производитель")), QStringLiteral("Завод Б"));
    }

    // The same series edit in a chooser that does not regroup leaves its tree.
    void socketSeriesEditKeepsTheTree()
    {
        TChooserFrame* w = RozetkaForm;
        w->show();
        selectRecord(w->TreeView1, "TWallPlug", 901);
        type(w->cxVerticalGrid1, QStringLiteral("Серия"), QStringLiteral("Q"));
        QCOMPARE(normText("SELECT Series FROM TWallPlug WHERE id = 901"), QStringLiteral("Q"));
        // The base now holds "Q" while the node still stands under "R", which is where the tree
        // had put it when it was built.
        QCOMPARE(placeOf(w->TreeView1, "TWallPlug", 901), QStringLiteral("Розетки/R/Р1"));
    }

    // The item is the position in the phase list: 0 is one phase and 1 is three phases. One phase
    // must give 220 and three phases 380.
    void phaseCountSetsTheRatedVoltage_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("voltage");
        QTest::newRow("complex load, one phase") << "ComplexForm" << "MdbComplex" << 0 << "220";
        QTest::newRow("complex load, three phases") << "ComplexForm" << "MdbComplex" << 1 << "380";
        QTest::newRow("socket type, one phase") << "RozetkaForm" << "TWallPlug" << 0 << "220";
    }
    void phaseCountSetsTheRatedVoltage()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(int, item);
        QFETCH(QString, voltage);
        TChooserFrame* w = window == QStringLiteral("ComplexForm") ? static_cast<TChooserFrame*>(ComplexForm)
                                                                  : static_cast<TChooserFrame*>(RozetkaForm);
        w->show();
        QTest::qWait(0);
        // Socket type 902 starts with three phases and 380, so choosing one phase has to change
        // its stored voltage to 220. Type 901 already has 220 and would prove nothing.
        selectRecord(w->TreeView1, qPrintable(table), table == QStringLiteral("TWallPlug") ? 902 : 901);
        choose(w->cxVerticalGrid1, QStringLiteral("Количество фаз"), item);
        QCOMPARE(valueIn(w->cxVerticalGrid1, QStringLiteral("Ном. напряжение, В")), voltage);
        // The voltage is written as text for the socket types and as a number for the complex
        // loads, so the cast lets one comparison serve both tables.
        QCOMPARE(normScalar(QStringLiteral("SELECT CAST(Voltage AS INTEGER) FROM %1 WHERE id = %2")
                                .arg(table)
                                .arg(table == QStringLiteral("TWallPlug") ? 902 : 901)),
                 voltage.toLongLong());
    }

    // "OK" of the motor and heater choosers on the editor's selected item:
    // a new copy each time, the fields in one post, a catalogue text that
    // is no number leaving its field and row. The editor opens the motor
    // chooser from its own row.
    void technologicalChoosersFillTheItem()
    {
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        // The starting values 0.5, 0.6 and 950 differ from those of both motors, so any value
        // taken over from the catalogue can be told from one left alone.
        items->Append();
        items->FieldByName("TypeEquipment")->SetAsInteger(1);
        items->FieldByName("CosConsumer")->SetAsFloat(0.5);
        items->FieldByName("Kpd")->SetAsFloat(0.6);
        items->FieldByName("NominalRotationEngine")->SetAsFloat(950);
        items->Post();
        const int item = items->FieldByName("id")->AsInteger();
        TTreeView* list = ATechnologicalEquipment->TreeView1;
        list->Clear();
        TTreeNode* root = list->AddChild(nullptr, QStringLiteral("Технологическое оборудование"));
        // The node carries the item's id, which ties the selection in the editor to the record
        // just posted. Item 1 is this node, as the root is item 0.
        list->AddChild(root, QStringLiteral("Д-1"))->SetData(std::make_unique<TechnoItemData>(item));
        list->Item(1)->Select();
        TcxVerticalGrid* editor = ATechnologicalEquipment->cxVerticalGrid1;
        QVERIFY(rowIn(editor, QStringLiteral("Номинальная частота вращения (об/мин)")));
        // Looks the item up by id at each call, so the checks do not depend on where the choosers
        // left the cursor. The index has to be set first, since FindKey() searches the indexed
        // field.
        auto field = [items, item](const char* name) {
            items->SetIndexFieldNames("id");
            return items->FindKey({item}) ? items->FieldByName(name)->AsString() : QStringLiteral("<no item>");
        };
        // No wizard runs here, so each call has a script of its own. The pending count shows that
        // the chooser opened and was answered.
        auto chooseMotor = [](int id) {
            Dialogs::Script script;
            script.AnswerModal([id](QWidget* w) {
                auto* chooser = qobject_cast<TChooserFrame*>(w);
                selectRecord(chooser->TreeView1, "ElDbEngine", id);
                chooser->Button1->click();
                return chooser->ModalResult;
            });
            ATechnologicalEquipment->OpenEngineChooser();
            QCOMPARE(script.Pending(), 0);
        };

        chooseMotor(901);
        const int first = int(projectScalar("SELECT MAX(id) FROM ElDbEngine"));
        QCOMPARE(field("idConsumerTable").toInt(), first);
        QCOMPARE(field("MarkEquipment"), QStringLiteral("АИР100"));
        // The catalogue holds this speed as the text "1410", which reads as a number and so
        // replaces the 950 set above.
        QCOMPARE(field("NominalRotationEngine"), QStringLiteral("1410"));
        QCOMPARE(field("SynchronousRotationEngine"), QStringLiteral("1500"));
        QCOMPARE(field("Kpd"), QStringLiteral("0,84"));
        QCOMPARE(field("KIpyckEngine"), QStringLiteral("7"));
        QCOMPARE(valueIn(editor, QStringLiteral("Марка ЭП")), QStringLiteral("АИР100"));
        QCOMPARE(valueIn(editor, QStringLiteral("Номинальная частота вращения (об/мин)")), QStringLiteral("1410"));
        QCOMPARE(valueIn(editor, QStringLiteral("КПД")), QStringLiteral("0,84"));
        // The item must not be left in edit state: the values have been posted by the time the
        // chooser returns.
        QCOMPARE(items->State(), TDataSetState::dsBrowse);

        // A speed given as a text: that field and row stay, the others follow.
        chooseMotor(902);
        const int second = int(projectScalar("SELECT MAX(id) FROM ElDbEngine"));
        // A second "OK" adds another copy and does not reuse the first one, so the id grows and
        // the item points at the newer row.
        QVERIFY(second > first);
        QCOMPARE(field("idConsumerTable").toInt(), second);
        QCOMPARE(field("MarkEquipment"), QStringLiteral("АИР112"));
        // "2880 об/мин" cannot be read as a number, so the speed from the first motor stays, while
        // the name and the link already belong to the second.
        QCOMPARE(field("NominalRotationEngine"), QStringLiteral("1410"));
        QCOMPARE(valueIn(editor, QStringLiteral("Номинальная частота вращения (об/мин)")), QStringLiteral("1410"));

        // A heater brings its name, power and phases only.
        selectRecord(HeaterForm->TreeView1, "ElHeater", 901);
        // The chooser is not opened as a modal window here; its button acts directly on the item
        // still selected in the editor.
        HeaterForm->Button1->click();
        QCOMPARE(field("idConsumerTable").toInt(), int(projectScalar("SELECT MAX(id) FROM ElHeater")));
        QCOMPARE(field("MarkEquipment"), QStringLiteral("ТЭН-2"));
        // Power 2 and one phase replace the second motor's 5.5 and three phases.
        QCOMPARE(field("Power"), QStringLiteral("2"));
        QCOMPARE(field("CountPhase"), QStringLiteral("1"));
        // Efficiency 0.86 and cosine 0.85 are still those of motor 902, because the heater leaves
        // both fields alone.
        QCOMPARE(field("Kpd"), QStringLiteral("0,86"));
        QCOMPARE(field("CosConsumer"), QStringLiteral("0,85"));
        QCOMPARE(valueIn(editor, QStringLiteral("Количество фаз")), QStringLiteral("1"));
    }
};

// Supplies main() with the application object that the widgets need. The generated file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestChoosers)
#include "tst_Choosers.moc"
