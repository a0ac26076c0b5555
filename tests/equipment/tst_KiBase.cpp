// The utilisation-factor window driven headless: the industry table, the
// lists at creation and after the user's choices (a subsection's rows in
// the file's order, each entry with the values of its own row), an
// industry file that cannot be read, the minimum size, and "Применить"
// into the technological-equipment editor's item with its checks.
#include "coefficients/KiBase.h"
#include "data/OpenProject.h"
#include "equipment/MasterEquipment.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "loads/RedactionSpGroup.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "shell/MainForm.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString kMachines = QStringLiteral("Тяжелое машиностроение (Металлорежущие станки)");
const QString kLifting = QStringLiteral("Тяжелое машиностроение (Подъемно-транспортые механизмы)");
const QString kWelding = QStringLiteral("Тяжелое машиностроение (Сварочное оборудование)");

struct KiRow {
    QString pr, name;
    QVariant ki, cos;
};

// The industry file of industry 1 in the private runtime: "Насос" in two
// subsections with other values, a factor above 1, a row without Ки.
void writeIndustryOne(const QString& path)
{
    const QList<KiRow> rows = {
        {kMachines, "Станок", 0.14, 0.5},
        {kLifting, "Насос", 0.7, 0.9},
        {kMachines, "Насос", 0.5, 0.8},
        {kLifting, "Кран", 1.5, 0.5},
        {kMachines + " ", "Пробел", 0.2, 0.6},
        {kWelding, "Аппарат", QVariant(), 0.4},
    };
    TClientDataSet set;
    set.SetFieldDefs({TFieldDef{"PR", TFieldType::ftString, 100, false},
                      TFieldDef{"Name", TFieldType::ftString, 60, false},
                      TFieldDef{"Ki", TFieldType::ftFloat, 0, false}, TFieldDef{"cos", TFieldType::ftFloat, 0, false}});
    set.CreateDataSet();
    for (const KiRow& r : rows) {
        set.Append();
        set.FieldByName("PR")->SetAsString(r.pr);
        set.FieldByName("Name")->SetAsString(r.name);
        set.FieldByName("Ki")->SetValue(r.ki);
        set.FieldByName("cos")->SetValue(r.cos);
        set.Post();
    }
    set.SaveToFile(path);
}

TKiBaseForm* form() { return KiBaseForm; }

