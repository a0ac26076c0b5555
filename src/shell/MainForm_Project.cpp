// The project life cycle of the main window: the open roads (file dialog
// and recent list), the load with the attachment of the project base, the
// save prompt and what its answers do, and the close query of the window.
//
// A load reads and checks everything it needs (project file, the four data
// packets, the project base) before it lets the open project go; only then
// are the datasets, the base and the model replaced. So a project that
// cannot be read changes nothing, and a failure while the new project is
// being put in place (rare: the files were read a moment before) opens the
// project before again from its files, its lock never let go (closes it
// when that fails too) rather than leaving half of the new one open.
#include "shell/MainForm.h"
#include "shell/OpenPasses.h"

#include "boards/Shields.h"
#include "calc/LineCableWriter.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "data/ProjectSavePoints.h"
#include "data/BaseData.h"
#include "equipment/TechnologicalEquipment.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"
#include "loads/F_202_90.h"
#include "equipment/MasterEquipment.h"
#include "model/GroupCatalog.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DatabaseJournal.h"
#include "platform/ProjectSetHold.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "platform/Table.h"
#include "scheme/ProjectBase.h"
#include "shell/AdjustmentProject.h"
#include "shell/NewProject.h"
#include "shell/OtherCopyWait.h"
#include "shell/RasSxema12.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>

#include <cerrno>
#include <memory>
#include <optional>

namespace {

// Why an open was refused, said first; the reason follows on a line of its
// own.
enum class TRefusal { Missing, NotRegular, OtherSave, NotProject, Damaged, Base, NoAccess, ReadError, InterruptedReadOnly, Busy };

// `name`: the file at which something other than a file stands.
QString refusalSentence(TRefusal why, const QString& name)
{
    switch (why) {
    case TRefusal::Missing: return QStringLiteral("Невозможно открыть файл. Файл перемещен или удален.");
    case TRefusal::NotRegular:
        return QStringLiteral("Невозможно открыть файл. На месте файла \"%1\" стоит не обычный файл.").arg(name);
    case TRefusal::NoAccess: return QStringLiteral("Невозможно открыть файл. Нет доступа к файлам проекта.");
    case TRefusal::ReadError: return QStringLiteral("Невозможно открыть файл. Файлы проекта не удалось прочитать.");
    case TRefusal::InterruptedReadOnly:
        return QStringLiteral("Невозможно открыть файл. Сохранение проекта было прервано, а папку проекта нельзя "
                              "изменить, чтобы восстановить его.");
    case TRefusal::OtherSave: return QStringLiteral("Невозможно открыть файл. Файлы проекта записаны разными сохранениями.");
    case TRefusal::NotProject: return QStringLiteral("Невозможно открыть файл. Файл не является файлом проекта.");
    case TRefusal::Base: return QStringLiteral("Невозможно открыть файл. Базу проекта не удалось подключить.");
    case TRefusal::Busy:
        return QStringLiteral("Невозможно открыть файл. Файлы проекта сейчас заняты.");
    case TRefusal::Damaged: break;
    }
    return QStringLiteral("Невозможно открыть файл. Файлы проекта повреждены.");
}

const QString kFilesKey = QStringLiteral("Software\\Kelvora12\\Files1");
const QString kOpenFilter = QStringLiteral("(*.kvr)");

// Everything a project's opening needs, read and checked while the open
// project is still in place.
struct TPreparedProject {
    QString FileName;  // the project file, full path
    QString Folder;
    QString Name;      // the project file's name without its extension
    TProjectFileHeader Header;
    QByteArray Stamp;  // the project file's save stamp, empty when none
    struct Packet {
        QString Path;
        QByteArray Bytes;
        QByteArray Stamp;  // the save stamp it carries, empty when none
    };
    Packet Bde, Cable, Specification, Techno;
    // Each packet read once, into a dataset of its own; the datasets of the
    // program take these rows over when the project is put in place.
    std::unique_ptr<TClientDataSet> BdeRows, CableRows, SpecificationRows, TechnoRows;
    // Built from the checked element rows with the project's own base as
    // catalogue, the switchboard blocks read into it: the open keeps it.
    TNetworkModelPtr Model;
    // The project base as read and checked, beside these packets: the
    // working copy the project binds is taken from it.
    QByteArray BaseImage;
};

// Reads a packet into a dataset of its own (a damaged packet throws). The
// bytes go once read: the element packet of a large project is as large as
// a model, and the build that follows would hold both.
std::unique_ptr<TClientDataSet> checkedPacket(TPreparedProject::Packet& packet)
{
    auto rows = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("ProjectCheck"));
    rows->LoadFromBytes(packet.Bytes, packet.Path);
    packet.Bytes = QByteArray();
    return rows;
}

