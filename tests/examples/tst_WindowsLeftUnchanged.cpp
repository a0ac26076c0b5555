// Windows opened and left, and cancels, on copies of the shipped examples
// through the real main window: a window opened and left without a change
// writes nothing, and a cancel takes back what its window wrote, so that
// the next save writes what the save before it wrote.
#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "equipment/ChooserFrame.h"
#include "boards/Switch.h"
#include "loads/RedactionSpGroup.h"
#include "model/AEquipment.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"
#include "shell/MainForm.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/SaveStamp.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

TClientDataSet* bde() { return FormBase->BDEClient; }

constexpr const char* kExamples[] = {"Exemple1", "Exemple2", "Exemple3"};

// The windows that show for the whole session: Esc leaves them standing.
const QStringList kStaying = {"Form1", "Form2", "ProjectBS", "DrawingShield", "FormBase", "LogoForm",
                              "ProgressForm", "PFider"};

// Esc on every window the command left showing, the modal one first (from
// inside its modal loop), as a user leaves them.
void leaveWithEscape(Dialogs::Script& script, const std::function<void()>& command)
{
    script.AnswerModal([](QWidget* window) {
        QTest::keyClick(window, Qt::Key_Escape);
        auto* form = qobject_cast<TForm*>(window);
        return form != nullptr ? form->ModalResult : int(mrCancel);
    });
    command();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm*>(widget); form && form->isVisible() && !kStaying.contains(form->objectName()))
            QTest::keyClick(form, Qt::Key_Escape);
}

// Every row of every table of a base, as text, by table and row id.
QStringList rowsOf(sqlite3* db)
{
    QStringList rows;
    QStringList tables;
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &names, nullptr);
    while (sqlite3_step(names) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    for (const QString& table : tables) {
        sqlite3_stmt* q = nullptr;
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, c)));
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(q);
    }
    return rows;
}

// The same of a base file.
QStringList baseRows(const QString& file)
{
    sqlite3* db = nullptr;
    QStringList rows{QStringLiteral("<no base>")};
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        rows = rowsOf(db);
    sqlite3_close(db);
    return rows;
}

// The rows of the base that are in `after` and not in `before`.
QStringList addedRows(const QStringList& before, const QStringList& after)
{
    QStringList added;
    for (const QString& row : after)
        if (!before.contains(row))
            added << row;
    return added;
}

int mainShield()
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    for (bde()->First(); !bde()->Eof(); bde()->Next())
        if (bde()->FieldByName(QStringLiteral("MainShield"))->AsBoolean())
            return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
    return 0;
}

// The row of the main switchboard's input at that position.
int mainInput(int position)
{
    const int main = mainShield();
    bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
    const int id = bde()->FindKey({main, position}) ? bde()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

// The first outgoing feeder of the main switchboard whose line has a route
// and feeds no riser's head (a cable chosen there reaches the riser's runs).
int mainLine()
{
    const int main = mainShield();
    QList<QPair<int, int>> lines;  // feeder, fed row
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    for (bde()->First(); !bde()->Eof(); bde()->Next())
        if (bde()->FieldByName(QStringLiteral("Parent"))->AsInteger() == main
            && bde()->FieldByName(QStringLiteral("TypeFider"))->AsInteger() == FiderPurpose::Outgoing
            && bde()->FieldByName(QStringLiteral("isConnectionFider"))->AsBoolean()
            && bde()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat() > 0)
            lines.append({bde()->FieldByName(QStringLiteral("id"))->AsInteger(),
                          bde()->FieldByName(QStringLiteral("idChild"))->AsInteger()});
    for (const auto& [line, fed] : lines)
        if (!bde()->FindKey({fed}) || !bde()->FieldByName(QStringLiteral("isMainMagistral"))->AsBoolean())
            return line;
    return 0;
}

// The set-up wizard shown by its command, the page of the feeder row selected.
void openWizardOn(int rowId)
{
    Form1->N10Click();
    for (int i = 0; i < AdjustmentParameter->TreeView1->Count(); ++i) {
        TTreeNode* node = AdjustmentParameter->TreeView1->Item(i);
        auto* fider = dynamic_cast<TEFider*>(node->Object<TEEShield>());
        if (fider != nullptr && fider->GetRowId() == rowId) {
            node->Select();
            return;
        }
    }
    QFAIL("no page of the row");
}

// Selects the chooser's node of that text and presses its OK; a text not
// offered answers Cancel.
int pick(TTreeView* tree, QAbstractButton* ok, const std::function<bool(TTreeNode*)>& wanted)
{
    for (TTreeNode* node = tree->GetFirstNode(); node != nullptr; node = node->GetNext())
        if (wanted(node)) {
            tree->SetSelected(node);
            ok->click();
            return static_cast<TForm*>(tree->window())->ModalResult;
        }
    return int(mrCancel);
}

}  // namespace