// A choice in a list, as the user makes it.
void pick(QComboBox* list, int index)
{
    QVERIFY(index < list->count());
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QStringList entries(QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QPair<QString, QString> shown() { return {form()->Edit1->text(), form()->Edit2->text()}; }

}  // namespace

class TestKiBase : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>([](TestRuntime& runtime) {
            writeIndustryOne(runtime.Path("KiRTMBase/R1.xml"));
            QFile::remove(runtime.Path("KiRTMBase/R3.xml"));
        });
    }
    void cleanup() { objects_.reset(); }

    // The 28 industries and 133 subsection keys, byte for byte.
    void industryTable()
    {
        const QList<KiIndustry>& industries = KiBase::Industries();
        QCOMPARE(industries.size(), 28);
        int subsections = 0, withSubsections = 0;
        for (int n = 1; n <= 28; ++n) {
            QCOMPARE(industries[n - 1].File, QString("R%1.xml").arg(n));
            subsections += industries[n - 1].Subsections.size();
            withSubsections += industries[n - 1].Subsections.isEmpty() ? 0 : 1;
        }
        QCOMPARE(subsections, 133);
        QCOMPARE(withSubsections, 23);
        for (int n : {2, 15, 20, 21, 26})
            QVERIFY(industries[n - 1].Subsections.isEmpty());
        QCOMPARE(industries[10].Name, QString("Проышленность строительных материалов и строительство"));
        QCOMPARE(industries[0].Subsections[4], QString("Тяжелое машиностроение (Насосы, вентиляторы, компресооры)"));
        QCOMPARE(industries[27].Name, QString("Предприятия по изготовления техоснастки и пластмассовой фурнитуры"));
        QCOMPARE(industries[5].Subsections.size(), 23);
    }

    void creationChoosesIndustryOne()
    {
        QCOMPARE(form()->Caption(), QString("База данных коэффициентов использования"));
        QCOMPARE(form()->ComboBox1->count(), 28);
        QCOMPARE(form()->ComboBox1->currentIndex(), 0);
        QCOMPARE(form()->ComboBox1->toolTip(), KiBase::Industries()[0].Name);
        QCOMPARE(form()->ComboBox2->count(), 6);
        QCOMPARE(form()->ComboBox2->currentText(), kMachines);
        // Exact PR only (not the one with a trailing blank), in file order.
        QCOMPARE(entries(form()->ComboBox3), QStringList({"Станок", "Насос"}));
        QCOMPARE(shown(), qMakePair(QString("0,14"), QString("0,5")));
        QCOMPARE(form()->ComboBox3->toolTip(), QString("Станок"));
    }

    // Each entry shows the values of its own row, though the name recurs
    // with other values in another subsection.
    void eachEntryShowsItsOwnRow()
    {
        pick(form()->ComboBox3, 1);
        QCOMPARE(shown(), qMakePair(QString("0,5"), QString("0,8")));
        pick(form()->ComboBox2, 1);
        QCOMPARE(entries(form()->ComboBox3), QStringList({"Насос", "Кран"}));
        QCOMPARE(shown(), qMakePair(QString("0,7"), QString("0,9")));
        QCOMPARE(form()->ComboBox2->toolTip(), kLifting);
        // Another industry and back: the same order as at creation.
        pick(form()->ComboBox1, 1);
        pick(form()->ComboBox1, 0);
        QCOMPARE(entries(form()->ComboBox3), QStringList({"Станок", "Насос"}));
        pick(form()->ComboBox3, 1);
        QCOMPARE(shown(), qMakePair(QString("0,5"), QString("0,8")));
    }

    // Industry 2 offers only "Нет" and lists every row of its file.
    void industryWithoutSubsections()
    {
        pick(form()->ComboBox1, 1);
        QCOMPARE(entries(form()->ComboBox2), QStringList({"Нет"}));
        TClientDataSet file;
        file.LoadFromFile(objects_->Runtime.Path("KiRTMBase/R2.xml"));
        QStringList names;
        for (file.First(); !file.Eof(); file.Next())
            names << file.FieldByName("Name")->AsString();
        QCOMPARE(entries(form()->ComboBox3), names);
        file.First();
        QCOMPARE(form()->Edit1->text(), file.FieldByName("Ki")->AsString());
        pick(form()->ComboBox3, 2);
        pick(form()->ComboBox2, 0);
        QCOMPARE(form()->ComboBox3->currentIndex(), 2);
    }

    // A missing industry file: a message naming it, empty list and fields,
    // and "Применить" writes nothing.
    void missingIndustryFile()
    {
        form()->show();
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            pick(form()->ComboBox1, 2);
            QCOMPARE(script.Asked().size(), 1);
            QVERIFY(script.Asked()[0].text.contains("R3.xml"));
        }
        QCOMPARE(form()->ComboBox3->count(), 0);
        QCOMPARE(shown(), qMakePair(QString(), QString()));
        QVERIFY(form()->isVisible());
    }

    // The start-up file missing: the program starts without a question, the
    // window tells it at its first showing and still opens, empty.
    void missingFileAtCreationIsToldWhenShown()
    {
        objects_.reset();
        objects_ = std::make_unique<MainWindowFixture>(
            [](TestRuntime& runtime) { QFile::remove(runtime.Path("KiRTMBase/R1.xml")); });
        QCOMPARE(form()->ComboBox1->count(), 28);
        QCOMPARE(form()->ComboBox3->count(), 0);
        Dialogs::Script script;
        script.Answer(mrOk);
        form()->show();
        QCOMPARE(script.Asked().size(), 1);
        QVERIFY(script.Asked()[0].text.contains("R1.xml"));
        QVERIFY(form()->isVisible());
        form()->hide();
        form()->show();
        QCOMPARE(script.Asked().size(), 1);
    }

    void minimumSizeFollowsTheScreen()
    {
        QCOMPARE(KiBase::ScaledMinimumSize({555, 340}, {1600, 900}), QSize(444, 386));
        QCOMPARE(KiBase::ScaledMinimumSize({555, 340}, {1280, 1024}), QSize(555, 340));
        QCOMPARE(KiBase::ScaledMinimumSize({555, 340}, {1024, 768}), QSize(693, 453));
        form()->resize(form()->minimumWidth() + 100, form()->minimumHeight());
        form()->FormResize();
        QVERIFY(form()->ComboBox3->x() >= 176);
        QCOMPARE(form()->ComboBox3->width(), form()->width() - form()->ComboBox3->x() - 20);
        QCOMPARE(form()->Edit2->width(), form()->ComboBox3->width());
        QCOMPARE(form()->Button2->x() - (form()->Button1->x() + form()->Button1->width()), 4);
    }

    // Fault: the lists and fields covered their labels in a font wider than
    // the design's. Every label shows its whole text and ends before its field.
    void labelsStandClearOfTheirFields()
    {
        const QPair<QLabel*, QWidget*> pairs[] = {{form()->Label1, form()->ComboBox1}, {form()->Label2, form()->ComboBox2},
                                                 {form()->Label3, form()->ComboBox3}, {form()->Label4, form()->Edit1},
                                                 {form()->Label5, form()->Edit2}};
        for (const auto& [label, field] : pairs) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QVERIFY2(label->geometry().right() < field->x(), qPrintable(label->text()));
            QVERIFY2(label->geometry().left() >= 0, qPrintable(label->text()));
        }
    }

    // Opened from the menu the window serves no coefficient row: a row the
    // coefficient editor edited earlier must not take "Применить".
    void theMenuEntryForgetsTheCoefficientRow()
    {
        TcxEditProperties earlier(TcxEditorKind::Text);
        RedactionSpGroupForm->EditedRowProperties = &earlier;
        Form1->N20Click();
        QVERIFY(!RedactionSpGroupForm->EditedRowProperties);
        QVERIFY(form()->isVisible());
    }

    // The coefficient editor and the equipment list open this window through
    // the windows' host, which knows it; their tool buttons must still show it.
    void theEditorsKiButtonsShowTheWindow_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("coefficient editor") << "RedactionSpGroupForm";
        QTest::newRow("equipment list") << "ATechnologicalEquipment";
    }
    void theEditorsKiButtonsShowTheWindow()
    {
        QFETCH(QString, editor);
        QWidget* window = editor == "RedactionSpGroupForm" ? static_cast<QWidget*>(RedactionSpGroupForm)
                                                           : static_cast<QWidget*>(ATechnologicalEquipment);
        QToolButton* ki = editor == "RedactionSpGroupForm" ? RedactionSpGroupForm->ToolButton2
                                                           : ATechnologicalEquipment->ToolButton11;
        QCOMPARE(ki->toolTip(), QString("База данных коэффициентов использования"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!form()->isVisible());
        QTest::mouseClick(ki, Qt::LeftButton);
        QVERIFY(form()->isVisible());
        form()->close();
        window->close();
    }

    // Road A: the editor's shown item takes Ки and cos through its rows and
    // node; a factor outside (0, 1] is refused before anything is written.
    void applyIntoTheTechnoEditor()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Цех")));
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        for (const char* name : {"М1", "М2"}) {
            items->Append();
            items->FieldByName("IdText")->SetAsString(name);
            items->FieldByName("Name")->SetAsString("Насос");
            items->FieldByName("TypeEquipment")->SetAsInteger(1);
            items->FieldByName("Ku")->SetAsFloat(1);
            items->FieldByName("Cos")->SetAsFloat(1);
            items->Post();
        }
        AMasterEquipment->ShowTechnoEquipmentList();  // leaves the list's cursor on the last item
        ATechnologicalEquipment->TreeView1->Item(1)->Select();
        items->Last();
        OpenProject().SetModified(false);
        pick(form()->ComboBox2, 1);  // "Насос" 0,7 / 0,9
        form()->Button2->click();
        auto stored = [items](int id, const char* field) {
            items->SetIndexFieldNames("id");
            return items->FindKey({id}) ? items->FieldByName(field)->AsFloat() : -1.0;
        };
        QCOMPARE(stored(1, "Ku"), 0.7);
        QCOMPARE(stored(1, "Cos"), 0.9);
        QCOMPARE(stored(2, "Ku"), 1.0);
        TcxVerticalGrid* grid = ATechnologicalEquipment->cxVerticalGrid1;
        QCOMPARE(static_cast<TcxEditorRow*>(grid->RowByCaption(TechnoCaptions::Ku))->Value(), QString("0,7"));
        QCOMPARE(ATechnologicalEquipment->TreeView1->Item(1)->Text(), QString("М1  ( Насос )"));
        QVERIFY(Form1->SaveButton->isEnabled());

        pick(form()->ComboBox3, 1);  // "Кран" 1,5: refused, nothing written
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            form()->Button2->click();
            QCOMPARE(script.Asked().size(), 1);
            QVERIFY(script.Asked()[0].text.contains("1,5"));
        }
        QCOMPARE(stored(1, "Ku"), 0.7);
        QCOMPARE(stored(1, "Cos"), 0.9);

        pick(form()->ComboBox2, 2);  // "Аппарат": no Ки, cos 0,4
        form()->Button2->click();
        QCOMPARE(stored(1, "Ku"), 0.7);
        QCOMPARE(stored(1, "Cos"), 0.4);

        // Neither editor showing: nothing.
        ATechnologicalEquipment->hide();
        pick(form()->ComboBox2, 0);
        form()->Button2->click();
        QCOMPARE(stored(1, "Ku"), 0.7);
        form()->Button1->click();
        QVERIFY(!form()->isVisible());
    }
};

QTEST_MAIN(TestKiBase)
#include "tst_KiBase.moc"
