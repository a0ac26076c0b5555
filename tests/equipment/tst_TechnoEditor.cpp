// The technological-equipment editor driven headless over a new project:
// selecting items, adding, the editing cycle of its grid (node texts,
// phase count and voltage, number checks, duty, kind), deleting with the
// in-use refusal, moving, and importing another project's list. Every
// change of the list marks the project modified.
#include "data/ProjectDatasets.h"
#include "data/OpenProject.h"
#include "normbase/dbBase.h"
#include "equipment/MasterEquipment.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "shell/MainForm.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"
#include "support/NewProjectDialog.h"
#include "support/ProjectBaseFile.h"
#include "support/TypedCombo.h"
#include "support/TypedNumberTable.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace TechnoCaptions;

namespace {

TATechnologicalEquipment* editor() { return ATechnologicalEquipment; }
TClientDataSet* items() { return ATechnologicalEquipment->TechnologicalClient; }
TcxVerticalGrid* grid() { return ATechnologicalEquipment->cxVerticalGrid1; }
TTreeView* tree() { return ATechnologicalEquipment->TreeView1; }
TcxEditorRow* row(const QString& caption) { return GridInput::Row(grid(), caption); }
QString value(const QString& caption)
{
    const TcxEditorRow* r = row(caption);
    return r ? r->Value() : QStringLiteral("<no row>");
}

// The item's field, read by id.
QVariant field(int id, const char* name)
{
    items()->SetIndexFieldNames("id");
    return items()->FindKey({id}) ? items()->FieldByName(QString::fromLatin1(name))->Value() : QVariant("<no item>");
}

// An item appended as a loaded list holds it (the editor not involved).
int appendItem(const QVariantMap& values)
{
    items()->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        items()->FieldByName(it.key())->SetValue(it.value());
    items()->Post();
    return items()->FieldByName("id")->AsInteger();
}

QVariantMap motor(const QString& idText, const QString& name)
{
    return {{"IdText", idText}, {"Name", name}, {"MarkEquipment", "АИР80"}, {"TypeEquipment", 1}, {"Power", 7.5},
            {"Voltage", 380}, {"CountPhase", 3}, {"Cos", 0.8}, {"CosConsumer", 0.85}, {"Ku", 0.6}, {"Kpd", 0.9},
            {"KIpyckEngine", 6}, {"PVEngine", 0.6}, {"StateWorkingEngine", 1}, {"NominalRotationEngine", 1450},
            {"SynchronousRotationEngine", 1500}, {"ActivateMomenToNominalMoment", 2}, {"KEngineMechanism", 0.1},
            {"ConditionStarting", 1}};
}

// The captions of the grid in order.
QStringList captions()
{
    QStringList out;
    for (int i = 0; i < grid()->RowCount(); ++i)
        out << grid()->RowAt(i)->Caption();
    return out;
}

// The list shown as the wizard shows it, and the node of an item.
void showList() { AMasterEquipment->ShowTechnoEquipmentList(); }
TTreeNode* nodeOf(int id)
{
    for (int i = 0; i < tree()->Count(); ++i)
        if (const auto* d = tree()->Item(i)->Data<TechnoItemData>(); d && d->id == id)
            return tree()->Item(i);
    return nullptr;
}

void markSaved()
{
    OpenProject().SetModified(false);
    OpenProject().SetSaved(true);
}

bool marked() { return Form1->SaveButton->isEnabled() && !OpenProject().Saved(); }

// A list file of another project: the 25 fields (or others) and the rows.
QString writeList(const QString& path, const QList<TFieldDef>& defs, const QList<QVariantMap>& rows)
{
    TClientDataSet set;
    set.SetFieldDefs(defs);
    set.CreateDataSet();
    for (const QVariantMap& values : rows) {
        set.Append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            set.FieldByName(it.key())->SetValue(it.value());
        set.Post();
    }
    set.SaveToFile(path);
    return path;
}

}  // namespace

class TestTechnoEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;

    QString projectBase() const { return objects_->Runtime.Path(QStringLiteral("Projects/Цех/Цех.mdb")); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Цех")));
    }
    void cleanup() { objects_.reset(); }

    void windowAsDesigned()
    {
        QCOMPARE(editor()->Caption(), QString("Технологическое оборудование"));
        QCOMPARE(editor()->minimumSize(), QSize(250, 250));
        QVERIFY(editor()->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(editor()->ImportButton->toolTip(), QString("Экспорт технологического оборудования"));
        QCOMPARE(editor()->Button1->text(), QString("Ok"));
        showList();
        QCOMPARE(tree()->Item(0)->Text(), Root);
        tree()->OnGetImageIndex(tree()->Item(0));
        QCOMPARE(tree()->Item(0)->ImageIndex, 16);
    }

    // The root empties the grid; an item with empty texts shows them empty,
    // stores nothing and leaves the project unmarked; a stored heater shows
    // the heater rows.
    void selectionShowsTheItem()
    {
        const int blank = appendItem({{"TypeEquipment", 1}, {"Power", 2.5}});
        QVariantMap heater = motor("Н1", "Печь");
        heater["TypeEquipment"] = 2;
        const int oven = appendItem(heater);
        showList();
        markSaved();
        nodeOf(blank)->Select();
        // Fault guarded: showing an item with empty texts marked the project modified.
        QVERIFY(!marked());
        // Fault guarded: showing stored «Новое оборудование», «Не заданно»
        // and «Не заданна» as the item's texts.
        QCOMPARE(value(IdText), QString());
        QCOMPARE(value(Name), QString());
        QCOMPARE(value(Mark), QString());
        QCOMPARE(field(blank, "IdText").toString(), QString());
        QCOMPARE(field(blank, "Name").toString(), QString());
        QCOMPARE(field(blank, "MarkEquipment").toString(), QString());
        QCOMPARE(value(Power), QString("2,5"));

        nodeOf(oven)->Select();
        QCOMPARE(captions(), QStringList({General, IdText, Name, Description, SpecDescription, Note, Manufacturer,
                                          TypeEquipment, Receiver, Mark, Power, Voltage, PhaseCount, Parameters, Ku,
                                          Cos}));
        QCOMPARE(value(TypeEquipment), QString("Нагреватель"));
        QCOMPARE(value(Ku), QString("0,6"));

        tree()->Item(0)->Select();
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(!marked());
    }

    // "Добавить": the node, the record of the new-item values, the grid of a
    // new motor, and the project marked modified.
    void addBuildsTheNewItem()
    {
        showList();
        markSaved();
        editor()->ToolButton2->click();
        TTreeNode* node = tree()->Selected();
        QVERIFY(node);
        QCOMPARE(node->Text(), NewItem);
        const int id = node->Data<TechnoItemData>()->id;
        QCOMPARE(id, 1);
        QCOMPARE(field(id, "TypeEquipment").toInt(), 1);
        QCOMPARE(field(id, "Power").toDouble(), 1.0);
        QCOMPARE(field(id, "Voltage").toDouble(), 380.0);
        QCOMPARE(field(id, "CountPhase").toInt(), 3);
        QCOMPARE(field(id, "PVEngine").toDouble(), 0.6);
        QCOMPARE(field(id, "KEngineMechanism").toDouble(), 0.1);
        QCOMPARE(field(id, "idConsumerTable").toInt(), 0);
        QVERIFY(field(id, "IdText").isNull());
        QVERIFY(!captions().contains(StartCondition));
        QCOMPARE(value(Kpd), QString("1"));
        QCOMPARE(value(StartTorque), QString("1"));
        QCOMPARE(value(MechanismTorque), QString("0,1"));
        QCOMPARE(row(Voltage)->EditProperties()->ReadOnly, true);
        QVERIFY(marked());
    }

    // Fault guarded: an item added and left unnamed was saved with
    // «Новое оборудование» / «Не заданно» / «Не заданна», and the reopened
    // editor showed them as the user's texts. Added, its power typed, shown
    // again, saved and reopened through File > Open, it keeps no name.
    void unnamedItemIsSavedAndReopenedUnnamed()
    {
        showList();
        editor()->ToolButton2->click();
        GridInput::Type(grid(), Power, "4,5");
        tree()->Item(0)->Select();
        nodeOf(1)->Select();
        Form1->Save1Click();
        QVERIFY(!OpenProject().Modified());
        const QString file = OpenProject().FileName;
        Form1->CloseProjectQuietly();
        Dialogs::Script script;
        script.AnswerPath(file);
        Form1->Open1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(Form1->ProjectOpen());
        QCOMPARE(field(1, "Power").toDouble(), 4.5);
        for (const char* name : {"IdText", "Name", "MarkEquipment"})
            QVERIFY2(field(1, name).toString().isEmpty(), name);
        showList();
        nodeOf(1)->Select();
        QCOMPARE(value(IdText), QString());
        QCOMPARE(value(Name), QString());
        QCOMPARE(value(Mark), QString());
        QCOMPARE(value(Power), QString("4,5"));
    }

    // "Марка ЭП" opens the chooser of the item's kind, its tree refilled
    // with the records of the chosen phase count.
    void markOpensTheChooserOfTheKind()
    {
        showList();
        editor()->ToolButton2->click();
        QStringList opened;
        auto openMark = [&] {
            Dialogs::Script script;
            script.AnswerModal([&](QWidget* w) {
                auto* chooserTree = w->findChild<TTreeView*>("TreeView1");
                opened << w->objectName() + ": " + (chooserTree && chooserTree->Count() > 1
                                                        ? chooserTree->Item(0)->Text() + " / " + chooserTree->Item(1)->Text()
                                                        : QString("<empty>"));
                return int(mrCancel);
            });
            QVERIFY2(row(Mark), qPrintable(captions().join(" | ")));
            grid()->SetFocusedRow(row(Mark));
            QVERIFY(grid()->ShowEdit());
            GridInput::Click(grid(), grid()->ButtonRect(row(Mark)));
            QCOMPARE(script.Pending(), 0);
            grid()->CancelEdit();
        };
        openMark();
        GridInput::Choose(grid(), TypeEquipment, 1);
        openMark();
        GridInput::Choose(grid(), TypeEquipment, 2);
        openMark();
        QCOMPARE(opened, QStringList({"EngineForm: База данных / Асинхронные двигатели",
                                      "HeaterForm: База данных / Нагреватели",
                                      "ComplexForm: База данных / Комплексные электропремники"}));
    }

    // The node's text follows the stored designation and name; the
    // wizard's list writes the same item with four blanks.
    void nodeTextFollowsDesignationAndName()
    {
        showList();
        editor()->ToolButton2->click();
        markSaved();
        GridInput::Type(grid(), IdText, "X");
        QCOMPARE(tree()->Selected()->Text(), QString("X  ( "));
        QVERIFY(marked());
        GridInput::Type(grid(), Name, "Y");
        QCOMPARE(tree()->Selected()->Text(), QString("X  ( Y )"));
        QCOMPARE(field(1, "IdText").toString(), QString("X"));
        // Fault guarded: a name longer than its field (20 characters) was cut
        // to it without a word («Насос циркуляционный системы отопления 1»
        // stored «Насос циркуляционный»). It is refused in words, naming the
        // row and the length, and the row and the field keep what they held;
        // a name of the field's length is stored whole.
        {
            Dialogs::Script script;
            script.Answer(mrOk).Answer(mrOk);
            GridInput::Type(grid(), IdText, "ABCDEFGHIJKLMNOPQRSTUVWXY");
            GridInput::Type(grid(), Name, "Насос циркуляционный системы отопления 1");
            QCOMPARE(script.Messages(),
                     (QStringList{"|«" + IdText + "»: текст из 25 знаков длиннее допустимого. Введите не больше 20 "
                                                  "знаков.",
                                  "|«" + Name + "»: текст из 40 знаков длиннее допустимого. Введите не больше 20 "
                                                "знаков."}));
        }
        QCOMPARE(field(1, "IdText").toString(), QString("X"));
        QCOMPARE(field(1, "Name").toString(), QString("Y"));
        QCOMPARE(GridInput::Row(grid(), Name)->Value(), QString("Y"));
        GridInput::Type(grid(), Name, "Насос циркуляционный");
        QCOMPARE(field(1, "Name").toString(), QString("Насос циркуляционный"));
        GridInput::Type(grid(), Name, "Y");
        showList();
        QCOMPARE(tree()->Item(1)->Text(), QString("X    ( Y )"));
    }

    void phaseCountSetsVoltageAndClearsTheMark_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("phases");
        QTest::addColumn<QString>("voltage");
        QTest::newRow("one phase") << 0 << 1 << "220";
        QTest::newRow("three phases") << 1 << 3 << "380";
    }
    void phaseCountSetsVoltageAndClearsTheMark()
    {
        QFETCH(int, item);
        QFETCH(int, phases);
        QFETCH(QString, voltage);
        QVariantMap values = motor("М1", "Насос");
        values["CountPhase"] = 4 - phases;  // the other count, so that the choice changes it
        values["Voltage"] = phases == 1 ? 380 : 220;
        const int id = appendItem(values);
        showList();
        nodeOf(id)->Select();
        markSaved();
        GridInput::Choose(grid(), PhaseCount, item);
        QCOMPARE(field(id, "CountPhase").toInt(), phases);
        QCOMPARE(field(id, "Voltage").toDouble(), voltage.toDouble());
        QCOMPARE(value(Voltage), voltage);
        QCOMPARE(field(id, "MarkEquipment").toString(), QString());
        QVERIFY(!row(Mark)->HasValue());
        QCOMPARE(editor()->ChooserPhaseCount, phases);
        QVERIFY(marked());
        QVERIFY(!editor()->TechnoTypeChanged && !editor()->TechnoPhaseCountChanged && !editor()->TechnoValueChanged);
    }

    // A typed number passes its row's rule; any other text is refused
    // naming the row and the text, and the field keeps its value.
    void numbersPassTheirChecks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Ku 0") << Ku << "Ku" << "0" << 0.6 << true;
        QTest::newRow("Ku 0,7") << Ku << "Ku" << "0,7" << 0.7 << false;
        QTest::newRow("Ku 0.7") << Ku << "Ku" << "0.7" << 0.7 << false;
        QTest::newRow("Kpd 1,5") << Kpd << "Kpd" << "1,5" << 0.9 << true;
        QTest::newRow("start current nan") << StartCurrent << "KIpyckEngine" << "nan" << 6.0 << true;
        QTest::newRow("start current 7") << StartCurrent << "KIpyckEngine" << "7" << 7.0 << false;
        QTest::newRow("power letters") << Power << "Power" << "15,5кВт" << 7.5 << true;
    }
    void numbersPassTheirChecks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        const int id = appendItem(motor("М1", "Насос"));
        showList();
        nodeOf(id)->Select();
        // Fault: a text that is no number, or a number out of range, became
        // 1, without a word; now a message refuses it and the motor keeps
        // its value (Ku 0,6, efficiency 0,9, start current 6, 7,5 kW).
        Dialogs::Script script;
        if (refused)
            script.Answer(mrOk);
        GridInput::Type(grid(), caption, typed);
        QCOMPARE(::field(id, qPrintable(field)).toDouble(), stored);
        if (refused)
            QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), caption, typed),
                     qPrintable(script.Messages().join('\n')));
        else
            QCOMPARE(script.Messages(), QStringList());
    }

    // Fault guarded: «1e9» was taken as a motor's rated power, and -5 or 0
    // became 1 kW without a word. The rated power takes the table's 18,5 in
    // either separator and refuses the rest naming the field and the text;
    // the motor keeps 7,5 kW in its field and its row.
    void ratedPowerInputs_data() { TypedNumberTable::AddRows(); }
    void ratedPowerInputs()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        const int id = appendItem(motor("М1", "Насос"));
        showList();
        nodeOf(id)->Select();
        const bool accepted = TypedNumberTable::Taken(taken);
        Dialogs::Script script;
        if (!accepted)
            script.Answer(mrOk);
        GridInput::Type(grid(), Power, typed);
        QCOMPARE(::field(id, "Power").toDouble(), accepted ? taken : 7.5);
        if (accepted) {
            QCOMPARE(script.Messages(), QStringList());
        } else {
            QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), Power, typed),
                     qPrintable(script.Messages().join('\n')));
            QCOMPARE(value(Power), QString("7,5"));
        }
    }

    // Fault guarded: the editor, shown as the equipment wizard's chooser or
    // by itself, had only «Ok», and Esc did nothing. Esc presses its
    // «Отмена», which closes it choosing nothing.
    void escapeLeavesTheEditor()
    {
        showList();
        editor()->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor()));
        QCOMPARE(editor()->CancelButton->text(), QString("Отмена"));
        QTest::keyClick(editor(), Qt::Key_Escape);
        QVERIFY(!editor()->isVisible());
    }

    // Fault guarded: «Отмена» and Esc kept an item added by mistake (shown
    // «    (  )» with 18,5 kW) and the edits of the others. Each asks
    // «Отменить изменения?»; «Нет» keeps the editor open with the item,
    // «Да» closes it with the list as it was when it opened: its items,
    // their fields and its tree shown again, and the project saved as it
    // was. Unchanged, nothing is asked.
    void cancelLeavesTheListAsFound_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("«Отмена»") << false;
    }
    void cancelLeavesTheListAsFound()
    {
        QFETCH(bool, escape);
        const int id = appendItem(motor("М1", "Насос"));
        const auto leave = [&] {
            if (escape)
                QTest::keyClick(editor(), Qt::Key_Escape);
            else
                QTest::mouseClick(editor()->CancelButton, Qt::LeftButton);
        };
        OpenProject().MarkSaved();
        showList();
        nodeOf(id)->Select();
        GridInput::Type(grid(), Power, "11");
        editor()->ToolButton2->click();
        GridInput::Type(grid(), Power, "18,5");
        QCOMPARE(items()->RecordCount(), 2);

        Dialogs::Script script;
        script.Answer(mrNo).Answer(mrYes);
        leave();
        QVERIFY(editor()->isVisible());
        QCOMPARE(items()->RecordCount(), 2);
        leave();
        QVERIFY(!editor()->isVisible());
        QCOMPARE(script.Pending(), 0);
        const QString question = editor()->windowTitle() + "|Отменить изменения?";
        QCOMPARE(script.Messages(), (QStringList{question, question}));
        QCOMPARE(items()->RecordCount(), 1);
        QCOMPARE(field(id, "Power").toDouble(), 7.5);
        QCOMPARE(tree()->Count(), 2);
        QCOMPARE(nodeOf(id)->Text(), QString("М1    ( Насос )"));
        // The editor's own changes, all taken back, leave the project saved.
        QVERIFY(!marked());
        QVERIFY(OpenProject().Saved());

        showList();
        QCOMPARE(tree()->Count(), 2);
        leave();
        QVERIFY(!editor()->isVisible());
        QCOMPARE(script.Messages().size(), 2);
    }

    // A save while the editor showed wrote the item the cancel then takes
    // back: the project is marked modified again, so closing it asks to
    // save the list as it now is.
    void cancelAfterASaveMarksTheProject()
    {
        showList();
        editor()->ToolButton2->click();
        Form1->Save1Click();
        QVERIFY(!OpenProject().Modified());
        Dialogs::Script script;
        script.Answer(mrYes);
        QTest::keyClick(editor(), Qt::Key_Escape);
        QVERIFY(!editor()->isVisible());
        QVERIFY(!items()->Active() || items()->RecordCount() == 0);
        QVERIFY(marked());
    }

    // "Повторно-кратковременный" adds "ПВ" 0,6 and stores it; a choice in
    // "ПВ" is stored; "Длительный" removes the row and keeps PVEngine.
    void dutyAddsAndRemovesPv()
    {
        const int id = appendItem(motor("М1", "Кран"));
        showList();
        nodeOf(id)->Select();
        QVERIFY(!row(Pv));
        GridInput::Choose(grid(), Duty, 1);
        QCOMPARE(value(Pv), QString("0,6"));
        QCOMPARE(field(id, "StateWorkingEngine").toInt(), 2);
        QCOMPARE(field(id, "PVEngine").toDouble(), 0.6);
        GridInput::Choose(grid(), Pv, 1);
        QCOMPARE(field(id, "PVEngine").toDouble(), 0.25);
        GridInput::Choose(grid(), Duty, 0);
        QVERIFY(!row(Pv));
        QCOMPARE(field(id, "StateWorkingEngine").toInt(), 1);
        QCOMPARE(field(id, "PVEngine").toDouble(), 0.25);
        // Shown again, the intermittent item brings its "ПВ" with it.
        GridInput::Choose(grid(), Duty, 1);
        tree()->Item(0)->Select();
        nodeOf(id)->Select();
        QCOMPARE(value(Duty), QString("Повторно-кратковременный"));
        QCOMPARE(value(Pv), QString("0,6"));
    }

    // Fault guarded: a typed text that is none of a list's items was put
    // back, while the list rows take typed text as a choice: a coded field
    // stores 1 for it, a number field converts it, and a text that is no
    // number is refused by the conversion with its message, the field
    // keeping what it held.
    void listRowsTakeTypedText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QVariantMap>("before");  // the item's fields that differ from the plain motor
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("refused");  // the conversion's message shown
        QTest::newRow("kind") << TypeEquipment << QVariantMap{{"TypeEquipment", 2}} << "Двигатель"
                              << "TypeEquipment" << QVariant(1) << false;
        QTest::newRow("duty") << Duty << QVariantMap{{"StateWorkingEngine", 2}} << "ПКР" << "StateWorkingEngine"
                              << QVariant(1) << false;
        QTest::newRow("start") << StartCondition << QVariantMap{{"ConditionStarting", 2}} << "Тяжелый"
                               << "ConditionStarting" << QVariant(1.0) << false;
        QTest::newRow("phases: a number") << PhaseCount << QVariantMap{} << "2" << "CountPhase" << QVariant(2)
                                          << false;
        QTest::newRow("phases: no number") << PhaseCount << QVariantMap{} << "три" << "CountPhase" << QVariant(1)
                                           << true;
        QTest::newRow("ПВ: a number") << Pv << QVariantMap{{"StateWorkingEngine", 2}} << "0,5" << "PVEngine"
                                      << QVariant(0.5) << false;
        QTest::newRow("ПВ: no number") << Pv << QVariantMap{{"StateWorkingEngine", 2}, {"PVEngine", 0.25}}
                                       << "много" << "PVEngine" << QVariant(0.25) << true;
        // Guards a second reader of typed numbers that took an exponent
        // (5e-1 was stored as 0,5 without a word).
        QTest::newRow("ПВ: an exponent") << Pv << QVariantMap{{"StateWorkingEngine", 2}, {"PVEngine", 0.25}}
                                         << "5e-1" << "PVEngine" << QVariant(0.25) << true;
    }
    void listRowsTakeTypedText()
    {
        QFETCH(QString, caption);
        QFETCH(QVariantMap, before);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(bool, refused);
        QVariantMap values = motor("М1", "Насос");
        values.insert(before);
        const int id = appendItem(values);
        showList();
        nodeOf(id)->Select();
        const QStringList rowsBefore = captions();
        // The phase count the chooser remembers is what the phase list stores
        // first, whatever the text.
        editor()->ChooserPhaseCount = 1;
        markSaved();
        Dialogs::Script script;
        if (refused)
            script.Answer(mrOk);
        GridInput::Type(grid(), caption, typed);
        QCOMPARE(value(caption), typed);
        QCOMPARE(::field(id, qPrintable(field)), stored);
        QCOMPARE(script.Messages().size(), refused ? 1 : 0);
        if (refused)
            QVERIFY2(script.Messages().first().contains(typed), qPrintable(script.Messages().first()));
        // A refused conversion stores nothing, but the phase list has stored
        // its remembered count before.
        QCOMPARE(marked(), !refused || caption == PhaseCount);
        // A text that is none of the kinds or duties builds no rows: the rows
        // stay as they were, "ПВ" included.
        QCOMPARE(captions(), rowsBefore);
        // Only "1" and "3" set the voltage.
        QCOMPARE(::field(id, "Voltage").toDouble(), 380.0);
        if (caption == PhaseCount)
            QCOMPARE(::field(id, "MarkEquipment").toString(), QString());
        else
            QCOMPARE(::field(id, "MarkEquipment").toString(), QString("АИР80"));
    }

    // Typed, an item gives what its pick gives: the stores, the voltage of a
    // phase count, the rows (texts beyond the lists: listRowsTakeTypedText).
    void typedItemIsAPick_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("item");  // −1: a text that is none of the items
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("duty");  // the motor's StateWorkingEngine (2 shows "ПВ")
        QTest::newRow("kind") << TypeEquipment << 1 << Kinds[1] << 1;
        QTest::newRow("phases") << PhaseCount << 0 << "1" << 1;
        QTest::newRow("duty") << Duty << 1 << Duties[1] << 1;
        QTest::newRow("start") << StartCondition << 1 << StartConditions[1] << 1;
        QTest::newRow("ПВ") << Pv << 1 << PvValues[1] << 2;
    }
    void typedItemIsAPick()
    {
        QFETCH(QString, caption);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(int, duty);
        TypedCombo::Window w;
        w.Grid = [] { return grid(); };
        w.Open = [duty] {
            QVariantMap values = motor("М1", "Насос");
            values["StateWorkingEngine"] = duty;
            const int id = appendItem(values);
            showList();
            nodeOf(id)->Select();
            markSaved();
        };
        // The last item's stored fields but its id: each Open adds a fresh one.
        w.State = [] {
            return TypedCombo::Rows(grid()) << BdeClientRows::Dump(items()).last().section('|', 1)
                                            << QString::number(marked());
        };
        TypedCombo::Check(w, caption, item, typed);
    }

    // Motor to heater: the motor rows go, the heater rows show their built
    // values, the stored fields stay until edited.
    void motorToHeaterKeepsTheFields()
    {
        const int id = appendItem(motor("М1", "Насос"));
        showList();
        nodeOf(id)->Select();
        GridInput::Choose(grid(), TypeEquipment, 1);
        QCOMPARE(field(id, "TypeEquipment").toInt(), 2);
        QCOMPARE(captions().mid(8), QStringList({Receiver, Mark, Power, Voltage, PhaseCount, Parameters, Ku, Cos}));
        QCOMPARE(value(Power), QString("1"));
        QCOMPARE(value(Ku), QString("1"));
        QCOMPARE(field(id, "Power").toDouble(), 7.5);
        QCOMPARE(field(id, "Kpd").toDouble(), 0.9);
        QCOMPARE(field(id, "Ku").toDouble(), 0.6);
        tree()->Item(0)->Select();
        nodeOf(id)->Select();
        QCOMPARE(value(Power), QString("7,5"));
        QCOMPARE(value(Ku), QString("0,6"));
    }

    // An item whose copy a technological group of the project uses is not
    // deleted; an unused one goes, the root is selected, the project marked.
    void deleteRefusesAnItemInUse()
    {
        const int used = appendItem(motor("М1", "Насос"));
        const int free = appendItem(motor("М2", "Вентилятор"));
        ExecuteOnBase(projectBase(),
                      R"(INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Ku", "Cos") VALUES (7, 'М1', 'Насос', 0.6, 0.8);)");
        BdeClientRows::Append({{"Type", ElementType::TechnoGroup}, {"Alias", "Гр. 1"}, {"idConsumerTable", 7}});
        showList();
        markSaved();
        nodeOf(used)->Select();
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            editor()->ToolButton4->click();
            QCOMPARE(script.Messages(), QStringList({"|" + InUse}));
        }
        QCOMPARE(field(used, "IdText").toString(), QString("М1"));
        QVERIFY(nodeOf(used));
        QVERIFY(!marked());

        nodeOf(free)->Select();
        editor()->ToolButton4->click();
        QCOMPARE(field(free, "IdText").toString(), QString("<no item>"));
        QVERIFY(!nodeOf(free));
        QCOMPARE(tree()->Selected(), tree()->Item(0));
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(marked());
        // A new item takes the next id, not the deleted one.
        editor()->ToolButton2->click();
        QCOMPARE(tree()->Selected()->Data<TechnoItemData>()->id, free + 1);
    }

    void movingChangesOnlyTheTree()
    {
        for (const char* name : {"A", "B", "C"})
            appendItem(motor(name, name));
        showList();
        auto texts = [] {
            QStringList out;
            for (int i = 1; i < tree()->Count(); ++i)
                out << tree()->Item(i)->Text().left(1);
            return out;
        };
        tree()->Item(1)->Select();
        editor()->ToolButton8->click();
        QCOMPARE(texts(), QStringList({"A", "B", "C"}));
        tree()->Item(3)->Select();
        editor()->ToolButton6->click();
        QCOMPARE(texts(), QStringList({"A", "B", "C"}));
        tree()->Item(2)->Select();
        editor()->ToolButton6->click();
        QCOMPARE(texts(), QStringList({"A", "C", "B"}));
        QCOMPARE(tree()->Selected()->Text().left(1), QString("B"));
        editor()->ToolButton8->click();
        editor()->ToolButton8->click();
        QCOMPARE(texts(), QStringList({"B", "A", "C"}));
        showList();
        QCOMPARE(texts(), QStringList({"A", "B", "C"}));
    }

    // Another project's list is appended with new ids and the window
    // closes; a file of other fields, a damaged packet or a row that does
    // not convert imports nothing; cancelling closes.
    void importIsAllOrNothing()
    {
        appendItem(motor("М1", "Насос"));
        const QString good = writeList(objects_->Runtime.Path("ДругойTechno.xml"),
                                       TechnologicalDataset::TechnologicalClientFields(),
                                       {motor("И1", "Пресс"), motor("И2", "Станок")});
        QList<TFieldDef> others = TechnologicalDataset::TechnologicalClientFields();
        others[3].Name = "Title";
        const QString wrong = writeList(objects_->Runtime.Path("Other.xml"), others, {{{"IdText", "И3"}}});
        QList<TFieldDef> textPower = TechnologicalDataset::TechnologicalClientFields();
        textPower[10].DataType = TFieldType::ftString;
        textPower[10].Size = 10;
        QVariantMap bad = motor("И5", "Плохой");
        bad["Power"] = "много";
        const QString badRow =
            writeList(objects_->Runtime.Path("BadTechno.xml"), textPower, {motor("И4", "Хороший"), bad});
        const QString damaged = objects_->Runtime.Path("Damaged.xml");
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        }
        showList();
        for (const QString& refused : {wrong, damaged, badRow}) {
            Dialogs::Script script;
            script.AnswerPath(refused).Answer(mrOk);
            editor()->ImportButton->click();
            QCOMPARE(script.Asked().size(), 2);
            QCOMPARE(script.Asked()[0].filter, QString("(*.xml)|*.xml"));
            if (refused == wrong)
                QCOMPARE(script.Asked()[1].text, NotTechnoFile);
            QCOMPARE(items()->RecordCount(), 1);
            QVERIFY(editor()->isVisible());
        }
        markSaved();
        {
            Dialogs::Script script;
            script.AnswerPath(good);
            editor()->ImportButton->click();
            QVERIFY(script.Messages().isEmpty());
        }
        QVERIFY(!editor()->isVisible());
        // New ids from the list's counter (the refused import's row took one).
        QStringList rows;
        items()->SetIndexFieldNames("id");
        for (items()->First(); !items()->Eof(); items()->Next())
            rows << items()->FieldByName("id")->AsString() + " " + items()->FieldByName("IdText")->AsString() + " "
                        + items()->FieldByName("Name")->AsString() + " " + items()->FieldByName("Power")->AsString();
        QCOMPARE(rows, QStringList({"1 М1 Насос 7,5", "3 И1 Пресс 7,5", "4 И2 Станок 7,5"}));
        QVERIFY(marked());
        showList();
        Dialogs::Script cancel;
        cancel.AnswerPath(QString());
        editor()->ImportButton->click();
        QVERIFY(!editor()->isVisible());
        QCOMPARE(items()->RecordCount(), 3);
    }
};

QTEST_MAIN(TestTechnoEditor)
#include "tst_TechnoEditor.moc"
