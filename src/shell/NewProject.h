#pragma once
#include "widgets/Forms.h"
#include "data/OpenProject.h"  // TProjectSettingsTexts
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QToolButton;
class TEShields;
struct SpGroupParameters;

// The new-project dialog. It also writes the project file, the record file
// that keeps what the four datasets do not (see ProjectFile below), from
// what the open project's owner holds.
class TFormSaveProject : public TForm {
    Q_OBJECT
public:
    explicit TFormSaveProject(QWidget* owner = nullptr);

    // Writes the project file into the stream and saves the stream to the
    // path, replacing any file there: records 1 to 4 the data file names
    // formed from the stem, record 5 the method (ProjectFile::SpMethod or
    // RtmMethod), records 6 to 15 the stored texts of the project settings
    // (OpenProject().Settings),
    // and, only while a network model exists, the switchboard count and
    // the switchboards' group-parameter blocks. Failures raise (EFileError,
    // also for a data file name the reader would not find again: not a bare
    // name, not in Windows-1251 or longer than a record; EConvertError for a
    // value that has no text form); the file at the path is then left as
    // it was.
    void WriteProjectFile(QByteArray& stream, const QString& stem, int method, const QString& path);
    // The bytes WriteProjectFile writes, ending with the save stamp when
    // one is given (see ProjectFile::Compose).
    QByteArray ProjectFileBytes(const QString& stem, int method, const QByteArray& saveStamp = QByteArray()) const;

    // --- New-project dialog --- (NewProject_Create.cpp)
    // Caption "Проект"; everything sits in Panel1.
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;          // "Название проекта"
    QLineEdit* ProjectEdit = nullptr;  // the project's name, at most 23 characters
    QLabel* Label2 = nullptr;          // "Расположение папки"
    QLineEdit* DirPartEdit = nullptr;  // shows ProjectsFolder (also as its hint)
    QToolButton* SpeedButton1 = nullptr;  // "Обзор": the folder chooser
    QPushButton* Button1 = nullptr;    // "Применить"
    QPushButton* Button2 = nullptr;    // "Отмена"
    static constexpr int HelpContext = 1002;

    // The program's folder, and the parent folder of new project folders
    // (<program>/Projects until the folder chooser names another).
    QString ExeFolder;
    QString ProjectsFolder;
    // The open project's name, file and data file stem are the owner's
    // (OpenProject()); the dialog names a new project.

    // Makes the project folder <ProjectsFolder>/<name> from the templates
    // and opens it with empty datasets. False (the dialog stays) when the
    // name is taken or the project could not be made; files made by a
    // creation that failed are removed again.
    bool CreateNewProject();
    // The templates a new project is made of (paths under the program's
    // folder), each with the file name its copy takes in the project folder,
    // in the order they are copied.
    struct TProjectTemplate {
        QString Source;
        QString Target;
    };
    static QList<TProjectTemplate> ProjectTemplates(const QString& name);
    // A name that keeps the project folder inside ProjectsFolder: not
    // empty, no slash, backslash or "..", not ".".
    static bool IsValidProjectName(const QString& name);

