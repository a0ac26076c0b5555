#include "platform/Registry.h"

#include "platform/Messages.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <unistd.h>

// The store is an INI file in the dialect of Qt's settings (sections, keys
// with '\' for '/', %XX escapes, quoted values with backslash escapes), so
// that stores written by earlier versions read as they are. It is read and
// written here rather than through QSettings: QSettings writes its file
// through a buffered save file whose failed last write is not checked, so a
// full disk or an I/O error put an empty store in place and reported
// nothing. Every write goes through SafeFile: a staged file, every write
// and its sync checked, the staged file read back and compared before it is
// renamed over the store.
namespace {

// A key exists while this marker value is under it: the store itself has
// no empty groups.
const QString kKeyMarker = QStringLiteral(".key");

// The whole store: "group/subgroup/name" -> value.
using TStore = QMap<QString, QString>;

QString& storeFile()
{
    static QString path;
    return path;
}

int gWrites = 0;
int gEndAfterWrite = 0;
// A read of the store failed in this run: nothing is written to it again
// until the next run (what the program decided from a failed read would
// replace what the file holds), and the user has been told.
bool gUnreadable = false;

QString storePath()
{
    if (!storeFile().isEmpty())
        return storeFile();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kelvora/Kelvora.ini");
}

// --- The INI dialect ---

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A key or section name: '\' separates groups, %XX and %UXXXX are
// characters.
QString unescapedKey(const QByteArray& text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            key += '/';
        } else if (c == '%' && i + 5 < text.size() && text[i + 1] == 'U') {
            int value = 0;
            bool ok = true;
            for (int k = 2; k < 6 && ok; ++k) {
                const int h = hexValue(text[i + k]);
                ok = h >= 0;
                value = value * 16 + h;
            }
            if (!ok) {
                key += '%';
                continue;
            }
            key += QChar(char16_t(value));
            i += 5;
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            key += QChar(char16_t(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            // Bytes outside ASCII: UTF-8 text of the key.
            qsizetype j = i + 1;
            while (j < text.size() && text[j] != '\\' && text[j] != '%')
                ++j;
            key += QString::fromUtf8(text.mid(i, j - i));
            i = j - 1;
        }
    }
    return key;
}

QByteArray escapedKey(const QString& key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/')
            out += '\\';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                 || c == '.')
            out += char(c);
        else if (c <= 0xFF)
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

// A value: quoted parts, backslash escapes, spaces around unquoted text
// dropped; unquoted commas separate the items of a list (kept here as the
// text they were). A value that begins with '@' is a typed value, "@@" a
// text beginning with '@'.
QString unescapedValue(const QByteArray& text)
{
    QString value;
    QByteArray run;  // UTF-8 bytes not yet decoded
    auto flush = [&] {
        value += QString::fromUtf8(run);
        run.clear();
    };
    bool quoted = false;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    qsizetype keepTo = 0;  // the value's length that trailing spaces may not cut
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            flush();
            quoted = !quoted;
            keepTo = value.size();
            continue;
        }
        if (c != '\\') {
            run += c;
            continue;
        }
        flush();
        if (++i >= text.size())
            break;
        const char e = text[i];
        static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        bool done = false;
        for (const auto& code : codes)
            if (e == code[0]) {
                value += QLatin1Char(code[1]);
                done = true;
                break;
            }
        if (done) {
        } else if (e == 'x') {
            char32_t v = 0;
            while (i + 1 < text.size() && hexValue(text[i + 1]) >= 0)
                v = v * 16 + char32_t(hexValue(text[++i]));
            value += QString::fromUcs4(&v, 1);
        } else if (e >= '0' && e <= '7') {
            char32_t v = char32_t(e - '0');
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7')
                v = v * 8 + char32_t(text[++i] - '0');
            value += QString::fromUcs4(&v, 1);
        }
        keepTo = value.size();
    }
    flush();
    // Spaces after the last quoted or escaped character are the line's, not
    // the value's.
    while (value.size() > keepTo && (value.endsWith(' ') || value.endsWith('\t')))
        value.chop(1);
    if (value.startsWith(QLatin1String("@@")))
        return value.mid(1);
    if (value.startsWith(QLatin1String("@String(")) && value.endsWith(')'))
        return value.mid(8, value.size() - 9);
    return value;
}