// The element packet of a project saved before the program kept whether a
// line's cable was chosen by hand, or each phase's reactive load, reads as
// before, with those fields declared (empty in every row), so they can be
// written from then on: the fields join the packet's metadata and the
// packet is read again. Nothing is written to the file until the project is
// saved.
std::unique_ptr<TClientDataSet> checkedElementPacket(TPreparedProject::Packet& packet)
{
    static const std::pair<const char*, const char*> later[] = {
        {"CableByHand", R"(<FIELD attrname="CableByHand" fieldtype="boolean"/>)"},
        {"ReactiveA", R"(<FIELD attrname="ReactiveA" fieldtype="r8"/>)"},
        {"ReactiveB", R"(<FIELD attrname="ReactiveB" fieldtype="r8"/>)"},
        {"ReactiveC", R"(<FIELD attrname="ReactiveC" fieldtype="r8"/>)"},
    };
    auto rows = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("ProjectCheck"));
    rows->LoadFromBytes(packet.Bytes, packet.Path);
    QByteArray declared;
    for (const auto& [name, definition] : later)
        if (rows->FindField(QLatin1String(name)) == nullptr)
            declared += definition;
    const qsizetype end = packet.Bytes.indexOf("</FIELDS>");
    if (!declared.isEmpty() && end >= 0) {
        packet.Bytes.insert(end, declared);
        rows->LoadFromBytes(packet.Bytes, packet.Path);
    }
    packet.Bytes = QByteArray();
    return rows;
}

// The element table must build a model by the build's own rules, and the
// project file's switchboard blocks must fit that model: read into the
// model built here, a count beyond its switchboards, or a value that does
// not parse, refuses the project. The catalogue is the project's base when
// it could be opened (else one without records: the project is refused for
// its base anyway), so the model is the one the open keeps.
TNetworkModelPtr checkedModelAndBlocks(TClientDataSet* rows, TDatabase* base, const TProjectFileReader& blocks)
{
    TEmptyModelCatalog none;
    const std::unique_ptr<TModelCatalog> catalog = base != nullptr ? BaseFileCatalog(base) : nullptr;
    // The groups' records too (a technological group's machine decides a
    // single-core line's conductors): the program's project tables are not
    // bound to this base yet.
    const std::unique_ptr<TGroupCatalog> groups = BaseFileGroupCatalog(base);
    const TGroupCatalogScope groupsFromBase(groups.get());
    TNetworkModelPtr model = BuildCheckedNetworkModel(rows, catalog ? *catalog : none);
    TProjectFileReader check = blocks;
    check.ReadShieldBlocks(model.get());
    return model;
}

// A project base that cannot be attached. The project's entry in the recent
// list stays: the base may be back (a drive mounted again) next time.
class EProjectBaseError : public EDatabaseError {
public:
    explicit EProjectBaseError(const QString& message, TRefusal why = TRefusal::Base, QString path = QString())
        : EDatabaseError(message), Why(why), Path(std::move(path))
    {
    }
    TRefusal Why;
    QString Path;
};

// A project base that failed, with why.
struct TBaseFailure {
    QString Message;
    TRefusal Why = TRefusal::Base;
    QString Path;  // what stands at the base's name, when it is no file
};

// The project base must connect and hold every table the project binds
// (the socket table is made on attachment when it is missing). The base
// stays connected for the model's catalogue; a base that fails gives no
// connection and the reason in `failure`, told after the packets' own.
std::unique_ptr<TDatabase> openCheckedProjectBase(const QString& path, TBaseFailure& failure)
try {
    // SQLite would block on a FIFO as any reader does.
    const QString standing = SafeFile::NotRegularDescribed(path, true);
    if (!standing.isEmpty()) {
        failure = {QStringLiteral("На месте базы проекта \"%1\" стоит %2, а не файл.").arg(path, standing),
                   TRefusal::NotRegular, path};
        return nullptr;
    }
    if (!QFileInfo::exists(path)) {
        failure = {QStringLiteral("Файл базы данных \"%1\" не найден.").arg(path), TRefusal::Missing, {}};
        return nullptr;
    }
    auto base = std::make_unique<TDatabase>(nullptr, QStringLiteral("ProjectBaseCheck"));
    base->SetFileName(path);
    // Read once, into memory: the file is not read again for the project.
    base->SetSnapshot(true);
    base->Open();
    if (ApplicationData) {
        for (TTable* table : ApplicationData->ProjectTables()) {
            if (table == ApplicationData->ElWallPlugTable)
                continue;
            if (!base->TableExists(table->TableName()))
                throw EDatabaseError(QStringLiteral("В базе проекта \"%1\" нет таблицы \"%2\".")
                                         .arg(path, table->TableName()));
        }
    }
    return base;
} catch (const Exception& e) {
    failure = {e.Message(), TRefusal::Base, {}};
    return nullptr;
}

// The project base is written as edits happen: a base that is a link to a
// file outside the project's folder would have the project write there.
void checkBaseInFolder(const QString& path, const QString& folder)
{
    const QFileInfo base(path);
    if (!base.isSymLink())
        return;
    const QString inside = QFileInfo(folder).canonicalFilePath() + '/';
    const QString target = base.canonicalFilePath();
    if (target.isEmpty() || !target.startsWith(inside))
        throw EProjectBaseError(
            QStringLiteral("База проекта \"%1\" является ссылкой на файл вне папки проекта.").arg(path));
}