class TestWindowsLeftUnchanged : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;

    // A copy of the shipped example opened by File > Open and saved once:
    // the copy's folder as that save wrote it.
    QMap<QString, QByteArray> openAndSave(const QString& name, const QTemporaryDir& copy)
    {
        const QDir shipped(QFileInfo(objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name))).absolutePath());
        for (const QString& file : shipped.entryList(QDir::Files))
            if (!QFile::copy(shipped.filePath(file), copy.filePath(file)))
                return {};
        Dialogs::Script script;
        script.AnswerPath(copy.filePath(name + QStringLiteral(".kvr")));
        Form1->Open1Click();
        if (!script.Messages().isEmpty() || !Form1->ProjectOpen())
            return {};
        return saved(copy);
    }

    // Save: the folder as the save wrote it, without the save stamps.
    static QMap<QString, QByteArray> saved(const QTemporaryDir& copy)
    {
        Form1->Save1Click();
        return OpenProject().Saved() ? FolderWithoutSaveStamps(copy.path()) : QMap<QString, QByteArray>();
    }

    static void verifySameFiles(const QMap<QString, QByteArray>& after, const QMap<QString, QByteArray>& before)
    {
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys())
            QVERIFY2(after[name] == before[name], qPrintable(name + QStringLiteral(" differs")));
    }

    static QString baseFile(const QTemporaryDir& copy, const QString& name)
    {
        return copy.filePath(name + QStringLiteral(".mdb"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup() { objects_.reset(); }

    // Fault guarded: opening «Редактор коэффициентов» blanked the loads of
    // Exemple1's two transformer inputs (Ip 92,99 and 146,82 A, Pp, Qp, Sp,
    // Pc, n gone, cos 1) without marking the project, and a save wrote them
    // so. Every window a command opens, left with Esc at once: no question,
    // and the next save writes every file as the save before it.
    void aWindowLeftWithoutAChangeWritesNothing_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("window");
        const QStringList windows = {"coefficient editor", "set-up wizard", "project settings",
                                     "technological editor", "switchboard wizard", "cable journal",
                                     "specification", "equipment wizard", "form F202-90",
                                     "coefficient base", "normative base", "base connection", "help",
                                     "print preview"};
        for (const char* example : kExamples)
            for (const QString& window : windows)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(example), window)))
                    << QString::fromLatin1(example) << window;
    }
    void aWindowLeftWithoutAChangeWritesNothing()
    {
        QFETCH(QString, example);
        QFETCH(QString, window);
        const QHash<QString, std::function<void()>> commands = {
            {"coefficient editor", [] { Form1->N361101Click(); }},
            {"set-up wizard", [] { Form1->N10Click(); }},
            {"project settings", [] { Form1->N11Click(); }},
            {"technological editor", [] { Form1->N23Click(); }},
            {"switchboard wizard", [] { Form1->N26Click(); }},
            {"cable journal", [] { Form1->N42Click(); }},
            {"specification", [] { Form1->N14Click(); }},
            {"equipment wizard", [] { Form1->N28Click(); }},
            {"form F202-90", [] { Form1->N202901Click(); }},
            {"coefficient base", [] { Form1->N20Click(); }},
            {"normative base", [] { Form1->N25Click(); }},
            {"base connection", [] { Form1->N15Click(); }},
            {"help", [] { Form1->Contents1Click(); }},
            {"print preview", [] { Form1->ToolButton31Click(); }},
        };
        QTemporaryDir copy;
        const QMap<QString, QByteArray> before = openAndSave(example, copy);
        QVERIFY(!before.isEmpty());
        {
            Dialogs::Script script;
            leaveWithEscape(script, commands.value(window));
            QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        }
        QVERIFY(!OpenProject().Modified());
        verifySameFiles(saved(copy), before);
    }

    // Fault guarded: the coefficient editor's cancel could leave an
    // equipment type's cos as typed (the type's row of the project base is
    // the copy the next showing and the calculation read). Exemple3
    // (RTM 36.18.32.4-92): a technological group's cos typed, Esc, «Да»:
    // the type's Cos and every group's cos back, and the save writes the
    // base's rows and every other file as before.
    void escapeTakesBackAnEquipmentTypesCos()
    {
        QTemporaryDir copy;
        const QMap<QString, QByteArray> before = openAndSave(QStringLiteral("Exemple3"), copy);
        QVERIFY(!before.isEmpty());
        QVERIFY(OpenProject().IsRtm());
        const QStringList baseBefore = baseRows(baseFile(copy, QStringLiteral("Exemple3")));
        const int group = BdeClientRows::FirstWhere("Type", ElementType::TechnoGroup, ElementType::TechnoGroup);
        QVERIFY(group != 0);
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({group}));
        const int type = bde()->FieldByName(QStringLiteral("idConsumerTable"))->AsInteger();
        const double groupCos = bde()->FieldByName(QStringLiteral("RtmCos"))->AsFloat();
        TTable* types = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
        const auto typeCos = [types, type] {
            types->SetIndexFieldNames(QStringLiteral("id"));
            return types->FindKey({type}) ? types->FieldByName(QStringLiteral("Cos"))->AsFloat() : -1.0;
        };
        const double cosBefore = typeCos();
        QVERIFY(cosBefore > 0 && cosBefore != 0.35);
        {
            Dialogs::Script script;
            script.AnswerModal([&](QWidget*) {
                TcxVerticalGrid* grid = RedactionSpGroupForm->cxVerticalGrid1;
                auto* row = static_cast<TcxEditorRow*>(grid->RowByName(QStringLiteral("Q%1").arg(group)));
                if (row == nullptr)
                    return int(mrCancel);
                grid->SetFocusedRow(row);
                grid->ShowEdit();
                auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
                if (editor == nullptr)
                    return int(mrCancel);
                editor->selectAll();
                QTest::keyClick(editor, Qt::Key_Backspace);
                QTest::keyClicks(editor, QStringLiteral("0,35"));
                QTest::keyClick(editor, Qt::Key_Return);
                [&] { QCOMPARE(typeCos(), 0.35); }();
                QTest::keyClick(RedactionSpGroupForm, Qt::Key_Escape);
                return int(RedactionSpGroupForm->ModalResult);
            });
            script.Answer(mrYes);
            Form1->N361101Click();
            QCOMPARE(script.Pending(), 0);
            QCOMPARE(script.Messages().size(), 1);
        }
        QCOMPARE(typeCos(), cosBefore);
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde()->FindKey({group}));
        QCOMPARE(bde()->FieldByName(QStringLiteral("RtmCos"))->AsFloat(), groupCos);
        const QMap<QString, QByteArray> after = saved(copy);
        QCOMPARE(baseRows(baseFile(copy, QStringLiteral("Exemple3"))), baseBefore);
        for (const QString& name : before.keys())
            if (!name.endsWith(QLatin1String(".mdb")))
                QVERIFY2(after[name] == before[name], qPrintable(name + QStringLiteral(" differs")));
    }

    // Fault guarded: Esc after a route change in the set-up wizard, «Да»,
    // then a save wrote LossVoltage values that differed from the save
    // before in their last digits, and after a riser run's route the cable
    // journal too (the cancel recalculated the branch where the open's
    // numbers stood). The route of every line with one (boards' inputs,
    // outgoing lines, riser runs) typed 37 m longer, each in the wizard
    // opened again, Esc, «Да»: the next save writes every file as the save
    // before them.
    void escapeAfterARouteChangeSavesWhatTheLastSaveWrote_data()
    {
        QTest::addColumn<QString>("example");
        QTest::newRow("Exemple1") << QStringLiteral("Exemple1");
        QTest::newRow("Exemple2") << QStringLiteral("Exemple2");
    }
    void escapeAfterARouteChangeSavesWhatTheLastSaveWrote()
    {
        QFETCH(QString, example);
        QTemporaryDir copy;
        const QMap<QString, QByteArray> before = openAndSave(example, copy);
        QVERIFY(!before.isEmpty());
        QList<QPair<int, double>> routes;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName(QStringLiteral("isConnectionFider"))->AsBoolean()
                && bde()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat() > 0)
                routes.append({bde()->FieldByName(QStringLiteral("id"))->AsInteger(),
                               bde()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat()});
        QVERIFY(routes.size() > 3);
        int typed = 0;
        for (const auto& [line, route] : routes) {
            openWizardOn(line);
            TcxVerticalGrid* grid = AdjustmentParameter->cxVerticalGrid1;
            auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(QStringLiteral("Длина трассы, м")));
            // A line whose page has no route of its own (a group's) is left.
            if (row == nullptr || row->EditProperties()->ReadOnly) {
                QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
                continue;
            }
            grid->SetFocusedRow(row);
            QVERIFY(grid->ShowEdit());
            auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
            QVERIFY(editor != nullptr);
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            editor->insert(QLocale(QLocale::Russian).toString(route + 37.0));
            QTest::keyClick(editor, Qt::Key_Return);
            bde()->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(bde()->FindKey({line}));
            QCOMPARE(bde()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat(), route + 37.0);
            ++typed;

            Dialogs::Script script;
            script.Answer(mrYes);
            QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
            QCOMPARE(script.Pending(), 0);
            QVERIFY(!AdjustmentParameter->isVisible());
            QVERIFY(!OpenProject().Modified());
        }
        QVERIFY(typed > 3);
        verifySameFiles(saved(copy), before);
    }

    // Fault guarded: after the set-up wizard's «Да» the chosen catalogue
    // records' copies stayed in the project base, nothing referring to them
    // (a cancelled ТМГ-250: one more ElTransformer row and its climate's).
    // Exemple1: a transformer chosen for the first input of «Щит ВРУ»; and a
    // series: a transformer for each input, a cable for a line and a breaker
    // for it; Esc, «Да»: the save writes the same rows of the base.
    void aCancelledChoiceLeavesNoCopyInTheBase_data()
    {
        QTest::addColumn<bool>("series");
        QTest::newRow("a transformer") << false;
        QTest::newRow("a series of choices") << true;
    }
    void aCancelledChoiceLeavesNoCopyInTheBase()
    {
        QFETCH(bool, series);
        QTemporaryDir copy;
        const QMap<QString, QByteArray> before = openAndSave(QStringLiteral("Exemple1"), copy);
        QVERIFY(!before.isEmpty());
        const QStringList baseBefore = baseRows(baseFile(copy, QStringLiteral("Exemple1")));
        const auto transformer = [](const QString& name) {
            return [name](TTreeNode* node) { return node->Text() == name; };
        };
        Dialogs::Script script;
        openWizardOn(mainInput(0));
        script.AnswerModal([&](QWidget*) {
            return pick(TransformerForm->TreeView1, TransformerForm->Button1, transformer("ТМГ-250/10/0,4 Y/Yн-0"));
        });
        AdjustmentParameter->TransformerButtonClick();
        int choices = 1;
        if (series) {
            openWizardOn(mainInput(1));
            script.AnswerModal([&](QWidget*) {
                return pick(TransformerForm->TreeView1, TransformerForm->Button1, transformer("ТСЗ-400/10/0,4 Д/Yн-11"));
            });
            AdjustmentParameter->TransformerButtonClick();
            const int line = mainLine();
            QVERIFY(line != 0);
            openWizardOn(line);
            script.AnswerModal([&](QWidget*) {
                TTreeNode* node = TChooserFrame::FindRecordNode(WireForm->TreeView1, 69, QStringLiteral("ElWire"));
                return pick(WireForm->TreeView1, WireForm->Button1, [node](TTreeNode* n) { return n == node; });
            });
            AdjustmentParameter->FiderCableButtonClick();
            script.AnswerModal([&](QWidget*) {
                return pick(SwitchForm->TreeViewSwitch, SwitchForm->Button1,
                            [](TTreeNode* n) { return n->Data<RecData>() != nullptr; });
            });
            AdjustmentParameter->AutomatButtonClick();
            choices = 4;
        }
        QCOMPARE(script.Pending(), 0);
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(OpenProject().Modified());
        // Each choice copied its record (and its climate's or mark's) into the project base.
        const QStringList chosen = addedRows(baseBefore, rowsOf(ApplicationData->Database1->Handle()));
        QVERIFY2(chosen.size() >= choices, qPrintable(chosen.join('\n')));

        openWizardOn(mainInput(0));
        script.Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(script.Pending(), 0);
        QVERIFY(!AdjustmentParameter->isVisible());
        const QMap<QString, QByteArray> after = saved(copy);
        const QStringList left = addedRows(baseBefore, baseRows(baseFile(copy, QStringLiteral("Exemple1"))));
        QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
        QCOMPARE(baseRows(baseFile(copy, QStringLiteral("Exemple1"))), baseBefore);
        QCOMPARE(after.keys(), before.keys());
    }
};

QTEST_MAIN(TestWindowsLeftUnchanged)
#include "tst_WindowsLeftUnchanged.moc"
