// "Применить" of the utilisation-factor window into the coefficient
// editor's technological group under RTM 36.18.32.4-92: the group's type,
// its rows and the list items of its designation take the values, the
// grid is rebuilt and the edited-row reference cleared; a lighting group is
// refused; under SP 31-110-2003 nothing happens.
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "support/LoadProjectFixture.h"
#include "coefficients/KiBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "loads/RedactionSpGroup.h"
#include "model/AEquipment_Network.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace LoadProject;

namespace {

const char* const kBase = R"(
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "Cos", "Ku") VALUES
        (1, 'П1', 'Плита', 10, 1, 1, 0.8, 0.5);
)";

TRedactionSpGroupForm* coefficients() { return RedactionSpGroupForm; }

// A group hung on an outgoing feeder as the program hangs it.
void hang(const Board& from, int index, int group)
{
    set(from.outs[index], {{"isConnectionFider", true}, {"idChild", group}, {"idConnectionToFider", group}});
    set(group, {{"idConnectionToFider", from.outs[index]}, {"Parent", from.id}});
}

void useMethod(bool sp)
{
    OpenProject().Method.Sp = sp;
    OpenProject().Method.Rtm = !sp;
}

// The user starts editing the row of that name in the coefficient editor.
void startEditing(const QString& name)
{
    TcxVerticalGrid* grid = coefficients()->cxVerticalGrid1;
    auto* row = static_cast<TcxEditorRow*>(grid->RowByName(name));
    QVERIFY2(row, qPrintable(name));
    grid->SetFocusedRow(row);
    QVERIFY(grid->ShowEdit());
    grid->CancelEdit();
    QVERIFY(coefficients()->EditedRowProperties);
}

QString rowValue(const QString& name)
{
    auto* row = static_cast<TcxEditorRow*>(coefficients()->cxVerticalGrid1->RowByName(name));
    return row ? row->Value() : QStringLiteral("<no row>");
}

}  // namespace

