#include "platform/Registry.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QVariant>

#include <memory>

#include <unistd.h>

namespace {
// A key exists while this marker value is under it: the settings store
// itself has no empty groups.
const QString kKeyMarker = QStringLiteral(".key");

QString& storeFile()
{
    static QString path;
    return path;
}

int gWrites = 0;
int gEndAfterWrite = 0;

std::unique_ptr<QSettings> openStore()
{
    if (!storeFile().isEmpty())
        return std::make_unique<QSettings>(storeFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvora"), QStringLiteral("Kelvora"));
}

QString groupOf(const QString& key)
{
    QString g = key;
    g.replace('\\', '/');
    const QStringList parts = g.split('/', Qt::SkipEmptyParts);
    return parts.join('/');
}

bool groupExists(QSettings& s, const QString& group)
{
    return !group.isEmpty() && s.contains(group + '/' + kKeyMarker);
}

// The values a change is about to overwrite or remove (none for a key that
// had none).
using TKeyValues = QList<QPair<QString, QVariant>>;

TKeyValues valuesOf(QSettings& s, const QStringList& keys)
{
    TKeyValues values;
    for (const QString& key : keys)
        values.append({key, s.contains(key) ? s.value(key) : QVariant()});
    return values;
}

// Every key under a group, with the group's path.
QStringList keysUnder(QSettings& s, const QString& group)
{
    s.beginGroup(group);
    QStringList keys = s.allKeys();
    s.endGroup();
    for (QString& key : keys)
        key = group + '/' + key;
    return keys;
}

// Writes the store's changes to its file. When the file did not take them,
// the values the change replaced are put back, so that the run goes on
// reading what the file holds (the store keeps unwritten changes for the
// whole process otherwise), and the caller is told.
void syncOrThrow(QSettings& s, const TKeyValues& before, const QString& what)
{
    // The store writes a new file beside its own and renames it over it.
    s.sync();
    if (s.status() == QSettings::NoError) {
        if (++gWrites == gEndAfterWrite)
            ::_exit(0);
        return;
    }
    const bool damaged = s.status() == QSettings::FormatError;
    for (const auto& [key, value] : before) {
        if (value.isValid())
            s.setValue(key, value);
        else
            s.remove(key);
    }
    const QString reason = damaged ? QStringLiteral("файл настроек «%1» поврежден.")
                                   : QStringLiteral("файл настроек «%1» недоступен для записи или на диске нет места.");
    throw ERegistryException(QStringLiteral("Не удалось сохранить настройки программы (%1): ").arg(what)
                             + reason.arg(s.fileName()));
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
}  // namespace

void TRegistry::UseStoreFile(const QString& path) { storeFile() = path; }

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
    auto s = openStore();
    const QString group = groupOf(key);
    if (group.isEmpty())
        return false;
    if (!groupExists(*s, group)) {
        if (!canCreate)
            return false;
        const QStringList markers = markersOf(group);
        const TKeyValues before = valuesOf(*s, markers);
        for (const QString& marker : markers)
            s->setValue(marker, true);
        syncOrThrow(*s, before, describedValue(group, QString()));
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
    auto s = openStore();
    return groupExists(*s, groupOf(key));
}

bool TRegistry::DeleteKey(const QString& key)
{
    auto s = openStore();
    const QString group = groupOf(key);
    if (!groupExists(*s, group))
        return false;
    const TKeyValues before = valuesOf(*s, keysUnder(*s, group));
    s->remove(group);
    syncOrThrow(*s, before, describedValue(group, QString()));
    if (open_ && (current_ == group || current_.startsWith(group + '/')))
        CloseKey();
    return true;
}

QStringList TRegistry::GetValueNames() const
{
    if (!open_)
        return {};
    auto s = openStore();
    s->beginGroup(current_);
    QStringList names = s->childKeys();
    names.removeAll(kKeyMarker);
    return names;
}

bool TRegistry::ValueExists(const QString& name) const
{
    if (!open_ || name == kKeyMarker)
        return false;
    auto s = openStore();
    return s->contains(current_ + '/' + name);
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!ValueExists(name))
        return QString();
    auto s = openStore();
    return s->value(current_ + '/' + name).toString();
}

bool TRegistry::ReadBool(const QString& name) const
{
    if (!ValueExists(name))
        return false;
    auto s = openStore();
    return s->value(current_ + '/' + name).toInt() != 0;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    if (!open_ || name == kKeyMarker)
        return;
    auto s = openStore();
    const TKeyValues before = valuesOf(*s, {current_ + '/' + name});
    s->setValue(current_ + '/' + name, value);
    syncOrThrow(*s, before, describedValue(current_, name));
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    if (!open_ || name == kKeyMarker)
        return;
    auto s = openStore();
    const TKeyValues before = valuesOf(*s, {current_ + '/' + name});
    s->setValue(current_ + '/' + name, value ? 1 : 0);
    syncOrThrow(*s, before, describedValue(current_, name));
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name))
        return false;
    auto s = openStore();
    const TKeyValues before = valuesOf(*s, {current_ + '/' + name});
    s->remove(current_ + '/' + name);
    syncOrThrow(*s, before, describedValue(current_, name));
    return true;
}

void TRegistry::WriteKey(const QString& key, const QList<QPair<QString, QString>>& values, bool replace)
{
    auto s = openStore();
    const QString group = groupOf(key);
    if (group.isEmpty())
        return;
    QStringList keys = markersOf(group);
    if (replace)
        keys += keysUnder(*s, group);
    for (const auto& [name, value] : values)
        keys.append(group + '/' + name);
    const TKeyValues before = valuesOf(*s, keys);
    if (replace)
        s->remove(group);
    for (const QString& marker : markersOf(group))
        s->setValue(marker, true);
    for (const auto& [name, value] : values)
        if (name != kKeyMarker)
            s->setValue(group + '/' + name, value);
    syncOrThrow(*s, before, describedValue(group, QString()));
}

bool TRegistry::KeyHolds(const QString& key, const QStringList& names) const
{
    auto s = openStore();
    const QString group = groupOf(key);
    if (!groupExists(*s, group))
        return false;
    for (const QString& name : names)
        if (name == kKeyMarker || s->value(group + '/' + name).toString().isEmpty())
            return false;
    return true;
}