// The files an open reads must be of one save, whatever their names: the
// packets the project file names (not those its own name would give) carry
// its stamp. Five files without a stamp are a project from before stamps
// or a new one; a stamp on one side only is a mix too.
void requireOneSave(const TPreparedProject& p, const QByteArray& stamp, const QString& projectFile)
{
    for (const TPreparedProject::Packet* packet : {&p.Bde, &p.Cable, &p.Specification, &p.Techno})
        if (packet->Stamp != stamp)
            throw SafeFile::ENoWholeSet(QStringLiteral("Файл \"%1\" записан другим сохранением, чем файл проекта \"%2\".")
                                            .arg(packet->Path, projectFile),
                                        false);
}

// Each packet is known by its own fields, whatever name the header gives
// it: a header naming a packet of another kind (the specification as the
// cable journal), or a packet lacking a field that marks its kind, would
// load its rows as that list, and the next save would write them under
// its name.
void requireOwnKinds(const TPreparedProject& p, const QString& projectFile)
{
    using ProjectDatasets::TPacketKind;
    const std::pair<const TPreparedProject::Packet*, TClientDataSet*> packets[] = {
        {&p.Bde, p.BdeRows.get()},
        {&p.Cable, p.CableRows.get()},
        {&p.Specification, p.SpecificationRows.get()},
        {&p.Techno, p.TechnoRows.get()}};
    const TPacketKind kinds[] = {TPacketKind::Elements, TPacketKind::CableJournal, TPacketKind::Specification,
                                 TPacketKind::Technological};
    for (int i = 0; i < 4; ++i) {
        const QStringList missing = ProjectDatasets::MissingMarks(*packets[i].second, kinds[i]);
        if (missing.isEmpty())
            continue;
        const std::optional<TPacketKind> kind = ProjectDatasets::KindOf(*packets[i].second);
        // A packet lacking a field of its kind would load where the header
        // puts it and fail, or be written back so, at the first use.
        if (!kind)
            throw EFileError(QStringLiteral("Файл \"%1\" стоит в файле проекта \"%2\" на месте пакета «%3», но в нем "
                                            "нет полей такого пакета: %4.")
                                 .arg(packets[i].first->Path, projectFile, ProjectDatasets::KindName(kinds[i]),
                                      missing.join(QStringLiteral(", "))));
        throw EFileError(QStringLiteral("Файл \"%1\" стоит в файле проекта \"%2\" на месте пакета «%3», но по своим "
                                        "полям это пакет «%4».")
                             .arg(packets[i].first->Path, projectFile, ProjectDatasets::KindName(kinds[i]),
                                  ProjectDatasets::KindName(*kind)));
    }
}

// With a recovery plan, each file is read from where the plan finds it.
TPreparedProject prepareProject(const QString& fileName, const SafeFile::TRecoveryPlan* recovery)
{
    auto sourceOf = [recovery](const QString& path) { return recovery ? recovery->SourceOf(path) : path; };
    if (fileName.isEmpty())
        throw EFileError(QStringLiteral("Файл проекта не указан."));
    const QFileInfo info(fileName);
    TPreparedProject p;
    p.FileName = fileName;
    p.Folder = info.absolutePath();
    p.Name = info.completeBaseName();

    TProjectFileReader reader = TProjectFileReader::FromFile(sourceOf(fileName));
    p.Header = reader.ReadHeader();
    const TProjectFileReader blocks = reader;

    // Regular files only, read to their size (a FIFO or a device at a
    // packet's name would block the open or never end).
    auto packet = [&p, &sourceOf](const QString& name) {
        TPreparedProject::Packet result;
        result.Path = TProjectFileReader::DataFilePath(p.Folder, name);
        result.Bytes = SafeFile::ReadRegularFile(sourceOf(result.Path));
        result.Stamp = TClientDataSet::PacketSaveStampOf(result.Bytes);
        return result;
    };
    p.Bde = packet(p.Header.BdeFile);
    p.Cable = packet(p.Header.CableFile);
    p.Specification = packet(p.Header.SpecificationFile);
    p.Techno = packet(p.Header.TechnoFile);

    const QString basePath = QDir(p.Folder).filePath(p.Name + QStringLiteral(".mdb"));
    checkBaseInFolder(basePath, p.Folder);
    TBaseFailure baseFailure;
    std::unique_ptr<TDatabase> base = openCheckedProjectBase(sourceOf(basePath), baseFailure);
    // Parsed first: a damaged packet is named as such, not as another
    // save's; then no model is built from files of two saves.
    p.BdeRows = checkedElementPacket(p.Bde);
    p.CableRows = checkedPacket(p.Cable);
    p.SpecificationRows = checkedPacket(p.Specification);
    p.TechnoRows = checkedPacket(p.Techno);
    requireOwnKinds(p, fileName);
    p.Stamp = reader.SaveStamp();
    requireOneSave(p, p.Stamp, fileName);
    {
        // The build reads a catalogue row or more per feeder.
        const TReadPass pass(base.get());
        p.Model = checkedModelAndBlocks(p.BdeRows.get(), base.get(), blocks);
    }
    if (!base)
        throw EProjectBaseError(baseFailure.Message, baseFailure.Why, baseFailure.Path);
    p.BaseImage = base->Image();
    base->Close();
    return p;
}

