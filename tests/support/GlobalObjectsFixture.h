#pragma once
// For window tests that need the program's 45 global objects. Link
// kelvora_app and ${KELVORA_ALL_MODULES}.
#include "GlobalObjects.h"
#include "model/NetworkModel.h"
#include "shell/MainForm.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <functional>

// Creates the global objects over a private runtime tree and registry
// store (set up first: the objects read both while they are created) and
// frees them again, last created first.
class GlobalObjectsFixture {
public:
    // prepare runs on the private runtime before the objects are created
    // (registry values, files a window reads while it is created).
    explicit GlobalObjectsFixture(const std::function<void(TestRuntime&)>& prepare = {})
    {
        if (prepare)
            prepare(Runtime);
        CreateGlobalObjects();
    }
    ~GlobalObjectsFixture() { DestroyGlobalObjects(); }
    GlobalObjectsFixture(const GlobalObjectsFixture&) = delete;
    GlobalObjectsFixture& operator=(const GlobalObjectsFixture&) = delete;

    TestRuntime Runtime;  // constructed before the objects, destroyed after them
};

// The global objects with the main window shown, as the program runs them;
// the network model of an open project goes before the objects.
class MainWindowFixture : public GlobalObjectsFixture {
public:
    explicit MainWindowFixture(const std::function<void(TestRuntime&)>& prepare = {})
        : GlobalObjectsFixture(prepare)
    {
        Form1->show();
        QApplication::processEvents();
    }
    ~MainWindowFixture() { ClearNetworkModel(); }
};
