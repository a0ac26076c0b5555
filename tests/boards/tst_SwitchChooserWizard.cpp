/*
 * Drives the modal device chooser with simulated mouse clicks and checks what it leaves in the
 * project base, in the wizard's fields and on the bill. A case calls openOn() to build a small
 * network with one outgoing feeder, sets the wizard's request or half-done flags, and then fills
 * the chooser through PFider. Filling shows the dialog and returns after it closes, so the
 * scripted clicks are queued on script_ beforehand. Results are read back by plain SQL from
 * ElFider row 1 and the device tables. The forms and the base are shared by all cases, so init()
 * restores the flags and that row before each one.
 */
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/Switch.h"
#include "calc/BillOfMaterials.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/LoadProjectFixture.h"
#include "support/StructureEditorFixture.h"

#include <QPushButton>

// The device chooser serving the set-up wizard: the kind refusals, the ids
// saved at OK, the request flags of the two-step pairs, the put-back of the
// half of a pair already applied, and the list filled but not shown while a
// pair is half done. The wizard's appliers are its own; here they are only
// called, so what is checked is what the chooser writes itself.
namespace {

// The catalogue is emptied first so that the tree holds just these five devices and its group
// headings are predictable: the single RCD has 2 poles, hence the one heading "УЗО (2 полюса)".
// The names differ from those in kProject although some ids coincide, so a copied pick is
// recognised by name and not by id.
const char* kNormative = R"SQL(
DELETE FROM "ElAutomat";
DELETE FROM "ElUzo";
DELETE FROM "ElKnifeSwitch";
INSERT INTO "ElAutomat" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (1, 'ВА47 1P', 'ВА47', 1),
       (2, 'ВА47 2P', 'ВА47', 2), (3, 'ВА47 3P', 'ВА47', 3);
INSERT INTO "ElUzo" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (11, 'ВД1 2P', 'ВД1', 2);
INSERT INTO "ElKnifeSwitch" ("id", "Name", "Series", "DbPoleCountEnum") VALUES (21, 'ВР 2P', 'ВР', 2);
)SQL";

// The project's devices: the feeder's breaker 1, RCD 2 and knife switch 5
// as it stood; 3, 4 and 6 what the first half of a pair put on it.
const char* kProject = R"SQL(
INSERT INTO "ElAutomat" ("id", "Name", "DbPoleCountEnum") VALUES (1, 'ВА старый', 1), (3, 'ВА новый', 3);
INSERT INTO "ElUzo" ("id", "Name", "DbPoleCountEnum") VALUES (2, 'ВД старый', 2), (4, 'ВД новый', 4);
INSERT INTO "ElKnifeSwitch" ("id", "Name", "DbPoleCountEnum") VALUES (5, 'ВР старый', 2), (6, 'ВР новый', 3);
INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "PoleCount") VALUES (1, 'Линия', 1, 2, 5, 1);
)SQL";

using LoadProject::bde;
using LoadProject::row;

// Walks groups and devices alike in tree order and matches the whole text, so a heading must be
// given with its pole count. Returns null when nothing matches.
TTreeNode* chooserNode(const QString& text)
{
    for (TTreeNode* n = SwitchForm->TreeViewSwitch->GetFirstNode(); n; n = n->GetNext())
        if (n->Text() == text)
            return n;
    return nullptr;
}

// Does nothing when no node has the text; the selection then stays as it was and a following OK
// acts on that.
void clickItem(const QString& text)
{
    TTreeView* tree = SwitchForm->TreeViewSwitch;
    TTreeNode* node = chooserNode(text);
    if (!node)
        return;
    // visualItemRect() answers in viewport coordinates and is of use for a laid-out row alone, so
    // the node is brought into view, its parents expanded, before its centre is clicked.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void clickOk() { QTest::mouseClick(SwitchForm->Button1, Qt::LeftButton); }
void clickCancel() { QTest::mouseClick(SwitchForm->Button2, Qt::LeftButton); }

}  // namespace

// QObject has to be the first base for moc. The fixture base supplies script_, which answers the
// dialogs, and objects_, along with Start() and Stop().
class TestSwitchChooserWizard : public QObject, StructureEditorFixture {
    Q_OBJECT

    int feeder_ = 0;
    TAdjustmentParameter* wizard() { return AdjustmentParameter; }

