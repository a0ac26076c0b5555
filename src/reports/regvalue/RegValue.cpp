// The exported procedures: a table of documents addressed by integer handles.
#include "RegValue.h"

#include "RegValue_Document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

using regvalue::Document;

namespace {

// Rows and title-block rows beyond this are refused: a wrong number must not
// make the library take all memory.
constexpr int kMaxRows = 1000000;
constexpr int kStampRows = 5;
constexpr int kStampColumns = 5;
constexpr int kFirstSignatureRow = 2;

std::map<int, std::unique_ptr<Document>>& documents()
{
    static std::map<int, std::unique_ptr<Document>> all;
    return all;
}

std::string& lastError()
{
    static std::string text;
    return text;
}

Document* find(int doc)
{
    auto it = documents().find(doc);
    return it == documents().end() ? nullptr : it->second.get();
}

void put(std::vector<regvalue::Row>& rows, int columns, const char* text, int row, int col)
{
    if (!text || row < 1 || col < 1 || col > columns || row > kMaxRows)
        return;
    if (int(rows.size()) < row)
        rows.resize(row);
    regvalue::Row& cells = rows[row - 1];
    if (int(cells.size()) < columns)
        cells.resize(columns);
    cells[col - 1] = regvalue::CleanText(text);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reasonOf(int error, const std::string& path)
{
    switch (error) {
    case EACCES:
    case EPERM: return "нет права на запись в папку «" + folderOf(path) + "»";
    case ENOENT:
    case ENOTDIR: return "папка «" + folderOf(path) + "» не существует";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "исчерпана дисковая квота";
    case EFBIG: return "файл слишком велик для диска";
    case EIO: return "ошибка ввода-вывода диска";
    case EROFS: return "диск доступен только для чтения";
    case EISDIR: return "это имя папки";
    case ENAMETOOLONG: return "имя файла слишком длинное";
    default: return "системная ошибка " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

// Writes every byte or tells why not; a write that takes nothing counts as a
// full disk.
bool writeAll(int fd, const std::string& bytes, int& error)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Writes the bytes to a new file beside path (created new: no file or link
// of that name is used), puts them on the disk and renames the file over
// path; on any failure the temporary file goes and path is as it was. The
// rename is the point of no return: a folder that then fails to reach the
// disk leaves the new document in place, and the save counts as done.
bool writeReplacing(const std::string& path, const std::string& bytes, std::string& reason)
{
    std::string temp = folderOf(path) + "/.regvalue-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        reason = reasonOf(errno, path);
        return false;
    }
    int error = 0;
    const bool written = fchmod(fd, 0644) == 0 && writeAll(fd, bytes, error) && fsync(fd) == 0;
    if (!written && error == 0)
        error = errno;
    const bool closed = close(fd) == 0;
    if (written && !closed)
        error = errno;
    if (written && closed && std::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        reason = reasonOf(error, path);
        unlink(temp.c_str());
        return false;
    }
    const int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

}  // namespace

extern "C" {

int _CreateJournal(int kind, int rowCount)
{
    const regvalue::KindLayout* layout = regvalue::LayoutOf(kind);
    if (!layout)
        return 0;
    static int next = 0;
    auto doc = std::make_unique<Document>();
    doc->kind = kind;
    doc->layout = layout;
    doc->announcedRows = rowCount < 0 ? 0 : rowCount > kMaxRows ? kMaxRows : rowCount;
    doc->cells.reserve(size_t(doc->HeadingRows() + doc->announcedRows));
    const int handle = ++next;
    documents()[handle] = std::move(doc);
    return handle;
}

void _Report(int doc, const char* text, int row, int col)
{
    if (Document* d = find(doc))
        put(d->cells, d->Columns(), text, row, col);
}

void _MergeColumns(int doc, int row, int /*kind*/)
{
    Document* d = find(doc);
    if (d && row >= 1 && row <= kMaxRows)
        d->mergedRows.insert(row);
}

void _AddHeaders(int doc)
{
    if (Document* d = find(doc))
        d->headings = true;
}

int _Footers(int doc, const char* designation, int /*form*/)
{
    Document* d = find(doc);
    if (!d)
        return 0;
    d->titleBlock = true;
    if (designation)
        d->designation = regvalue::CleanText(designation);
    if (int(d->stamp.size()) < kStampRows)
        d->stamp.resize(kStampRows);
    return kFirstSignatureRow;
}

void _AReport(int doc, const char* text, int row, int col)
{
    if (Document* d = find(doc))
        put(d->stamp, kStampColumns, text, row, col);
}

void _MergeColumnsShield(int doc, int rows)
{
    Document* d = find(doc);
    if (d && rows >= 1)
        d->shieldMergeRows = rows > kMaxRows ? kMaxRows : rows;
}

void _AddNameShield(int doc, const char* name)
{
    Document* d = find(doc);
    if (d && name)
        d->shieldName = regvalue::CleanText(name);
}

int _SaveDocument(int doc, const char* path)
{
    lastError().clear();
    const Document* d = find(doc);
    if (!d) {
        lastError() = "документ уже закрыт или не создан";
        return 0;
    }
    if (!path || !*path) {
        lastError() = "не указано имя файла";
        return 0;
    }
    std::string package;
    std::string reason;
    if (!regvalue::BuildPackage(*d, package, reason) || !writeReplacing(path, package, reason)) {
        lastError() = reason;
        return 0;
    }
    return 1;
}

void _VisibleWord(int doc)
{
    documents().erase(doc);
}

const char* _LastError(void)
{
    return lastError().c_str();
}

}
