#include "widgets/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace FileDialogs {

namespace {

// The columns of Qt's file system model.
enum Column { NameColumn = 0, SizeColumn = 1, KindColumn = 2, DateColumn = 3 };

QString sizeText(qint64 bytes)
{
    // Qt's own text is "1,50 KiB" even in Russian; a Russian desktop says
    // «КБ», and «байт» below a kilobyte.
    const QLocale locale;
    if (bytes < 1024)
        return QStringLiteral("%1 байт").arg(locale.toString(bytes));
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString kindText(const QFileInfo& info)
{
    if (info.isDir())
        return QStringLiteral("Папка");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл %1").arg(suffix);
}

// The dialog's list over Qt's file system model, its sizes, kinds and dates
// in the program's locale (the model writes them in the system's).
class TProgramLanguageModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            return files->isDir(source) ? QString() : sizeText(files->size(source));
        case KindColumn: return kindText(files->fileInfo(source));
        case DateColumn: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default: return QIdentityProxyModel::data(index, role);
        }
    }
};

}  // namespace

void UseProgramLanguage(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The dialog owns its proxy model.
    dialog.setProxyModel(new TProgramLanguageModel(&dialog));
    // Qt sizes the list's columns for its own short texts ("10/29/81
    // 02:02PM"); a Russian date and time is wider and was cut in the middle
    // («14.12.2…6»). The sizes and dates take the room their texts need.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        list->header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    }
}

}  // namespace FileDialogs
