// The flat-group editors driven over the equipment wizard's grid: a building
// load hung on the wizard's selected feeder, and its groups of flats as the
// wizard's residential page builds them (a value row named <prefix><tag> with
// the button, under it "Количество квартир" named Count_...<tag>, both
// carrying the tag).
#include "coefficients/RedactionEliteHouse.h"
#include "coefficients/RedactionHouse.h"
#include "normbase/RecDataFider.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/GlobalObjectsFixture.h"
#include "support/TypedNumberTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The shield's id and the feeder's RowId. buildWizard puts the same pair into the selected tree
// node's data, and kFiderRow is also the key the pending building is placed under, so all of these
// must stay equal.
constexpr int kShieldRow = 10;
constexpr int kFiderRow = 11;
// kHouseValue and kCount serve three times: as row captions, as the expected label texts of the
// dialog, and as the field names looked for in refusals. kEliteValue is a row caption only; the
// elite dialog words its own label differently.
const QString kHouseValue = QStringLiteral("Площадь квартиры кв.м");
const QString kEliteValue = QStringLiteral("Заявленная мощность одной квартиры, кВт");
const QString kCount = QStringLiteral("Количество квартир");

TcxVerticalGrid* grid() { return AMasterEquipment->cxVerticalGrid1; }

// Null when the found row is no editor row, and also for a row already deleted, which
// eliteDeleteTakesItsGroup relies on. Passed to SetFocusedRow, a null means "no focus", so a
// misspelt name silently turns a test into the unfocused case.
TcxEditorRow* named(const QString& name) { return dynamic_cast<TcxEditorRow*>(grid()->RowByName(name)); }

// The two rows of a group as the wizard makes them.
void addGroupRows(TcxCustomRow* header, const QString& caption, const QString& valuePrefix,
                  const QString& countPrefix, int tag, const QString& value, const QString& count)
{
    TcxEditorRow* valueRow = grid()->AddEditor(header);
    valueRow->SetCaption(caption);
    valueRow->SetEditorKind(TcxEditorKind::Button);
    valueRow->SetValue(value);
    valueRow->Tag = tag;
    valueRow->Name = valuePrefix + QString::number(tag);
    // The count row hangs under the value row, not under the header, so the two rows of a group
    // sit at different depths and the editor has to reach the group from either one.
    TcxEditorRow* countRow = grid()->AddEditor(valueRow);
    countRow->SetCaption(kCount);
    countRow->SetValue(count);
    // The tag ties both rows to the group of the same Tag in the model. Ordinary and elite groups
    // both use tags 1 and 2, so a tag is unique only together with the name: Count_House2 and
    // Count_EliteHouse2 share tag 2.
    countRow->Tag = tag;
    countRow->Name = countPrefix + QString::number(tag);
}

// Every row of the grid as "name=value", in grid order.
QStringList gridRows()
{
    // Comparing the whole list before and after catches a changed value, a removed or added row
    // and a changed order at once. Captions and tags are not part of it.
    QStringList rows;
    for (int i = 0; i < grid()->RowCount(); ++i)
        if (auto* row = dynamic_cast<TcxEditorRow*>(grid()->RowAt(i)))
            rows << row->Name + "=" + row->Value();
    return rows;
}

}  // namespace

