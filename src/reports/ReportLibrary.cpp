#include "reports/ReportLibrary.h"

#include "platform/AppPaths.h"
#include "widgets/Dialogs.h"
#include "data/OpenProject.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

const char kLibraryName[] = "libRegValue.so";

using CreateJournalFn = int (*)(int, int);
using ReportFn = void (*)(int, const char*, int, int);
using MergeColumnsFn = void (*)(int, int, int);
using DocFn = void (*)(int);
using FootersFn = int (*)(int, const char*, int);
using DocIntFn = void (*)(int, int);
using DocTextFn = void (*)(int, const char*);
using SaveDocumentFn = int (*)(int, const char*);
using LastErrorFn = const char* (*)();

QString quoted(const QString& text) { return '"' + text + '"'; }

}  // namespace

ReportLibrary& ReportLibrary::Instance()
{
    static ReportLibrary library;
    return library;
}

// The library of another program folder (a test's) is a different library:
// the one loaded is let go first.
bool ReportLibrary::Load(QString* reason)
{
    const QString path = AppPaths::ProgramFolder() + QLatin1String(kLibraryName);
    if (handle_ && path_ != path)
        Unload();
    if (!handle_) {
        if (!QFileInfo::exists(path)) {
            if (reason)
                *reason = QStringLiteral("файл «%1» не найден").arg(QDir::toNativeSeparators(path));
            return false;
        }
        // Only by absolute path: never the search path or the current folder.
        handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            if (reason)
                *reason = QString::fromLocal8Bit(dlerror());
            return false;
        }
        path_ = path;
    }
    if (!Has("_CreateJournal")) {
        if (reason)
            *reason = QStringLiteral("в библиотеке нет процедуры _CreateJournal");
        return false;
    }
    return true;
}

void* ReportLibrary::Procedure(const char* procedure)
{
    if (!handle_)
        return nullptr;
    const auto found = procedures_.constFind(QByteArray(procedure));
    if (found != procedures_.constEnd())
        return found.value();
    void* address = dlsym(handle_, procedure);
    procedures_.insert(QByteArray(procedure), address);
    return address;
}

bool ReportLibrary::Has(const char* procedure) { return Procedure(procedure) != nullptr; }

int ReportLibrary::CreateJournal(int kind, int rowCount)
{
    if (!Load())
        return 0;
    auto create = reinterpret_cast<CreateJournalFn>(Procedure("_CreateJournal"));
    // The log holds the calls of the latest document only: it must not grow
    // with every export of a long session.
    CallLog.clear();
    CallLog << QStringLiteral("_CreateJournal(%1, %2)").arg(kind).arg(rowCount);
    return create(kind, rowCount);
}

bool ReportLibrary::CanWriteCells() { return Has("_Report") && Has("_MergeColumns"); }

void ReportLibrary::Report(int doc, const QString& text, int row, int col)
{
    if (auto report = reinterpret_cast<ReportFn>(Procedure("_Report"))) {
        CallLog << QStringLiteral("_Report(%1, %2, %3, %4)").arg(doc).arg(quoted(text)).arg(row).arg(col);
        report(doc, text.toUtf8().constData(), row, col);
    }
}

void ReportLibrary::MergeColumns(int doc, int row, int kind)
{
    if (auto merge = reinterpret_cast<MergeColumnsFn>(Procedure("_MergeColumns"))) {
        CallLog << QStringLiteral("_MergeColumns(%1, %2, %3)").arg(doc).arg(row).arg(kind);
        merge(doc, row, kind);
    }
}

void ReportLibrary::AddHeaders(int doc)
{
    if (auto headers = reinterpret_cast<DocFn>(Procedure("_AddHeaders"))) {
        CallLog << QStringLiteral("_AddHeaders(%1)").arg(doc);
        headers(doc);
    }
}

int ReportLibrary::Footers(int doc, const QString& designation, int form)
{
    auto footers = reinterpret_cast<FootersFn>(Procedure("_Footers"));
    if (!footers)
        return 0;
    CallLog << QStringLiteral("_Footers(%1, %2, %3)").arg(doc).arg(quoted(designation)).arg(form);
    return footers(doc, designation.toUtf8().constData(), form);
}

void ReportLibrary::AReport(int doc, const QString& text, int row, int col)
{
    if (auto report = reinterpret_cast<ReportFn>(Procedure("_AReport"))) {
        CallLog << QStringLiteral("_AReport(%1, %2, %3, %4)").arg(doc).arg(quoted(text)).arg(row).arg(col);
        report(doc, text.toUtf8().constData(), row, col);
    }
}

