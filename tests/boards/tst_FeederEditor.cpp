#include "boards/Fider.h"
#include "data/MainBaseData.h"
#include "normbase/RecDataFider.h"
#include "widgets/Image.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"
#include "support/StructureEditorFixture.h"

#include <QAction>
#include <QPushButton>

// The structure editor's feeder grid, purpose and phase rules, saving,
// moving, leaving, the structure picture and the copy, driven through the
// window over the program's normative base: box 902 whose feeders each test
// writes, box 901 beside it, and a catalogue of two breakers (only 902 has
// one pole) with their scales.
namespace {

const char* kBase = R"SQL(
DELETE FROM "ElFider";
DELETE FROM "EKpy";
DELETE FROM "EShields";
DELETE FROM "ElAutomat";
DELETE FROM "CurrentScale";
DELETE FROM "CurrentKratnostScaleKz";
DELETE FROM "CurrentScaleKz";
INSERT INTO "ElBox" ("id", "Name", "isError", "isErrorInFider") VALUES (901, 'ЩР другой', 1, 1), (902, 'ЩР тест', 1, 1);
INSERT INTO "ElAutomat" ("id", "Name", "Voltage", "NominalCurrent", "DbPoleCountEnum", "UnlinkTime", "ChoiceType",
                         "CurrentReleaseScale", "CurScale")
VALUES (901, 'ВА 3P 25', 400, 25, 3, -1, NULL, 7, 5), (902, 'ВА 1P 16', 230, 16, 1, 0.02, 1, 3, 99);
INSERT INTO "ElKnifeSwitch" ("id", "Name", "DbPoleCountEnum") VALUES (901, 'Руб 3P', 3);
INSERT INTO "CurrentScale" ("id", "Scale") VALUES (5, '16/20/25');
INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (7, 10);
INSERT INTO "CurrentScaleKz" ("id", "Scale") VALUES (3, 160);
)SQL";

const QString kOut = QStringLiteral("Отходящий");

}  // namespace

class TestFeederEditor : public QObject, StructureEditorFixture {
    Q_OBJECT

    // Feeders of box 902 as "id:position:type:poles:phase:breaker:name".
    void feeders(const QStringList& list)
    {
        exec("DELETE FROM ElFider");
        for (const QString& r : list) {
            const QStringList f = r.split(':');
            exec(QStringLiteral("INSERT INTO ElFider (id, BoxParent_index, FiderType, PoleCount, ConnectionToPhase, "
                                "SafeAutomat, IsSafeAutomat, Name, BoxParent, IsUzo, IsKnifeSwitch, IsSafeFuse) "
                                "VALUES (%1, %2, %3, %4, %5, %6, %6 <> 0, '%7', 902, 0, 0, 0)")
                     .arg(f[0], f[1], f[2], f[3], f[4], f[5], f.mid(6).join(':')));
        }
    }
    // Every stored feeder as "id:type:poles:phase:breaker:name".
    QStringList stored()
    {
        QStringList list;
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT id, FiderType, PoleCount, ConnectionToPhase, SafeAutomat, Name FROM "
                                       "ElFider ORDER BY id"),
                        QStringLiteral("Тест."));
        while (q.Step())
            list << QStringLiteral("%1:%2:%3:%4:%5:%6")
                        .arg(q.ColumnInt64(0))
                        .arg(q.ColumnInt64(1))
                        .arg(q.ColumnInt64(2))
                        .arg(q.ColumnInt64(3))
                        .arg(q.ColumnInt64(4))
                        .arg(q.Column(5).toString());
        return list;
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
    // The grid's rows in tree order as "caption=value".
    static QStringList shown()
    {
        QStringList list;
        for (int i = 0; i < grid()->RowCount(); ++i) {
            TcxCustomRow* r = grid()->RowAt(i);
            auto* e = dynamic_cast<TcxEditorRow*>(r);
            list << r->Caption() + '=' + (e ? e->Value() : QString());
        }
        return list;
    }
    // The user picks item n of a combo row with the mouse.
    void pick(const QString& caption, int n)
    {
        TcxEditorRow* r = row(caption);
        QVERIFY(r);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ButtonRect(r).center());
        QVERIFY(grid()->ListOpen());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ListItemRect(n).center());
    }
    QStringList nodes()
    {
        QStringList list;
        for (int i = 0; i < root()->Count(); ++i)
            list << root()->Item(i)->Text();
        return list;
    }
    QString lastWarning()
    {
        const Dialogs::Request& r = script_->Asked().last();
        return r.icon == Dialogs::mtWarning && r.buttons == Dialogs::mbOK ? r.caption + '|' + r.text : "?";
    }

