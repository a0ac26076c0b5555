// The project life cycle driven through the real windows: new project,
// open (file dialog and recent list), save, the save prompt on every path,
// closing the main window and the scheme window, and the failures that
// must leave a consistent state behind.
#include "support/TestFixtures.h"
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "widgets/VerticalGrid.h"
#include "widgets/TreeView.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "scheme/ProjectBase.h"
#include "shell/AdjustmentProject.h"
#include "shell/DirPart.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"
#include "support/SaveStamp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tests compare this text behind a "title|" prefix: savePromptOnEveryPath expects "Kelvora|"
// before it when a window is being closed and a bare "|" for the File commands.
const QString kPrompt = QStringLiteral("Сохранить проект?");
// The first line of a refused open says why.
const QString kOpenFailed = QStringLiteral("Невозможно открыть файл. Файл перемещен или удален.");
// Expected where the project's files are present but their content is refused, such as a packet
// that cannot be read or a row without an id. A file that is not there gives kOpenFailed instead.
const QString kProjectDamaged = QStringLiteral("Невозможно открыть файл. Файлы проекта повреждены.");
// Expected when the project's .mdb file exists but cannot serve as its base. A missing .mdb is
// reported with kOpenFailed, like a missing data file.
const QString kBaseNotAttached = QStringLiteral("Невозможно открыть файл. Базу проекта не удалось подключить.");
const QString kNameTaken = QStringLiteral("Проект с таким названием существует, измените имя проекта!");
// Each value under this key is named by a list number and holds one project path; registryPaths
// reads it back to compare with the list in memory.
const QString kFilesKey = QStringLiteral("Software\\Kelvora12\\Files1");

// A suffix is joined straight to the project name, so project "A" has "A.kvr", "A.xml" and
// "ACable.xml". The order matters: saveThenOpenInFreshObjects takes indexes 0 to 4 as the project
// file and its data packets and leaves out the base, which must therefore stay last.
const QStringList kFileSuffixes = {".kvr", ".xml", "Cable.xml", "Specification.xml", "Techno.xml", ".mdb"};

// Answers the new-project dialog: types the name and presses "Применить";
// a dialog still open after that (refused) is left with "Отмена".
std::function<int(QWidget*)> typeProjectName(const QString& name)
{
    // The name is captured by value because the returned function runs later, from inside the
    // modal dialog, when the caller's argument may be gone.
    return [name](QWidget*) {
        FormSaveProject->ProjectEdit->setText(name);
        FormSaveProject->Button1->click();
        if (FormSaveProject->isVisible())
            FormSaveProject->Button2->click();
        // The result is read after the clicks, so a refused name gives mrCancel from the second
        // button and an accepted one gives whatever the first button set.
        return FormSaveProject->ModalResult;
    };
}

// Answers the new-project dialog without typing a name, for tests that only need the command to
// get as far as its dialog and stop there.
std::function<int(QWidget*)> cancelDialog()
{
    return [](QWidget*) {
        FormSaveProject->Button2->click();
        return FormSaveProject->ModalResult;
    };
}

// Returns a marker rather than an empty array when the file cannot be opened, so a missing file
// and an empty one do not compare equal. A folder standing in the file's place gives the marker
// too, which lets the failed-save test compare such a path before and after.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncating matters when the new content is shorter than the old, as with the project file
    // cut to 3000 bytes. A failed check here returns from this helper only; the calling test is
    // marked as failed but runs on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

// The text of a project file's record (1-based).
QString recordText(const QByteArray& file, int record)
{
    // Records are 256 bytes long and counted from 1, so record 5 starts at byte 4 * 256 = 1024.
    const QByteArray raw = file.mid((record - 1) * 256, 256);
    // The text ends at the first zero byte; what follows in the record is padding and is not
    // compared.
    return QString::fromLatin1(raw.left(raw.indexOf('\0')));
}

// Appends a row with one field set and returns its id, read after the post from the row the cursor
// stands on. A dataset without an id field gives 0. The row goes straight into the dataset, so a
// test that wants it treated as an unsaved change calls markModified as well.
int appendRow(TClientDataSet* dataset, const QString& field, const QVariant& value)
{
    dataset->Append();
    dataset->FieldByName(field)->SetValue(value);
    dataset->Post();
    return dataset->FindField(QStringLiteral("id")) ? dataset->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
}

// Looks for a row by walking the whole dataset and comparing the field as text. It changes the
// dataset's state: the index is cleared and the cursor ends on the match or past the last row, so
// a caller that goes on to FindKey must set its index again.
bool hasRow(TDataSet* dataset, const QString& field, const QString& value)
{
    // A closed dataset counts as not holding the row, which is what savePromptOnEveryPath relies
    // on after the main window has closed.
    if (!dataset->Active())
        return false;
    dataset->SetIndexFieldNames(QString());
    for (dataset->First(); !dataset->Eof(); dataset->Next())
        if (dataset->FieldByName(field)->AsString() == value)
            return true;
    return false;
}

// A data packet on disk, read into a scratch dataset.
bool fileHasRow(const QString& path, const QString& field, const QString& value)
{
    // A separate dataset keeps the check on what is on disk; reading through the program's own
    // dataset would replace the rows the test is still looking at.
    TClientDataSet scratch;
    scratch.LoadFromFile(path);
    return hasRow(&scratch, field, value);
}

// Writes each entry as "number=path", for example "0=.../Exemple1.kvr". registryPaths and
// menuPaths use the same form, so the list in memory, the registry and the menu can be compared
// directly, numbers included.
QStringList recentPaths()
{
    QStringList out;
    for (const ProjectsFileList& r : Form1->RecentProjects)
        out << QString::number(r.Number) + '=' + r.FileName;
    return out;
}

QStringList registryPaths()
{
    // The key is opened without being created, so that looking at the list does not write to the
    // registry; without the key the result is an empty list.
    TRegistry reg;
    if (!reg.OpenKey(kFilesKey, false))
        return {};
    QStringList names = reg.GetValueNames();
    // Value names are text, so they are ordered by their number: sorted as text, "10" would come
    // before "2" and the comparison with the list in memory would fail.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QStringList out;
    for (const QString& n : names)
        out << n + '=' + reg.ReadString(n);
    return out;
}

QStringList menuPaths()
{
    QStringList out;
    const QList<QAction*> items = Form1->File1->actions();
    // The recent projects follow the menu's fixed items, so the number is counted from
    // FirstRecentItem: the item at that index is entry 0. The path is taken from the action's data
    // and not from its visible text.
    for (int i = TForm1::FirstRecentItem; i < items.size(); ++i)
        out << QString::number(i - TForm1::FirstRecentItem) + '=' + items[i]->data().toString();
    return out;
}

// Finds the menu item by its full path and returns null when the path is not listed. Several tests
// trigger the result at once, so the project must have been created or opened before, which puts
// it in the list.
QAction* recentItemOf(const QString& path)
{
    const QList<QAction*> items = Form1->File1->actions();
    for (int i = TForm1::FirstRecentItem; i < items.size(); ++i)
        if (items[i]->data().toString() == path)
            return items[i];
    return nullptr;
}

// Reads the phase from the project's base, not from the element rows, and returns -1 when the
// feeder has no record, so a lost record cannot pass for some phase.
int fiderPhase(int id)
{
    // The table may be closed at this point, for instance after a path that closed the project or
    // the main window, so it is opened on demand.
    TTable* fiders = ApplicationData->ElFiderTable;
    if (!fiders->Active())
        fiders->Open();
    // FindKey searches by the current index, so the index is set to id each time instead of
    // trusting what an earlier step left.
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({id}))
        return -1;
    return fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger();
}

// Writes the phase into the feeder's record and makes the record first if there is none. The first
// call for id 7 therefore appends it, and a later call with another phase edits the same record.
void setFiderPhase(int id, int phase)
{
    TTable* fiders = ApplicationData->ElFiderTable;
    if (!fiders->Active())
        fiders->Open();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({id})) {
        // A new record also gets its id, a name and one pole; on the edit path these stay as they
        // are and only the phase changes.
        fiders->Append();
        fiders->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
        fiders->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Ф1"));
        fiders->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(1);
    } else {
        fiders->Edit();
    }
    fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(phase);
    fiders->Post();
}

// Puts the open project in the state an edit leaves: marked as modified and no longer saved. The
// tests write to the datasets directly, so they set both flags themselves.
// closingTheMainWindowAfterSettingsOnlyChangesAsks sets only the first of them on purpose.
void markModified()
{
    OpenProject().SetModified(true);
    OpenProject().SetSaved(false);
}

// The refusal of a project: the sentence saying why, then the reason on a
// line of its own.
void verifyOpenFailed(const QStringList& messages, const QString& reason, const QString& why = kOpenFailed)
{
    // Exactly one message is allowed, so a refusal that reported twice, or that first asked
    // whether to save, would fail here.
    QCOMPARE(messages.size(), 1);
    // The leading bar stands for a message without a title, so a whole message reads "|", then the
    // sentence, a line break and the reason.
    const QString prefix = "|" + why + '\n';
    QVERIFY2(messages.first().startsWith(prefix), qPrintable(messages.first()));
    const QString line = messages.first().mid(prefix.size());
    // The reason must be one non-empty line. Only part of its text is compared below, which leaves
    // room for paths and other details in it.
    QVERIFY2(!line.isEmpty() && !line.contains('\n'), qPrintable(line));
    QVERIFY2(line.contains(reason), qPrintable(line));
}

