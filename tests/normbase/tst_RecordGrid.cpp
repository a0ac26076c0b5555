/*
 * Checks how a database record becomes caption and value rows in a vertical grid, and how picks
 * and typed values change other rows or the stored record. A record is shown by the show helper or
 * by selecting a tree node, then changed through mouse clicks or direct calls, and read back from
 * the grid or the base. The windows and the base are made once and shared, and stored changes
 * stay. Test order therefore matters: the storing cases near the end change marks 901 and 902,
 * whose first values earlier tests expect.
 */
#include "boards/Fider.h"
#include "widgets/GridRows.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/ImportForm.h"
#include "widgets/TreeView.h"
#include "normbase/dbBase.h"
#include "equipment/Heater.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/Wire.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The record grid of the normative-base window over a copy of the shipped
// base with records of known content, and what the user's picks in it do.
namespace {

// Both scale tables are emptied first, so their combo lists hold exactly the values given here.
// The ElWire row is inserted without column names and depends on the order of that table's
// columns. Some rows hold edge cases: breaker 901 has a current of -1, 902 a null ChoiceType and
// 903 the unknown 7, while box 901 has feeders at positions 0, 1 and 3 with none at 2.
const char* kFixture = R"SQL(
DELETE FROM "CurrentScaleKz";
INSERT INTO "CurrentScaleKz" ("id", "Scale") VALUES (1, 100), (2, 250);
DELETE FROM "CurrentKratnostScaleKz";
INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 5), (2, 10);
INSERT INTO "ElWireIsolationMaterial" ("id", "Name") VALUES (901, 'ПВХ тест');
INSERT INTO "ElWireMark" ("id", "markName", "markDescription", "higherPermTemp", "lowerPermTemp", "WireArmor",
  "isolationMaterialId", "materialId", "Voltage") VALUES
  (901, 'ВВГтест', 'медные жилы', 70, -50, 0, 901, 1, 660),
  (902, 'АВВГтест', 'алюминиевые жилы', 65, -40, 1, 901, 2, 1000);
INSERT INTO "ElWire" VALUES (901, 'ВВГтест 5x2,5', 'кабель', 'спец', 'прим', 27, 5, 2.5, 0, 0, '5x2,5', 10.5,
  '120', 0.6, 7.4, 0.1, 7.4, 0.1, 15, 'Завод', 901, 0);
INSERT INTO "ElAutomat" ("id", "Name", "Voltage", "NominalCurrent", "DbPoleCountEnum", "ChoiceType",
  "CurrentReleaseScale") VALUES
  (901, 'ВА тест ток', 220, -1, 1, 1, 2),
  (902, 'ВА тест пусто', 220, 16, 1, NULL, 1),
  (903, 'ВА тест чужой', 220, 16, 1, 7, 1);
INSERT INTO "ElTransformer" ("id", "Name", "ConnectingScheme") VALUES (901, 'ТМ1', 1), (902, 'ТМ0', 0), (903, 'ТМ5', 5);
INSERT INTO "MdbLighting" ("id", "Name", "Voltage", "NominalPower") VALUES (901, 'Светильник тест', 220, 60);
INSERT INTO "ClimateTable" ("id", "Climate") VALUES (901, 'У3');
INSERT INTO "CurrentScale" ("id", "Scale") VALUES (901, '2/3/4');
INSERT INTO "EKpy" ("id", "Name", "CountShields") VALUES (901, 'КРУ тест', 3);
INSERT INTO "ElHeater" ("id", "Name", "Voltage", "PhaseCount") VALUES (901, 'Нагреватель тест', 220, 1);
INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "idShield", "TableNameShield") VALUES
  (901, 'Панель А', 901, 0, 901, 'ElBox'), (902, 'Панель В', 901, 2, 901, 'ElBox');
INSERT INTO "ElBox" ("id", "Name") VALUES (901, 'ЩР тест');
INSERT INTO "ElFider" ("id", "Name", "FiderType", "BoxParent", "BoxParent_index") VALUES
  (901, 'Ввод', 1, 901, 0), (902, 'Группа 1', 2, 901, 1), (903, 'Группа 3', 2, 901, 3);
)SQL";

}  // namespace

class TestRecordGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

    TcxVerticalGrid* grid() { return FormBase->cxVerticalG; }
    TcxEditorRow* row(const QString& caption, TcxVerticalGrid* g = nullptr)
    {
        // A caption may belong to a category, which has no value. The check below limits the cast
        // to editor rows and gives null for a category, just as for an unknown caption.
        TcxCustomRow* r = (g ? g : grid())->RowByCaption(caption);
        return r && !r->IsCategory() ? static_cast<TcxEditorRow*>(r) : nullptr;
    }
    // Shows a record as the window does for a selected node.
    void show(const QString& table, int id, TcxVerticalGrid* into = nullptr)
    {
        TcxVerticalGrid* g = into ? into : grid();
        QVERIFY(FormBase->OpenTableIndexed(MainData->Table1, table, 0, -1));
        // A failed check returns from this helper alone and before ClearRows, so the caller would
        // go on with the rows of the record shown before.
        QVERIFY(MainData->Table1->FindKey({id}));
        // Selecting a node would set these two; no node is selected here, so they are set by hand.
        FormBase->CurrentTableName = table;
        FormBase->CurrentId = id;
        g->ClearRows();
        FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), id, g);
    }
    // The grid as "caption=value" lines, children indented by level.
    QStringList outline(TcxVerticalGrid* g)
    {
        QStringList lines;
        for (int i = 0; i < g->RowCount(); ++i) {
            TcxCustomRow* r = g->RowAt(i);
            // Two spaces stand for each level, and a category gets no equals sign. An empty value
            // still leaves the sign, as in "Устройство КРУ=", so an empty row and a category stay
            // apart.
            QString line = QString(r->Level() * 2, ' ') + r->Caption();
            if (!r->IsCategory())
                line += '=' + static_cast<TcxEditorRow*>(r)->Value();
            lines << line;
        }
        return lines;
    }
    QString caption(const char* table, const char* field)
    {
        // The table object only carries the name for the caption lookup and is not opened.
        // Expected captions come from the program's own mapping this way and need no copy in the
        // tests.
        TTable t(nullptr, QString(), QString::fromLatin1(table));
        return TFormBase::FieldNameToCaption(&t, QString::fromLatin1(field));
    }
    // The user picks item n of a combo row with the mouse.
    void pick(TcxEditorRow* r, int n)
    {
        QVERIFY(r);
        TcxVerticalGrid* g = r->Grid();
        // Two clicks are needed: the first opens the list, the second takes item n, counted from
        // 0. In the list of pole counts, item 3 is "4".
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ButtonRect(r).center());
        QVERIFY(g->ListOpen());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ListItemRect(n).center());
    }