class TestKiBaseRtm : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;
    int techno_ = 0, lamp_ = 0;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        project_ = std::make_unique<Fixture>(kBase);
        const Board main = board({{"MainShield", true}, {"Alias", "ГРЩ"}}, 2);
        techno_ = row({{"Type", ElementType::TechnoGroup}, {"Name", "Плита"}, {"idConsumerTable", 1}, {"Kc", 0.6},
                       {"SpTableName", "None"}, {"SpName", "None"}, {"SpCos", 0.8}, {"RtmCos", 0.8}, {"Ku", 0.5}});
        lamp_ = row({{"Type", ElementType::LightingGroup}, {"Name", "Освещение"}, {"Kc", 0.8}, {"SpTableName", "None"},
                     {"SpName", "None"}, {"SpCos", 0.9}, {"RtmCos", 0.9}, {"Ku", 0.6}, {"idConsumerTable", 1}});
        hang(main, 0, techno_);
        hang(main, 1, lamp_);
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        items->Append();
        items->FieldByName("IdText")->SetAsString("П1");
        items->FieldByName("Ku")->SetAsFloat(0.5);
        items->FieldByName("Cos")->SetAsFloat(0.8);
        items->Post();
        useMethod(false);
        BuildNetworkModel();
        coefficients()->FillGrid();
        coefficients()->show();
        KiBaseForm->Edit1->setText("0,65");  // as the chosen equipment shows them
        KiBaseForm->Edit2->setText("0.75");
    }
    void cleanup()
    {
        coefficients()->hide();
        coefficients()->cxVerticalGrid1->ClearRows();
        KiBaseForm->hide();
        project_.reset();
    }

    // The power-factor row edited last: Cos and RtmCos first, then Ku; the
    // grid shows the new values; a second press does nothing.
    void applyIntoTheTechnologicalGroup()
    {
        startEditing("Q" + QString::number(techno_));
        KiBaseForm->show();
        KiBaseForm->Button2->click();
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.65);
        QCOMPARE(get(techno_, "RtmCos").toDouble(), 0.75);
        TTable* types = ProjectBaseTable("TechnoEquipment");
        types->SetIndexFieldNames("id");
        QVERIFY(types->FindKey({1}));
        QCOMPARE(types->FieldByName("Ku")->AsFloat(), 0.65);
        QCOMPARE(types->FieldByName("Cos")->AsFloat(), 0.75);
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        items->First();
        QCOMPARE(items->FieldByName("Ku")->AsFloat(), 0.65);
        QCOMPARE(items->FieldByName("Cos")->AsFloat(), 0.75);
        QVERIFY(!coefficients()->EditedRowProperties);
        QCOMPARE(rowValue("Z" + QString::number(techno_)), QString("0,65"));
        QCOMPARE(rowValue("Q" + QString::number(techno_)), QString("0,75"));
        QVERIFY(KiBaseForm->isVisible());

        KiBaseForm->Edit1->setText("0,3");
        KiBaseForm->Button2->click();
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.65);
    }

    void lightingGroupIsRefused()
    {
        startEditing("Z" + QString::number(lamp_));
        KiBaseForm->show();
        Dialogs::Script& script = project_->script();
        script.Answer(mrOk);
        KiBaseForm->Button2->click();
        QCOMPARE(script.Messages().value(script.Messages().size() - 1),
                 QString("|Для осветительной сети коэффициенты задаются вручную."));
        QVERIFY(!KiBaseForm->isVisible());
        QCOMPARE(get(lamp_, "Ku").toDouble(), 0.6);
        QVERIFY(coefficients()->EditedRowProperties);
    }

    // A value that is no factor is named and nothing is written.
    void aBadValueWritesNothing()
    {
        startEditing("Z" + QString::number(techno_));
        KiBaseForm->Edit2->setText("1,2");
        Dialogs::Script& script = project_->script();
        script.Answer(mrOk);
        const qsizetype before = script.Asked().size();
        KiBaseForm->Button2->click();
        QCOMPARE(script.Asked().size(), before + 1);
        QVERIFY(script.Asked().last().text.contains("1,2"));
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.5);
        QCOMPARE(get(techno_, "RtmCos").toDouble(), 0.8);
    }

    // "Применить" acts only for an edited group row: a section's category
    // ("Sec_0") has no group id, and reading one from its name raises. With
    // the category focused and no group row edited it writes and asks
    // nothing; a group row edited after it, the same press writes.
    void aSectionRowAppliesNothing()
    {
        TcxVerticalGrid* grid = coefficients()->cxVerticalGrid1;
        TcxCustomRow* section = grid->RowAt(0);
        QVERIFY(section && section->IsCategory());
        grid->SetFocusedRow(section);
        KiBaseForm->show();
        const qsizetype asked = project_->script().Asked().size();
        QVERIFY(!coefficients()->IsGroupRow(coefficients()->EditedRowProperties));
        KiBaseForm->Button2->click();
        QCOMPARE(project_->script().Asked().size(), asked);
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.5);
        QCOMPARE(get(techno_, "RtmCos").toDouble(), 0.8);
        QVERIFY(KiBaseForm->isVisible());
        // A group row edited after it: the same press writes.
        startEditing("Z" + QString::number(techno_));
        KiBaseForm->Button2->click();
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.65);
    }

    void nothingUnderSp()
    {
        startEditing("Q" + QString::number(techno_));
        useMethod(true);
        const qsizetype before = project_->script().Asked().size();
        KiBaseForm->Button2->click();
        QCOMPARE(project_->script().Asked().size(), before);
        QCOMPARE(get(techno_, "Ku").toDouble(), 0.5);
        QVERIFY(coefficients()->EditedRowProperties);
    }
};

QTEST_MAIN(TestKiBaseRtm)
#include "tst_KiBase_Rtm.moc"
