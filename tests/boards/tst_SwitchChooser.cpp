/*
 * Fills a small catalogue once, then opens the device chooser through PFider and drives it, and
 * the editor's feeder grid, with real mouse and key events. The chooser is modal and blocks the
 * call that opens it, so a handler has to be queued on script_ before the click or call that shows
 * the window; handlers are used up in the order they were queued. Results are read afterwards from
 * SwitchForm, PFider, the grid and the base. The catalogue is shared by the tests, so a test that
 * changes it puts the rows back, while feeders rewrites the feeder table.
 */
#include "boards/Fider.h"
#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "platform/Table.h"
#include "support/StructureEditorFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

// The switching-device chooser over the program's normative base: the lists
// by pole count, the structure editor's device sets (fillings, device rows,
// refusals, cancellations), the catalogue item nodes and the in-place edits
// of the picked record. Picks are scripted: each showing of the chooser is
// answered by a handler that clicks in the real window.
namespace {

// Breakers of two series (the series first met first), RCDs of 2 and 4
// poles, knife switches and fuses; box 902 takes the feeders of each test.
const char* kBase = R"SQL(
DELETE FROM "ElFider";
DELETE FROM "EKpy";
DELETE FROM "EShields";
DELETE FROM "ElAutomat";
DELETE FROM "ElUzo";
DELETE FROM "ElKnifeSwitch";
DELETE FROM "ElFuze";
DELETE FROM "CurrentScaleKz";
INSERT INTO "ElBox" ("id", "Name", "isError", "isErrorInFider") VALUES (902, 'ЩР тест', 1, 1);
INSERT INTO "ElAutomat" ("id", "Name", "Series", "DbPoleCountEnum", "Voltage", "ChoiceType")
VALUES (1, 'ВА47 1P', 'ВА47', 1, 230, 0), (4, 'ВА88 1P', 'ВА88', 1, 230, 0), (2, 'ВА47 2P', 'ВА47', 2, 400, 0),
       (3, 'ВА47 3P', 'ВА47', 3, 400, 0), (5, 'ВА47 4P', 'ВА47', 4, 400, 0);
INSERT INTO "ElUzo" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (11, 'ВД1 2P', 'ВД1', 2),
       (12, 'ВД1 4P', 'ВД1', 4), (13, 'АД 2P', 'АД', 2);
INSERT INTO "ElKnifeSwitch" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (21, 'ВР 3P', 'ВР', 3),
       (22, 'ВР 2P', 'ВР', 2);
INSERT INTO "ElFuze" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (31, 'ПН2 1P', 'ПН2', 1),
       (32, 'ПН2 3P', 'ПН2', 3);
INSERT INTO "CurrentScaleKz" ("id", "Scale") VALUES (1, 160), (2, 250);
)SQL";

const QString kOk = QStringLiteral("OK");

TTreeView* chooserTree() { return SwitchForm->TreeViewSwitch; }

// The chooser's tree in display order, one blank per level before the text.
QStringList outline()
{
    QStringList lines;
    for (TTreeNode* n = chooserTree()->GetFirstNode(); n; n = n->GetNext())
        lines << QString(n->Level(), ' ') + n->Text();
    return lines;
}

TTreeNode* nodeOf(TTreeView* tree, const QString& text)
{
    // The first match in tree order wins. Series names repeat between pole groups, so a click on
    // "ВА47" in a list of 1 and 2 poles lands on the series of the first group.
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        if (n->Text() == text)
            return n;
    return nullptr;
}

// The user clicks the node of that text in the chooser's tree.
void clickItem(const QString& text)
{
    TTreeNode* node = nodeOf(chooserTree(), text);
    // A text that is not in the tree clicks nothing. The handler then still goes on to its button,
    // so the window closes and the lack shows in the values compared afterwards.
    if (!node)
        return;
    // visualItemRect gives viewport coordinates, so the node has to be scrolled into view first;
    // the centre of a hidden one could lie outside the viewport and the click would miss it.
    chooserTree()->scrollToItem(node);
    QTest::mouseClick(chooserTree()->viewport(), Qt::LeftButton, {}, chooserTree()->visualItemRect(node).center());
}

void clickOk() { QTest::mouseClick(SwitchForm->Button1, Qt::LeftButton); }
void clickCancel() { QTest::mouseClick(SwitchForm->Button2, Qt::LeftButton); }

}  // namespace

// moc wants QObject as the first base. The fixture is a private base, and its helpers are called
// here as if they were members.
class TestSwitchChooser : public QObject, StructureEditorFixture {
    Q_OBJECT