// Deactivate, file name empty, file name set, load (the rows read at the
// check), activate.
void loadDataset(TClientDataSet* dataset, const TPreparedProject::Packet& packet, TClientDataSet& rows)
{
    dataset->Close();
    dataset->FileName.clear();
    dataset->FileName = packet.Path;
    dataset->TakeDataOf(rows);
}

// The settings texts and the method of the project file.
void applyHeader(const TProjectFileHeader& header)
{
    OpenProject().Settings = header.Texts;
    if (AdjustmentProjectForm)
        AdjustmentProjectForm->ShowStoredTexts();
    if (header.Method == ProjectFile::SpMethod)
        Form1->SelectProjectMethod(true);
    else if (header.Method == ProjectFile::RtmMethod)
        Form1->SelectProjectMethod(false);
}

void commitProject(TPreparedProject& p)
{
    ClearNetworkModel();
    Form1->CloseProjectDatasets();
    // The old scheme goes with its project rather than beside the new
    // project's passes and loads: only the redraw at the end of the open
    // draws again, as after a first open.
    if (Form2)
        Form2->NewBlankImage();
    QDir::setCurrent(p.Folder);
    if (!Form1->AttachProjectDatabase(p.Name, p.BaseImage))
        throw EProjectBaseError(QStringLiteral("Базу проекта \"%1\" не удалось подключить.")
                                 .arg(QDir(p.Folder).filePath(p.Name + QStringLiteral(".mdb"))));
    loadDataset(BaseData->BDEClient, p.Bde, *p.BdeRows);
    // The model built at the check from these very rows, blocks read.
    NetworkRoot = p.Model.release();
    loadDataset(BaseData->CableJournalClient, p.Cable, *p.CableRows);
    // A journal saved with narrower texts than the program's stores long
    // texts whole from now on.
    BaseData->CableJournalClient->WidenStringFields(ProjectDatasets::CableJournalFields());
    loadDataset(BaseData->SpecificationClient, p.Specification, *p.SpecificationRows);
    loadDataset(BaseData->TechnologicalClient, p.Techno, *p.TechnoRows);
    applyHeader(p.Header);
    OpenProject().Name = p.Name;
    OpenProject().FileName = p.FileName;
    OpenProject().FilesStamp = p.Stamp;
}

bool isNoAccess(int error)
{
    return error == EACCES || error == EPERM;
}

// Another program holding the base, or files another copy keeps writing:
// the project may open at the next try, and keeps its recent entry.
bool refusedForTheMoment(const std::exception& e)
{
    if (dynamic_cast<const EDatabaseBusy*>(&e))
        return true;
    const auto* file = dynamic_cast<const EFileError*>(&e);
    return file && file->Error() == EBUSY;
}

TRefusal refusalOf(const std::exception& e)
{
    if (const auto* base = dynamic_cast<const EProjectBaseError*>(&e))
        return base->Why;
    if (refusedForTheMoment(e))
        return TRefusal::Busy;
    if (dynamic_cast<const SafeFile::EFileMissing*>(&e))
        return TRefusal::Missing;
    if (dynamic_cast<const SafeFile::ENotRegularFile*>(&e))
        return TRefusal::NotRegular;
    if (dynamic_cast<const ENotProjectFile*>(&e))
        return TRefusal::NotProject;
    if (const auto* unproven = dynamic_cast<const SafeFile::ENoWholeSet*>(&e)) {
        if (!unproven->Leftovers)
            return TRefusal::OtherSave;
        // The set was proven, but the folder would not take it.
        if (isNoAccess(unproven->Error()) || unproven->Error() == EROFS)
            return TRefusal::InterruptedReadOnly;
        return unproven->Error() != 0 ? TRefusal::ReadError : TRefusal::Damaged;
    }
    // A call of the system that failed as a file was read.
    if (const auto* file = dynamic_cast<const EFileError*>(&e); file && file->Error() != 0)
        return isNoAccess(file->Error()) ? TRefusal::NoAccess : TRefusal::ReadError;
    return TRefusal::Damaged;
}

// The message of a project that cannot be opened: why, then the reason on
// a line of its own.
void showOpenFailed(const std::exception& e)
{
    qWarning("Project not opened: %s", e.what());
    const auto* notRegular = dynamic_cast<const SafeFile::ENotRegularFile*>(&e);
    const auto* base = dynamic_cast<const EProjectBaseError*>(&e);
    const QString name = QFileInfo(notRegular ? notRegular->Path : base ? base->Path : QString()).fileName();
    Dialogs::MessageBox(refusalSentence(refusalOf(e), name) + '\n' + QString::fromUtf8(e.what()));
}