private slots:
    void initTestCase() { Start(kBase); }
    void cleanupTestCase() { Stop(); }
    void cleanup()
    {
        PFider->hide();
        QCOMPARE(script_->Pending(), 0);
    }

    void feederGrid()
    {
        feeders({"41:0:2:3:123:901:(Отходящий-3Ф)ВА 3P 25", "42:1:-1:-1:0:0:"});
        open(902);
        click(root()->Item(0));
        QCOMPARE(shown().mid(0, 8), (QStringList{"Свойство фидера=", "Имя=(Отходящий-3Ф)ВА 3P 25",
                                                 "Назначение=Отходящий", "Количество фаз=3", "Фаза=ABC",
                                                 "Комплектация=", "Наполнение фидера=Автомат",
                                                 "Автомат=ВА 3P 25"}));
        QCOMPARE(row("Назначение")->EditProperties()->Items, (QStringList{"Вводной", "Отходящий", "Секционный"}));
        QCOMPARE(row("Наполнение фидера")->EditProperties()->Items.size(), 7);
        QVERIFY(row("Имя")->EditProperties()->ReadOnly);
        // The breaker's shown fields in table order (-1 empty), then its
        // thermal scale, release choice (empty: by multiplicity) and scale.
        TcxCustomRow* breaker = grid()->RowByCaption("Автомат");
        QVERIFY(!breaker->Expanded());
        QStringList under;
        for (int i = 0; i < breaker->Count(); ++i)
            under << breaker->Rows(i)->Caption() + '=' + static_cast<TcxEditorRow*>(breaker->Rows(i))->Value();
        auto caption = [](const char* field) { return TFormBase::FieldNameToCaption(MainData->AutomatTable, field); };
        QCOMPARE(under, (QStringList{caption("Voltage") + "=400", caption("NominalCurrent") + "=25",
                                     caption("DbPoleCountEnum") + "=3", caption("ActiveResistance") + "=",
                                     caption("InductiveResistance") + "=", caption("UnlinkTime") + "=",
                                     "Шкала уставок теплового расцепителя=16/20/25",
                                     "Выбор тока эл. магнитного расцепителя=По кратности",
                                     "Шкала кратностей эл.маг. расцепителя=10"}));
        // The window's record is under Table1 again.
        QCOMPARE(MainData->Table1->TableName(), QString("ElBox"));
        QCOMPARE(MainData->Table1->FieldByName("id")->AsInteger(), 902);
        QCOMPARE(PFider->AutomatId, 901);
        QCOMPARE(PFider->ShownFilling, QString("Автомат"));

        // A feeder saved without choices: -1 poles and phase 0 as numbers.
        click(root()->Item(1));
        QCOMPARE(shown(), (QStringList{"Свойство фидера=", "Имя=", "Назначение=", "Количество фаз=-1", "Фаза=0",
                                       "Комплектация=", "Наполнение фидера="}));
        // A pending new feeder: empty values, no device rows.
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QCOMPARE(shown(), (QStringList{"Свойство фидера=", "Имя=", "Назначение=", "Количество фаз=", "Фаза=",
                                       "Комплектация=", "Наполнение фидера="}));
    }

    void purposeRefused_data()
    {
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("message");
        const QString beforeSecond =
            "Перед установкой второго вводного устройства необходимо установить секционный выключатель";
        QTest::newRow("second input without a sectional switch")
            << QStringList{"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:Гр"} << 1 << 0 << beforeSecond;
        // The stored input counts even when it is the edited feeder.
        QTest::newRow("the stored input itself") << QStringList{"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:Гр"} << 0 << 0
                                                 << beforeSecond;
        QTest::newRow("second sectional switch")
            << QStringList{"40:0:1:3:123:0:Ввод", "41:1:3:3:123:0:Секц", "42:2:2:3:123:0:Гр"} << 2 << 2
            << "Может быть установлено не более одно секционного выключателя";
        QTest::newRow("third input")
            << QStringList{"40:0:1:3:123:0:Ввод", "41:1:3:3:123:0:Секц", "42:2:1:3:123:0:Ввод 2", "43:3:2:3:123:0:Гр"}
            << 3 << 0 << "Можно установить не более двух вводных устройств";
        QTest::newRow("single-pole second input")
            << QStringList{"40:0:3:3:123:0:Секц", "41:1:1:3:123:0:Ввод", "42:2:2:1:1:0:Гр"} << 2 << 0
            << "Установлено вводное устройство для трехфазной сети, второе  вводное устройство должно быть трехфазным";
        QTest::newRow("single-pole sectional switch")
            << QStringList{"40:0:1:3:123:0:Ввод", "42:1:2:1:1:0:Гр"} << 1 << 2
            << "Установлено вводное устройство для трехфазной сети, секционный выключатель также должен быть "
               "трехфазным";
    }
    void purposeRefused()
    {
        QFETCH(QStringList, board);
        QFETCH(int, edited);
        QFETCH(int, item);
        QFETCH(QString, message);
        feeders(board);
        open(902);
        click(root()->Item(edited));
        const QString node = root()->Item(edited)->Text();
        const QStringList before = stored();
        script_->Answer(mrOk);
        pick("Назначение", item);
        QCOMPARE(lastWarning(), "|" + message);
        QCOMPARE(value("Назначение"), kOut);
        QVERIFY(PFider->PurposeGuard);
        QCOMPARE(root()->Item(edited)->Text(), node);
        QCOMPARE(FormBase->CurrentId, 902);
        QCOMPARE(stored(), before);
    }

    void purposeKeptBySwitchgear()
    {
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:Гр"});
        exec("INSERT INTO EKpy (id, Name, CountShields, CountInShield, isSection, isError) VALUES (950, 'КРУ тест', 1, "
             "1, 0, 0); INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, IndexInShield, idShield, "
             "TableNameShield, PurposeShield, isSectionShield) VALUES (950, 'П1', 950, 0, 0, 902, 'ElBox', 1, 0)");
        open(902);
        click(root()->Item(0));
        script_->Answer(mrOk);
        pick("Назначение", 1);
        exec("DELETE FROM EKpy; DELETE FROM EShields");
        QCOMPARE(lastWarning(), QString("|Не возможно изменить назначение устройства!\n Данное устройство используется в "
                                        "комплектном распределительном устройстве - КРУ тест\n в качестве ввода."));
        QCOMPARE(value("Назначение"), QString("Вводной"));
    }

    void purposeNamesTheDevices()
    {
        // Breaker, RCD and knife switch flags together show the last set
        // that applies; the name takes both of its devices.
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:901:Гр"});
        exec("UPDATE ElFider SET IsUzo = 1, IsKnifeSwitch = 1, KnifeSwitch = 901 WHERE id = 41");
        open(902);
        click(root()->Item(1));
        QCOMPARE(value("Наполнение фидера"), QString("Рубильник + автомат"));
        QCOMPARE(grid()->RowByCaption("Наполнение фидера")->Count(), 2);
        QCOMPARE(value("Рубильник"), QString("Руб 3P"));
        pick("Назначение", 1);
        QCOMPARE(value("Имя"), QString("(Отходящий-3Ф)Руб 3P + ВА 3P 25"));
        QCOMPARE(root()->Item(1)->Text(), QString("(Отходящий-3Ф)Руб 3P + ВА 3P 25"));
        // Saved as knife switch and breaker only.
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(scalar("SELECT IsSafeAutomat * 100 + IsKnifeSwitch * 10 + IsUzo FROM ElFider WHERE id = 41"), 110);
        QCOMPARE(stored()[1], QString("41:2:3:123:901:(Отходящий-3Ф)Руб 3P + ВА 3P 25"));
    }

    void phaseRules()
    {
        // An outgoing feeder of a board with a single-pole input is on the
        // input's phase, whatever is chosen.
        feeders({"40:0:1:1:2:0:Ввод", "41:1:2:1:1:0:Гр"});
        open(902);
        click(root()->Item(1));
        pick("Фаза", 3);
        QCOMPARE(value("Фаза"), QString("B"));
        pick("Фаза", 0);
        QCOMPARE(value("Фаза"), QString("B"));
        // On a three-pole board one pole gives "A" from "ABC".
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:1:1:0:Гр"});
        open(902);
        click(root()->Item(1));
        pick("Фаза", 0);
        QCOMPARE(value("Фаза"), QString("A"));
        pick("Фаза", 3);
        QCOMPARE(value("Фаза"), QString("C"));
    }

    void phaseCountDropsTheFilling()
    {
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:901:(Отходящий-3Ф)ВА 3P 25"});
        open(902);
        click(root()->Item(1));
        pick("Количество фаз", 0);
        QCOMPARE(value("Фаза"), QString("A"));
        QCOMPARE(value("Имя"), QString("(Отходящий-1Ф)"));
        QCOMPARE(value("Наполнение фидера"), QString());
        QVERIFY(!row("Наполнение фидера")->HasValue());
        QCOMPARE(grid()->RowByCaption("Наполнение фидера")->Count(), 0);
        QVERIFY(!row("Автомат"));
        QCOMPARE(stored()[1], QString("41:2:3:123:901:(Отходящий-3Ф)ВА 3P 25"));
    }

    void phaseCountFallbackKeepsTheFilling()
    {
        feeders({"40:0:1:3:123:0:Ввод", "41:1:3:3:123:901:Секц"});
        open(902);
        click(root()->Item(1));
        script_->Answer(mrOk);
        pick("Количество фаз", 0);
        QCOMPARE(lastWarning(), QString("|Установлено вводное устройство для трехфазной сети, секционный выключатель "
                                        "также должен быть трехфазным"));
        QCOMPARE(value("Количество фаз"), QString("3"));
        QCOMPARE(value("Наполнение фидера"), QString("Автомат"));
        QCOMPARE(value("Автомат"), QString("ВА 3P 25"));
        // A refused outgoing three-pole count on a single-pole board.
        feeders({"40:0:1:1:1:0:Ввод", "41:1:2:1:1:902:Гр"});
        open(902);
        click(root()->Item(1));
        script_->Answer(mrOk);
        pick("Количество фаз", 1);
        QCOMPARE(lastWarning(), QString("|Установлен вводной выключатель для однофазной сети, отходящее устройство "
                                        "также должно быть однофазным"));
        QCOMPARE(value("Количество фаз"), QString("1"));
        QCOMPARE(value("Автомат"), QString("ВА 1P 16"));
    }

    void secondInputDemotedWithTheSave()
    {
        const QStringList board{"40:0:1:3:123:0:(Вводной-3Ф)ВА 1", "41:1:3:3:123:0:Секц",
                                "42:2:1:3:123:0:(Вводной-3Ф)ВА 2", "43:3:2:3:123:0:Гр"};
        feeders(board);
        open(902);
        click(root()->Item(1));
        pick("Назначение", 1);
        QCOMPARE(nodes()[2], QString("(Отходящий-3Ф)ВА 2"));
        QCOMPARE(stored()[2], QString("42:1:3:123:0:(Вводной-3Ф)ВА 2"));
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(stored()[1], QString("41:2:3:123:0:(Отходящий-3Ф)"));
        QCOMPARE(stored()[2], QString("42:2:3:123:0:(Отходящий-3Ф)ВА 2"));

        // Left without saving: nothing written, the node shows its name again.
        feeders(board);
        open(902);
        click(root()->Item(1));
        pick("Назначение", 1);
        click(root()->Item(3));
        QCOMPARE(stored()[1], QString("41:3:3:123:0:Секц"));
        QCOMPARE(stored()[2], QString("42:1:3:123:0:(Вводной-3Ф)ВА 2"));
        QCOMPARE(nodes()[2], QString("(Вводной-3Ф)ВА 2"));
        QCOMPARE(nodes()[1], QString("Секц"));
    }

    void saveNewFeederWithEmptyRows()
    {
        feeders({"40:0:1:3:123:0:Ввод"});
        open(902);
        click(root()->Item(0));
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(stored(), (QStringList{"40:1:3:123:0:Ввод", "41:-1:-1:0:0:"}));
        QVERIFY(!PFider->NewFiderPending);
        QVERIFY(PFider->Button3->isEnabled());
        // Leaving the saved feeder keeps it.
        click(root()->Item(0));
        QCOMPARE(rows(), (QStringList{"40:0", "41:1"}));
    }

    void inputMadeSinglePole()
    {
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:901:(Отходящий-3Ф)ВА 3P 25", "42:2:2:1:1:902:Гр 1"});
        open(902);
        click(root()->Item(0));
        pick("Количество фаз", 0);
        pick("Фаза", 2);
        QCOMPARE(value("Фаза"), QString("B"));
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(stored(), (QStringList{"40:1:1:2:0:(Вводной-1Ф)", "41:2:1:2:902:(Отходящий-1Ф)ВА 1P 16",
                                        "42:2:1:2:902:Гр 1"}));
        QCOMPARE(scalar("SELECT IsSafeAutomat FROM ElFider WHERE id = 41"), 1);
        QCOMPARE(nodes(), (QStringList{"(Вводной-1Ф)", "(Отходящий-1Ф)ВА 1P 16", "Гр 1"}));
        QVERIFY(root()->Item(0)->Selected());
        // The single-pole input's phase goes to every outgoing feeder.
        pick("Фаза", 3);
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(stored()[1].section(':', 3, 3), QString("3"));
        QCOMPARE(stored()[2].section(':', 3, 3), QString("3"));
    }

    void refusedSaveWritesNothing()
    {
        // Guards a half-written save: the cascade's refused row takes the
        // feeder's own row back with it.
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:901:Гр 1"});
        open(902);
        click(root()->Item(0));
        pick("Количество фаз", 0);
        const QStringList before = stored();
        exec("CREATE TRIGGER refuse BEFORE UPDATE ON ElFider WHEN OLD.id = 41 BEGIN SELECT RAISE(ABORT, 'refused'); "
             "END");
        script_->Answer(mrOk);
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        exec("DROP TRIGGER refuse");
        QCOMPARE(script_->Asked().last().icon, Dialogs::mtError);
        QCOMPARE(stored(), before);
    }

    void mirrorOfAnotherBoardKept()
    {
        feeders({"40:0:2:3:123:0:Гр"});
        exec("INSERT INTO ElFider (id, Name, FiderType, BoxParent, BoxParent_index) VALUES (50, 'Другой', 2, 901, 0)");
        open(902);
        click(root()->Item(0));
        showBox(901);
        QCOMPARE(mirror(FormBase->cxVerticalG), QStringList{"Фидер  0=Другой"});
        pick("Назначение", 1);
        QTest::mouseClick(PFider->Button1, Qt::LeftButton);
        QCOMPARE(stored()[0], QString("40:2:3:123:0:(Отходящий-3Ф)"));
        QCOMPARE(mirror(FormBase->cxVerticalG), QStringList{"Фидер  0=Другой"});
        QCOMPARE(mirror(ShieldsForm->cxVerticalGrid1), QStringList{"Фидер  0=(Отходящий-3Ф)"});
        QCOMPARE(FormBase->CurrentId, 901);
    }

    void moves()
    {
        feeders({"40:0:1:3:123:0:А", "41:1:2:3:123:0:Б", "42:2:2:3:123:0:В"});
        open(902);
        click(root()->Item(1));
        PFider->N4->trigger();  // "переместить вниз"
        QCOMPARE(nodes(), (QStringList{"А", "В", "Б"}));
        QCOMPARE(rows(), (QStringList{"40:0", "41:2", "42:1"}));
        QVERIFY(root()->Item(2)->Selected());
        QCOMPARE(PFider->SelectedFiderIndex, 2);
        PFider->ToolButton7->click();  // the last feeder stays
        QCOMPARE(rows(), (QStringList{"40:0", "41:2", "42:1"}));
        PFider->ToolButton9->click();
        QCOMPARE(nodes(), (QStringList{"А", "Б", "В"}));
        QCOMPARE(rows(), (QStringList{"40:0", "41:1", "42:2"}));
        // Up waits while a new feeder is pending.
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        PFider->N5->trigger();
        QCOMPARE(rows(), (QStringList{"40:0", "41:1", "42:2", "43:3"}));
        QVERIFY(root()->Item(3)->Selected());
    }

    // Fault guarded: "Выход" dropped a feeder added and not saved without a
    // word, Esc did nothing in the window, and Esc in a cell left open only
    // left the cell. Each asks «Отменить изменения?» first, Esc in a cell
    // with the same key press: «Нет» keeps the feeder and the window, «Да»
    // gives the feeder up.
    void exitDiscardsThePendingFeeder_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("Выход") << "button";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Esc in an open cell") << "cell";
    }
    void exitDiscardsThePendingFeeder()
    {
        QFETCH(QString, leave);
        feeders({"40:0:1:3:123:0:А", "41:1:2:3:123:0:Б"});
        open(902);
        click(root()->Item(0));
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QCOMPARE(rows().size(), 3);
        const auto press = [&] {
            if (leave == "button") {
                QTest::mouseClick(PFider->Button2, Qt::LeftButton);
            } else if (leave == "Esc") {
                QTest::keyClick(PFider, Qt::Key_Escape);
            } else {
                grid()->SetFocusedRow(row("Назначение"));
                QVERIFY(grid()->ShowEdit());
                QVERIFY(grid()->InplaceEditor());
                QTest::keyClick(grid()->InplaceEditor(), Qt::Key_Escape);
                QVERIFY(!grid()->EditingRow());
            }
        };
        const auto asked = script_->Asked().size();
        script_->Answer(mrNo);
        press();
        QCOMPARE(script_->Asked().size(), asked + 1);
        QCOMPARE(script_->Asked().last().text, QString("Отменить изменения?"));
        QCOMPARE(script_->Asked().last().defaultAnswer, int(mrNo));
        QVERIFY(PFider->isVisible());
        QVERIFY(PFider->NewFiderPending);
        QCOMPARE(rows().size(), 3);
        script_->Answer(mrYes);
        press();
        QCOMPARE(rows(), (QStringList{"40:0", "41:1"}));
        QCOMPARE(nodes(), (QStringList{"А", "Б"}));
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g), (QStringList{"Фидер  0=А", "Фидер  1=Б"}));
        QVERIFY(!PFider->isVisible());
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(!PFider->NewFiderPending);
    }

    void rootAfterDeletionClearsTheGrid()
    {
        feeders({"40:0:1:3:123:0:А", "41:1:2:3:123:0:Б"});
        open(902);
        click(root()->Item(1));
        PFider->N3->trigger();
        QCOMPARE(rows(), QStringList{"40:0"});
        click(root());
        QCOMPARE(grid()->RowCount(), 0);
    }

    void picture_data()
    {
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("imageWidth");
        QTest::addColumn<int>("barRight");
        QTest::addColumn<bool>("tick");
        QTest::newRow("input only: one cell") << QStringList{"40:0:1:3:123:0:Ввод"} << 682 << 662 << 105 << false;
        QTest::newRow("no input: the tick")
            << QStringList{"41:0:2:3:123:0:Гр 1", "42:1:2:3:123:0:Гр 2"} << 682 << 662 << 205 << true;
        QTest::newRow("wider than the window")
            << QStringList{"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:1", "42:2:2:3:123:0:2", "43:3:2:3:123:0:3"} << 300
            << 300 << 305 << false;
        QTest::newRow("narrower than the window")
            << QStringList{"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:1", "42:2:2:3:123:0:2", "43:3:2:3:123:0:3"} << 301
            << 281 << 305 << false;
    }
    void picture()
    {
        QFETCH(QStringList, board);
        QFETCH(int, windowWidth);
        QFETCH(int, imageWidth);
        QFETCH(int, barRight);
        QFETCH(bool, tick);
        feeders(board);
        open(902);
        DrawingShield->resize(windowWidth, 626);
        PFider->N6->trigger();
        const int y = DrawingShield->height() / 2;
        TImage* image = DrawingShield->Image1;
        QVERIFY(image->Picture());
        QCOMPARE(image->PictureSize(), QSize(imageWidth, DrawingShield->height() - 50));
        const TPicture& p = *image->Picture();
        QList<QRect> bars;
        bool ticked = false;
        bool named = false;
        for (const TDrawItem& item : p.Items()) {
            if (item.Kind == TDrawKind::dkRectangle && item.Top == y && item.Bottom == y + 6)
                bars << QRect(QPoint(item.Left, item.Top), QPoint(item.Right, item.Bottom));
            if (item.Kind == TDrawKind::dkLine && item.Points == QVector<QPoint>{{70, y}, {70, y - 50}})
                ticked = true;
            named = named || (item.Kind == TDrawKind::dkText && item.Text == "ЩР тест");
        }
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].left(), 35);
        QCOMPARE(bars[0].right(), barRight);
        QCOMPARE(ticked, tick);
        QVERIFY(named);
        // The bar is on the pixels.
        QCOMPARE(p.PixelColor(40, y), QColor(Qt::black));
        DrawingShield->hide();
        DrawingShield->resize(682, 626);
    }

    void copyOfAnOutgoingFeeder()
    {
        feeders({"40:0:1:3:123:0:Ввод", "41:1:2:3:123:0:Гр 1", "42:2:2:1:2:902:Гр 2", "43:3:3:3:123:0:Секц",
                 "44:4:2:3:123:0:Гр 4"});
        open(902);
        // Nothing for the root, an input or a sectional switch.
        for (TTreeNode* node : {root(), root()->Item(0), root()->Item(3)}) {
            click(node);
            PFider->N2->trigger();
            QCOMPARE(rows().size(), 5);
        }
        click(root()->Item(2));
        PFider->ToolButton8->click();
        QCOMPARE(rows().last(), QString("45:5"));
        QCOMPARE(stored().last(), QString("45:2:1:2:902:Гр 2"));
        QCOMPARE(root()->Count(), 6);
        QVERIFY(root()->Item(5)->Selected());
        QCOMPARE(root()->Item(5)->Text(), QString("Гр 2"));
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g).last(), QString("Фидер  5=Гр 2"));
    }

    void windowSizeAndLayout()
    {
        TPFider editor;
        QCOMPARE(editor.size(), QSize(580, 430));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(editor.Button1->height(), 25);
        QCOMPARE(editor.TreeViewFider->width(), 282);
        QCOMPARE(editor.cxVerticalGridFider->width(), 282);
        QCOMPARE(editor.cxVerticalGridFider->x(), 292);
        QCOMPARE(editor.TreeViewFider->x(), 2);
        QCOMPARE(editor.Button1->x(), 290 - 75 - 2);
        QCOMPARE(editor.Button2->x(), 292);
        QCOMPARE(editor.cxVerticalGridFider->HeaderWidth(), 141);
    }
};

QTEST_MAIN(TestFeederEditor)
#include "tst_FeederEditor.moc"
