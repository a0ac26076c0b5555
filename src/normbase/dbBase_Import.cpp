// "Импорт оборудования" of the normative-base window: the foreign base
// chosen, checked and bound read-only, its tree built in the import window,
// the window shown modally and the binding ended when it closes.
#include "normbase/dbBase.h"

#include "data/MainBaseData.h"
#include "normbase/ImportBases.h"
#include "normbase/ImportForm.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kCannotConnect = QStringLiteral("Невозможно подключить базу данных.");

void RefuseImport(const QString& reason)
{
    Dialogs::MessageBox(kCannotConnect + QLatin1Char('\n') + reason, QString(), Dialogs::mbOK, Dialogs::mtNone);
}
}  // namespace

void TFormBase::N5Click()
{
    const QString folder = AppPaths::ProgramFolder();
    QDir::setCurrent(folder);
    const QString path = Dialogs::OpenFileName(this, QString(), folder + QStringLiteral("Base"),
                                               QStringLiteral("Access (.*mdb)|*mdb|All (*.*)|*.*"));
    if (path.isEmpty())
        return;
    if (!MainData || !MainData->Database1->Connected()) {
        RefuseImport(QStringLiteral("Нормативная база данных не подключена."));
        return;
    }
    // The base name: the file name less its last four characters (".mdb").
    QString name = QFileInfo(path).fileName();
    name.chop(4);
    QString refusal;
    if (!ImportBaseData->ConnectImportBase(path, name, refusal)) {
        RefuseImport(refusal);
        return;
    }
    // Building the foreign tree passes through the tables of that base: the
    // normative record in hand stays the current one.
    const int currentId = CurrentId;
    const QString currentTable = CurrentTableName;
    try {
        BuildBaseTree(ImportBaseData->Table1, ImportBaseForm->TreeView1);
    } catch (const std::exception& e) {
        CurrentId = currentId;
        CurrentTableName = currentTable;
        ImportBaseForm->FormClose();
        RefuseImport(QString::fromUtf8(e.what()));
        return;
    }
    CurrentId = currentId;
    CurrentTableName = currentTable;
    ImportBaseForm->SetCaption(QStringLiteral("База Данных оборудования (") + name + QLatin1Char(')'));
    ImportBaseForm->cxVerticalGrid1->ClearRows();
    ImportBaseForm->ShowModal();
    // However the window was closed, the binding ends with it.
    ImportBaseForm->FormClose();
}