// Qt Test calls init before and cleanup after each test function and each of its data rows, so a
// test may edit or delete groups freely and the next one starts again from the state buildWizard
// makes.
class TestFlatGroupForms : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    // Not owned: the building is handed over to AMasterEquipment. The pointer has to be nulled
    // whenever that building is replaced or the model is cleared.
    TEShieldPower* building_ = nullptr;

    // A switchboard whose feeder waits for a building load with ordinary flats
    // of tags 1-3 and flats of increased comfort of tags 1-2, the wizard's
    // tree on that feeder and the grid with their rows.
    void buildWizard()
    {
        NetworkRoot = new TEShields;
        auto shield = std::make_unique<TEEShield>();
        shield->id = kShieldRow;
        auto fider = std::make_unique<TEOutFider>();
        fider->RowId = kFiderRow;
        auto building = std::make_unique<TEShieldPower>();
        // Gives "1:61x1 2:62x2 3:63x3" in houseState. Area and count differ from group to group,
        // so a write that lands in the wrong group shows up in the comparison.
        for (int tag = 1; tag <= 3; ++tag) {
            auto house = std::make_unique<TEHouse>();
            house->Tag = tag;
            house->FlatArea = 60.0 + tag;
            house->FlatCount = tag;
            building->Houses.Add(std::move(house));
        }
        // Powers are 10 and 20 kW. The factor 0.5 and the table name "None" are starting marks by
        // which eliteState shows whether OK wrote the factor, the table or neither.
        for (int tag = 1; tag <= 2; ++tag) {
            auto elite = std::make_unique<TEEliteHouse>();
            elite->Tag = tag;
            elite->FlatPower = 10.0 * tag;
            elite->FlatCount = tag;
            elite->Kc = 0.5;
            elite->SpTableName = QStringLiteral("None");
            building->EliteHouses.Add(std::move(elite));
        }
        // Taken before the move below, which leaves the local pointer empty; the object itself
        // stays at the same address.
        building_ = building.get();
        AMasterEquipment->PlacePendingGroup(kFiderRow, std::move(building));
        shield->OutFiders.Add(std::move(fider));
        NetworkRoot->Shields.Add(std::move(shield));

        TTreeView* tree = AMasterEquipment->TreeView1;
        tree->Clear();
        TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База оборудования"));
        TTreeNode* node = tree->AddChild(root, QStringLiteral("QF1"));
        auto data = std::make_unique<RecDataFider>();
        data->idProjectShield = kShieldRow;
        data->idProjectRow = kFiderRow;
        // The node gets its ids before it is selected, so it already identifies the shield and the
        // feeder at the moment it becomes the current node.
        node->SetData(std::move(data));
        node->Select();

        grid()->ClearRows();
        // The header rows get a caption but no name or tag; noFlatRowChangesNothing finds this one
        // by its caption. The rows below repeat the model's numbers as text, for example "62" and
        // "2" for tag 2.
        TcxEditorRow* flats = grid()->AddEditor(nullptr);
        flats->SetCaption(QStringLiteral("Нагрузки жилых квартир II категории"));
        for (int tag = 1; tag <= 3; ++tag)
            addGroupRows(flats, kHouseValue, "Area_House", "Count_House", tag, QString::number(60 + tag),
                         QString::number(tag));
        TcxEditorRow* elite = grid()->AddEditor(nullptr);
        elite->SetCaption(QStringLiteral("Нагрузки жилых квартир I категории"));
        for (int tag = 1; tag <= 2; ++tag)
            addGroupRows(elite, kEliteValue, "Power_EliteHouse", "Count_EliteHouse", tag,
                         QString::number(10 * tag), QString::number(tag));
    }

    // One "tag:areaxcount" per group in list order, such as "2:62x2". Numbers print in their short
    // form, so 75.0 becomes "75" and 52.25 stays "52.25".
    QString houseState() const
    {
        QStringList out;
        for (TEHouse* h : building_->Houses)
            out << QString("%1:%2x%3").arg(h->Tag).arg(h->FlatArea).arg(h->FlatCount);
        return out.join(' ');
    }

    // One "tag:powerxcount/use table/table name/factor" per group; group 1 starts as
    // "1:10x1/false/None/0.5".
    QString eliteState() const
    {
        QStringList out;
        for (TEEliteHouse* h : building_->EliteHouses)
            out << QString("%1:%2x%3/%4/%5/%6")
                       .arg(h->Tag)
                       .arg(h->FlatPower)
                       .arg(h->FlatCount)
                       .arg(h->UseSpTable ? "true" : "false")
                       .arg(h->SpTableName)
                       .arg(h->Kc);
        return out.join(' ');
    }

    // Puts raw text into the two fields both editors inherit from TFlatGroupForm. The elite form's
    // table choice and factor are left as they are, so a test that needs them sets them itself.
    static void fill(TFlatGroupForm* form, const QString& value, const QString& count)
    {
        form->Edit1->setText(value);
        form->Edit2->setText(count);
    }