bool inRecentList(const QList<ProjectsFileList>& list, const QString& fileName)
{
    for (const ProjectsFileList& record : list)
        if (record.FileName == fileName)
            return true;
    return false;
}

void calcLoadsByMethod()
{
    if (!Equipment)
        return;
    if (OpenProject().IsRtm())
        Equipment->CalcLoadsRtm();
    else if (OpenProject().IsSp())
        Equipment->CalcLoadsSp();
}

// The end of an open road: tree and loads in the order the road asks, then
// the scheme, which shows the scheme window.
void showOpenedProject(bool treeFirst)
{
    auto tree = [] {
        if (ShieldsForm && ProjectBS)
            ShieldsForm->BuildProjectTree(ProjectBS->TreeView1);
    };
    if (treeFirst) {
        tree();
        calcLoadsByMethod();
    } else {
        calcLoadsByMethod();
        tree();
    }
    if (ShieldsForm)
        ShieldsForm->RedrawScheme(100, 5, QString());
    // The redraw shows the window when it draws; showing it here as well
    // keeps a project open whatever the redraw does.
    Form2->ShowInMainWindow();
    // An opened project starts at the scheme's top left, not where the
    // previous one was scrolled to.
    Form2->ScrollToOrigin();
}

}  // namespace

// The documents are the project's own whatever wrote the files; the passes
// read the project base row by row.
void RunOpenPasses(const OpenPassDone& done)
{
    auto ended = [&done](const char* name) {
        if (done)
            done(name);
    };
    const TReadPass pass(ApplicationData->Database1);
    const quint64 rowsBefore = BaseData->BDEClient->DataVersion();
    LineCableWriter::HandOverTrunkCables();
    ended("trunk_hand_over");
    Form1->CopyFiderCablesToShields();
    ended("cable_copies");
    // The model reads what the passes wrote (files an earlier version
    // wrote), once for all of them: the model of an open project is its
    // rows' whatever wrote them.
    if (BaseData->BDEClient->DataVersion() != rowsBefore || rowsBefore == 0) {
        RereadNetworkModel();
        ended("model_reread");
    }
    Form1->RebuildDocumentsAndFeederPasses([&ended] { ended("journal_and_bill"); });
    ended("feeder_passes");
    BaseData->RecordSavePoints();
    ended("save_points");
}

bool TForm1::ProjectOpen() const
{
    return OpenProject().IsOpen();
}

