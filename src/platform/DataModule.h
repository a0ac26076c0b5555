#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <new>

// The data-module base of the program's single global objects and their
// creation; the windows' base (TForm) is in widgets/Forms.h.
class TDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDataModule(QObject* owner = nullptr);
};

// The global objects are created once, in a fixed order, with the global
// pointer set before the constructor runs (a constructor may reach its own
// global). The order of creation is kept for the destroying pass and for tests.
namespace GlobalObjects {

// Class names in creation order.
const QStringList& CreationLog();
void ClearCreationLog();

// Registers a created object so DestroyAll frees it, last created first.
void Register(const QString& className, std::function<void()> destroy);

// Frees every registered object, last created first, and empties the log.
void DestroyAll();

template <class T>
void Create(T*& reference, const char* className)
{
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        new (memory) T(nullptr);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    Register(QString::fromLatin1(className), [&reference] {
        delete reference;
        reference = nullptr;
    });
}

}  // namespace GlobalObjects

#define KELVORA_CREATE(Global, Class) GlobalObjects::Create<Class>(Global, #Class)