private slots:
    void initTestCase()
    {
        // The script is made before the fixture and dropped after it in cleanupTestCase, so it
        // also covers dialogs raised while the global objects are made or destroyed.
        script_ = std::make_unique<Dialogs::Script>();
        objects_ = std::make_unique<GlobalObjectsFixture>([](TestRuntime& rt) {
            const QString base = rt.Path("Base/NormaBase.mdb");
            QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
            ExecuteOnBase(base, kFixture);
        });
        QVERIFY(MainData->NormativeBaseConnected);
        // Clicks are aimed at rectangles inside the viewport, so the window has to be exposed and
        // large enough for the rows they hit.
        FormBase->resize(700, 900);
        FormBase->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormBase));
    }
    void cleanupTestCase()
    {
        objects_.reset();
        script_.reset();
    }
    void init()
    {
        // The windows live on from test to test, so flags that a test set or left behind are
        // cleared here. SwitchForm is hidden because pick callbacks behave differently while it
        // shows.
        FormBase->isNewRecord = false;
        FormBase->RebuildPending = false;
        SwitchForm->hide();
    }

    void cableRecordShowsTheWorkedExample()
    {
        // The user selects the cable in the normative-base window's tree.
        selectRecord("ElWire", 901, "ВВГтест 5x2,5");
        QCOMPARE(FormBase->CurrentTableName, QString("ElWire"));
        auto c = [this](const char* f) { return caption("ElWire", f); };
        // Coded fields appear as text: WireArmor 0 is "Нет", materialId 1 is "Медь", and the links
        // to mark 901 and isolation material 901 show the names of those records. The six rows
        // under "Марка" come from ElWireMark, not from the cable.
        const QStringList expected = {
            "Общие данные",
            "  " + c("Name") + "=ВВГтест 5x2,5",
            "  " + c("Description") + "=кабель",
            "  " + c("SpecDescription") + "=спец",
            "  " + c("Note") + "=прим",
            "  " + c("Manufacturer") + "=Завод",
            "  Марка=ВВГтест",
            "    " + caption("ElWireMark", "markDescription") + "=медные жилы",
            "    " + caption("ElWireMark", "higherPermTemp") + "=70",
            "    " + caption("ElWireMark", "lowerPermTemp") + "=-50",
            "    " + caption("ElWireMark", "WireArmor") + "=Нет",
            "    " + caption("ElWireMark", "isolationMaterialId") + "=ПВХ тест",
            "    " + caption("ElWireMark", "materialId") + "=Медь",
            "Технические характеристики",
            "  " + c("PossibleLongCurrent") + "=27",
            "  " + c("AmountVeins") + "=5",
            "  " + c("SectionVein") + "=" + FormatReal(2.5),
            "  " + c("AmountVeinsPEN") + "=0",
            "  " + c("SectionVeinPEN") + "=0",
            "  " + c("CountAndSection") + "=5x2,5",
            "Сопротивление жил и конт. соединений",
            "  " + c("ActiveResistanceMain") + "=" + FormatReal(7.4),
            "  " + c("ReactiveResistanceMain") + "=" + FormatReal(0.1),
            "  " + c("ActiveResistancePEN") + "=" + FormatReal(7.4),
            "  " + c("ReactiveResistancePEN") + "=" + FormatReal(0.1),
            "  " + c("FullResistance") + "=15",
            "Механические характеристики",
            "  " + c("Diameter") + "=" + FormatReal(10.5),
            "  " + c("Mass") + "=120",
            "  " + c("IsolationThickness") + "=" + FormatReal(0.6)};
        QCOMPARE(outline(grid()), expected);
        QCOMPARE(row(c("Description"))->EditProperties()->Kind, TcxEditorKind::Memo);
        QCOMPARE(row(c("SpecDescription"))->EditProperties()->Kind, TcxEditorKind::Memo);
        QCOMPARE(row("Марка")->EditProperties()->Kind, TcxEditorKind::Combo);
        // The mark row is collapsed, yet its six children were in the outline: RowCount and RowAt
        // include rows under a collapsed parent.
        QVERIFY(!row("Марка")->Expanded());
        QVERIFY(row(caption("ElWireMark", "higherPermTemp"))->EditProperties()->ReadOnly);
        QCOMPARE(row(c("AmountVeins"))->EditProperties()->Items, QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(row(c("AmountVeinsPEN"))->EditProperties()->Items, QStringList({"0", "1"}));
        QCOMPARE(FormBase->CurrentWireMark, 901);
    }

    void releaseChoiceByChoiceType_data()
    {
        // choice is the text for ChoiceType, scaleCaption the row expected below it, and
        // scaleValue the value that CurrentReleaseScale names in the scale chosen. The same id
        // thus means different values: 2 in CurrentScaleKz is 250, while 2 in
        // CurrentKratnostScaleKz is 10.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("scaleCaption");
        QTest::addColumn<QString>("scaleValue");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ChoiceType 1") << 901 << "По току" << "Щкала токов эл.маг. расцепителя" << "250"
                                      << QStringList({"100", "250"});
        // A null ChoiceType is read as the multiplicity choice, so scale 1 gives 5 and not 100.
        QTest::newRow("empty ChoiceType") << 902 << "По кратности" << "Шкала кратностей эл.маг. расцепителя" << "5"
                                          << QStringList({"5", "10"});
        // A choice the program does not know still gives a whole grid.
        QTest::newRow("ChoiceType 7") << 903 << "" << "Шкала кратностей эл.маг. расцепителя" << ""
                                      << QStringList({"5", "10"});
    }
    void releaseChoiceByChoiceType()
    {
        QFETCH(int, id);
        QFETCH(QString, choice);
        QFETCH(QString, scaleCaption);
        QFETCH(QString, scaleValue);
        QFETCH(QStringList, items);
        show("ElAutomat", id);
        TcxEditorRow* choiceRow = row("Выбор тока эл. магнитного расцепителя");
        QVERIFY(choiceRow);
        QCOMPARE(choiceRow->Value(), choice);
        TcxEditorRow* scale = row(scaleCaption);
        QVERIFY(scale);
        QCOMPARE(grid()->IndexOf(scale), grid()->IndexOf(choiceRow) + 1);
        QCOMPARE(scale->Value(), scaleValue);
        QCOMPARE(scale->EditProperties()->Items, items);
        QVERIFY(grid()->RowByCaption("Габариты"));
        QVERIFY(!grid()->RowByCaption("Структура щита"));
    }

    void codedAndEmptyValues()
    {
        show("ElTransformer", 901);
        QCOMPARE(row(caption("ElTransformer", "ConnectingScheme"))->Value(), QString("Y/Y-o"));
        show("ElTransformer", 902);
        QCOMPARE(row(caption("ElTransformer", "ConnectingScheme"))->Value(), QString("Треугольник/Y-o"));
        show("ElTransformer", 903);
        // 5 matches no known scheme, so the number itself is shown instead of a text.
        QCOMPARE(row(caption("ElTransformer", "ConnectingScheme"))->Value(), QString("5"));
        // A stored -1 is an empty cell, never a number.
        show("ElAutomat", 901);
        QCOMPARE(row("Ном. ток, А")->Value(), QString());
        // Whether the voltage can be typed depends on the table: it is locked for a breaker and
        // open for a lighting record.
        QVERIFY(row("Ном. напряжение, В")->EditProperties()->ReadOnly);
        show("MdbLighting", 901);
        QVERIFY(!row("Ном. напряжение, В")->EditProperties()->ReadOnly);
    }

    void structureRows()
    {
        show("EKpy", 901);
        QStringList lines = outline(grid());
        // The row captions carry the stored IndexShield, so the gap at 1 shows as 0 followed by 2.
        // CountShields is 3, and position 2 lies within its range of 0 to 2.
        QCOMPARE(lines.mid(lines.indexOf("Структура КРУ")),
                 QStringList({"Структура КРУ", "  Устройство КРУ=", "    РУ  0=Панель А", "    РУ  2=Панель В"}));
        QCOMPARE(row("Устройство КРУ")->EditProperties()->Kind, TcxEditorKind::Button);
        // Positions 0, 1 and 3: three rows, so position 3 is never reached.
        show("ElBox", 901);
        lines = outline(grid());
        QCOMPARE(lines.mid(lines.indexOf("Структура щита")),
                 QStringList({"Структура щита", "  Устройство=", "    Фидер  0=Ввод", "    Фидер  1=Группа 1"}));
        FormBase->isNewRecord = true;
        QVERIFY(FormBase->OpenTableIndexed(MainData->Table1, "ElBox", 0, -1));
        // A new record is a row appended to Table1 but not yet posted, shown with id -1. Cancel
        // below drops it, so nothing is stored.
        MainData->Table1->Append();
        grid()->ClearRows();
        FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), -1, grid());
        MainData->Table1->Cancel();
        QCOMPARE(row("Устройство")->Count(), 0);
        QVERIFY(grid()->RowByCaption("Структура щита"));
    }

    // A record node of FormBase's tree selected by the user.
    void selectRecord(const QString& table, int id, const QString& name)
    {
        // The node is added by hand, so the tree need not be built from the base. Its data must be
        // attached before Select, because the selection is what makes the window show the record.
        TTreeNode* node = FormBase->TreeView1->AddChild(nullptr, name);
        auto data = std::make_unique<RecData>();
        data->Id = id;
        data->TableName = table;
        data->Name = name;
        node->SetData(std::move(data));
        node->Select();
    }
    void clickButton(const QString& caption)
    {
        TcxEditorRow* r = row(caption);
        QVERIFY(r);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ButtonRect(r).center());
    }

    void structureButtons()
    {
        selectRecord("ElBox", 901, "ЩР тест");
        QCOMPARE(FormBase->CurrentId, 901);
        QVERIFY(row("Устройство"));  // the selected record is shown
        FormBase->CurrentId = 555;   // a structure editor may have set another
        QStringList fiders;
        // The callback runs while the modal window is open, which is when its tree can be read,
        // and its return value is the answer given. A window other than PFider gets mrCancel.
        script_->AnswerModal([&](QWidget* w) {
            fiders.clear();
            for (int i = 0; i < PFider->TreeViewFider->Count(); ++i)
                fiders << PFider->TreeViewFider->Item(i)->Text();
            return w == PFider ? int(mrOk) : int(mrCancel);
        });
        clickButton("Устройство");
        // Feeders of board 901 are listed although CurrentId was 555, so the editor goes by the
        // selected node. The board name heads the list, and the feeder at position 3 is missing,
        // as in the grid.
        QCOMPARE(fiders, QStringList({"ЩР тест", "Ввод", "Группа 1"}));
        QCOMPARE(FormBase->CurrentId, 555);
        QVERIFY(PFider->Button3->isEnabled());
        QCOMPARE(script_->Pending(), 0);
        // The import window showing: both buttons do nothing.
        ImportBaseForm->show();
        // No answer is queued here, so a window opened by this click would be one the script does
        // not expect.
        clickButton("Устройство");
        ImportBaseForm->hide();
        // A new record: the message, and nothing opens.
        FormBase->isNewRecord = true;
        script_->Answer(mrOk);
        clickButton("Устройство");
        QCOMPARE(script_->Asked().last().text, QString("Перед установкой аппаратуры управления необходимо сохранить щит."));
        QCOMPARE(script_->Asked().last().caption, QString());
        QCOMPARE(script_->Pending(), 0);
        FormBase->isNewRecord = false;
        // The switchgear's panels in the switchgear editor.
        selectRecord("EKpy", 901, "КРУ тест");
        QStringList panels;
        script_->AnswerModal([&](QWidget*) {
            for (int i = 0; i < AShieldsUnitForm->TreeView->Count(); ++i)
                panels << AShieldsUnitForm->TreeView->Item(i)->Text();
            return int(mrOk);
        });
        clickButton("Устройство КРУ");
        QCOMPARE(panels, QStringList({"КРУ тест", "Панель А", "Панель В"}));
        QCOMPARE(script_->Pending(), 0);
    }

    void polesInSwitchFormStoreTheVoltage()
    {
        // The same breaker selected in the device chooser and in FormBase.
        selectRecord("ElAutomat", 902, "ВА тест пусто");
        TTreeNode* node = SwitchForm->TreeViewSwitch->AddChild(nullptr, "ВА тест пусто");
        auto data = std::make_unique<RecData>();
        data->Id = 902;
        data->TableName = "ElAutomat";
        node->SetData(std::move(data));
        node->Select();
        SwitchForm->show();
        show("ElAutomat", 902, SwitchForm->cxVerticalGridSwitch);
        pick(row("Количество полюсов", SwitchForm->cxVerticalGridSwitch), 3);  // "4"
        QCOMPARE(row("Ном. напряжение, В", SwitchForm->cxVerticalGridSwitch)->Value(), QString("380"));
        // Unlike the same kind of pick in FormBase's own grid, a pick in SwitchForm writes the
        // voltage to the base at once: 4 poles turn 220 into 380.
        QCOMPARE(FormBase->GetFieldById(MainData->AutomatTable, "Voltage", 902), QString("380"));
        QCOMPARE(row("Ном. напряжение, В")->Value(), QString("380"));  // FormBase's grid follows
        SwitchForm->hide();
    }

    // A record node in a catalogue window's tree.
    static void selectIn(TTreeView* tree, const QString& table, int id)
    {
        TTreeNode* node = tree->AddChild(nullptr, table);
        auto data = std::make_unique<RecData>();
        data->Id = id;
        data->TableName = table;
        node->SetData(std::move(data));
        node->Select();
    }

    // While a catalogue window shows, its own callbacks act in its grid and
    // store what they change into the selected record at once.
    void catalogueWindowCallbacks()
    {
        WireForm->show();
        selectIn(WireForm->TreeView1, "ElWire", 901);
        TcxVerticalGrid* g = WireForm->cxVerticalGrid1;
        show("ElWire", 901, g);
        // SetValue prepares 1 and 3, which fit together, so it is the pick of 5 that forces the
        // thin cores down to 0.
        row("Количество тонких жил", g)->SetValue("1");
        row("Количество жил", g)->SetValue("3");
        pick(row("Количество жил", g), 4);  // "5"
        QCOMPARE(row("Количество тонких жил", g)->Value(), QString("0"));
        QCOMPARE(FormBase->GetFieldById(MainData->EWireTable, "AmountVeinsPEN", 901), QString("0"));
        QVERIFY(WireForm->CoresChanged);
        // While the mark rows are being rebuilt, a mark pick leaves them.
        FormBase->MarkRowsRebuilding = true;
        pick(row("Марка", g), 0);
        // A mark was picked with the flag set, so six rows mean that the old ones were neither
        // removed nor added to.
        QCOMPARE(row("Марка", g)->Count(), 6);
        FormBase->MarkRowsRebuilding = false;
        WireForm->hide();

        HeaterForm->show();
        selectIn(HeaterForm->TreeView1, "ElHeater", 901);
        g = HeaterForm->cxVerticalGrid1;
        show("ElHeater", 901, g);
        pick(row("Количество фаз", g), 1);  // "3"
        QCOMPARE(row("Ном. напряжение, В", g)->Value(), QString("380"));
        QCOMPARE(FormBase->GetFieldById(MainData->EHeater, "Voltage", 901), QString("380"));
        HeaterForm->hide();
    }

    void editAndNewRecordCommands()
    {
        selectRecord("ElBox", 901, "ЩР тест");
        // Selecting a record only shows it; Button1 stays disabled until N3Click turns on
        // EditMode.
        QVERIFY(!FormBase->Button1->isEnabled());
        FormBase->N3Click();
        QVERIFY(FormBase->EditMode);
        QVERIFY(FormBase->Button1->isEnabled());
        // A section node names its table by caption.
        TTreeNode* section = FormBase->TreeView1->AddChild(nullptr, TFormBase::TableNameToCaption("ElAutomat"));
        // This node carries no RecData. Selecting it ends editing: the grid is emptied and
        // EditMode falls back to false, after which N2Click can start a new record of that
        // section's table.
        section->Select();
        QVERIFY(!FormBase->Button1->isEnabled());
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(!FormBase->EditMode);
        FormBase->N2Click();
        QVERIFY(FormBase->isNewRecord);
        QCOMPARE(FormBase->CurrentTableName, QString("ElAutomat"));
        QVERIFY(FormBase->Button1->isEnabled());
        // A caption that names no table of the base starts nothing.
        FormBase->isNewRecord = false;
        FormBase->TreeView1->AddChild(nullptr, "Нет такого раздела")->Select();
        FormBase->N2Click();
        QVERIFY(!FormBase->isNewRecord);
    }

    void rowIndexByCaption()
    {
        TcxVerticalGrid g;
        FormBase->AddCategoryRow(&g, "A");
        AddTextRow(&g, g.RowAt(0), "Марка", "first", false);
        FormBase->AddCategoryRow(&g, "B");
        // Rows are numbered through the whole grid: A is 0, the first "Марка" 1, B 2 and the
        // second "Марка" 3. The search returns the first match, 1, and is case-sensitive, so
        // "марка" gives -1.
        AddTextRow(&g, g.RowAt(2), "Марка", "second", false);
        QCOMPARE(FormBase->RowIndexByCaption(&g, "Марка"), 1);
        QCOMPARE(FormBase->RowIndexByCaption(&g, "марка"), -1);
        // A text row turned into a combo keeps caption and value and becomes editable.
        TcxEditorRow* locked = AddTextRow(&g, nullptr, "Шкала", "16", true);
        FormBase->SetComboEditor(locked, {"16", "25"});
        QCOMPARE(locked->Value(), QString("16"));
        QVERIFY(!locked->EditProperties()->ReadOnly);
        QCOMPARE(locked->EditProperties()->Items, QStringList({"16", "25"}));
    }

    void polesSetTheVoltageAndStoreNothingInFormBase()
    {
        show("ElAutomat", 902);
        // Read before the pick and compared after it: 3 poles set 380 in the grid, while FormBase
        // leaves the stored voltage alone.
        const QString before = FormBase->GetFieldById(MainData->AutomatTable, "Voltage", 902);
        pick(row("Количество полюсов"), 2);
        QCOMPARE(row("Количество полюсов")->Value(), QString("3"));
        QCOMPARE(row("Ном. напряжение, В")->Value(), QString("380"));
        QVERIFY(row("Количество полюсов")->EditProperties()->ReadOnly);
        QCOMPARE(grid()->FocusedRow()->Caption(), QString("Общие данные"));
        QCOMPARE(FormBase->GetFieldById(MainData->AutomatTable, "Voltage", 902), before);
    }

    void coreCountsLimitEachOther()
    {
        show("ElWire", 901);
        // The two counts may add up to five at most, and the row picked last wins. Picking 5
        // beside 1 puts the thin cores at 0, and picking 1 beside 5 lowers the cores to 4. 3 and 1
        // make 4, so there nothing changes.
        row("Количество тонких жил")->SetValue("1");
        pick(row("Количество жил"), 4);  // "5"
        QCOMPARE(row("Количество тонких жил")->Value(), QString("0"));
        // Picks in FormBase's grid are not stored, so showing the record again brings back the 5
        // cores of the fixture.
        show("ElWire", 901);
        QCOMPARE(row("Количество жил")->Value(), QString("5"));
        pick(row("Количество тонких жил"), 1);  // "1" with five cores
        QCOMPARE(row("Количество жил")->Value(), QString("4"));
        show("ElWire", 901);
        row("Количество жил")->SetValue("3");
        pick(row("Количество тонких жил"), 1);
        QCOMPARE(row("Количество жил")->Value(), QString("3"));
    }

    void anotherMarkRebuildsTheMarkRows()
    {
        show("ElWire", 901);
        TcxEditorRow* mark = row("Марка");
        QCOMPARE(mark->Count(), 6);
        // The item is looked up by name, because the list may also hold marks that the fixture did
        // not add.
        const int index = int(mark->EditProperties()->Items.indexOf("АВВГтест"));
        QVERIFY(index >= 0);
        // The pick removes the old rows; the end of the edit it causes builds the new ones.
        pick(mark, index);
        QVERIFY(!grid()->EditingRow());
        QVERIFY(!FormBase->RebuildPending);
        // Six again: the old rows are gone and the new ones were built once.
        QCOMPARE(mark->Count(), 6);
        QCOMPARE(row(caption("ElWireMark", "materialId"))->Value(), QString("Алюминий"));
        QCOMPARE(row(caption("ElWireMark", "WireArmor"))->Value(), QString("Да"));
        QVERIFY(!row(caption("ElWireMark", "WireArmor"))->EditProperties()->ReadOnly);
        QCOMPARE(FormBase->CurrentWireMark, 902);
        QVERIFY(!mark->Expanded());
        QCOMPARE(FormBase->AddMarkDetailRows(grid(), "нет такой"), 0);
    }

    void releaseMethodWhileSwitchFormShowsSetsOnlyItsFlag()
    {
        SwitchForm->show();
        SwitchForm->EditPending = false;
        show("ElAutomat", 902, SwitchForm->cxVerticalGridSwitch);
        TcxVerticalGrid* g = SwitchForm->cxVerticalGridSwitch;
        bool pendingSeen = false;
        // The grid's handler is wrapped to read EditPending at the moment the edit ends, since the
        // flag may have changed again by the time pick returns. The wrapper then calls the old
        // handler.
        const auto edited = g->OnEdited;
        g->OnEdited = [&](TcxEditorRow* r) {
            pendingSeen = SwitchForm->EditPending;
            edited(r);
        };
        pick(row("Выбор тока эл. магнитного расцепителя", g), 1);
        // The wrapper refers to local variables, so the old handler must be back before the test
        // returns.
        g->OnEdited = edited;
        QVERIFY(pendingSeen);
        QVERIFY(!FormBase->RebuildPending);
        SwitchForm->hide();
    }

    // An edited row of a catalogue window stored into the record at once.
    void storingEditedRows_data()
    {
        // typed is the text put into the row, stored what the base must then hold and shown what
        // the row must then hold; an empty message means that no dialog is expected. The cases run
        // in order over shared records, so each starts from what the ones before it stored.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("current 0 becomes 1") << "ElAutomat" << 902 << "Ном. ток, А" << "0" << "NominalCurrent" << "1"
                                             << "1" << "";
        // The row keeps the text as typed, while the base holds the number in the form of
        // FormatReal.
        QTest::newRow("either separator") << "ElAutomat" << 902 << "Ном. ток, А" << "2.5" << "NominalCurrent"
                                          << FormatReal(2.5) << "2.5" << "";
        // Infinity is refused with a message, but a value is still stored: 1 replaces it in both
        // the row and the base.
        QTest::newRow("infinity refused") << "ElAutomat" << 902 << "Ном. ток, А" << "inf" << "NominalCurrent" << "1"
                                          << "1" << "|\"inf\" не является числом.";
        QTest::newRow("thin cores 0 kept") << "ElWire" << 901 << "Количество тонких жил" << "0" << "AmountVeinsPEN"
                                           << "0" << "0" << "";
        // A resistance may be 0 but not negative, so -0,1 is raised to 0 without a message.
        QTest::newRow("contact resistance") << "ElAutomat" << 902 << "Активное сопротивление контактов, мОм" << "-0,1"
                                            << "ActiveResistance" << "0" << "0" << "";
        // The text is stored as its code: "Алюминий" as 2 and, in the next case, "Нет" as 0.
        QTest::newRow("aluminium") << "ElWireMark" << 901 << "Материал жил" << "Алюминий" << "materialId" << "2"
                                   << "Алюминий" << "";
        QTest::newRow("no armour") << "ElWireMark" << 902 << "Бронированный" << "Нет" << "WireArmor" << "0"
                                   << "Нет" << "";
        QTest::newRow("climate text") << "ClimateTable" << 901 << "Климатическое исполнение" << "УХЛ4" << "Climate"
                                      << "УХЛ4" << "УХЛ4" << "";
        // A list with a part that is no number is not stored: the base keeps 2/3/4, while the row
        // keeps the typed text.
        QTest::newRow("bad scale list") << "CurrentScale" << 901 << "Шкала уставок" << "2/3/x" << "Scale" << "2/3/4"
                                        << "2/3/x" << "|Образец 2/3/4/5";
        QTest::newRow("not a number") << "MdbLighting" << 901 << "Ном. мощность, вт" << "abc" << "NominalPower"
                                      << "60" << "abc" << "|«Ном. мощность, вт»: \"abc\" не является числом.";
        // A mark that is not in the base is refused: the row shows the stored mark again.
        QTest::newRow("unknown mark") << "ElWire" << 901 << "Марка" << "НЕТ-ТАКОЙ" << "wireMark" << "901"
                                      << "ВВГтест" << "";
        // Must stay behind the unknown mark case, which expects mark 901 in the record; this one
        // stores 902.
        QTest::newRow("known mark") << "ElWire" << 901 << "Марка" << "АВВГтест" << "wireMark" << "902"
                                    << "АВВГтест" << "";
    }
    void storingEditedRows()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        if (!message.isEmpty())
            script_->Answer(mrOk);
        TcxVerticalGrid g;
        // The grid belongs to no window, so the caption, together with the table name, has to tell
        // ApplyEquipmentRowEdit which field the row stands for.
        TcxEditorRow* r = AddTextRow(&g, nullptr, caption, typed, false);
        ShieldsForm->ApplyEquipmentRowEdit(nullptr, r, id, table);
        QCOMPARE(r->Value(), shown);
        // A table object of its own is opened after the edit, so the value is read from the base
        // and not from a dataset that was already open.
        TTable check(nullptr, QString(), table);
        check.SetDatabase(MainData->Database1);
        check.Open();
        QCOMPARE(FormBase->GetFieldById(&check, field, id), stored);
        if (!message.isEmpty())
            QCOMPARE(script_->Messages().last(), message);
    }

    void numberChecks_data()
    {
        QTest::addColumn<int>("check");  // 0 fraction, 1 positive, 2 positive int, 3 int from 0, 4 real from 0
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("told");  // a text that is no number gets the conversion message
        // Both separators are accepted and the text is kept as typed, so 0.50 does not turn into
        // 0,50.
        QTest::newRow("fraction 0,5") << 0 << "0,5" << "0,5" << false;
        QTest::newRow("fraction 0.50") << 0 << "0.50" << "0.50" << false;
        QTest::newRow("fraction 1") << 0 << "1" << "1" << false;
        // Allowed values are above 0 and up to 1. A number outside that range becomes 1 without a
        // message, since it is still a number.
        QTest::newRow("fraction 1,5") << 0 << "1,5" << "1" << false;
        QTest::newRow("fraction 0") << 0 << "0" << "1" << false;
        QTest::newRow("positive nan") << 1 << "nan" << "1" << true;
        // Too large for a double, so it is treated as no number, like nan.
        QTest::newRow("positive 1e999") << 1 << "1e999" << "1" << true;
        QTest::newRow("positive -3") << 1 << "-3" << "1" << false;
        QTest::newRow("positive 0,001") << 1 << "0,001" << "0,001" << false;
        // 2,5 is no whole number, which counts as a conversion failure with a message; 0 in the
        // same check is merely out of range and is replaced silently.
        QTest::newRow("count 2,5") << 2 << "2,5" << "1" << true;
        QTest::newRow("count 3") << 2 << "3" << "3" << false;
        QTest::newRow("from 0: 0") << 3 << "0" << "0" << false;
        QTest::newRow("from 0: -1") << 3 << "-1" << "0" << false;
        // Empty text is not a conversion failure: it becomes 0 here and 1 for a fraction, both
        // without a message.
        QTest::newRow("real from 0: empty") << 4 << "" << "0" << false;
        QTest::newRow("real from 0: abc") << 4 << "abc" << "0" << true;
        QTest::newRow("fraction 1,0") << 0 << "1,0" << "1,0" << false;
        QTest::newRow("fraction 0.5") << 0 << "0.5" << "0.5" << false;  // a point is read as the comma, never stored as 1
        QTest::newRow("fraction 0,50") << 0 << "0,50" << "0,50" << false;
        QTest::newRow("fraction -0,2") << 0 << "-0,2" << "1" << false;
        QTest::newRow("fraction empty") << 0 << "" << "1" << false;
        QTest::newRow("fraction abc") << 0 << "abc" << "1" << true;
        QTest::newRow("fraction nan") << 0 << "nan" << "1" << true;
        QTest::newRow("fraction inf") << 0 << "inf" << "1" << true;
        QTest::newRow("count 0") << 2 << "0" << "1" << false;
        QTest::newRow("from 0: 12") << 3 << "12" << "12" << false;
        QTest::newRow("real from 0: -0,1") << 4 << "-0,1" << "0" << false;
    }
    void numberChecks()
    {
        QFETCH(int, check);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(bool, told);
        // The script's messages pile up over the tests, so only the growth since this point is
        // compared.
        const qsizetype before = script_->Messages().size();
        if (told)
            script_->Answer(mrOk);
        TcxVerticalGrid g;
        TcxEditorRow* r = AddTextRow(&g, nullptr, "x", text, false);
        using Check = bool (TATechnologicalEquipment::*)(const QString&, TcxEditorRow*);
        // The order must match the check numbers 0 to 4 of the data rows, which index this array.
        const Check checks[] = {&TATechnologicalEquipment::ValidateFraction, &TATechnologicalEquipment::ValidatePositiveFloat,
                                &TATechnologicalEquipment::ValidatePositiveInt, &TATechnologicalEquipment::ValidateNonNegativeInt,
                                &TATechnologicalEquipment::ValidateNonNegativeFloat};
        const bool refused = (ATechnologicalEquipment->*checks[check])(text, r);
        // True means that the text was replaced, so the result must agree with whether the row's
        // value changed.
        QCOMPARE(refused, after != text);
        QCOMPARE(r->Value(), after);
        // Fault: a text that is no number was replaced without a word.
        QCOMPARE(script_->Messages().size() - before, told ? 1 : 0);
    }
};

QTEST_MAIN(TestRecordGrid)
#include "tst_RecordGrid.moc"
