#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/Canvas.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "widgets/Image.h"
#include "scheme/drawingSh.h"
#include "support/SchemePrimitives.h"
#include "support/StructureEditorFixture.h"
#include "support/TypedCombo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>

// The switchgear editor driven headless over the program's normative base,
// opened from FormBase's record grid ("Устройство КРУ") as the user opens
// it, the chooser answered in panel mode. Boards (ElBox):
//   11 input + outgoing, 12 two outgoing, 13 input + sectional + outgoing,
//   14 no feeder, 15 a feeder without device, 16 sectional + outgoing,
//   17 outgoing only.
// Switchgear 1 "КРУ-А" and 2 "КРУ-Б" are rewritten by each test.
namespace {

const char* kBase = R"SQL(
DELETE FROM "EShields";
DELETE FROM "EKpy";
DELETE FROM "ElFider";
INSERT INTO "ElBox" ("id", "Name", "Series", "isError", "isErrorInFider") VALUES
    (11, 'Ввод-1', 'Т', 0, 0), (12, 'Линия-1', 'Т', 0, 0), (13, 'Секция-1', 'Т', 0, 0), (14, 'Пустой', 'Т', 0, 0),
    (15, 'Без марки', 'Т', 0, 0), (16, 'Секция-2', 'Т', 0, 0), (17, 'Линия-2', 'Т', 0, 0);
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "IsSafeAutomat", "SafeAutomat", "BoxParent",
    "BoxParent_index") VALUES
    (111, 'В', 1, 3, 1, 7, 11, 0), (112, 'Л', 2, 3, 1, 7, 11, 1),
    (121, 'Л', 2, 3, 1, 7, 12, 0), (122, 'Л', 2, 3, 1, 7, 12, 1),
    (131, 'В', 1, 3, 1, 7, 13, 0), (132, 'СВ', 3, 3, 1, 7, 13, 1), (133, 'Л', 2, 3, 1, 7, 13, 2),
    (151, 'Л', 2, 3, 0, 0, 15, 0),
    (161, 'СВ', 3, 3, 1, 7, 16, 0), (162, 'Л', 2, 3, 1, 7, 16, 1),
    (171, 'Л', 2, 3, 1, 7, 17, 0);
INSERT INTO "EKpy" ("id", "Name", "Series", "CountShields", "CountInShield", "isSection", "isError") VALUES
    (1, 'КРУ-А', 'К', 0, 0, 0, 0), (2, 'КРУ-Б', 'К', 0, 0, 0, 0);
)SQL";

const QString kNoDevices = QStringLiteral("Не возможно добавить распределительное устройство!\n Нет защитных устройств.");
const QString kNoMark =
    QStringLiteral("Не возможно добавить распределительное устройство!\n Не определена марка защитного устройства.");
const QString kOneSection = QStringLiteral("Может быть установлено не более одной панели с секционным выключателем");

}  // namespace

class TestShieldsUnit : public QObject, StructureEditorFixture {
    Q_OBJECT

    TAShieldsUnitForm* editor() { return AShieldsUnitForm; }
    // Messages asked by the running test ("caption|text").
    int asked_ = 0;
    QStringList messages() { return script_->Messages().mid(asked_); }