QByteArray escapedValue(const QString& text)
{
    const QString value = text.startsWith('@') ? '@' + text : text;
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // A hex digit after a \x escape would be read as part of it.
        if (escapeNextIfHex && c < 0x80 && hexValue(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0': out += "\\0"; escapeNextIfHex = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || c == 0x7F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHex = true;
            } else {
                out += QString(qc).toUtf8();
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

// A store that does not read as one: not a section, a "name=value" line,
// a comment or an empty line (a file cut inside a line, or written over
// with other bytes, zeros among them).
class EUnparsableStore : public EFileError {
public:
    using EFileError::EFileError;
};

// Read as Qt's settings read a store: a UTF-8 byte-order mark at its start
// and comment lines are passed over, lines end at "\n", "\r\n" or "\r",
// and a line of text that is no section and no "name=value" (a stray line,
// written by hand) is passed over too. What says the file is damaged
// refuses it: a zero byte or another control character, a section not
// closed, a value without a name, or a stray line at the very end with no
// line end (a file cut short inside a line).
TStore parseStore(QByteArray bytes)
{
    TStore store;
    QString section;
    int number = 0;
    auto refuse = [&number] {
        throw EUnparsableStore(QStringLiteral("строка %1 не является строкой файла настроек.").arg(number));
    };
    if (bytes.contains('\0'))
        throw EUnparsableStore(QStringLiteral("в нем есть нулевые байты."));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray line : lines) {
        ++number;
        const bool last = number == lines.size();
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        for (const char c : line)
            if (uchar(c) < 0x20 && c != '\t')
                refuse();
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            if (end < 0)
                refuse();
            section = unescapedKey(line.mid(1, end - 1).trimmed());
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (section == QLatin1String("%General"))
                section = QStringLiteral("General");
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) {
            if (last)
                refuse();
            continue;
        }
        const QString name = eq == 0 ? QString() : unescapedKey(line.left(eq).trimmed());
        if (name.isEmpty())
            refuse();
        store.insert(section.isEmpty() ? name : section + '/' + name, unescapedValue(line.mid(eq + 1)));
    }
    return store;
}

QByteArray composeStore(const TStore& store)
{
    QMap<QString, QList<QPair<QString, QString>>> sections;
    for (auto it = store.cbegin(); it != store.cend(); ++it) {
        const qsizetype slash = it.key().indexOf('/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section].append({name, it.value()});
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        const QString& section = it.key();
        if (section.isEmpty())
            out += "[General]\n";
        else if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            out += "[%General]\n";
        else
            out += '[' + escapedKey(section) + "]\n";
        for (const auto& [name, value] : it.value())
            out += escapedKey(name) + '=' + escapedValue(value) + '\n';
    }
    return out;
}

// --- Reading and writing the file ---

// The first failed read of a run: the user is told once, naming the file,
// and the store is not written again in this run.
void storeNotRead(const EFileError& e)
{
    if (gUnreadable)
        return;
    gUnreadable = true;
    const bool unparsable = dynamic_cast<const EUnparsableStore*>(&e) != nullptr;
    const QString reason = unparsable ? QStringLiteral("Файл настроек программы \"%1\" поврежден: %2").arg(storePath(), e.Message())
                                      : e.Message();
    Messages::MessageBox(QStringLiteral("Файл настроек программы \"%1\" не удалось прочитать. %2 Программа работает с "
                                        "тем, что из него прочитано, и с настройками по умолчанию; до следующего "
                                        "запуска файл настроек не изменяется.")
                             .arg(storePath(), reason),
                         QString(), Messages::mbOK, Messages::mtWarning);
}

// The store as its file holds it; a missing file is an empty store. A file
// that cannot be read whole and as a store (a read error, a short read, an
// unparsable file) reads as an empty store, and from then on the run
// writes nothing to it (`readable` false).
TStore loadStore(bool* readable = nullptr)
{
    try {
        TStore store = parseStore(SafeFile::ReadWholeRegularFile(storePath()));
        if (readable)
            *readable = !gUnreadable;
        return store;
    } catch (const SafeFile::EFileMissing&) {
        if (readable)
            *readable = !gUnreadable;
        return TStore();
    } catch (const EFileError& e) {
        storeNotRead(e);
        if (readable)
            *readable = false;
        return TStore();
    }
}

[[noreturn]] void writeFailed(const QString& what, const QString& reason)
{
    throw ERegistryException(QStringLiteral("Не удалось сохранить настройки программы (%1). %2 Прежние настройки "
                                            "остались в файле без изменений.")
                                 .arg(what, reason));
}

// The whole store as a new file beside the old one, read back and compared
// before it is renamed over it: whatever fails, the old file stays.
void writeStore(const TStore& store, const QString& what)
{
    const QString path = storePath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        writeFailed(what, QStringLiteral("Папка настроек \"%1\" не создана.").arg(folder));
    const QByteArray bytes = composeStore(store);
    try {
        SafeFile::TFileSetWriter set;
        SafeFile::TStagedFile& staged = set.Stage(path);
        staged.Write(bytes);
        staged.Finish();
        const QByteArray back = SafeFile::ReadRegularFile(staged.Path(), false);
        if (back != bytes || parseStore(back) != store)
            writeFailed(what, QStringLiteral("Файл настроек \"%1\" прочитан не таким, каким записан.").arg(path));
        set.Commit();
    } catch (const EFileError& e) {
        writeFailed(what, e.Message());
    }
    if (++gWrites == gEndAfterWrite)
        ::_exit(0);
}

QString groupOf(const QString& key)
{
    QString g = key;
    g.replace('\\', '/');
    const QStringList parts = g.split('/', Qt::SkipEmptyParts);
    return parts.join('/');
}

bool groupExists(const TStore& s, const QString& group)
{
    return !group.isEmpty() && s.contains(group + '/' + kKeyMarker);
}

// Every key under a group.
QStringList keysUnder(const TStore& s, const QString& group)
{
    QStringList keys;
    const QString prefix = group + '/';
    for (auto it = s.lowerBound(prefix); it != s.cend() && it.key().startsWith(prefix); ++it)
        keys << it.key();
    return keys;
}

// Creating a key creates its parents, as the registry does: the marker of
// each.
QStringList markersOf(const QString& group)
{
    QStringList markers;
    QString path;
    for (const QString& part : group.split('/')) {
        path = path.isEmpty() ? part : path + '/' + part;
        markers.append(path + '/' + kKeyMarker);
    }
    return markers;
}

QString describedValue(const QString& group, const QString& name)
{
    QString key = group;
    key.replace('/', '\\');
    return name.isEmpty() ? QStringLiteral("раздел «%1»").arg(key) : QStringLiteral("значение «%1» раздела «%2»").arg(name, key);
}

// A change: the store read, changed, written whole. A change that leaves
// the store as it is (the recent list or the base key written again as
// they stand, at every start) writes nothing: each write syncs the file
// and its folder.
template <typename Change>
void changeStore(const QString& what, Change change)
{
    bool readable = false;
    const TStore before = loadStore(&readable);
    if (!readable)
        return;
    TStore store = before;
    change(store);
    if (store != before)
        writeStore(store, what);
}

}  // namespace

void TRegistry::UseStoreFile(const QString& path)
{
    storeFile() = path;
    gUnreadable = false;
}

bool TRegistry::StoreUnreadable() { return gUnreadable; }

QString TRegistry::StoreFile() { return storePath(); }

void TRegistry::EndAfterWrite(int n)
{
    gWrites = 0;
    gEndAfterWrite = n;
}

int TRegistry::WritesMade() { return gWrites; }

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString group = groupOf(key);
    if (group.isEmpty())
        return false;
    if (!groupExists(loadStore(), group)) {
        if (!canCreate)
            return false;
        changeStore(describedValue(group, QString()), [&](TStore& s) {
            for (const QString& marker : markersOf(group))
                s.insert(marker, QStringLiteral("true"));
        });
    }
    current_ = group;
    open_ = true;
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
    open_ = false;
}

