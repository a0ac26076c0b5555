#pragma once
// An interrupted save put right as the open puts it right before it reads
// the project: the set proven (TForm1::ProveProjectFiles), then put in
// place with its leftovers removed (TForm1::CarryOutRecovery), `tell`
// called with what the user must be told. Returns what was told (empty when
// there was nothing to do); throws EFileError when no whole set is left.
#include "shell/MainForm.h"

#include <QString>

inline QString RecoverInterruptedSave(const QString& fileName, const TForm1::TTell& tell = {})
{
    return TForm1::CarryOutRecovery(fileName, TForm1::ProveProjectFiles(fileName), tell);
}
