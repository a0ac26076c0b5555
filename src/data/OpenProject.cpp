/*
 * Keeps the single program-wide record of the open project and tracks its unsaved changes. Every
 * setter of the modified or saved flag goes through a running count, and a window's TOpeningMark
 * compares that count with its own tally to learn whether anyone else touched the flags. A window
 * calls Take first, then MarkOwnChange per edit, and ReturnIfOwnOnly on cancel. The settings texts
 * convert to and from a plain list through one table of member pointers, so reading and writing
 * share the same order.
 */
#include "data/OpenProject.h"

#include <QFileInfo>

// --- TProjectSettingsTexts ---

namespace {

// The members in the order the project file keeps them; both directions of
// the file order read this one list.
constexpr QString TProjectSettingsTexts::* kSettingsFileOrder[TProjectSettingsTexts::Count] = {
    &TProjectSettingsTexts::IndicationDoc, &TProjectSettingsTexts::HasDev,
    &TProjectSettingsTexts::HasCheck,      &TProjectSettingsTexts::HasConfirm,
    &TProjectSettingsTexts::Comtrol,       &TProjectSettingsTexts::SpareLenWire,
    &TProjectSettingsTexts::SpareLenShield, &TProjectSettingsTexts::SpareLenAutomat,
    &TProjectSettingsTexts::SpareLenLamp,  &TProjectSettingsTexts::SpareLenTechno,
};

}  // namespace

QStringList TProjectSettingsTexts::InFileOrder() const
{
    QStringList texts;
    for (QString TProjectSettingsTexts::* member : kSettingsFileOrder)
        texts << this->*member;
    return texts;
}

TProjectSettingsTexts TProjectSettingsTexts::Defaults()
{
    TProjectSettingsTexts t;
    t.SpareLenWire = QStringLiteral("10");
    t.SpareLenShield = QStringLiteral("0,8");
    t.SpareLenAutomat = QStringLiteral("0,5");
    t.SpareLenLamp = QStringLiteral("0,5");
    t.SpareLenTechno = QStringLiteral("0,5");
    return t;
}

// Texts beyond the tenth are ignored; with 7 texts, the last three members stay empty.
TProjectSettingsTexts TProjectSettingsTexts::FromFileOrder(const QStringList& texts)
{
    TProjectSettingsTexts t;
    for (int i = 0; i < Count && i < texts.size(); ++i)
        t.*kSettingsFileOrder[i] = texts[i];
    return t;
}

// --- TOpenProject ---

QString TOpenProject::Folder() const
{
    return FileName.isEmpty() ? QString() : QFileInfo(FileName).absolutePath();
}

void TOpenProject::ForgetFiles()
{
    Name.clear();
    FileName.clear();
    DataFileStem.clear();
    FilesStamp.clear();
    ReleaseLock();
}

void TOpenProject::ReleaseLock()
{
    Lock.reset();
    ReadOnly = false;
    ReadOnlyCause.clear();
}

void TOpenProject::MarkModified()
{
    // Set directly rather than through SetSaved, so one call raises the count by one, as
    // TOpeningMark expects, and listeners to ModifiedChanged already see the new saved flag.
    saved_ = false;
    SetModified(true);
}

// Counts and emits even when the value is unchanged.
void TOpenProject::SetModified(bool modified)
{
    modified_ = modified;
    ++markCount_;
    emit ModifiedChanged(modified);
}

void TOpenProject::SetSaved(bool saved)
{
    saved_ = saved;
    ++markCount_;
}

void TOpenProject::MarkSaved()
{
    saved_ = true;
    SetModified(false);
}

void TOpenProject::SelectMethod(bool sp)
{
    Method = TCalcMethodSwitches{sp, !sp};
    emit MethodSelected(sp);
}

void TOpenProject::AddStampTexts(QStringList& list) const
{
    list << Settings.IndicationDoc << Settings.HasDev << Settings.HasCheck << Settings.HasConfirm << Settings.Comtrol;
}

// Emits no signals and leaves markCount_ as it is, since that count runs for the whole program.
void TOpenProject::Reset()
{
    open_ = false;
    modified_ = false;
    saved_ = false;
    ForgetFiles();
    Method = TCalcMethodSwitches{true, false};
    MethodBefore = TCalcMethodSwitches{};
    Settings = TProjectSettingsTexts();
    ConsumerWire = false;
}

TOpenProject& OpenProject()
{
    static TOpenProject project;
    return project;
}

void MarkProjectModified()
{
    OpenProject().MarkModified();
}

// --- TOpeningMark ---

void TOpeningMark::Take()
{
    const TOpenProject& project = OpenProject();
    taken_ = true;
    modified_ = project.Modified();
    saved_ = project.Saved();
    kept_ = false;
    count_ = project.MarkCount();
    own_ = 0;
}

void TOpeningMark::MarkOwnChange()
{
    MarkProjectModified();
    ++own_;
}

// Taken at count 5 with two own changes, the count must be 7; one foreign mark makes it 8 and the
// answer false.
bool TOpeningMark::OwnChangesOnly() const
{
    // MarkModified sets the flag once per own change; anything else moved
    // the count further.
    return taken_ && !kept_ && OpenProject().MarkCount() == count_ + own_;
}

void TOpeningMark::ReturnIfOwnOnly()
{
    TOpenProject& project = OpenProject();
    const bool ownOnly = OwnChangesOnly();
    if (ownOnly && (project.Modified() != modified_ || project.Saved() != saved_)) {
        project.SetSaved(saved_);
        project.SetModified(modified_);
    }
    // The setters above moved the count by two, so the mark is taken afresh, which also zeroes
    // own_ and clears kept_.
    Take();
}