private slots:
    void init()
    {
        // The fixture comes first because buildWizard already works with the wizard's tree and
        // grid.
        objects_ = std::make_unique<GlobalObjectsFixture>();
        buildWizard();
    }
    void cleanup()
    {
        // The grid and the model are emptied while the fixture still exists; it is released last.
        grid()->ClearRows();
        ClearNetworkModel();
        building_ = nullptr;
        objects_.reset();
    }

    void dialogsAreBuiltAsDesigned()
    {
        TRedactionHouseForm* house = RedactionHouseForm;
        QCOMPARE(house->windowTitle(), QString());
        QCOMPARE(house->Label1->text(), kHouseValue);
        QCOMPARE(house->Label2->text(), kCount);
        QCOMPARE(house->Edit1->text(), QString("1"));
        QCOMPARE(house->Edit2->text(), QString("1"));
        QCOMPARE(house->Button1->text(), QString("OK"));
        QCOMPARE(house->Button2->text(), QString("Удапить"));
        QVERIFY(!house->isVisible());
        TRedactionEliteHouseForm* elite = RedactionEliteHouseForm;
        QCOMPARE(elite->windowTitle(), QString());
        QCOMPARE(elite->Label1->text(), QString("Заявленная мощность квартиры, кВт"));
        QCOMPARE(elite->Label3->text(), QString("Использовать таблицу коэффициентов спроса"));
        QCOMPARE(elite->Label4->text(), QString("Коэффициент спроса"));
        QCOMPARE(elite->Button2->text(), QString("Удапить"));
        QCOMPARE(elite->ComboBox1->count(), 2);
        QCOMPARE(elite->ComboBox1->itemText(0), QString("Да"));
        QCOMPARE(elite->ComboBox1->itemText(1), QString("Нет"));
        // The combo starts on "Да", use the table, which is why the factor field starts disabled.
        // The later tests press Down from this index 0 to reach "Нет".
        QCOMPARE(elite->ComboBox1->currentIndex(), 0);
        QVERIFY(!elite->Edit3->isEnabled());
    }

    // Guards "the row after the focused one": with the count row focused the
    // editor wrote into the next group's area row.
    void okWritesTheGroupOfTheFocusedTag_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("area row") << "Area_House2";
        QTest::newRow("count row") << "Count_House2";
    }
    void okWritesTheGroupOfTheFocusedTag()
    {
        QFETCH(QString, focused);
        // The script must exist before the click to record the dialogs that the click opens. No
        // answer is queued here, since a successful OK asks nothing.
        Dialogs::Script script;
        const QStringList before = gridRows();
        grid()->SetFocusedRow(named(focused));
        RedactionHouseForm->show();
        fill(RedactionHouseForm, "75", "12");
        QTest::mouseClick(RedactionHouseForm->Button1, Qt::LeftButton);
        QCOMPARE(houseState(), QString("1:61x1 2:75x12 3:63x3"));
        // Exactly two entries of the old list are replaced, so equality also proves that the rows
        // of groups 1 and 3 and of the elite flats kept their values.
        QStringList expected = before;
        expected.replace(expected.indexOf("Area_House2=62"), "Area_House2=75");
        expected.replace(expected.indexOf("Count_House2=2"), "Count_House2=12");
        QCOMPARE(gridRows(), expected);
        QVERIFY(!RedactionHouseForm->isVisible());
        QCOMPARE(script.Asked().size(), 0);
    }

    // Either decimal separator.
    void okReadsEitherSeparator()
    {
        Dialogs::Script script;
        grid()->SetFocusedRow(named("Area_House1"));
        fill(RedactionHouseForm, "52,5", "4");
        RedactionHouseForm->Button1Click();
        // Here the fields are filled before the focus moves to group 3. The result still lands in
        // group 3, so the target is taken from the focus at the time of OK, not when the text is
        // entered.
        fill(RedactionHouseForm, "52.25", "4");
        grid()->SetFocusedRow(named("Area_House3"));
        RedactionHouseForm->Button1Click();
        QCOMPARE(houseState(), QString("1:52.5x4 2:62x2 3:52.25x4"));
    }

    // Guards a group left half-written: every field is read before anything
    // is written. Fault guarded: «1e9», «12x» or «1,2,3» was refused by
    // «"1e9" не является числом.», which named no field. Every refusal names
    // the field and the text.
    void refusedFieldChangesNothing_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // Each bad text is tried in one field while the other holds a good value, 75 or 12, so the
        // single refusal must name the field under test.
        for (const char* text : {"abc", "0", "-5", "", "1e9", "12x", "1,2,3"}) {
            const QString typed = QString::fromUtf8(text);
            QTest::addRow("area «%s»", text) << typed << "12" << kHouseValue << typed;
            QTest::addRow("count «%s»", text) << "75" << typed << kCount << typed;
        }
        // "2,5" would be a valid area and is refused only because a count must be whole. The next
        // row's count is beyond the range of a 64-bit integer and has to be refused, not wrapped
        // or cut.
        QTest::newRow("count not whole") << "75" << "2,5" << kCount << "2,5";
        QTest::newRow("count huge") << "75" << "100000000000000000000000" << kCount << "100000000000000000000000";
    }
    void refusedFieldChangesNothing()
    {
        QFETCH(QString, area);
        QFETCH(QString, count);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Dialogs::Script script;
        // One answer for the one expected message. Its count is checked first, before
        // Messages()[0] is read.
        script.Answer(mrOk);
        const QStringList before = gridRows();
        grid()->SetFocusedRow(named("Area_House2"));
        RedactionHouseForm->show();
        fill(RedactionHouseForm, area, count);
        RedactionHouseForm->Button1Click();
        QCOMPARE(script.Asked().size(), 1);
        QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), field, typed), qPrintable(script.Messages()[0]));
        QCOMPARE(houseState(), QString("1:61x1 2:62x2 3:63x3"));
        QCOMPARE(gridRows(), before);
        // After a refusal the dialog stays open with the typed text, so the user can correct it.
        QVERIFY(RedactionHouseForm->isVisible());
    }

    // The elite flat's power reads as the wizard's own power rows do: the
    // table of inputs, within (0; 10 000] kW.
    void elitePowerReadsAsEveryPower_data() { TypedNumberTable::AddRows(); }
    void elitePowerReadsAsEveryPower()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        Dialogs::Script script;
        // The column "taken" holds either the expected number or a mark for refusal, which Taken
        // tells apart. An answer is queued only for a refusal; accepted input must open no dialog
        // at all.
        const bool refused = !TypedNumberTable::Taken(taken);
        if (refused)
            script.Answer(mrOk);
        TRedactionEliteHouseForm* form = RedactionEliteHouseForm;
        form->show();
        grid()->SetFocusedRow(named("Power_EliteHouse1"));
        fill(form, typed, "6");
        const QString before = eliteState();
        form->Button1Click();
        if (refused) {
            // value(0) yields an empty string when no message came, so a missing refusal fails the
            // check instead of indexing an empty list.
            QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), form->Label1->text(), typed),
                     qPrintable(script.Messages().value(0)));
            QCOMPARE(eliteState(), before);
            QCOMPARE(named("Power_EliteHouse1")->Value(), QString("10"));
            QVERIFY(form->isVisible());
        } else {
            QCOMPARE(script.Asked().size(), 0);
            // QCOMPARE on doubles allows a tiny relative difference, so rounding while reading the
            // text does not fail the row.
            QCOMPARE(building_->EliteHouses[0]->FlatPower, taken);
            QCOMPARE(building_->EliteHouses[0]->FlatCount, 6);
        }
    }

    // No building on the selected feeder: nothing, the dialog stays.
    void missingBuildingChangesNothing()
    {
        Dialogs::Script script;
        const QStringList before = gridRows();
        fill(RedactionHouseForm, "75", "12");
        RedactionHouseForm->show();
        grid()->SetFocusedRow(named("Area_House2"));
        // Replaces the building under the same feeder key with nothing. building_ is nulled right
        // after it because it would otherwise point to the replaced object.
        AMasterEquipment->PlacePendingGroup(kFiderRow, nullptr);
        building_ = nullptr;
        RedactionHouseForm->Button1Click();
        QVERIFY(RedactionHouseForm->isVisible());
        // Delete must notice the missing building before it asks anything: no answer is queued,
        // and the script must have recorded no question at the end.
        RedactionHouseForm->Button2Click();
        QVERIFY(RedactionHouseForm->isVisible());
        QCOMPARE(gridRows(), before);
        QCOMPARE(script.Asked().size(), 0);
    }

    // No focused row: nothing, the dialog closes; a row of no flat group of
    // this editor, or of a tag no group carries: nothing.
    void noFlatRowChangesNothing()
    {
        Dialogs::Script script;
        const QStringList before = gridRows();
        RedactionHouseForm->show();
        grid()->SetFocusedRow(nullptr);
        fill(RedactionHouseForm, "75", "12");
        RedactionHouseForm->Button1Click();
        QVERIFY(!RedactionHouseForm->isVisible());
        QCOMPARE(houseState(), QString("1:61x1 2:62x2 3:63x3"));

        // This row has tag 1, and so does an ordinary group. An editor that matched by tag alone
        // would turn group 1 into 75x12 or delete it.
        grid()->SetFocusedRow(named("Count_EliteHouse1"));
        RedactionHouseForm->Button1Click();
        RedactionHouseForm->Button2Click();
        grid()->SetFocusedRow(grid()->RowByCaption("Нагрузки жилых квартир II категории"));
        RedactionHouseForm->Button1Click();
        QCOMPARE(houseState(), QString("1:61x1 2:62x2 3:63x3"));
        QCOMPARE(gridRows(), before);

        // Delete takes an index, so this removes the group of tag 2 and leaves its rows in the
        // grid. Tag 3 now stands at index 1, so a lookup by position instead of by tag would hit
        // the wrong group.
        building_->Houses.Delete(1);
        grid()->SetFocusedRow(named("Area_House2"));
        RedactionHouseForm->Button1Click();
        RedactionHouseForm->Button2Click();
        QCOMPARE(houseState(), QString("1:61x1 3:63x3"));
        QCOMPARE(gridRows(), before);
        QCOMPARE(script.Asked().size(), 0);
    }

    // "Удапить" asks as the wizard's button does; Yes frees exactly that group
    // and its two rows, No changes nothing.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("focused");
        QTest::newRow("yes, area row") << int(mrYes) << "Area_House3";
        QTest::newRow("yes, count row") << int(mrYes) << "Count_House3";
        QTest::newRow("no") << int(mrNo) << "Area_House3";
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QString, focused);
        Dialogs::Script script;
        // Queued before the click, since the question is asked and answered while the click is
        // being handled.
        script.Answer(answer);
        const QStringList before = gridRows();
        grid()->SetFocusedRow(named(focused));
        RedactionHouseForm->show();
        QTest::mouseClick(RedactionHouseForm->Button2, Qt::LeftButton);
        QCOMPARE(script.Messages(), QStringList{"|Удалить квартиры"});
        QCOMPARE(script.Asked()[0].buttons, Dialogs::mbYesNo);
        if (answer == mrYes) {
            QCOMPARE(houseState(), QString("1:61x1 2:62x2"));
            // Entries are removed by their full "name=value" text, so the remaining rows must keep
            // both their names and their values: the groups left are not renumbered.
            QStringList expected = before;
            expected.removeAll("Area_House3=63");
            expected.removeAll("Count_House3=3");
            QCOMPARE(gridRows(), expected);
            QVERIFY(!RedactionHouseForm->isVisible());
        } else {
            QCOMPARE(houseState(), QString("1:61x1 2:62x2 3:63x3"));
            QCOMPARE(gridRows(), before);
            QVERIFY(RedactionHouseForm->isVisible());
        }
    }

    // The factor field follows the table choice; OK writes the table or the factor.
    void eliteTableOrFactor()
    {
        Dialogs::Script script;
        TRedactionEliteHouseForm* form = RedactionEliteHouseForm;
        form->show();
        // A real key press moves the choice from "Да" to "Нет", so the form's own reaction to the
        // combo is tested along with the fields.
        QTest::keyClick(form->ComboBox1, Qt::Key_Down);
        QCOMPARE(form->ComboBox1->currentIndex(), 1);
        QVERIFY(form->Edit3->isEnabled());
        QCOMPARE(form->Edit3->palette().color(QPalette::Base), form->palette().color(QPalette::Base));
        // Set after the switch to "Нет", because choosing the table clears this field, as the
        // second half of the test shows.
        form->Edit3->setText("0,7");
        grid()->SetFocusedRow(named("Count_EliteHouse1"));
        fill(form, "14,5", "6");
        form->Button1Click();
        // Without the table the factor 0,7 is stored as 0.7 and the table name stays "None". The
        // model holds the number 14.5, while the grid row keeps the text as typed, "14,5".
        QCOMPARE(eliteState(), QString("1:14.5x6/false/None/0.7 2:20x2/false/None/0.5"));
        QCOMPARE(named("Power_EliteHouse1")->Value(), QString("14,5"));
        QCOMPARE(named("Count_EliteHouse1")->Value(), QString("6"));
        QCOMPARE(named("Power_EliteHouse2")->Value(), QString("20"));

        form->show();
        QTest::keyClick(form->ComboBox1, Qt::Key_Up);
        QCOMPARE(form->ComboBox1->currentIndex(), 0);
        QCOMPARE(form->Edit3->text(), QString());
        QVERIFY(!form->Edit3->isEnabled());
        QCOMPARE(form->Edit3->palette().color(QPalette::Base), form->palette().color(QPalette::Button));
        grid()->SetFocusedRow(named("Power_EliteHouse2"));
        fill(form, "12", "8");
        form->Button1Click();
        // With the table chosen, its name is written and the flag set, but the group's old factor
        // 0.5 stays: the emptied factor field is neither read as zero nor refused. Group 1 keeps
        // what the first OK wrote.
        QCOMPARE(eliteState(), QString("1:14.5x6/false/None/0.7 2:12x8/true/\\Lighting_7kpk.xml/0.5"));
        QCOMPARE(script.Asked().size(), 0);
    }

    // Guards a factor outside (0; 1] reaching the group.
    void eliteFactorOutOfRange_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::newRow("empty") << "";
        QTest::newRow("0") << "0";
        // Reads as 1.2, just over the inclusive upper bound; the row "0" tests the lower bound,
        // which is excluded.
        QTest::newRow("above 1") << "1,2";
        QTest::newRow("text") << "abc";
        // As a number this would be 0.1 and within range; it is refused for its exponent notation.
        QTest::newRow("1e-1") << "1e-1";
    }
    void eliteFactorOutOfRange()
    {
        QFETCH(QString, factor);
        Dialogs::Script script;
        script.Answer(mrOk);
        TRedactionEliteHouseForm* form = RedactionEliteHouseForm;
        form->show();
        // The factor counts only under "Нет", so the choice is switched before the bad text is
        // set.
        QTest::keyClick(form->ComboBox1, Qt::Key_Down);
        form->Edit3->setText(factor);
        grid()->SetFocusedRow(named("Power_EliteHouse1"));
        // Power and count are both valid, so the factor is the sole reason for the refusal, and
        // the unchanged state proves that neither of them was written ahead of it.
        fill(form, "14", "6");
        const QString before = eliteState();
        form->Button1Click();
        QVERIFY2(TypedNumberTable::IsOneRefusal(script.Messages(), "Коэффициент спроса", factor),
                 qPrintable(script.Messages().value(0)));
        QCOMPARE(eliteState(), before);
        QCOMPARE(named("Power_EliteHouse1")->Value(), QString("10"));
        QVERIFY(form->isVisible());
    }

    // The elite editor deletes its own group only.
    void eliteDeleteTakesItsGroup()
    {
        Dialogs::Script script;
        script.Answer(mrYes);
        // An ordinary group also has tag 2; it must survive with both of its rows, which the last
        // checks confirm.
        grid()->SetFocusedRow(named("Count_EliteHouse2"));
        RedactionEliteHouseForm->Button2Click();
        QCOMPARE(building_->EliteHouses.Count(), 1);
        QCOMPARE(building_->EliteHouses[0]->Tag, 1);
        QCOMPARE(building_->Houses.Count(), 3);
        QVERIFY(!named("Power_EliteHouse2") && !named("Count_EliteHouse2"));
        QVERIFY(named("Area_House2") && named("Count_House2"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestFlatGroupForms)
#include "tst_FlatGroupForms.moc"
