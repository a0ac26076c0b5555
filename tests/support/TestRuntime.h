#pragma once
#include <QString>
#include <QTemporaryDir>

// A private copy of the program's runtime tree for one test: the program's
// folder points at it while the object lives, so nothing a test does
// touches the built tree or another test.
class TestRuntime {
public:
    TestRuntime();
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    // The temporary program folder, with a trailing '/'.
    QString Folder() const;
    // Full path of a file under the temporary program folder.
    QString Path(const QString& relative) const;
    bool IsValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// Copies a folder tree; returns false when anything could not be copied.
bool CopyTree(const QString& from, const QString& to);