    // Switchgear k: CountShields, CountInShield, isSection and its panels
    // "board:purpose:input" at positions 0, 1, …
    void kpy(int k, int countIn, bool section, const QStringList& panels)
    {
        exec(QStringLiteral("DELETE FROM EShields WHERE Parent_Kpy = %1").arg(k));
        exec(QStringLiteral("UPDATE EKpy SET CountShields = %2, CountInShield = %3, isSection = %4, isError = 0 "
                            "WHERE id = %1")
                 .arg(k)
                 .arg(panels.size())
                 .arg(countIn)
                 .arg(section ? 1 : 0));
        for (int i = 0; i < panels.size(); ++i) {
            const QStringList f = panels[i].split(':');
            exec(QStringLiteral("INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, IndexInShield, "
                                "idShield, TableNameShield, PurposeShield, isSectionShield) VALUES "
                                "(%1, (SELECT Name FROM ElBox WHERE id = %3), %2, %4, %6, %3, 'ElBox', %5, %7)")
                     .arg(k * 100 + i)
                     .arg(k)
                     .arg(f[0])
                     .arg(i)
                     .arg(f[1])
                     .arg(f[2])
                     .arg(f[1] == "2" ? 1 : 0));
        }
    }
    // "board:purpose:input" of switchgear k in position order; positions
    // that are not 0 … n-1 show as "@position".
    QStringList panels(int k)
    {
        QStringList list;
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT idShield, PurposeShield, IndexInShield, IndexShield FROM EShields "
                                       "WHERE Parent_Kpy = %1 ORDER BY IndexShield")
                            .arg(k),
                        QStringLiteral("Тест."));
        int expected = 0;
        while (q.Step()) {
            QString text = QStringLiteral("%1:%2:%3").arg(q.ColumnInt64(0)).arg(q.ColumnInt64(1)).arg(q.ColumnInt64(2));
            if (q.ColumnInt64(3) != expected)
                text += QStringLiteral("@%1").arg(q.ColumnInt64(3));
            list << text;
            ++expected;
        }
        return list;
    }
    // CountShields, CountInShield, isSection, isError of switchgear k.
    QString counts(int k)
    {
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT CountShields, CountInShield, isSection, isError FROM EKpy WHERE id = %1").arg(k),
                        QStringLiteral("Тест."));
        return q.Step() ? QStringLiteral("%1 %2 %3 %4")
                              .arg(q.ColumnInt64(0))
                              .arg(q.ColumnInt64(1))
                              .arg(q.ColumnInt64(2))
                              .arg(q.ColumnInt64(3))
                        : QString();
    }
    static TTreeNode* recordNode(TTreeView* tree, int id, const QString& table)
    {
        for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
                return n;
        return nullptr;
    }
    // FormBase shows switchgear k, as the user selects it.
    void showKpy(int k)
    {
        FormBase->show();
        TTreeNode* node = recordNode(FormBase->TreeView1, k, "EKpy");
        QVERIFY(node);
        FormBase->TreeView1->SetSelected(nullptr);
        node->Select();
        QVERIFY(FormBase->cxVerticalG->RowByCaption("Устройство КРУ"));
    }
    // Opens the editor on switchgear k from FormBase's "Устройство КРУ" and
    // runs the steps while it shows.
    void openEditor(int k, const std::function<void()>& steps)
    {
        showKpy(k);
        bool ran = false;
        script_->AnswerModal([&](QWidget* window) {
            ran = window == editor();
            steps();
            return int(mrCancel);
        });
        FormBase->OnKpyStructureClick();
        QVERIFY(ran);
    }
    TTreeNode* panel(int i) { return editor()->TreeView->GetFirstNode()->Item(i); }
    QStringList treeTexts()
    {
        QStringList list;
        for (int i = 0; i < editor()->TreeView->GetFirstNode()->Count(); ++i)
            list << panel(i)->Text();
        return list;
    }
    // FormBase's "РУ  n" rows as "caption=value".
    static QStringList panelRows()
    {
        QStringList list;
        TcxCustomRow* device = FormBase->cxVerticalG->RowByCaption("Устройство КРУ");
        for (int i = 0; device && i < device->Count(); ++i)
            list << device->Rows(i)->Caption() + '=' + static_cast<TcxEditorRow*>(device->Rows(i))->Value();
        return list;
    }
    TcxEditorRow* purposeRow()
    {
        return dynamic_cast<TcxEditorRow*>(editor()->cxVerticalGrid->RowByCaption("Назначение панели"));
    }
    // The user picks item n of the purpose combo of panel i.
    void pickPurpose(int i, int n)
    {
        panel(i)->Select();
        TcxEditorRow* row = purposeRow();
        QVERIFY(row);
        TcxVerticalGrid* grid = editor()->cxVerticalGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->ButtonRect(row).center());
        QVERIFY(grid->ListOpen());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->ListItemRect(n).center());
    }
    // "Добавить новое устройство" with board b chosen in the chooser; whether
    // the chooser was still showing after its "OK".
    bool addPanel(int board, const QString& refusal = QString())
    {
        bool open = false;
        script_->AnswerModal([&](QWidget*) {
            TTreeNode* node = recordNode(ShieldsForm->TreeView1, board, "ElBox");
            if (!node)
                return int(mrCancel);
            node->Select();
            if (!refusal.isEmpty())
                script_->Answer(mrOk);
            QTest::mouseClick(ShieldsForm->Button1, Qt::LeftButton);
            open = ShieldsForm->isVisible();
            return int(open ? mrCancel : mrOk);
        });
        QTest::mouseClick(editor()->Button3, Qt::LeftButton);
        return open;
    }

