// The conductor chooser's own handlers: showing a record, remembering before
// an edit and storing it. A changed core count or mark moves the record's
// node to its new groups, here and in the normative-base window's tree.
#include "equipment/Wire.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/DataSet.h"
#include "platform/Table.h"
#include "platform/TypedNumber.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "model/LineConductors.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isWireTable(const QString& tableName)
{
    return tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire");
}

int intField(TTable* table, const char* name)
{
    TField* field = table->FindField(QString::fromLatin1(name));
    return field ? field->AsInteger() : 0;
}

// The record's core count as stored: cores and thin cores of a cable, the
// cores of a wire.
int storedCores(TTable* record, const QString& tableName)
{
    return LineNeeds::RecordCores(tableName, record).All();
}

// A count typed or picked into a core row, read as every typed number is
// (TypedNumber); -1 when it is none.
int editedCount(const TcxEditorRow* row)
{
    const std::optional<double> count = ReadTypedNumber(QString(), row->Value(), TNumberRule::Whole).value;
    return count && std::fabs(*count) <= std::numeric_limits<int>::max() ? int(*count) : -1;
}

}  // namespace

void TWireForm::TreeView1Change(TTreeNode* node)
{
    // The base window deleting a record and its nodes moves this selection too.
    if (FormBase->TreeChangeLocked)
        return;
    TChooserFrame::TreeView1Change(node);
}

void TWireForm::cxVerticalGrid1Editing(TcxEditorRow*, bool&)
{
    int id = 0;
    QString tableName;
    if (!SelectedRecord(id, tableName))
        return;
    if (TcxEditorRow* series = Row(QStringLiteral("Серия")); series && series->HasValue())
        OldSeries = series->Value();
    if (TcxEditorRow* name = Row(QStringLiteral("Название")); name && name->HasValue())
        OldName = name->Value();
}

void TWireForm::cxVerticalGrid1EditValueChanged(TcxEditorRow*) { EditPending = true; }

bool TWireForm::MoveWireNode(int id, const QString& tableName, const QString& name, const QString& mark, int cores)
{
    // A tree without the section or the groups keeps the node where it is.
    TreeUpdating = true;
    bool moved = false;
    if (TTreeNode* node = TreeView1->Selected(); node && CanHoldWire(TreeView1, true, tableName, mark)) {
        moved = true;
        RemoveWireItemNode(node, QString(), QString());
        if (TTreeNode* added = AddWireItemNode(TreeView1, NewWireNodeData(id, cores, mark, name, tableName), cores,
                                               true, tableName, name, mark))
            added->Select();
    }
    TTreeView* baseTree = FormBase->TreeView1;
    if (TTreeNode* baseNode = FindRecordNode(baseTree, id, tableName);
        baseNode && CanHoldWire(baseTree, false, tableName, mark)) {
        FormBase->TreeChangeLocked = true;
        RemoveWireItemNode(baseNode, QString(), QString());
        TTreeNode* added = AddWireItemNode(baseTree, NewWireNodeData(id, cores, mark, name, tableName), cores, false,
                                           tableName, name, mark);
        FormBase->TreeChangeLocked = false;
        if (added)
            added->Select();
    }
    TreeUpdating = false;
    return moved;
}

void TWireForm::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    if (!EditPending)
        return;
    EditPending = false;
    int id = 0;
    QString tableName;
    if (row == nullptr || !row->HasValue() || !SelectedRecord(id, tableName))
        return;
    TTable* record = MainData->Table1;
    if (!BaseData->OpenTableIndexed(record, tableName, 0, -1) || !record->FindKey({id}))
        return;

    if (isWireTable(tableName)) {
        const int oldCount = storedCores(record, tableName);
        const QString oldMark =
            BaseData->GetFieldById(MainData->ElWireMarkTable, QStringLiteral("markName"), intField(record, "wireMark"));
        const QString name = record->Fields(1)->AsString();
        const bool coreRow = row->Caption() == QStringLiteral("Количество жил") ||
                             row->Caption() == QStringLiteral("Количество тонких жил");
        if ((PenCoresChanged || CoresChanged) && coreRow) {
            const int edited = editedCount(row);
            int newCount = oldCount;
            if (edited >= 0) {
                // The edited field stands for its part of the record's cores.
                LineNeeds::TCableCores stored = LineNeeds::RecordCores(tableName, record);
                (PenCoresChanged ? stored.Thin : stored.Main) = edited;
                newCount = LineNeeds::RecordCores(tableName, stored.Main, stored.Thin).All();
            }
            // The flags stay while this window's tree has no place to move the node to.
            if (MoveWireNode(id, tableName, name, oldMark, newCount)) {
                PenCoresChanged = false;
                CoresChanged = false;
            }
        }
        if (MarkChanged) {
            MarkChanged = false;
            const int markId = FormBase->AddMarkDetailRows(cxVerticalGrid1, row->Value());
            FormBase->CurrentWireMark = markId;
            FormBase->MarkRowsRebuilding = false;
            ShieldsForm->ApplyEquipmentRowEdit(TreeView1, row, id, tableName);
            const QString newMark = BaseData->GetFieldById(MainData->ElWireMarkTable, QStringLiteral("markName"), markId);
            if (!newMark.isEmpty())
                MoveWireNode(id, tableName, name, newMark, oldCount);
        }
    }
    const bool mirrored = BaseWindowShows(id, tableName);
    StoreEdit(row, id, tableName);
    // Bus ducts are grouped by series; the move follows only a mirrored edit.
    if (mirrored && row->Caption() == QStringLiteral("Серия"))
        RegroupSeries(id, tableName, row->Value());
}
