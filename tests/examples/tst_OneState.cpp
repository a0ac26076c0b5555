// One state of the network: after an edit through the program's windows the
// open project shows what a fresh open of its save shows. Each row is an
// edit path over a copy of a shipped example, opened by File > Open: the
// set-up wizard's route, cable and count rows, its cancel (Esc and «Да»)
// after a breaker choice, the switchboard wizard placing a riser member, the
// project tree's delete and rename, the calculation method switched in
// «Настройка проекта». After the edit the network model in
// place must read as a model built afresh from the rows (every board's
// riser place and line count, every feeder's route, count, cable and
// feeds); the calculation run, the cable journal and the bill of materials
// must read the same after File > Save and File > Open; and the edited
// value must stand in the row of the line that was edited, not another.
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "editing/EquipmentForm.h"
#include "equipment/ChooserFrame.h"
#include "boards/Switch.h"
#include "equipment/Wire.h"
#include "model/NetworkModel.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "scheme/ProjectBase.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"
#include "support/MasterShieldSteps.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

namespace Caption = AdjustmentCaption;

TClientDataSet* bde() { return FormBase->BDEClient; }

int board(const QString& alias) { return BdeClientRows::FirstWhere("Alias", alias, ElementType::Shield); }

// The outgoing feeder a consumer group hangs on.
int feederOf(const QString& group)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    for (bde()->First(); !bde()->Eof(); bde()->Next())
        if (bde()->FieldByName(QStringLiteral("Alias"))->AsString() == group
            && ElementType::IsConsumerGroup(bde()->FieldByName(QStringLiteral("Type"))->AsInteger()))
            return bde()->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger();
    return 0;
}

