// "OK" of the switchboard installation wizard: everything is checked before
// anything is written; then a trunk board's cable (rows, bill of materials,
// cable journal), the scheme, the model read again from the rows, the modified
// mark, and the run is kept.
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"

#include "boards/Shields.h"
#include "calc/LineCableWriter.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/TypedNumber.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"


using namespace ModelRows;

namespace {

const QString kNotInstalled = QStringLiteral("\nЩит не установлен: исправьте данные или нажмите \"Отмена\".");


void refuse(const QString& reason)
{
    Dialogs::MessageBox(reason + kNotInstalled, QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
}

}  // namespace

void TAMasterShield::Button1Click()
{
    table()->OpenIfClosed();
    const int shieldId = restore_.PlacedId;
    if (restore_.Held && shieldId != 0 && Equipment->ShieldPlaced) {
        if (!RequiredRowsFilled())
            return;
        QString wireTable;
        int wireId = 0;
        bool trunk = false;
        if (!InstallationChecked(shieldId, trunk, wireTable, wireId))
            return;
        if (trunk)
            LineCableWriter::PutOnPlacedMember(shieldId, {wireTable, wireId});
        ShieldsForm->RedrawScheme(100, 100 / 20, QString());
        // The board's object, its inputs' feeds and its trunk's flags as
        // an open reads them from the rows just written.
        RereadNetworkModel();
        MarkProjectModified();
    }
    // Without a board there is nothing to keep and the project stays as it was.
    ClosedByOk = true;
    runKept_ = true;
    if (AdjustmentParameter && AdjustmentParameter->isVisible())
        AdjustmentParameter->close();
    close();
}

bool TAMasterShield::RequiredRowsFilled() const
{
    // Each row missing is told by its caption, so "OK" never does nothing
    // without a word; the length is read as its row reads a typed one.
    for (const QString& caption : {MasterShieldCaption::Input1, MasterShieldCaption::Input2,
                                   MasterShieldCaption::Name, MasterShieldCaption::Length}) {
        auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption));
        if (row == nullptr)
            continue;
        const QString value = row->HasValue() ? row->Value() : QString();
        if (caption == MasterShieldCaption::Length) {
            const TTypedNumber length = ReadTypedNumber(row->Caption(), value, RowNumber(row));
            if (!length.value) {
                refuse(length.refusal);
                return false;
            }
        } else if (value.trimmed().isEmpty()) {
            refuse(QStringLiteral("«%1»: значение не задано.").arg(row->Caption()));
            return false;
        }
    }
    return true;
}

bool TAMasterShield::InstallationChecked(int shieldId, bool& trunk, QString& wireTable, int& wireId)
{
    if (!FindShield(shieldId)) {
        refuse(QStringLiteral("Щит не найден в модели сети проекта."));
        return false;
    }
    if (!locateRow(shieldId)) {
        refuse(QStringLiteral("Строка щита не найдена в данных проекта."));
        return false;
    }
    trunk = cxVerticalGrid1->RowByCaption(MasterShieldCaption::Length) && boolOf("isMagistral");
    if (!trunk)
        return true;
    if (!locateRow(intOf("ParentShield"))) {
        refuse(QStringLiteral("Щит, от которого идёт магистраль, не найден в данных проекта."));
        return false;
    }
    locateRow(shieldId);
    wireId = Equipment->GetMagistralWire(wireTable);
    // A trunk without a cable (id 0) is no error; a cable the project base
    // does not hold is.
    if (wireId != 0 && !Equipment->PositionedCable(wireTable, wireId)) {
        refuse(QStringLiteral("Кабель магистрали не найден в базе проекта."));
        return false;
    }
    return true;
}