    // Event handlers.
    void FormCreate();
    void FormResize();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    // Builds the dialog's controls (run once by the constructor).
    void BuildDialog();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

extern TFormSaveProject* FormSaveProject;

// The project file: a flat sequence of 256-byte records, each one text in
// the Windows-1251 code page ended by a NUL (the bytes after the NUL mean
// nothing). Numbers are texts: integers and flags ("1"/"0") in decimal,
// reals exact (FormatRealExact: read back as the very same double) with the
// user's decimal separator.
//
//   1-4    data file names <stem>.xml, <stem>Cable.xml,
//          <stem>Specification.xml, <stem>Techno.xml (bare names)
//   5      method: 2 SP 31-110-2003, 1 RTM 36.18.32.4-92
//   6-15   the ten settings texts (TProjectSettingsTexts order)
//   16     N, the number of switchboards of the model
//   17...  switchboard 0 set 1, switchboard 0 set 2, switchboard 1 set 1,
//          ..., switchboard N-1 set 1: only the first switchboard stores its
//          second set. A set is 13 records in SpGroupParameters order.
//
// Record 16 and the blocks are absent when the file was written without a
// network model (a new project); such a file reads as N = 0. A file written
// by a save ends with one more record, the save stamp ("KVR-SAVE-STAMP "
// and the stamp the four packets of that save carry, see SafeFile), after
// record 16 and the blocks (record 16 is then always there): a reader that
// stops after the blocks never meets it, and TProjectFileReader sets it
// aside. The second set
// of the first switchboard may be cut short at the end of the file: its
// missing records take the defaults.
namespace ProjectFile {

constexpr int RecordSize = 256;
// Room for the text of a record: the rest is the NUL.
constexpr int MaxTextBytes = RecordSize - 1;
constexpr int HeaderRecords = 15;
constexpr int SetRecords = 13;

// Values of the method record.
constexpr int SpMethod = 2;
constexpr int RtmMethod = 1;

// One record: the text in Windows-1251, cut to 255 bytes (the code page has
// one byte per character, so the cut never splits a character; a text
// stops at a NUL character), a NUL, and zeros to 256 bytes.
QByteArray EncodeRecord(const QString& text);

// The whole file. Without a model root, records 1 to 15 only. Throws
// EFileError when the stem gives data file names the reader would refuse
// or could not match (see WriteProjectFile).
QByteArray Compose(const QString& stem, int method, const TProjectSettingsTexts& texts,
                   const TEShields* root, const QByteArray& saveStamp = QByteArray());

// The save stamp at the end of a project file's bytes; empty when none.
QByteArray SaveStampOf(const QByteArray& bytes);
// Whether bytes begin as a project file does: a first record that is a
// whole record naming a data file (".xml") of the project's folder.
bool BeginsAsProjectFile(const QByteArray& bytes);
// The save stamp of a project file: nullopt when it cannot be read (or is a
// link and links are not followed).
std::optional<QByteArray> FileSaveStamp(const QString& path, bool followLinks);

// Writes a file of the project so that the target is never left half
// written (SafeFile::WriteReplacing): the bytes go to a file created new
// beside the target, every write checked and synced, which is renamed over
// the target. Throws EFileError; the target is then untouched.
void SaveReplacing(const QString& path, const QByteArray& bytes);

}  // namespace ProjectFile

// A file read as a project file that is none (it does not begin as one).
class ENotProjectFile : public EFileError {
public:
    using EFileError::EFileError;
};

// What records 1 to 15 hold.
struct TProjectFileHeader {
    QString BdeFile;            // <stem>.xml
    QString CableFile;          // <stem>Cable.xml
    QString SpecificationFile;  // <stem>Specification.xml
    QString TechnoFile;         // <stem>Techno.xml
    // The method record as a number: ProjectFile::SpMethod or RtmMethod
    // select a method; any other value (0 for an empty record) leaves the
    // method in force as it is.
    int Method = 0;
    TProjectSettingsTexts Texts;
};

// Reads a project file's records strictly in sequence. Every failure throws
// (EFileError for a file that cannot be read, is cut inside a record, ends
// where a record is required or names a data file with a folder;
// EConvertError for a number that does not parse) and nothing is stored
// into the model by a read that fails. Stored SP table names are kept as
// texts: nothing is opened here.
class TProjectFileReader {
public:
    // The bytes of a file; `source` names it in messages.
    TProjectFileReader(QByteArray bytes, QString source);
    // Reads the whole file at the path, a regular file only (EFileError
    // when it cannot be read: SafeFile::EFileMissing, ENotRegularFile;
    // ENotProjectFile when it does not begin as a project file).
    static TProjectFileReader FromFile(const QString& path);

    // Records of the file, the save stamp not counted.
    int RecordCount() const { return static_cast<int>(bytes_.size() / ProjectFile::RecordSize); }
    // The save stamp the file ends with, empty when none.
    const QByteArray& SaveStamp() const { return stamp_; }
    // Records read so far.
    int Position() const { return position_; }
    bool AtEnd() const { return position_ >= RecordCount(); }

    // The next record's text; the file must have it.
    QString Next();
    // The next record's text, or the fallback when the file has ended.
    QString NextOr(const QString& whenMissing);

    // Records 1 to 15.
    TProjectFileHeader ReadHeader();
    // Record 16 (missing: 0) and the switchboard blocks, into the
    // switchboards of the model root by position. N larger than the model's
    // switchboards, or negative, fails; switchboards beyond N keep their
    // values. The model is changed only when every block was read.
    void ReadShieldBlocks(TEShields* root);

    // Folder + "/" + a data file name of records 1 to 4.
    static QString DataFilePath(const QString& folder, const QString& name);

private:
    SpGroupParameters ReadSet(bool defaultsWhenMissing);
    int ParseInteger(const QString& text, const QString& what) const;
    double ParseRealRecord(const QString& text, const QString& what) const;
    QString Described() const;

    QByteArray bytes_;
    QString source_;
    QByteArray stamp_;
    int position_ = 0;
};