// The outgoing feeder whose line feeds the board.
int lineInto(int shield)
{
    bde()->SetIndexFieldNames(QStringLiteral("idChild;TypeFider"));
    const bool found = bde()->FindKey({shield, FiderPurpose::Outgoing});
    const int id = found ? bde()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

int inputOf(int shield)
{
    bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
    const bool found = bde()->FindKey({shield, 0});
    const int id = found ? bde()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

QVariant field(int id, const char* name) { return BdeClientRows::Get(id, name); }

// The set-up wizard opened from the menu, on the page of the model object
// of the row (a feeder's, else a switchboard's).
void openWizardOn(int rowId)
{
    Form1->N10Click();
    TEEShield* object = FindFiderInModel(rowId);
    if (object == nullptr)
        object = FindShield(rowId);
    QVERIFY(object);
    for (int i = 0; i < AdjustmentParameter->TreeView1->Count(); ++i) {
        TTreeNode* node = AdjustmentParameter->TreeView1->Item(i);
        if (node->Object<TEEShield>() == object) {
            AdjustmentParameter->TreeView1->SetSelected(node);
            return;
        }
    }
    QFAIL("no wizard page of the row");
}

// A value typed into the wizard's row and the wizard closed with «ОК».
void typeInWizard(int rowId, const QString& caption, const QString& text)
{
    openWizardOn(rowId);
    GridInput::Type(AdjustmentParameter->cxVerticalGrid1, caption, text);
    QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
}

// A node of the project tree by its text.
TTreeNode* treeNode(const QString& text)
{
    for (int i = 0; i < ProjectBS->TreeView1->Count(); ++i)
        if (ProjectBS->TreeView1->Item(i)->Text() == text)
            return ProjectBS->TreeView1->Item(i);
    return nullptr;
}

// A chooser button of the set-up wizard's page pressed, the chooser
// answered with its node of that text and its OK.
void chooseInWizard(void (TAdjustmentParameter::*button)(), TTreeView* tree, QAbstractButton* ok, const QString& item,
                    bool* offered, int messages = 0)
{
    Dialogs::Script script;
    script.AnswerModal([=](QWidget*) {
        for (TTreeNode* node = tree->GetFirstNode(); node != nullptr; node = node->GetNext())
            if (node->Text() == item) {
                *offered = true;
                tree->SetSelected(node);
                ok->click();
                return static_cast<TForm*>(tree->window())->ModalResult;
            }
        return int(mrCancel);
    });
    for (int i = 0; i < messages; ++i)
        script.Answer(mrOk);
    (AdjustmentParameter->*button)();
}

// What a row shows of its line after a recalculation: its sums' RDirect
// and its loss, as the wizard's page and the documents read them.
QString shown(int rowId)
{
    return QStringLiteral("row %1: RDirect %2 mΩ, loss %3 %")
        .arg(rowId)
        .arg(field(rowId, "RDirect").toString(), field(rowId, "LossVoltage").toString());
}

// The row a case watches: "into <board>" the line that feeds the board,
// "input <board>" its first input, "flat <group>" the group's feeder, else
// a row id.
int watchedRowOf(const QString& watched)
{
    const QString what = watched.section(' ', 1);
    if (watched.startsWith(QStringLiteral("into ")))
        return lineInto(board(what));
    if (watched.startsWith(QStringLiteral("input ")))
        return inputOf(board(what));
    if (watched.startsWith(QStringLiteral("flat ")))
        return feederOf(what);
    return watched.toInt();
}

// The cases, one per edit path.
enum class TEdit {
    RouteOfARiserHeadsFlat,
    RouteOfARiserFloorsFlat,
    CableOfABusDuctRiserHead,
    CountOfARiserHead,
    RiserMemberPlacedByTheWizard,
    CancelAfterABreakerChoice,
    RiserMemberDeletedInTheTree,
    RouteOfARiserHeadsOwnLine,
    RenameInTheTree,
    MethodSwitchedInTheSettings,
};

}  // namespace
Q_DECLARE_METATYPE(TEdit)

class TestOneState : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> copy_;
    QString file_;

    QString projectFile(const QString& name) const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name));
    }

    // A copy of the shipped example opened by File > Open.
    void openCopy(const QString& name)
    {
        const QDir shipped(QFileInfo(projectFile(name)).absolutePath());
        copy_ = std::make_unique<QTemporaryDir>();
        QVERIFY(copy_->isValid());
        for (const QString& f : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(f), copy_->filePath(f)));
        file_ = copy_->filePath(name + QStringLiteral(".kvr"));
        openFile();
    }
    void openFile()
    {
        Dialogs::Script script;
        script.AnswerPath(file_);
        Form1->Open1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(Form1->ProjectOpen());
    }

    // The edit of the row, through its window, and what it must have
    // written: a text naming what is wrong, empty when all is as it must be.
    QString edit(TEdit kind)
    {
        switch (kind) {
        case TEdit::RouteOfARiserHeadsFlat: {
            // «Кв. 1» hangs on the riser head ЩЭ-1: its 8 m become 1 m; the
            // riser's line into ЩЭ-1 keeps its 50 m.
            const int flat = feederOf(QStringLiteral("Кв. 1"));
            const int riser = lineInto(board(QStringLiteral("Щит ЩЭ-1")));
            typeInWizard(flat, Caption::LengthRoute, QStringLiteral("1"));
            return field(flat, "LengthRoute").toDouble() == 1.0 && field(riser, "LengthRoute").toDouble() == 50.0
                       ? QString()
                       : QStringLiteral("flat %1 m, riser %2 m")
                             .arg(field(flat, "LengthRoute").toDouble())
                             .arg(field(riser, "LengthRoute").toDouble());
        }
        case TEdit::RouteOfARiserFloorsFlat: {
            // «Кв. 19» on the floor board ЩЭ-7: 8 m → 3 m, its own cable.
            const int flat = feederOf(QStringLiteral("Кв. 19"));
            typeInWizard(flat, Caption::LengthRoute, QStringLiteral("3"));
            return field(flat, "LengthRoute").toDouble() == 3.0 ? QString() : QStringLiteral("route not written");
        }
        case TEdit::CableOfABusDuctRiserHead: {
            // Exemple3's riser of bus ducts: a cable chosen on its head
            // ЯВЗ-1's input is the line's cable at both of its ends.
            const int head = board(QStringLiteral("Щит ЯВЗ-1"));
            const int input = inputOf(head);
            openWizardOn(input);
            bool offered = false;
            chooseInWizard(&TAdjustmentParameter::FiderCableButtonClick, WireForm->TreeView1, WireForm->Button1, QStringLiteral("ВВГнг 5x50"),
                           &offered);
            QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
            if (!offered)
                return QStringLiteral("cable not offered");
            const int feed = lineInto(head);
            return field(input, "TableName") == QStringLiteral("ElWire") && field(feed, "TableName") == QStringLiteral("ElWire")
                           && field(input, "idWireTable") == field(feed, "idWireTable")
                       ? QString()
                       : QStringLiteral("input %1/%2, feed %3/%4")
                             .arg(field(input, "TableName").toString())
                             .arg(field(input, "idWireTable").toInt())
                             .arg(field(feed, "TableName").toString())
                             .arg(field(feed, "idWireTable").toInt());
        }
        case TEdit::CountOfARiserHead: {
            // ЩЭ-1's input: 1 → 2 cables (a bus duct's count is refused
            // in words: a duct is one line).
            const int input = inputOf(board(QStringLiteral("Щит ЩЭ-1")));
            typeInWizard(input, Caption::CableCount, QStringLiteral("2"));
            return field(input, "CountCable").toInt() == 2 ? QString() : QStringLiteral("count not written");
        }
        case TEdit::RiserMemberPlacedByTheWizard: {
            // A board placed below «Щит ЩО» as a riser member: ЩО heads the riser.
            const int under = board(QStringLiteral("Щит ЩО"));
            Dialogs::Script script;
            script.Answer(mrYes);
            TTreeNode* node = treeNode(QStringLiteral("Щит ЩО"));
            if (node == nullptr)
                return QStringLiteral("no node");
            ProjectBS->TreeView1->SetSelected(node);
            int placed = 0;
            script.AnswerModal([&placed](QWidget* w) {
                if (w == AMasterShield) {
                    placed = MasterShieldSteps::chooseBoard(1);  // ЯРП-100: one input, one line
                    AMasterShield->SetRowValue(QStringLiteral("Название щита"), QStringLiteral("ЩН-2"));
                    AMasterShield->SetRowValue(QStringLiteral("Длина кабеля, м"), QStringLiteral("25"));
                    QTest::mouseClick(AMasterShield->Button1, Qt::LeftButton);
                }
                return AMasterShield->ModalResult;
            });
            AMasterShield->Start();
            return placed != 0 && field(placed, "isMagistral").toBool() && field(under, "isMainMagistral").toBool()
                       ? QString()
                       : QStringLiteral("no member placed: %1").arg(script.Messages().join('\n'));
        }
        case TEdit::CancelAfterABreakerChoice: {
            // Exemple2's lighting line of ЩО-1 (ВА 1P C10): a 32 A breaker
            // makes the automatic choice replace its cable; Esc and «Да»
            // take the breaker back, and the line its cable.
            const int line = 23;
            const QVariant cable = field(line, "idWireTable");
            openWizardOn(line);
            bool offered = false;
            chooseInWizard(&TAdjustmentParameter::AutomatButtonClick, SwitchForm->TreeViewSwitch, SwitchForm->Button1,
                           QStringLiteral("ВА 1P C32"), &offered, 1);
            const QVariant chosen = field(line, "idWireTable");
            Dialogs::Script script;
            script.Answer(mrYes);
            QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
            if (!offered || chosen == cable)
                return QStringLiteral("the breaker choice replaced no cable");
            return field(line, "idWireTable") == cable && !AdjustmentParameter->isVisible()
                       ? QString()
                       : QStringLiteral("cable %1 after the cancel, %2 before").arg(field(line, "idWireTable").toInt())
                             .arg(cable.toInt());
        }
        case TEdit::RiserMemberDeletedInTheTree: {
            Dialogs::Script script;
            script.Answer(mrYes);
            TTreeNode* node = treeNode(QStringLiteral("Щит ЩЭ-2"));
            if (node == nullptr)
                return QStringLiteral("no node");
            ProjectBS->TreeView1->SetSelected(node);
            ProjectBS->DeleteEquipment->trigger();
            return board(QStringLiteral("Щит ЩЭ-2")) == 0 ? QString() : QStringLiteral("not deleted");
        }
        case TEdit::RouteOfARiserHeadsOwnLine: {
            // ЩЭ-1's own route on its board page: 50 → 62 m, the riser's line into it.
            const int head = board(QStringLiteral("Щит ЩЭ-1"));
            typeInWizard(head, Caption::LengthRoute, QStringLiteral("62"));
            return field(lineInto(head), "LengthRoute").toDouble() == 62.0 ? QString()
                                                                            : QStringLiteral("riser line not written");
        }
        case TEdit::RenameInTheTree: {
            // «Щит ЩО», F2, «Test», Return: the project is changed.
            TTreeNode* node = treeNode(QStringLiteral("Щит ЩО"));
            if (node == nullptr)
                return QStringLiteral("no node");
            TTreeView* tree = ProjectBS->TreeView1;
            tree->setFocus();
            tree->setCurrentItem(node);
            QTest::keyClick(tree, Qt::Key_F2);
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    editor = e;
            if (editor == nullptr)
                return QStringLiteral("no editor");
            editor->setText(QStringLiteral("Test"));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            if (board(QStringLiteral("Щит Test")) == 0)
                return QStringLiteral("not renamed");
            return OpenProject().Modified() && Form1->SaveButton->isEnabled() ? QString()
                                                                               : QStringLiteral("project not marked");
        }
        case TEdit::MethodSwitchedInTheSettings: {
            // «Настройка проекта», method «РТМ 36.18.32.4-92», «OK»: the
            // check of the lighting coefficients gives ЩО's groups their
            // section's RTM cos (1, a load-table coefficient), and their
            // lines keep their lamps' cos 0,9, which a fresh open gives them
            // and the lines' voltage loss reads.
            Dialogs::Script script;
            script.AnswerModal([](QWidget* w) {
                TAdjustmentProjectForm* f = AdjustmentProjectForm;
                f->ComboBox1->setCurrentIndex(1);
                emit f->ComboBox1->activated(1);
                QTest::mouseClick(f->Button1, Qt::LeftButton);
                return static_cast<TForm*>(w)->ModalResult;
            });
            Form1->N11Click();
            if (!OpenProject().IsRtm())
                return QStringLiteral("method not switched: %1").arg(script.Messages().join('\n'));
            QStringList wrong;
            for (const QString& group : {QStringLiteral("Освещение 1"), QStringLiteral("Освещение 2"),
                                         QStringLiteral("Освещение 3")}) {
                const int line = feederOf(group);
                const int groupRow = field(line, "idConnectionToFider").toInt();
                if (field(groupRow, "CosMain").toDouble() != 0.9 || field(line, "RtmCos").toDouble() != 0.9
                    || field(line, "SpCos").toDouble() != 0.9 || field(groupRow, "RtmCos").toDouble() != 1.0)
                    wrong << QStringLiteral("%1: lamps %2, line %3/%4, group %5")
                                 .arg(group)
                                 .arg(field(groupRow, "CosMain").toDouble())
                                 .arg(field(line, "SpCos").toDouble())
                                 .arg(field(line, "RtmCos").toDouble())
                                 .arg(field(groupRow, "RtmCos").toDouble());
            }
            return wrong.join(QStringLiteral("; "));
        }
        }
        return QStringLiteral("no such edit");
    }

