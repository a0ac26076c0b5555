#include "platform/Registry.h"

#include <QSettings>

#include <memory>

namespace {
// A key exists while this marker value is under it: the settings store
// itself has no empty groups.
const QString kKeyMarker = QStringLiteral(".key");

QString& storeFile()
{
    static QString path;
    return path;
}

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
}  // namespace

void TRegistry::UseStoreFile(const QString& path) { storeFile() = path; }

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
        // Creating a key creates its parents, as the registry does.
        const QStringList parts = group.split('/');
        QString path;
        for (const QString& part : parts) {
            path = path.isEmpty() ? part : path + '/' + part;
            s->setValue(path + '/' + kKeyMarker, true);
        }
        s->sync();
        if (s->status() != QSettings::NoError)
            return false;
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
    s->remove(group);
    s->sync();
    if (open_ && (current_ == group || current_.startsWith(group + '/')))
        CloseKey();
    return s->status() == QSettings::NoError;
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
    s->setValue(current_ + '/' + name, value);
    s->sync();
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    if (!open_ || name == kKeyMarker)
        return;
    auto s = openStore();
    s->setValue(current_ + '/' + name, value ? 1 : 0);
    s->sync();
}

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name))
        return false;
    auto s = openStore();
    s->remove(current_ + '/' + name);
    s->sync();
    return true;
}
