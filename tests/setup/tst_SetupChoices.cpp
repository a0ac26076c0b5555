// The set-up wizard's catalogue choices driven headless: the pole counts the
// device buttons ask the chooser for, the cable chooser's cache, the
// appliers called as the device chooser calls them (ApplicationData->Table1
// on the project-base record), the setting-current change, the trunk cable
// reset, a chosen cable and its labels, with numbers worked out by hand.
#include "setup/SetupWizardFixture.h"

#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "platform/Database.h"
#include "boards/Shields.h"
#include "model/ModelHost.h"
#include "normbase/dbBase.h"
#include "equipment/Wire.h"
#include "normbase/ImportForm.h"
#include "scheme/drawingSh.h"
#include "shell/AdjustmentProject.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/PageAgainstRun.h"
#include "editing/ResultsGate.h"
#include "support/TypedCombo.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QRandomGenerator>

#include <algorithm>

using namespace SetupWizardTest;

namespace {

// ApplicationData->Table1 on a project-base record, as the chooser's OK leaves it.
void standOn(const QString& table, int id)
{
    TTable* t = ApplicationData->Table1;
    t->Close();
    t->SetTableName(table);
    t->Open();
    t->SetIndexFieldNames("id");
    QVERIFY(t->FindKey({id}));
}

QVariant fiderSet(int id, const char* field)
{
    TTable* t = ApplicationData->ElFiderTable;
    t->OpenIfClosed();
    t->SetIndexFieldNames("id");
    return t->FindKey({id}) ? t->FieldByName(field)->Value() : QVariant(QStringLiteral("<no row>"));
}

void pressButton(const QString& caption)
{
    TcxEditorRow* r = rowOf(caption);
    QVERIFY2(r != nullptr, qPrintable(caption));
    r->EditProperties()->OnButtonClick(TcxEditSender{r, r->EditProperties(), {}}, 0);
}

TSwitchChooserPoles asked() { return AdjustmentParameter->LastChooserPoles; }

// Runs statements on the normative base the choosers list.
void normativeExec(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(MainData->Database1->Handle(), sql, nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error != nullptr ? error : "");
    sqlite3_free(error);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// The normative base the chooser lists: a breaker of each pole count, RCDs
// of 2 and 4 poles.
void normativeDevices()
{
    const char* sql = R"SQL(
        DELETE FROM "ElAutomat";
        DELETE FROM "ElUzo";
        INSERT INTO "ElAutomat" ("id", "Name", "Series", "DbPoleCountEnum")
            VALUES (1, 'ВА47 1P', 'ВА47', 1), (2, 'ВА47 2P', 'ВА47', 2), (3, 'ВА47 3P', 'ВА47', 3),
                   (4, 'ВА47 4P', 'ВА47', 4);
        INSERT INTO "ElUzo" ("id", "Name", "Series", "DbPoleCountEnum")
            VALUES (1, 'ВД1 2P', 'ВД1', 2), (2, 'ВД1 4P', 'ВД1', 4);
    )SQL";
    normativeExec(sql);
}

// Selects the chooser's item of that text and presses its OK, as the user does.
int pickInChooser(TTreeView* tree, QAbstractButton* ok, const QString& item)
{
    for (TTreeNode* node = tree->GetFirstNode(); node != nullptr; node = node->GetNext())
        if (node->Text() == item) {
            tree->SetSelected(node);
            ok->click();
            return static_cast<TForm*>(tree->window())->ModalResult;
        }
    return int(mrCancel);
}

// The conductors of the normative base, with their resistances (the
// chooser refuses a conductor without them).
void normativeCables()
{
    const char* sql = R"SQL(
        DELETE FROM "ElWire";
        DELETE FROM "ElWireMark";
        INSERT INTO "ElWireMark" ("id", "markName") VALUES (1, 'ВВГ');
        INSERT INTO "ElWire" ("id", "Name", "wireMark", "AmountVeins", "CountAndSection", "SectionVein",
                              "SectionVeinPEN", "ActiveResistanceMain", "ReactiveResistanceMain",
                              "ActiveResistancePEN", "ReactiveResistancePEN", "PossibleLongCurrent")
            VALUES (7, 'ВВГ 4x16', 1, 4, '4x16', 16, 16, 1.0, 0.08, 2.0, 0.16, 75),
                   (8, 'ВВГ 4x95', 1, 4, '4x95', 95, 95, 0.32, 0.06, 1.28, 0.24, 240);
    )SQL";
    normativeExec(sql);
    TBaseData::WiresChanged = true;  // the chooser's tree is built from these rows
}

// The project base refuses to commit while one is held, as a base whose
// last write fails does: SQLite takes the transaction back whole. The
// program installs no commit hook of its own.
class RefusedCommits {
public:
    RefusedCommits() { sqlite3_commit_hook(ApplicationData->Database1->Handle(), &refuse, nullptr); }
    ~RefusedCommits() { sqlite3_commit_hook(ApplicationData->Database1->Handle(), nullptr, nullptr); }
    RefusedCommits(const RefusedCommits&) = delete;
    RefusedCommits& operator=(const RefusedCommits&) = delete;

private:
    static int refuse(void*) { return 1; }
};

// The element rows, the journal and the bill of materials, as text.
QStringList projectDatasets()
{
    return BdeClientRows::Dump(FormBase->BDEClient) + QStringList{QStringLiteral("-- journal")}
           + BdeClientRows::Dump(FormBase->CableJournalClient) + QStringList{QStringLiteral("-- bill")}
           + BdeClientRows::Dump(FormBase->SpecificationClient);
}

// The conductor copies the project base holds.
qint64 projectBaseConductors()
{
    TSqlStatement q(ApplicationData->Database1->Handle(), QStringLiteral("SELECT COUNT(*) FROM ElWire"),
                    QStringLiteral("Тестовый запрос."));
    return q.Step() ? q.ColumnInt64(0) : -1;
}

// While it lives, every run about to read the network model first compares
// it with a fresh build of the rows (the loss run's own reading would hide
// a reread an edit left out); the first run that met a stale model says
// what differed, headed by the run.
class FirstStaleModelBeforeRun {
public:
    FirstStaleModelBeforeRun()
    {
        SetModelBeforeRunCheck([this](const char* run) {
            if (!differences_.isEmpty())
                return;
            differences_ = FreshModel::DifferencesFromFreshBuild();
            if (!differences_.isEmpty())
                differences_.prepend(QStringLiteral("before the %1:").arg(QLatin1String(run)));
        });
    }
    ~FirstStaleModelBeforeRun() { SetModelBeforeRunCheck({}); }
    FirstStaleModelBeforeRun(const FirstStaleModelBeforeRun&) = delete;
    FirstStaleModelBeforeRun& operator=(const FirstStaleModelBeforeRun&) = delete;
    const QStringList& Differences() const { return differences_; }

private:
    QStringList differences_;
};

}  // namespace

class TestSetupChoices : public SetupWizardProject {
    Q_OBJECT

    int BO = 0, LG = 0;

