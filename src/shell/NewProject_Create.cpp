// The new-project dialog and the creation of a project folder from the
// templates beside the program.
#include "shell/NewProject.h"

#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "data/BaseData.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/NetworkModel.h"
#include "platform/AppPaths.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ProjectLock.h"
#include "platform/SafeFile.h"
#include "scheme/ProjectBase.h"
#include "shell/DirPart.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Serves two cases in CreateNewProject: a file of the project already stands at the name, or the
// lock at the name cannot be taken. The second adds the lock file and its holder to the text.
const QString kNameTaken = QStringLiteral("Проект с таким названием существует, измените имя проекта!");
const QString kCannotCreate = QStringLiteral("Невозможно создать проект. ");
// Limits what can be typed into ProjectEdit; IsValidProjectName does not check the length itself.
constexpr int kMaxNameLength = 23;

void showMessage(const QString& text)
{
    Dialogs::MessageBox(text, QString(), Dialogs::mbOK, Dialogs::mtNone);
}

// The project file of a new project holds records 1 to 15 only, whatever
// model the project open before leaves: the model is set aside while the
// file is written.
class TModelSetAside {
public:
    // Only the pointer is put aside: the model is neither freed nor copied. Restoring it in the
    // destructor brings it back even when the write throws.
    TModelSetAside() : kept_(NetworkRoot) { NetworkRoot = nullptr; }
    ~TModelSetAside() { NetworkRoot = kept_; }
    // A copy would put the same pointer back a second time, perhaps over a model set since.
    TModelSetAside(const TModelSetAside&) = delete;
    TModelSetAside& operator=(const TModelSetAside&) = delete;

private:
    TEShields* kept_;
};

}  // namespace