void ReportLibrary::MergeColumnsShield(int doc, int rows)
{
    if (auto merge = reinterpret_cast<DocIntFn>(Procedure("_MergeColumnsShield"))) {
        CallLog << QStringLiteral("_MergeColumnsShield(%1, %2)").arg(doc).arg(rows);
        merge(doc, rows);
    }
}

void ReportLibrary::AddNameShield(int doc, const QString& name)
{
    if (auto addName = reinterpret_cast<DocTextFn>(Procedure("_AddNameShield"))) {
        CallLog << QStringLiteral("_AddNameShield(%1, %2)").arg(doc).arg(quoted(name));
        addName(doc, name.toUtf8().constData());
    }
}

bool ReportLibrary::SaveDocument(int doc, const QString& path, QString* reason)
{
    auto save = reinterpret_cast<SaveDocumentFn>(Procedure("_SaveDocument"));
    if (!save) {
        if (reason)
            *reason = QStringLiteral("в библиотеке отчетов нет процедуры _SaveDocument");
        return false;
    }
    CallLog << QStringLiteral("_SaveDocument(%1, %2)").arg(doc).arg(quoted(path));
    if (save(doc, QFile::encodeName(path).constData()) == 1)
        return true;
    if (reason) {
        auto lastError = reinterpret_cast<LastErrorFn>(Procedure("_LastError"));
        *reason = lastError ? QString::fromUtf8(lastError()) : QString();
        if (reason->isEmpty())
            *reason = QStringLiteral("причина неизвестна");
    }
    return false;
}

void ReportLibrary::VisibleWord(int doc)
{
    if (auto visible = reinterpret_cast<DocFn>(Procedure("_VisibleWord"))) {
        CallLog << QStringLiteral("_VisibleWord(%1)").arg(doc);
        visible(doc);
    }
}

void ReportLibrary::Unload()
{
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
    path_.clear();
    procedures_.clear();
}

int StartDocument(int kind, int rowCount)
{
    QString reason;
    if (!ReportLibrary::Instance().Load(&reason)) {
        Dialogs::MessageBox(QStringLiteral("Не удалось загрузить библиотеку отчетов %1: %2. Документ не создан.")
                                .arg(QLatin1String(kLibraryName), reason),
                            QString(), Dialogs::mbOK, Dialogs::mtError);
        return 0;
    }
    return ReportLibrary::Instance().CreateJournal(kind, rowCount);
}

void WriteFlatRows(int doc, const QStringList& cells, int firstRow, int columns)
{
    ReportLibrary& library = ReportLibrary::Instance();
    if (!library.Has("_Report"))
        return;
    for (int i = 0; i < cells.size(); ++i)
        library.Report(doc, cells[i], firstRow + i / columns, 1 + i % columns);
}

void WriteTitleBlock(int doc, int form)
{
    ReportLibrary& library = ReportLibrary::Instance();
    QStringList stamp;
    OpenProject().AddStampTexts(stamp);
    while (stamp.size() < 5)
        stamp << QString();
    if (!library.Has("_Footers"))
        return;
    int row = library.Footers(doc, stamp[0], form);
    for (int k = 1; k <= 4; ++k)
        library.AReport(doc, stamp[k], row++, 2);
}

QString DocumentFileName(const QString& documentName)
{
    // Characters a file name cannot hold on either of the systems a project
    // travels between; a name of dots alone would leave the folder.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : documentName)
        name += forbidden.contains(c) || c.unicode() < 0x20 ? QChar('_') : c;
    name = name.trimmed();
    if (name.isEmpty() || name.count('.') == name.size())
        name = QStringLiteral("Документ");
    return name + QStringLiteral(".docx");
}

bool SaveAndShowDocument(int doc, const QString& documentName)
{
    ReportLibrary& library = ReportLibrary::Instance();
    QString folder;
    folder = OpenProject().Folder();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString initial = QDir(folder).filePath(DocumentFileName(documentName));
    QString path = Dialogs::SaveFileName(nullptr, QStringLiteral("Сохранить документ"), initial,
                                         QStringLiteral("Документ Word (*.docx)"));
    if (path.isEmpty()) {
        library.VisibleWord(doc);
        return false;
    }
    if (!path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive))
        path += QStringLiteral(".docx");
    QString reason;
    const bool saved = library.SaveDocument(doc, path, &reason);
    library.VisibleWord(doc);
    if (!saved) {
        Dialogs::MessageBox(QStringLiteral("Невозможно сохранить документ «%1»: %2.")
                                .arg(QDir::toNativeSeparators(path), reason),
                            QString(), Dialogs::mbOK, Dialogs::mtError);
        return false;
    }
    Dialogs::OpenDocument(path);
    return true;
}
