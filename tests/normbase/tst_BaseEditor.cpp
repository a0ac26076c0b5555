// The normative-base window as an editor, driven headless over a copy of the
// shipped base whose tables the tests fill: the modes and commands, the
// grid's reactions to cell edits, "Сохранить" and "Удалить запись".
#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/GridNumberChecks.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "equipment/Wire.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/CatalogueBases.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QAction>
#include <QMenu>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const char* kFixture = R"SQL(
DELETE FROM ElAutomat; DELETE FROM ElUzo; DELETE FROM ElKnifeSwitch; DELETE FROM ElStarter; DELETE FROM ElFider;
DELETE FROM ElBox; DELETE FROM ElBlockBoard; DELETE FROM EKpy; DELETE FROM EShields; DELETE FROM ElWire;
DELETE FROM PWire; DELETE FROM ElWireMark; DELETE FROM ClimateTable; DELETE FROM CurrentScaleKz;
DELETE FROM CurrentScale; DELETE FROM EBus; DELETE FROM ElTransformer; DELETE FROM MdbLighting;
INSERT INTO MdbLighting (id, Name, Voltage, NominalPower) VALUES (1, 'Светильник', 220, 60);
INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3'), (2, 'УХЛ4');
INSERT INTO CurrentScaleKz (id, Scale) VALUES (1, 100), (2, 250);
INSERT INTO CurrentScale (id, Scale) VALUES (1, '2/3/4');
INSERT INTO ElWireMark (id, markName) VALUES (1, 'ВВГ'), (2, 'АВВГ');
INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN) VALUES
  (1, 'ВВГ 3х4', 1, 3, 0), (2, 'ВВГ 3х6', 1, 3, 0), (5, 'ВВГ 5х4', 1, 5, 0);
UPDATE ElWire SET PossibleLongCurrent = 35, SectionVein = 4, ActiveResistanceMain = 4.63,
  ReactiveResistanceMain = 0.107, ActiveResistancePEN = 4.63, ReactiveResistancePEN = 0.107, FullResistance = 9.26;
INSERT INTO PWire (id, Name, wireMark, AmountVeins) VALUES (1, 'ПВ 1х4', 1, 1);
INSERT INTO ElAutomat (id, Name, Series, Climate, NominalCurrent, Voltage, ActiveResistance, InductiveResistance)
  VALUES (3, 'ВА 16', 'S', 1, 16, 220, 0.5, 0.3), (41, 'ВА 25', 'S', 1, 25, 220, 0.5, 0.3);
INSERT INTO ElUzo (id, Name, Series) VALUES (1, 'УЗО 30', 'U');
INSERT INTO ElBox (id, Name, Series, Voltage, Inom, StrikingKz) VALUES
  (1, 'Я1', 'A', 380, 100, 10), (2, 'Я2', 'A', 380, 100, 10), (3, 'Я3', 'C', 380, 100, 10);
INSERT INTO EBus (id, Name, PossibleLongCurrent, SectionVein, ActiveResistanceMain, ReactiveResistanceMain,
  ActiveResistancePEN, ReactiveResistancePEN) VALUES (1, 'Шина', 200, 75, 0.055, 0.17, 0.055, 0.17);
UPDATE MdbLighting SET PowerCoef = 0.9, LampCount = 1;
)SQL";

}  // namespace

class TestBaseEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

    TcxVerticalGrid* grid() { return FormBase->cxVerticalG; }
    TTreeView* tree() { return FormBase->TreeView1; }
    TcxEditorRow* row(const QString& caption)
    {
        TcxCustomRow* r = grid()->RowByCaption(caption);
        return r && !r->IsCategory() ? static_cast<TcxEditorRow*>(r) : nullptr;
    }
    void sql(const QString& text) { CatalogueBases::Exec(MainData->Database1, text); }
    qint64 scalar(const QString& text) { return CatalogueBases::Scalar(MainData->Database1, text); }
    static TTreeNode* recordNode(TTreeView* t, const QString& table, int id)
    {
        for (TTreeNode* n = t->GetFirstNode(); n; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
                return n;
        return nullptr;
    }
    TTreeNode* section(const QString& table)
    {
        for (TTreeNode* n = tree()->GetFirstNode(); n; n = n->GetNext())
            if (!n->HasData() && n->Text() == TFormBase::TableNameToCaption(table))
                return n;
        return nullptr;
    }
    TTreeNode* child(TTreeNode* parent, const QString& text)
    {
        for (int i = 0; parent && i < parent->Count(); ++i)
            if (parent->Item(i)->Text() == text)
                return parent->Item(i);
        return nullptr;
    }
    void select(const QString& table, int id)
    {
        TTreeNode* n = recordNode(tree(), table, id);
        QVERIFY2(n, qPrintable(table));
        n->Select();
    }
    // The user opens the cell's editor, types the text (nothing: empties
    // it) and presses Enter.
    void type(const QString& caption, const QString& text)
    {
        TcxEditorRow* r = row(caption);
        QVERIFY2(r, qPrintable(caption));
        grid()->SetFocusedRow(r);
        QVERIFY(grid()->ShowEdit());
        auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
        QVERIFY(editor);
        // Typed as a paste: Cyrillic has no key events of its own here.
        editor->selectAll();
        editor->insert(text);
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void save() { QTest::mouseClick(FormBase->Button1, Qt::LeftButton); }
    // The rows that want a number and have none, as "Сохранить" would name them.
    QStringList missingRows()
    {
        QStringList captions;
        for (int i = 0; i < grid()->RowCount(); ++i)
            if (TcxCustomRow* r = grid()->RowAt(i); !r->IsCategory() &&
                !GridNumberChecks::MissingValue(static_cast<TcxEditorRow*>(r)).isEmpty())
                captions << r->Caption();
        return captions;
    }
    // The user gives every such row a number: a breaker's voltage by its
    // pole count (its voltage row is read-only), any other by typing.
    // All but the row `except`, which stays empty.
    void fillNeededRows(const QString& except = QString())
    {
        const QString voltage = QStringLiteral("Ном. напряжение, В");
        if (except != voltage && row("Количество полюсов") && row(voltage) && row(voltage)->Value().isEmpty())
            type("Количество полюсов", "3");
        for (const QString& caption : missingRows())
            if (caption != except)
                type(caption, "1");
        QStringList unfilled = missingRows();
        unfilled.removeAll(except);
        QCOMPARE(unfilled, QStringList());
    }
    // "Новая запись" on the table's section node.
    void compose(const QString& table)
    {
        TTreeNode* s = section(table);
        QVERIFY2(s, qPrintable(table));
        s->Select();
        FormBase->N2->trigger();
        QVERIFY(FormBase->isNewRecord);
    }

private slots:
    void initTestCase()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>([](TestRuntime& rt) {
            QFile::setPermissions(rt.Path("Base/NormaBase.mdb"), QFile::ReadOwner | QFile::WriteOwner);
        });
        QVERIFY(MainData->NormativeBaseConnected);
        FormBase->resize(1000, 1000);
        FormBase->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormBase));
    }
    void cleanupTestCase() { objects_.reset(); }
    void init()
    {
        script_ = std::make_unique<Dialogs::Script>();
        sql(QString::fromUtf8(kFixture));
        FormBase->isNewRecord = false;
        FormBase->EditMode = false;
        FormBase->RecordTyped = false;
        FormBase->RebuildPending = false;
        TFormBase::BaseChanged = false;
        TFormBase::WiresChanged = false;
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
        FormBase->cxVerticalG->ClearRows();
        if (!FormBase->isVisible())
            FormBase->show();
    }
    void cleanup()
    {
        QCOMPARE(script_->Pending(), 0);
        script_.reset();
    }

    void commandsOfTheWindow()
    {
        QStringList items;
        for (QAction* a : FormBase->PopupMenu1->actions())
            items << a->objectName() + ":" + a->text();
        QCOMPARE(items, QStringList({"N4:Удалить дубликаты", "N1:Удалить запись", "N2:Новая запись",
                                     "N3:Редактирование", "N5:Импорт оборудования"}));
        QCOMPARE(FormBase->ToolButton2->toolTip(), QString("Импорт оборудованния"));
        QCOMPARE(FormBase->ToolButton8->toolTip(), QString("Новая запись"));
        // The two buttons stand either side of the window's middle.
        FormBase->resize(800, 600);
        QTRY_COMPARE(FormBase->Button2->x(), 800 / 2 + 2);
        QCOMPARE(FormBase->Button1->x() + FormBase->Button1->width(), 800 / 2 - 2);
        QVERIFY(FormBase->TreeView1->x() + FormBase->TreeView1->width() < FormBase->cxVerticalG->x());
        FormBase->resize(1000, 1000);
        // The tool button runs the command.
        select("ElBox", 1);
        QTest::mouseClick(FormBase->ToolButton10, Qt::LeftButton);
        QVERIFY(FormBase->EditMode);
        QVERIFY(FormBase->Button1->isEnabled());
    }

    void newRecordOnGroupNodesDoesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("levelsUp");
        QTest::newRow("series") << "ElBox" << 1 << 1;
        QTest::newRow("core count") << "ElWire" << 1 << 1;
        QTest::newRow("mark") << "ElWire" << 1 << 2;
    }
    void newRecordOnGroupNodesDoesNothing()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(int, levelsUp);
        select(table, id);
        const int rows = grid()->RowCount();
        TTreeNode* group = recordNode(tree(), table, id);
        for (int i = 0; i < levelsUp; ++i)
            group = group->Parent();
        group->Select();
        FormBase->N2->trigger();
        QVERIFY(!FormBase->isNewRecord);
        QVERIFY(!FormBase->Button1->isEnabled());
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(rows > 0);
    }

    void composingAndLeavingANewRecord()
    {
        compose("ElAutomat");
        QVERIFY(FormBase->Button1->isEnabled());
        for (const char* caption : {"Название", "Серия", "Ном. ток, А", "Климатическое исполнение"})
            QCOMPARE(row(caption)->Value(), QString());
        // "Выход" hides the window and keeps what is composed; nothing
        // typed, nothing is asked.
        QTest::mouseClick(FormBase->Button2, Qt::LeftButton);
        QVERIFY(!FormBase->isVisible());
        FormBase->show();
        QVERIFY(FormBase->isNewRecord);
        // A cell edit while composing is no edit of a stored record.
        type("Ном. ток, А", "40");
        QVERIFY(!FormBase->EditMode);
        QCOMPARE(row("Ном. ток, А")->Value(), QString("40"));
        // Another node drops it, asked first; the table is unchanged.
        script_->Answer(mrYes);
        select("ElAutomat", 3);
        QCOMPARE(script_->Messages(), QStringList{FormBase->windowTitle() + "|Отменить изменения?"});
        QVERIFY(!FormBase->isNewRecord);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat"), 2);
        // A cell edit of a shown record enters the edit mode.
        type("Ном. ток, А", "20");
        QVERIFY(FormBase->EditMode);
        QVERIFY(FormBase->Button1->isEnabled());
        QCOMPARE(scalar("SELECT NominalCurrent FROM ElAutomat WHERE id = 3"), 16);
        script_->Answer(mrYes);
        select("ElAutomat", 41);
    }

    // Fault guarded: a record typed and not saved was dropped without a word
    // when another node was selected or «Выход» pressed, and Esc did nothing
    // in the window; Esc in a cell left open only left the cell. Each asks
    // «Отменить изменения?» first (Esc in a cell with the same key press):
    // «Нет» keeps the record, its node selected and the window; «Да» gives it
    // up, the base as it was.
    void aTypedRecordIsAskedForBeforeItIsGivenUp_data()
    {
        QTest::addColumn<bool>("composed");
        QTest::addColumn<QString>("leave");
        for (const bool composed : {false, true}) {
            const char* record = composed ? "new record, " : "edited record, ";
            for (const char* leave : {"another node", "Выход", "Esc", "Esc in an open cell"})
                QTest::newRow(qPrintable(QString(record) + leave)) << composed << QString(leave);
        }
    }
    void aTypedRecordIsAskedForBeforeItIsGivenUp()
    {
        QFETCH(bool, composed);
        QFETCH(QString, leave);
        if (composed)
            compose("ElAutomat");
        else
            select("ElAutomat", 3);
        TTreeNode* shown = tree()->Selected();
        type("Ном. ток, А", "40");
        QVERIFY(FormBase->Button1->isEnabled());
        const auto press = [&] {
            if (leave == "another node") {
                TTreeNode* other = recordNode(tree(), "ElAutomat", 41);
                tree()->scrollToItem(other);
                QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(other).center());
            } else if (leave == "Выход") {
                QTest::mouseClick(FormBase->Button2, Qt::LeftButton);
            } else if (leave == "Esc") {
                QTest::keyClick(FormBase, Qt::Key_Escape);
            } else {
                grid()->SetFocusedRow(row("Название"));
                QVERIFY(grid()->ShowEdit());
                QTest::keyClick(grid()->InplaceEditor(), Qt::Key_Escape);
                QVERIFY(!grid()->EditingRow());
            }
        };
        script_->Answer(mrNo);
        press();
        QCOMPARE(script_->Messages(), QStringList{FormBase->windowTitle() + "|Отменить изменения?"});
        QCOMPARE(script_->Asked().last().defaultAnswer, int(mrNo));
        QVERIFY(FormBase->isVisible());
        QCOMPARE(tree()->Selected(), shown);
        // The press's own selection is put back once its event is done.
        QTRY_VERIFY(shown->isSelected());
        QCOMPARE(row("Ном. ток, А")->Value(), QString("40"));
        QCOMPARE(FormBase->isNewRecord, composed);
        QVERIFY(FormBase->Button1->isEnabled());

        script_->Answer(mrYes);
        press();
        QCOMPARE(script_->Messages().size(), 2);
        QCOMPARE(FormBase->isVisible(), leave == "another node");
        QVERIFY(!FormBase->isNewRecord);
        QVERIFY(!FormBase->RecordTyped);
        QVERIFY(!FormBase->Button1->isEnabled());
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat"), 2);
        QCOMPARE(scalar("SELECT NominalCurrent FROM ElAutomat WHERE id = 3"), 16);
        if (leave == "another node")
            QCOMPARE(row("Название")->Value(), QString("ВА 25"));
        else if (!composed)
            QCOMPARE(row("Ном. ток, А")->Value(), QString("16"));
        else
            QCOMPARE(grid()->RowCount(), 0);
        FormBase->show();
    }

    // Fault guarded: a core count outside 1…5 was clamped (7 → 5, 0 → 1,
    // an emptied cell → 2) without a word.
    // Fault guarded (thin cores): a range of thin cores widened to 5 went
    // unnoticed, the save refusing only the sum of the cores. A refused
    // entry does not light «Сохранить» (it did: the cell's edit lit it).
    void coreCountOutsideACableIsRefused_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // empty: refused, the row keeps its count
        const QString cores = QStringLiteral("Количество жил");
        const QString thin = QStringLiteral("Количество тонких жил");
        QTest::newRow("7") << cores << "7" << "";
        QTest::newRow("0") << cores << "0" << "";
        QTest::newRow("-3") << cores << "-3" << "";
        QTest::newRow("empty") << cores << "" << "";
        QTest::newRow("2,5") << cores << "2,5" << "";
        QTest::newRow("5") << cores << "5" << "5";
        QTest::newRow("1") << cores << "1" << "1";
        // A cable has at most five cores, at least one of them a main one.
        QTest::newRow("thin 5") << thin << "5" << "";
        QTest::newRow("thin -1") << thin << "-1" << "";
        QTest::newRow("thin 4") << thin << "4" << "4";
    }
    void coreCountOutsideACableIsRefused()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        select("ElWire", 1);
        const QString held = row(caption)->Value();
        if (shown.isEmpty())
            script_->Answer(mrOk);
        type(caption, typed);
        QCOMPARE(row(caption)->Value(), shown.isEmpty() ? held : shown);
        if (shown.isEmpty()) {
            QCOMPARE(script_->Messages().size(), 1);
            QVERIFY2(script_->Messages()[0].startsWith("|«" + caption + "»: "), qPrintable(script_->Messages()[0]));
        }
        QCOMPARE(FormBase->Button1->isEnabled(), !shown.isEmpty());
        QCOMPARE(FormBase->RecordTyped, !shown.isEmpty());
        FormBase->RecordTyped = false;
    }

    // Fault guarded: «0», «-5» or an emptied cell in a row with a number
    // check became the check's default («1», or «0») without a word, and
    // «Сохранить» stored it. Each text is typed into the record of ВА 16
    // (16 A, contacts 0,5 mOhm) and saved; the base keeps the old value of
    // a refused text.
    void numberRowsRefuseWhatTheirCheckWouldReset_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // SQL of the field ×10 after the save
        QTest::addColumn<qint64>("tenfold");  // -1: refused (the old value stays)
        const QString current = QStringLiteral("Ном. ток, А");
        const QString contacts = QStringLiteral("Активное сопротивление контактов, мОм");
        const QString currentSql = QStringLiteral("NominalCurrent");
        const QString contactsSql = QStringLiteral("ActiveResistance");
        for (const char* refused : {"0", "-5", "", "1e9", "12x", "1,2,3"})
            QTest::addRow("current «%s»", refused) << current << QString::fromUtf8(refused) << currentSql << qint64(-1);
        QTest::newRow("current «18.5»") << current << "18.5" << currentSql << qint64(185);
        QTest::newRow("current «18,5»") << current << "18,5" << currentSql << qint64(185);
        QTest::newRow("current « 5 »") << current << " 5 " << currentSql << qint64(50);
        QTest::newRow("contacts «-0,1»") << contacts << "-0,1" << contactsSql << qint64(-1);
        QTest::newRow("contacts «»") << contacts << "" << contactsSql << qint64(-1);
        QTest::newRow("contacts «0»") << contacts << "0" << contactsSql << qint64(0);
    }
    void numberRowsRefuseWhatTheirCheckWouldReset()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(qint64, tenfold);
        sql("UPDATE ElAutomat SET ActiveResistance = 0.5 WHERE id = 3");
        select("ElAutomat", 3);
        const QString held = row(caption)->Value();
        const qint64 before = scalar(QString("SELECT %1 * 10 FROM ElAutomat WHERE id = 3").arg(stored));
        const bool refused = tenfold < 0;
        if (refused)
            script_->Answer(mrOk);
        type(caption, typed);
        if (refused) {
            QCOMPARE(script_->Messages().size(), 1);
            QVERIFY2(script_->Messages()[0].startsWith("|«" + caption + "»: "), qPrintable(script_->Messages()[0]));
            QCOMPARE(row(caption)->Value(), held);
        }
        FormBase->EditMode = true;
        FormBase->Button1->setEnabled(true);
        save();
        QCOMPARE(scalar(QString("SELECT %1 * 10 FROM ElAutomat WHERE id = 3").arg(stored)),
                 refused ? before : tenfold);
    }

    // Fault guarded: «Допустимый длит. ток, А» and the cores' resistance
    // took «99999999999999999999999» and «Сохранить» stored 1e+23; the
    // whole-number current took «18,5», which «Сохранить» then refused as
    // «Введите цифровое значение», naming neither the field nor the text.
    // Each text is typed into the cable ВВГ 3х4 (35 A, 4,63 mOhm/m) or the
    // breaker ВА 16 (16 A) and saved: a refused one is named with its field
    // where it is typed, and the base keeps the old value.
    void catalogueNumbersKeepToWhatADeviceHas_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("hundredfold");  // stored × 100; -1: refused
        QTest::addColumn<QString>("refusal");     // the refusal after «caption»: "typed"
        const QString current = QStringLiteral("Допустимый длит. ток, А");
        const QString resistance = QStringLiteral("Активное сопротивление основных жил, мОм/м");
        const QString rated = QStringLiteral("Ном. ток, А");
        const QString huge = QStringLiteral("99999999999999999999999");
        const QString outside = QStringLiteral("вне допустимого");
        QTest::newRow("current 10^23") << "ElWire" << 1 << current << "PossibleLongCurrent" << huge << qint64(-1)
                                       << outside;
        QTest::newRow("current 1e23") << "ElWire" << 1 << current << "PossibleLongCurrent" << "1e23" << qint64(-1)
                                      << "не является целым числом";
        QTest::newRow("current 18,5") << "ElWire" << 1 << current << "PossibleLongCurrent" << "18,5" << qint64(-1)
                                      << "не является целым числом";
        QTest::newRow("current empty") << "ElWire" << 1 << current << "PossibleLongCurrent" << "" << qint64(-1)
                                       << "значение не введено";
        QTest::newRow("current 10 001") << "ElWire" << 1 << current << "PossibleLongCurrent" << "10001"
                                        << qint64(-1) << outside;
        QTest::newRow("current 10 000") << "ElWire" << 1 << current << "PossibleLongCurrent" << "10000"
                                        << qint64(1000000) << "";
        QTest::newRow("current 40") << "ElWire" << 1 << current << "PossibleLongCurrent" << "40" << qint64(4000) << "";
        QTest::newRow("resistance 10^23") << "ElWire" << 1 << resistance << "ActiveResistanceMain" << huge
                                          << qint64(-1) << outside;
        QTest::newRow("resistance 1e23") << "ElWire" << 1 << resistance << "ActiveResistanceMain" << "1e23"
                                         << qint64(-1) << "не является числом";
        QTest::newRow("resistance empty") << "ElWire" << 1 << resistance << "ActiveResistanceMain" << ""
                                          << qint64(-1) << "значение не введено";
        QTest::newRow("resistance 100,5") << "ElWire" << 1 << resistance << "ActiveResistanceMain" << "100,5"
                                          << qint64(-1) << outside;
        QTest::newRow("resistance 4,61") << "ElWire" << 1 << resistance << "ActiveResistanceMain" << "4,61"
                                         << qint64(461) << "";
        QTest::newRow("breaker 6300 A") << "ElAutomat" << 3 << rated << "NominalCurrent" << "6300" << qint64(630000)
                                        << "";
        QTest::newRow("breaker 10^23 A") << "ElAutomat" << 3 << rated << "NominalCurrent" << huge << qint64(-1)
                                         << outside;
        QTest::newRow("breaker 1e23 A") << "ElAutomat" << 3 << rated << "NominalCurrent" << "1e23" << qint64(-1)
                                        << "не является числом";
        // Fault guarded: the contacts' upper end of 100 mOhm refused what a
        // small device has (a 2 A fuse of the shipped catalogue: 750 mOhm).
        const QString contacts = QStringLiteral("Активное сопротивление контактов, мОм");
        QTest::newRow("breaker contacts 750 mOhm") << "ElAutomat" << 3 << contacts << "ActiveResistance" << "750"
                                                   << qint64(75000) << "";
        QTest::newRow("breaker contacts 10 001 mOhm") << "ElAutomat" << 3 << contacts << "ActiveResistance"
                                                      << "10001" << qint64(-1) << outside;
    }
    void catalogueNumbersKeepToWhatADeviceHas()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, hundredfold);
        QFETCH(QString, refusal);
        const QString stored = QString("SELECT CAST(ROUND(%1 * 100) AS INTEGER) FROM %2 WHERE id = %3").arg(field, table).arg(id);
        const qint64 before = scalar(stored);
        select(table, id);
        const QString held = row(caption)->Value();
        const bool refused = hundredfold < 0;
        if (refused)
            script_->Answer(mrOk);
        type(caption, typed);
        if (refused) {
            QCOMPARE(script_->Messages().size(), 1);
            const QString told = script_->Messages()[0];
            QVERIFY2(told.startsWith(QString("|«%1»: ").arg(caption)) && told.contains(refusal), qPrintable(told));
            if (!typed.isEmpty())
                QVERIFY2(told.contains('"' + typed + '"'), qPrintable(told));
            QCOMPARE(row(caption)->Value(), held);
        }
        FormBase->EditMode = true;
        FormBase->Button1->setEnabled(true);
        save();
        QCOMPARE(script_->Messages().size(), refused ? 1 : 0);
        QCOMPARE(scalar(stored), refused ? before : hundredfold);
    }

    // Fault guarded: the ranges went by caption alone, so a breaker's or an
    // RCD's contact reactance could be emptied and saved, and the
    // calculation then refused every feeder the device protects; and a
    // starter's contact resistance, which the shipped starters leave empty
    // and the calculation counts as none, could not be emptied. Each row is
    // emptied in the grid of a stored record (7) and saved.
    void contactRowsMayStandEmptyWhereTheCalculationAllows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");  // besides id and Name, all given
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("needed");
        const QString device = QStringLiteral("NominalCurrent, Voltage, ActiveResistance, InductiveResistance");
        const QString reactance = QStringLiteral("Реактивное сопротивление контактов, мОм");
        const QString resistance = QStringLiteral("Активное сопротивление контактов, мОм");
        QTest::newRow("breaker reactance") << "ElAutomat" << device << "63, 380, 0.5, 0.3" << reactance
                                           << "InductiveResistance" << true;
        QTest::newRow("RCD reactance") << "ElUzo" << device << "25, 220, 1.4, 0.6" << reactance
                                       << "InductiveResistance" << true;
        QTest::newRow("fuse reactance") << "ElFuze" << device << "100, 380, 0.5, 0.3" << reactance
                                        << "InductiveResistance" << false;
        QTest::newRow("fuse resistance") << "ElFuze" << device << "100, 380, 0.5, 0.3" << resistance
                                         << "ActiveResistance" << true;
        QTest::newRow("knife switch resistance") << "ElKnifeSwitch" << device << "250, 380, 0.2, 0.1" << resistance
                                                 << "ActiveResistance" << true;
        QTest::newRow("starter resistance") << "ElStarter" << "NominalCurrent, Voltage, ActiveResistance"
                                            << "25, 380, 0.7" << resistance << "ActiveResistance" << false;
    }
    void contactRowsMayStandEmptyWhereTheCalculationAllows()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(bool, needed);
        sql(QString("DELETE FROM %1 WHERE id = 7; INSERT INTO %1 (id, Name, %2) VALUES (7, 'Аппарат', %3)")
                .arg(table, columns, values));
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
        if (!recordNode(tree(), table, 7)) {
            // Starters have no section of their own: the node stands for one.
            auto* d = tree()->AddChild(nullptr, "Аппарат")->SetData(std::make_unique<RecData>());
            d->Id = 7;
            d->TableName = table;
        }
        select(table, 7);
        fillNeededRows(caption);
        const QString held = row(caption)->Value();
        QVERIFY(!held.isEmpty());
        if (needed)
            script_->Answer(mrOk);
        type(caption, "");
        if (needed) {
            QCOMPARE(script_->Messages(),
                     QStringList("|«" + caption + "»: значение не введено. Введите число не меньше 0 и не больше "
                                 + (field == "ActiveResistance" ? "10000." : "100.")));
            QCOMPARE(row(caption)->Value(), held);
        } else {
            QCOMPARE(script_->Messages(), QStringList());
        }
        save();
        QCOMPARE(script_->Messages().size(), needed ? 1 : 0);
        QCOMPARE(scalar(QString("SELECT %1 IS NULL FROM %2 WHERE id = 7").arg(field, table)), needed ? 0 : 1);
    }

    // Every field of the table of ranges is a field of the base, and a field
    // the base keeps as a whole number (an INTEGER column) takes a whole
    // number only: guards a caption mistyped in the table (its field would
    // take anything) and a fraction let into an integer column.
    void everyRangeNamesAFieldOfItsKind()
    {
        for (const GridNumberChecks::FieldRange& range : GridNumberChecks::FieldRanges()) {
            const QString caption = QString::fromUtf8(range.caption);
            QString field = TFormBase::CaptionToFieldName(nullptr, caption);
            // A release scale's caption names the scale table's value (a
            // device's row of it is a combo of those values).
            if (field == QStringLiteral("CurrentReleaseScale"))
                field = QStringLiteral("Scale");
            const QString columns = QString("SELECT COUNT(*) FROM sqlite_master m, pragma_table_info(m.name) p "
                                            "WHERE m.type = 'table' AND p.name = '%1'").arg(field);
            QVERIFY2(scalar(columns) > 0, qPrintable(caption));
            const qint64 whole = scalar(columns + QStringLiteral(" AND p.type = 'INTEGER'"));
            QVERIFY2((whole > 0) == (range.rule.kind == TNumberRule::Kind::Whole), qPrintable(caption));
            QVERIFY2(range.rule.high < 1e6 && range.rule.low >= -100, qPrintable(caption));
        }
    }

    // Fault guarded: «Сохранить» wrote '' into every empty text field of the
    // record it stored (Description, Note, Manufacturer, Mass), where the
    // base held nothing (NULL). A new breaker and an edited one, whose note
    // the user empties, keep them empty.
    void emptyTextsAreStoredEmpty_data()
    {
        QTest::addColumn<int>("id");  // 0: a new record
        QTest::newRow("new breaker") << 0;
        QTest::newRow("edited breaker") << 3;
    }
    void emptyTextsAreStoredEmpty()
    {
        QFETCH(int, id);
        if (id == 0) {
            compose("ElAutomat");
            fillNeededRows();
            id = 42;
        } else {
            sql("UPDATE ElAutomat SET Note = 'Старое примечание' WHERE id = 3");
            select("ElAutomat", 3);
            type("Примечание в спецификации", "");
            type("Название", "Другое");
        }
        save();
        QCOMPARE(script_->Messages(), QStringList());
        QCOMPARE(scalar(QString("SELECT COUNT(*) FROM ElAutomat WHERE id = %1 AND Description IS NULL AND Note IS NULL "
                                "AND Manufacturer IS NULL AND Mass IS NULL AND SpecDescription IS NULL AND Code IS NULL")
                            .arg(id)),
                 1);
    }

    void editsOfTheGrid()
    {
        // The release choice gives the scale row of its method.
        select("ElAutomat", 3);
        type("Выбор тока эл. магнитного расцепителя", "По току");
        TcxEditorRow* scale = row("Щкала токов эл.маг. расцепителя");
        QVERIFY(scale);
        QCOMPARE(scale->Value(), QString());
        QCOMPARE(scale->EditProperties()->Items, QStringList({"100", "250"}));
        QVERIFY(!FormBase->RebuildPending);
        // «0» is refused, naming the row, which keeps its value.
        script_->Answer(mrOk);
        type("Ном. ток, А", "0");
        QCOMPARE(row("Ном. ток, А")->Value(), QString("16"));
        // An emptied mark loses its rows and its id.
        FormBase->RecordTyped = false;
        select("ElWire", 1);
        QCOMPARE(FormBase->CurrentWireMark, 1);
        QVERIFY(row("Марка")->Count() > 0);
        type("Марка", "");
        QCOMPARE(row("Марка")->Count(), 0);
        QCOMPARE(FormBase->CurrentWireMark, -1);
    }

    // Fault guarded: a typed text that is none of a combo's items skipped
    // the combo's callback, so the combo stayed open to more changes and
    // the focus stayed on it. Its common steps run for such a text as for a
    // pick (read-only combo, focus to "Общие данные"); its own rule acts on
    // its items only, and the grid's own edit then checks the text. A count
    // row refuses a text that is no whole number before any step, with the
    // conversion message, and keeps its count.
    void typedNonItemRunsTheCommonSteps_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");  // a row the own rule would change for an item
        QTest::newRow("pole count") << "ElAutomat" << 3 << "Количество полюсов" << "5" << "Ном. напряжение, В";
        QTest::newRow("climate") << "ElAutomat" << 3 << "Климатическое исполнение" << "Марс" << "Ном. напряжение, В";
        QTest::newRow("release choice") << "ElAutomat" << 3 << "Выбор тока эл. магнитного расцепителя"
                                        << "По кругу" << "Ном. ток, А";
        QTest::newRow("core count") << "ElWire" << 1 << "Количество тонких жил" << "один" << "Количество жил";
    }
    void typedNonItemRunsTheCommonSteps()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        select(table, id);
        QVERIFY2(row(caption), qPrintable(caption));
        QVERIFY(!row(caption)->EditProperties()->Items.contains(typed));
        const QString keptBefore = row(kept)->Value();
        const QString before = row(caption)->Value();
        // A count that is no number gets the conversion message.
        const bool refused = typed == "один";
        if (refused)
            script_->Answer(mrOk);
        type(caption, typed);
        if (refused) {
            QVERIFY(script_->Messages().last().startsWith("|«" + caption + "»: \"один\" не является целым числом. "));
            QCOMPARE(row(caption)->Value(), before);
            QVERIFY(!grid()->EditingRow());
            return;
        }
        QVERIFY(row(caption)->EditProperties()->ReadOnly);
        QCOMPARE(grid()->FocusedRow(), grid()->RowByCaption("Общие данные"));
        QVERIFY(!grid()->EditingRow());
        QCOMPARE(row(kept)->Value(), keptBefore);
    }

    void newRecordKeys_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("key");
        QTest::newRow("empty table") << "ElKnifeSwitch" << 1;
        QTest::newRow("after 3 and 41") << "ElAutomat" << 42;
    }
    void newRecordKeys()
    {
        QFETCH(QString, table);
        QFETCH(int, key);
        compose(table);
        fillNeededRows();
        save();
        QVERIFY(!FormBase->isNewRecord);
        QCOMPARE(scalar(QString("SELECT MAX(id) FROM %1").arg(table)), key);
        QCOMPARE(scalar(QString("SELECT COUNT(*) FROM %1 WHERE id = %2 AND Name = 'Не задано'").arg(table).arg(key)), 1);
        QVERIFY(TFormBase::BaseChanged);
        QVERIFY(!TFormBase::WiresChanged);
        // The stored record's node is selected and shown.
        const RecData* d = tree()->Selected()->Data<RecData>();
        QVERIFY(d);
        QCOMPARE(d->Id, key);
        QCOMPARE(row("Название")->Value(), QString("Не задано"));
    }

    // New records start with the codes and flags of "not given" and "not
    // checked yet"; the numbers the user gives are filled in first.
    void newRecordsStartWithTheirCodesAndFlags()
    {
        compose("ElWireMark");
        save();
        QCOMPARE(scalar("SELECT WireArmor * 10 + materialId FROM ElWireMark WHERE id = 3"), -11);
        compose("ElBox");
        fillNeededRows();
        save();
        QCOMPARE(scalar("SELECT isError + isErrorInFider FROM ElBox WHERE id = 4"), 2);
        compose("TWallPlug");
        fillNeededRows();
        save();
        const qint64 plug = scalar("SELECT MAX(id) FROM TWallPlug");
        QCOMPARE(scalar(QString("SELECT COUNT(*) FROM TWallPlug WHERE id = %1 AND Name = 'Не задано'").arg(plug)), 1);
        QCOMPARE(scalar(QString("SELECT HasEarth FROM TWallPlug WHERE id = %1").arg(plug)), 0);
    }

    // Fault guarded: "Сохранить" stored 1 (220 for a voltage) for every
    // number left empty that nobody typed in, a new record's or one the
    // base holds empty. A number the record is used without is stored
    // empty; one it needs is asked for, naming the row as the grid names a
    // refused cell, and nothing is written.
    void emptyNumbersAreStoredEmptyOrAskedFor_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");          // 0: a new record
        QTest::addColumn<QString>("setUp");   // SQL run before the record is shown
        QTest::addColumn<QString>("left");    // the row nobody types in
        QTest::addColumn<QString>("refusal"); // empty: the save goes through
        QTest::addColumn<QString>("holds");   // 1 when the base holds what it should afterwards
        const QString none = QStringLiteral("значение не введено. Введите число больше 0 и не больше %1.");
        QTest::newRow("new breaker: rated current")
            << "ElAutomat" << 0 << "" << "Ном. ток, А" << "«Ном. ток, А»: " + none.arg(10000)
            << "SELECT COUNT(*) = 2 FROM ElAutomat";
        QTest::newRow("new breaker: voltage, no pole count picked")
            << "ElAutomat" << 0 << "" << "Ном. напряжение, В" << "«Ном. напряжение, В»: " + none.arg(1000)
            << "SELECT COUNT(*) = 2 FROM ElAutomat";
        QTest::newRow("new breaker: contact resistance")
            << "ElAutomat" << 0 << "" << "Активное сопротивление контактов, мОм"
            << "«Активное сопротивление контактов, мОм»: значение не введено. Введите число не меньше 0 и не больше 10000."
            << "SELECT COUNT(*) = 2 FROM ElAutomat";
        QTest::newRow("new cable: core count")
            << "ElWire" << 0 << "" << "Количество жил"
            << "«Количество жил»: значение не введено. Введите целое число не меньше 1 и не больше 5."
            << "SELECT COUNT(*) = 3 FROM ElWire";
        QTest::newRow("new breaker: release time and the rest stored empty")
            << "ElAutomat" << 0 << "" << "Время срабатывания эл.маг. расцепителя, сек" << ""
            << "SELECT COUNT(*) FROM ElAutomat WHERE id = 42 AND UnlinkTime IS NULL AND InductiveResistance = 1"
               " AND COALESCE(MaxCommutation, '') = '' AND Voltage = 380 AND NominalCurrent = 1";
        QTest::newRow("stored breaker: voltage the base holds empty")
            << "ElAutomat" << 3 << "UPDATE ElAutomat SET Voltage = NULL WHERE id = 3" << "Ном. напряжение, В"
            << "«Ном. напряжение, В»: " + none.arg(1000)
            << "SELECT COUNT(*) FROM ElAutomat WHERE id = 3 AND Name = 'ВА 16' AND Voltage IS NULL";
        QTest::newRow("stored breaker: rated current the base holds empty")
            << "ElAutomat" << 3 << "UPDATE ElAutomat SET NominalCurrent = NULL WHERE id = 3" << "Ном. ток, А"
            << "«Ном. ток, А»: " + none.arg(10000)
            << "SELECT COUNT(*) FROM ElAutomat WHERE id = 3 AND Name = 'ВА 16' AND NominalCurrent IS NULL";
        QTest::newRow("stored breaker: release time stays empty")
            << "ElAutomat" << 3 << "" << "Время срабатывания эл.маг. расцепителя, сек" << ""
            << "SELECT COUNT(*) FROM ElAutomat WHERE id = 3 AND Name = 'Другое' AND UnlinkTime IS NULL"
               " AND InductiveResistance = 0.3 AND Voltage = 220 AND NominalCurrent = 16";
        QTest::newRow("stored cable: no thin-core section stays empty")
            << "ElWire" << 1 << "" << "Сечение нулевой жилы, кв.мм" << ""
            << "SELECT COUNT(*) FROM ElWire WHERE id = 1 AND Name = 'Другое' AND SectionVeinPEN IS NULL"
               " AND Diameter IS NULL AND IsolationThickness IS NULL AND AmountVeins = 3";
    }
    void emptyNumbersAreStoredEmptyOrAskedFor()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, setUp);
        QFETCH(QString, left);
        QFETCH(QString, refusal);
        QFETCH(QString, holds);
        if (!setUp.isEmpty())
            sql(setUp);
        if (id == 0) {
            compose(table);
            if (table == "ElWire")
                type("Марка", "ВВГ");
            fillNeededRows(left);
        } else {
            select(table, id);
            type("Название", "Другое");
        }
        QVERIFY2(row(left), qPrintable(left));
        QCOMPARE(row(left)->Value(), QString());
        if (!refusal.isEmpty())
            script_->Answer(mrOk);
        save();
        if (!refusal.isEmpty()) {
            QCOMPARE(script_->Messages().last(), "|" + refusal);
            QCOMPARE(FormBase->isNewRecord, id == 0);
            QCOMPARE(FormBase->EditMode, id != 0);
            QVERIFY(FormBase->Button1->isEnabled());
        } else {
            QVERIFY(!FormBase->isNewRecord && !FormBase->EditMode);
        }
        QCOMPARE(scalar(holds), 1);
    }

    void convertedTexts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("connection scheme") << "ElTransformer" << "Схема и группа соединений" << "Треугольник/Y-o"
                                           << "SELECT ConnectingScheme FROM ElTransformer" << qint64(0);
        QTest::newRow("climate") << "ElAutomat" << "Климатическое исполнение" << "УХЛ4"
                                 << "SELECT Climate FROM ElAutomat WHERE id = 42" << qint64(2);
        QTest::newRow("release scale") << "ElAutomat" << "Выбор тока эл. магнитного расцепителя" << "По току"
                                       << "SELECT ChoiceType FROM ElAutomat WHERE id = 42" << qint64(1);
    }
    void convertedTexts()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, query);
        QFETCH(qint64, stored);
        compose(table);
        QVERIFY2(row(caption), qPrintable(caption));
        type(caption, typed);
        fillNeededRows();
        save();
        QCOMPARE(scalar(query), stored);
    }

    void refusedStoresWriteNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");  // 0: a new record
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // A number that is no number is refused where it is typed
        // (catalogueNumbersKeepToWhatADeviceHas); a link that names nothing
        // reaches the store.
        QTest::newRow("new: unknown protection degree")
            << "ElAutomat" << 0 << "Степень зашиты" << "IP99"
            << "В строке \"Степень зашиты\" значение \"IP99\" не найдено в нормативной базе.";
        QTest::newRow("new: scale list") << "CurrentScale" << 0 << "Шкала уставок" << "2/3/x" << "Образец 2/3/4/5";
        QTest::newRow("new: unknown climate")
            << "ElAutomat" << 0 << "Климатическое исполнение" << "Марс"
            << "В строке \"Климатическое исполнение\" значение \"Марс\" не найдено в нормативной базе.";
        // Guards: six cores were stored with no node to show them.
        QTest::newRow("new: seven cores") << "ElWire" << 0 << "Количество тонких жил" << "2"
                                          << "Кабель с числом жил 7 сохранить нельзя: всего жил должно быть от 1 до 5.";
        // Guards: the edit store kept the rows before the bad one.
        QTest::newRow("edit: unknown climate")
            << "ElAutomat" << 3 << "Климатическое исполнение" << "Марс"
            << "В строке \"Климатическое исполнение\" значение \"Марс\" не найдено в нормативной базе.";
        QTest::newRow("edit: unknown mark")
            << "ElWire" << 1 << "Марка" << "ЖЖЖ"
            << "В строке \"Марка\" значение \"ЖЖЖ\" не найдено в нормативной базе.";
    }
    void refusedStoresWriteNothing()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString dump = QString("SELECT COUNT(*) * 1000 + TOTAL(id) FROM %1").arg(table);
        const qint64 before = scalar(dump);
        if (id == 0) {
            compose(table);
            if (table == "ElWire") {
                type("Марка", "ВВГ");
                type("Количество жил", "5");
            }
            fillNeededRows();
        } else {
            select(table, id);
            type("Название", "Новое имя");
        }
        QVERIFY2(row(caption), qPrintable(caption));
        type(caption, typed);
        script_->Answer(mrOk);
        save();
        QCOMPARE(script_->Messages().last(), "|" + message);
        QCOMPARE(scalar(dump), before);
        if (id != 0)
            QCOMPARE(scalar(QString("SELECT COUNT(*) FROM %1 WHERE Name = 'Новое имя'").arg(table)), 0);
        QCOMPARE(FormBase->isNewRecord, id == 0);
        QCOMPARE(FormBase->EditMode, id != 0);
        QVERIFY(FormBase->Button1->isEnabled());
        QCOMPARE(row(caption)->Value(), typed);
    }

    // Guards: a chooser selected meanwhile moved MainData's Table1 and the
    // store wrote into the chooser's table.
    void storeGoesToTheRememberedTable()
    {
        compose("ElAutomat");
        type("Название", "ВА новый");
        fillNeededRows();
        FormBase->OpenTableIndexed(MainData->Table1, "ElBox", 0, -1);
        MainData->Table1->FindKey({2});
        FormBase->CurrentTableName = "ElBox";
        FormBase->CurrentId = 2;
        save();
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat WHERE Name = 'ВА новый'"), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElBox"), 3);
        // An edit goes to the record shown, not to where Table1 stands.
        select("ElAutomat", 3);
        type("Название", "ВА 16М");
        FormBase->OpenTableIndexed(MainData->Table1, "ElBox", 0, -1);
        MainData->Table1->FindKey({3});
        save();
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat WHERE id = 3 AND Name = 'ВА 16М'"), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElBox WHERE Name = 'ВА 16М'"), 0);
        QCOMPARE(recordNode(tree(), "ElAutomat", 3)->Text(), QString("ВА 16М"));
        QVERIFY(!FormBase->EditMode);
    }

    void nodesOfStoredRecords()
    {
        // A new record of an existing series hangs under it.
        compose("ElAutomat");
        type("Серия", "S");
        fillNeededRows();
        save();
        TTreeNode* n = recordNode(tree(), "ElAutomat", 42);
        QVERIFY(n);
        QCOMPARE(n->Parent(), recordNode(tree(), "ElAutomat", 3)->Parent());
        // A new cable of a mark the section has no group of: a group at its end.
        TTreeNode* cables = section("ElWire");
        const int marks = cables->Count();
        compose("ElWire");
        type("Марка", "АВВГ");
        type("Количество жил", "4");
        type("Количество тонких жил", "0");
        fillNeededRows();
        save();
        n = recordNode(tree(), "ElWire", 6);
        QVERIFY(n);
        QCOMPARE(cables->Count(), marks + 1);
        QCOMPARE(n->Parent()->Text(), QString("Четырехжильный"));
        QCOMPARE(n->Parent()->Parent(), cables->Item(cables->Count() - 1));
        QCOMPARE(cables->Item(cables->Count() - 1)->Text(), QString("АВВГ"));
        QVERIFY(TFormBase::WiresChanged);
        // An edited series moves the node and drops the emptied group.
        TTreeNode* boxes = section("ElBox");
        QVERIFY(child(boxes, "C"));
        select("ElBox", 3);
        type("Серия", "A");
        save();
        QVERIFY(!child(boxes, "C"));
        n = recordNode(tree(), "ElBox", 3);
        QCOMPARE(n->Parent(), child(boxes, "A"));
        QVERIFY(n->Selected());
        QCOMPARE(row("Серия")->Value(), QString("A"));
        QVERIFY(!FormBase->EditMode && !FormBase->RecordTyped);
    }

    // Fault guarded: «Сохранить» of a cable record moved its node to the end
    // of its list even when nothing that places it changed. A record stored
    // with its series, mark and core count as they were keeps its place.
    void storedRecordKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");  // empty: «Редактирование», nothing typed
        QTest::newRow("unchanged") << "" << "";
        QTest::newRow("the same name typed") << "Название" << "ВВГ 3х4";
        QTest::newRow("a current") << "Допустимый длит. ток, А" << "40";
        QTest::newRow("a name") << "Название" << "ВВГ 3х4 ок";
    }
    void storedRecordKeepsItsPlace()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        select("ElWire", 1);
        TTreeNode* group = recordNode(tree(), "ElWire", 1)->Parent();
        const auto order = [&] {
            QStringList ids;
            for (int i = 0; i < group->Count(); ++i)
                ids << QString::number(group->Item(i)->Data<RecData>()->Id);
            return ids;
        };
        const QStringList before = order();
        QCOMPARE(before, (QStringList{"1", "2"}));
        FormBase->N3->trigger();
        if (!caption.isEmpty())
            type(caption, typed);
        save();
        QCOMPARE(script_->Messages(), QStringList());
        QCOMPARE(recordNode(tree(), "ElWire", 1)->Parent(), group);
        QCOMPARE(order(), before);
        QVERIFY(recordNode(tree(), "ElWire", 1)->Selected());
    }

    void newBoardAppearsInTheSwitchboardChooser()
    {
        FormBase->BuildShieldPickerTree(ShieldsForm->TreeView1);
        compose("ElBox");
        type("Название", "Я новый");
        type("Серия", "A");
        fillNeededRows();
        save();
        TTreeNode* mirrored = recordNode(ShieldsForm->TreeView1, "ElBox", 4);
        QVERIFY(mirrored);
        QCOMPARE(mirrored->Text(), QString("Я новый"));
        QCOMPARE(mirrored->Parent()->Text(), QString("A"));
    }

    void changeMarksByTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("wires");
        QTest::newRow("EBus") << "EBus" << 1 << true;
        QTest::newRow("ElAutomat") << "ElAutomat" << 3 << false;
    }
    void changeMarksByTable()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(bool, wires);
        select(table, id);
        type("Название", "Другое");
        save();
        QVERIFY(TFormBase::BaseChanged);
        QCOMPARE(TFormBase::WiresChanged, wires);
    }

    // Guards: only the first panel row of a renamed board got the new name.
    void renamedBoardRenamesEveryPanel()
    {
        sql("INSERT INTO EKpy (id, Name, CountShields) VALUES (1, 'К1', 1), (2, 'К2', 1);"
            "INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES"
            " (1, 'Я1', 1, 0, 1, 'ElBox'), (2, 'Я1', 2, 0, 1, 'ElBox'), (3, 'Я2', 2, 1, 2, 'ElBox');");
        select("ElBox", 1);
        type("Название", "Я1М");
        save();
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE ShieldName = 'Я1М'"), 2);
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE ShieldName = 'Я2'"), 1);
    }

    // --- Deleting ---

    void deleteQuestionRefused()
    {
        select("ElAutomat", 3);
        const QString name = recordNode(tree(), "ElAutomat", 3)->Text();
        QVERIFY(!name.isEmpty());
        script_->Answer(mrNo);
        FormBase->N1->trigger();
        QCOMPARE(script_->Messages().last(), QString("|Удалить записи?\n«%1»").arg(name));
        QVERIFY(recordNode(tree(), "ElAutomat", 3));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat"), 2);
        QVERIFY(row("Ном. ток, А"));
    }

    void deviceDeletionAppliesTheFeederRule()
    {
        // Feeders of box 1 at 0..3: 10 breaker and RCD, 11 breaker only, 12
        // another breaker, 13 breaker with a knife switch.
        sql("INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index, IsSafeAutomat, SafeAutomat, IsUzo, Uzo,"
            " IsKnifeSwitch, KnifeSwitch) VALUES"
            " (10, 'Ф0', 1, 0, 1, 3, 1, 1, 0, 0), (11, 'Ф1', 1, 1, 1, 3, 0, 0, 0, 0),"
            " (12, 'Ф2', 1, 2, 1, 41, 0, 0, 0, 0), (13, 'Ф3', 1, 3, 1, 3, 0, 0, 1, 7);");
        select("ElAutomat", 3);
        script_->Answer(mrYes).Answer(mrYes);
        FormBase->N1->trigger();
        QCOMPARE(script_->Messages().last(),
                 QString("|Данное защитное оборудование используется в распределительном устройстве.\n"
                         "При удалении изменится структура РУ.\nПродолжить удаление?"));
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat WHERE id = 3"), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider WHERE id = 11"), 0);
        QCOMPARE(scalar("SELECT IsSafeAutomat * 10 + SafeAutomat FROM ElFider WHERE id = 10"), 0);
        QCOMPARE(scalar("SELECT IsSafeAutomat * 10 + SafeAutomat FROM ElFider WHERE id = 13"), 0);
        // The positions of the board's feeders are closed up.
        QCOMPARE(scalar("SELECT BoxParent_index FROM ElFider WHERE id = 12"), 1);
        QCOMPARE(scalar("SELECT BoxParent_index FROM ElFider WHERE id = 13"), 2);
        QVERIFY(!recordNode(tree(), "ElAutomat", 3));
        QCOMPARE(grid()->RowCount(), 0);
        QVERIFY(TFormBase::BaseChanged);
    }

    void starterTakesEveryFeederUsingIt()
    {
        sql("INSERT INTO ElStarter (id, Name) VALUES (4, 'ПМЛ');"
            "INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index, IsSafeAutomat, SafeAutomat, IsStarter, Starter)"
            " VALUES (10, 'Ф0', 1, 0, 1, 41, 1, 4), (11, 'Ф1', 1, 1, 1, 41, 0, 0), (12, 'Ф2', 2, 0, 0, 0, 1, 4);");
        // Starters have no section of their own: the node stands for one.
        TTreeNode* node = tree()->AddChild(nullptr, "ПМЛ");
        auto* d = node->SetData(std::make_unique<RecData>());
        d->Id = 4;
        d->TableName = "ElStarter";
        node->Select();
        script_->Answer(mrYes).Answer(mrYes);
        FormBase->N1->trigger();
        QCOMPARE(scalar("SELECT group_concat(id) FROM ElFider"), 11);
        QCOMPARE(scalar("SELECT BoxParent_index FROM ElFider WHERE id = 11"), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElStarter"), 0);
    }

    void boardInTwoSwitchgears_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("answer");
        QTest::newRow("ElBox, Yes") << "ElBox" << int(mrYes);
        QTest::newRow("ElBox, No") << "ElBox" << int(mrNo);
        // Guards: panel rows of a deleted block outlived it.
        QTest::newRow("ElBlockBoard, Yes") << "ElBlockBoard" << int(mrYes);
    }
    void boardInTwoSwitchgears()
    {
        QFETCH(QString, table);
        QFETCH(int, answer);
        sql(QString("INSERT INTO ElBlockBoard (id, Name, Series) VALUES (1, 'Б1', 'B');"
                    "INSERT INTO EKpy (id, Name, CountShields) VALUES (1, 'К1', 3), (2, 'К2', 2);"
                    "INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES"
                    " (1, 'x', 1, 0, 1, '%1'), (2, 'y', 1, 1, 2, 'ElBox'), (3, 'x', 1, 2, 1, '%1'),"
                    " (4, 'x', 2, 0, 1, '%1'), (5, 'y', 2, 1, 2, 'ElBox');"
                    "INSERT INTO ElFider (id, Name, %2Parent, %2Parent_index) VALUES (10, 'Ф', 1, 0);")
                .arg(table, table == "ElBox" ? "Box" : "Block"));
        FormBase->BuildBaseTree(MainData->Table1, tree());
        select(table, 1);
        script_->Answer(mrYes).Answer(answer);
        FormBase->N1->trigger();
        QCOMPARE(script_->Messages().last(),
                 QString("|Данное РУ используется в комплектном распределительном устройстве.\n"
                         "При удалении изменится структура КРУ.\nПродолжить удаление?"));
        const bool yes = answer == mrYes;
        QCOMPARE(scalar(QString("SELECT COUNT(*) FROM %1 WHERE id = 1").arg(table)), yes ? 0 : 1);
        QCOMPARE(scalar(QString("SELECT COUNT(*) FROM EShields WHERE idShield = 1 AND TableNameShield = '%1'").arg(table)),
                 yes ? 0 : 3);
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE idShield = 2"), 2);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider"), yes ? 0 : 1);
        QCOMPARE(scalar("SELECT CountShields FROM EKpy WHERE id = 1"), yes ? 1 : 3);
        QCOMPARE(scalar("SELECT CountShields FROM EKpy WHERE id = 2"), yes ? 1 : 2);
        QCOMPARE(recordNode(tree(), table, 1) == nullptr, yes);
    }

    void cableLeavesBothTrees()
    {
        FormBase->BuildTablePickerTree(MainData->Table1, WireForm->TreeView1, "ElWire");
        select("ElWire", 5);
        TTreeNode* mark = recordNode(tree(), "ElWire", 5)->Parent()->Parent();
        const int coreGroups = mark->Count();
        script_->Answer(mrYes);
        FormBase->N1->trigger();
        QVERIFY(!recordNode(tree(), "ElWire", 5));
        QVERIFY(!recordNode(WireForm->TreeView1, "ElWire", 5));
        QCOMPARE(mark->Count(), coreGroups - 1);  // "Пятижильный" went with its only cable
        QVERIFY(!child(mark, "Пятижильный"));
        QVERIFY(recordNode(WireForm->TreeView1, "ElWire", 1));
        QVERIFY(TFormBase::WiresChanged);
    }

    // Guards: records kept the id of a deleted climate, and a climate stored
    // later under the freed key (last + 1) became theirs.
    void deletedParameterLeavesNoLinks()
    {
        sql("UPDATE ElAutomat SET Climate = 2; UPDATE ElBox SET Climate = 1 WHERE id = 1;");
        select("ClimateTable", 2);
        script_->Answer(mrYes);
        FormBase->N1->trigger();
        QCOMPARE(scalar("SELECT COUNT(*) FROM ClimateTable"), 1);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat WHERE Climate = -1"), 2);
        QCOMPARE(scalar("SELECT Climate FROM ElBox WHERE id = 1"), 1);
    }

    // Guards: the feeder rule and the re-check stayed written when the
    // deletion of the record itself failed.
    void failedDeletionChangesNothing()
    {
        sql("INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index, IsSafeAutomat, SafeAutomat, IsUzo, Uzo) VALUES"
            " (10, 'Ф0', 1, 0, 1, 3, 1, 1), (11, 'Ф1', 1, 1, 1, 3, 0, 0), (12, 'Ф2', 1, 2, 1, 41, 0, 0);"
            "UPDATE ElBox SET isError = 0, isErrorInFider = 0;"
            "CREATE TRIGGER refuse BEFORE DELETE ON ElAutomat BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        const QString dump = "SELECT TOTAL(id * 7 + IsSafeAutomat * 3 + SafeAutomat + BoxParent_index * 11) FROM ElFider";
        const qint64 before = scalar(dump);
        select("ElAutomat", 3);
        script_->Answer(mrYes).Answer(mrYes).Answer(mrOk);
        FormBase->N1->trigger();
        sql("DROP TRIGGER refuse;");
        QCOMPARE(script_->Asked().last().caption, QString("Ошибка"));
        QCOMPARE(scalar(dump), before);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider"), 3);
        QCOMPARE(scalar("SELECT TOTAL(isError + isErrorInFider) FROM ElBox"), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElAutomat"), 2);
        QVERIFY(recordNode(tree(), "ElAutomat", 3));
        QVERIFY(!FormBase->TreeChangeLocked);
    }
};

QTEST_MAIN(TestBaseEditor)
#include "tst_BaseEditor.moc"
