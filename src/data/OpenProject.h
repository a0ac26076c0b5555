#pragma once
#include "platform/ProjectLock.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The calculation method's two switches. While a project is open exactly
// one is set; SP 31-110-2003 when the program starts.
struct TCalcMethodSwitches {
    bool Sp = false;   // SP 31-110-2003
    bool Rtm = false;  // RTM 36.18.32.4-92
    bool operator==(const TCalcMethodSwitches&) const = default;
};

// The ten texts of the project settings that the project file keeps
// (its records 6 to 15, in this order): five title-block texts and five
// spare lengths, held as typed.
struct TProjectSettingsTexts {
    QString IndicationDoc;    // document designation
    QString HasDev;           // developed by
    QString HasCheck;         // checked by
    QString HasConfirm;       // approved by
    QString Comtrol;          // standards inspector
    QString SpareLenWire;     // percent
    QString SpareLenShield;   // m
    QString SpareLenAutomat;  // m
    QString SpareLenLamp;     // m
    QString SpareLenTechno;   // m

    static constexpr int Count = 10;
    // The texts in file order, and back (a shorter list leaves the rest empty).
    QStringList InFileOrder() const;
    static TProjectSettingsTexts FromFileOrder(const QStringList& texts);
    // The settings of a new project: no title-block texts; spare lengths
    // of 10 % and 0,8 / 0,5 / 0,5 / 0,5 m.
    static TProjectSettingsTexts Defaults();
    bool operator==(const TProjectSettingsTexts&) const = default;
};

// What the open project is, held once for the whole program: whether a
// project is open, its name and files, whether it has unsaved changes,
// its calculation method and the settings its project file keeps. The
// shell opens, saves and closes projects through it; the windows read it
// and write their edits through to it, and show it again when it tells
// them of a change (the Save indicator, the method's captions and box).
class TOpenProject : public QObject {
    Q_OBJECT
public:
    // --- Whether a project is open ---
    // The scheme window shows exactly while a project is open and keeps
    // this flag equal to its visibility.
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }

    // --- Name and files ---
    // The project's name (the project file's name without its extension;
    // the name of its base), the project file (full path), and the stem of
    // the data file names as of the last save. Empty while none is open.
    QString Name;
    QString FileName;
    QString DataFileStem;
    // The project's folder: the project file's folder; empty without a file.
    QString Folder() const;
    // Name, file and stem forgotten (the project closed), its lock let go.
    void ForgetFiles();

    // --- One writer ---
    // The lock of the open project (ProjectLock), held while it is open
    // here; none when it was opened read-only, or from a folder that took
    // no lock file (a save takes it first then).
    std::unique_ptr<ProjectLock::TLock> Lock;
    // Opened read-only: another copy of the program holds the project, or
    // its folder took no lock file (ReadOnlyCause says so, in words, empty
    // for another copy); a save goes on only once it takes the lock.
    bool ReadOnly = false;
    QString ReadOnlyCause;
    void ReleaseLock();
    // The save stamp of the project's files as this copy read them at the
    // open or wrote them at its last save (empty for files without one):
    // files of another stamp were written by another copy since.
    QByteArray FilesStamp;

    // --- Unsaved changes ---
    // Modified: the open project has changes a save would write (the Save
    // indicator shows it). Saved: no command changed the project since it
    // was last opened or saved; the settings window's close sets Modified
    // without clearing it.
    bool Modified() const { return modified_; }
    bool Saved() const { return saved_; }
    // A command changed the project: modified, not saved.
    void MarkModified();
    // The indicator alone.
    void SetModified(bool modified);
    // Opened or saved: not modified, saved.
    void MarkSaved();
    // The saved flag alone.
    void SetSaved(bool saved);
    // How often either flag was set since the program started: a window
    // that counts its own marks tells by it whether anything else marked
    // or saved the project meanwhile (TOpeningMark).
    quint64 MarkCount() const { return markCount_; }

    // --- Calculation method ---
    // The switches in force, and those before the last change of the
    // method from the settings window (the coefficient editor, closed
    // without its OK, returns to them). Plain values: setting them tells
    // nobody; SelectMethod is the change of the method that windows follow.
    TCalcMethodSwitches Method{true, false};
    TCalcMethodSwitches MethodBefore;
    bool IsSp() const { return Method.Sp; }
    bool IsRtm() const { return Method.Rtm; }
    // SP 31-110-2003 when sp, else RTM 36.18.32.4-92; tells MethodSelected.
    void SelectMethod(bool sp);

    // --- Settings ---
    // The stored settings texts: what the project file writes.
    TProjectSettingsTexts Settings;
    // Appends the five title-block texts (designation, developed, checked,
    // approved, standards inspector) for a report's title block.
    void AddStampTexts(QStringList& list) const;
    // The automatic connection joins consumers with wires (PWire) rather
    // than cables (ElWire): a choice of the settings window for the run.
    bool ConsumerWire = false;

    // Everything as before the first project (the program's windows are
    // created anew).
    void Reset();

signals:
    // The Modified flag was set (to the value given).
    void ModifiedChanged(bool modified);
    // SelectMethod was called: the method's captions, the model root's copy
    // and the settings window's box follow.
    void MethodSelected(bool sp);

private:
    bool open_ = false;
    bool modified_ = false;
    bool saved_ = false;
    quint64 markCount_ = 0;
};

// The unsaved-changes mark as a window that edits the project in place found
// it at its opening. Its cancel, having put back everything the window
// changed, returns the mark to it, so a window opened on a saved project and
// cancelled leaves it saved, with no save question at close. Only when the
// window's own marks (MarkOwnChange) are all the project had since: another
// window's change, a save or a change the cancel could not take back keep
// the mark as it stands.
class TOpeningMark {
public:
    // The window opened (or kept its changes): the mark as it stands now.
    void Take();
    // A change of the window's own: the project marked modified.
    void MarkOwnChange();
    // A change the cancel will not take back: the mark stays set.
    void KeepMarked() { kept_ = true; }
    // The cancel put everything back: the mark as taken, when nothing but
    // the window's own changes marked the project since.
    void ReturnIfOwnOnly();
    // Nothing but the window's own changes marked the project since the
    // mark was taken, and each of them was taken back.
    bool OwnChangesOnly() const;

private:
    bool taken_ = false;
    bool modified_ = false;
    bool saved_ = false;
    bool kept_ = false;
    quint64 count_ = 0;
    quint64 own_ = 0;
};

// The one owner of the open project.
TOpenProject& OpenProject();

// Marks the open project changed: Save enabled, not saved. Every command
// that changes the project ends with it.
void MarkProjectModified();