// An element table of the project's fields whose id is declared as `idType`
// (or missing when idType is empty), with one row per given (id, Type) pair;
// a null id leaves the row without one.
// The save stamp of a data packet's root element; empty when it has none.
QByteArray packetStamp(const QByteArray& packet)
{
    // The key holds the leading space and the opening quote, so what is found is the attribute
    // itself and the value starts right after it.
    const QByteArray key = " SAVESTAMP=\"";
    const qsizetype at = packet.indexOf(key);
    if (at < 0)
        return {};
    // With SAVESTAMP="ab1" the value starts 12 bytes after the space and runs to the next quote,
    // which gives ab1.
    const qsizetype from = at + key.size();
    return packet.mid(from, packet.indexOf('"', from) - from);
}

// A packet with `stamp` set on its root element.
QByteArray stamped(QByteArray packet, const QByteArray& stamp)
{
    // The attribute is inserted straight after the root's name, before any others. A packet
    // without that root, one that already has a stamp, or an empty stamp leaves the bytes as they
    // were, so a project that was never saved stays unstamped.
    const QByteArray root = "<DATAPACKET";
    const qsizetype at = packet.indexOf(root);
    if (at >= 0 && !stamp.isEmpty() && packetStamp(packet).isEmpty())
        packet.insert(at + root.size(), " SAVESTAMP=\"" + stamp + '"');
    return packet;
}

// Writes a packet with the program's own element fields except for the id. The idType "text"
// declares the id as a string, an empty one leaves the field out, and any other value declares it
// as an integer. Rows take their id and Type from the pairs, and an invalid QVariant leaves the id
// null.
void writeElementPacket(const QString& path, const QString& idType, const QList<QPair<QVariant, int>>& rows)
{
    QList<TFieldDef> defs;
    // Each definition is taken by copy because the id's is altered below.
    for (TFieldDef def : ProjectDatasets::BDEClientFields()) {
        if (def.Name == QLatin1String("id")) {
            if (idType.isEmpty())
                continue;
            // The id has to accept any value a test gives it, so it is made writable.
            def.ReadOnly = false;
            // A plain integer replaces the declared id type so that rows can be stored without an
            // id or with the same id twice, which is what the damaged projects need.
            def.DataType = idType == QLatin1String("text") ? TFieldType::ftString : TFieldType::ftInteger;
            def.Size = idType == QLatin1String("text") ? 10 : 0;
        }
        defs.append(def);
    }
    TClientDataSet packet;
    packet.SetFieldDefs(defs);
    packet.CreateDataSet();
    for (const auto& [id, type] : rows) {
        packet.Append();
        // There is nothing to set when the field was left out, and an invalid value must stay null
        // rather than become 0 or empty text.
        if (!idType.isEmpty() && id.isValid())
            packet.FieldByName(QStringLiteral("id"))->SetValue(id);
        packet.FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
        packet.Post();
    }
    packet.SaveToFile(path);
}

QStringList leftovers(const QString& folder)
{
    // These are the names of files a save may use while it is under way. Folders and hidden
    // entries are looked at too, so a remnant of either kind is seen; both a finished and a
    // refused save must leave none.
    return QDir(folder).entryList({"*.saving", "*.previous", "*.tmp*"}, QDir::Files | QDir::Dirs | QDir::Hidden);
}

}  // namespace

// Each test function, and each data row of one, gets its own fixture from init and loses it in
// cleanup, so no project, registry list or window state passes from one to the next. The tests
// then drive the global forms as a user would, with a Dialogs::Script queued beforehand to answer
// the dialogs those commands open.
class TestLifecycle : public QObject {
    Q_OBJECT
private:
    // Owns the global objects and the runtime folder the projects live in. stopObjects and
    // startObjects replace the global objects but leave this fixture alone, so the folder survives
    // a simulated restart.
    std::unique_ptr<GlobalObjectsFixture> objects_;

    QString projectFile(const QString& name) const
    {
        // Both %1 markers take the same name: "A" gives Projects/A/A.kvr, a project file in a
        // folder of its own name.
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name));
    }
    QString projectFolder(const QString& name) const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/%1").arg(name));
    }
    QString fileOf(const QString& name, const QString& suffix) const
    {
        // The suffix follows the name without a separator: fileOf("A", "Techno.xml") ends in
        // A/ATechno.xml.
        return projectFolder(name) + '/' + name + suffix;
    }

    // The second half of a simulated restart. New global objects come up over the same runtime
    // folder, so whatever a test finds afterwards was read from disk or the registry and not kept
    // in memory.
    void startObjects()
    {
        CreateGlobalObjects();
        Form1->show();
        QApplication::processEvents();
    }

    // The first half of a simulated restart. The network model is cleared before the objects are
    // destroyed, the same order cleanup uses. Dataset and form pointers taken earlier are invalid
    // afterwards and must be fetched again.
    void stopObjects()
    {
        ClearNetworkModel();
        DestroyGlobalObjects();
    }

    // New project through the File menu's command, no project modified.
    void createProject(const QString& name)
    {
        Dialogs::Script script;
        // The answer is queued before the command because the dialog runs inside New1Click, which
        // does not return until the dialog has closed.
        script.AnswerModal(typeProjectName(name));
        Form1->New1Click();
        // A script with nothing pending shows that the dialog did come up and was answered. The
        // empty message list then rules out both a refusal and a save prompt, so whatever project
        // was open before must not be marked as modified.
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages(), QStringList());
        QCOMPARE(OpenProject().Name, name);
    }

    // A saved project with a feeder whose phase the snapshot holds.
    // File > Save refused, with its one message.
    static void verifySaveRefused()
    {
        // One OK is queued for the message box. Only the start of the message is checked, as the
        // reason after it depends on what blocked the save.
        Dialogs::Script script;
        script.Answer(mrOk);
        Form1->Save1Click();
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages()[0].startsWith(QStringLiteral("|Невозможно сохранить проект. ")),
                 qPrintable(script.Messages()[0]));
    }

    // Builds the state most save tests start from: a feeder record with id 7 and phase 1 in the
    // project's base, an element row named "saved" that points to it through idFiderTable, and a
    // save over both. Tests then set the phase to 3 and see which of the two values remains.
    void createSavedProjectWithFeeder(const QString& name)
    {
        createProject(name);
        setFiderPhase(7, 1);
        TClientDataSet* bde = FormBase->BDEClient;
        bde->Append();
        bde->FieldByName(QStringLiteral("Type"))->SetAsInteger(ElementType::Fider);
        bde->FieldByName(QStringLiteral("idFiderTable"))->SetAsInteger(7);
        bde->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("saved"));
        bde->Post();
        markModified();
        Form1->Save1Click();
        // The project was marked as modified just before, so a disabled button and the saved flag
        // are the work of this save and not left from the creation.
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
    }

