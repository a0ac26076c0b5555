#pragma once
// A project's files compared across saves: each file's bytes with the save
// stamp taken out (the project file's last record, a packet's SAVESTAMP
// attribute on its root element; the base carries none).
#include "shell/NewProject.h"
#include "support/FolderState.h"

#include <QByteArray>
#include <QMap>
#include <QString>

inline QByteArray WithoutSaveStamp(QByteArray bytes)
{
    const QByteArray stamp = ProjectFile::SaveStampOf(bytes);
    if (!stamp.isEmpty())
        bytes.chop(ProjectFile::RecordSize);
    const QByteArray key = " SAVESTAMP=\"";
    const qsizetype at = bytes.indexOf(key);
    if (at >= 0)
        bytes.remove(at, bytes.indexOf('"', at + key.size()) + 1 - at);
    return bytes;
}

// Every file of the folder (FolderState) without its save stamp.
inline QMap<QString, QByteArray> FolderWithoutSaveStamps(const QString& folder)
{
    QMap<QString, QByteArray> files = FolderState(folder);
    for (QByteArray& bytes : files)
        bytes = WithoutSaveStamp(bytes);
    return files;
}
