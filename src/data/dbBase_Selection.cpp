// The record a tree's selected node stands for, and the commands that act
// on it. Until the base trees give their record nodes a record, no node is
// a record node: the tree's change empties the grid and the structure
// buttons and commands do nothing.
#include "data/dbBase.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>

bool TFormBase::SelectedRecord(TTreeView*, int&, QString&)
{
    return false;
}

void TFormBase::TreeView1Change(TTreeNode*)
{
    Button1->setEnabled(false);
    cxVerticalG->ClearRows();
}

void TFormBase::N2Click() {}
void TFormBase::N3Click() {}
void TFormBase::OnKpyStructureClick() {}
void TFormBase::OnShieldStructureClick() {}
void TFormBase::LoadShieldFiders() {}