bool TRegistry::KeyExists(const QString& key) const
{
    return groupExists(loadStore(), groupOf(key));
}

bool TRegistry::DeleteKey(const QString& key)
{
    const QString group = groupOf(key);
    if (!groupExists(loadStore(), group))
        return false;
    changeStore(describedValue(group, QString()), [&](TStore& s) {
        for (const QString& k : keysUnder(s, group))
            s.remove(k);
    });
    if (open_ && (current_ == group || current_.startsWith(group + '/')))
        CloseKey();
    return true;
}

QStringList TRegistry::GetValueNames() const
{
    if (!open_)
        return {};
    QStringList names;
    for (const QString& key : keysUnder(loadStore(), current_)) {
        const QString name = key.mid(current_.size() + 1);
        if (!name.contains('/') && name != kKeyMarker)
            names << name;
    }
    return names;
}

bool TRegistry::ValueExists(const QString& name) const
{
    if (!open_ || name == kKeyMarker)
        return false;
    return loadStore().contains(current_ + '/' + name);
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!open_ || name == kKeyMarker)
        return QString();
    return loadStore().value(current_ + '/' + name);
}

bool TRegistry::ReadBool(const QString& name) const
{
    const QString value = ReadString(name).trimmed();
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value.toInt() != 0;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    if (!open_ || name == kKeyMarker)
        return;
    changeStore(describedValue(current_, name), [&](TStore& s) { s.insert(current_ + '/' + name, value); });
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    WriteString(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name))
        return false;
    changeStore(describedValue(current_, name), [&](TStore& s) { s.remove(current_ + '/' + name); });
    return true;
}

void TRegistry::WriteKey(const QString& key, const QList<QPair<QString, QString>>& values, bool replace)
{
    const QString group = groupOf(key);
    if (group.isEmpty())
        return;
    changeStore(describedValue(group, QString()), [&](TStore& s) {
        if (replace)
            for (const QString& k : keysUnder(s, group))
                s.remove(k);
        for (const QString& marker : markersOf(group))
            s.insert(marker, QStringLiteral("true"));
        for (const auto& [name, value] : values)
            if (name != kKeyMarker)
                s.insert(group + '/' + name, value);
    });
}

bool TRegistry::KeyHolds(const QString& key, const QStringList& names) const
{
    const TStore s = loadStore();
    const QString group = groupOf(key);
    if (!groupExists(s, group))
        return false;
    for (const QString& name : names)
        if (name == kKeyMarker || s.value(group + '/' + name).isEmpty())
            return false;
    return true;
}

bool TRegistry::KeyHoldsValues(const QString& key, const QList<QPair<QString, QString>>& values) const
{
    const TStore s = loadStore();
    const QString group = groupOf(key);
    if (!groupExists(s, group))
        return false;
    for (const auto& [name, value] : values)
        if (!s.contains(group + '/' + name) || s.value(group + '/' + name) != value)
            return false;
    return true;
}