    // B becomes a one-phase board whose one outgoing feeder BO (breaker and
    // RCD of feeder set 5) feeds a lighting group LG.
    void addLightingLine()
    {
        set(B, {{"CountPhase", 1}, {"CountOutFider", 1}, {"X", 600}, {"Y", 700}});
        BO = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", B}, {"IndexOutFider", 0}, {"ParentInFiderIndex", 0},
                  {"dcComutation", 4}, {"idFiderTable", 5}, {"CountPhase", 1}, {"isConnectionFider", true},
                  {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 12.0}, {"CountCable", 1},
                  {"Name", "Свет"}, {"XConnect", 610}, {"YConnect", 800}});
        LG = row({{"Type", 5}, {"Parent", B}, {"idConnectionToFider", BO}, {"isConsumer", true},
                  {"Name", "Освещение"}, {"XConnect", 610}, {"YConnect", 900}, {"TableName", "ElWire"},
                  {"idWireTable", 2}});
        set(BO, {{"idChild", LG}, {"idConnectionToFider", LG}});
    }

    // B heads a main trunk fed by MO1; C hangs on B and D on C, each with
    // its first input.
    int C = 0, CI = 0, D = 0, DI = 0;
    void addTrunk()
    {
        set(B, {{"isMainMagistral", true}, {"idWireTable", 2}, {"TableName", "ElWire"}, {"MarkingCable", "Т1"}});
        C = row({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", B}, {"CountInFider", 1},
                 {"CountPhase", 3}, {"idWireTable", 2}, {"TableName", "ElWire"}, {"CountCable", 2}});
        CI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", C}, {"IndexInFider", 0}, {"TableName", "ElWire"},
                  {"idWireTable", 2}, {"CountCable", 2}, {"dcComutation", 7}, {"CountPhase", 3}, {"RDirect", 5.0}});
        D = row({{"Type", 1}, {"Alias", "ЩР-3"}, {"isMagistral", true}, {"ParentShield", C}, {"CountInFider", 1},
                 {"CountPhase", 3}, {"idWireTable", 2}, {"TableName", "ElWire"}});
        DI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", D}, {"IndexInFider", 0}, {"TableName", "ElWire"},
                  {"idWireTable", 2}, {"dcComutation", 7}, {"CountPhase", 3}});
    }

    // The row's button opens its chooser, where the item is selected and
    // OK pressed, as the user does.
    void chooseThrough(const QString& button, TTreeView* tree, QAbstractButton* ok, const QString& item)
    {
        project_->script().AnswerModal([=](QWidget*) { return pickInChooser(tree, ok, item); });
        pressButton(button);
    }

    // MO0 on the single breaker of feeder set 1 (ElAutomat 1, set at 80 A),
    // its page shown over a scheme picture.
    void openOnASingleBreaker()
    {
        set(MO0, {{"dcComutation", 0}, {"idFiderTable", 1}, {"XConnect", 200}});
        BuildNetworkModel();
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(MO0);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The device buttons ask the chooser for the pole counts the network
    // allows: every count where the feeder may change its phases, else those
    // of its phase count (an RCD 2 or 4 only); phase count 2 opens nothing.
    void theDeviceButtonsAskForPoleCounts()
    {
        set(MO0, {{"dcComutation", 0}, {"idFiderTable", 1}, {"CountPhase", 1}});
        set(MO2, {{"CountPhase", 2}});
        addLightingLine();
        BuildNetworkModel();
        normativeDevices();
        openWizard();
        // The chooser shows modally; its roots are read while it shows.
        QStringList roots;
        auto readRoots = [this, &roots] {
            project_->script().AnswerModal([&roots](QWidget*) {
                roots.clear();
                for (int i = 0; i < SwitchForm->TreeViewSwitch->RootCount(); ++i)
                    roots << SwitchForm->TreeViewSwitch->Root(i)->Text();
                return int(mrCancel);
            });
        };
        auto suffixes = [&roots] {
            QStringList out;
            for (const QString& root : roots)
                out << root.mid(root.indexOf(u'('));
            return out;
        };

        selectRow(MO0);  // one phase, nothing connected, on a three-phase board
        readRoots();
        pressButton(Caption::Automat);
        QVERIFY(AdjustmentParameter->ChooseAutomat && !AdjustmentParameter->ChooseUzo);
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("ElAutomat"));
        QVERIFY(asked().Opens && asked().AllPoles);
        QCOMPARE(suffixes(), QStringList({"(1 полюс)", "(2 полюса)", "(3 полюса)", "(4 полюса)"}));

        selectRow(BO);  // a lighting line of a one-phase board
        readRoots();
        pressButton(Caption::Automat);
        QVERIFY(asked().Opens && !asked().AllPoles);
        QCOMPARE(qMakePair(asked().First, asked().Second), qMakePair(1, 2));
        QCOMPARE(suffixes(), QStringList({"(1 полюс)", "(2 полюса)"}));
        readRoots();
        pressButton(Caption::Uzo);
        QVERIFY(AdjustmentParameter->ChooseUzo && !AdjustmentParameter->ChooseAutomat);
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("ElUzo"));
        QCOMPARE(qMakePair(asked().First, asked().Second), qMakePair(2, 0));
        QCOMPARE(roots, QStringList({"УЗО (2 полюса)"}));

        selectRow(MO2);  // two phases: no rule holds, nothing shows
        pressButton(Caption::Automat);
        QVERIFY(!asked().Opens);
        AdjustmentParameter->FuzeButtonClick();
        QVERIFY(AdjustmentParameter->ChooseFuze && !AdjustmentParameter->ChooseAutomat);
        QVERIFY(!asked().Opens);
    }

    // The cable chooser's tree is built once per feeder type and phase
    // count, again after a cable table changed; a feeder that feeds a board
    // gets the input's tree.
    void theCableChooserTreeIsACache()
    {
        openWizard();
        AdjustmentParameter->CableTreePhaseCount = -1;
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            project_->script().AnswerModal([&shown](QWidget*) {
                ++shown;
                return int(mrCancel);
            });
        selectRow(MO2);
        const int builds = AdjustmentParameter->CableTreeBuilds;
        pressButton(Caption::Fider);
        pressButton(Caption::Fider);
        QCOMPARE(shown, 2);
        QCOMPARE(AdjustmentParameter->CableTreeBuilds, builds + 1);
        QCOMPARE(AdjustmentParameter->CableTreeKey, QStringLiteral("Отходящий"));
        QCOMPARE(WireForm->TreeView1->Root(0)->Text(), QStringLiteral("База данных"));
        TFormBase::WiresChanged = true;  // an ElWire record saved in the base editor
        pressButton(Caption::Fider);
        QCOMPARE(AdjustmentParameter->CableTreeBuilds, builds + 2);
        QVERIFY(!TFormBase::WiresChanged);
        selectRow(MO1);
        pressButton(Caption::Fider);
        QCOMPARE(AdjustmentParameter->CableTreeKey, QStringLiteral("Вводной"));
        QCOMPARE(AdjustmentParameter->CableTreeBuilds, builds + 3);
    }

    // Fault guarded: the breaker chooser opened at no device and Esc did
    // not close it; the conductor chooser had no «Отмена» and Esc did
    // nothing. The breaker chooser opens at the feeder's breaker (selected,
    // shown in its grid); Esc closes either chooser as «Отмена» does, and
    // the feeder keeps its breaker and cable.
    void theChoosersOpenAtThePresentDeviceAndEscCancels()
    {
        normativeDevices();
        char* error = nullptr;
        QCOMPARE(sqlite3_exec(MainData->Database1->Handle(),
                              R"(INSERT INTO "ElAutomat" ("id", "Name", "Series", "DbPoleCountEnum")
                                 VALUES (10, 'ВА-100', 'ВА', 3);)",
                              nullptr, nullptr, &error),
                 SQLITE_OK);
        sqlite3_free(error);
        openWizard();
        selectRow(MO2);
        const QString breaker = valueOf(Caption::Automat);
        const QString cable = valueOf(Caption::Fider);
        QCOMPARE(breaker, QStringLiteral("ВА-100"));
        QString opensAt, shown;
        bool closed = false;
        project_->script().AnswerModal([&](QWidget*) {
            TTreeNode* node = SwitchForm->TreeViewSwitch->Selected();
            opensAt = node != nullptr ? node->Text() : QString();
            shown = SwitchForm->cxVerticalGridSwitch->RowCount() > 0 ? QStringLiteral("shown") : QString();
            QTest::keyClick(SwitchForm->TreeViewSwitch, Qt::Key_Escape);
            closed = SwitchForm->isHidden();
            return SwitchForm->ModalResult;
        });
        pressButton(Caption::Automat);
        QCOMPARE(opensAt, breaker);
        QCOMPARE(shown, QStringLiteral("shown"));
        QVERIFY(closed);
        QCOMPARE(fiderSet(1, "SafeAutomat").toInt(), 1);
        QCOMPARE(valueOf(Caption::Automat), breaker);

        QString cancel;
        closed = false;
        int result = mrNone;
        project_->script().AnswerModal([&](QWidget*) {
            cancel = WireForm->Button2->text();
            QTest::keyClick(WireForm->TreeView1, Qt::Key_Escape);
            closed = WireForm->isHidden();
            result = WireForm->ModalResult;
            return result;
        });
        pressButton(Caption::Fider);
        QCOMPARE(cancel, QStringLiteral("Отмена"));
        QVERIFY(closed);
        QCOMPARE(result, int(mrCancel));
        QCOMPARE(valueOf(Caption::Fider), cable);
        QCOMPARE(get(MO2, "idWireTable").toInt(), 2);
    }

    // Fault guarded: the conductor chooser opened at no conductor, or at
    // the one it showed last, whatever the feeder had. It opens at the
    // line's present cable: the catalogue record of its name (the project
    // holds its copy under an id of its own: catalogue 2 is another cable),
    // selected with its mark and core groups open and shown in the grid;
    // opened again over the kept tree it shows the cable afresh; a line with
    // another cable opens at that one. Esc closes and the feeder keeps its cable.
    void theConductorChooserOpensAtTheLinesCable()
    {
        char* error = nullptr;
        QCOMPARE(sqlite3_exec(MainData->Database1->Handle(), R"SQL(
                     DELETE FROM "ElWire";
                     DELETE FROM "ElWireMark";
                     INSERT INTO "ElWireMark" ("id", "markName") VALUES (1, 'ВВГ'), (2, 'АВВГ');
                     INSERT INTO "ElWire" ("id", "Name", "wireMark", "AmountVeins", "CountAndSection", "SectionVein")
                         VALUES (2, 'АВВГ 4x16', 2, 4, '4x16', 16), (7, 'ВВГ 4x16', 1, 4, '4x16', 16),
                                (8, 'ВВГ 4x95', 1, 4, '4x95', 95);)SQL",
                              nullptr, nullptr, &error),
                 SQLITE_OK);
        sqlite3_free(error);
        TBaseData::WiresChanged = true;  // the tree is built from these rows
        openWizard();
        QString opensAt, parent, shown;
        bool expanded = false;
        bool closed = false;
        const auto look = [&](QWidget*) {
            TTreeNode* node = WireForm->TreeView1->Selected();
            opensAt = node != nullptr ? node->Text() : QString();
            parent = node != nullptr && node->Parent() != nullptr && node->Parent()->Parent() != nullptr
                         ? node->Parent()->Parent()->Text()
                         : QString();
            expanded = node != nullptr && node->Parent() != nullptr && node->Parent()->Expanded();
            const TcxCustomRow* name = WireForm->cxVerticalGrid1->RowByCaption(QStringLiteral("Название"));
            shown = name != nullptr && !name->IsCategory() && static_cast<const TcxEditorRow*>(name)->HasValue()
                        ? static_cast<const TcxEditorRow*>(name)->Value()
                        : QString();
            QTest::keyClick(WireForm->TreeView1, Qt::Key_Escape);
            closed = WireForm->isHidden();
            return WireForm->ModalResult;
        };
        for (const auto& [row, id, cable] : {std::tuple{MO2, 2, QStringLiteral("ВВГ 4x16")},
                                             std::tuple{MO2, 2, QStringLiteral("ВВГ 4x16")},
                                             std::tuple{MI, 1, QStringLiteral("ВВГ 4x95")}}) {
            selectRow(row);
            const QString page = valueOf(Caption::Fider);
            opensAt.clear();
            closed = false;
            project_->script().AnswerModal(look);
            pressButton(Caption::Fider);
            QCOMPARE(opensAt, cable);
            QCOMPARE(parent, QStringLiteral("ВВГ"));
            QVERIFY(expanded);
            QCOMPARE(shown, cable);
            QVERIFY(closed);
            QCOMPARE(get(row, "idWireTable").toInt(), id);
            QCOMPARE(valueOf(Caption::Fider), page);
        }
    }

    // A 2-pole breaker on a three-phase single-breaker feeder that feeds a
    // trunk head: one phase, "A" of A, B, C, the feeder set and name, the
    // trunk's cables gone; the breaker swapped in the bill of materials.
    void aBreakerOfFewerPolesMakesTheFeederOnePhase()
    {
        addTrunk();
        BuildNetworkModel();
        bomRow("ВА-100", 2);
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(MO1);
        standOn("ElAutomat", 2);
        AdjustmentParameter->ApplyAutomatChoice();
        QCOMPARE(get(MO1, "CountPhase").toInt(), 1);
        QVERIFY(AdjustmentParameter->PhaseCountChanged);
        QCOMPARE(fiderSet(1, "ConnectionToPhase").toInt(), 1);
        QCOMPARE(fiderSet(1, "PoleCount").toInt(), 1);
        QCOMPARE(fiderSet(1, "SafeAutomat").toInt(), 2);
        QVERIFY2(text(MO1, "Name").startsWith(QStringLiteral("(Отходящий-1Ф)(ВА-2П)")), qPrintable(text(MO1, "Name")));
        QCOMPARE(fiderSet(1, "Name").toString(), text(MO1, "Name"));
        QCOMPARE(bomCount("ВА-100"), 1);
        QCOMPARE(bomCount("ВА-2П"), 1);
        // The trunk: the feeder, B, C, D and their first inputs lose the
        // cable; only the feeder and the inputs lose the table name.
        for (int id : {MO1, B, BI, C, CI, D, DI})
            QVERIFY2(get(id, "idWireTable").toInt() == 0, qPrintable(QString::number(id)));
        for (int id : {MO1, BI, CI, DI})
            QCOMPARE(text(id, "TableName"), QString());
        for (int id : {B, C, D})
            QCOMPARE(text(id, "TableName"), QStringLiteral("ElWire"));
        QCOMPARE(get(CI, "CountCable").toInt(), 1);
        QCOMPARE(get(CI, "RDirect").toDouble(), 0.0);
        QCOMPARE(text(B, "MarkingCable"), QString());
        QVERIFY(GetFiderWire(FindFiderInModel(MO1)) == nullptr);
        // The page shows it (built again by the reset).
        // «Фаза» is read-only: it shows the stored phase, no list.
        QVERIFY(rowOf(Caption::Phase)->EditProperties()->Items.isEmpty());
        QCOMPARE(valueOf(Caption::Phase), QStringLiteral("A"));
        QCOMPARE(valueOf(Caption::Automat), QStringLiteral("ВА-2П"));

        // Back to a 4-pole breaker: three phases, the feeder set for ABC.
        standOn("ElAutomat", 3);
        AdjustmentParameter->ApplyAutomatChoice();
        QCOMPARE(get(MO1, "CountPhase").toInt(), 3);
        QCOMPARE(fiderSet(1, "ConnectionToPhase").toInt(), 123);
        QCOMPARE(fiderSet(1, "PoleCount").toInt(), 3);
        QCOMPARE(valueOf(Caption::Phase), QStringLiteral("ABC"));
        QCOMPARE(valueOf(Caption::CountPhase), QStringLiteral("3"));
        QCOMPARE(bomCount("ВА-2П"), 0);
        QCOMPARE(bomCount("ВА-4П"), 1);
    }

    // An input's phase change is its board's too; a record of another table
    // than the applier's kind changes nothing.
    void anInputChangesItsBoard()
    {
        set(BI, {{"dcComutation", 0}, {"idFiderTable", 6}, {"CountPhase", 1}});
        set(B, {{"CountPhase", 1}});
        BuildNetworkModel();
        openWizard();
        selectRow(BI);
        standOn("ElUzo", 3);
        AdjustmentParameter->ApplyAutomatChoice();
        QCOMPARE(get(BI, "CountPhase").toInt(), 1);
        QCOMPARE(fiderSet(6, "SafeAutomat").toInt(), 4);
        standOn("ElAutomat", 3);
        AdjustmentParameter->ApplyAutomatChoice();
        QCOMPARE(get(BI, "CountPhase").toInt(), 3);
        QCOMPARE(get(B, "CountPhase").toInt(), 3);
        QVERIFY2(text(BI, "Name").startsWith(QStringLiteral("(Вводной-3Ф)")), qPrintable(text(BI, "Name")));
    }

    // A fuse swapped on a three-phase feeder counts once per phase: the old
    // one −3 (its row gone at 0), the new one +3.
    void aFuseSwappedOnAThreePhaseFeeder()
    {
        set(MO2, {{"dcComutation", 3}, {"idFiderTable", 3}});
        BuildNetworkModel();
        bomRow("ПН2-100", 3);
        openWizard();
        selectRow(MO2);
        standOn("ElFuze", 2);
        AdjustmentParameter->ApplyFuzeChoice();
        FormBase->SpecificationClient->SetIndexFieldNames("Name");
        QVERIFY(!FormBase->SpecificationClient->FindKey({QStringLiteral("ПН2-100")}));
        QCOMPARE(bomCount("ПН2-250"), 3);
        QCOMPARE(fiderSet(3, "SafeFuse").toInt(), 2);
        QCOMPARE(get(MO2, "CountPhase").toInt(), 3);
        QCOMPARE(valueOf(Caption::FuzeNominal), QStringLiteral("250"));
        QCOMPARE(valueOf(Caption::FuzeSetting), QStringLiteral("0"));
    }

    // Fault guarded: a breaker chosen for a feeder went into its feeder set
    // (ElFider) while the model's device objects took the set's ids only
    // when a window asked for them, so another feeder of the same set kept
    // the old breaker until then. After the choice, before anything asks,
    // the model is what a fresh build of the rows makes, and the chosen
    // feeder keeps its device object (a page may hold it).
    void aChosenBreakerReachesEveryFeederOfItsSet()
    {
        // MO1 and MO2 are both on feeder set 1, a breaker each.
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeDevices();
        openWizard();
        selectRow(MO2);
        const TEAutomat* held = static_cast<TEOutFider*>(FindFiderInModel(MO2))->Automat.get();
        QVERIFY(held != nullptr);

        // The page's own run after the choice rereads every row: the model
        // is compared before it too, as the run reads it.
        {
            const FirstStaleModelBeforeRun beforeRun;
            chooseThrough(Caption::Automat, SwitchForm->TreeViewSwitch, SwitchForm->Button1,
                          QStringLiteral("ВА47 3P"));
            QVERIFY2(beforeRun.Differences().isEmpty(), qPrintable(beforeRun.Differences().join('\n')));
        }
        QVERIFY(fiderSet(1, "SafeAutomat").toInt() != 1);
        QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO2))->Automat.get(), held);
    }

    // The tree names a line at both of its ends: a breaker chosen on a line
    // to a board renames the board's input node too (its text names the
    // line that feeds it); a line to a group has no node at its other end,
    // and every other node keeps its text.
    void aChosenBreakerRenamesTheNodesOfItsLine_data()
    {
        QTest::addColumn<bool>("toBoard");
        QTest::newRow("line to a board") << true;
        QTest::newRow("line to a group") << false;
    }
    void aChosenBreakerRenamesTheNodesOfItsLine()
    {
        QFETCH(bool, toBoard);
        if (!toBoard)
            addLightingLine();
        const int line = toBoard ? MO1 : BO;
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeDevices();
        openWizard();
        QHash<const TTreeNode*, QString> before;
        for (TTreeNode* n = tree()->GetFirstNode(); n != nullptr; n = n->GetNext())
            before.insert(n, n->Text());
        selectRow(line);
        const QString chosen = toBoard ? QStringLiteral("ВА47 3P") : QStringLiteral("ВА47 1P");
        chooseThrough(Caption::Automat, SwitchForm->TreeViewSwitch, SwitchForm->Button1, chosen);
        QVERIFY2(text(line, "Name").contains(chosen), qPrintable(text(line, "Name")));

        QList<int> renamed;
        for (TTreeNode* n = tree()->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (n->Text() != before.value(n)) {
                auto* renamedLine = dynamic_cast<TEFider*>(n->Object<TEEShield>());
                renamed << (renamedLine != nullptr ? renamedLine->GetRowId() : 0);
                QVERIFY2(n->Text().contains(chosen), qPrintable(n->Text()));
            }
        std::sort(renamed.begin(), renamed.end());
        QList<int> expected = toBoard ? QList<int>{MO1, BI} : QList<int>{BO};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(renamed, expected);
    }

    // Faults guarded: a breaker choice read every row of its feeder set
    // again (every line of a large project sharing one record) and its page
    // ran the whole calculation. Random breakers of one to four poles (a
    // phase count changes with them, and a trunk head's cables go) on the
    // main board's lines, all three on feeder set 1: after each choice,
    // before the line's run and after the step, the model is what a fresh
    // build of the rows makes, the gate ran nothing unless the phase count
    // changed (the loads with it, the whole run's), and the page reads what
    // a run of the same rows shows.
    void randomBreakerChoicesAgainstAFreshBuildAndARun_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {11u, 12u, 13u, 14u, 15u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomBreakerChoicesAgainstAFreshBuildAndARun()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        set(MO0, {{"dcComutation", 0}, {"idFiderTable", 1}});
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeDevices();
        openWizard();
        const int lines[] = {MO0, MO1, MO2};
        const char* const breakers[] = {"ВА47 1P", "ВА47 2P", "ВА47 3P", "ВА47 4P"};
        for (int step = 0; step < 6; ++step) {
            const int line = lines[random.bounded(3)];
            const QString breaker = QString::fromUtf8(breakers[random.bounded(4)]);
            const QString what = QStringLiteral("step %1, %2 on row %3:\n").arg(step).arg(breaker).arg(line);
            selectRow(line);
            const quint64 runs = ResultsGate::Runs();
            const int phasesBefore = get(line, "CountPhase").toInt();
            bool offered = false;  // the line's pole rules may leave the breaker out of the list
            {
                const FirstStaleModelBeforeRun beforeRun;
                project_->script().AnswerModal([&](QWidget*) {
                    for (TTreeNode* n = SwitchForm->TreeViewSwitch->GetFirstNode(); n != nullptr; n = n->GetNext())
                        offered = offered || n->Text() == breaker;
                    return pickInChooser(SwitchForm->TreeViewSwitch, SwitchForm->Button1, breaker);
                });
                pressButton(Caption::Automat);
                QApplication::processEvents();
                QVERIFY2(beforeRun.Differences().isEmpty(), qPrintable(what + beforeRun.Differences().join('\n')));
            }
            // A phase count changed changes the loads: the whole run's.
            const bool samePhases = get(line, "CountPhase").toInt() == phasesBefore;
            QVERIFY2(!offered || !samePhases || ResultsGate::Runs() == runs,
                     qPrintable(what + QStringLiteral("the gate ran")));
            const QStringList model = FreshModel::DifferencesFromFreshBuild();
            QVERIFY2(model.isEmpty(), qPrintable(what + model.join('\n')));
            const QStringList page = PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun());
            QVERIFY2(page.isEmpty(), qPrintable(what + page.join('\n')));
        }
    }

    // Fault guarded: a breaker and a cable chosen through their choosers
    // stayed after Esc and «Да» (only typed rows went back), and neither
    // choice marked the project changed, so it closed without a save
    // question. Each choice marks the project; «Да» chooses the feeder's
    // breaker and cable again through the choosers' own appliers: feeder
    // set, names, model, bill, count and hand mark as they were, and the
    // project saved as it was. Bill, by hand: the line is 20 m × 2 cables =
    // 40 m of ВВГ 4x16; the chosen ВВГ 4x95 is laid as one cable: 20 m, ВВГ
    // 4x16 0; back: ВВГ 4x16 20 m for one cable, then 40 m for the count of
    // 2 typed back, ВВГ 4x95 0. ВА-100 1 → 0 → 1, ВА47 3P 0 → 1 → 0.
    void escapeTakesBackTheCatalogueChoices()
    {
        // The breaker's and the feeder set's names as the choice wrote
        // them: «Да» returns the rows to what they were at the opening.
        set(MO2, {{"CountCable", 2}, {"NameFider1", "ВА-100"}, {"Name", "Линия"}});
        BuildNetworkModel();
        // The fixture's cables answer no line's need: no automatic choice.
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeDevices();
        normativeCables();
        bomRow("ВА-100", 1);
        bomRow("ВВГ 4x16", 40);
        Form2->Image1->NewPicture(1200, 1200);
        markSaved();
        openWizard();
        selectRow(MO2);
        const QString cableRow = valueOf(Caption::Fider);

        chooseThrough(Caption::Automat, SwitchForm->TreeViewSwitch, SwitchForm->Button1, QStringLiteral("ВА47 3P"));
        QVERIFY(fiderSet(1, "SafeAutomat").toInt() != 1);
        QCOMPARE(text(MO2, "NameFider1"), QStringLiteral("ВА47 3P"));
        QCOMPARE(bomCount("ВА47 3P"), 1);
        QCOMPARE(bomCount("ВА-100"), 0);
        QVERIFY(OpenProject().Modified());
        QVERIFY(!OpenProject().Saved());

        chooseThrough(Caption::Fider, WireForm->TreeView1, WireForm->Button1, QStringLiteral("ВВГ 4x95"));
        QCOMPARE(text(MO2, "TableName"), QStringLiteral("ElWire"));
        QVERIFY(get(MO2, "idWireTable").toInt() != 2);
        QCOMPARE(get(MO2, "CountCable").toInt(), 1);
        QVERIFY(get(MO2, "CableByHand").toBool());
        QCOMPARE(bomCount("ВВГ 4x95"), 20);
        QCOMPARE(bomCount("ВВГ 4x16"), 0);

        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(project_->script().Messages().last(), Caption::WindowCaption + "|Отменить изменения?");
        QCOMPARE(project_->script().Pending(), 0);
        QVERIFY(!AdjustmentParameter->isVisible());

        QCOMPARE(fiderSet(1, "SafeAutomat").toInt(), 1);
        QCOMPARE(text(MO2, "NameFider1"), QStringLiteral("ВА-100"));
        QCOMPARE(fiderSet(1, "Name").toString(), text(MO2, "Name"));
        QCOMPARE(bomCount("ВА-100"), 1);
        QCOMPARE(bomCount("ВА47 3P"), 0);
        QCOMPARE(get(MO2, "idWireTable").toInt(), 2);
        QCOMPARE(text(MO2, "TableName"), QStringLiteral("ElWire"));
        QCOMPARE(get(MO2, "CountCable").toInt(), 2);
        QVERIFY(!get(MO2, "CableByHand").toBool());
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO2))->ElWire->Name, QStringLiteral("ВВГ 4x16"));
        QCOMPARE(bomCount("ВВГ 4x16"), 40);
        QCOMPARE(bomCount("ВВГ 4x95"), 0);
        // Nothing but the wizard's own choices changed the project, all taken back.
        QVERIFY(!OpenProject().Modified());
        QVERIFY(OpenProject().Saved());

        openWizard();
        selectRow(MO2);
        QCOMPARE(valueOf(Caption::Automat), QStringLiteral("ВА-100"));
        QCOMPARE(valueOf(Caption::Fider), cableRow);
    }

    // Fault guarded: a cable chosen for a line that had none stayed after
    // Esc and «Да» (the cancel had no record to choose again). It comes off
    // the line: the feeder's and the group's rows without a record, no hand
    // mark, no journal row of the line, and the bill as before. Bill, by
    // hand: another line's 10 m of ВВГ 4x95; the chosen cable on the 20 m
    // line of one cable adds 20 × 1 = 20 m, 30; taken off, 30 − 20 = 10.
    void escapeTakesBackACableChosenForALineWithoutOne()
    {
        set(MO2, {{"TableName", QString()}, {"idWireTable", 0}});
        set(G, {{"idWireTable", 0}});
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeCables();
        journalRows({});
        bomRow("ВВГ 4x95", 10);
        Form2->Image1->NewPicture(1200, 1200);
        markSaved();
        openWizard();
        selectRow(MO2);

        chooseThrough(Caption::Fider, WireForm->TreeView1, WireForm->Button1, QStringLiteral("ВВГ 4x95"));
        QCOMPARE(text(MO2, "TableName"), QStringLiteral("ElWire"));
        QVERIFY(get(MO2, "idWireTable").toInt() != 0);
        QVERIFY(get(G, "idWireTable").toInt() != 0);
        QVERIFY(get(MO2, "CableByHand").toBool());
        QVERIFY(journal(MO2, "id") != QStringLiteral("<no row>"));
        QCOMPARE(bomCount("ВВГ 4x95"), 30);
        QVERIFY(OpenProject().Modified());

        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!project_->script().Messages().isEmpty());
        QCOMPARE(project_->script().Messages().last(), Caption::WindowCaption + "|Отменить изменения?");
        QCOMPARE(project_->script().Pending(), 0);
        QVERIFY(!AdjustmentParameter->isVisible());

        QCOMPARE(text(MO2, "TableName"), QString());
        QCOMPARE(get(MO2, "idWireTable").toInt(), 0);
        QCOMPARE(get(G, "idWireTable").toInt(), 0);
        QVERIFY(!get(MO2, "CableByHand").toBool());
        QVERIFY(GetFiderWire(FindFiderInModel(MO2)) == nullptr);
        QCOMPARE(journal(MO2, "id"), QStringLiteral("<no row>"));
        QCOMPARE(bomCount("ВВГ 4x95"), 10);
        QVERIFY(!OpenProject().Modified());
        QVERIFY(OpenProject().Saved());
    }

    // A cable choice whose last step fails (the project base refuses its
    // commit, after the rows, the bill, the journal, the count of one cable
    // and the branch's calculation were written and the model read them) is
    // told as not made; the rows, the journal, the bill and the project base
    // are as before, and the model is the one a fresh build of those rows
    // makes: without its reading after the rows went back, the model kept
    // the chosen cable and count on the line, a riser's head and its runs.
    void aCableChoiceThatFailsChangesNothing_data()
    {
        QTest::addColumn<bool>("riser");
        QTest::newRow("a group's line of two cables") << false;
        QTest::newRow("a riser's feed") << true;
    }
    void aCableChoiceThatFailsChangesNothing()
    {
        QFETCH(bool, riser);
        if (riser)
            addTrunk();
        const int line = riser ? MO1 : MO2;
        set(line, {{"CountCable", 2}});
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeCables();
        journalRows({});
        bomRow("ВВГ 4x16", 40);
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(line);
        const QStringList before = projectDatasets();
        const qint64 copies = projectBaseConductors();
        QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());
        const qsizetype told = project_->script().Messages().size();

        project_->script().AnswerModal(
            [](QWidget*) { return pickInChooser(WireForm->TreeView1, WireForm->Button1, QStringLiteral("ВВГ 4x95")); });
        project_->script().Answer(mrOk);  // «Проводник не установлен: …»
        {
            const RefusedCommits refused;
            pressButton(Caption::Fider);
        }
        const QStringList messages = project_->script().Messages().mid(told);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("Проводник не установлен: ")), qPrintable(messages.first()));
        QCOMPARE(projectDatasets(), before);
        QCOMPARE(projectBaseConductors(), copies);
        const QStringList stale = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(line))->ElWire->Name, QStringLiteral("ВВГ 4x16"));
    }

    // Fault guarded: a cable chosen for a line that had none and feeds a
    // riser's head stayed on the riser's runs (rows, bill, journal) after Esc
    // and «Да»; and a run that held a cable of its own before was left
    // bare. MO1 feeds the head ЩР-1, its runs ЩР-2 (15 m) and ЩР-3 (12 m);
    // the head hands the trunk's one cable down. Bill, by hand: another
    // line's 10 m of ВВГ 4x95; the choice adds MO1's 10 × 1 and the runs'
    // 15 × 1 and 12 × 1: 10 + 10 + 15 + 12 = 47; the cancel takes all three
    // off: 10. A run ЩР-3 with its own ВВГ 4x16 (12 m on the bill, its
    // journal row) gives it up to the trunk's (ВВГ 4x16 12 → 0) and takes
    // it back (0 → 12, the row, its input's object, the journal row). The
    // choice and the cancel each recalculate the line: before either run
    // reads the model, the model is what the runs' rows build (the chain
    // step's and the cancel's writes of every run read in at once).
    void escapeTakesACableChosenForARisersFeedOffItsRuns_data()
    {
        QTest::addColumn<bool>("ownCable");
        QTest::addColumn<bool>("throughChooser");
        QTest::newRow("runs without a cable") << false << false;
        QTest::newRow("a run with its own cable") << true << false;
        // The chooser's OK ends in the line's count, whose whole reading
        // comes before its run: the cancel's own run is the one compared.
        QTest::newRow("runs without a cable, through the chooser") << false << true;
    }
    void escapeTakesACableChosenForARisersFeedOffItsRuns()
    {
        QFETCH(bool, ownCable);
        QFETCH(bool, throughChooser);
        addTrunk();
        for (int id : {MO1, BI, B, C, CI, D, DI})
            set(id, {{"TableName", QString()}, {"idWireTable", 0}});
        // The line's marking on both ends and the head, as its copies hold it.
        for (int id : {MO1, BI, B})
            set(id, {{"MarkingCable", "1-1"}, {"CountCable", 1}});
        for (int id : {C, CI})
            set(id, {{"LengthRoute", 15.0}, {"CountCable", 1}});
        for (int id : {D, DI})
            set(id, {{"LengthRoute", 12.0}, {"CountCable", 1}});
        if (ownCable) {
            for (int id : {D, DI})
                set(id, {{"TableName", "ElWire"}, {"idWireTable", 2}, {"MarkingCable", "3-1"}});
        }
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        if (ownCable)
            journalRows({{D, C, D, "ЩР-2", "ЩР-3"}});
        else
            journalRows({});
        bomRow("ВВГ 4x95", 10);
        if (ownCable)
            bomRow("ВВГ 4x16", 12);
        Form2->Image1->NewPicture(1200, 1200);
        // The hand mark as a flag (no value reads as not chosen by hand).
        auto cables = [&] {
            QStringList out;
            for (int id : {MO1, BI, B, C, CI, D, DI}) {
                for (const char* f : {"TableName", "idWireTable", "CountCable", "MarkingCable"})
                    out << QStringLiteral("%1.%2=%3").arg(id).arg(QLatin1String(f), get(id, f).toString());
                out << QStringLiteral("%1.CableByHand=%2").arg(id).arg(get(id, "CableByHand").toBool());
            }
            return out;
        };
        auto journalOf = [&](int id) {
            QStringList out;
            for (const char* f : {"id", "Begin", "End", "Mark", "CountAndSectionVoltage", "Length", "MarkingCable"})
                out << journal(id, f);
            return out.join('|');
        };
        const QStringList before = cables();
        const QString journalBefore = journalOf(D);
        markSaved();
        openWizard();
        selectRow(MO1);
        const FirstStaleModelBeforeRun beforeRun;

        if (throughChooser) {
            normativeCables();
            chooseThrough(Caption::Fider, WireForm->TreeView1, WireForm->Button1, QStringLiteral("ВВГ 4x95"));
        } else {
            // As the cancel chooses a cable again (the wizard's applier alone).
            ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
            ShieldsForm->ChosenId = 1;
            AdjustmentParameter->NoteOpeningCable();
            AdjustmentParameter->ApplyWireChoice();
        }
        const int chosen = get(MO1, "idWireTable").toInt();
        QVERIFY(chosen != 0);
        for (int id : {C, CI, D, DI})
            QCOMPARE(get(id, "idWireTable").toInt(), chosen);
        for (int id : {B, C, D})
            QVERIFY(journal(id, "id") != QStringLiteral("<no row>"));
        QCOMPARE(bomCount("ВВГ 4x95"), 47);
        if (ownCable)
            QCOMPARE(bomCount("ВВГ 4x16"), 0);

        // «Да», then the calculation names the line without a cable again.
        project_->script().Answer(mrYes);
        project_->script().Answer(mrOk);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(cables(), before);
        QVERIFY(GetFiderWire(FindFiderInModel(CI)) == nullptr);
        if (ownCable) {
            TECustomWire* own = GetFiderWire(FindFiderInModel(DI));
            QVERIFY(own != nullptr);
            QCOMPARE(own->GetRowId(), 2);
            QCOMPARE(bomCount("ВВГ 4x16"), 12);
        } else {
            QVERIFY(GetFiderWire(FindFiderInModel(DI)) == nullptr);
        }
        QCOMPARE(journalOf(D), journalBefore);
        for (int id : {B, C})
            QCOMPARE(journal(id, "id"), QStringLiteral("<no row>"));
        QCOMPARE(bomCount("ВВГ 4x95"), 10);
        QVERIFY(!OpenProject().Modified());
        QVERIFY2(beforeRun.Differences().isEmpty(), qPrintable(beforeRun.Differences().join('\n')));
    }

    // Fault guarded: a transformer chosen in its catalogue stayed after Esc
    // and «Да». It is chosen again through the same applier: the row, the
    // input's object, the bill (ТМГ-400 1 → 0 → 1, ТМГ-630 0 → 1 → 0) and
    // the page.
    void escapeTakesBackAChosenTransformer()
    {
        normativeExec(R"SQL(
            DELETE FROM "ElTransformer";
            INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower",
                                         "ActiveResistanceDirect", "ReactiveResistanceDirect",
                                         "ActiveResistanceNull", "ReactiveResistanceNull")
                VALUES (5, 'ТМГ-630', 630, 7.6, 5.5, 3, 13, 30, 60);)SQL");
        TImportBaseForm::TransformersChanged = true;  // the chooser's tree is built from these rows
        bomRow("ТМГ-400", 1);
        Form2->Image1->NewPicture(1200, 1200);
        markSaved();
        openWizard();
        selectRow(MI);
        chooseThrough(Caption::Equipment, TransformerForm->TreeView1, TransformerForm->Button1,
                      QStringLiteral("ТМГ-630"));
        QCOMPARE(text(T, "Name"), QStringLiteral("ТМГ-630"));
        QCOMPARE(bomCount("ТМГ-630"), 1);
        QCOMPARE(bomCount("ТМГ-400"), 0);
        QVERIFY(OpenProject().Modified());

        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(project_->script().Pending(), 0);
        QCOMPARE(text(T, "Name"), QStringLiteral("ТМГ-400"));
        QCOMPARE(get(T, "idTransformerTable").toInt(), 1);
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(MI))->Transformer->idTransformerTable, 1);
        QCOMPARE(bomCount("ТМГ-400"), 1);
        QCOMPARE(bomCount("ТМГ-630"), 0);
        QVERIFY(!OpenProject().Modified());
        openWizard();
        selectRow(MI);
        QCOMPARE(valueOf(Caption::TransformerPower), QStringLiteral("100"));
    }

    // Fault guarded: a setting current chosen in its row was noted for the
    // cancel but stored back only into the row: the breaker kept its new
    // setting. «Да» sets it again through the setting's own change: the
    // record's 80 A and the release from its scale, 10 × 80 = 800 A.
    void escapeTakesBackASetting()
    {
        openOnASingleBreaker();
        TypedCombo::Type(grid(), rowOf(Caption::AutomatSetting), "16");
        TTable* automats = ApplicationData->AutomatTable;
        automats->SetIndexFieldNames("id");
        QVERIFY(automats->FindKey({1}));
        QCOMPARE(automats->FieldByName("CurrentChoice")->AsFloat(), 16.0);
        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(project_->script().Pending(), 0);
        QVERIFY(automats->FindKey({1}));
        QCOMPARE(automats->FieldByName("CurrentChoice")->AsFloat(), 80.0);
        openWizard();
        selectRow(MO0);
        QCOMPARE(valueOf(Caption::AutomatSetting), QStringLiteral("80"));
        QCOMPARE(valueOf(Caption::AutomatRelease), QStringLiteral("800"));
    }

    // A breaker of other poles changed the feeder's phase count: «Да»
    // chooses the one-pole breaker again, and with it one phase, "A" and
    // the feeder set for one phase; the project stays marked (a phase
    // change clears a trunk's cables, which no cancel chooses again).
    void escapeTakesBackAPhaseChangingBreaker()
    {
        set(MO0, {{"dcComutation", 0}, {"idFiderTable", 6}, {"CountPhase", 1}});
        BuildNetworkModel();
        normativeDevices();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        markSaved();
        openWizard();
        selectRow(MO0);
        chooseThrough(Caption::Automat, SwitchForm->TreeViewSwitch, SwitchForm->Button1, QStringLiteral("ВА47 3P"));
        QCOMPARE(get(MO0, "CountPhase").toInt(), 3);
        QCOMPARE(fiderSet(6, "ConnectionToPhase").toInt(), 123);

        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(project_->script().Pending(), 0);
        QCOMPARE(fiderSet(6, "SafeAutomat").toInt(), 4);
        QCOMPARE(text(MO0, "NameFider1"), QStringLiteral("ВА-1П"));
        QCOMPARE(get(MO0, "CountPhase").toInt(), 1);
        QCOMPARE(fiderSet(6, "ConnectionToPhase").toInt(), 1);
        QCOMPARE(fiderSet(6, "PoleCount").toInt(), 1);
        QVERIFY(!AdjustmentParameter->PhaseCountChanged && !AdjustmentParameter->ChooseAutomat);
        QVERIFY(OpenProject().Modified());
        openWizard();
        selectRow(MO0);
        QCOMPARE(valueOf(Caption::Phase), QStringLiteral("A"));
    }

    // The project's mark after a cancel: saved again when the wizard's own
    // typed edit, taken back, was all the project had since the opening; a
    // change of another window meanwhile, or a save (of a typed edit or of
    // a cable choice, which the cancel then takes back), keeps it marked.
    void theCancelReturnsTheMarkOfItsOwnChangesOnly_data()
    {
        QTest::addColumn<int>("meanwhile");
        QTest::addColumn<bool>("marked");
        QTest::newRow("own edit only") << 0 << false;
        QTest::newRow("another window's change") << 1 << true;
        QTest::newRow("a save between") << 2 << true;
        QTest::newRow("a save after a cable choice") << 3 << true;
    }
    void theCancelReturnsTheMarkOfItsOwnChangesOnly()
    {
        QFETCH(int, meanwhile);
        QFETCH(bool, marked);
        markSaved();
        openWizard();
        selectRow(MO1);
        if (meanwhile == 3) {
            // A cable choice alone, then saved: taken back, the project
            // differs from the saved files again.
            ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
            ShieldsForm->ChosenId = 1;
            AdjustmentParameter->NoteOpeningCable();
            AdjustmentParameter->ApplyWireChoice();
            OpenProject().MarkSaved();
        } else {
            type(Caption::LengthRoute, "25");
            QVERIFY(OpenProject().Modified());
            if (meanwhile == 1)
                MarkProjectModified();
            else if (meanwhile == 2)
                OpenProject().MarkSaved();  // the edit of 25 m is in the saved files now
        }
        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(get(MO1, "LengthRoute").toDouble(), 10.0);
        QCOMPARE(get(MO1, "idWireTable").toInt(), 2);
        QCOMPARE(OpenProject().Modified(), marked);
        QCOMPARE(OpenProject().Saved(), !marked);
    }

    // "Автомат+УЗО" on a one-phase feeder, a 4-pole breaker first: the
    // chooser stays open for 4-pole RCDs; the RCD then changes no phase; a
    // cancel puts the old breaker back through the same applier.
    void aPairWaitsForItsPartner()
    {
        set(MO0, {{"dcComutation", 4}, {"idFiderTable", 5}, {"CountPhase", 1}, {"XConnect", 200}});
        BuildNetworkModel();
        normativeDevices();
        openWizard();
        selectRow(MO0);
        SwitchForm->MayClose = true;
        AdjustmentParameter->ChooseAutomat = true;
        AdjustmentParameter->AutomatFirst = AdjustmentParameter->UzoFirst = false;
        standOn("ElAutomat", 3);
        AdjustmentParameter->ApplyAutomatChoice();
        QVERIFY(AdjustmentParameter->AutomatFirst);
        QVERIFY(!AdjustmentParameter->ChooseAutomat);
        QVERIFY(!SwitchForm->MayClose);
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("ElUzo"));
        // The chooser, still open and not shown again, lists 4-pole RCDs only.
        QCOMPARE(SwitchForm->TreeViewSwitch->RootCount(), 1);
        QCOMPARE(SwitchForm->TreeViewSwitch->Root(0)->Text(), QStringLiteral("УЗО (4 полюса)"));
        QCOMPARE(get(MO0, "CountPhase").toInt(), 3);
        QCOMPARE(text(MO0, "NameFider1"), QStringLiteral("ВА-4П"));

        AdjustmentParameter->PhaseCountChanged = false;
        standOn("ElUzo", 3);
        AdjustmentParameter->ApplyUzoChoice();
        QVERIFY(!AdjustmentParameter->PhaseCountChanged);
        QVERIFY(!AdjustmentParameter->UzoFirst);
        QCOMPARE(get(MO0, "CountPhase").toInt(), 3);
        QCOMPARE(fiderSet(5, "Uzo").toInt(), 3);
        QCOMPARE(text(MO0, "Name"), QStringLiteral("(Отходящий-3Ф)(ВА-4П+ВД1-63 4П)"));

        // "Отмена" in between: the saved breaker back, one phase again.
        standOn("ElAutomat", 4);
        AdjustmentParameter->ApplyAutomatChoice();
        QCOMPARE(get(MO0, "CountPhase").toInt(), 1);
        QCOMPARE(text(MO0, "NameFider1"), QStringLiteral("ВА-1П"));
        QCOMPARE(fiderSet(5, "SafeAutomat").toInt(), 4);
    }

    // A setting chosen in the combo: the record, the release from its
    // scale; a release of ChoiceType 1 stays; a text that is no
    // number stores nothing and is told; "12.5" reads as 12,5.
    void aSettingCurrentChosen()
    {
        openOnASingleBreaker();
        TcxEditorRow* setting = rowOf(Caption::AutomatSetting);
        QVERIFY(setting != nullptr);
        auto choose = [&](const QString& value) {
            AdjustmentParameter->EditingAutomatSetting = true;
            setting = rowOf(Caption::AutomatSetting);
            setting->EditProperties()->ReadOnly = false;
            setting->SetValue(value);
            setting->EditProperties()->OnChange(TcxEditSender{setting, setting->EditProperties(), value}, 0);
        };
        choose("16");
        TTable* automats = ApplicationData->AutomatTable;
        automats->SetIndexFieldNames("id");
        QVERIFY(automats->FindKey({1}));
        QCOMPARE(automats->FieldByName("CurrentChoice")->AsFloat(), 16.0);
        QCOMPARE(valueOf(Caption::AutomatRelease), QStringLiteral("160"));  // 10 × 16
        QVERIFY(setting->EditProperties()->ReadOnly);

        // Fault guarded: a typed text that is no number was put back without a word.
        project_->script().Answer(mrOk);
        choose("abc");
        QCOMPARE(project_->script().Messages().last(), QStringLiteral("|\"abc\" не является числом."));
        QCOMPARE(project_->script().Pending(), 0);
        QVERIFY(automats->FindKey({1}));
        QCOMPARE(automats->FieldByName("CurrentChoice")->AsFloat(), 16.0);
        QCOMPARE(valueOf(Caption::AutomatSetting), QStringLiteral("16"));
        // Either decimal separator, whatever the system locale (LC_ALL=C).
        choose("12.5");
        QVERIFY(automats->FindKey({1}));
        QCOMPARE(automats->FieldByName("CurrentChoice")->AsFloat(), 12.5);
        choose("16");

        set(MO0, {{"idFiderTable", 6}});
        TTable* sets = ApplicationData->ElFiderTable;
        sets->SetIndexFieldNames("id");
        QVERIFY(sets->FindKey({6}));
        sets->Edit();
        sets->FieldByName("SafeAutomat")->SetAsInteger(5);
        sets->Post();
        // The rows edited here, the model reads them (the lookup writes nothing).
        RereadModelRow(MO0);
        selectRow(MO1);
        selectRow(MO0);
        choose("40");
        QCOMPARE(valueOf(Caption::AutomatRelease), QStringLiteral("500"));
    }

    // The start check after a setting: start current I, K 1,25: a release
    // of 1,25·I is "Нет", above it "Да"; a fuse with K 2: I/2 "Нет", above "Да".
    void theStartCheckFollowsTheSetting_data()
    {
        QTest::addColumn<int>("comutation");
        QTest::addColumn<int>("fiderTable");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("check");
        QTest::addColumn<double>("k");
        QTest::addColumn<bool>("divides");
        QTest::newRow("breaker") << 0 << 7 << Caption::AutomatSetting << Caption::AutomatK
                                 << Caption::CheckAutomatStart << 1.25 << false;
        QTest::newRow("fuse") << 3 << 3 << Caption::FuzeSetting << Caption::FuzeK << Caption::CheckFuzeStart << 2.0
                              << true;
    }

    void theStartCheckFollowsTheSetting()
    {
        QFETCH(int, comutation);
        QFETCH(int, fiderTable);
        QFETCH(QString, setting);
        QFETCH(QString, coefficient);
        QFETCH(QString, check);
        QFETCH(double, k);
        QFETCH(bool, divides);
        // The breaker of feeder set 7 is released at 1 × its setting.
        set(MO2, {{"dcComutation", comutation}, {"idFiderTable", fiderTable}});
        giveMotorACos();
        BuildNetworkModel();
        openWizard();
        selectRow(MO2);
        // Typed, so the device keeps it: the page shows the device's K.
        type(coefficient, FormatReal(k));
        const double start = GetFiderTechnoData(FindFiderInModel(MO2));
        QVERIFY(start > 0);
        const double limit = divides ? start / k : start * k;
        auto choose = [&](double value) {
            AdjustmentParameter->EditingAutomatSetting = !divides;
            AdjustmentParameter->EditingFuzeSetting = divides;
            TcxEditorRow* r = rowOf(setting);
            r->SetValue(FormatReal(value));
            r->EditProperties()->OnChange(TcxEditSender{r, r->EditProperties(), r->Value()}, 0);
        };
        choose(limit);
        QCOMPARE(valueOf(check), Caption::No);
        choose(limit + 1);
        QCOMPARE(valueOf(check), Caption::Yes);
    }

    // The reset walks the trunk below the head and ends on a loop.
    void theTrunkResetEndsOnALoop()
    {
        addTrunk();
        set(B, {{"isMagistral", true}, {"ParentShield", D}});  // D → B closes the ring
        BuildNetworkModel();
        openWizard();
        selectRow(MO1);
        AdjustmentParameter->ResetMagistralCable(MO1);
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
        QCOMPARE(bde()->FieldByName("id")->AsInteger(), MO1);
        for (int id : {MO1, B, BI, C, CI, D, DI})
            QVERIFY2(get(id, "idWireTable").toInt() == 0, qPrintable(QString::number(id)));
    }

    // The trunk's cables cleared by a device choice (the feed's phase count
    // changed; a breaker and RCD pair completed, even of the same phase
    // count) are read into the model row by row as they are cleared:
    // nothing else reads the runs' rows before the loss run, nor anything
    // after a pair, whose page then shows the feed's line from the model.
    // MO1 feeds the head ЩР-1 of ЩР-2 and ЩР-3, every line on ВВГ 4x16:
    // after the choice no row names a cable, and before the run and after
    // the choice the model is what the rows build (no cable object on any
    // of the lines).
    void aDeviceChoiceThatClearsTheTrunksCablesLeavesTheModelAsTheRows_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<int>("comutation");
        QTest::addColumn<int>("fiderTable");
        QTest::newRow("a three-pole breaker on a one-phase trunk") << 1 << 0 << 6;
        QTest::newRow("the breaker of a breaker and RCD pair") << 3 << 4 << 2;
    }
    void aDeviceChoiceThatClearsTheTrunksCablesLeavesTheModelAsTheRows()
    {
        QFETCH(int, phases);
        QFETCH(int, comutation);
        QFETCH(int, fiderTable);
        addTrunk();
        for (int id : {MO1, B, BI, C, CI, D, DI})
            set(id, {{"CountPhase", phases}});
        set(MO1, {{"dcComutation", comutation}, {"idFiderTable", fiderTable}});
        BuildNetworkModel();
        AdjustmentProjectForm->CheckBox1->setChecked(false);
        normativeDevices();
        openWizard();
        selectRow(MO1);
        QVERIFY(GetFiderWire(FindFiderInModel(MO1)) != nullptr);
        {
            const FirstStaleModelBeforeRun beforeRun;
            chooseThrough(Caption::Automat, SwitchForm->TreeViewSwitch, SwitchForm->Button1,
                          QStringLiteral("ВА47 3P"));
            QVERIFY2(beforeRun.Differences().isEmpty(), qPrintable(beforeRun.Differences().join('\n')));
        }
        QCOMPARE(get(MO1, "CountPhase").toInt(), 3);
        for (int id : {MO1, B, BI, C, CI, D, DI})
            QVERIFY2(get(id, "idWireTable").toInt() == 0, qPrintable(QString::number(id)));
        const QStringList afterStep = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(afterStep.isEmpty(), qPrintable(afterStep.join('\n')));
        for (int id : {MO1, BI, CI, DI})
            QVERIFY2(GetFiderWire(FindFiderInModel(id)) == nullptr, qPrintable(QString::number(id)));
    }

    // A new cable for the line of an outgoing feeder that feeds a board:
    // 40,4 m × 2 of the old cable out (80,8 → −81, its row gone when that was all),
    // the new one in, both ends and their model objects, the journal. The
    // short circuit and loss are run again for the line's branch (B's input
    // gets its sums), not for the other branches (MO2's disposable loss as
    // it was): guards the whole network's run after every cable choice.
    void aCableChosenForAnOutgoingLine()
    {
        for (int id : {MO1, BI, B})
            set(id, {{"CountCable", 2}, {"LengthRoute", 40.4}});
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}});
        bomRow("ВВГ 4x16", 80);
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(MO1);
        // Set once the wizard has worked out its figures (its opening and
        // the selection ask the results gate).
        set(MO2, {{"DisposableLossVoltage", 9.0}});
        set(BI, {{"RDirect", -1.0}});
        ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
        ShieldsForm->ChosenId = 1;
        AdjustmentParameter->ApplyWireChoice();
        QVERIFY(get(BI, "RDirect").toDouble() > 0.0);
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), 9.0);
        FormBase->SpecificationClient->SetIndexFieldNames("Name");
        QVERIFY(!FormBase->SpecificationClient->FindKey({QStringLiteral("ВВГ 4x16")}));
        QCOMPARE(bomCount("ВВГ 4x95"), 81);  // 80,8 m rounded up
        for (int id : {MO1, BI})
            QCOMPARE(get(id, "idWireTable").toInt(), 1);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->ElWire->Name, QStringLiteral("ВВГ 4x95"));
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(BI))->ElWire->Name, QStringLiteral("ВВГ 4x95"));
        QVERIFY(static_cast<TEOutFider*>(FindFiderInModel(MO1))->ElWire.get()
                != static_cast<TEInFider*>(FindFiderInModel(BI))->ElWire.get());
        QCOMPARE(journal(B, "End"), QStringLiteral("ЩР-1"));
        QCOMPARE(journal(B, "Length"), QStringLiteral("80,8"));
        // The user's choice at both ends: the automatic choice keeps it.
        for (int id : {MO1, BI})
            QCOMPARE(get(id, "CableByHand").toBool(), true);
        QCOMPARE(get(MI, "CableByHand").toBool(), false);
        // The same cable again: the bill of materials and the journal as they were.
        AdjustmentParameter->ApplyWireChoice();
        QCOMPARE(bomCount("ВВГ 4x95"), 81);
        QCOMPARE(journal(B, "Length"), QStringLiteral("80,8"));
        // An unknown choice changes nothing.
        ShieldsForm->ChosenTableName = QStringLiteral("ElAutomat");
        AdjustmentParameter->ApplyWireChoice();
        ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
        ShieldsForm->ChosenId = 99;
        AdjustmentParameter->ApplyWireChoice();
        QCOMPARE(bomCount("ВВГ 4x95"), 81);
        QCOMPARE(get(MO1, "idWireTable").toInt(), 1);
    }

    // A bus duct chosen for a trunk head's input: the feeding feeder, the
    // line's other end, names the chosen record by table and id. Guards the
    // feeder that took the new table but kept its old id (ElWire 2), which
    // in EBusWire is another duct (ШРА 400) the walks then counted.
    void aBusDuctOnATrunkHeadsInputNamesItsRecordAtBothEnds()
    {
        addTrunk();
        set(BI, {{"isConnectionFider", true}});
        QCOMPARE(sqlite3_exec(ApplicationData->Database1->Handle(),
                              "INSERT INTO \"EBusWire\" (\"id\", \"Name\") VALUES (2, 'ШРА 400')", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
        QCOMPARE(get(MO1, "idWireTable").toInt(), 2);
        BuildNetworkModel();
        openWizard();
        selectRow(BI);
        ShieldsForm->ChosenTableName = QStringLiteral("EBusWire");
        ShieldsForm->ChosenId = 1;
        // The fixture's ducts give no resistances: the run «ОК» makes names
        // the record each end reads, the chosen one at both (the choice
        // itself works the branch out quietly).
        AdjustmentParameter->ApplyWireChoice();
        QVERIFY(project_->script().Messages().isEmpty());
        project_->script().Answer(mrOk);
        AdjustmentParameter->Button1Click();
        const QString told = project_->script().Messages().join(QLatin1Char('\n'));
        // Both ends read the chosen duct: its one cause stops the feeders
        // of both switchboards, and no other record is named.
        QCOMPARE(told.count(QStringLiteral("«ШРА 250»")), 1);
        QVERIFY(told.contains(QStringLiteral("щит «ЩР-1»")));
        QVERIFY(told.contains(QStringLiteral("щит «ГРЩ»")));
        QVERIFY(!told.contains(QStringLiteral("«»")));
        QVERIFY(!told.contains(QStringLiteral("ШРА 400")));
        for (int id : {BI, MO1}) {
            QCOMPARE(get(id, "TableName").toString(), QStringLiteral("EBusWire"));
            QCOMPARE(get(id, "idWireTable").toInt(), 1);
        }
        // The model's object is read from the rows, as a fresh open makes it: its record.
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->EBusWire->idWireTable, 1);
    }

    // A bus duct's record changed for another duct through the conductor
    // chooser: the line's rows and the model name the chosen duct, the bill
    // takes the old duct's metres off and puts the new one's on, and the
    // journal row is written again for the duct: its name, and the line's
    // length once (a duct is one line), where the row kept the length the
    // line had been counted with before (2 × 40 m). Guards the count's
    // journal step, which rewrites a cable's row only.
    void aBusDuctChangedForAnotherDuct()
    {
        normativeExec(R"SQL(
            INSERT INTO "EBusWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                    "ActiveResistancePEN", "ReactiveResistancePEN", "PossibleLongCurrent", "Inom")
                VALUES (9001, 'ШРА-Т 400', 0.15, 0.17, 0.15, 0.17, 400, 400);
        )SQL");
        TBaseData::WiresChanged = true;
        for (int id : {MO1, BI, B})
            set(id, {{"TableName", "EBusWire"}, {"idWireTable", 1}, {"LengthRoute", 40.0}, {"CountCable", 2}});
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}});
        TClientDataSet* rows = FormBase->CableJournalClient;
        rows->SetIndexFieldNames("id");
        QVERIFY(rows->FindKey({B}));
        rows->Edit();
        rows->FieldByName("Mark")->SetAsString(QStringLiteral("ШРА 250"));
        rows->FieldByName("Length")->SetAsString(QStringLiteral("80"));
        rows->Post();
        bomRow("ШРА 250", 40);
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(MO1);
        chooseThrough(Caption::Fider, WireForm->TreeView1, WireForm->Button1, QStringLiteral("ШРА-Т 400"));
        for (int id : {MO1, BI}) {
            QCOMPARE(get(id, "TableName").toString(), QStringLiteral("EBusWire"));
            QCOMPARE(get(id, "CountCable").toInt(), 1);
        }
        // The model's duct is the record the row now names.
        const auto* duct = static_cast<TEOutFider*>(FindFiderInModel(MO1));
        QVERIFY(duct->EBusWire != nullptr);
        QCOMPARE(duct->idWireTable, get(MO1, "idWireTable").toInt());
        QCOMPARE(bomCount("ШРА 250"), 0);
        QCOMPARE(bomCount("ШРА-Т 400"), 40);
        QCOMPARE(journal(B, "Mark"), QStringLiteral("ШРА-Т 400"));
        QCOMPARE(journal(B, "Length"), QStringLiteral("40"));
        QCOMPARE(journal(B, "CountAndSectionVoltage"), QString());
    }

    // The transformer-fed input of the main board: the journal's line runs
    // from the transformer to the board (guards a line written from the
    // supplied end), named by the input's number as the rebuild after an open
    // names it; its labels stand 132 to 156 px above the board.
    void aCableChosenForTheMainInput()
    {
        set(MI, {{"isConnectionFider", true}});
        journalRows({{MI, M, 0, "ГРЩ", ""}});
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(MI);
        ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
        ShieldsForm->ChosenId = 2;
        AdjustmentParameter->ApplyWireChoice();
        QCOMPARE(journal(MI, "Begin"), QStringLiteral("Трансформатор № 1"));
        QCOMPARE(journal(MI, "idShieldBegin"), QStringLiteral("0"));
        QCOMPARE(journal(MI, "End"), QStringLiteral("ГРЩ"));
        QCOMPARE(journal(MI, "idShieldEnd"), QString::number(M));
        QCOMPARE(get(MI, "idWireTable").toInt(), 2);
    }

    // A lighting group's line: the group row takes the cable, the disposable
    // losses are not run.
    void aCableChosenForALightingLine()
    {
        addLightingLine();
        BuildNetworkModel();
        journalRows({});
        Form2->Image1->NewPicture(1200, 1200);
        openWizard();
        selectRow(BO);
        // Set once the wizard has worked out its figures (its opening and
        // the selection ask the results gate).
        set(MO2, {{"DisposableLossVoltage", 9.0}});
        ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
        ShieldsForm->ChosenId = 1;
        AdjustmentParameter->ApplyWireChoice();
        QCOMPARE(get(LG, "idWireTable").toInt(), 1);
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), 9.0);
    }

    // A feeder that is not connected keeps its cable everywhere.
    void aCableChosenForAFreeFeeder()
    {
        set(MO0, {{"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 5.0}});
        BuildNetworkModel();
        bomRow("ВВГ 4x16", 5);
        openWizard();
        selectRow(MO0);
        ShieldsForm->ChosenTableName = QStringLiteral("ElWire");
        ShieldsForm->ChosenId = 1;
        AdjustmentParameter->ApplyWireChoice();
        QCOMPARE(get(MO0, "idWireTable").toInt(), 2);
        QCOMPARE(bomCount("ВВГ 4x16"), 5);
        QCOMPARE(bomCount("ВВГ 4x95"), 0);
    }
};

QTEST_MAIN(TestSetupChoices)
#include "tst_SetupChoices.moc"
