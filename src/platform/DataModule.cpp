/*
 * Keeps one process-wide list of destroy functions beside a log of class names; registering adds
 * to both, and destroying unwinds the list from its end.
 */
#include "platform/DataModule.h"

#include <utility>
#include <vector>

TDataModule::TDataModule(QObject* owner) : QObject(owner) {}

namespace GlobalObjects {
namespace {
struct Entry {
    QString className;
    std::function<void()> destroy;
};
std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}
QStringList& log()
{
    static QStringList names;
    return names;
}
}  // namespace

const QStringList& CreationLog() { return log(); }
void ClearCreationLog() { log().clear(); }

void Register(const QString& className, std::function<void()> destroy)
{
    log().append(className);
    entries().push_back({className, std::move(destroy)});
}

void DestroyAll()
{
    auto& list = entries();
    while (!list.empty()) {
        // Taken off the list before it runs, so a destructor that registers or destroys again
        // meets a consistent list.
        auto entry = std::move(list.back());
        list.pop_back();
        entry.destroy();
    }
    log().clear();
}

}  // namespace GlobalObjects
