#include "boards/Fider.h"

#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <QPushButton>

TPFider* PFider = nullptr;

TPFider::TPFider(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("PFider"));
    SetCaption(QStringLiteral("Структура распределительных устройств"));
    CreateControls();
    // Esc is «Выход»: the window's cancel.
    SetCancelButton(Button2);
    FormCreate();
}

int TPFider::GetInputPoleCount(int boardId, const QString& boardTable)
{
    return BoardStructure::InputPoleCount(MainData->ElFiderTable, BoardStructure::ParentField(boardTable, true),
                                          boardId);
}

void TPFider::DeleteShieldFiders(int boardId, const QString& boardTable)
{
    const QString owner = TBaseData::FiderParentField(boardTable);
    if (owner.isEmpty())
        return;
    TTable* fiders = MainData->ElFiderTable;
    TTransaction transaction(MainData->Database1);
    fiders->Close();
    fiders->Open();
    // Every row the board owns, also one beyond its count: a board given
    // the freed id later must not inherit it.
    fiders->SetIndexFieldNames(owner);
    while (fiders->FindKey({boardId}))
        fiders->Delete();
    transaction.Commit();
}

bool TPFider::DeleteFirstKpyPanel(int kpyId)
{
    TTable* kpy = MainData->EKpy;
    kpy->Close();
    kpy->Open();
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    if (!kpy->FindKey({kpyId}))
        return false;
    const int panels = kpy->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    TTable* shields = MainData->EShieldsTable;
    shields->OpenIfClosed();
    shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    for (int i = 0; i < panels; ++i) {
        if (shields->FindKey({kpyId, i})) {
            shields->Delete();
            return true;
        }
    }
    return false;
}
