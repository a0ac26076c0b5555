// The catalogue choosers of the technological-equipment editor's row
// "Марка ЭП": each opener refills its chooser's tree with the catalogue
// records of the editor's chosen phase count and shows the chooser; what
// the chooser's OK writes is the chooser's own business.
#include "equipment/TechnologicalEquipment.h"
#include "data/BaseData.h"

#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QStringList>

namespace {

template <class Chooser>
void OpenChooser(Chooser* chooser, void (TATechnologicalEquipment::*fill)(TTable*, TTreeView*, int),
                 TATechnologicalEquipment* editor)
{
    if (chooser == nullptr || MainData == nullptr)
        return;
    chooser->TreeView1->Clear();
    chooser->cxVerticalGrid1->ClearRows();
    try {
        (editor->*fill)(MainData->Table1, chooser->TreeView1, editor->ChooserPhaseCount);
    } catch (const Exception& e) {
        // No normative base to read: the chooser is not shown.
        Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    Dialogs::ShowModal(chooser);
}

std::unique_ptr<RecData> RecordData(TTable* cursor, const QString& table, bool motor, const QString& series)
{
    auto data = std::make_unique<RecData>();
    data->Id = cursor->Fields(0)->AsInteger();
    data->TableName = table;
    data->Name = cursor->Fields(1)->AsString();
    data->SeriesGrouped = motor;
    data->CableGrouped = false;
    data->Series = series;
    return data;
}

bool OfPhaseCount(TTable* cursor, int phaseCount)
{
    TField* phases = cursor->FindField(QStringLiteral("PhaseCount"));
    return phases != nullptr && phases->AsInteger() == phaseCount;
}

}  // namespace

void TATechnologicalEquipment::OpenEngineChooser()
{
    OpenChooser(EngineForm, &TATechnologicalEquipment::FillEngineTree, this);
}

void TATechnologicalEquipment::OpenComplexChooser()
{
    OpenChooser(ComplexForm, &TATechnologicalEquipment::FillComplexTree, this);
}

void TATechnologicalEquipment::OpenHeaterChooser()
{
    OpenChooser(HeaterForm, &TATechnologicalEquipment::FillHeaterTree, this);
}

void TATechnologicalEquipment::FillChooserTree(TTable* cursor, TTreeView* tree, int phaseCount, const QString& table)
{
    tree->BeginUpdate();
    tree->Clear();
    TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База данных"));
    TTreeNode* category = tree->AddChild(root, TBaseData::TableNameToCaption(table));
    cursor->Close();
    cursor->SetTableName(table);
    if (BaseData)
        BaseData->CurrentTableName = table;
    cursor->SetIndexFieldNames(QString());
    cursor->Open();
    const bool motors = table == QLatin1String("ElDbEngine");
    if (!motors) {
        for (cursor->First(); !cursor->Eof(); cursor->Next())
            if (OfPhaseCount(cursor, phaseCount))
                tree->AddChild(category, cursor->Fields(1)->AsString())
                    ->SetData(RecordData(cursor, table, false, QString()));
        tree->EndUpdate();
        return;
    }
    TField* seriesField = cursor->FindField(QStringLiteral("Series"));
    if (seriesField == nullptr) {
        tree->EndUpdate();
        return;
    }
    QStringList series;
    for (cursor->First(); !cursor->Eof(); cursor->Next())
        if (const QString s = seriesField->AsString(); !series.contains(s))
            series << s;
    cursor->SetIndexFieldNames(QStringLiteral("id"));
    for (const QString& s : series) {
        TTreeNode* seriesNode = tree->AddChild(category, s);
        for (cursor->First(); !cursor->Eof(); cursor->Next())
            if (seriesField->AsString() == s && OfPhaseCount(cursor, phaseCount))
                tree->AddChild(seriesNode, cursor->Fields(1)->AsString())->SetData(RecordData(cursor, table, true, s));
        if (!seriesNode->HasChildren())
            seriesNode->Delete();
    }
    tree->EndUpdate();
}

void TATechnologicalEquipment::FillEngineTree(TTable* cursor, TTreeView* tree, int phaseCount)
{
    FillChooserTree(cursor, tree, phaseCount, QStringLiteral("ElDbEngine"));
}

void TATechnologicalEquipment::FillComplexTree(TTable* cursor, TTreeView* tree, int phaseCount)
{
    FillChooserTree(cursor, tree, phaseCount, QStringLiteral("MdbComplex"));
}

void TATechnologicalEquipment::FillHeaterTree(TTable* cursor, TTreeView* tree, int phaseCount)
{
    FillChooserTree(cursor, tree, phaseCount, QStringLiteral("ElHeater"));
}
