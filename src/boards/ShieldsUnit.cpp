#include "boards/ShieldsUnit.h"

#include "boards/Fider.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TAShieldsUnitForm* AShieldsUnitForm = nullptr;

TAShieldsUnitForm::TAShieldsUnitForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AShieldsUnitForm"));
    TreeView = new TTreeView(this, QStringLiteral("TreeView"));
    cxVerticalGrid = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid"));
    LayOutTreeAndGrid(this, TreeView, cxVerticalGrid);
}

void TAShieldsUnitForm::RenumberAllDevices() {}

void TAShieldsUnitForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (PFider)
        PFider->HostMode = 1;
}

void TAShieldsUnitForm::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    if (PFider)
        PFider->HostMode = 2;
}
