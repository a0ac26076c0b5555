#include "boards/Fider.h"

#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "platform/Table.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

TPFider* PFider = nullptr;

TPFider::TPFider(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("PFider"));
    SetCaption(QStringLiteral("Структура распределительных устройств"));
    TreeViewFider = new TTreeView(this, QStringLiteral("TreeViewFider"));
    cxVerticalGridFider = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGridFider"));
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    Button3 = new QPushButton(QStringLiteral("Добавить"), side);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Добавить новое устройство"));
    column->addWidget(TreeViewFider);
    column->addWidget(Button3);
    LayOutTreeAndGrid(this, side, cxVerticalGridFider);
}

int TPFider::GetInputPoleCount(int boardId, const QString& boardTable)
{
    return BoardStructure::InputPoleCount(MainData->ElFiderTable, BoardStructure::ParentField(boardTable, true),
                                          boardId);
}

void TPFider::DeleteShieldFiders(int boardId, const QString& boardTable)
{
    TTable* fiders = MainData->ElFiderTable;
    fiders->Close();
    fiders->Open();
    const QString owner = BoardStructure::ParentField(boardTable, false);
    const int n = BoardStructure::ScanCount(fiders, owner, boardId);
    BoardStructure::WalkPositions(fiders, owner, boardId, n, [&](bool found) {
        if (found)
            fiders->Delete();
        return true;
    });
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
