// "Структура щита" of the switchgear editor: after the composition check,
// every panel's board drawn from left to right in the drawing window, then
// the switchgear's block over them.
#include "boards/ShieldsUnit.h"

#include "boards/Fider.h"
#include "boards/RecordEdits.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "widgets/Image.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"

#include <algorithm>

namespace {

constexpr int kStep = 100;
constexpr int kLeft = 20;

// BaseData's current record becomes the board of the panel at the position.
bool panelBoard(int kpyId, int position)
{
    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    if (!panels->FindKey({kpyId, position}))
        return false;
    const QString table = panels->FieldByName(QStringLiteral("TableNameShield"))->AsString();
    if (TBaseData::FiderParentField(table).isEmpty())
        return false;
    BaseData->CurrentId = RecordEdits::IntegerOf(panels, "idShield");
    BaseData->CurrentTableName = table;
    return true;
}

}  // namespace

void TAShieldsUnitForm::ToolButton2Click()
{
    if (!DrawingShield || KpyId == 0)
        return;
    const int savedId = BaseData->CurrentId;
    const QString savedTable = BaseData->CurrentTableName;
    const int kpyId = KpyId;
    BaseData->CurrentId = kpyId;
    BaseData->CurrentTableName = QStringLiteral("EKpy");
    if (DrawingShield->CheckKpyShields(kpyId))
        return;
    TTable* kpy = MainData->EKpy;
    kpy->OpenIfClosed();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    if (kpy->FindKey({kpyId})) {
        const int count = RecordEdits::IntegerOf(kpy, "CountShields");
        delete DrawingShield->Image1;
        DrawingShield->Image1 = new TImage(TImage::ikRecorded, DrawingShield);
        DrawingShield->Image1->setObjectName(QStringLiteral("Image1"));
        TImage* image = DrawingShield->Image1;

        int w = 0;
        for (int i = 0; i < count; ++i) {
            if (!panelBoard(kpyId, i))
                continue;
            w += kStep * std::max(1, BaseData->CountFidersOfType2());
            if (BaseData->CurrentShieldHasFiderType3())
                w += kStep;
        }
        w += 80;

        int x = kLeft;
        bool anySectional = false;
        for (int j = 0; j < count; ++j) {
            if (!panelBoard(kpyId, j))
                continue;
            const int p = BaseData->CountFidersOfType2();
            const int q = BaseData->CountFidersBeforeType3();
            const bool sectional = BaseData->CurrentShieldHasFiderType3();
            if (w < DrawingShield->width())
                w = DrawingShield->width() - kLeft;
            if (BaseData->OpenTableIndexed(MainData->Table1, BaseData->CurrentTableName, 0, -1)
                && MainData->Table1->FindKey({BaseData->CurrentId}))
                PFider->DrawShieldStructure(image, x, w);
            if (sectional) {
                anySectional = true;
                const int r = p <= 1 ? 2 : p;
                x += q == r ? kStep * (r + 2) : kStep * r + kStep;
            } else {
                x += kStep * std::max(1, p);
            }
        }
        BaseData->CurrentId = kpyId;
        BaseData->CurrentTableName = QStringLiteral("EKpy");
        if (count > 1) {
            const int middle = DrawingShield->height() / 2;
            if (anySectional)
                DrawingShield->DrawSectionedShieldBlock(MainData->Table1, MainData->EShieldsTable, false, kStep, middle,
                                                        kLeft, kpyId, image->Canvas(), MainData->Database1);
            else
                DrawingShield->DrawShieldBlock(MainData->Table1, MainData->EShieldsTable, false, kStep, middle, kLeft,
                                               kpyId, image->Canvas(), MainData->Database1);
        }
        image->Invalidate();
        image->show();
    }
    BaseData->CurrentId = savedId;
    BaseData->CurrentTableName = savedTable;
    DrawingShield->show();
}
