// The coefficient editor of load groups, driven as a user drives it: its
// categories and rows, the table switches, typed coefficients, the
// completeness checks, OK and closing after a method switch.
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "support/LoadProjectFixture.h"
#include "calc/SpList.h"
#include "equipment/TechnologicalEquipment.h"
#include "loads/RedactionSpGroup.h"
#include "loads/RtmParametr.h"
#include "data/ProjectSavePoints.h"
#include "model/AEquipment_Network.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/TypedCombo.h"
#include "support/TypedNumberTable.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QtTest>

using namespace LoadProject;

namespace {

const char* const kBase = R"(
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "Cos", "Ku") VALUES
        (1, 'П1', 'Плита', 10, 1, 1, 0.8, 0.5), (2, 'Н1', 'Насос', 12, 0.8, 1, 0.8, 0.5);
)";

const QString kLightingKc = QStringLiteral("Коэффициент спроса для осветительной сети");
const QString kCos = QStringLiteral("Групповой коэффициент мощности (Cos)");

TRedactionSpGroupForm* editor() { return RedactionSpGroupForm; }
TcxVerticalGrid* grid() { return RedactionSpGroupForm->cxVerticalGrid1; }

// A switchboard with one input per section and its outgoing feeders, the
// section of each feeder given.
Board shield(const QVariantMap& own, const QList<int>& sections, int inputs = 1)
{
    Board b = board(own, int(sections.size()));
    set(b.id, {{"CountInFider", inputs}});
    for (int j = 1; j < inputs; ++j)
        row({{"Type", ElementType::Fider}, {"TypeFider", 1}, {"Parent", b.id}, {"IndexInFider", j}, {"CountPhase", 3}});
    for (int i = 0; i < sections.size(); ++i)
        set(b.outs[i], {{"ParentInFiderIndex", sections[i]}});
    return b;
}

// Connects a group as the program does: the feeder names it twice, the
// group names its feeder.
void hang(const Board& from, int index, int group)
{
    set(from.outs[index], {{"isConnectionFider", true}, {"idChild", group}, {"idConnectionToFider", group}});
    set(group, {{"idConnectionToFider", from.outs[index]}, {"Parent", from.id}});
}

int lamp(const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::LightingGroup}, {"Name", "Освещение"}, {"Pp", 2.0}, {"Qp", 0.0},
                  {"PowerA", 2.0}, {"CountLampA", 4}, {"Kc", 0.8}, {"SpTableName", "None"}, {"SpName", "None"},
                  {"SpCos", 0.9}, {"RtmCos", 0.9}, {"Ku", 0.6}, {"idConsumerTable", 1}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

int socket(const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::SocketGroup}, {"Name", "Розетки"}, {"Kc", 0.7}, {"SpTableName", "None"},
                  {"SpCos", 0.95}, {"RtmCos", 0.9}, {"Ku", 0.5}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

int techno(const QVariantMap& more = {})
{
    QVariantMap v{{"Type", ElementType::TechnoGroup}, {"Name", "Плита"}, {"idConsumerTable", 1}, {"Kc", 0.6},
                  {"SpTableName", "None"}, {"SpName", "None"}, {"SpCos", 0.8}, {"RtmCos", 0.8}, {"Ku", 0.5}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return row(v);
}

void useMethod(bool sp)
{
    OpenProject().Method.Sp = sp;
    OpenProject().Method.Rtm = !sp;
}

// Builds the editor's grid, and shows the window.
void showGrid()
{
    editor()->FillGrid();
    editor()->show();
    QApplication::processEvents();
}

// Builds the model of the rows and the editor's grid, and shows the window.
void open()
{
    BuildNetworkModel();
    editor()->FillGrid();
    editor()->show();
    QApplication::processEvents();
}

QStringList categories()
{
    QStringList out;
    for (int i = 0; i < grid()->RowCount(); ++i)
        if (grid()->RowAt(i)->IsCategory())
            out << grid()->RowAt(i)->Caption();
    return out;
}

// The letters of the rows of one group, in grid order.
QString lettersOf(int group)
{
    QString out;
    for (int i = 0; i < grid()->RowCount(); ++i) {
        const TcxCustomRow* r = grid()->RowAt(i);
        if (r->Name.mid(1) == QString::number(group))
            out += r->Name.left(1);
    }
    return out;
}

TcxEditorRow* rowNamed(const QString& name)
{
    auto* r = static_cast<TcxEditorRow*>(grid()->RowByName(name));
    if (!r)
        qWarning("no row %s", qPrintable(name));
    return r;
}

QString valueOf(const QString& name)
{
    TcxEditorRow* r = rowNamed(name);
    return r ? r->Value() : QStringLiteral("<no row>");
}

// Opens the row's editor as a click would.
QWidget* beginEdit(const QString& name)
{
    TcxEditorRow* r = rowNamed(name);
    if (!r)
        return nullptr;
    grid()->SetFocusedRow(r);
    grid()->ShowEdit();
    return grid()->InplaceEditor();
}

// Picks an item of a drop-down row with the keyboard: F4, up to the top, down, Enter.
void pick(const QString& name, int index)
{
    QWidget* ed = beginEdit(name);
    QVERIFY(ed);
    QTest::keyClick(ed, Qt::Key_F4);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(ed, Qt::Key_Up);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(ed, Qt::Key_Down);
    QTest::keyClick(ed, Qt::Key_Return);
    if (grid()->EditingRow())
        grid()->PostEdit();
}

// Types a text over a row's value and ends the edit with Enter.
void type(const QString& name, const QString& text)
{
    auto* ed = qobject_cast<QLineEdit*>(beginEdit(name));
    QVERIFY(ed);
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
}

QString n(int id) { return QString::number(id); }

}  // namespace

class TestCoefficientEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        project_ = std::make_unique<Fixture>(kBase);
        useMethod(true);
    }
    void cleanup()
    {
        editor()->hide();
        editor()->cxVerticalGrid1->ClearRows();
        project_.reset();
    }

    // --- Categories ---

    void listsConsumerShieldsByMainFiderThenSections_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("two inputs") << 2 << QStringList{"ГРЩ  (Секция № 1)", "ГРЩ  (Секция № 2)"};
        QTest::newRow("one input") << 1 << QStringList{"ГРЩ"};
    }
    void listsConsumerShieldsByMainFiderThenSections()
    {
        QFETCH(int, inputs);
        QFETCH(QStringList, sections);
        // Main feeders 0, 1, 2 on section 0; 3, 4 on the second section (when there is one).
        const int second = inputs == 2 ? 1 : 0;
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0, second, second}, inputs);
        const Board a = shield({{"Alias", "Щ12"}, {"IndexFiderMainShield", 0}}, {0});
        const Board c = shield({{"Alias", "Щ13"}, {"IndexFiderMainShield", 1}}, {0});
        const Board b = shield({{"Alias", "Щ15"}, {"IndexFiderMainShield", 0}}, {0});
        // Groups only on the second section of its own feeders: no category.
        const Board d = shield({{"Alias", "Щ16"}, {"IndexFiderMainShield", 1}}, {1});
        attach(main, 0, a.id);
        attach(main, 1, c.id);
        for (const Board* s : {&a, &b, &c, &d})
            hang(*s, 0, lamp());
        hang(main, 2, lamp());
        hang(main, 3, lamp());
        hang(main, 4, socket());
        open();
        QCOMPARE(categories(), QStringList({"Щ15", "Щ12", "Щ13"}) + sections);
        QCOMPARE(grid()->RowByCaption(sections.last())->Name, inputs == 2 ? QStringLiteral("Sec_1") : "Sec_0");
    }

    // --- Rows by method and kind ---

    void rowsOfEachKindAndMethod_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<bool>("tables");
        QTest::addColumn<QString>("lighting");
        QTest::addColumn<QString>("sockets");
        QTest::addColumn<QString>("equipment");
        QTest::newRow("SP, tables on") << true << true << "AFK" << "AWQ" << "AYTQ";
        QTest::newRow("SP, tables off") << true << false << "AFK" << "AWZQ" << "AYTQ";
        QTest::newRow("RTM") << false << true << "AZ" << "AZQ" << "AZQ";
    }
    void rowsOfEachKindAndMethod()
    {
        QFETCH(bool, sp);
        QFETCH(bool, tables);
        QFETCH(QString, lighting);
        QFETCH(QString, sockets);
        QFETCH(QString, equipment);
        useMethod(sp);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int l = lamp({{"SpName", tables ? "Кинотеатры" : "None"}, {"Kc", 0.8}});
        const int s = socket();
        const int t = techno();
        hang(main, 0, l);
        hang(main, 1, s);
        hang(main, 2, t);
        BuildNetworkModel();
        SpGroupParameters set = FindShield(main.id)->GetSpGroupParameters(0);
        set.LightingByTable = tables;
        set.SocketsByTable = tables;
        FindShield(main.id)->SetSpGroupParameters(0, set);
        showGrid();
        QCOMPARE(lettersOf(l), lighting);
        QCOMPARE(lettersOf(s), sockets);
        QCOMPARE(lettersOf(t), equipment);
        QCOMPARE(rowNamed("A" + n(l))->Caption(), QStringLiteral("Рабочее освещение"));
        QCOMPARE(rowNamed("A" + n(t))->Caption(), QStringLiteral("Плита"));
        QCOMPARE(TRedactionSpGroupForm::GetRowShieldId(rowNamed("Q" + n(s))), main.id);
        if (sp) {
            QCOMPARE(valueOf("F" + n(l)), tables ? QStringLiteral("Да") : QStringLiteral("Нет"));
            QCOMPARE(valueOf("K" + n(l)), tables ? QStringLiteral("Кинотеатры") : QStringLiteral("0,8"));
            QCOMPARE(valueOf("Q" + n(s)), QStringLiteral("0,95"));
        } else {
            QCOMPARE(valueOf("Z" + n(l)), QStringLiteral("0,6"));
            QCOMPARE(valueOf("Q" + n(t)), QStringLiteral("0,8"));
        }
    }

    void equipmentWithoutTableNameGetsTheCategoryList()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        const int t = techno({{"SpTableName", ""}, {"SpName", "Кинотехнологического оборудования"}});
        hang(main, 0, t);
        open();
        QCOMPARE(valueOf("Y" + n(t)), QStringLiteral("Да"));
        TcxEditorRow* k = rowNamed("K" + n(t));
        QVERIFY(k);
        QCOMPARE(k->EditProperties()->Items.size(), 17);
        QCOMPARE(k->Value(), QStringLiteral("Кинотехнологического оборудования"));
        QCOMPARE(TRedactionSpGroupForm::GetRowRecordId(k), t);
        // Fault guarded: a section's name ("Sec_0") read as group id 0
        // instead of raising the conversion error.
        QCOMPARE(grid()->RowAt(0)->Name, QStringLiteral("Sec_0"));
        bool raised = false;
        try {
            TRedactionSpGroupForm::GetRowRecordId(grid()->RowAt(0));
        } catch (const EConvertError&) {
            raised = true;
        }
        QVERIFY(raised);
        // The utilisation-factor base window finds the group of the row
        // being edited, and acts only for a group row.
        QVERIFY(!editor()->IsGroupRow(nullptr));
        beginEdit("Q" + n(t));
        QVERIFY(editor()->IsGroupRow(editor()->EditedRowProperties));
        QCOMPARE(editor()->GetRowRecordId(editor()->EditedRowProperties), t);
        QCOMPARE(editor()->EditedGroupCaption, QStringLiteral("Плита"));
        grid()->CancelEdit();
        // Fault guarded: a rebuild freed the edited row and left its
        // properties behind for the utilisation-factor window to write
        // through. A choice rebuilds; so does the window's next opening.
        pick("Y" + n(t), 1);
        QVERIFY(!editor()->EditedRowProperties);
        beginEdit("Q" + n(t));
        QVERIFY(editor()->EditedRowProperties);
        grid()->CancelEdit();
        editor()->FillGrid();
        QVERIFY(!editor()->EditedRowProperties);
    }

    void repeatedGroupsAreHidden()
    {
        // Luminaire types a, b, a with equal SP coefficients: the hidden
        // second group still hides the third.
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int g1 = lamp({{"idConsumerTable", 1}});
        const int g2 = lamp({{"idConsumerTable", 2}});
        const int g3 = lamp({{"idConsumerTable", 1}});
        hang(main, 0, g1);
        hang(main, 1, g2);
        hang(main, 2, g3);
        open();
        QVERIFY(!lettersOf(g1).isEmpty());
        QVERIFY(lettersOf(g2).isEmpty());
        QVERIFY(lettersOf(g3).isEmpty());
    }

    // --- Table switches ---

    void lightingTablesOffOnTheSecondSection()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 1, 1}, 2);
        const int first = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}});
        const int second = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}, {"Kc", 0.7}});
        const int third = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}, {"Kc", 0.7}, {"idConsumerTable", 2}, {"SpCos", 0.5}});
        hang(main, 0, first);
        hang(main, 1, second);
        hang(main, 2, third);
        open();
        pick("F" + n(second), 1);
        const SpGroupParameters set1 = FindShield(main.id)->GetSpGroupParameters(1);
        QCOMPARE(set1.LightingKc, 1.0);
        QCOMPARE(set1.LightingTable, QStringLiteral("None"));
        QCOMPARE(set1.LightingByTable, false);
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0), SpGroupParameters());
        for (int g : {second, third}) {
            QCOMPARE(text(g, "SpTableName"), QStringLiteral("None"));
            QCOMPARE(text(g, "SpName"), QStringLiteral("None"));
        }
        QCOMPARE(text(first, "SpTableName"), QStringLiteral("\\Lighting_7k.xml"));
        QCOMPARE(rowNamed("K" + n(second))->Caption(), kLightingKc);
        QCOMPARE(valueOf("K" + n(second)), QStringLiteral("0,7"));
        QCOMPARE(rowNamed("K" + n(first))->Caption(), QStringLiteral("Коэффициенты спроса (Кс)"));

        // And on again: the first building kind, set 0 untouched.
        pick("F" + n(second), 0);
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(1).LightingTable, QStringLiteral("\\Lighting_7k.xml"));
        QCOMPARE(text(third, "SpName"), QStringLiteral("Общежитии коридорного типа"));
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0), SpGroupParameters());
    }

    void choicesWriteTheirTables()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int l1 = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}});
        const int l2 = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}, {"idConsumerTable", 2}, {"SpCos", 0.5}});
        const int t = techno({{"SpTableName", "\\PowerEquipment_1.xml"}});
        hang(main, 0, l1);
        hang(main, 1, l2);
        hang(main, 2, t);
        open();
        pick("K" + n(l1), 8);
        for (int g : {l1, l2}) {
            QCOMPARE(text(g, "SpTableName"), QStringLiteral("\\Lighting_7.xml"));
            QCOMPARE(text(g, "SpName"), QStringLiteral("Кинотеатры"));
        }
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0).LightingTable, QStringLiteral("\\Lighting_7.xml"));
        pick("K" + n(t), 14);
        QCOMPARE(text(t, "SpTableName"), QStringLiteral("\\PowerEquipment_15.xml"));
        pick("Y" + n(t), 1);
        QCOMPARE(text(t, "SpTableName"), QStringLiteral("None"));
        QCOMPARE(rowNamed("T" + n(t))->Caption(), QStringLiteral("Коэффициент спроса для ТО"));
    }

    // Guards against a rebuild freeing the drop-down whose change is under way,
    // and against typed text in a drop-down.
    void dropDownsTakeOnlyTheirItemsAndSurviveRepeatedChanges()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0});
        const int l = lamp();
        const int s = socket();
        hang(main, 0, l);
        hang(main, 1, s);
        open();
        for (int i = 0; i < 6; ++i) {
            pick("F" + n(l), i % 2);
            pick("W" + n(s), (i + 1) % 2);
        }
        QWidget* ed = beginEdit("F" + n(l));
        QVERIFY(ed);
        const QString before = rowNamed("F" + n(l))->Value();
        QTest::keyClicks(ed, QStringLiteral("xyz"));
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(valueOf("F" + n(l)), before);
        // Pasted text is given back as well.
        ed = beginEdit("F" + n(l));
        qobject_cast<QLineEdit*>(ed)->setText(QStringLiteral("Может быть"));
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(valueOf("F" + n(l)), before);
    }

    // Fault guarded: a typed text that is none of a drop-down's items
    // stayed in the row without its handler. Typed, an item gives what its
    // pick gives. Any other text: a switch writes nothing (the rebuilt grid
    // shows the stored answer again); a choice of building kind or equipment
    // category has no table for it and writes the empty one.
    void typedDropDownValues_data()
    {
        QTest::addColumn<QString>("row");  // letter of the row; its group: F, K lighting, W sockets, Y, k technological
        QTest::addColumn<int>("item");     // −1: a text that is none of the items
        QTest::addColumn<QString>("typed"); // empty: the item's own text
        // For a text that is none of the items: the group's SpTableName|SpName
        // it writes; empty: nothing is written.
        QTest::addColumn<QString>("written");
        QTest::newRow("lighting tables off") << "F" << 1 << "Нет" << "";
        QTest::newRow("lighting tables unknown") << "F" << -1 << "Может быть" << "";
        QTest::newRow("building kind") << "K" << 8 << "Кинотеатры" << "";
        QTest::newRow("building kind unknown") << "K" << -1 << "Кино" << "|None";
        QTest::newRow("socket tables off") << "W" << 1 << "Нет" << "";
        QTest::newRow("socket tables unknown") << "W" << -1 << "Нет!" << "";
        QTest::newRow("equipment tables off") << "Y" << 1 << "Нет" << "";
        QTest::newRow("equipment tables unknown") << "Y" << -1 << "да" << "";
        QTest::newRow("equipment category") << "k" << 14 << "" << "";
        QTest::newRow("equipment category unknown") << "k" << -1 << "Плита" << "|";
    }
    void typedDropDownValues()
    {
        QFETCH(QString, row);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int l = lamp({{"SpTableName", "\\Lighting_7k.xml"}, {"SpName", "Общежитии коридорного типа"}});
        const int s = socket();
        const int t = techno({{"SpTableName", "\\PowerEquipment_1.xml"}});
        hang(main, 0, l);
        hang(main, 1, s);
        hang(main, 2, t);
        // Each opening starts from these rows, the model built from them anew.
        const int rows = FormBase->BDEClient->SavePoint();
        TypedCombo::Window w;
        w.Grid = [] { return grid(); };
        w.Open = [&] {
            FormBase->BDEClient->SetSavePoint(rows);
            open();
        };
        w.Find = [&](const QString& letter) {
            const int group = letter == "W" ? s : letter == "Y" || letter == "k" ? t : l;
            return rowNamed(letter.toUpper() + n(group));
        };
        auto setOf = [&] {
            const SpGroupParameters p = FindShield(main.id)->GetSpGroupParameters(0);
            return p.LightingTable + '|' + n(p.LightingByTable) + '|' + QString::number(p.LightingKc) + '|'
                   + p.SocketsTable + '|' + n(p.SocketsByTable) + '|' + QString::number(p.SocketsKc);
        };
        w.State = [&] { return TypedCombo::Rows(grid()) + BdeClientRows::Dump(FormBase->BDEClient) << setOf(); };
        if (written.isEmpty()) {
            TypedCombo::Check(w, row, item, typed);
            return;
        }
        w.Open();
        const QString setBefore = setOf();
        const int other = row == "K" ? t : l;
        const QString otherBefore = text(other, "SpTableName") + '|' + text(other, "SpName");
        TypedCombo::Typed(w, row, typed);
        const int group = row == "K" ? l : t;
        QCOMPARE(text(group, "SpTableName") + '|' + text(group, "SpName"), written);
        QCOMPARE(text(other, "SpTableName") + '|' + text(other, "SpName"), otherBefore);
        // The building kind is the section's: its table goes empty with the
        // groups'; a category is the group's own and leaves the section be.
        if (row == "K")
            QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0).LightingTable, QString());
        else
            QCOMPARE(setOf(), setBefore);
        // The rebuilt grid still offers the choice, its row showing no item.
        TcxEditorRow* rebuilt = w.Find(row);
        QVERIFY(rebuilt);
        QVERIFY(!rebuilt->EditProperties()->ReadOnly);
        QVERIFY2(!rebuilt->EditProperties()->Items.contains(rebuilt->Value()), qPrintable(rebuilt->Value()));
    }

    // --- Typed coefficients ---

    // Fault guarded: a power factor outside (0; 1] became 1 without a word.
    // It is refused naming the row and the text, and nothing is written.
    void powerFactorsStayInsideZeroToOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("1,5") << "1,5" << true;
        QTest::newRow("-0,2") << "-0,2" << true;
        QTest::newRow("0,85") << "0,85" << false;
        QTest::newRow("0.85") << "0.85" << false;
    }
    void powerFactorsStayInsideZeroToOne()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int s1 = socket();
        const int s2 = socket({{"SpCos", 0.95}});
        const int t = techno();
        hang(main, 0, s1);
        hang(main, 1, s2);
        hang(main, 2, t);
        open();
        if (refused) {
            const QStringList rows = dump();
            const QString shown = rowNamed("Q" + n(s1))->Value();
            project_->script().Answer(mrOk);
            type("Q" + n(s1), typed);
            QVERIFY(TypedNumberTable::IsOneRefusal(project_->script().Messages(), rowNamed("Q" + n(s1))->Caption(), typed));
            QCOMPARE(rowNamed("Q" + n(s1))->Value(), shown);
            QCOMPARE(dump(), rows);
            return;
        }
        type("Q" + n(s1), typed);
        QCOMPARE(rowNamed("Q" + n(s1))->Value(), typed);
        // Every socket group of the section, their feeders and the section set.
        for (int id : {s1, s2, main.outs[0], main.outs[1]}) {
            QCOMPARE(get(id, "SpCos").toDouble(), 0.85);
            QCOMPARE(get(id, "CosMain").toDouble(), 0.85);
        }
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0).SocketsSpCos, 0.85);
        type("Q" + n(t), typed);
        QCOMPARE(get(t, "SpCos").toDouble(), 0.85);
    }

    // An emptied cell or a text that is no factor is refused by the grid
    // naming the row and the text, and nothing is written.
    void aClearedOrWrongCellStoresNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("cleared") << "";
        QTest::newRow("no number") << "abc";
        QTest::newRow("two commas") << "0,9,5";
    }
    void aClearedOrWrongCellStoresNothing()
    {
        QFETCH(QString, typed);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        const int s = socket();
        hang(main, 0, s);
        open();
        const QStringList rows = dump();
        const SpGroupParameters set = FindShield(main.id)->GetSpGroupParameters(0);
        project_->script().Answer(mrOk);
        type("Q" + n(s), typed);
        QVERIFY2(TypedNumberTable::IsOneRefusal(project_->script().Messages(), rowNamed("Q" + n(s))->Caption(), typed),
                 qPrintable(project_->script().Messages().join('\n')));
        QCOMPARE(dump(), rows);
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0), set);
    }

    void lightingDemandFactorGoesToTheSection()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 1}, 2);
        const int a = lamp();
        const int b = lamp({{"idConsumerTable", 2}, {"SpCos", 0.5}});
        const int other = lamp();
        hang(main, 0, a);
        hang(main, 1, b);
        hang(main, 2, other);
        BuildNetworkModel();
        for (int section : {0, 1}) {
            SpGroupParameters set = FindShield(main.id)->GetSpGroupParameters(section);
            set.LightingByTable = false;
            FindShield(main.id)->SetSpGroupParameters(section, set);
        }
        editor()->FillGrid();
        editor()->show();
        type("K" + n(a), QStringLiteral("0,6"));
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0).LightingKc, 0.6);
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(1).LightingKc, 1.0);
        QCOMPARE(get(a, "Kc").toDouble(), 0.6);
        QCOMPARE(get(b, "Kc").toDouble(), 0.6);
        QCOMPARE(get(other, "Kc").toDouble(), 0.8);
        QCOMPARE(get(b, "SpCos").toDouble(), 0.5);
        // The grid shows the stored values after the next click.
        QVERIFY(editor()->RefillPending);
        editor()->cxVerticalGrid1Click(nullptr);
        QCOMPARE(valueOf("K" + n(a)), QStringLiteral("0,6"));
    }

    // An RTM equipment edit reaches every copy of the type's factor.
    void rtmEquipmentEditReachesEveryCopy()
    {
        useMethod(false);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 0});
        const int t1 = techno();
        const int t2 = techno({{"Name", "Плита 2"}});
        const int pump = techno({{"idConsumerTable", 2}, {"Name", "Насос"}});
        hang(main, 0, t1);
        hang(main, 1, t2);
        hang(main, 2, pump);
        TClientDataSet* loads = ATechnologicalEquipment->TechnologicalClient;
        for (const char* idText : {"П1", "П1", "Н1"}) {
            loads->Append();
            loads->FieldByName("IdText")->SetAsString(QString::fromUtf8(idText));
            loads->FieldByName("Ku")->SetAsFloat(0.5);
            loads->FieldByName("Cos")->SetAsFloat(0.8);
            loads->Post();
        }
        // A load whose copy drifted by rounding still follows its type.
        loads->SetIndexFieldNames("id");
        loads->First();
        loads->Edit();
        loads->FieldByName("Ku")->SetAsFloat(0.5000001);
        loads->Post();
        open();
        type("Z" + n(t1), QStringLiteral("0,7"));
        type("Q" + n(t1), QStringLiteral("0,75"));
        for (int g : {t1, t2}) {
            QCOMPARE(get(g, "Ku").toDouble(), 0.7);
            QCOMPARE(get(g, "RtmCos").toDouble(), 0.75);
        }
        QCOMPARE(get(pump, "Ku").toDouble(), 0.5);
        TTable* types = ProjectBaseTable("TechnoEquipment");
        types->SetIndexFieldNames("id");
        QVERIFY(types->FindKey({1}));
        QCOMPARE(types->FieldByName("Ku")->AsFloat(), 0.7);
        QCOMPARE(types->FieldByName("Cos")->AsFloat(), 0.75);
        loads->SetIndexFieldNames("id");
        QStringList values;
        for (loads->First(); !loads->Eof(); loads->Next())
            values << loads->FieldByName("Ku")->AsString() + "/" + loads->FieldByName("Cos")->AsString();
        QCOMPARE(values, QStringList({"0,7/0,75", "0,7/0,75", "0,5/0,8"}));
    }

    // Fault guarded: Esc kept every coefficient typed in the editor (the
    // rows, the section's set, the equipment type and its loads) and only
    // marked the project. Esc asks «Отменить изменения?»; «Нет» keeps the
    // editor open with the value stored, «Да» puts back what the opening
    // found and leaves the project saved as it was. The type's cos is
    // checked apart from its Ku: a cancel that put back only the Ku left the
    // type's Cos as typed, which the next showing and the calculation read.
    void escapeTakesBackTheStoredCoefficients_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("field");      // the group's row
        QTest::addColumn<QString>("typeField");  // the equipment type's and its loads'
        QTest::newRow("SP 31-110: a lighting demand factor") << true << "K" << "Kc" << "";
        QTest::newRow("RTM: an equipment type's Ku") << false << "Z" << "Ku" << "Ku";
        QTest::newRow("RTM: an equipment type's Cos") << false << "Q" << "RtmCos" << "Cos";
    }
    void escapeTakesBackTheStoredCoefficients()
    {
        QFETCH(bool, sp);
        QFETCH(QString, letter);
        QFETCH(QString, field);
        QFETCH(QString, typeField);
        useMethod(sp);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0});
        const int group = sp ? lamp() : techno();
        const int other = sp ? lamp() : techno({{"Name", "Плита 2"}});
        hang(main, 0, group);
        hang(main, 1, other);
        TClientDataSet* loads = ATechnologicalEquipment->TechnologicalClient;
        if (!sp) {
            loads->Append();
            loads->FieldByName("IdText")->SetAsString(QStringLiteral("П1"));
            loads->FieldByName("Ku")->SetAsFloat(0.5);
            loads->FieldByName("Cos")->SetAsFloat(0.8);
            loads->Post();
        }
        BuildNetworkModel();
        if (sp) {
            SpGroupParameters set = FindShield(main.id)->GetSpGroupParameters(0);
            set.LightingByTable = false;
            FindShield(main.id)->SetSpGroupParameters(0, set);
        }
        const SpGroupParameters setBefore = FindShield(main.id)->GetSpGroupParameters(0);
        const double before = get(group, field.toLatin1()).toDouble();
        TTable* types = ProjectBaseTable("TechnoEquipment");
        // The type's and its load's factor: Ku 0,5 and Cos 0,8 of the base and the list.
        const auto typeValue = [types, &typeField] {
            types->OpenIfClosed();
            types->SetIndexFieldNames("id");
            return types->FindKey({1}) ? types->FieldByName(typeField)->AsFloat() : -1.0;
        };
        const auto loadValue = [loads, &typeField] {
            loads->SetIndexFieldNames("id");
            loads->First();
            return loads->Eof() ? -1.0 : loads->FieldByName(typeField)->AsFloat();
        };
        const double typeBefore = sp ? 0.0 : typeValue();
        QCOMPARE(typeBefore, sp ? 0.0 : typeField == "Ku" ? 0.5 : 0.8);
        editor()->FillGrid();
        Form2->NewImage(10, 10);
        Form1->ShowProjectSaved();
        const QString row = letter + n(group);
        project_->script().AnswerModal([&](QWidget*) {
            type(row, QStringLiteral("0,6"));
            QTest::keyClick(editor(), Qt::Key_Escape);
            [&] {
                QVERIFY(editor()->isVisible());
                QCOMPARE(get(group, field.toLatin1()).toDouble(), 0.6);
                QCOMPARE(get(other, field.toLatin1()).toDouble(), 0.6);
                if (!sp) {
                    QCOMPARE(typeValue(), 0.6);
                    QCOMPARE(loadValue(), 0.6);
                }
            }();
            QTest::keyClick(editor(), Qt::Key_Escape);
            return int(editor()->ModalResult);
        });
        project_->script().Answer(mrNo).Answer(mrYes);
        QCOMPARE(editor()->ShowModal(), int(mrCancel));
        QCOMPARE(project_->script().Pending(), 0);
        const QString question = editor()->windowTitle() + "|Отменить изменения?";
        QCOMPARE(project_->script().Messages(), (QStringList{question, question}));
        for (int g : {group, other})
            QCOMPARE(get(g, field.toLatin1()).toDouble(), before);
        QCOMPARE(FindShield(main.id)->GetSpGroupParameters(0), setBefore);
        if (!sp) {
            QCOMPARE(typeValue(), typeBefore);
            QCOMPARE(loadValue(), typeBefore);
        }
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
    }

    // Fault: the RTM factors of an equipment type stayed in the project
    // base after the answer No to saving the project (the base is written
    // as edits happen). The type's row now changes inside a transaction
    // held until the save: the base file is not touched meanwhile, No
    // leaves it byte for byte as it was, and a save commits the change.
    void rtmEquipmentEditFollowsTheSavePrompt_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void rtmEquipmentEditFollowsTheSavePrompt()
    {
        QFETCH(bool, saved);
        useMethod(false);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        const int t1 = techno();
        hang(main, 0, t1);
        FormBase->RecordSavePoints();
        const auto fileBytes = [this] {
            QFile file(project_->basePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = fileBytes();
        QVERIFY(!before.isEmpty());
        open();
        type("Z" + n(t1), QStringLiteral("0,7"));
        TTable* types = ProjectBaseTable("TechnoEquipment");
        const auto typeKu = [types] {
            types->SetIndexFieldNames("id");
            return types->FindKey({1}) ? types->FieldByName("Ku")->AsFloat() : -1.0;
        };
        QCOMPARE(typeKu(), 0.7);  // the program reads its own change
        QVERIFY(fileBytes() == before);
        if (saved) {
            // What a save does with the base and the datasets.
            SaveProjectBase();
            FormBase->RecordSavePoints();
            QVERIFY(fileBytes() != before);
            Form1->DiscardProjectChanges();  // a later No keeps what was saved
            QCOMPARE(typeKu(), 0.7);
        } else {
            Form1->DiscardProjectChanges();
            QVERIFY(fileBytes() == before);
            QCOMPARE(typeKu(), 0.5);
            QCOMPARE(get(t1, "Ku").toDouble(), 0.5);
        }
        // The project stays open: its base's writes are held again from the
        // save point No returned to, nothing written yet.
        QVERIFY(ProjectBaseEdits::Held());
    }

    // Fault: OK of the editor marked the project modified though nothing
    // was changed. A showing that stores nothing leaves the project saved;
    // one that stores a factor marks it modified.
    void okMarksTheProjectModifiedOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing typed") << QString() << false;
        QTest::newRow("a factor typed") << QStringLiteral("0,7") << true;
    }
    void okMarksTheProjectModifiedOnlyAfterAChange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, modified);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        const int group = techno();
        hang(main, 0, group);
        BuildNetworkModel();
        editor()->FillGrid();
        Form2->NewImage(10, 10);
        Form1->ShowProjectSaved();
        project_->script().AnswerModal([&](QWidget*) {
            if (!typed.isEmpty())
                type("Q" + n(group), typed);
            QTest::mouseClick(editor()->Button1, Qt::LeftButton);
            return int(editor()->ModalResult);
        });
        QCOMPARE(editor()->ShowModal(), int(mrOk));
        QCOMPARE(Form1->SaveButton->isEnabled(), modified);
        QCOMPARE(OpenProject().Saved(), !modified);
        QCOMPARE(get(group, "SpCos").toDouble(), modified ? 0.7 : 0.8);
    }

    // --- Completeness checks ---

    void technoChecks_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("spName");
        QTest::addColumn<double>("spCos");
        QTest::addColumn<double>("ku");
        QTest::addColumn<bool>("sp");
        QTest::addColumn<bool>("rtm");
        QTest::newRow("no groups") << false << "" << 0.0 << 0.0 << true << true;
        QTest::newRow("SP cos 0, None") << true << "None" << 0.0 << 0.5 << true << true;
        QTest::newRow("SP cos 0, empty name") << true << "" << 0.0 << 0.5 << false << true;
        QTest::newRow("RTM Ku 0") << true << "None" << 0.8 << 0.0 << true << false;
    }
    void technoChecks()
    {
        QFETCH(bool, connected);
        QFETCH(QString, spName);
        QFETCH(double, spCos);
        QFETCH(double, ku);
        QFETCH(bool, sp);
        QFETCH(bool, rtm);
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        const int t = techno({{"SpName", spName}, {"SpCos", spCos}, {"Ku", ku}});
        if (connected)
            hang(main, 0, t);
        QCOMPARE(editor()->CheckSpTechnoCoefficients(), sp);
        QCOMPARE(editor()->CheckRtmTechnoCoefficients(), rtm);
    }

    void rtmLightingCheckBringsTheSectionToItsFirstGroup()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0, 1, 0}, 2);
        const int a = lamp({{"Ku", 0.6}, {"RtmCos", 0.9}});
        const int b = lamp({{"Ku", 0.8}, {"RtmCos", 0.95}});
        const int other = lamp({{"Ku", 0.3}, {"RtmCos", 0.7}});
        const int loose = lamp({{"Ku", 0.0}});
        hang(main, 0, a);
        hang(main, 1, b);
        hang(main, 2, other);
        // Behind a feeder that is not connected: not tested.
        set(main.outs[3], {{"idConnectionToFider", loose}, {"idChild", loose}});
        // The lines carry their lamps' cos, as the groups' loads wrote it.
        for (int f : {main.outs[0], main.outs[1]})
            set(f, {{"SpCos", 0.85}, {"RtmCos", 0.85}});
        QVERIFY(editor()->CheckRtmLightingCoefficients());
        for (int id : {a, b, main.outs[0], main.outs[1]})
            QCOMPARE(get(id, "Ku").toDouble(), 0.6);
        for (int id : {a, b})
            QCOMPARE(get(id, "RtmCos").toDouble(), 0.9);
        // The group's RTM cos is a coefficient of the load table: the lines
        // keep their lamps' cos, which their voltage loss reads.
        for (int f : {main.outs[0], main.outs[1]})
            QCOMPARE(get(f, "RtmCos").toDouble(), 0.85);
        // The other section keeps its own first group's values.
        QCOMPARE(get(other, "Ku").toDouble(), 0.3);
        set(b, {{"Ku", 0.0}});
        set(a, {{"Ku", 0.0}});
        QVERIFY(!editor()->CheckRtmLightingCoefficients());
    }

    void spLightingCheckKeepsNone()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0});
        const int a = lamp({{"SpName", "None"}, {"SpTableName", "None"}, {"SpCos", 0.9}});
        const int b = lamp({{"SpName", "Кинотеатры"}, {"SpTableName", "\\Lighting_7.xml"}, {"SpCos", 0.95}});
        hang(main, 0, a);
        hang(main, 1, b);
        set(main.outs[1], {{"SpCos", 0.85}, {"RtmCos", 0.85}});  // its lamps' cos
        QVERIFY(editor()->CheckSpLightingCoefficients());
        for (int id : {a, b, main.outs[1]}) {
            QCOMPARE(text(id, "SpName"), QStringLiteral("None"));
            QCOMPARE(text(id, "SpTableName"), QStringLiteral("None"));
        }
        for (int id : {a, b})
            QCOMPARE(get(id, "SpCos").toDouble(), 0.9);
        QCOMPARE(get(main.outs[1], "SpCos").toDouble(), 0.85);
        set(a, {{"SpName", ""}});
        QVERIFY(!editor()->CheckSpLightingCoefficients());
    }

    void emptyCosRowRefusesOk()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0, 0});
        const int t = techno({{"Kc", QVariant()}});
        const int s = socket({{"SpCos", QVariant()}});
        hang(main, 0, t);
        hang(main, 1, s);
        open();
        // The empty "Коэффициент спроса для ТО" does not count; the empty cos does.
        QCOMPARE(valueOf("T" + n(t)), QString());
        QVERIFY(!editor()->AllDemandRowsFilled());
        project_->script().Answer(mrOk);
        QTest::mouseClick(editor()->Button1, Qt::LeftButton);
        QCOMPARE(project_->script().Messages(),
                 QStringList{"|Заполните все коэффициенты спроса и коэффициенты мощности."});
        QVERIFY(editor()->isVisible());
        QCOMPARE(grid()->FocusedRow(), grid()->RowByName("Q" + n(s)));
        type("Q" + n(s), QStringLiteral("0,9"));
        QVERIFY(editor()->AllDemandRowsFilled());
    }

    // --- OK and the method switch ---

    void okRecalculatesRedrawsAndCloses()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        hang(main, 0, lamp());
        BuildNetworkModel();
        editor()->FillGrid();
        Equipment->SpResults.reset();
        Form2->NewImage(10, 10);
        project_->script().AnswerModal([](QWidget*) {
            QTest::mouseClick(editor()->Button1, Qt::LeftButton);
            return int(editor()->ModalResult);
        });
        QCOMPARE(editor()->ShowModal(), int(mrOk));
        QVERIFY(!editor()->isVisible());
        QVERIFY(editor()->Confirmed);
        QVERIFY(Equipment->SpResults);
        QCOMPARE(Equipment->SpResults->size(), 1);
        // The redraw's picture: largest connection point + 2 steps of 100.
        QCOMPARE(Form2->Image1->PictureSize(), QSize(200, 200));
    }

    void closingWithoutOkUndoesTheSwitch()
    {
        const Board main = shield({{"MainShield", true}, {"Alias", "ГРЩ"}}, {0});
        hang(main, 0, lamp({{"Ku", 0.0}}));
        BuildNetworkModel();
        AdjustmentProjectForm->SelectMethodItem(true);
        AdjustmentProjectForm->SetMethodSwitches(true);
        // An OK accepted in an earlier showing.
        editor()->FillGrid();
        project_->script().AnswerModal([](QWidget*) {
            QTest::mouseClick(editor()->Button1, Qt::LeftButton);
            return int(editor()->ModalResult);
        });
        editor()->ShowModal();
        QVERIFY(editor()->Confirmed);

        bool shown = false;
        project_->script().AnswerModal([&shown](QWidget* w) {
            shown = w == editor();
            w->close();
            return int(mrCancel);
        });
        AdjustmentProjectForm->ComboBox1->setCurrentIndex(1);
        emit AdjustmentProjectForm->ComboBox1->activated(1);
        QVERIFY(shown);
        QVERIFY(OpenProject().IsSp());
        QVERIFY(!OpenProject().IsRtm());
        QCOMPARE(NetworkRoot->CalcMethod(), 1);
        QCOMPARE(AdjustmentProjectForm->ComboBox1->currentIndex(), 0);
        QCOMPARE(Form1->N361101->text(), QStringLiteral("Редактор коэффициентов(СП 31-110-2003)"));
        QCOMPARE(Form1->N22->text(), QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)"));
        QCOMPARE(project_->script().Pending(), 0);
    }

    // Guards the method switch of the settings window without an open
    // project: the checks must not run into the closed element rows.
    void withoutAProjectTheChecksPassAndTheGridStaysEmpty()
    {
        bde()->Close();
        QVERIFY(editor()->CheckSpLightingCoefficients());
        QVERIFY(editor()->CheckRtmLightingCoefficients());
        QVERIFY(editor()->CheckSpTechnoCoefficients());
        QVERIFY(editor()->CheckRtmTechnoCoefficients());
        editor()->FillGrid();
        QCOMPARE(grid()->RowCount(), 0);
    }

    void rtmParameterWindow()
    {
        QCOMPARE(RtmParameterForm->Caption(), QStringLiteral("Групповые характеристики освещения (РТМ36)"));
        QCOMPARE(editor()->size(), QSize(576, 430));
        QCOMPARE(editor()->Caption(), QStringLiteral("Редактор коэффициентов (СП31-110)"));
        QCOMPARE(editor()->ToolButton2->toolTip(), QStringLiteral("База данных коэффициентов использования"));
    }
};

QTEST_MAIN(TestCoefficientEditor)
#include "tst_CoefficientEditor.moc"
