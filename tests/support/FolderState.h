#pragma once

// What a folder holds, to compare before and after a fault: every name with
// its bytes (a regular file) or "<other>" (anything else), hidden and
// special entries included.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

inline QMap<QString, QByteArray> FolderState(const QString& folder)
{
    QMap<QString, QByteArray> state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        state[info.fileName()] = info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<other>");
    }
    return state;
}