    // A one-phase main board with one outgoing feeder on the project's
    // ElFider 1, its device set of that kind, selected in the wizard.
    void openOn(int commutation)
    {
        // The dataset is closed and created anew, so a second call within one case starts from no
        // rows instead of adding another board.
        bde()->Close();
        bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
        bde()->CreateDataSet();
        // The board goes in first because row() returns the id that both feeders need as their
        // Parent. The incoming feeder is placed by IndexInFider, the outgoing one by
        // IndexOutFider, and idFiderTable 1 ties the latter to the ElFider row that the checks
        // read.
        const int board = row({{"Type", 1}, {"MainShield", true}, {"Alias", "ГРЩ"}, {"CountInFider", 1},
                                  {"CountOutFider", 1}, {"CountPhase", 1}});
        row({{"Type", 2}, {"TypeFider", 1}, {"Parent", board}, {"IndexInFider", 0}, {"dcComutation", 7},
                {"CountPhase", 1}});
        feeder_ = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", board}, {"IndexOutFider", 0},
                          {"ParentInFiderIndex", 0}, {"dcComutation", commutation}, {"idFiderTable", 1},
                          {"CountPhase", 1}, {"Name", "Линия"}});
        // The model of the previous case is dropped before a new one is built from the rows just
        // written; the wizard is opened after that, so its tree shows the new feeder objects.
        ClearNetworkModel();
        BuildNetworkModel();
        Form2->show();
        Form1->N10Click();
        QVERIFY(AdjustmentParameter->isVisible());
        TEFider* fider = FindFiderInModel(feeder_);
        // The node is found by the object it carries, not by its caption. Should none match, the
        // selection is left alone and the comparison below fails, since the chooser works on
        // whatever WizardFider() returns.
        for (TTreeNode* n = wizard()->TreeView1->GetFirstNode(); n; n = n->GetNext())
            if (n->Object<TEEShield>() == fider)
                wizard()->TreeView1->SetSelected(n);
        QCOMPARE(TSwitchForm::WizardFider(), fider);
    }
    // Gives the first column of the first row, or -1 when the query yields no row, which no count
    // can be mistaken for.
    qint64 projectScalar(const QString& sql)
    {
        TSqlStatement q(ApplicationData->Database1->Handle(), sql, QStringLiteral("Тест."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }
    void projectExec(const char* sql)
    {
        // SQLite allocates the error text and the caller must release it. It is copied and freed
        // ahead of QVERIFY2, because that macro returns from the function on failure and would
        // skip the release.
        char* error = nullptr;
        const int rc = sqlite3_exec(ApplicationData->Database1->Handle(), sql, nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    }
    // These fields live in global forms that outlast a case, so a flag left set would make the
    // next case start with a request pending or a pair half done.
    void resetChoice()
    {
        TAdjustmentParameter* w = wizard();
        w->ChooseAutomat = w->ChooseUzo = w->ChooseKnifeSwitch = w->ChooseFuze = false;
        w->AutomatFirst = w->UzoFirst = w->KnifeSwitchFirst = false;
        w->SavedAutomatId = w->SavedUzoId = w->SavedKnifeSwitchId = 0;
        w->FiderPhaseCount = 0;
        ShieldsForm->ChosenId = 0;
        SwitchForm->MayClose = true;
    }

private slots:
    void initTestCase()
    {
        // Start() comes first because the copy below needs objects_. The project rows are put into
        // the copy before it is bound as the application's project base.
        Start(kNormative);
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("wizard.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kProject);
        BindProjectBase(base, QStringLiteral("WizardBase"));
    }
    void cleanupTestCase()
    {
        // The forms are hidden before the model goes, as the wizard's tree nodes refer to the
        // model's objects.
        AdjustmentParameter->hide();
        Form2->hide();
        ClearNetworkModel();
        Stop();
    }
    // The appliers write the chosen device into ElFider: every case starts
    // from the fixture's devices, not from the previous case's pick.
    void init()
    {
        resetChoice();
        // Closed before the update, so the row is not changed under an open table and the next
        // opening reads the restored values.
        ApplicationData->ElFiderTable->Close();
        projectExec("UPDATE ElFider SET SafeAutomat = 1, Uzo = 2, KnifeSwitch = 5, PoleCount = 1 WHERE id = 1");
    }
    void cleanup()
    {
        SwitchForm->hide();
        // A scripted answer still waiting means that a dialog the case expected never appeared.
        QCOMPARE(script_->Pending(), 0);
    }

    void aPickOfAnotherKindIsRefused()
    {
        openOn(4);  // "Автомат+УЗО"
        wizard()->ChooseAutomat = true;
        const qint64 rcds = projectScalar("SELECT COUNT(*) FROM ElUzo");
        bool openAfterOk = false;
        // The result is kept in a local because the form is closed by the time the fill returns,
        // and because QVERIFY's bare return does not fit a lambda that returns a value.
        script_->AnswerModal([&](QWidget*) {
            clickItem("ВД1 2P");
            clickOk();
            openAfterOk = SwitchForm->isVisible();
            clickCancel();
            return SwitchForm->ModalResult;
        });
        // Second in the queue: it answers the refusal message that OK raises while the chooser's
        // own script is still running.
        script_->Answer(mrOk);
        PFider->FillSwitchDeviceTree("УЗО", "ElUzo", 2, 0);
        QVERIFY(openAfterOk);
        const Dialogs::Request& r = script_->Asked().last();
        QCOMPARE(r.text, QString("Из базы данных проекта выберите автомат"));
        QCOMPARE(r.caption, QString());
        QCOMPARE(r.icon, Dialogs::mtNone);
        // Nothing copied, saved or written.
        QCOMPARE(projectScalar("SELECT COUNT(*) FROM ElUzo"), rcds);
        QCOMPARE(wizard()->SavedAutomatId, 0);
        // Two columns in one number: breaker 1 and RCD 2 give 1 * 100 + 2 = 102, so a change to
        // either shows.
        QCOMPARE(projectScalar("SELECT SafeAutomat * 100 + Uzo FROM ElFider WHERE id = 1"), 102);
        QCOMPARE(ShieldsForm->ChosenId, 0);
    }

    void anAcceptedPickIsCopiedAndTheFeedersIdsSaved_data()
    {
        QTest::addColumn<int>("commutation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("item");
        // The ids are those the feeder held before the pick, 1, 2 and 5 from kProject, not those
        // of the copied device. A 0 marks a kind that the feeder's commutation does not include.
        QTest::addColumn<QList<int>>("saved");  // breaker, RCD, knife switch
        QTest::addColumn<QList<bool>>("flags");  // ChooseAutomat, ChooseUzo, ChooseKnifeSwitch after OK
        QTest::newRow("breaker") << 0 << "automat" << "ElAutomat" << "ВА47 1P" << QList<int>{1, 0, 0}
                                 << QList<bool>{true, false, false};
        // For commutation 4 the RCD request joins the breaker's, which stays set; for 5 in the
        // next row the knife switch request replaces it.
        QTest::newRow("RCD of a breaker with RCD: both parts saved, the RCD asked for next")
            << 4 << "automat" << "ElAutomat" << "ВА47 2P" << QList<int>{1, 2, 0} << QList<bool>{true, true, false};
        QTest::newRow("knife switch with breaker: the requests are exclusive")
            << 5 << "automat" << "ElAutomat" << "ВА47 2P" << QList<int>{1, 0, 5} << QList<bool>{false, false, true};
        QTest::newRow("knife switch alone") << 2 << "knife" << "ElKnifeSwitch" << "ВР 2P" << QList<int>{0, 0, 5}
                                            << QList<bool>{false, false, true};
    }
    void anAcceptedPickIsCopiedAndTheFeedersIdsSaved()
    {
        QFETCH(int, commutation);
        QFETCH(QString, request);
        QFETCH(QString, table);
        QFETCH(QString, item);
        QFETCH(QList<int>, saved);
        QFETCH(QList<bool>, flags);
        openOn(commutation);
        (request == "automat" ? wizard()->ChooseAutomat : wizard()->ChooseKnifeSwitch) = true;
        // Counts are compared with their values before the pick, since init() restores the
        // feeder's row alone and copies made by earlier cases stay. One more under the name shows
        // the right device was copied; one more in the whole table shows nothing else was.
        const QString named = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = '%2'").arg(table, item);
        const qint64 before = projectScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        const qint64 beforeNamed = projectScalar(named);
        script_->AnswerModal([&](QWidget*) {
            clickItem(item);
            clickOk();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTreeByPoles("Аппараты", table);
        QVERIFY(!SwitchForm->isVisible());
        QCOMPARE(SwitchForm->ModalResult, int(mrOk));
        // The pick is in the project base; the chosen record named it and is
        // given up after the OK.
        QCOMPARE(projectScalar(named), beforeNamed + 1);
        QCOMPARE(projectScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), before + 1);
        QCOMPARE(ShieldsForm->ChosenTableName, table);
        QCOMPARE(ShieldsForm->ChosenId, 0);
        // resetChoice() left 0 here, so the 1 was written during this run and agrees with the
        // one-phase feeder, even where the pick has 2 poles.
        QCOMPARE(wizard()->FiderPhaseCount, 1);
        QCOMPARE((QList<int>{wizard()->SavedAutomatId, wizard()->SavedUzoId, wizard()->SavedKnifeSwitchId}), saved);
        QCOMPARE((QList<bool>{wizard()->ChooseAutomat, wizard()->ChooseUzo, wizard()->ChooseKnifeSwitch}), flags);
        // No phase count changed: the pair is done with this pick.
        QVERIFY(!wizard()->AutomatFirst && !wizard()->UzoFirst && !wizard()->KnifeSwitchFirst);
        QVERIFY(SwitchForm->MayClose);
    }

    void theHalfAppliedIsPutBack_data()
    {
        QTest::addColumn<int>("commutation");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("closer");
        // Each half marked done returns to its saved id and the pole count returns with it, while
        // the other columns keep what they had. Starting from 3:4:6:3 with 1, 2 and 5 saved at one
        // phase, a finished breaker gives 1:4:6:1 and a finished RCD gives 3:2:6:1. With both
        // halves done the row stays 3:4:6:3.
        QTest::addColumn<QString>("stored");  // SafeAutomat:Uzo:KnifeSwitch:PoleCount
        // The first half wrote breaker 3, RCD 4 and knife switch 6 at 3 poles.
        QTest::newRow("breaker done, OK on a group") << 4 << "automat" << "ok" << "1:4:6:1";
        QTest::newRow("RCD done, Отмена") << 4 << "uzo" << "cancel" << "3:2:6:1";
        QTest::newRow("knife switch done, title bar") << 5 << "knife" << "title" << "3:4:5:1";
        QTest::newRow("both done: nothing to put back") << 4 << "both" << "cancel" << "3:4:6:3";
    }
    void theHalfAppliedIsPutBack()
    {
        QFETCH(int, commutation);
        QFETCH(QString, done);
        QFETCH(QString, closer);
        QFETCH(QString, stored);
        ApplicationData->ElFiderTable->Close();
        // Written before openOn(), so the wizard already opens on a feeder that carries the new
        // devices.
        projectExec("UPDATE ElFider SET SafeAutomat = 3, Uzo = 4, KnifeSwitch = 6, PoleCount = 3 WHERE id = 1");
        openOn(commutation);
        TAdjustmentParameter* w = wizard();
        w->AutomatFirst = done == "automat" || done == "both";
        w->UzoFirst = done == "uzo" || done == "both";
        w->KnifeSwitchFirst = done == "knife";
        // Set by hand to what a first accepted pick would have saved, the feeder's devices as they
        // stood.
        w->SavedAutomatId = 1;
        w->SavedUzoId = 2;
        w->SavedKnifeSwitchId = 5;
        w->FiderPhaseCount = 1;
        // Starts as true so that the half-done rows fail if the script never runs. It has to be
        // sampled while the dialog is up, because closing changes the permission.
        bool mayCloseAtShowing = true;
        script_->AnswerModal([&](QWidget*) {
            mayCloseAtShowing = SwitchForm->MayClose;
            // A group heading is picked, not a device, so OK has nothing to apply and must end the
            // pair the same way a refusal does.
            clickItem(commutation == 4 ? "Аппараты (1 полюс)" : "Аппараты (2 полюса)");
            if (closer == "ok")
                clickOk();
            else if (closer == "cancel")
                clickCancel();
            else
                SwitchForm->close();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTreeByPoles("Аппараты", "ElAutomat");
        // Shown without close permission while one half is done; closed
        // either way once the half went back.
        QCOMPARE(mayCloseAtShowing, done == "both");
        QVERIFY(!SwitchForm->isVisible());
        ApplicationData->ElFiderTable->Close();
        QCOMPARE(QStringLiteral("%1:%2:%3:%4")
                     .arg(projectScalar("SELECT SafeAutomat FROM ElFider WHERE id = 1"))
                     .arg(projectScalar("SELECT Uzo FROM ElFider WHERE id = 1"))
                     .arg(projectScalar("SELECT KnifeSwitch FROM ElFider WHERE id = 1"))
                     .arg(projectScalar("SELECT PoleCount FROM ElFider WHERE id = 1")),
                 stored);
        if (done != "both")
            QVERIFY(!w->AutomatFirst && !w->UzoFirst && !w->KnifeSwitchFirst);
    }

    // A three-pole breaker on a one-phase breaker-and-RCD feeder changes its
    // phase count, so the RCD is asked for next; refusing it puts the
    // feeder's own breaker back. The bill ends as it began: the pick taken
    // off again, the breaker the feeder holds listed once.
    void aPutBackBreakerLeavesThePickOffTheBill()
    {
        openOn(4);  // "Автомат+УЗО", breaker 1 "ВА старый", one phase
        // Emptied so that the bill counts below come from this case alone.
        FormBase->SpecificationClient->EmptyDataSet();
        TTable* catalogue = ApplicationData->Table1;
        QVERIFY(BaseData->OpenTableIndexed(catalogue, QStringLiteral("ElAutomat"), 0, -1));
        // The bill line is made from the table's current record, so the key has to be found before
        // the line is added.
        QVERIFY(catalogue->FindKey({1}));
        BillOfMaterials::AddToSpecification(catalogue, QStringLiteral("ВА старый"), SpecificationGroup::Apparatus);
        QCOMPARE(BdeClientRows::BillCount("ВА старый"), 1);
        wizard()->ChooseAutomat = true;
        bool askedForTheRcd = false;
        // One OK and one Cancel run inside a single showing. The 3-pole pick sets AutomatFirst and
        // keeps the form open for the RCD; Cancel then has to restore breaker 1 and swap the bill
        // lines back, ending with one "ВА старый" and no "ВА47 3P".
        script_->AnswerModal([&](QWidget*) {
            clickItem("ВА47 3P");
            clickOk();
            askedForTheRcd = SwitchForm->isVisible() && wizard()->AutomatFirst;
            clickCancel();
            return SwitchForm->ModalResult;
        });
        PFider->FillSwitchDeviceTreeByPoles("Аппараты", "ElAutomat");
        QVERIFY(askedForTheRcd);
        QVERIFY(!SwitchForm->isVisible());
        ApplicationData->ElFiderTable->Close();
        QCOMPARE(projectScalar("SELECT SafeAutomat FROM ElFider WHERE id = 1"), 1);
        QCOMPARE(BdeClientRows::BillCount("ВА старый"), 1);
        QCOMPARE(BdeClientRows::BillCount("ВА47 3P"), 0);
        // An empty list means that the model in memory, changed by the pick and changed back,
        // equals one built anew.
        QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());
    }

    void aHalfDonePairFillsTheListWithoutShowingIt()
    {
        openOn(4);
        wizard()->AutomatFirst = true;
        // No answer is queued in this case; an unchanged number of requests is the proof that
        // neither fill brought up a dialog.
        const int asked = int(script_->Asked().size());
        PFider->FillSwitchDeviceTree("УЗО", "ElUzo", 2, 0);
        QCOMPARE(int(script_->Asked().size()), asked);
        QVERIFY(!SwitchForm->MayClose);
        QVERIFY(chooserNode("ВД1 2P"));
        QCOMPARE(SwitchForm->TreeViewSwitch->GetFirstNode()->Text(), QString("УЗО (2 полюса)"));
        // The other pair follows its own halves.
        resetChoice();
        openOn(5);
        wizard()->KnifeSwitchFirst = true;
        PFider->FillSwitchDeviceTree("Рубильники", "ElKnifeSwitch", 1, 2);
        QCOMPARE(int(script_->Asked().size()), asked);
        QVERIFY(!SwitchForm->MayClose);
        // The dialog was not shown, so no closing ran to undo these two. They are put back by
        // hand; SwitchChooserOpen in particular is not covered by resetChoice().
        SwitchForm->MayClose = true;
        PFider->SwitchChooserOpen = false;
    }
};

// The test class is declared in a source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestSwitchChooserWizard)
#include "tst_SwitchChooserWizard.moc"