void TForm1::BindProjectCommands()
{
    BindClick(New1, [this] { New1Click(); });
    BindClick(Open1, [this] { Open1Click(); });
    BindClick(Save1, [this] { Save1Click(); });
    BindClick(PopupOpen1, [this] { Open1Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { New1Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { Open1Click(); });
    connect(SaveButton, &QToolButton::clicked, this, [this] { Save1Click(); });
}

int TForm1::AskSaveProject(const QString& caption)
{
    return Dialogs::MessageBox(QStringLiteral("Сохранить проект?"), caption, Dialogs::mbYesNoCancel,
                               Dialogs::mtWarning);
}

void TForm1::SelectProjectMethod(bool sp)
{
    if (!AdjustmentProjectForm)
        return;
    OpenProject().MethodBefore = TCalcMethodSwitches{sp, !sp};
    // The settings window's box shows it too.
    AdjustmentProjectForm->SetMethodSwitches(sp);
}

void TForm1::ShowProjectSaved()
{
    const QString readOnly = OpenProject().ReadOnly ? QStringLiteral(" (только для чтения)") : QString();
    StatusBar1->showMessage(OpenProject().FileName + readOnly);
    OpenProject().MarkSaved();
}

namespace {

bool sameFile(const QString& a, const QString& b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Who holds a project, as the user is told it.
QString holderOf(const QString& fileName, const ProjectLock::THolder& holder)
{
    if (holder.Pid != 0)
        return holder.Described();
    return QStringLiteral("другая копия программы (файл блокировки \"%1\")").arg(ProjectLock::LockFileOf(fileName));
}

// Why a folder took no lock file, as the user is told it.
QString folderCause(const QString& fileName, const ProjectLock::TAttempt& attempt)
{
    return QStringLiteral("папку проекта \"%1\" нельзя изменить: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()), attempt.Reason);
}

// A lock the program cannot judge: the user decides. Yes takes it over
// (the very lock told, nothing else), No opens read-only.
int askUnconfirmedLock(const QString& fileName, const ProjectLock::TAttempt& attempt)
{
    return Dialogs::MessageBox(
        QStringLiteral("Проект \"%1\" может быть открыт для изменения в другой копии программы, но проверить это "
                       "нельзя: файл блокировки \"%2\" — %3. Если проект больше нигде не открыт (файл остался после "
                       "сбоя, папка скопирована или компьютер переименован), его можно открыть для изменения.\n\n"
                       "«Да» — открыть для изменения все равно, «Нет» — открыть только для чтения, «Отмена» — не "
                       "открывать.")
            .arg(QFileInfo(fileName).fileName(), ProjectLock::LockFileOf(fileName), attempt.SeenDescribed),
        QString(), Dialogs::mbYesNoCancel, Dialogs::mtWarning);
}

}  // namespace

bool TForm1::LockForOpening(const QString& fileName, TOpeningLock& lock)
{
    TOpenProject& open = OpenProject();
    if (open.Lock && sameFile(open.FileName, fileName) && open.Lock->StillHeld()) {
        lock.Keep = true;
        return true;
    }
    ProjectLock::TAttempt attempt = ProjectLock::Take(fileName);
    if (attempt.Outcome == ProjectLock::TOutcome::Unconfirmed) {
        const int answer = askUnconfirmedLock(fileName, attempt);
        if (answer == mrCancel)
            return false;
        if (answer == mrNo) {
            lock.ReadOnly = true;
            return true;
        }
        attempt = ProjectLock::TakeAnyway(fileName, attempt);
        // Another lock by now (a copy took it meanwhile): told as any.
        if (attempt.Outcome == ProjectLock::TOutcome::Unconfirmed) {
            Dialogs::MessageBox(QStringLiteral("Файл блокировки \"%1\" изменился: %2. Проект \"%3\" открыт только "
                                               "для чтения.")
                                    .arg(ProjectLock::LockFileOf(fileName), attempt.SeenDescribed,
                                         QFileInfo(fileName).fileName()));
            lock.ReadOnly = true;
            return true;
        }
    }
    if (attempt.Outcome == ProjectLock::TOutcome::Taken) {
        lock.Lock = std::move(attempt.Lock);
        return true;
    }
    if (attempt.Outcome == ProjectLock::TOutcome::CannotWrite) {
        // Told once the project is open (LoadProject): an open refused after
        // this never says it opened.
        lock.ReadOnly = true;
        lock.ReadOnlyCause = folderCause(fileName, attempt);
        return true;
    }
    const int answer = Dialogs::MessageBox(
        QStringLiteral("Проект \"%1\" уже открыт для изменения: %2. Открыть его только для чтения? Сохранить "
                       "изменения в нем будет нельзя.")
            .arg(QFileInfo(fileName).fileName(), holderOf(fileName, attempt.Holder)),
        QString(), Dialogs::mbOKCancel, Dialogs::mtWarning);
    if (answer != mrOk)
        return false;
    lock.ReadOnly = true;
    return true;
}

// --- Opening ---

namespace {


// The project that was open before a new one failed while it was put in
// place (its files are as last saved: the open asked to save or drop the
// changes first), opened again with its lock and read-only state as they
// were; closed when it cannot be.
void reopenPrevious(const QString& previous, const QString& failed)
{
    if (previous.isEmpty() || sameFile(previous, failed)) {
        Form1->CloseProjectQuietly();
        return;
    }
    try {
        TPreparedProject project = prepareProject(previous, nullptr);
        commitProject(project);
        Form1->RefillProjectWindows();
        RunOpenPasses();
    } catch (const std::exception& e) {
        qWarning("Project open before not opened again: %s", e.what());
        Form1->CloseProjectQuietly();
        return;
    }
    showOpenedProject(false);
    Form1->ShowProjectSaved();
}

}  // namespace

namespace {

// How often, and how long apart, an open reads the files again when they
// changed under its read though it held them (another program, or a copy
// on a file system without advisory locks, replacing them); how long it
// waits for a save holding them.
constexpr int kReadAttempts = 50;
constexpr unsigned long kReadPauseMs = 100;
constexpr int kSaveWaitMs = 20000;

[[noreturn]] void refuseFilesBeingWritten(const QString& fileName)
{
    throw EFileError(QStringLiteral("Файлы проекта \"%1\" все время записывает другая копия программы. "
                                    "Повторите попытку позже.")
                         .arg(fileName),
                     EBUSY);
}

// Reads the project's set of files (`read`, given the attempt's number)
// while nothing of it changes: another copy, the lock's holder, may be
// saving, and its renames would give the packets of one save beside the
// base of the next. The read holds the set (a save waits for it, and it
// waits for a save); the files' state before and after proves it where
// the file system keeps no advisory locks. A read the folder changed under
// is read again; a failure it met is told only when the folder stood still.
template <typename Read>
auto readWhileSteady(const QString& fileName, Read read) -> decltype(read(1))
{
    const QStringList files = TForm1::ProjectSetFiles(fileName);
    TOtherCopyWait wait(fileName, TOtherCopyWait::TFor::Open, kSaveWaitMs);
    for (int attempt = 1;; ++attempt) {
        {
            const ProjectLock::TSetHold hold(fileName, ProjectLock::TSetHold::TSide::Reading, kSaveWaitMs,
                                             wait.Waiting());
            if (hold.WaitRanOut())
                refuseFilesBeingWritten(fileName);
            const QByteArray before = SafeFile::SetState(files);
            try {
                auto result = read(attempt);
                if (SafeFile::SetState(files) == before)
                    return result;
            } catch (const std::exception&) {
                if (SafeFile::SetState(files) == before)
                    throw;
            }
        }
        if (attempt == kReadAttempts)
            refuseFilesBeingWritten(fileName);
        wait.Pause(kReadPauseMs);
    }
}

// The project read whole from one save, the set proven anew within the
// read (a save may have replaced it since it was proven first).
TPreparedProject prepareOneSave(const QString& fileName, const SafeFile::TRecoveryPlan* recovery,
                                std::optional<SafeFile::TRecoveryPlan>& reproven)
{
    return readWhileSteady(fileName, [&](int) {
        if (recovery)
            reproven = TForm1::ProveProjectFiles(fileName);
        return prepareProject(fileName, recovery ? &*reproven : nullptr);
    });
}

}  // namespace

void TForm1::OpenProjectFiles(const QString& fileName, const SafeFile::TRecoveryPlan* given, TOpeningLock& lock)
{
    std::optional<SafeFile::TRecoveryPlan> reproven;
    TPreparedProject project = prepareOneSave(fileName, given, reproven);
    const SafeFile::TRecoveryPlan* recovery = reproven ? &*reproven : given;
    // Read-only, the folder is another's to put right.
    if (recovery && !lock.ReadOnly)
        CarryOutRecovery(fileName, *recovery, [](const QString& told) { Dialogs::MessageBox(told); });
    TOpenProject& open = OpenProject();
    // The open project keeps its lock until the new one is in place and its
    // windows filled: an open that fails there opens the project before
    // again, its lock never let go, and the new one's lock goes with it.
    const QString previous = open.FileName;
    try {
        commitProject(project);
        RefillProjectWindows();
    } catch (...) {
        reopenPrevious(previous, fileName);
        throw;
    }
    if (!lock.Keep) {
        open.Lock = std::move(lock.Lock);
        open.ReadOnly = lock.ReadOnly;
        open.ReadOnlyCause = lock.ReadOnlyCause;
        // Only now is a lock taken over at the user's word gone for good:
        // an open that failed before put it back.
        if (open.Lock)
            open.Lock->KeepTakeOver();
    }
    if (!inRecentList(RecentProjects, fileName))
        AppendRecentProject(fileName);
}

bool TForm1::LoadProject(const QString& fileName, int recentNumber)
{
    // Taken before anything is read: a recovery must not take another
    // copy's save in progress for an interrupted one.
    TOpeningLock lock;
    if (!fileName.isEmpty() && !LockForOpening(fileName, lock))
        return false;
    try {
        const SafeFile::TRecoveryPlan recovery =
            readWhileSteady(fileName, [&fileName](int) { return ProveProjectFiles(fileName); });
        OpenProjectFiles(fileName, &recovery, lock);
    } catch (const EProjectBaseError& e) {
        showOpenFailed(e);
        return false;
    } catch (const std::exception& e) {
        showOpenFailed(e);
        if (recentNumber >= 0 && !refusedForTheMoment(e))
            DropRecentProject(recentNumber);
        return false;
    }
    if (!lock.ReadOnlyCause.isEmpty())
        Dialogs::MessageBox(QStringLiteral("Проект \"%1\" открыт только для чтения: %2. Сохранить изменения в нем "
                                           "будет нельзя.")
                                .arg(QFileInfo(fileName).fileName(), lock.ReadOnlyCause),
                            QString(), Dialogs::mbOK, Dialogs::mtWarning);
    return true;
}

int TForm1::AskSaveBeforeOpening()
{
    if (!ProjectOpen() || !OpenProject().Modified())
        return mrNone;
    const int answer = AskSaveProject(QString());
    if (answer == mrYes)
        return SaveAndMarkProject() ? mrYes : mrCancel;
    if (answer == mrNo)
        DiscardProjectChanges();
    return answer;
}

void TForm1::Open1Click()
{
    OpenProjectBy([this] {
        return Dialogs::OpenFileName(this, QStringLiteral("Открыть проект"),
                                     AppPaths::InProgramFolder(QStringLiteral("Projects")), kOpenFilter);
    });
}

void TForm1::OpenRecentProject()
{
    // The main window alone, before the program's other objects exist,
    // opens nothing.
    if (RecentIndex < 0 || !FormSaveProject || !BaseData || !Form2)
        return;
    QString fileName;
    {
        TRegistry reg;
        if (!reg.OpenKey(kFilesKey, false))
            return;
        fileName = reg.ReadString(QString::number(RecentIndex));
    }
    OpenProjectBy([&fileName] { return fileName; }, RecentIndex);
}

void TForm1::OpenProjectBy(const std::function<QString()>& chooseFile, int recentNumber)
{
    const bool wasOpen = ProjectOpen();
    const int answer = AskSaveBeforeOpening();
    if (answer == mrCancel)
        return;
    const QString fileName = chooseFile();
    const bool cancelled = fileName.isEmpty();
    if (cancelled || !LoadProject(fileName, recentNumber)) {
        // The open project stays: after No it is the saved project again.
        if (answer == mrNo && ProjectOpen())
            RefreshDiscardedProject();
        if (ProjectOpen() && (cancelled || answer == mrNo))
            ShowProjectSaved();
        return;
    }
    RunOpenPasses();
    showOpenedProject(!wasOpen || answer == mrYes);
    ShowProjectSaved();
}

// --- New project ---

void TForm1::New1Click()
{
    if (!FormSaveProject)
        return;
    if (!ProjectOpen() || !OpenProject().Modified()) {
        FormSaveProject->ShowModal();
        return;
    }
    const int answer = AskSaveProject(QString());
    if (answer == mrCancel)
        return;
    if (answer == mrYes) {
        if (!SaveAndMarkProject())
            return;
    } else {
        DiscardProjectChanges();
    }
    const QString before = OpenProject().FileName;
    FormSaveProject->ShowModal();
    const bool replaced = OpenProject().FileName != before;
    if (answer == mrNo && !replaced && ProjectOpen()) {
        RefreshDiscardedProject();
        if (ProjectOpen())
            ShowProjectSaved();
    }
}

// --- The project base and the datasets ---

bool TForm1::AttachProjectDatabase(const QString& projectName, const QByteArray& image)
{
    if (projectName.isEmpty() || projectName == QLatin1String("0") || !ApplicationData)
        return false;
    TApplicationData* data = ApplicationData;
    try {
        // A base that is not there leaves the data source on the base it
        // named before: nothing may be bound to that one.
        if (!DataSource::Configure(QDir::current().filePath(projectName + QStringLiteral(".mdb"))))
            return false;
        data->DetachProjectBase();
        data->Database1->SetAliasName(DataSource::Name());
        data->Database1->SetDatabaseName(projectName);
        data->AttachProjectBase(image);
        for (TTable* table : data->ProjectTables())
            table->Open();
    } catch (const std::exception& e) {
        qWarning("Project base not attached: %s", e.what());
        data->Database1->Close();
        return false;
    }
    return true;
}

void TForm1::CloseProjectDatasets()
{
    for (TClientDataSet* dataset : {BaseData->BDEClient, BaseData->CableJournalClient,
                                    BaseData->SpecificationClient,
                                    BaseData ? BaseData->TechnologicalClient : nullptr})
        if (dataset && dataset->Active())
            dataset->Close();
}

void TForm1::RefillProjectWindows()
{
    if (AMasterEquipment)
        AMasterEquipment->FillTechnoEquipmentList();
    if (AdjustmentParameter && AdjustmentParameter->isVisible())
        AdjustmentParameter->FillNetworkTree(AdjustmentParameter->TreeView1);
    // The form shows the results of a calculation of the project before.
    if (F20290Form)
        F20290Form->hide();
}

void TForm1::EmptyProjectWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{ATechnologicalEquipment, AdjustmentParameter, F20290Form})
        if (window)
            window->hide();
    if (ATechnologicalEquipment) {
        ATechnologicalEquipment->TreeView1->Clear();
        ATechnologicalEquipment->cxVerticalGrid1->ClearRows();
    }
}

void TForm1::CloseProjectQuietly()
{
    EmptyProjectWindows();
    if (Form2)
        Form2->hide();
    if (ProjectBS)
        ProjectBS->ClearProjectTree();
    ClearNetworkModel();
    CloseProjectDatasets();
    ProjectBaseEdits::End();
    if (ApplicationData && ApplicationData->Database1)
        ApplicationData->Database1->Close();
    StatusBar1->clearMessage();
    OpenProject().SetModified(false);
    OpenProject().ForgetFiles();
}

// --- The answers of the save prompt ---

void TForm1::DiscardProjectChanges()
{
    BaseData->ReturnToSavePoints();
    RestoreFiderPhases();
    RefillProjectWindows();
}

void TForm1::RefreshDiscardedProject()
{
    // The datasets are back at their save points, which the project file
    // on disk matches: the model, its group parameters, the settings texts
    // and the method follow it again.
    try {
        TProjectFileReader reader = TProjectFileReader::FromFile(OpenProject().FileName);
        const TProjectFileHeader header = reader.ReadHeader();
        ClearNetworkModel();
        BuildNetworkModel();
        reader.ReadShieldBlocks(NetworkRoot);
        applyHeader(header);
    } catch (const std::exception& e) {
        CloseProjectQuietly();
        showOpenFailed(e);
        return;
    }
    showOpenedProject(false);
}

// --- Closing the main window ---

void TForm1::FormCloseQuery(bool& canClose)
{
    // Unsaved changes are asked for also when only the indicator tells of
    // them (the settings window sets it without clearing Saved).
    if (!ProjectOpen() || (OpenProject().Saved() && !OpenProject().Modified()))
        return;
    const int answer = AskSaveProject(QStringLiteral("Kelvora"));
    if (answer == mrCancel) {
        canClose = false;
        return;
    }
    if (answer == mrYes) {
        if (!SaveAndMarkProject()) {
            canClose = false;
            return;
        }
    } else {
        DiscardProjectChanges();
    }
    CloseProjectDatasets();
}