private slots:
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
    }
    void cleanup()
    {
        objects_.reset();
        copy_.reset();
    }

    void anEditShowsWhatAFreshOpenShows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<TEdit>("kind");
        QTest::addColumn<QString>("watched");
        QTest::newRow("1 route of a flat on a riser head")
            << "Exemple1" << TEdit::RouteOfARiserHeadsFlat << "into Щит ЩЭ-1";
        QTest::newRow("2 route of a flat on a riser floor")
            << "Exemple1" << TEdit::RouteOfARiserFloorsFlat << "flat Кв. 19";
        QTest::newRow("3 cable of a bus-duct riser head")
            << "Exemple3" << TEdit::CableOfABusDuctRiserHead << "input Щит ЯВЗ-1";
        QTest::newRow("4 count of a riser head")
            << "Exemple1" << TEdit::CountOfARiserHead << "input Щит ЩЭ-1";
        QTest::newRow("5 riser member placed by the wizard")
            << "Exemple1" << TEdit::RiserMemberPlacedByTheWizard << "into Щит ЩО";
        QTest::newRow("6 cancel after a breaker choice") << "Exemple2" << TEdit::CancelAfterABreakerChoice << "23";
        QTest::newRow("7 riser member deleted in the tree")
            << "Exemple1" << TEdit::RiserMemberDeletedInTheTree << "input Щит ЩЭ-1";
        QTest::newRow("8 route of a riser head's own line")
            << "Exemple1" << TEdit::RouteOfARiserHeadsOwnLine << "into Щит ЩЭ-1";
        QTest::newRow("10 rename in the tree") << "Exemple1" << TEdit::RenameInTheTree << "into Щит Test";
        QTest::newRow("11 method switched in the settings")
            << "Exemple1" << TEdit::MethodSwitchedInTheSettings << "flat Освещение 1";
    }
    // A run reads the rows as they stand: a row written behind the model's
    // back (a file an earlier version wrote, a writer that did not ask the
    // model to read again) gives the run the numbers of a model built
    // afresh from the rows, the model the run's result is saved beside.
    void aRunReadsTheRowsAsTheyStand_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("route of «Кв. 19»: 8 → 30 m") << "LengthRoute" << QVariant(30.0);
        QTest::newRow("count of «Кв. 19»: 1 → 2 cables") << "CountCable" << QVariant(2);
    }
    void aRunReadsTheRowsAsTheyStand()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        openCopy(QStringLiteral("Exemple1"));
        const int flat = feederOf(QStringLiteral("Кв. 19"));
        const QStringList before = FreshModel::Recalculation();
        QVERIFY(BdeClientRows::Set(flat, {{field, value}}));
        const QStringList run = FreshModel::Recalculation();
        QVERIFY2(run != before, "the edited row changes no result");
        BuildNetworkModel();
        QCOMPARE(run, FreshModel::Recalculation());
    }

    void anEditShowsWhatAFreshOpenShows()
    {
        QFETCH(QString, example);
        QFETCH(TEdit, kind);
        openCopy(example);
        const QString wrong = edit(kind);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QStringList model = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(model.isEmpty(), qPrintable(model.join('\n')));
        const QStringList results = FreshModel::Recalculation();
        QFETCH(QString, watched);
        const int watchedRow = watchedRowOf(watched);
        qInfo("open:       %s", qPrintable(shown(watchedRow)));
        const QList<TClientDataSet*> sets = {bde(), FormBase->CableJournalClient, FormBase->SpecificationClient};
        QList<QStringList> before;
        for (TClientDataSet* d : sets)
            before << BdeClientRows::Dump(d, false);

        {
            Dialogs::Script script;
            Form1->Save1Click();
            QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        }
        QVERIFY(OpenProject().Saved());
        QVERIFY(!OpenProject().Modified());
        openFile();
        const QStringList reopened = FreshModel::Recalculation();
        qInfo("fresh open: %s", qPrintable(shown(watchedRowOf(watched))));
        QCOMPARE(reopened, results);
        for (int i = 0; i < sets.size(); ++i)
            QCOMPARE(BdeClientRows::Dump(sets[i], false), before[i]);
    }
};

QTEST_MAIN(TestOneState)
#include "tst_OneState.moc"