// Builds the controls in code as children of Panel1, so Qt deletes them with the dialog.
// FormCreate has to run last because it writes into DirPartEdit.
void TFormSaveProject::BuildDialog()
{
    SetCaption(QStringLiteral("Проект"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(470, 200);
    resize(472, 200);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);

    auto label = [this](const char* name, const QString& text, int y) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->move(16, y);
        l->adjustSize();
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Название проекта"), 10);
    ProjectEdit = new QLineEdit(Panel1);
    ProjectEdit->setObjectName(QStringLiteral("ProjectEdit"));
    ProjectEdit->setMaxLength(kMaxNameLength);
    ProjectEdit->setGeometry(16, 28, 340, 21);
    Label2 = label("Label2", QStringLiteral("Расположение папки"), 58);
    DirPartEdit = new QLineEdit(Panel1);
    DirPartEdit->setObjectName(QStringLiteral("DirPartEdit"));
    // The folder comes from the chooser; a typed text would not be used.
    DirPartEdit->setReadOnly(true);
    DirPartEdit->setGeometry(16, 76, 340, 21);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Обзор"));
    SpeedButton1->setGeometry(356, 76, 50, 21);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    Button1 = new QPushButton(QStringLiteral("Применить"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The x of 0 is provisional here and for Button2: FormResize centres the pair and keeps only
    // their y and size.
    Button1->setGeometry(0, 130, 90, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(0, 130, 90, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCancelButton(Button2);

    FormCreate();
}

void TFormSaveProject::FormCreate()
{
    ExeFolder = AppPaths::ProgramFolder();
    QDir::setCurrent(ExeFolder);
    // Joined without a separator, so ExeFolder must already end with one.
    ProjectsFolder = ExeFolder + QStringLiteral("Projects");
    DirPartEdit->setText(ProjectsFolder);
    DirPartEdit->setToolTip(ProjectsFolder);
    if (DirPartForm)
        DirPartForm->SetDirectory(ProjectsFolder);

    // The minimum size was laid out for a 1280 x 1024 screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The products are formed before the integer division. On a 1920 x 1080 screen the minimum
        // of 470 x 200 becomes 470 * 1280 / 1920 = 313 by 200 * 1024 / 1080 = 189. The check for a
        // positive size keeps the division from a zero.
        const QRect area = screen->geometry();
        if (area.width() > 0 && area.height() > 0)
            setMinimumSize(minimumWidth() * 1280 / area.width(), minimumHeight() * 1024 / area.height());
    }
}

void TFormSaveProject::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}

void TFormSaveProject::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    // Placed at the centre of the main window, its opener.
    if (!e->spontaneous())
        PlaceOverOpener(this, size());
}

// Fits the controls to the current size. At a width of 472 the edits get 472 - 16 - 2 * 50 = 356,
// which leaves room for the browse button and an equal margin after it; the edits never get
// narrower than 40. Button1 then starts at 144 and Button2 at 238, 4 pixels apart around the
// middle.
void TFormSaveProject::FormResize()
{
    // A resize event may come before BuildDialog has made the panel and the controls on it.
    if (!Panel1)
        return;
    Panel1->setGeometry(rect());
    const int w = width();
    const int editWidth = qMax(40, w - ProjectEdit->x() - 2 * SpeedButton1->width());
    ProjectEdit->resize(editWidth, ProjectEdit->height());
    DirPartEdit->resize(editWidth, DirPartEdit->height());
    SpeedButton1->move(DirPartEdit->x() + DirPartEdit->width(), DirPartEdit->y());
    Button1->move(w / 2 - Button1->width() - 2, Button1->y());
    Button2->move(w / 2 + 2, Button2->y());
}

void TFormSaveProject::SpeedButton1Click()
{
    if (DirPartForm)
        DirPartForm->ShowModal();
}

void TFormSaveProject::Button2Click()
{
    CloseModal(mrCancel);
}

// The name becomes both a folder and the stem of the files in it, so nothing in it may lead out of
// the projects folder. Spaces are trimmed for the empty test only: a name with outer spaces passes
// and keeps them.
bool TFormSaveProject::IsValidProjectName(const QString& name)
{
    // The name "." would stand for the projects folder itself.
    if (name.trimmed().isEmpty() || name == QLatin1String("."))
        return false;
    // The test for ".." looks anywhere in the name, so "a..b" is refused as well.
    if (name.contains('/') || name.contains('\\') || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Creates the project first and switches the windows over only after that has succeeded. Each
// early return leaves the dialog open, so the user can change the name and try again.
void TFormSaveProject::Button1Click()
{
    // No name yet: the dialog waits for one.
    if (ProjectEdit->text().isEmpty())
        return;
    if (!IsValidProjectName(ProjectEdit->text())) {
        showMessage(kCannotCreate
                    + QStringLiteral("Название проекта не должно быть пустым и не должно содержать "
                                     "символы \"/\", \"\\\" и \"..\"."));
        return;
    }
    // CreateNewProject has already told the user the reason, so nothing more is shown here.
    if (!CreateNewProject())
        return;

    // The earlier model is kept until the new project exists. TModelSetAside has put NetworkRoot
    // back by now, so this call finds that model.
    ClearNetworkModel();
    Form1->SelectProjectMethod(true);
    if (ProjectBS && ProjectBS->isHidden()) {
        ProjectBS->show();
        if (Form1->N13)
            Form1->N13->setChecked(true);
    }
    if (ProjectBS)
        ProjectBS->BuildNewProjectTree(OpenProject().Name);
    Form2->ShowInMainWindow();
    // Always a blank picture: a scheme window shown again would otherwise
    // keep the picture of the project closed before.
    Form2->NewBlankImage();
    // The project starts with an empty model. The assignment frees nothing, which is why
    // ClearNetworkModel has to come before it.
    NetworkRoot = new TEShields;
    Form1->StatusBar1->showMessage(OpenProject().FileName);
    CloseModal(mrOk);
}

// Pairs each template with the file made from it, both still relative; CreateNewProject makes them
// absolute. For the name "A" the targets are A.xml, ACable.xml, ASpecification.xml, A.mdb and
// ATechno.xml. The four .xml names must match those that ProjectFile::Compose writes into records
// 1 to 4, or the project would name files that are not there.
QList<TFormSaveProject::TProjectTemplate> TFormSaveProject::ProjectTemplates(const QString& name)
{
    auto from = [](const char* relative) { return QString::fromLatin1(relative); };
    return {
        {from(ProjectDatasets::BDEClientTemplate), name + QStringLiteral(".xml")},
        {from(ProjectDatasets::CableJournalTemplate), name + QStringLiteral("Cable.xml")},
        {from(ProjectDatasets::SpecificationTemplate), name + QStringLiteral("Specification.xml")},
        {QStringLiteral("Data/NewMDBFile.mdb"), name + QStringLiteral(".mdb")},
        {from(TechnologicalDataset::Template), name + QStringLiteral("Techno.xml")},
    };
}

// Works in the order check, folder, lock, templates, project file, open. From the lock on, a
// failure runs undo before it is reported, so the same name can be tried again.
bool TFormSaveProject::CreateNewProject()
{
    QDir::setCurrent(AppPaths::ProgramFolder());
    const QString name = ProjectEdit->text();
    if (!IsValidProjectName(name))
        return false;
    // The path comes from ProjectsFolder, not from the text in DirPartEdit. The name "A" gives the
    // folder A and in it the project file A.kvr.
    const QDir folder(QDir(ProjectsFolder).filePath(name));
    const QString projectFile = folder.filePath(name + QStringLiteral(".kvr"));

    QList<TProjectTemplate> copies = ProjectTemplates(name);
    for (TProjectTemplate& c : copies) {
        c.Source = AppPaths::InProgramFolder(c.Source);
        c.Target = folder.filePath(c.Target);
    }

    // Any file of a project of that name makes the name taken: nothing of
    // another project is ever replaced.
    auto standing = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    // QFileInfo::exists follows links and is false for one whose target is gone; the isSymLink
    // test makes such a link count as taken too.
    bool taken = standing(projectFile);
    for (const TProjectTemplate& c : copies)
        taken = taken || standing(c.Target);
    if (taken) {
        showMessage(kNameTaken);
        return false;
    }

    // Must be asked before mkpath, which also succeeds on a folder that is already there. Undo
    // relies on it to leave such a folder standing.
    const bool folderExisted = folder.exists();
    if (!QDir().mkpath(folder.absolutePath())) {
        showMessage(kCannotCreate + QStringLiteral("Невозможно создать папку \"%1\".").arg(folder.absolutePath()));
        return false;
    }
    // Locked before its files are made, as an open locks before it reads:
    // a lock another copy holds at the name (the project's files removed by
    // hand, its hidden lock left) takes the name too.
    TForm1::TOpeningLock lock;
    ProjectLock::TAttempt attempt = ProjectLock::Take(projectFile);
    lock.Lock = std::move(attempt.Lock);
    // Holds only the files this call has made, so undo touches nothing else in a folder that stood
    // before.
    QStringList made;
    // Captures by reference, so it removes whatever has been made by the time it runs. The folder
    // goes last because rmdir takes only an empty one; a folder that holds anything else stays.
    auto undo = [&] {
        lock.Lock.reset();
        for (const QString& file : made)
            QFile::remove(file);
        if (!folderExisted)
            QDir().rmdir(folder.absolutePath());
    };
    if (attempt.Outcome != ProjectLock::TOutcome::Taken) {
        // Undone before the message, so nothing is left locked or half made while the box waits
        // for the user.
        undo();
        if (attempt.Outcome == ProjectLock::TOutcome::CannotWrite)
            showMessage(kCannotCreate + QStringLiteral("Папку \"%1\" нельзя изменить: %2.")
                                            .arg(folder.absolutePath(), attempt.Reason));
        else
            showMessage(kNameTaken + QStringLiteral(" Файл блокировки \"%1\" — %2.")
                                         .arg(ProjectLock::LockFileOf(projectFile), attempt.SeenDescribed));
        return false;
    }

    for (const TProjectTemplate& c : copies) {
        QFile source(c.Source);
        if (!source.open(QIODevice::ReadOnly)) {
            undo();
            showMessage(kCannotCreate + QStringLiteral("Невозможно скопировать шаблон \"%1\".").arg(c.Source));
            return false;
        }
        try {
            SafeFile::WriteReplacing(c.Target, source.readAll());
        } catch (const Exception& e) {
            undo();
            showMessage(kCannotCreate + e.Message());
            return false;
        }
        // Listed only once the write has succeeded.
        made << c.Target;
        // The templates may be read-only where the program is installed;
        // the project's files are the user's to write.
        QFile::setPermissions(c.Target, QFile::permissions(c.Target) | QFileDevice::ReadOwner
                                            | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                            | QFileDevice::WriteUser);
    }

    try {
        {
            // The inner block ends before OpenProjectFiles runs, so the earlier model is back in
            // NetworkRoot by then.
            TModelSetAside setAside;
            QByteArray stream;
            WriteProjectFile(stream, name, ProjectFile::SpMethod, projectFile);
        }
        made << projectFile;
        Form1->OpenProjectFiles(projectFile, nullptr, lock);
    } catch (const std::exception& e) {
        // A failed open also takes back the project file and all five copies, not just a failed
        // write.
        undo();
        // what() of the program's own exceptions is their message.
        showMessage(kCannotCreate + QString::fromUtf8(e.what()));
        return false;
    }
    // The stem the data files were copied under above.
    OpenProject().DataFileStem = name;
    BaseData->RecordSavePoints();
    // The snapshot of the project open before must never be written into
    // this project's base.
    Form1->SnapshotFiderPhases();
    return true;
}
