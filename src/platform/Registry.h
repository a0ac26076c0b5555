#pragma once
#include "platform/Exceptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A write of the settings store that did not reach its file.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The per-user keys and values of the program (recent projects, first
// start, normative-base path), kept with Qt's settings store. Key paths are
// written as the program names them ("Software\\Kelvora12\\Files1"); value
// names are texts; values are strings, or a bool stored as 0 or 1.
// Every change is written to the store's file at once, the whole store as
// a new file (SafeFile: every write and its sync checked, the new file read
// back and compared) renamed over the old one; a change the file did not
// take (a folder or file that cannot be written, a full disk, an I/O error)
// throws ERegistryException naming the value and the reason, the old file
// left as it was. A change that leaves the store as it is writes nothing.
// A store that cannot be read (a read error, a short read, a file that is
// no store) is never written over: the first failed read of a run tells
// the user once, naming the file, reads as an empty store, and every
// change after it in that run is left unwritten (StoreUnreadable). The
// file is an INI file in the dialect of Qt's settings.
class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens a key; with canCreate a missing key is created (a creation the
    // store's file did not take throws), otherwise a missing key is not
    // opened and false is returned.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    // Deletes a key with every value and subkey under it.
    bool DeleteKey(const QString& key);

    // The open key's value names (without order).
    QStringList GetValueNames() const;
    bool ValueExists(const QString& name) const;
    // A missing value reads as the empty text, or false.
    QString ReadString(const QString& name) const;
    bool ReadBool(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    void WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);

    // Writes a key with its values in one write of the store's file: whole
    // or not at all. The key is created (with its parents) when missing;
    // with replace, its old values and subkeys go in the same write.
    void WriteKey(const QString& key, const QList<QPair<QString, QString>>& values, bool replace);
    // A key that exists with every one of these values, none empty.
    bool KeyHolds(const QString& key, const QStringList& names) const;
    // A key that exists with each of these values exactly as given, read
    // from the store's file now (a write checked after the fact).
    bool KeyHoldsValues(const QString& key, const QList<QPair<QString, QString>>& values) const;

    // Points every TRegistry at a settings file (tests use a temporary one);
    // an empty path returns to the user's own store. A new run of the
    // store: none of its reads has failed yet.
    static void UseStoreFile(const QString& path);
    // A read of the store failed in this run: the user has been told, and
    // no change is written to it until the next run.
    static bool StoreUnreadable();
    // The store's file in use.
    static QString StoreFile();
    // Tests: the process ends (_exit(0)) right after the store's file took
    // its n-th write counted from this call (0: never).
    static void EndAfterWrite(int n);
    static int WritesMade();

private:
    QString current_;  // open key as a settings group ("Software/Kelvora12/Files1"), or empty
    bool open_ = false;
};
