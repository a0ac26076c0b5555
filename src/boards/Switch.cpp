#include "boards/Switch.h"

#include "data/dbBase.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TSwitchForm* SwitchForm = nullptr;

TSwitchForm::TSwitchForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SwitchForm"));
    SetCaption(QStringLiteral("Аппаратура управления"));
    TreeViewSwitch = new TTreeView(this, QStringLiteral("TreeViewSwitch"));
    cxVerticalGridSwitch = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGridSwitch"));
    LayOutTreeAndGrid(this, TreeViewSwitch, cxVerticalGridSwitch);
    cxVerticalGridSwitch->OnEdited = [this](TcxEditorRow* row) { cxVerticalGridSwitchEdited(row); };
}

void TSwitchForm::cxVerticalGridSwitchEdited(TcxEditorRow* row)
{
    if (!EditPending)
        return;
    EditPending = false;
    if (row && row->Caption() == QStringLiteral("Выбор тока эл. магнитного расцепителя") &&
        FormBase->SelectedRecordTable(TreeViewSwitch) == QStringLiteral("ElAutomat"))
        FormBase->RebuildReleaseScaleRow(cxVerticalGridSwitch, row, FormBase->ChoiceTypeOfCaption(row->Value()));
}