private slots:
    void initTestCase()
    {
        // Settings are shown and typed with a decimal comma, as in "0,8" and "1,5", so the locale
        // is fixed to Russian whatever machine the tests run on.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Several tests close the main window. Qt would by default take the last closed window as
        // the end of the application, while the remaining tests still need it.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Starts each test with fresh global objects and a visible main window; the events are
    // processed so that the window is really shown before the first command.
    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        Form1->show();
        QApplication::processEvents();
    }

    // The model goes first, while the global objects still exist, and then the fixture with
    // everything it owns.
    void cleanup()
    {
        ClearNetworkModel();
        objects_.reset();
    }

    // Follows a new project from the command to its files on disk, the opened windows and datasets
    // and the recent list, and then checks that asking for the same name again changes none of
    // this.
    void newProjectMakesTheFolderAndOpensIt()
    {
        QVERIFY(!Form1->ProjectOpen());
        createProject(QStringLiteral("A"));

        for (const QString& suffix : kFileSuffixes)
            QVERIFY2(QFileInfo::exists(fileOf("A", suffix)), qPrintable(suffix));
        // The loop above shows that each expected file exists; the equal count shows that nothing
        // else was left beside them.
        QCOMPARE(QDir(projectFolder("A")).entryList(QDir::Files).size(), kFileSuffixes.size());
        const QByteArray kvr = readAll(projectFile("A"));
        // A project without switchboards has 15 records of 256 bytes, 15 * 256 = 3840.
        QCOMPARE(kvr.size(), 3840);
        QCOMPARE(recordText(kvr, 1), QStringLiteral("A.xml"));
        QCOMPARE(recordText(kvr, 4), QStringLiteral("ATechno.xml"));
        // Record 5 holds the calculation method as text: "2" here, where the SP method is on, and
        // "1" in saveThenOpenInFreshObjects after the switch to RTM.
        QCOMPARE(recordText(kvr, 5), QStringLiteral("2"));

        // Open: scheme window showing, empty datasets, base attached, SP method.
        QVERIFY(Form1->ProjectOpen());
        QVERIFY(Form2->parentWidget() == Form1->ClientArea);
        QCOMPARE(OpenProject().FileName, projectFile("A"));
        QCOMPARE(OpenProject().DataFileStem, QStringLiteral("A"));
        QVERIFY(FormBase->BDEClient->Active() && FormBase->BDEClient->IsEmpty());
        QVERIFY(FormBase->CableJournalClient->Active() && FormBase->SpecificationClient->Active());
        TClientDataSet* techno = ATechnologicalEquipment->TechnologicalClient;
        QVERIFY(techno->Active() && techno->IsEmpty());
        QCOMPARE(techno->FileName, fileOf("A", "Techno.xml"));
        QCOMPARE(techno->FieldCount(), 25);
        QCOMPARE(ApplicationData->Database1->ConnectedFile(), QFileInfo(fileOf("A", ".mdb")).absoluteFilePath());
        QVERIFY(ApplicationData->ElFiderTable->Active());
        QVERIFY(NetworkRoot && NetworkRoot->Shields.IsEmpty());
        QCOMPARE(NetworkRoot->CalcMethod(), 1);
        QVERIFY(OpenProject().IsSp() && !OpenProject().IsRtm());
        // A new project is added at the end of the recent list, so the last entry is the one just
        // made.
        QCOMPARE(Form1->RecentProjects.last().FileName, projectFile("A"));
        // The list in memory, the registry and the File menu have to agree on both the numbers and
        // the paths; the next line closes the chain with the menu.
        QCOMPARE(recentPaths(), registryPaths());
        QCOMPARE(recentPaths(), menuPaths());
        // One white pixel drawn from the corner shows that the picture can be rendered and has no
        // drawing there yet.
        QCOMPARE(Form2->Image1->Render(QRect(0, 0, 1, 1)).pixelColor(0, 0), QColor(Qt::white));

        // The list's first item gets id 1.
        QCOMPARE(appendRow(techno, QStringLiteral("IdText"), QStringLiteral("Насос")), 1);

        // A second "A" is refused and makes nothing new.
        const QStringList before = QDir(projectFolder("A")).entryList(QDir::Files);
        const QByteArray kvrBefore = readAll(projectFile("A"));
        const int recentBefore = Form1->RecentProjects.size();
        Dialogs::Script again;
        // The refusal comes up while the helper's click on the first button is still running, so
        // the modal answer is used first and the OK after it. The helper then finds the dialog
        // still open and leaves it with Cancel.
        again.AnswerModal(typeProjectName(QStringLiteral("A"))).Answer(mrOk);
        Form1->New1Click();
        QCOMPARE(again.Messages(), QStringList{"|" + kNameTaken});
        QCOMPARE(FormSaveProject->ModalResult, int(mrCancel));
        QCOMPARE(QDir(projectFolder("A")).entryList(QDir::Files), before);
        QCOMPARE(readAll(projectFile("A")), kvrBefore);
        QCOMPARE(Form1->RecentProjects.size(), recentBefore);
        // The row appended before the refused attempt is still there, so the open project was
        // neither closed nor loaded again.
        QVERIFY(hasRow(techno, QStringLiteral("IdText"), QStringLiteral("Насос")));
    }

    // Fault: the technological editor of a new project listed the items of
    // the project open before. The windows beside the scheme follow the
    // project: refilled when another is created, emptied and hidden when
    // the project closes.
    void technologicalEditorFollowsTheProject()
    {
        createProject(QStringLiteral("T1"));
        TClientDataSet* techno = ATechnologicalEquipment->TechnologicalClient;
        appendRow(techno, QStringLiteral("IdText"), QStringLiteral("Насос"));
        // Brings up the editor window and fills its tree from the list; without this there would
        // be nothing on screen to go stale.
        AMasterEquipment->ShowTechnoEquipmentList();
        TTreeView* list = ATechnologicalEquipment->TreeView1;
        QVERIFY(ATechnologicalEquipment->isVisible());
        QCOMPARE(list->Count(), 2);  // the root and "Насос"
        // Selecting the item fills the property grid, which gives the later check for an empty
        // grid something to detect.
        list->SetSelected(list->Item(1));
        QVERIFY(ATechnologicalEquipment->cxVerticalGrid1->RowCount() > 0);
        // The appended item is saved first so that creating T2 raises no save prompt, for which
        // createProject has no answer queued.
        markModified();
        Form1->Save1Click();

        createProject(QStringLiteral("T2"));
        QVERIFY(techno->IsEmpty());
        QVERIFY(ATechnologicalEquipment->isVisible());
        // An open project with no items shows just the root. After the scheme window closes,
        // further below, even the root is gone.
        QCOMPARE(list->Count(), 1);
        QCOMPARE(list->Item(0)->Count(), 0);
        QCOMPARE(ATechnologicalEquipment->cxVerticalGrid1->RowCount(), 0);

        Form2->close();
        QVERIFY(!Form1->ProjectOpen());
        QVERIFY(!ATechnologicalEquipment->isVisible());
        QCOMPARE(list->Count(), 0);
    }

    // On a first start the recent list offers the three example projects, and each must open
    // without a single dialog.
    void exampleProjectsOpenFromTheFirstStartList()
    {
        QCOMPARE(Form1->RecentProjects.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("Exemple%1").arg(i + 1);
            QCOMPARE(Form1->RecentProjects[i].FileName, projectFile(name));
            Dialogs::Script none;
            // The index is computed from the position, which works only while opening a listed
            // project neither moves nor adds entries. The path check at the top of each pass and
            // the count after the loop cover that.
            Form1->File1->actions()[TForm1::FirstRecentItem + i]->trigger();
            QCOMPARE(none.Asked().size(), 0);
            QVERIFY(Form1->ProjectOpen());
            QCOMPARE(OpenProject().Name, name);
            // The text carries a decimal comma and depends on the Russian locale set in
            // initTestCase.
            QCOMPARE(AdjustmentProjectForm->SpareLenShield->text(), QStringLiteral("0,8"));
            QVERIFY(!AdjustmentProjectForm->IsBadSpareLength(OpenProject().Settings.SpareLenWire));
        }
        QCOMPARE(Form1->RecentProjects.size(), 3);
    }

    // The template packet on disk, the field list in the code and the columns of the project base
    // describe the same 25 fields, and the order counts as well as the names. A field added or
    // moved in just one of the three fails here.
    void technologicalTemplateHoldsTheFields()
    {
        TClientDataSet scratch;
        scratch.LoadFromFile(objects_->Runtime.Path(QStringLiteral("Data/TechnoBase.xml")));
        QVERIFY(scratch.IsEmpty());
        const QList<TFieldDef> want = TechnologicalDataset::TechnologicalClientFields();
        QCOMPARE(want.size(), 25);
        QCOMPARE(scratch.FieldDefs().size(), 25);
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(scratch.FieldDefs()[i].Name, want[i].Name);
            QVERIFY(scratch.FieldDefs()[i].DataType == want[i].DataType);
            QCOMPARE(scratch.FieldDefs()[i].Size, want[i].Size);
        }
        // These literal names and positions hold the list in place even if the template and the
        // code were changed together.
        QCOMPARE(want[0].Name, QStringLiteral("id"));
        QVERIFY(want[0].DataType == TFieldType::ftAutoInc);
        QCOMPARE(want[2].Name, QStringLiteral("IdText"));
        QCOMPARE(want[24].Name, QStringLiteral("ConditionStarting"));
        // The project base's copies take the items column by column.
        createProject(QStringLiteral("T"));
        // Base columns are matched by position, with case ignored in the names.
        const QList<TColumnDef> columns = ApplicationData->Database1->TableColumns(QStringLiteral("TechnoEquipment"));
        QCOMPARE(columns.size(), want.size());
        for (int i = 0; i < want.size(); ++i)
            QCOMPARE(columns[i].Name.toLower(), want[i].Name.toLower());
    }

    // Traces the ids of the list through a delete and a restart: 1 and 2 are given, 2 is deleted,
    // the next item gets 3, and after reopening the project the one after that gets 4.
    void technologicalListIdsAndWidths()
    {
        createProject(QStringLiteral("T"));
        TClientDataSet* items = ATechnologicalEquipment->TechnologicalClient;
        QCOMPARE(appendRow(items, QStringLiteral("IdText"), QStringLiteral("Насосы")), 1);
        QCOMPARE(appendRow(items, QStringLiteral("IdText"), QStringLiteral("Вентиляторы")), 2);
        // The highest id deleted: the next item does not take it again.
        items->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(items->FindKey({2}));
        items->Delete();
        const QString designation = QStringLiteral("Компрессорная установка");  // 23 characters
        // Two more letters make 25 characters, 5 more than the field holds.
        const QString long25 = designation + QStringLiteral("АБ");
        QCOMPARE(appendRow(items, QStringLiteral("IdText"), long25), 3);
        // The text is cut to the field's 20 characters when it is stored; the same cut text is
        // expected again after the reopening below.
        QCOMPARE(items->FieldByName(QStringLiteral("IdText"))->AsString(), long25.left(20));
        markModified();
        Form1->SaveButton->click();
        QVERIFY(OpenProject().Saved());

        stopObjects();
        startObjects();
        {
            Dialogs::Script none;
            recentItemOf(projectFile("T"))->trigger();
            QCOMPARE(none.Messages(), QStringList());
        }
        // The old pointer belonged to objects that stopObjects destroyed.
        items = ATechnologicalEquipment->TechnologicalClient;
        QCOMPARE(items->FieldCount(), 25);
        // The items with ids 1 and 3 remain. The next id must be 4, so neither the deleted 2 nor
        // the existing 3 may be handed out again.
        QCOMPARE(items->RecordCount(), 2);
        QVERIFY(hasRow(items, QStringLiteral("IdText"), long25.left(20)));
        QCOMPARE(appendRow(items, QStringLiteral("IdText"), QStringLiteral("Новое")), 4);
    }

    void refusedProjectNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty: nothing happens, no message") << QString();
        QTest::newRow("blanks") << QStringLiteral("  ");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("backslash") << QStringLiteral("a\\b");
        QTest::newRow("climbs out") << QStringLiteral("../up");
    }

    // Runs New with each unusable name and checks that nothing appears on disk. The folder above
    // Projects is listed as well, because a name like "../up" would land there and not in
    // Projects.
    void refusedProjectNames()
    {
        QFETCH(QString, name);
        const QString parent = objects_->Runtime.Path(QStringLiteral("Projects"));
        const QString above = objects_->Runtime.Folder();
        const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList aboveBefore = QDir(above).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Dialogs::Script script;
        // The OK is queued for the refusal message. With an empty name no message comes, so that
        // one answer stays unused, which is what the Pending count of 1 below shows.
        script.AnswerModal(typeProjectName(name)).Answer(mrOk);
        Form1->New1Click();
        if (name.isEmpty()) {
            // "Применить" without a name leaves the dialog waiting for one.
            QCOMPARE(script.Messages(), QStringList());
            QCOMPARE(script.Pending(), 1);
        } else {
            QCOMPARE(script.Messages().size(), 1);
            QVERIFY(script.Messages()[0].startsWith(QStringLiteral("|Невозможно создать проект. ")));
        }
        // In each case the dialog was still open after the first button and the helper had to
        // leave it with Cancel.
        QCOMPARE(FormSaveProject->ModalResult, int(mrCancel));
        QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(above).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), aboveBefore);
        QVERIFY(!Form1->ProjectOpen());
    }

    // Types 24 characters key by key, as a user would; the last one is not taken.
    void projectNameStopsAt23Characters()
    {
        FormSaveProject->ProjectEdit->clear();
        QTest::keyClicks(FormSaveProject->ProjectEdit, QString(24, 'x'));
        QCOMPARE(FormSaveProject->ProjectEdit->text(), QString(23, 'x'));
    }

    // Takes the folder window through three visits from one new-project dialog and then checks
    // where the project is made. The queued answers nest: the first belongs to the new-project
    // dialog, and its three clicks on SpeedButton1 use up the other three in turn.
    void folderChooser()
    {
        const QString projects = objects_->Runtime.Path(QStringLiteral("Projects"));
        QVERIFY(QDir().mkpath(projects + QStringLiteral("/Sub")));
        QCOMPARE(FormSaveProject->ProjectsFolder, projects);
        QCOMPARE(FormSaveProject->DirPartEdit->text(), projects);

        // Opens a folder of the list by its label. Labels are trimmed before comparing, so leading
        // blanks in an entry do not matter, and a label that is not listed gives false instead of
        // a click elsewhere.
        auto openFolder = [](const QString& label) {
            QListWidget* list = DirPartForm->DirectoryListBox1;
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text().trimmed() == label) {
                    list->setCurrentRow(i);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                    return true;
                }
            }
            return false;
        };
        Dialogs::Script script;
        script.AnswerModal([&](QWidget*) {
            // OK without a folder opened keeps the folder; Cancel after
            // opening one keeps it too; OK after opening one takes it.
            FormSaveProject->SpeedButton1->click();
            // The checks stand in small lambdas of their own because QCOMPARE and QVERIFY contain
            // a plain return, which does not compile in a function that returns int.
            [&] { QCOMPARE(FormSaveProject->ProjectsFolder, projects); }();
            FormSaveProject->SpeedButton1->click();
            [&] { QCOMPARE(FormSaveProject->ProjectsFolder, projects); }();
            FormSaveProject->SpeedButton1->click();
            [&] {
                QCOMPARE(FormSaveProject->ProjectsFolder, projects + QStringLiteral("/Sub"));
                QCOMPARE(FormSaveProject->DirPartEdit->text(), projects + QStringLiteral("/Sub"));
                QCOMPARE(FormSaveProject->DirPartEdit->toolTip(), projects + QStringLiteral("/Sub"));
            }();
            // The function made by typeProjectName does not use its window argument, so null is
            // enough when it is called directly.
            return typeProjectName(QStringLiteral("N"))(nullptr);
        });
        // First visit: OK at once, with no folder opened.
        script.AnswerModal([](QWidget*) {
            DirPartForm->Button1->click();
            return DirPartForm->ModalResult;
        });
        // Second visit: the subfolder is opened, but the window is left with Cancel, so the dialog
        // must keep the old folder.
        script.AnswerModal([&](QWidget*) {
            [&] { QVERIFY(openFolder(QStringLiteral("Sub"))); }();
            DirPartForm->Button2->click();
            return DirPartForm->ModalResult;
        });
        script.AnswerModal([&](QWidget*) {
            // Third visit: the window comes up with the subfolder from the cancelled visit still
            // current, so pressing OK now takes it without opening anything.
            [&] { QCOMPARE(DirPartForm->Directory(), projects + QStringLiteral("/Sub")); }();
            DirPartForm->Button1->click();
            return DirPartForm->ModalResult;
        });
        Form1->New1Click();
        QCOMPARE(script.Pending(), 0);
        QVERIFY(QFileInfo::exists(projects + QStringLiteral("/Sub/N/N.kvr")));
        QCOMPARE(OpenProject().FileName, projects + QStringLiteral("/Sub/N/N.kvr"));
    }

    // Fills a project with values that differ from a new one in every part it saves, writes it,
    // restarts the global objects and compares what comes back. It then saves again and compares
    // the files.
    void saveThenOpenInFreshObjects()
    {
        createProject(QStringLiteral("R"));
        TClientDataSet* bde = FormBase->BDEClient;
        const int shieldId = appendRow(bde, QStringLiteral("Name"), QStringLiteral("ЩР-1"));
        // The row was appended with only its name. To set the rest it is found again by id, which
        // needs the id index.
        bde->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(bde->FindKey({shieldId}));
        bde->Edit();
        bde->FieldByName(QStringLiteral("Type"))->SetAsInteger(ElementType::Shield);
        bde->FieldByName(QStringLiteral("Kc"))->SetAsFloat(0.8);
        bde->Post();
        AddShieldToModel(shieldId);
        QCOMPARE(NetworkRoot->Shields.Count(), 1);
        // The two parameter sets get different values so that a load that dropped them, or swapped
        // set 0 with set 1, would not compare equal.
        SpGroupParameters set1;
        set1.LightingByTable = false;
        set1.LightingSpCos = 0.85;
        set1.SocketsKc = 0.7;
        set1.LightingTable = QStringLiteral("\\Lighting_5k.xml");
        set1.LightingCategory = QStringLiteral("Школы");
        SpGroupParameters set2;
        set2.SocketsByTable = false;
        set2.SocketsKu = 0.65;
        NetworkRoot->Shields.At(0)->SetSpGroupParameters(0, set1);
        NetworkRoot->Shields.At(0)->SetSpGroupParameters(1, set2);
        appendRow(FormBase->SpecificationClient, QStringLiteral("Name"), QStringLiteral("ВА47-29"));
        appendRow(ATechnologicalEquipment->TechnologicalClient, QStringLiteral("Name"), QStringLiteral("Насос"));
        OpenProject().Settings.IndicationDoc = QStringLiteral("ЭМ-01");
        OpenProject().Settings.SpareLenShield = QStringLiteral("1,5");
        // Switches the project from the SP method it was created with to RTM, so that the method
        // found after the restart must come from the file.
        AdjustmentProjectForm->SetMethodSwitches(false);
        markModified();

        QToolButton* save = Form1->SaveButton;
        save->click();
        QVERIFY(!save->isEnabled());
        QVERIFY(OpenProject().Saved());
        // Keeps the bytes of the project file and the four packets for the comparison with the
        // second save at the end.
        QByteArray saved[5];
        for (int i = 0; i < 5; ++i)
            saved[i] = readAll(fileOf("R", kFileSuffixes[i]));
        // The save stamp follows the blocks as one more record.
        QCOMPARE(saved[0].size(), (16 + 13 * 2 + 1) * 256);
        QVERIFY(!ProjectFile::SaveStampOf(saved[0]).isEmpty());
        QCOMPARE(recordText(saved[0], 5), QStringLiteral("1"));
        QVERIFY(leftovers(projectFolder("R")).isEmpty());

        stopObjects();
        startObjects();
        QVERIFY(!Form1->ProjectOpen());
        // Before a project is opened the fresh objects are set to SP, so the RTM checks further
        // down cannot pass on a value left from before the restart.
        QVERIFY(OpenProject().IsSp());
        QAction* item = recentItemOf(projectFile("R"));
        QVERIFY(item);
        {
            Dialogs::Script none;
            item->trigger();
            QCOMPARE(none.Messages(), QStringList());
        }
        QVERIFY(Form1->ProjectOpen());
        QCOMPARE(Form1->StatusBar1->currentMessage(), projectFile("R"));
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
        QCOMPARE(OpenProject().Name, QStringLiteral("R"));

        QCOMPARE(FormBase->BDEClient->RecordCount(), 1);
        QVERIFY(hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("ЩР-1")));
        // The journal is written anew from the lines: the board feeds none.
        QCOMPARE(FormBase->CableJournalClient->RecordCount(), 0);
        QVERIFY(hasRow(FormBase->SpecificationClient, QStringLiteral("Name"), QStringLiteral("ВА47-29")));
        QVERIFY(hasRow(ATechnologicalEquipment->TechnologicalClient, QStringLiteral("Name"), QStringLiteral("Насос")));
        QCOMPARE(OpenProject().Settings.IndicationDoc, QStringLiteral("ЭМ-01"));
        QCOMPARE(AdjustmentProjectForm->IndicationDoc->text(), QStringLiteral("ЭМ-01"));
        QCOMPARE(OpenProject().Settings.SpareLenShield, QStringLiteral("1,5"));
        QVERIFY(OpenProject().IsRtm() && !OpenProject().IsSp());
        QCOMPARE(NetworkRoot->CalcMethod(), 0);
        // The remembered method must follow the loaded one too, not only the current switches.
        QVERIFY(!OpenProject().MethodBefore.Sp && OpenProject().MethodBefore.Rtm);
        QCOMPARE(AdjustmentProjectForm->ComboBox1->currentText(), QStringLiteral("РТМ36.18.32.4-92"));
        QCOMPARE(NetworkRoot->Shields.Count(), 1);
        QVERIFY(NetworkRoot->Shields.At(0)->GetSpGroupParameters(0) == set1);
        QVERIFY(NetworkRoot->Shields.At(0)->GetSpGroupParameters(1) == set2);

        // Saving again writes the same five files, byte for byte but for
        // the stamp of the save.
        Form1->Save1Click();
        for (int i = 0; i < 5; ++i)
            QVERIFY2(WithoutSaveStamp(readAll(fileOf("R", kFileSuffixes[i]))) == WithoutSaveStamp(saved[i]),
                     qPrintable(kFileSuffixes[i]));
    }

    // Guards: a single-core line to a technological group made the open
    // read the machine's record from project tables not yet bound to the
    // base being opened, and the saved project was refused as damaged.
    void singleCoreLineToAMachineOpensAgain()
    {
        createProject(QStringLiteral("M"));
        // Fills a row of a project table from field names and values, opening the table first if
        // needed.
        auto append = [](TTable* table, const QVariantMap& values) {
            table->OpenIfClosed();
            table->Append();
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                table->FieldByName(it.key())->SetValue(it.value());
            table->Post();
        };
        // The ids tie the records together: the wire with id 1 refers to mark 1, and the element
        // rows below refer to wire 1 and machine 1.
        append(ApplicationData->ElWireMarkTable, {{"id", 1}, {"markName", "ВВГнг"}, {"Voltage", 1.0}});
        append(ApplicationData->EWireTable, {{"id", 1}, {"Name", "ВВГнг 1x95"}, {"AmountVeins", 1},
                                             {"CountAndSection", "1x95"}, {"SectionVein", 95.0},
                                             {"PossibleLongCurrent", 240.0}, {"wireMark", 1}});
        append(ApplicationData->TechnoTable, {{"id", 1}, {"IdText", "Насос"}, {"Name", "Насос"},
                                              {"TypeEquipment", 1}, {"Power", 55.0}, {"CountPhase", 3.0}});
        TClientDataSet* bde = FormBase->BDEClient;
        // The same for the element list, but it returns the new row's id so that the next rows can
        // name it as parent or target.
        auto row = [bde](const QVariantMap& values) {
            bde->Append();
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                bde->FieldByName(it.key())->SetValue(it.value());
            bde->Post();
            return bde->FieldByName(QStringLiteral("id"))->AsInteger();
        };
        const int shield = row({{"Type", ElementType::Shield}, {"Name", "ЩР-1"}, {"CountOutFider", 1},
                                {"CountPhase", 3}});
        const int group = row({{"Type", ElementType::TechnoGroup}, {"Parent", shield}, {"idConsumerTable", 1},
                               {"isConsumer", true}});
        // The line hangs under the switchboard and reaches the group through both
        // idConnectionToFider and idChild, and idWireTable 1 picks the single-core wire from the
        // base.
        const int line = row({{"Type", ElementType::Fider}, {"TypeFider", 2}, {"Parent", shield},
                              {"IndexOutFider", 0}, {"CountPhase", 3}, {"TableName", "ElWire"},
                              {"idWireTable", 1}, {"CountCable", 1}, {"LengthRoute", 20.0},
                              {"idConnectionToFider", group}, {"idChild", group}});
        markModified();
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        // A fresh start: no project base bound yet.
        stopObjects();
        startObjects();

        Dialogs::Script script;
        script.AnswerPath(projectFile("M"));
        Form1->ToolButton2->click();
        QCOMPARE(script.Messages(), QStringList());
        QVERIFY(Form1->ProjectOpen());
        // A three-phase motor's line of single-core cables: L1, L2, L3 and PE, no N.
        TEEShield* board = FindShield(shield);
        QVERIFY(board);
        // FindFider's result is cast to the outgoing feeder type; a missing line or one of another
        // kind gives null and fails the next check. ElWire is checked as well before it is read.
        auto* fider = dynamic_cast<TEOutFider*>(FindFider(board, line));
        QVERIFY(fider);
        QVERIFY(fider->ElWire);
        QCOMPARE(fider->ElWire->ConductorCount, 4);
    }

    // Opens an existing project through the toolbar button and the file dialog after the scheme
    // window was closed, so the open starts with no project in place.
    void openThroughTheFileDialog()
    {
        createProject(QStringLiteral("O"));
        Form2->close();
        QVERIFY(!Form1->ProjectOpen());
        QVERIFY(Form1->StatusBar1->currentMessage().isEmpty());
        const int recent = Form1->RecentProjects.size();

        Dialogs::Script script;
        script.AnswerPath(projectFile("O"));
        Form1->ToolButton2->click();
        QCOMPARE(script.Messages(), QStringList());
        // Checks that the dialog offered only project files.
        QCOMPARE(script.Asked().first().filter, QStringLiteral("(*.kvr)"));
        QVERIFY(Form1->ProjectOpen());
        QCOMPARE(Form1->StatusBar1->currentMessage(), projectFile("O"));
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());
        QVERIFY(NetworkRoot);
        // Already in the recent list: no second entry.
        QCOMPARE(Form1->RecentProjects.size(), recent);
    }

    // Every path of the save prompt with each answer. The project has a
    // saved feeder (phase 1 in the project base); since the save a row was
    // appended and the feeder's phase set to 3.
    void savePromptOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("answer");
        // Five commands with three answers each give 15 rows, named like "open, Yes".
        for (const char* path : {"open", "recent", "new", "close main", "close scheme"})
            for (int answer : {int(mrYes), int(mrNo), int(mrCancel)})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(path),
                                                                      answer == mrYes  ? QStringLiteral("Yes")
                                                                      : answer == mrNo ? QStringLiteral("No")
                                                                                       : QStringLiteral("Cancel"))))
                    << QString::fromLatin1(path) << answer;
    }

    // Makes one change in each place that holds project data (element row, network model, base,
    // technological list), runs one command, answers its prompt and checks every place. Yes must
    // keep all the changes, No must return them all, and Cancel must leave them unsaved with the
    // project still open.
    void savePromptOnEveryPath()
    {
        QFETCH(QString, path);
        QFETCH(int, answer);
        createSavedProjectWithFeeder(QStringLiteral("P"));
        // The unsaved row is a switchboard, in the model as well.
        const int unsaved = appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("unsaved"));
        FormBase->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(FormBase->BDEClient->FindKey({unsaved}));
        FormBase->BDEClient->Edit();
        FormBase->BDEClient->FieldByName(QStringLiteral("Type"))->SetAsInteger(ElementType::Shield);
        FormBase->BDEClient->Post();
        // Adding the board to the model makes its count 1, so the count after the command tells
        // whether the model was built again from the data.
        AddShieldToModel(unsaved);
        QCOMPARE(NetworkRoot->Shields.Count(), 1);
        setFiderPhase(7, 3);
        // An item of the technological list appended since the save.
        TClientDataSet* techno = ATechnologicalEquipment->TechnologicalClient;
        appendRow(techno, QStringLiteral("Name"), QStringLiteral("unsaved"));
        markModified();
        // Only the two closing paths show the prompt with a window title, which the message
        // comparison below takes into account.
        const bool closing = path.startsWith(QLatin1String("close"));

        Dialogs::Script script;
        script.Answer(answer);
        // After Yes or No the command goes on, so "open" reaches the file dialog, where an empty
        // path means it was cancelled, and "new" reaches the name dialog. After Cancel neither may
        // appear; an answer queued for it would stay pending and fail the test.
        if (answer != mrCancel) {
            if (path == QLatin1String("open"))
                script.AnswerPath(QString());
            else if (path == QLatin1String("new"))
                script.AnswerModal(cancelDialog());
        }
        if (path == QLatin1String("open"))
            Form1->Open1Click();
        else if (path == QLatin1String("recent"))
            recentItemOf(projectFile("P"))->trigger();
        else if (path == QLatin1String("new"))
            Form1->New1Click();
        else if (path == QLatin1String("close main"))
            Form1->close();
        else
            Form2->close();

        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages(), QStringList{(closing ? QStringLiteral("Kelvora|") : QStringLiteral("|")) + kPrompt});
        QCOMPARE(script.Asked().first().buttons, Dialogs::mbYesNoCancel);
        QCOMPARE(script.Asked().first().icon, Dialogs::mtWarning);

        // Disk and memory are looked at separately, since Cancel must leave the row in memory
        // only.
        const bool onDisk = fileHasRow(fileOf("P", ".xml"), QStringLiteral("Name"), QStringLiteral("unsaved"));
        const bool inMemory = hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("unsaved"));
        if (answer == mrCancel) {
            QVERIFY(!onDisk);
            QVERIFY(inMemory);
            QCOMPARE(fiderPhase(7), 3);
            QVERIFY(hasRow(techno, QStringLiteral("Name"), QStringLiteral("unsaved")));
            QVERIFY(Form1->SaveButton->isEnabled());
            QVERIFY(Form1->ProjectOpen());
            QVERIFY(Form1->isVisible());
            QCOMPARE(NetworkRoot->Shields.Count(), 1);
            return;
        }
        QCOMPARE(onDisk, answer == mrYes);
        // The base holds the phase changed to 3 after Yes and the saved 1 after No.
        QCOMPARE(fiderPhase(7), answer == mrYes ? 3 : 1);
        // No returns the technological list with the rest (it kept the item before).
        if (path != QLatin1String("close main"))
            QCOMPARE(hasRow(techno, QStringLiteral("Name"), QStringLiteral("unsaved")), answer == mrYes);
        // After No the row may not be found in memory. After Yes either result is fine here,
        // because the closing paths may have emptied or closed the dataset.
        QVERIFY(!inMemory || answer == mrYes);
        QVERIFY(hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("saved")) || path == QLatin1String("close main"));
        if (path == QLatin1String("close main")) {
            QVERIFY(!Form1->isVisible());
            QVERIFY(!FormBase->BDEClient->Active());
            QVERIFY(!ATechnologicalEquipment->TechnologicalClient->Active());
        } else if (path == QLatin1String("close scheme")) {
            QVERIFY(!Form1->ProjectOpen());
            QVERIFY(!NetworkRoot);
            QVERIFY(Form1->StatusBar1->currentMessage().isEmpty());
            // Closing the scheme window closes the project but leaves the element dataset open;
            // closing the main window closes it, as checked above.
            QVERIFY(FormBase->BDEClient->Active());
        } else {
            // The project stays open (or is opened again), saved, and its
            // model holds the switchboards of its data.
            QVERIFY(Form1->ProjectOpen());
            // The only switchboard is the row named "unsaved", so the model holds 1 after Yes and
            // 0 after No.
            QCOMPARE(NetworkRoot->Shields.Count(), answer == mrYes ? 1 : 0);
            QVERIFY(!Form1->SaveButton->isEnabled());
            QCOMPARE(Form1->StatusBar1->currentMessage(), projectFile("P"));
        }
    }

    // Fault guarded: the answer No left rows in the project's base that no
    // save wrote (a cable record, a wire-mark record, an equipment row, a
    // feeder's phase), so the folder was not the one last saved. After No
    // the folder holds the saved files byte for byte, whichever command
    // asked and whether the project stays open or goes.
    void discardedChangesLeaveTheFolderAsSaved_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path : {"close main", "close scheme", "recent", "open cancelled"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void discardedChangesLeaveTheFolderAsSaved()
    {
        QFETCH(QString, path);
        createSavedProjectWithFeeder(QStringLiteral("D"));
        // Takes the whole folder as a map from file name to bytes, hidden files included. Lock
        // files are left out, as their coming and going says nothing about the project's data.
        const auto folderBytes = [this] {
            QMap<QString, QByteArray> files;
            QDir folder(projectFolder(QStringLiteral("D")));
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                if (!name.endsWith(QLatin1String(".lock")))
                    files[name] = readAll(folder.filePath(name));
            return files;
        };
        const QMap<QString, QByteArray> saved = folderBytes();
        // Makes sure the base is among the compared files; without it the loop below would say
        // nothing about the discarded base rows.
        QVERIFY(saved.contains(QStringLiteral("D.mdb")));
        const auto append = [](TTable* table, const char* field, const QString& text) {
            table->OpenIfClosed();
            table->Append();
            table->FieldByName(QLatin1String(field))->SetAsString(text);
            table->Post();
        };
        // Each of these rows goes to a different table of the base, so a No that returned only the
        // feeder table would still show in the file's bytes.
        append(ApplicationData->EWireTable, "Name", QStringLiteral("ВВГнг 5x150"));
        append(ApplicationData->ElWireMarkTable, "markName", QStringLiteral("ВВГнг"));
        append(ApplicationData->TechnoTable, "Name", QStringLiteral("Насос"));
        setFiderPhase(7, 3);
        appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("unsaved"));
        markModified();

        Dialogs::Script script;
        script.Answer(mrNo);
        if (path == QLatin1String("close main"))
            Form1->close();
        else if (path == QLatin1String("close scheme"))
            Form2->close();
        else if (path == QLatin1String("recent"))
            recentItemOf(projectFile("D"))->trigger();
        else {
            script.AnswerPath(QString());
            Form1->Open1Click();
        }
        QCOMPARE(script.Pending(), 0);
        const QMap<QString, QByteArray> after = folderBytes();
        // Equal keys mean that no file was added or removed; the loop then compares the contents,
        // and a failure names the file.
        QCOMPARE(after.keys(), saved.keys());
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        // The phase can be read back only where the command left a project open, or opened it
        // again.
        if (Form1->ProjectOpen())
            QCOMPARE(fiderPhase(7), 1);
    }

    void noPromptWithoutChanges_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close main after a save") << QStringLiteral("close main");
        QTest::newRow("close scheme after a save") << QStringLiteral("close scheme");
        QTest::newRow("save command with nothing open") << QStringLiteral("save closed");
        QTest::newRow("new project after a save") << QStringLiteral("new");
    }

    // Each row runs a command when there is nothing to save, and the script has no answer ready
    // for a save prompt.
    void noPromptWithoutChanges()
    {
        QFETCH(QString, path);
        createSavedProjectWithFeeder(QStringLiteral("S"));
        Dialogs::Script none;
        if (path == QLatin1String("close main")) {
            Form1->close();
            QVERIFY(!Form1->isVisible());
        } else if (path == QLatin1String("close scheme")) {
            Form2->close();
            QVERIFY(!Form1->ProjectOpen());
        } else if (path == QLatin1String("new")) {
            // File > Save disabled the save button: File > New goes straight to its dialog.
            none.AnswerModal(typeProjectName(QStringLiteral("T")));
            Form1->New1->trigger();
            QCOMPARE(none.Messages(), QStringList());
            QCOMPARE(none.Pending(), 0);
            QCOMPARE(OpenProject().Name, QStringLiteral("T"));
            // Returns before the final check, because here the name dialog is expected to have
            // come up.
            return;
        } else {
            // With the project closed the element dataset is still open and takes a row. Save must
            // not write that row into the closed project's packet, and closing the main window
            // must not ask about it.
            Form2->close();
            const QByteArray before = readAll(fileOf("S", ".xml"));
            appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("after close"));
            markModified();
            Form1->Save1Click();
            Form1->close();
            QCOMPARE(readAll(fileOf("S", ".xml")), before);
        }
        QCOMPARE(none.Asked().size(), 0);
    }

    void closingTheMainWindowAfterSettingsOnlyChangesAsks()
    {
        createSavedProjectWithFeeder(QStringLiteral("K"));
        // What closing the settings window leaves: indicator on, ProjectSaved kept.
        OpenProject().SetModified(true);
        Dialogs::Script script;
        // Cancel is the answer that keeps the window open, so its visibility below shows that the
        // prompt was obeyed.
        script.Answer(mrCancel);
        Form1->close();
        QCOMPARE(script.Messages(), QStringList{"Kelvora|" + kPrompt});
        QVERIFY(Form1->isVisible());
    }

    void schemeWindowPopup()
    {
        createProject(QStringLiteral("W"));
        // The right button opens the scheme's menu. It is hidden again before the left click,
        // since a menu still showing would spoil the check that the left button opens none.
        QTest::mouseClick(Form2->Image1, Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(Form2->PopupMenu1->isVisible());
        Form2->PopupMenu1->hide();
        QTest::mouseClick(Form2->Image1, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!Form2->PopupMenu1->isVisible());

        // "Выход" closes the project, never the program.
        Dialogs::Script none;
        Form2->N7->trigger();
        QVERIFY(!Form1->ProjectOpen());
        QVERIFY(Form1->isVisible());
        QVERIFY(!NetworkRoot);
        QCOMPARE(none.Asked().size(), 0);
    }

    // Guards the loss of long journal texts: a journal saved 20 wide by an
    // earlier version, opened from the recent list, is written anew from
    // the project's lines (none here: its two rows of no line go) into
    // fields of the program's widths, and a long text stays whole through
    // a save and a reopen's packet.
    void narrowJournalIsWidenedOnOpening()
    {
        createProject(QStringLiteral("J"));
        // The project is closed before its journal file is swapped, so that the narrow one is read
        // by the next open.
        Form2->close();
        // QFile::copy does not overwrite, so the existing journal has to be removed first.
        QVERIFY(QFile::remove(fileOf("J", "Cable.xml")));
        QVERIFY(QFile::copy(FixturePath("shell", QStringLiteral("lifecycle_journal_narrow.xml")), fileOf("J", "Cable.xml")));
        // Opens the project with a script that holds no answers, so a question or an error message
        // on the way would be noticed.
        auto openFromRecent = [this] {
            Dialogs::Script none;
            recentItemOf(projectFile("J"))->trigger();
            QCOMPARE(none.Asked().size(), 0);
            QVERIFY(Form1->ProjectOpen());
        };
        openFromRecent();

        TClientDataSet* journal = FormBase->CableJournalClient;
        QCOMPARE(journal->RecordCount(), 0);
        // Each text field must be at least as wide as the program declares it; a failure names the
        // field.
        for (const TFieldDef& def : ProjectDatasets::CableJournalFields())
            if (def.DataType == TFieldType::ftString)
                QVERIFY2(journal->FieldByName(def.Name)->Size() >= def.Size, qPrintable(def.Name));

        const QString longText = QStringLiteral("ВВГнг(А)-LS 5х16 от ЩР-1 до ЩО-12, резерв");
        // Keeps the test meaningful: a text of 20 characters or fewer would also fit the narrow
        // fields.
        QVERIFY(longText.size() > 20);
        appendRow(journal, QStringLiteral("Mark"), longText);
        markModified();
        Form1->Save1Click();
        // The packet is read from disk into a dataset of its own, so the check does not lean on
        // what the program still has in memory.
        TClientDataSet saved;
        saved.LoadFromFile(fileOf("J", "Cable.xml"));
        QVERIFY(hasRow(&saved, QStringLiteral("Mark"), longText));
    }

    // Opening a listed project with a missing data file must report it, take the entry out of the
    // list, the registry and the menu, and leave the open project alone.
    void recentProjectWithMissingFileIsDropped()
    {
        for (const char* name : {"A", "B", "C"})
            createProject(QString::fromLatin1(name));
        // The remaining paths keep their order but get new numbers, counted from 0 without a gap;
        // C, listed after B, moves down by one.
        QStringList expected;
        for (const ProjectsFileList& r : Form1->RecentProjects)
            if (r.FileName != projectFile("B"))
                expected << r.FileName;
        QVERIFY(QFile::remove(fileOf("B", "Cable.xml")));

        Dialogs::Script script;
        script.Answer(mrOk);
        recentItemOf(projectFile("B"))->trigger();
        verifyOpenFailed(script.Messages(), QStringLiteral("Cable.xml\" не найден"));
        // Lets pending events run before the list, the registry and the menu are read.
        QApplication::processEvents();

        QStringList numbered;
        for (int i = 0; i < expected.size(); ++i)
            numbered << QString::number(i) + '=' + expected[i];
        QCOMPARE(recentPaths(), numbered);
        QCOMPARE(registryPaths(), numbered);
        QCOMPARE(menuPaths(), numbered);
        // C, open before, is still open and whole.
        QVERIFY(Form1->ProjectOpen());
        QCOMPARE(OpenProject().Name, QStringLiteral("C"));
        QCOMPARE(OpenProject().FileName, projectFile("C"));
        QVERIFY(FormBase->BDEClient->Active());
        QVERIFY(NetworkRoot);
        QCOMPARE(ApplicationData->Database1->ConnectedFile(), QFileInfo(fileOf("C", ".mdb")).absoluteFilePath());
    }

    // A project that cannot be read, picked in the file dialog: the message
    // with its reason, the open project stays as it was, the recent list is
    // unchanged and the broken project's files are left alone, nothing new
    // beside them. The element tables that fail the model build are refused
    // before the open project is let go.
    void failedLoadKeepsTheOpenProject_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("shields");     // switchboards of the project as saved
        QTest::addColumn<QString>("reason");  // in the message's second line
        QTest::addColumn<QString>("why");     // its first line
        // Fault: every refusal began «Файл перемещен или удален», the files there or not.
        QTest::newRow("data file missing") << QStringLiteral("missing bill of materials") << 0
                                           << QStringLiteral("Specification.xml\" не найден") << kOpenFailed;
        // From here on most rows have all files in place but with bad content, so the first line
        // speaks of damage and not of a moved file.
        QTest::newRow("damaged data packet") << QStringLiteral("damaged packet") << 0
                                             << QStringLiteral("Cable.xml\" не является пакетом данных") << kProjectDamaged;
        QTest::newRow("more switchboards than the data") << QStringLiteral("switchboard count") << 0
                                                         << QStringLiteral("не подходит к данным проекта") << kProjectDamaged;
        QTest::newRow("project file cut inside a record") << QStringLiteral("cut project file") << 0
                                                          << QStringLiteral("последняя запись неполная") << kProjectDamaged;
        // A missing base counts as a missing file and is told apart from the next two rows, where
        // the base is there but cannot be used.
        QTest::newRow("project base missing") << QStringLiteral("missing base") << 0 << QStringLiteral("не найден")
                                              << kOpenFailed;
        QTest::newRow("project base damaged") << QStringLiteral("damaged base") << 0
                                              << QStringLiteral("не является базой данных программы") << kBaseNotAttached;
        QTest::newRow("project base without a table") << QStringLiteral("base without table") << 0
                                                      << QStringLiteral("нет таблицы \"ElFider\"") << kBaseNotAttached;
        QTest::newRow("element table without the model's fields") << QStringLiteral("narrow element table") << 0
                                                                  << QStringLiteral("нет полей такого пакета") << kProjectDamaged;
        // Fault: these passed the checks and closed the open project in the build.
        QTest::newRow("switchboard row without id, two blocks") << QStringLiteral("row without id") << 2
                                                                << QStringLiteral("в строке 2 нет значения id") << kProjectDamaged;
        // Fault: with one block the row without an id was silently dropped.
        QTest::newRow("switchboard row without id, one block") << QStringLiteral("row without id") << 1
                                                               << QStringLiteral("в строке 2 нет значения id") << kProjectDamaged;
        QTest::newRow("id declared as text") << QStringLiteral("text id") << 1
                                             << QStringLiteral("значение id \"x1\" в строке 1 не является целым числом")
                                             << kProjectDamaged;
        QTest::newRow("no id field") << QStringLiteral("no id field") << 1 << QStringLiteral("нет поля id") << kProjectDamaged;
        QTest::newRow("id repeated") << QStringLiteral("repeated id") << 2
                                     << QStringLiteral("значение id 1 повторяется (строка 2)") << kProjectDamaged;
    }

    // Makes project B, damages one of its files while project A is open, tries to open B and
    // checks that A and B are both as they were. The branches below each make one kind of damage,
    // named by the data row.
    void failedLoadKeepsTheOpenProject()
    {
        QFETCH(QString, damage);
        QFETCH(int, shields);
        QFETCH(QString, reason);
        QFETCH(QString, why);
        createProject(QStringLiteral("B"));
        // Rows that need switchboards save them first, so that the project file has its blocks and
        // B is refused for the id and not because the counts disagree.
        if (shields > 0) {
            for (int i = 0; i < shields; ++i)
                appendRow(FormBase->BDEClient, QStringLiteral("Type"), ElementType::Shield);
            BuildNetworkModel();
            QCOMPARE(NetworkRoot->Shields.Count(), shields);
            markModified();
            Form1->Save1Click();
        }
        createProject(QStringLiteral("A"));
        // This row is never marked as modified, so opening B raises no save prompt. It is not on
        // disk either, so finding it afterwards proves that A was not loaded again.
        appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("marker"));

        const QString bde = fileOf("B", ".xml");
        // The element packets written below carry the save's stamp, as the
        // rest of the project does, so that the open meets their own fault
        // rather than a packet of another save.
        const QByteArray stamp = packetStamp(readAll(bde));
        if (damage == QLatin1String("missing bill of materials")) {
            QVERIFY(QFile::remove(fileOf("B", "Specification.xml")));
        } else if (damage == QLatin1String("damaged packet")) {
            writeAll(fileOf("B", "Cable.xml"), "<?xml version=\"1.0\"?><DATAPACKET><METADATA>");
        } else if (damage == QLatin1String("switchboard count")) {
            // A record with the text "3" is added after the 15 of a new project, 4096 bytes in
            // all. The element table is empty, so the project file now asks for more switchboards
            // than the data has.
            QByteArray kvr = readAll(projectFile("B"));
            QByteArray record(256, '\0');
            record.replace(0, 1, "3");
            writeAll(projectFile("B"), kvr + record);
        } else if (damage == QLatin1String("cut project file")) {
            // 3000 bytes are 11 whole records (2816 bytes) and 184 bytes of the twelfth.
            writeAll(projectFile("B"), readAll(projectFile("B")).left(3000));
        } else if (damage == QLatin1String("missing base")) {
            QVERIFY(QFile::remove(fileOf("B", ".mdb")));
        } else if (damage == QLatin1String("damaged base")) {
            writeAll(fileOf("B", ".mdb"), QByteArray(4096, 'x'));
        } else if (damage == QLatin1String("base without table")) {
            // The table is dropped through a connection of the test's own, closed again before the
            // program tries to attach the file.
            TDatabase base(nullptr, QStringLiteral("Damage"));
            base.SetFileName(fileOf("B", ".mdb"));
            base.Open();
            TSqlStatement drop(base.Handle(), QStringLiteral("DROP TABLE \"ElFider\""), QStringLiteral("drop"));
            drop.Step();
            base.Close();
        } else if (damage == QLatin1String("narrow element table")) {
            // A valid packet with just the id and Type fields, so it reads well but lacks the
            // fields the model needs.
            TClientDataSet narrow;
            TFieldDef id;
            id.Name = QStringLiteral("id");
            id.DataType = TFieldType::ftAutoInc;
            TFieldDef type;
            type.Name = QStringLiteral("Type");
            narrow.SetFieldDefs({id, type});
            narrow.CreateDataSet();
            appendRow(&narrow, QStringLiteral("Type"), ElementType::Shield);
            narrow.SaveToFile(bde);
        } else if (damage == QLatin1String("row without id")) {
            // The first row is sound and the second has no id, which is why the expected reason
            // names row 2.
            writeElementPacket(bde, QStringLiteral("integer"), {{1, ElementType::Shield}, {QVariant(), ElementType::Shield}});
        } else if (damage == QLatin1String("text id")) {
            writeElementPacket(bde, QStringLiteral("text"), {{QStringLiteral("x1"), ElementType::Shield}});
        } else if (damage == QLatin1String("no id field")) {
            writeElementPacket(bde, QString(), {{QVariant(), ElementType::Shield}});
        } else {
            // The remaining case, "repeated id": both rows carry id 1, and the second is the one
            // reported.
            writeElementPacket(bde, QStringLiteral("integer"), {{1, ElementType::Shield}, {1, ElementType::Shield}});
        }
        // Only these cases write a new element packet, which comes without a stamp; the other
        // kinds of damage leave the saved one in place.
        const QStringList elementPackets{"narrow element table", "row without id", "text id", "no id field",
                                         "repeated id"};
        if (elementPackets.contains(damage))
            writeAll(bde, stamped(readAll(bde), stamp));
        // Taken after the damage is done, so the comparison at the end shows whether the failed
        // open itself changed, repaired or removed something.
        QMap<QString, QByteArray> broken;
        for (const QString& suffix : kFileSuffixes)
            broken[suffix] = readAll(fileOf("B", suffix));
        const QStringList filesBefore = QDir(projectFolder("B")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList recent = recentPaths();
        // What the edits drew on the scheme stays as well: the old picture
        // goes only once the new project is put in place.
        Form2->Image1->Canvas()->TextOut(5, 5, QStringLiteral("marker"));
        // The count and the last item's text are compared after the refusal, so a scheme that was
        // cleared and drawn again would be noticed.
        const int drawn = Form2->Image1->Picture()->ItemCount();

        Dialogs::Script script;
        // The path answers the file dialog and the OK closes the refusal message that follows it.
        script.AnswerPath(projectFile("B"));
        script.Answer(mrOk);
        Form1->Open1Click();
        verifyOpenFailed(script.Messages(), reason, why);
        QCOMPARE(Form2->Image1->Picture()->ItemCount(), drawn);
        QCOMPARE(Form2->Image1->Picture()->Items().constLast().Text, QStringLiteral("marker"));

        QVERIFY(Form1->ProjectOpen());
        QCOMPARE(OpenProject().Name, QStringLiteral("A"));
        QCOMPARE(OpenProject().FileName, projectFile("A"));
        // The unsaved row is still in the dataset, so A's data was not replaced while B was being
        // checked.
        QVERIFY(hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("marker")));
        QVERIFY(FormBase->CableJournalClient->Active() && FormBase->SpecificationClient->Active());
        QVERIFY(ATechnologicalEquipment->TechnologicalClient->Active());
        QVERIFY(NetworkRoot);
        // The base must be A's again, or still, even in the cases where B failed on its own base.
        QCOMPARE(ApplicationData->Database1->ConnectedFile(), QFileInfo(fileOf("A", ".mdb")).absoluteFilePath());
        QVERIFY(ApplicationData->ElFiderTable->Active());
        QCOMPARE(recentPaths(), recent);
        for (const QString& suffix : kFileSuffixes)
            QVERIFY2(readAll(fileOf("B", suffix)) == broken[suffix], qPrintable(suffix));
        QCOMPARE(QDir(projectFolder("B")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);

        // A later save still writes A, under A's names.
        markModified();
        Form1->Save1Click();
        QVERIFY(fileHasRow(fileOf("A", ".xml"), QStringLiteral("Name"), QStringLiteral("marker")));
    }

    // Opened from the recent list, a project whose base cannot be attached
    // keeps its entry (the base may be back later); a damaged data file
    // drops it.
    void recentProjectWithUnattachableBaseKeepsItsEntry()
    {
        createProject(QStringLiteral("B"));
        createProject(QStringLiteral("A"));
        // The file stays in place but holds 4096 letters x, so it exists and still cannot be
        // attached.
        writeAll(fileOf("B", ".mdb"), QByteArray(4096, 'x'));
        const QStringList recent = recentPaths();

        Dialogs::Script script;
        script.Answer(mrOk);
        recentItemOf(projectFile("B"))->trigger();
        verifyOpenFailed(script.Messages(), QStringLiteral("не является базой данных программы"), kBaseNotAttached);
        QApplication::processEvents();
        // Unlike in recentProjectWithMissingFileIsDropped, the list and the registry must both be
        // unchanged.
        QCOMPARE(recentPaths(), recent);
        QCOMPARE(registryPaths(), recent);
        QCOMPARE(OpenProject().Name, QStringLiteral("A"));
        QVERIFY(NetworkRoot);
    }

    // A save that cannot be written: root ignores file permissions, so the
    // failures are made by a folder standing where a file must go, and by a
    // project folder that has gone.
    void failedSaveLeavesTheProjectAsItWas_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("bill of materials file is a folder") << QStringLiteral("Specification.xml");
        QTest::newRow("project file is a folder") << QStringLiteral(".kvr");
        QTest::newRow("techno file is a folder") << QStringLiteral("Techno.xml");
        QTest::newRow("project folder is gone") << QString();
    }

    // Blocks one file of the project, tries to save and checks that the other files, the flags and
    // the data in memory are as before. It then closes the main window with Yes to see that a
    // second failed save does not lose the changes.
    void failedSaveLeavesTheProjectAsItWas()
    {
        QFETCH(QString, blocked);
        createSavedProjectWithFeeder(QStringLiteral("F"));
        appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("unsaved"));
        markModified();
        const QString folder = projectFolder("F");
        if (blocked.isEmpty()) {
            QVERIFY(QDir(folder).removeRecursively());
        } else {
            QVERIFY(QFile::remove(fileOf("F", blocked)));
            // A folder of the same name cannot be replaced by a file, so the write fails for any
            // user.
            QVERIFY(QDir().mkpath(fileOf("F", blocked)));
        }
        QMap<QString, QByteArray> before;
        // The blocked path reads as the "<missing>" marker, before and after alike; its being a
        // folder is checked separately below.
        for (const QString& suffix : kFileSuffixes)
            before[suffix] = readAll(fileOf("F", suffix));

        verifySaveRefused();
        // The button stays on and the project unsaved, so the user can try again once the cause is
        // gone.
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(!OpenProject().Saved());
        for (const QString& suffix : kFileSuffixes)
            QVERIFY2(readAll(fileOf("F", suffix)) == before[suffix], qPrintable(suffix));
        if (blocked.isEmpty()) {
            QVERIFY(!QFileInfo::exists(folder));
        } else {
            QVERIFY(QFileInfo(fileOf("F", blocked)).isDir());
            // Files prepared for the failed save must be gone too, not only the finished ones
            // unchanged.
            QCOMPARE(leftovers(folder), QStringList());
        }

        // Closing the main window now: Yes tries the save again, fails, and
        // the window stays open with the changes.
        Dialogs::Script exit;
        exit.Answer(mrYes);
        exit.Answer(mrOk);
        Form1->close();
        // The two messages are the prompt itself and the report of the failed save.
        QCOMPARE(exit.Messages().size(), 2);
        QVERIFY(Form1->isVisible());
        QVERIFY(hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("unsaved")));
    }
    // Guards: a failed save leaving the base of the new save beside the
    // packets and project file of the last (the base's held writes were
    // committed before the packets were staged) and no longer holding the
    // edits, so «Нет» could not restore the base; with the saved feeder's
    // record deleted from the base, the next open met a feeder naming a
    // record its base no longer had. The save fails with every file as last
    // saved, base included; a second edit and «Нет» leave the folder byte
    // for byte as saved; the project opens again with its feeder and record.
    void failedSaveAfterABaseEditLeavesEveryFileAsSaved()
    {
        createSavedProjectWithFeeder(QStringLiteral("F"));
        QMap<QString, QByteArray> saved;
        for (const QString& suffix : kFileSuffixes)
            saved[suffix] = readAll(fileOf("F", suffix));
        TTable* fiders = ApplicationData->ElFiderTable;
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(fiders->FindKey({7}));
        // Removes the record that the saved element row points to through idFiderTable 7. If this
        // reached the disk without the packets, the project would name a feeder its base does not
        // have.
        fiders->Delete();
        markModified();
        // A folder in place of this packet makes the save fail after the base was edited.
        const QString bill = fileOf("F", QStringLiteral("Specification.xml"));
        QVERIFY(QFile::remove(bill));
        QVERIFY(QDir().mkpath(bill));
        verifySaveRefused();
        // The block is taken away and the saved bytes are written back, so that from here on all
        // the files can be compared with the last save.
        QVERIFY(QDir().rmdir(bill));
        QFile restored(bill);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        QCOMPARE(restored.write(saved[QStringLiteral("Specification.xml")]), saved[QStringLiteral("Specification.xml")].size());
        restored.close();
        for (const QString& suffix : kFileSuffixes)
            QVERIFY2(readAll(fileOf("F", suffix)) == saved[suffix], qPrintable(suffix));

        appendRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("dropped"));
        markModified();
        // Called directly, as the answer No would, so this part does not depend on a window being
        // closed.
        Form1->DiscardProjectChanges();
        for (const QString& suffix : kFileSuffixes)
            QVERIFY2(readAll(fileOf("F", suffix)) == saved[suffix], qPrintable(suffix));
        // The deleted record is back in the table, and not only in the file's bytes.
        QVERIFY(fiders->FindKey({7}));

        // Closes and loads the project again to show that the files on disk fit each other, not
        // just the state in memory.
        Form1->CloseProjectQuietly();
        {
            Dialogs::Script script;
            QVERIFY(Form1->LoadProject(fileOf("F", QStringLiteral(".kvr"))));
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(hasRow(FormBase->BDEClient, QStringLiteral("Name"), QStringLiteral("saved")));
        fiders = ApplicationData->ElFiderTable;
        // The table may be closed after the load, so it is opened before the search, and the id
        // index is set again for FindKey.
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(fiders->FindKey({7}));
    }
};

// QTEST_MAIN supplies a main with a QApplication, which the windows need. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header;
// without it the class would have no meta-object code to link with.
QTEST_MAIN(TestLifecycle)
#include "tst_Lifecycle.moc"
