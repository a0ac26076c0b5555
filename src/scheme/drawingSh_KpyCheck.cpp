// The panel order check of one complete switchgear of the normative base,
// run by the switchgear editor before it draws the switchgear and when the
// user leaves it. The section panel is the panel marked isSectionShield, as
// for the structure editor's composition checks, so the two never disagree
// on the same switchgear.
#include "scheme/drawingSh.h"

#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"

namespace {

// The first broken rule of the order, or "".
QString BrokenRule(const KpyPanels::Order& order, int panels)
{
    if (order.HasSectionPanel) {
        if (order.Section == 0 || order.Section == panels - 1)
            return QStringLiteral("Не правильное расположение РУ с секционным выключателем");
        if (KpyPanels::WrongOrder(order))
            return QStringLiteral("Не правильное расположение РУ с вводным выключателем");
        if (KpyPanels::TooFewInputs(order))
            return QStringLiteral(
                "В комплектном распределительном устройстве с секционным выключателем должны быть две вводные "
                "панели");
        return QString();
    }
    if (!order.HasInputPanel)
        return QStringLiteral("В комплектном распределительном устройстве должна быть вводная панель");
    return QString();
}

}  // namespace

bool TDrawingShield::CheckKpyShields(int kpyId)
{
    TTable* kpy = MainData->EKpy;
    kpy->OpenIfClosed();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    if (!kpy->FindKey({kpyId}))
        return false;
    const int panels = kpy->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    if (panels <= 1)
        return false;
    const QString rule = BrokenRule(KpyPanels::ReadOrder(kpyId), panels);
    {
        TTransaction transaction(MainData->Database1);
        kpy->SetIndexFieldNames(QStringLiteral("id"));
        kpy->FindKey({kpyId});
        RecordEdits::Write(kpy, [&] { kpy->FieldByName(QStringLiteral("isError"))->SetAsBoolean(!rule.isEmpty()); });
        transaction.Commit();
    }
    BaseData->CurrentId = kpyId;
    BaseData->CurrentTableName = QStringLiteral("EKpy");
    if (rule.isEmpty())
        return false;
    Dialogs::MessageBox(rule, QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
    return true;
}