private slots:
    void initTestCase() { Start(kBase); }
    void cleanupTestCase() { Stop(); }
    void init() { asked_ = script_->Messages().size(); }
    void cleanup()
    {
        FormBase->hide();
        editor()->hide();
        QCOMPARE(script_->Pending(), 0);
    }

    void window()
    {
        QCOMPARE(editor()->Caption(), QString("Структура комплектных распределительных устройств "));
        QCOMPARE(editor()->minimumSize(), QSize(250, 250));
        QCOMPARE(editor()->size(), QSize(580, 430));
        QStringList hints;
        for (QToolButton* b : {editor()->Button3, editor()->ToolButton6, editor()->ToolButton7, editor()->ToolButton9,
                               editor()->ToolButton2})
            hints << b->toolTip();
        QCOMPARE(hints, QStringList({"Добавить новое устройство", "Удалить устройство", "Переместить вниз",
                                     "Переместить вверх", "Структура щита"}));
        QCOMPARE(editor()->Button2->text(), QString("Выход"));
        QCOMPARE(TAShieldsUnitForm::HelpContext, 1009);
        QCOMPARE(editor()->cxVerticalGrid->HeaderWidth(), editor()->cxVerticalGrid->width() / 2);
        kpy(2, 0, false, {});
        openEditor(2, [&] {
            QCOMPARE(PFider->HostMode, 1);
            // A lone root shows as a group.
            QCOMPARE(editor()->TreeView->ImageIndexOf(editor()->TreeView->GetFirstNode()), 1);
        });
        QCOMPARE(PFider->HostMode, 2);
    }

    void addPanel_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("countsAfter");
        const QStringList three = {"11:1:0", "12:0:-1", "12:0:-1"};
        QTest::newRow("line board") << 17 << QString() << (three + QStringList{"17:0:-1"}) << "4 1 0 0";
        QTest::newRow("sectional board") << 13 << QString() << (three + QStringList{"13:2:-1"}) << "4 1 1 0";
        QTest::newRow("no feeder") << 14 << kNoDevices << three << "3 1 0 0";
        QTest::newRow("no device mark") << 15 << kNoMark << three << "3 1 0 0";
    }
    void addPanel()
    {
        QFETCH(int, board);
        QFETCH(QString, refusal);
        kpy(1, 1, false, {"11:1:0", "12:0:-1", "12:0:-1"});
        openEditor(1, [&] {
            QCOMPARE(addPanel(board, refusal), !refusal.isEmpty());
            if (refusal.isEmpty()) {
                QCOMPARE(treeTexts().size(), 4);
                QVERIFY(panel(3)->Selected());
                QCOMPARE(panel(3)->Data<RecData>()->ParentId, 1);
                QCOMPARE(panelRows().last(), "РУ  3=" + panel(3)->Text());
            } else {
                QCOMPARE(messages(), QStringList({"|" + refusal}));
                QCOMPARE(script_->Asked().last().icon, Dialogs::mtWarning);
                QCOMPARE(treeTexts().size(), 3);
                QCOMPARE(panelRows().size(), 3);
            }
        });
        QTEST(panels(1), "after");
        QTEST(counts(1), "countsAfter");
    }

    // Guards the one-section rule and the read-only purpose of a sectional panel.
    void sectionalPanel()
    {
        kpy(1, 1, true, {"11:1:0", "13:2:-1", "12:0:-1"});
        openEditor(1, [&] {
            QVERIFY(addPanel(16, kOneSection));
            QCOMPARE(messages().last(), "|" + kOneSection);
            panel(1)->Select();
            QCOMPARE(purposeRow()->Value(), QString("Секционная"));
            QVERIFY(purposeRow()->EditProperties()->ReadOnly);
            QCOMPARE(purposeRow()->EditProperties()->Kind, TcxEditorKind::Text);
            panel(0)->Select();
            QCOMPARE(purposeRow()->Value(), QString("Вводная"));
            QCOMPARE(purposeRow()->EditProperties()->Items, QStringList({"Линейная", "Вводная"}));
            // The board's own rows follow.
            QVERIFY(editor()->cxVerticalGrid->RowByCaption("Устройство"));
            panel(1)->Select();
            QTest::mouseClick(editor()->ToolButton6, Qt::LeftButton);
        });
        QCOMPARE(panels(1), QStringList({"11:1:0", "12:0:-1"}));
        QCOMPARE(counts(1), QString("2 1 0 0"));
    }

    void deleteKeepsOrder()
    {
        kpy(2, 2, true, {"11:1:0", "12:0:-1", "13:2:-1", "11:1:1"});
        openEditor(2, [&] {
            panel(1)->Select();
            QTest::mouseClick(editor()->ToolButton6, Qt::LeftButton);
            QCOMPARE(treeTexts(), QStringList({"Ввод-1", "Секция-1", "Ввод-1"}));
            QCOMPARE(panelRows(), QStringList({"РУ  0=Ввод-1", "РУ  1=Секция-1", "РУ  2=Ввод-1"}));
        });
        QCOMPARE(panels(2), QStringList({"11:1:0", "13:2:-1", "11:1:1"}));
        QCOMPARE(counts(2), QString("3 2 1 0"));
        // Deleting the first input lowers the input count; the input left is number 0.
        openEditor(2, [&] {
            panel(0)->Select();
            QTest::mouseClick(editor()->ToolButton6, Qt::LeftButton);
        });
        QCOMPARE(panels(2), QStringList({"13:2:-1", "11:1:0"}));
        QCOMPARE(counts(2), QString("2 1 1 0"));
    }

    // Guards a refused write: the delete is one transaction, nothing of it stays.
    void failedDeleteChangesNothing()
    {
        kpy(2, 1, false, {"11:1:0", "12:0:-1", "17:0:-1"});
        exec("CREATE TRIGGER refuse BEFORE UPDATE ON EKpy BEGIN SELECT RAISE(ABORT, 'refused'); END");
        openEditor(2, [&] {
            panel(1)->Select();
            script_->Answer(mrOk);
            QTest::mouseClick(editor()->ToolButton6, Qt::LeftButton);
            QCOMPARE(script_->Asked().last().caption, QString("Ошибка"));
            QCOMPARE(treeTexts(), QStringList({"Ввод-1", "Линия-1", "Линия-2"}));
        });
        exec("DROP TRIGGER refuse");
        QCOMPARE(panels(2), QStringList({"11:1:0", "12:0:-1", "17:0:-1"}));
        QCOMPARE(counts(2), QString("3 1 0 0"));
    }

    void purposes()
    {
        // Without a sectional panel one input: a second "Вводная" is reset silently.
        kpy(1, 1, false, {"11:1:0", "11:0:-1", "17:0:-1"});
        openEditor(1, [&] {
            pickPurpose(1, 1);
            QCOMPARE(purposeRow()->Value(), QString("Линейная"));
            QVERIFY(purposeRow()->EditProperties()->ReadOnly);
            QCOMPARE(editor()->cxVerticalGrid->FocusedRow()->Caption(), QString("Свойство РУ"));
            QVERIFY(messages().isEmpty());
            // A board without input feeder is refused with a message.
            script_->Answer(mrOk);
            pickPurpose(2, 1);
            QCOMPARE(messages(), QStringList({"|Панель не имеет вводного устройства"}));
            QCOMPARE(purposeRow()->Value(), QString("Линейная"));
        });
        QCOMPARE(panels(1), QStringList({"11:1:0", "11:0:-1", "17:0:-1"}));
        QCOMPARE(counts(1), QString("3 1 0 0"));

        // With a sectional panel two inputs, numbered in panel order.
        kpy(1, 1, true, {"11:0:-1", "13:2:-1", "11:1:0"});
        openEditor(1, [&] { pickPurpose(0, 1); });
        QCOMPARE(panels(1), QStringList({"11:1:0", "13:2:-1", "11:1:1"}));
        QCOMPARE(counts(1), QString("3 2 1 0"));
        // Back to "Линейная": the other input becomes number 0.
        openEditor(1, [&] { pickPurpose(0, 0); });
        QCOMPARE(panels(1), QStringList({"11:0:-1", "13:2:-1", "11:1:0"}));
        QCOMPARE(counts(1), QString("3 1 1 0"));
        // A line panel set to "Линейная" again gives back no input.
        openEditor(1, [&] { pickPurpose(0, 0); });
        QCOMPARE(counts(1), QString("3 1 1 0"));
    }

    // Fault guarded: a typed text that is no purpose stayed in the row
    // without the purpose rules. Typed, a purpose gives what its pick gives;
    // any other text is put back and stores nothing.
    void typedPurpose_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("item");  // −1: a text that is none of the items
        QTest::addColumn<QString>("typed");
        QTest::newRow("a line panel made an input") << 0 << 1 << "Вводная";
        QTest::newRow("an input made a line panel") << 2 << 0 << "Линейная";
        QTest::newRow("unknown purpose") << 0 << -1 << "Вводной";
    }
    void typedPurpose()
    {
        QFETCH(int, panel);
        QFETCH(int, item);
        QFETCH(QString, typed);
        // What the editor shows after the input, and what is stored.
        TypedCombo::CheckRuns(
            [&](TypedCombo::Input input) {
                kpy(1, 1, true, {"11:0:-1", "13:2:-1", "11:1:0"});
                QStringList state;
                openEditor(1, [&] {
                    this->panel(panel)->Select();
                    TypedCombo::Give(editor()->cxVerticalGrid, purposeRow(), input, item, typed);
                    state = TypedCombo::Rows(editor()->cxVerticalGrid) + treeTexts();
                });
                return state + panels(1) << counts(1) << messages();
            },
            item);
    }

    void moves()
    {
        kpy(1, 2, true, {"11:1:0", "13:2:-1", "11:1:1", "12:0:-1"});
        openEditor(1, [&] {
            // The first up and the last down change nothing.
            panel(0)->Select();
            QTest::mouseClick(editor()->ToolButton9, Qt::LeftButton);
            panel(3)->Select();
            QTest::mouseClick(editor()->ToolButton7, Qt::LeftButton);
            QCOMPARE(panels(1), QStringList({"11:1:0", "13:2:-1", "11:1:1", "12:0:-1"}));
            // The second input moves up past the section, then past the first input.
            panel(2)->Select();
            QTest::mouseClick(editor()->ToolButton9, Qt::LeftButton);
            QVERIFY(panel(1)->Selected());
            QTest::mouseClick(editor()->ToolButton9, Qt::LeftButton);
            QVERIFY(panel(0)->Selected());
            QCOMPARE(treeTexts(), QStringList({"Ввод-1", "Ввод-1", "Секция-1", "Линия-1"}));
            QCOMPARE(panelRows(), QStringList({"РУ  0=Ввод-1", "РУ  1=Ввод-1", "РУ  2=Секция-1", "РУ  3=Линия-1"}));
            panel(3)->Select();
            QTest::mouseClick(editor()->ToolButton9, Qt::LeftButton);
        });
        // The first-standing input panel carries input number 0.
        QCOMPARE(panels(1), QStringList({"11:1:0", "11:1:1", "12:0:-1", "13:2:-1"}));
        TSqlStatement q(MainData->Database1->Handle(),
                        "SELECT id FROM EShields WHERE Parent_Kpy = 1 ORDER BY IndexShield", "Тест.");
        QList<qint64> ids;
        while (q.Step())
            ids << q.ColumnInt64(0);
        QCOMPARE(ids, (QList<qint64>{102, 100, 103, 101}));
    }

    void exitRunsTheCheck()
    {
        kpy(1, 2, true, {"13:2:-1", "11:1:0", "11:1:1"});
        openEditor(1, [&] {
            script_->Answer(mrOk);
            QTest::mouseClick(editor()->Button2, Qt::LeftButton);
            QVERIFY(!editor()->isVisible());
        });
        QCOMPARE(messages(), QStringList({"Ошибка|Не правильное расположение РУ с секционным выключателем"}));
        QCOMPARE(counts(1), QString("3 2 1 1"));
    }

    void renumbering()
    {
        // Panels at 0, 2, 3 of four: 0, 1, 2 in their order, the grid's rows too.
        kpy(1, 1, false, {"11:1:0", "12:0:-1", "17:0:-1", "12:0:-1"});
        exec("DELETE FROM EShields WHERE id = 101");
        showKpy(1);
        editor()->RenumberKpyPanels(FormBase->cxVerticalG, 1);
        QCOMPARE(panels(1), QStringList({"11:1:0", "17:0:-1", "12:0:-1"}));
        QCOMPARE(panelRows(), QStringList({"РУ  0=Ввод-1", "РУ  1=Линия-2", "РУ  2=Линия-1"}));
        // Guards the search above a gap: panels at 0 and 1 with CountShields 3 end unchanged.
        kpy(2, 1, false, {"11:1:0", "12:0:-1"});
        exec("UPDATE EKpy SET CountShields = 3 WHERE id = 2");
        editor()->RenumberAllDevices();
        QCOMPARE(panels(2), QStringList({"11:1:0", "12:0:-1"}));
        QCOMPARE(panels(1), QStringList({"11:1:0", "17:0:-1", "12:0:-1"}));
        // A base without switchgear: nothing changes.
        exec("DELETE FROM EKpy");
        editor()->RenumberAllDevices();
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields"), 5);
        exec("INSERT INTO EKpy (id, Name, Series, CountShields, CountInShield, isSection, isError) VALUES "
             "(1, 'КРУ-А', 'К', 0, 0, 0, 0), (2, 'КРУ-Б', 'К', 0, 0, 0, 0)");
    }

    // The drawing: the panels side by side (x 20, then 20 + 100 × one
    // outgoing feeder), then the block, in the drawing window.
    void drawing()
    {
        kpy(1, 1, false, {"11:1:0", "12:0:-1"});
        openEditor(1, [&] { QTest::mouseClick(editor()->ToolButton2, Qt::LeftButton); });
        QVERIFY(DrawingShield->isVisible());
        const TPicture* picture = DrawingShield->Image1->Picture();
        QVERIFY(picture);
        // Guards the second panel wiping the first: both captions, 100 px apart.
        const int y = DrawingShield->height() / 2 - 14;
        QCOMPARE(SchemePrimitives::textAt(*picture, QPoint(20 + 55, y)), QString("Ввод-1"));
        QCOMPARE(SchemePrimitives::textAt(*picture, QPoint(120 + 55, y)), QString("Линия-1"));
        const QImage pixels = picture->Render(QRect(75, y, 40, 12));
        bool inked = false;
        for (int py = 0; py < pixels.height() && !inked; ++py)
            for (int px = 0; px < pixels.width() && !inked; ++px)
                inked = pixels.pixelColor(px, py) != Qt::white;
        QVERIFY(inked);
        DrawingShield->hide();
    }

    // Runs last: it renames board 12 and moves it to another series.
    void boardEdits()
    {
        kpy(1, 1, false, {"11:1:0", "12:0:-1"});
        openEditor(1, [&] {
            panel(1)->Select();
            TcxVerticalGrid* grid = editor()->cxVerticalGrid;
            const auto type = [grid](const QString& caption, const QString& text) {
                auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
                QVERIFY(row);
                grid->SetFocusedRow(row);
                QVERIFY(grid->ShowEdit());
                auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
                QVERIFY(editor);
                editor->setText(text);
                QTest::keyClick(editor, Qt::Key_Return);
            };
            type("Название", "Линия-Х");
            QCOMPARE(panel(1)->Text(), QString("Линия-Х"));
            QCOMPARE(recordNode(FormBase->TreeView1, 12, "ElBox")->Text(), QString("Линия-Х"));
            QCOMPARE(panelRows(), QStringList({"РУ  0=Ввод-1", "РУ  1=Линия-Х"}));
            type("Серия", "Т2");
            TTreeNode* moved = recordNode(FormBase->TreeView1, 12, "ElBox");
            QCOMPARE(moved->Parent()->Text(), QString("Т2"));
            QCOMPARE(moved->Text(), QString("Линия-Х"));
            // The editor's own tree keeps its panels as they are.
            QCOMPARE(treeTexts(), QStringList({"Ввод-1", "Линия-Х"}));
            // FormBase's selection goes back to the switchgear it showed.
            QCOMPARE(FormBase->TreeView1->Selected(), recordNode(FormBase->TreeView1, 1, "EKpy"));
        });
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElBox WHERE id = 12 AND Name = 'Линия-Х' AND Series = 'Т2'"), 1);
        // Every panel of the board, in whatever switchgear, takes the name.
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE idShield = 12 AND ShieldName <> 'Линия-Х'"), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE Parent_Kpy = 1 AND ShieldName = 'Линия-Х'"), 1);
    }
};

QTEST_MAIN(TestShieldsUnit)
#include "tst_ShieldsUnit.moc"
