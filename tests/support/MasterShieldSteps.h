#pragma once
// Steps of a run of the switchboard installation wizard over a project: the
// run begun below a tree node, a board chosen through the real chooser in
// wizard mode, and the wizard's grid driven as the user drives it (in-place
// editor and Return, combo lists by keys, buttons by Ctrl+Enter). Needs the
// global objects, a bound project base and the network model.
#include "boards/MasterShield.h"
#include "widgets/GridRows.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace MasterShieldSteps {

inline TcxVerticalGrid* grid() { return AMasterShield->cxVerticalGrid1; }

inline TcxEditorRow* row(const QString& caption)
{
    return dynamic_cast<TcxEditorRow*>(grid()->RowByCaption(caption));
}

inline QString value(const QString& caption)
{
    const TcxEditorRow* r = row(caption);
    return r ? r->Value() : QStringLiteral("<no row>");
}

// The run's start below the node, as Start leaves it before its modal
// showing: the flags it sets, the grid with "Выбор щитов" alone and the
// window shown. Start itself is not called: it shows the wizard modally.
inline void beginRun(TTreeNode* under, bool trunk = false)
{
    ProjectBS->ShieldAdded = true;
    ProjectBS->ConsumerAdded = false;
    ProjectBS->ConnectByTrunk = trunk;
    Equipment->ShieldPlaced = false;
    AMasterShield->PhaseRefused = false;
    AMasterShield->ValueChanged = false;
    AMasterShield->ClosedByOk = false;
    ProjectBS->CurrentNode = under;
    ProjectBS->TreeView1->SetSelected(under);
    grid()->ClearRows();
    TcxEditorRow* choice =
        AddTextRow(grid(), AMasterShield->GeneralDataRow(), QStringLiteral("Выбор щитов"), QString(), true);
    choice->SetEditorKind(TcxEditorKind::Button)->ReadOnly = true;
    AMasterShield->resize(580, 430);
    grid()->setGeometry(0, 0, 570, 380);
    AMasterShield->show();
    QVERIFY(QTest::qWaitForWindowExposed(AMasterShield));
}

// The board (table, normative id) chosen in the chooser in wizard mode and
// confirmed with its "OK"; the project row id of the placed board (0 when
// none was placed).
inline int chooseBoard(int id, const QString& table = QStringLiteral("ElBox"))
{
    ShieldsForm->Tag = 1;
    FormBase->BuildShieldPickerTreeEx(ShieldsForm->TreeView1, false, true, false, false);
    TTreeNode* node = nullptr;
    for (TTreeNode* n = ShieldsForm->TreeView1->GetFirstNode(); n && !node; n = n->GetNext())
        if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
            node = n;
    if (!node)
        return 0;
    ShieldsForm->show();
    node->Select();
    QTest::mouseClick(ShieldsForm->Button1, Qt::LeftButton);
    ShieldsForm->hide();
    const TTreeNode* placed = ProjectBS->TreeView1->Selected();
    const RecDataProject* record = placed ? placed->Data<RecDataProject>() : nullptr;
    return record ? record->idShield : 0;
}

// Keys go to the open in-place editor, else to the grid.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = grid()->InplaceEditor() ? grid()->InplaceEditor() : grid();
    QTest::keyClick(target, k, modifiers);
}

inline void focus(const QString& caption)
{
    TcxEditorRow* r = row(caption);
    QVERIFY2(r, qPrintable(caption));
    grid()->setFocus();
    grid()->SetFocusedRow(r);
}

// Types the text into the row's in-place editor and commits it with Return.
inline void type(const QString& caption, const QString& text)
{
    focus(caption);
    QVERIFY(grid()->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
    QVERIFY(editor);
    editor->selectAll();
    // An empty text is the cell cleared, as a user clears it.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Picks the item of the row's combo through its list: Alt+Down, arrows from
// the shown value, Return.
inline void pick(const QString& caption, const QString& item)
{
    focus(caption);
    const QStringList items = row(caption)->EditProperties()->Items;
    const int target = items.indexOf(item);
    QVERIFY2(target >= 0, qPrintable(item));
    key(Qt::Key_Down, Qt::AltModifier);
    QVERIFY(grid()->ListOpen());
    const int from = std::max(0, int(items.indexOf(row(caption)->Value())));
    for (int i = from; i < target; ++i)
        key(Qt::Key_Down);
    for (int i = from; i > target; --i)
        key(Qt::Key_Up);
    key(Qt::Key_Return);
}

// The ellipsis button of the row, by Ctrl+Enter.
inline void press(const QString& caption)
{
    focus(caption);
    key(Qt::Key_Return, Qt::ControlModifier);
}

}  // namespace MasterShieldSteps
