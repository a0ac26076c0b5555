#pragma once
#include <QString>

// The program's folder: the runtime tree (Data/, Base/, KiRTMBase/,
// ReferenceBook/, Projects/, Help/) lies beside the executable.
// Every path under it is built in full from this one function.
namespace AppPaths {

// The program's folder with a trailing '/'.
QString ProgramFolder();

// Points the program's folder elsewhere (tests use a temporary copy).
// An empty path returns to the executable's folder.
void SetProgramFolder(const QString& folder);

// ProgramFolder() + relative, with '\' of stored Windows-style names read as '/'.
QString InProgramFolder(const QString& relative);

}  // namespace AppPaths