    // Feeders of box 902 as "id:position:type:poles:phase:breaker:rcd:name".
    void feeders(const QStringList& list)
    {
        exec("DELETE FROM ElFider");
        for (const QString& r : list) {
            const QStringList f = r.split(':');
            // %6 and %7 are used twice: the device id is stored and, compared with 0 by SQL, also
            // sets its flag, so breaker 3 gives IsSafeAutomat 1 and breaker 0 gives 0. The name is
            // whatever follows the seventh colon, joined again in case it has colons itself. It
            // goes between single quotes and must have none. The eight texts are filled in one arg
            // call, so a percent sign in a name is not taken for a marker.
            exec(QStringLiteral("INSERT INTO ElFider (id, BoxParent_index, FiderType, PoleCount, ConnectionToPhase, "
                                "SafeAutomat, IsSafeAutomat, Uzo, IsUzo, Name, BoxParent, IsKnifeSwitch, IsSafeFuse) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %6 <> 0, %7, %7 <> 0, '%8', 902, 0, 0)")
                     .arg(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f.mid(7).join(':')));
        }
    }
    static TcxVerticalGrid* grid() { return PFider->cxVerticalGridFider; }
    static TcxEditorRow* row(const QString& caption)
    {
        return dynamic_cast<TcxEditorRow*>(grid()->RowByCaption(caption));
    }
    static QString value(const QString& caption)
    {
        TcxEditorRow* r = row(caption);
        return r ? r->Value() : QStringLiteral("<none>");
    }
    // The rows under "Наполнение фидера" as "caption=value".
    static QStringList deviceRows()
    {
        QStringList list;
        TcxCustomRow* filling = grid()->RowByCaption("Наполнение фидера");
        // A missing filling row and one without children both give an empty list. The cast holds
        // as long as the rows below it are editor rows.
        for (int i = 0; filling && i < filling->Count(); ++i)
            list << filling->Rows(i)->Caption() + '=' + static_cast<TcxEditorRow*>(filling->Rows(i))->Value();
        return list;
    }
    // The user picks item n of a combo row of the editor's grid.
    void pick(const QString& caption, int n)
    {
        TcxEditorRow* r = row(caption);
        QVERIFY(r);
        // The button opens the list, and only then does ListItemRect have an item to point at; n
        // counts from 0. If the pick opens the chooser, the second click returns only after the
        // chooser has closed, so its answer must be queued before pick is called. A QVERIFY that
        // fails leaves this helper, not the test that called it.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ButtonRect(r).center());
        QVERIFY(grid()->ListOpen());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ListItemRect(n).center());
    }
    // The user clicks the value of a row of the editor's grid.
    void edit(const QString& caption)
    {
        TcxEditorRow* r = row(caption);
        QVERIFY(r);
        // On a device row this click opens the chooser, so answer has to come before edit there;
        // on a combo row it opens the in-place editor that typeInto uses.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ValueRect(r).center());
    }
    // The next showing of the chooser: the tree is kept as it was shown,
    // the item clicked and the button pressed ("" picks nothing).
    void answer(const QString& item, bool ok, QStringList* shown = nullptr)
    {
        // The handler runs after answer has returned, so item and ok are captured by value, and
        // the list behind shown has to live until the chooser has been shown.
        script_->AnswerModal([item, ok, shown](QWidget*) {
            if (shown)
                *shown = outline();
            if (!item.isEmpty())
                clickItem(item);
            ok ? clickOk() : clickCancel();
            return SwitchForm->ModalResult;
        });
    }
    QString stored(int id)
    {
        // The cells come in pairs of flag and id for breaker, RCD and fuse, then the name:
        // "1:2:1:11:0:0:..." is breaker 2 with RCD 11 and no fuse.
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT IsSafeAutomat, SafeAutomat, IsUzo, Uzo, IsSafeFuse, SafeFuse, Name "
                                       "FROM ElFider WHERE id = %1")
                            .arg(id),
                        QStringLiteral("Тест."));
        if (!q.Step())
            return "<none>";
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << q.Column(i).toString();
        return cells.join(':');
    }
    QStringList messages() const { return script_->Messages(); }
    // The user types a whole text over a combo row's value and presses Enter.
    void typeInto(const QString& caption, const QString& text)
    {
        edit(caption);
        // The cast gives null when the click opened no line editor, and the failure then names the
        // caption. Backspace empties the selected text by a key event, insert puts the new text in
        // at once, and Return commits it.
        auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
        QVERIFY2(editor, qPrintable(caption));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        editor->insert(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // What the user sees and what is stored: the grid's rows, the feeder
    // nodes, the messages asked and the stored feeder 41.
    QStringList editorState()
    {
        // The stored feeder goes last, and typedValueBeyondTheList counts on that when it compares
        // state.last(). Rows that are no editor rows are listed with an empty value.
        QStringList state;
        for (int i = 0; i < grid()->RowCount(); ++i) {
            auto* e = dynamic_cast<TcxEditorRow*>(grid()->RowAt(i));
            state << grid()->RowAt(i)->Caption() + '=' + (e ? e->Value() : QString());
        }
        for (int i = 0; i < root()->Count(); ++i)
            state << "node " + root()->Item(i)->Text();
        state << script_->Messages() << "stored " + stored(41);
        return state;
    }
    // A fresh board: a three-pole input and the three-pole outgoing feeder
    // 41 with breaker "ВА47 3P", entered in the editor.
    void openOutgoingFeeder()
    {
        // The old script is destroyed before the new one is made; the assignment alone would have
        // two alive for a moment. The new one also starts with no messages, so editorState of two
        // runs can be compared.
        script_.reset();
        script_ = std::make_unique<Dialogs::Script>();
        // The input feeder 40 is at position 0, so the outgoing feeder 41 is the second node,
        // Item(1), that is entered below.
        feeders({"40:0:1:3:123:0:0:(Вводной-3Ф)", "41:1:2:3:123:3:0:(Отходящий-3Ф)ВА47 3P"});
        open(902);
        click(root()->Item(1));
    }

private slots:
    // Runs once for the class: whatever a test changes in the catalogue stays changed for the next
    // one.
    void initTestCase() { Start(kBase); }
    void cleanupTestCase() { Stop(); }
    void cleanup()
    {
        PFider->hide();
        SwitchForm->hide();
        // A scripted answer left over means that a window or message the test expected never came
        // up.
        QCOMPARE(script_->Pending(), 0);
    }

    // --- Lists by pole count ---

    void lists_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("tree");
        QTest::newRow("breakers 1 and 2 poles, series as first met")
            << "ElAutomat" << "Автоматические выключатели" << 1 << 2
            << QStringList{"Автоматические выключатели (1 полюс)", " ВА47", "  ВА47 1P", " ВА88", "  ВА88 1P",
                           "Автоматические выключатели (2 полюса)", " ВА47", "  ВА47 2P"};
        QTest::newRow("breakers 3 and 4 poles") << "ElAutomat" << "Автоматические выключатели" << 3 << 4
                                                << QStringList{"Автоматические выключатели (3 полюса)", " ВА47",
                                                               "  ВА47 3P", "Автоматические выключатели (4 полюса)",
                                                               " ВА47", "  ВА47 4P"};
        // A breaker list of 2 poles alone has a root node with an empty text, while RCDs of 4
        // poles alone keep their caption. The same blank root is met in breakerWithRcd for a
        // feeder of two phases.
        QTest::newRow("two poles alone: the group has no caption")
            << "ElAutomat" << "Автоматические выключатели" << 2 << 0 << QStringList{"", " ВА47", "  ВА47 2P"};
        QTest::newRow("RCDs of 4 poles") << "ElUzo" << "УЗО" << 4 << 0 << QStringList{"УЗО (4 полюса)", " ВД1",
                                                                                      "  ВД1 4P"};
        // The 4 is passed but "ВД1 4P" is not listed: the second pole count has no effect for
        // RCDs.
        QTest::newRow("RCDs take no second group")
            << "ElUzo" << "УЗО" << 2 << 4 << QStringList{"УЗО (2 полюса)", " ВД1", "  ВД1 2P", " АД", "  АД 2P"};
        // For fuses neither pole count filters: 2 and 1 are passed, and the fuse of 3 poles is
        // listed with the one of 1 pole.
        QTest::newRow("fuses unfiltered under the caption alone")
            << "ElFuze" << "Предохранители" << 2 << 1 << QStringList{"Предохранители", " ПН2", "  ПН2 1P", "  ПН2 3P"};
        QTest::newRow("a group without devices is absent")
            << "ElKnifeSwitch" << "Рубильники" << 1 << 2 << QStringList{"Рубильники (2 полюса)", " ВР", "  ВР 2P"};
        QTest::newRow("nothing of the poles: an empty tree still shows")
            << "ElKnifeSwitch" << "Рубильники" << 1 << 0 << QStringList{};
    }
    void lists()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QStringList, tree);
        QStringList shown;
        bool openMark = false;
        // Capturing by reference works here because FillSwitchDeviceTree returns only after the
        // window has closed, while the locals still live. The open mark has to be read inside the
        // handler, since it is cleared on closing.
        script_->AnswerModal([&](QWidget* w) {
            shown = outline();
            openMark = PFider->SwitchChooserOpen && w == SwitchForm;
            clickCancel();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTree(caption, table, first, second);
        QCOMPARE(script_->Asked().last().window, QString("SwitchForm"));
        QCOMPARE(script_->Asked().last().text, QString("Аппаратура управления"));
        QCOMPARE(shown, tree);
        QVERIFY(openMark);
        // Item nodes carry their record; groups and series none.
        for (TTreeNode* n = chooserTree()->GetFirstNode(); n; n = n->GetNext()) {
            const RecData* r = n->Data<RecData>();
            // Groups are level 0, series level 1 and items level 2, so a record must be there
            // exactly when the level is 2. The tree keeps its nodes after the window has closed.
            QCOMPARE(r != nullptr, n->Level() == 2);
            if (r) {
                QCOMPARE(r->TableName, table);
                QCOMPARE(r->Name, n->Text());
            }
        }
    }

    void listsByPoles()
    {
        QStringList breakers, rcds;
        script_->AnswerModal([&](QWidget*) { breakers = outline(); clickCancel(); return SwitchForm->ModalResult; });
        PFider->FillSwitchDeviceTreeByPoles("А", "ElAutomat");
        script_->AnswerModal([&](QWidget*) { rcds = outline(); clickCancel(); return SwitchForm->ModalResult; });
        PFider->FillSwitchDeviceTreeByPoles("У", "ElUzo");
        QCOMPARE(breakers, (QStringList{"А (1 полюс)", " ВА47", "  ВА47 1P", " ВА88", "  ВА88 1P", "А (2 полюса)",
                                        " ВА47", "  ВА47 2P", "А (3 полюса)", " ВА47", "  ВА47 3P", "А (4 полюса)",
                                        " ВА47", "  ВА47 4P"}));
        // No pole counts are passed. The RCD list has groups for 2 and 4 only, the pole counts
        // kBase gives its RCDs, and no empty groups for 1 and 3.
        QCOMPARE(rcds, (QStringList{"У (2 полюса)", " ВД1", "  ВД1 2P", " АД", "  АД 2P", "У (4 полюса)", " ВД1",
                                    "  ВД1 4P"}));
    }

    void windowAndSelection()
    {
        QCOMPARE(SwitchForm->width(), 580);
        QCOMPARE(SwitchForm->height(), 430);
        QCOMPARE(SwitchForm->minimumSize(), QSize(250, 250));
        QVERIFY(SwitchForm->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(SwitchForm->Button1->text(), kOk);
        QCOMPARE(SwitchForm->Button2->text(), QString("Отмена"));
        // B 25: tree and grid 290 − 8 = 282 wide, 430 − toolbar − 100 high;
        // the buttons at grid height + 50, OK ending 2 left of the middle.
        const int toolbar = SwitchForm->ToolBar1->height();
        QCOMPARE(SwitchForm->TreeViewSwitch->geometry(), QRect(2, toolbar, 282, 330 - toolbar));
        QCOMPARE(SwitchForm->cxVerticalGridSwitch->geometry(), QRect(292, toolbar, 282, 330 - toolbar));
        QCOMPARE(SwitchForm->cxVerticalGridSwitch->HeaderWidth(), 141);
        // 330 + 50 gives 380, less the toolbar. The left button ends at 213 + 75 = 288, two short
        // of the middle at 290, and the right one starts two past it at 292.
        QCOMPARE(SwitchForm->Button1->geometry(), QRect(213, 380 - toolbar, 75, 25));
        QCOMPARE(SwitchForm->Button2->geometry(), QRect(292, 380 - toolbar, 75, 25));

        QStringList grid;
        int images[3] = {-1, -1, -1};
        script_->AnswerModal([&](QWidget*) {
            clickItem("ВА47 2P");
            TcxEditorRow* name = dynamic_cast<TcxEditorRow*>(SwitchForm->cxVerticalGridSwitch->RowByCaption("Название"));
            grid << (name ? name->Value() : "<none>");
            TTreeNode* item = nodeOf(chooserTree(), "ВА47 2P");
            images[0] = chooserTree()->ImageIndexOf(item->Parent()->Parent());
            images[1] = chooserTree()->ImageIndexOf(item);
            images[2] = chooserTree()->SelectedIndexOf(item);
            // A group node clears the grid.
            clickItem("ВА47");
            grid << QString::number(SwitchForm->cxVerticalGridSwitch->RowCount());
            clickOk();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTree("Автоматические выключатели", "ElAutomat", 1, 2);
        QCOMPARE(grid, (QStringList{"ВА47 2P", "0"}));
        QCOMPARE(images[0], 1);
        QCOMPARE(images[1], 0);
        QCOMPARE(images[2], 0);
        // The last item selected is the pick; closing cleared the open mark.
        QCOMPARE(SwitchForm->ChosenName, QString("ВА47 2P"));
        QCOMPARE(SwitchForm->ChosenId, 2);
        QVERIFY(!PFider->SwitchChooserOpen);
        QVERIFY(!SwitchForm->isVisible());

        // A record gone from the base marks the choice cancelled, gives up
        // the pick and keeps the grid.
        script_->AnswerModal([&](QWidget*) {
            clickItem("ВА47 1P");
            // The row count is taken while the grid shows "ВА47 1P"; the same count after the
            // failed click shows that the grid was left alone.
            const int rows = SwitchForm->cxVerticalGridSwitch->RowCount();
            // The record is deleted after the tree was built, so its node is still there to be
            // clicked.
            exec("DELETE FROM ElAutomat WHERE id = 2");
            clickItem("ВА47 2P");
            grid << QString::number(SwitchForm->Cancelled) << SwitchForm->ChosenName
                 << QString::number(SwitchForm->cxVerticalGridSwitch->RowCount() == rows && rows > 0);
            // Put back with the values of kBase, because later tests pick breaker 2 again.
            exec("INSERT INTO ElAutomat (id, Name, Series, DbPoleCountEnum, Voltage, ChoiceType) "
                 "VALUES (2, 'ВА47 2P', 'ВА47', 2, 400, 0)");
            clickCancel();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTree("Автоматические выключатели", "ElAutomat", 1, 2);
        // The first two entries belong to the earlier showing; these three are the cancel mark,
        // the empty pick and the unchanged grid.
        QCOMPARE(grid.mid(2), (QStringList{"1", "", "1"}));
    }

    // --- Device sets of a feeder in the structure editor ---

    void breakerWithRcd()
    {
        // One phase takes breakers of 1 and 2 poles and RCDs of 2, as the two trees below show;
        // feeder 42 has two phases and a different list.
        feeders({"41:0:2:1:1:0:0:(Отходящий-1Ф)", "42:1:2:2:12:0:0:(Отходящий-2Ф)"});
        open(902);
        click(root()->Item(0));
        QStringList breakers, rcds;
        answer("ВА47 2P", true, &breakers);
        // The breaker chooser comes up first and the RCD chooser second, so the answers are queued
        // in that order.
        answer("ВД1 2P", true, &rcds);
        pick("Наполнение фидера", 2);  // "Автомат + УЗО"
        QCOMPARE(breakers, (QStringList{"Автоматические выключатели (1 полюс)", " ВА47", "  ВА47 1P", " ВА88",
                                        "  ВА88 1P", "Автоматические выключатели (2 полюса)", " ВА47", "  ВА47 2P"}));
        QCOMPARE(rcds, (QStringList{"УЗО (2 полюса)", " ВД1", "  ВД1 2P", " АД", "  АД 2P"}));
        QCOMPARE(value("Наполнение фидера"), QString("Автомат + УЗО"));
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 2P", "УЗО=ВД1 2P"}));
        // The breaker's catalogue rows stand under its row.
        QCOMPARE(static_cast<TcxEditorRow*>(grid()->RowByCaption("Автомат")->Rows(0))->Value(), QString("400"));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА47 2P + ВД1 2P"));
        QCOMPARE(root()->Item(0)->Text(), QString("(Отходящий-1Ф)ВА47 2P + ВД1 2P"));
        QVERIFY(row("Наполнение фидера")->EditProperties()->ReadOnly);
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        // The save writes the ids behind the shown names: breaker 2 and RCD 11, each with its flag
        // set.
        QCOMPARE(stored(41), QString("1:2:1:11:0:0:(Отходящий-1Ф)ВА47 2P + ВД1 2P"));

        // Two phases: 2-pole breakers in a group without caption, no RCD
        // chooser, no RCD row, no RCD in the name.
        click(root()->Item(1));
        answer("ВА47 2P", true, &breakers);
        pick("Наполнение фидера", 2);
        QCOMPARE(breakers, (QStringList{"", " ВА47", "  ВА47 2P"}));
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 2P"}));
        QCOMPARE(value("Имя"), QString("(Отходящий-2Ф)ВА47 2P"));
        // The RCD 11 chosen for the first feeder must not be carried over to this one.
        QCOMPARE(PFider->UzoId, 0);
    }

    void fillingNeedsTheFeedersProperties()
    {
        // No name: the filling is wiped, no chooser opens.
        feeders({"41:0:2:1:1:0:0:", "42:1:2:-1:1:0:0:(Отходящий--1Ф)"});
        // Feeder 41 has an empty name and feeder 42 a pole count of -1. No answer is queued for
        // either, as no chooser may open.
        open(902);
        click(root()->Item(0));
        pick("Наполнение фидера", 0);
        QVERIFY(!row("Наполнение фидера")->HasValue());
        QVERIFY(row("Наполнение фидера")->EditProperties()->ReadOnly);
        // A phase count no list serves is wiped the same way: no name is
        // taken from an earlier pick.
        click(root()->Item(1));
        pick("Наполнение фидера", 0);
        QVERIFY(!row("Наполнение фидера")->HasValue());
        QCOMPARE(value("Имя"), QString("(Отходящий--1Ф)"));
        QCOMPARE(deviceRows(), QStringList{});
    }

    void poleCountCheck_data()
    {
        // A breaker may have as many poles as the feeder has phases or one more: 1 phase takes 1
        // or 2 poles, 2 phases take 2 or 3, and 3 phases take 3 or 4. The knife switch messages
        // for 1 and 3 phases say the same. An RCD needs 2 poles for one phase and 4 for three, and
        // is not checked for two.
        QTest::addColumn<QString>("poles");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("refusal");
        const QString none;
        QTest::newRow("3-pole breaker, 1 phase") << "1" << "ElAutomat" << "ВА47 3P"
                                                 << "Из базы данных проекта выберите однополюсный или двухполюсный автомат";
        QTest::newRow("2-pole breaker, 1 phase") << "1" << "ElAutomat" << "ВА47 2P" << none;
        QTest::newRow("1-pole breaker, 2 phases") << "2" << "ElAutomat" << "ВА47 1P"
                                                  << "Из базы данных проекта выберите двухполюсный или трехполюсный автомат";
        QTest::newRow("4-pole breaker, 2 phases") << "2" << "ElAutomat" << "ВА47 4P"
                                                  << "Из базы данных проекта выберите двухполюсный или трехполюсный автомат";
        QTest::newRow("2-pole breaker, 3 phases")
            << "3" << "ElAutomat" << "ВА47 2P" << "Из базы данных проекта выберите трехполюсный или четырехполюсный автомат";
        // The refusal has two blanks after "выберите" and is compared letter for letter, so the
        // text of the case has to keep both.
        QTest::newRow("4-pole RCD, 1 phase") << "1" << "ElUzo" << "ВД1 4P"
                                             << "Из базы данных проекта выберите  двухполюсный УЗО";
        QTest::newRow("2-pole RCD, 3 phases") << "3" << "ElUzo" << "ВД1 2P"
                                              << "Из базы данных проекта выберите четырехполюсный УЗО";
        QTest::newRow("4-pole RCD, 3 phases") << "3" << "ElUzo" << "ВД1 4P" << none;
        QTest::newRow("any RCD, 2 phases") << "2" << "ElUzo" << "ВД1 4P" << none;
        QTest::newRow("3-pole knife switch, 1 phase")
            << "1" << "ElKnifeSwitch" << "ВР 3P" << "Из базы данных проекта выберите однополюсный или двухполюсный рубильник";
        QTest::newRow("2-pole knife switch, 3 phases")
            << "3" << "ElKnifeSwitch" << "ВР 2P" << "Из базы данных проекта выберите трехполюсный или четырехполюсный рубильник";
        QTest::newRow("fuses are not checked") << "1" << "ElFuze" << "ПН2 3P" << none;
        QTest::newRow("no phase count: anything goes") << "" << "ElAutomat" << "ВА47 4P" << none;
    }
    void poleCountCheck()
    {
        QFETCH(QString, poles);
        QFETCH(QString, table);
        QFETCH(QString, item);
        QFETCH(QString, refusal);
        feeders({"41:0:2:1:1:0:0:(Отходящий-1Ф)"});
        open(902);
        click(root()->Item(0));
        // The feeder is stored with one phase; the case's count is put into the grid row alone,
        // without saving, and an empty case clears the row.
        if (poles.isEmpty())
            row("Количество фаз")->ClearValue();
        else
            row("Количество фаз")->SetValue(poles);
        // Every pole count listed, as the set-up wizard lists them.
        bool openAfterOk = false;
        script_->AnswerModal([&](QWidget*) {
            clickItem(item);
            clickOk();
            // A refused OK leaves the window open, so the handler has to press Cancel as well or
            // the chooser would stay up. After an accepted OK it is hidden already and nothing
            // more is pressed.
            openAfterOk = SwitchForm->isVisible();
            if (openAfterOk)
                clickCancel();
            return SwitchForm->ModalResult;
        });
        // The message comes up while the chooser is still showing, so its answer is queued after
        // the chooser's.
        if (!refusal.isEmpty())
            script_->Answer(mrOk);
        PFider->FillSwitchDeviceTreeByPoles("Аппараты", table);
        QCOMPARE(openAfterOk, !refusal.isEmpty());
        QCOMPARE(SwitchForm->Cancelled, !refusal.isEmpty());
        if (!refusal.isEmpty()) {
            const Dialogs::Request& r = script_->Asked().at(script_->Asked().size() - 1);
            QCOMPARE(r.text, refusal);
            QCOMPARE(r.caption, QString());
            QCOMPARE(r.icon, Dialogs::mtNone);
            QCOMPARE(r.buttons, Dialogs::mbOK);
        } else {
            QCOMPARE(SwitchForm->ChosenName, item);
        }
        // The comparison above shows that the mark stays set after a refusal in this direct call.
        // SwitchForm is shared with the tests that follow, so it is cleared by hand.
        SwitchForm->Cancelled = false;
    }

    // --- Typed values in the feeder's combos ---

    // Fault guarded: a typed value skipped the combo's rules (only a text
    // of the list ran them): a typed value the rules know gives exactly what
    // picking it gives; any other typed text is put back and stores nothing.
    void typedValueAsPicked_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");           // the same value picked from the list
        QTest::addColumn<QString>("chooserPick"); // a device chooser the value opens
        QTest::addColumn<bool>("refused");        // a warning answers it
        QTest::newRow("Назначение refused") << "Назначение" << "Вводной" << 0 << "" << true;
        QTest::newRow("Назначение accepted") << "Назначение" << "Секционный" << 2 << "" << false;
        QTest::newRow("Количество фаз 1") << "Количество фаз" << "1" << 0 << "" << false;
        QTest::newRow("Фаза A") << "Фаза" << "A" << 1 << "" << false;
        QTest::newRow("Фаза C") << "Фаза" << "C" << 3 << "" << false;
        QTest::newRow("Наполнение фидера") << "Наполнение фидера" << "Рубильник" << 3 << "ВР 3P" << false;
    }
    void typedValueAsPicked()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(int, item);
        QFETCH(QString, chooserPick);
        QFETCH(bool, refused);
        QStringList states;
        // The list pick runs first and the typed text second, each on a fresh board, so states[0]
        // is the model for states[1].
        for (bool typing : {false, true}) {
            openOutgoingFeeder();
            QCOMPARE(row(caption)->EditProperties()->Items.value(item), typed);
            if (!chooserPick.isEmpty())
                answer(chooserPick, true);
            if (refused)
                script_->Answer(mrOk);
            if (typing)
                typeInto(caption, typed);
            else
                pick(caption, item);
            // Checked within the loop because the next openOutgoingFeeder replaces the script;
            // cleanup sees only the last one.
            QCOMPARE(script_->Pending(), 0);
            QCOMPARE(script_->Messages().size(), refused ? 1 : 0);
            states << editorState().join('\n');
        }
        QCOMPARE(states[1], states[0]);
    }

    void typedValueBeyondTheList_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");  // "caption=value" rows that must read so; none: as before
        // Two phases bring a chain of changes: the phase becomes AB, the name says 2Ф and loses
        // the breaker of 3 poles, and the filling is emptied.
        QTest::newRow("two phases") << "Количество фаз" << "2"
                                    << QStringList{"Количество фаз=2", "Фаза=AB", "Имя=(Отходящий-2Ф)",
                                                   "Наполнение фидера="};
        // AB goes with two phases, as the case above shows; on a feeder of three it is put back.
        QTest::newRow("a phase pair on three poles") << "Фаза" << "AB" << QStringList{};
        // "Вводный" differs from the "Вводной" of the list by one letter, and a near match is not
        // enough.
        QTest::newRow("unknown purpose") << "Назначение" << "Вводный" << QStringList{};
        QTest::newRow("unknown pole count") << "Количество фаз" << "4" << QStringList{};
        QTest::newRow("unknown phase") << "Фаза" << "D" << QStringList{};
        QTest::newRow("unknown filling") << "Наполнение фидера" << "Автомат + рубильник" << QStringList{};
    }
    void typedValueBeyondTheList()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        openOutgoingFeeder();
        const QStringList before = editorState();
        typeInto(caption, typed);
        const QStringList state = editorState();
        // With an empty after the loop does nothing, and the whole state is compared instead.
        for (const QString& expected : after)
            QVERIFY2(state.contains(expected), qPrintable(expected + " in " + state.join(", ")));
        if (after.isEmpty())
            QCOMPARE(state, before);
        // Nothing is stored and no message is asked.
        QCOMPARE(state.last(), before.last());
        QCOMPARE(script_->Messages(), QStringList());
    }

    // The reported case end to end: "2" typed into "Количество фаз" of a
    // three-pole outgoing feeder, Enter, "Сохранить".
    void twoPhasesTypedAndSaved()
    {
        openOutgoingFeeder();
        typeInto("Количество фаз", "2");
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT PoleCount, ConnectionToPhase, IsSafeAutomat, Name FROM ElFider WHERE id = 41"),
                        QStringLiteral("Тест."));
        QVERIFY(q.Step());
        QCOMPARE(q.ColumnInt64(0), 2);
        // The phases are stored as digits, 1 for A and 2 for B, so AB is 12, just as the
        // three-phase feeder began as 123.
        QCOMPARE(q.ColumnInt64(1), 12);
        // The flag was 1 for breaker 3 until the phase count changed; the save has to clear it.
        QCOMPARE(q.ColumnInt64(2), 0);
        QCOMPARE(q.Column(3).toString(), QString("(Отходящий-2Ф)"));
    }

    void refusalRevertsAndALaterPickStands()
    {
        // The feeder entered with breaker 1; the row then shows breaker 4.
        feeders({"41:0:2:1:1:1:0:(Отходящий-1Ф)ВА47 1P"});
        open(902);
        click(root()->Item(0));
        answer("ВА88 1P", true);
        edit("Автомат");
        QCOMPARE(PFider->ShownAutomat, QString("ВА88 1P"));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА88 1P"));
        QStringList seen;
        script_->AnswerModal([&](QWidget*) {
            clickItem("ВА47 3P");
            clickOk();
            // A 3-pole breaker is refused for one phase, so the chooser is still open here and the
            // second pick happens within the same showing.
            seen << PFider->ShownAutomat << QString::number(SwitchForm->isVisible());
            clickItem("ВА47 2P");
            clickOk();
            seen << QString::number(SwitchForm->isVisible());
            return SwitchForm->ModalResult;
        });
        // One answer for one refusal: the second OK must not ask anything.
        script_->Answer(mrOk);
        PFider->FillSwitchDeviceTreeByPoles("Автоматические выключатели", "ElAutomat");
        // Refused: the name the grid was built with, the window open; then
        // the 2-pole pick closes it and is a pick, not a cancel.
        QCOMPARE(seen, (QStringList{"ВА47 1P", "1", "0"}));
        QVERIFY(!SwitchForm->Cancelled);
        QCOMPARE(SwitchForm->ChosenName, QString("ВА47 2P"));
        QCOMPARE(SwitchForm->ChosenId, 2);
    }

    void cancelFirstOfAPair_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Отмена") << false;
        QTest::newRow("title bar") << true;
    }
    void cancelFirstOfAPair()
    {
        QFETCH(bool, titleBar);
        feeders({"41:0:2:1:1:1:0:(Отходящий-1Ф)ВА47 1P"});
        open(902);
        click(root()->Item(0));
        script_->AnswerModal([titleBar](QWidget*) {
            clickItem("ВА47 2P");
            // close() stands for the cross in the title bar, and both ways have to end with
            // mrCancel.
            if (titleBar)
                SwitchForm->close();
            else
                clickCancel();
            return SwitchForm->ModalResult;
        });
        // This filling asks for a breaker and then for an RCD, but one handler is queued:
        // cancelling the first chooser must keep the second from opening.
        pick("Наполнение фидера", 2);
        QVERIFY(!SwitchForm->isVisible());
        QCOMPARE(SwitchForm->ModalResult, int(mrCancel));
        // The filling, pole count, rows and name of entry; the mark handled.
        QCOMPARE(value("Наполнение фидера"), QString("Автомат"));
        QCOMPARE(value("Количество фаз"), QString("1"));
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 1P"}));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА47 1P"));
        QCOMPARE(root()->Item(0)->Text(), QString("(Отходящий-1Ф)ВА47 1P"));
        QVERIFY(!SwitchForm->Cancelled);
        QVERIFY(!PFider->SwitchChooserOpen);
        // Guards the lost device: the breaker still shown is saved with its id.
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        // Breaker 1 is the one the feeder was entered with; the "ВА47 2P" clicked before the
        // cancel has id 2 and must not be stored.
        QCOMPARE(stored(41), QString("1:1:0:0:0:0:(Отходящий-1Ф)ВА47 1P"));
    }

    void cancelSecondOfAPairThenEditItsRow()
    {
        feeders({"41:0:2:1:1:0:0:(Отходящий-1Ф)"});
        open(902);
        click(root()->Item(0));
        answer("ВА47 1P", true);
        // Here the breaker is accepted and just the RCD cancelled. The breaker then stays and the
        // RCD row stands empty, where a cancel of the first chooser puts the whole entry back.
        answer("", false);
        pick("Наполнение фидера", 2);
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 1P", "УЗО="}));
        QVERIFY(!row("УЗО")->HasValue());
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА47 1P"));
        QVERIFY(!SwitchForm->Cancelled);
        // Editing the empty row chooses the RCD.
        QStringList rcds;
        answer("АД 2P", true, &rcds);
        edit("УЗО");
        QCOMPARE(rcds, (QStringList{"УЗО (2 полюса)", " ВД1", "  ВД1 2P", " АД", "  АД 2P"}));
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 1P", "УЗО=АД 2P"}));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА47 1P + АД 2P"));
        QCOMPARE(PFider->UzoId, 13);
        // A cancelled row edit puts the rows back as they stand.
        answer("ВД1 2P", false);
        edit("УЗО");
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 1P", "УЗО=АД 2P"}));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)ВА47 1P + АД 2P"));
        // The cancelled showing had "ВД1 2P", id 11, clicked, yet the id stays 13, that of "АД
        // 2P".
        QCOMPARE(PFider->UzoId, 13);
    }

    void singleDeviceReplacesEveryRow()
    {
        feeders({"41:0:2:3:123:3:12:(Отходящий-3Ф)ВА47 3P + ВД1 4P"});
        exec("UPDATE ElFider SET IsUzo = 1 WHERE id = 41");
        open(902);
        click(root()->Item(0));
        QCOMPARE(deviceRows(), (QStringList{"Автомат=ВА47 3P", "УЗО=ВД1 4P"}));
        QStringList fuses;
        answer("ПН2 1P", true, &fuses);
        pick("Наполнение фидера", 6);  // "Предохранитель"
        QCOMPARE(fuses, (QStringList{"Предохранители", " ПН2", "  ПН2 1P", "  ПН2 3P"}));
        QCOMPARE(deviceRows(), (QStringList{"Предохранитель=ПН2 1P"}));
        QCOMPARE(value("Имя"), QString("(Отходящий-3Ф)ПН2 1P"));
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        // Picking the fuse has to clear the flags and ids of both devices it replaces, not only
        // their rows: breaker 3 and RCD 12 become 0, and fuse 31 is stored.
        QCOMPARE(stored(41), QString("0:0:0:0:1:31:(Отходящий-3Ф)ПН2 1P"));
        // Editing the fuse row opens the fuse list whatever the phase count.
        row("Количество фаз")->SetValue("5");
        answer("ПН2 3P", true, &fuses);
        edit("Предохранитель");
        QCOMPARE(deviceRows(), (QStringList{"Предохранитель=ПН2 3P"}));
        QCOMPARE(PFider->FuzeId, 32);
    }

    // --- Catalogue item nodes ---

    void addItemNode_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("tree");
        // The trees here have one level more than the chooser's: base, category, series, item. The
        // series under "Панедь" has an empty name and so shows as two blanks. The category texts
        // have to match the program's letter for letter for a new item to find them.
        const QStringList start{"База", " Автоматические выключатели", "  ВА47", "   ВА47 1P", " Панедь", "  ",
                                "   Панель пустая"};
        QTest::newRow("existing series") << "ElAutomat" << "ВА47"
                                         << QStringList{"База", " Автоматические выключатели", "  ВА47", "   ВА47 1P",
                                                        "   Новый", " Панедь", "  ", "   Панель пустая"};
        QTest::newRow("new series under its category")
            << "ElAutomat" << "ВА99"
            << QStringList{"База", " Автоматические выключатели", "  ВА47", "   ВА47 1P", "  ВА99", "   Новый",
                           " Панедь", "  ", "   Панель пустая"};
        // Guards the empty series of another category being taken.
        QTest::newRow("a series of that name elsewhere is not this one")
            << "ElAutomat" << ""
            << QStringList{"База", " Автоматические выключатели", "  ВА47", "   ВА47 1P", "  ", "   Новый", " Панедь",
                           "  ", "   Панель пустая"};
        QTest::newRow("the category spelt as the base spells it")
            << "ElDistPanel" << "" << QStringList{"База", " Автоматические выключатели", "  ВА47", "   ВА47 1P",
                                                  " Панедь", "  ", "   Панель пустая", "   Новый"};
        // The tree has no node for this table's category, so AddItemNode returns null and the tree
        // stays as it began.
        QTest::newRow("no category: nothing added") << "ElHeater" << "ТЭН" << start;
    }
    void addItemNode()
    {
        QFETCH(QString, table);
        QFETCH(QString, series);
        QFETCH(QStringList, tree);
        TTreeView view;
        TTreeNode* base = view.AddChild(nullptr, "База");
        TTreeNode* breakers = view.AddChild(base, "Автоматические выключатели");
        view.AddChild(view.AddChild(breakers, "ВА47"), "ВА47 1P")->SetData(TSwitchForm::NewItemNodeData(1, "ElAutomat", "ВА47 1P", "ВА47"));
        view.AddChild(view.AddChild(view.AddChild(base, "Панедь"), ""), "Панель пустая")
            ->SetData(TSwitchForm::NewItemNodeData(7, "ElDistPanel", "Панель пустая", ""));
        TTreeNode* added = TSwitchForm::AddItemNode(&view, TSwitchForm::NewItemNodeData(9, table, "Новый", series),
                                                    series, "Новый", table);
        QStringList lines;
        for (TTreeNode* n = view.GetFirstNode(); n; n = n->GetNext())
            lines << QString(n->Level(), ' ') + n->Text();
        QCOMPARE(lines, tree);
        // Three blanks are the level of an item, so a node has to be returned exactly when the
        // expected tree has the new item in it.
        QCOMPARE(added != nullptr, tree.contains("   Новый"));
        if (added) {
            const RecData* r = added->Data<RecData>();
            QCOMPARE(r->Id, 9);
            QCOMPARE(r->TableName, table);
            QCOMPARE(r->Series, series);
            QVERIFY(r->SeriesGrouped && !r->CableGrouped);
        }
    }

    void itemNodeRecordAndCategories()
    {
        // An item of a table without a caption is filed under its name.
        QCOMPARE(TSwitchForm::CategoryCaption("ElHeater"), QString("ElHeater"));
        QCOMPARE(TSwitchForm::CategoryCaption("ElInputBusBoard"), QString("Шкаф ввода типа Щина"));
        TTreeView view;
        view.AddChild(nullptr, "ElHeater");
        QVERIFY(TSwitchForm::AddItemNode(&view, TSwitchForm::NewItemNodeData(3, "ElHeater", "ТЭН", "С"), "С", "ТЭН",
                                         "ElHeater"));
        // The category that was there, the new series "С" and the item in it make three.
        QCOMPARE(view.Count(), 3);
    }

    void deleteItemNode()
    {
        TTreeView view;
        TTreeNode* category = view.AddChild(nullptr, "УЗО");
        TTreeNode* series = view.AddChild(category, "ВД1");
        TTreeNode* a = view.AddChild(series, "ВД1");  // an item named as its series
        TTreeNode* b = view.AddChild(series, "ВД1 4P");
        TTreeNode* other = view.AddChild(view.AddChild(category, "АД"), "АД 2P");
        // Guards the item named as its series being taken for the series node.
        a->SetData(TSwitchForm::NewItemNodeData(1, "ElUzo", "ВД1", "ВД1"));
        b->SetData(TSwitchForm::NewItemNodeData(2, "ElUzo", "ВД1 4P", "ВД1"));
        other->SetData(TSwitchForm::NewItemNodeData(3, "ElUzo", "АД 2P", "АД"));
        // One of two: the series stays.
        TSwitchForm::DeleteItemNode(b, "ВД1");
        QCOMPARE(series->Count(), 1);
        QCOMPARE(view.Count(), 5);
        // The last one: its series goes too, the other series stays.
        TSwitchForm::DeleteItemNode(a, "ВД1");
        // Both the item and its series node are gone, so 5 becomes 3. The pointers a, b and series
        // must not be used from here on.
        QCOMPARE(view.Count(), 3);
        QCOMPARE(category->Count(), 1);
        QCOMPARE(category->Item(0)->Text(), QString("АД"));
    }

    // --- Edits of the picked record ---

    void seriesNameAndReleaseEdits()
    {
        // FormBase shows the breaker as the chooser opens.
        TTreeNode* baseNode = nullptr;
        // Id and table are compared together, as ids are unique within one table only: kBase has
        // an id 2 in CurrentScaleKz as well. The loop ends at the first hit because baseNode is
        // then set.
        for (TTreeNode* n = FormBase->TreeView1->GetFirstNode(); n && !baseNode; n = n->GetNext())
            if (const RecData* r = n->Data<RecData>(); r && r->Id == 2 && r->TableName == "ElAutomat")
                baseNode = n;
        QVERIFY(baseNode);
        baseNode->Select();
        QStringList seen;
        script_->AnswerModal([&](QWidget*) {
            TcxVerticalGrid* g = SwitchForm->cxVerticalGridSwitch;
            clickItem("ВА47 2P");
            // Types into a row of the chooser's grid by focusing it, opening its editor and
            // pressing Return. A missing row or editor is passed over silently, and shows up as a
            // wrong entry in seen.
            auto type = [&](const QString& caption, const QString& text) {
                auto* r = dynamic_cast<TcxEditorRow*>(g->RowByCaption(caption));
                if (!r)
                    return;
                g->SetFocusedRow(r);
                g->ShowEdit();
                auto* editor = qobject_cast<QLineEdit*>(g->InplaceEditor());
                if (!editor)
                    return;
                editor->selectAll();
                editor->insert(text);
                QTest::keyClick(editor, Qt::Key_Return);
            };
            // The node moves under a new series within the same pole group and stays selected, so
            // the entry reads series/item<group.
            type("Серия", "ВА99");
            TTreeNode* moved = chooserTree()->Selected();
            seen << (moved ? moved->Parent()->Text() + "/" + moved->Text() + "<" + moved->Parent()->Parent()->Text()
                           : "<none>");
            type("Название", "ВА99 2P");
            seen << (chooserTree()->Selected() ? chooserTree()->Selected()->Text() : "<none>");
            // "По току": the next row lists the current scales, empty.
            auto* choice = dynamic_cast<TcxEditorRow*>(g->RowByCaption("Выбор тока эл. магнитного расцепителя"));
            if (choice) {
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ButtonRect(choice).center());
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ListItemRect(1).center());
                // The row is found by its place after the choice, not by caption, since the choice
                // decides which row stands there.
                auto* next = static_cast<TcxEditorRow*>(g->RowAt(g->IndexOf(choice) + 1));
                seen << next->Caption() << next->EditProperties()->Items.join('/')
                     << QString::number(next->HasValue());
            }
            // An edit that leaves no value changes nothing.
            if (auto* series = dynamic_cast<TcxEditorRow*>(g->RowByCaption("Серия"))) {
                // The handler is called directly with an emptied row. The query after the showing
                // still finds "ВА99", so the empty value was not stored.
                series->ClearValue();
                SwitchForm->cxVerticalGridSwitchEdited(series);
            }
            clickCancel();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTree("Автоматические выключатели", "ElAutomat", 1, 2);
        QCOMPARE(seen, (QStringList{"ВА99/ВА47 2P<Автоматические выключатели (2 полюса)", "ВА99 2P",
                                    "Щкала токов эл.маг. расцепителя", "160/250", "0"}));
        // The query gives 1 only when the three fields hold together. The chooser was left by
        // Cancel, so edits of a record are stored as they are made and a cancel does not undo
        // them.
        QCOMPARE(scalar("SELECT Series = 'ВА99' AND Name = 'ВА99 2P' AND ChoiceType = 1 FROM ElAutomat WHERE id = 2"),
                 1);
        // FormBase's tree: moved, renamed, still selected; its grid followed.
        TTreeNode* selected = FormBase->TreeView1->Selected();
        QVERIFY(selected);
        QCOMPARE(selected->Text(), QString("ВА99 2P"));
        QCOMPARE(selected->Parent()->Text(), QString("ВА99"));
        QCOMPARE(static_cast<TcxEditorRow*>(FormBase->cxVerticalG->RowByCaption("Серия"))->Value(), QString("ВА99"));
        QCOMPARE(FormBase->cxVerticalG->RowByCaption("Щкала токов эл.маг. расцепителя") != nullptr, true);
        exec("UPDATE ElAutomat SET Series = 'ВА47', Name = 'ВА47 2P', ChoiceType = 0 WHERE id = 2");

        // An RCD's release choice leaves the row after it as it was.
        script_->AnswerModal([&](QWidget*) {
            TcxVerticalGrid* g = SwitchForm->cxVerticalGridSwitch;
            clickItem("ВД1 2P");
            auto* choice = dynamic_cast<TcxEditorRow*>(g->RowByCaption("Выбор тока эл. магнитного расцепителя"));
            if (choice) {
                auto* next = static_cast<TcxEditorRow*>(g->RowAt(g->IndexOf(choice) + 1));
                seen << next->Caption() + "=" + next->Value();
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ButtonRect(choice).center());
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->ListItemRect(1).center());
                // The row is fetched again by position, so one put in its place by the choice
                // would be noticed.
                next = static_cast<TcxEditorRow*>(g->RowAt(g->IndexOf(choice) + 1));
                seen << next->Caption() + "=" + next->Value();
            }
            clickCancel();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTree("УЗО", "ElUzo", 2, 0);
        // Five entries come from the first showing and two from this one. The size is checked
        // first, because seen[6] exists only if the release choice row was found.
        QCOMPARE(seen.size(), 7);
        QCOMPARE(seen[6], seen[5]);
    }
};

QTEST_MAIN(TestSwitchChooser)
#include "tst_SwitchChooser.moc"
