#pragma once
// The set-up wizard driven over an example project opened through the main
// window, as the user drives it: a page selected in its network tree by the
// board's scheme name, a row's text typed and ended with Return, a
// conductor picked in the conductor chooser; and the copy of an example's
// folder the tests open.
#include "model/NetworkModel.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "setup/dbConsumer.h"
#include "boards/Switch.h"
#include "data/ProjectDatasets.h"
#include "equipment/Wire.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "ExampleSteps.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

namespace ExamplePages {

inline TcxVerticalGrid* grid() { return AdjustmentParameter->cxVerticalGrid1; }

// The switchboard of that scheme name («Щит » written or not).
inline int boardNamed(const QString& name)
{
    TClientDataSet* d = FormBase->BDEClient;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next()) {
        const int type = d->FieldByName(QStringLiteral("Type"))->AsInteger();
        const QString alias = d->FieldByName(QStringLiteral("Alias"))->AsString();
        if ((type == ElementType::Shield || type == ElementType::Kpy)
            && (alias == name || alias == QStringLiteral("Щит ") + name))
            return d->FieldByName(QStringLiteral("id"))->AsInteger();
    }
    return 0;
}

// The node of that model object selected: its page shows.
inline bool selectObject(const TEEShield* object)
{
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); object != nullptr && n; n = n->GetNext())
        if (n->Object<TEEShield>() == object) {
            n->Select();
            QApplication::processEvents();
            return true;
        }
    return false;
}

// The page of the board's outgoing feeder at that position.
inline bool selectFeeder(const QString& board, int position)
{
    const QList<int> feeders = ExampleSteps::OutFeeders(boardNamed(board));
    return position < feeders.size() && selectObject(FindFiderInModel(feeders[position]));
}

// The page a target names: "board" the board's own, "board:outN" an
// outgoing feeder, "board:inN" an input.
inline bool selectTarget(const QString& target)
{
    const int board = boardNamed(target.section(':', 0, 0));
    const QString place = target.section(':', 1);
    if (place.isEmpty())
        return selectObject(FindShield(board));
    const bool out = place.startsWith(QStringLiteral("out"));
    const QList<int> feeders = out ? ExampleSteps::OutFeeders(board) : ExampleSteps::InFeeders(board);
    const int position = place.mid(out ? 3 : 2).toInt();
    return position < feeders.size() && selectObject(FindFiderInModel(feeders[position]));
}

// The first row of that caption, and its value as the page shows it.
inline TcxEditorRow* rowOf(const QString& caption)
{
    for (int i = 0; i < grid()->RowCount(); ++i)
        if (!grid()->RowAt(i)->IsCategory() && grid()->RowAt(i)->Caption() == caption)
            return static_cast<TcxEditorRow*>(grid()->RowAt(i));
    return nullptr;
}
inline QString valueOf(const QString& caption)
{
    const TcxEditorRow* row = rowOf(caption);
    return row == nullptr ? QStringLiteral("<no row>") : row->HasValue() ? row->Value() : QStringLiteral("<empty>");
}

// The text typed over the row's value, the edit ended with Return.
inline void typeInto(const QString& caption, const QString& text)
{
    TcxEditorRow* row = rowOf(caption);
    QVERIFY2(row != nullptr, qPrintable(caption));
    grid()->setFocus();
    grid()->SetFocusedRow(row);
    QVERIFY(grid()->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// The conductor of that name picked in the wizard's conductor chooser (its
// record node selected, «OK» pressed); false when the chooser did not open
// or offers no such conductor.
inline bool chooseConductor(Dialogs::Script& script, const QString& name)
{
    bool chosen = false;
    script.AnswerModal([&chosen, name](QWidget*) {
        for (TTreeNode* n = WireForm->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d != nullptr && d->Id != 0 && n->Text() == name) {
                n->Select();
                chosen = true;
                WireForm->Button1Click();
                return int(mrOk);
            }
        return int(mrCancel);
    });
    AdjustmentParameter->FiderCableButtonClick();
    QApplication::processEvents();
    return chosen;
}

// The breaker of that name picked in the switching-device chooser the
// page's «Автомат» button opens (its record node selected, «OK» pressed);
// false when the chooser did not open or offers no such breaker.
inline bool chooseBreaker(Dialogs::Script& script, const QString& name)
{
    bool chosen = false;
    script.AnswerModal([&chosen, name](QWidget*) {
        for (TTreeNode* n = SwitchForm->TreeViewSwitch->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d != nullptr && d->Id != 0 && n->Text() == name) {
                n->Select();
                chosen = true;
                SwitchForm->Button1Click();
                return SwitchForm->ModalResult;
            }
        return int(mrCancel);
    });
    AdjustmentParameter->AutomatButtonClick();
    QApplication::processEvents();
    return chosen;
}

inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(f.absoluteFilePath(), to + '/' + f.fileName()))
            return false;
    return true;
}

}  // namespace ExamplePages
