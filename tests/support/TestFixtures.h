#pragma once
#include <QString>

// A file of a test folder's fixtures (tests/<folder>/fixtures/<name>). The
// folder's place is compiled into one unit of the test support alone, so the
// test units themselves name no path of the checkout and a build of another
// clone reuses their cached objects.
QString FixturePath(const char* folder, const QString& name);
