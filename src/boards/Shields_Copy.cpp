// Catalogue items: their nodes in catalogue trees and their copies in the
// project base. A copy is one transaction of the project base: a row that
// cannot be written takes the whole copy back, and the user is told which
// record was not copied. No copied row keeps an id of the normative base.
#include "boards/Shields.h"
#include "calc/RecordCopy.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"

#include <functional>

namespace {

// A lookup of a copied row: its link field and the tables of both bases.
struct Lookup {
    const char* field;
    TTable* from;
    TTable* to;
};

bool IsBoardTable(const QString& table)
{
    return !BoardStructure::ParentField(table, false).isEmpty();
}

// The link value of a field, 0 when empty or not a number.
int LinkValue(TTable* t, const QString& field)
{
    TField* f = t->FindField(field);
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const int value = f->Value().toInt(&ok);
    return ok ? value : 0;
}

void SetLink(TTable* t, const QString& field, int value)
{
    t->Edit();
    t->FieldByName(field)->SetAsInteger(value);
    t->Post();
}

// Copies the source's current row into the table of the same name in the
// project base; throws with the reason when it cannot be written.
int CopyRow(TTable* source, TTable* target)
{
    const int id = Equipment->CopyRecordToTable(source, target, 0, source->TableName());
    if (id == 0)
        throw EDatabaseError(Equipment->LastCopyError);
    return id;
}

// Copies the row that the link field of `row` names (in the source base) and
// points the copied row's field (`copy`) at it. A link to no row is cleared:
// a normative id would name an unrelated row of the project base.
void CopyLookup(TTable* row, TTable* copy, const Lookup& lookup)
{
    const QString field = QString::fromLatin1(lookup.field);
    if (!copy->FindField(field) || !row->FindField(field))
        return;
    const int ref = LinkValue(row, field);
    if (ref == 0)
        return;
    lookup.from->OpenIfClosed();
    lookup.from->SetIndexFieldNames(QStringLiteral("id"));
    if (!lookup.from->FindKey({ref})) {
        SetLink(copy, field, 0);
        return;
    }
    SetLink(copy, field, CopyRow(lookup.from, lookup.to));
}

// The release-scale table a device's ChoiceType names, null for none.
Lookup ReleaseScaleLookup(TTable* row)
{
    TField* choice = row->FindField(QStringLiteral("ChoiceType"));
    const int type = choice && !choice->IsNull() ? choice->AsInteger() : -1;
    switch (type) {
    case 0:
        return {"CurrentReleaseScale", MainData->CurrentKratnostScaleKzTable, ApplicationData->CurrentKratnostScaleKzTable};
    case 1:
        return {"CurrentReleaseScale", MainData->CurrentScaleKzTable, ApplicationData->CurrentScaleKzTable};
    case 2:
        return {"CurrentReleaseScale", MainData->CurrentTypeScaleKzTable, ApplicationData->CurrentTypeScaleKzTable};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

// CurScale, the release scale, Climate and SafeDegree of a copied record or
// device, in that order (a lookup table itself has none of them).
void CopyRecordLookups(TTable* row, TTable* copy)
{
    const Lookup plain[] = {
        {"CurScale", MainData->CurrentScaleTable, ApplicationData->CurrentScaleTable},
        {"Climate", MainData->ClimateTable, ApplicationData->ClimateTable},
        {"SafeDegree", MainData->SafeDegreeTable, ApplicationData->SafeDegreeTable},
    };
    const QString table = row->TableName();
    for (const Lookup& l : plain) {
        if (l.from->TableName() == table)
            return;
    }
    CopyLookup(row, copy, plain[0]);
    const Lookup release = ReleaseScaleLookup(row);
    if (release.field)
        CopyLookup(row, copy, release);
    CopyLookup(row, copy, plain[1]);
    CopyLookup(row, copy, plain[2]);
}

// A device kind of a feeder.
struct DeviceKind {
    const char* flag;
    const char* link;
    TTable* from;
    TTable* to;
};

// A cable's or wire's mark comes with its insulation material, as every
// copy of a line's record takes it (RecordCopy).
void CopyCableLookups(TTable* row, TTable* copy)
{
    const QString field = QStringLiteral("wireMark");
    const int mark = LinkValue(row, field);
    if (mark != 0 && copy->FindField(field))
        SetLink(copy, field, RecordCopy::CopyMarkToProject(mark));
}

QString RecordCaption(const RecData* rec)
{
    return QStringLiteral("«%1» (%2)").arg(rec->Name, TBaseData::TableNameToCaption(rec->TableName));
}

void ReportFailedCopy(const RecData* rec, const std::exception& e)
{
    Dialogs::MessageBox(QStringLiteral("Запись %1 не скопирована в базу данных проекта, база проекта "
                                       "осталась прежней. %2")
                            .arg(RecordCaption(rec), QString::fromUtf8(e.what())),
                        QString(), Dialogs::mbOK, Dialogs::mtError);
}

RecData* SelectedRecord(TTreeView* tree)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    return node ? node->Data<RecData>() : nullptr;
}

// Runs one copy of a selected record: finds it in the normative base, opens
// the transactions (reading the normative base under one keeps its lock for
// the whole copy), and on any failure takes the copy back and tells the
// user. The new id, or 0.
int RunCopy(const RecData* rec, const std::function<int(TTable* from, TTable* to)>& copy)
{
    TTable* from = MainData->Table1;
    TTable* to = ApplicationData->Table1;
    if (!Equipment->OpenTablesAndFind(from, to, rec->Id, rec->TableName))
        return 0;
    try {
        TTransaction reading(MainData->Database1);
        TTransaction transaction(ApplicationData->Database1);
        const int newId = copy(from, to);
        transaction.Commit();
        reading.Commit();
        return newId;
    } catch (const std::exception& e) {
        ReportFailedCopy(rec, e);
        return 0;
    }
}

}  // namespace

namespace {
// Depth first by child index: a walk by GetNext asks every node for its
// place among its siblings, which grows with the size of a catalogue.
TTreeNode* FindUnder(TTreeNode* node, const QString& text)
{
    if (node->Text() == text)
        return node;
    for (int i = 0; i < node->Count(); ++i)
        if (TTreeNode* found = FindUnder(node->Item(i), text))
            return found;
    return nullptr;
}
}  // namespace

TTreeNode* TShieldsForm::FindNodeByText(TTreeView* tree, const QString& text)
{
    for (int i = 0; tree && i < tree->RootCount(); ++i)
        if (TTreeNode* found = FindUnder(tree->Root(i), text))
            return found;
    return nullptr;
}

namespace {
TTreeNode* ChildByText(TTreeNode* parent, const QString& text)
{
    for (int i = 0; i < parent->Count(); ++i)
        if (parent->Item(i)->Text() == text)
            return parent->Item(i);
    return nullptr;
}
}  // namespace

void TShieldsForm::AddBaseItemNode(TTreeView* target, TTreeView* source, int id, const QString& tableName,
                                   const QString& name, const QString& series, const QString& mark,
                                   const QString& cores, bool seriesGrouped, bool cableGrouped)
{
    if (!target || !source || !SelectedRecord(source))
        return;
    TTreeNode* category = FindNodeByText(target, TBaseData::TableNameToCaption(tableName));
    if (!category)
        return;
    target->BeginUpdate();
    auto rec = std::make_unique<RecData>();
    rec->Id = id;
    rec->TableName = tableName;
    rec->Name = name;
    TTreeNode* parent = category;
    // Groups are looked for under this category only: another table's
    // group of the same text is not this record's place.
    if (seriesGrouped) {
        parent = ChildByText(category, series);
        if (!parent)
            parent = target->AddChild(category, series);
        rec->SeriesGrouped = true;
        rec->Series = series;
    } else if (cableGrouped) {
        TTreeNode* markNode = ChildByText(category, mark);
        if (!markNode)
            markNode = target->AddChild(category, mark);
        parent = ChildByText(markNode, cores);
        if (!parent)
            parent = target->AddChild(markNode, cores);
        rec->CableGrouped = true;
        rec->Mark = mark;
        rec->Cores = cores;
    }
    TTreeNode* node = target->AddChild(parent, name);
    node->SetData(std::move(rec));
    node->Select();
    target->EndUpdate();
}

void TShieldsForm::CopyFiders(int normId, int projectId, const QString& boardTable)
{
    const QString owner = TBaseData::FiderParentField(boardTable);
    TTable* from = MainData->ElFiderTable;
    TTable* to = ApplicationData->ElFiderTable;
    from->OpenIfClosed();
    from->SetIndexFieldNames(QStringLiteral("id"));
    QList<int> ids;
    for (from->First(); !from->Eof(); from->Next())
        if (LinkValue(from, owner) == normId)
            ids.append(from->FieldByName(QStringLiteral("id"))->AsInteger());

    const DeviceKind kinds[] = {
        {"IsSafeAutomat", "SafeAutomat", MainData->AutomatTable, ApplicationData->AutomatTable},
        {"IsSafeFuse", "SafeFuse", MainData->FuzeTable, ApplicationData->FuzeTable},
        {"IsKnifeSwitch", "KnifeSwitch", MainData->KnifeSwitchTable, ApplicationData->KnifeSwitchTable},
        {"IsStarter", "Starter", MainData->ElStarterTable, ApplicationData->ElStarterTable},
        {"IsUzo", "Uzo", MainData->UzoTable, ApplicationData->UzoTable},
    };
    for (int id : ids) {
        from->SetIndexFieldNames(QStringLiteral("id"));
        from->FindKey({id});
        CopyRow(from, to);
        SetLink(to, owner, projectId);
        for (const DeviceKind& kind : kinds) {
            const QString link = QString::fromLatin1(kind.link);
            TField* flag = from->FindField(QString::fromLatin1(kind.flag));
            if (!flag || flag->IsNull() || !flag->AsBoolean()) {
                // No device of this kind: a stray link must not name a project row.
                if (LinkValue(to, link) != 0)
                    SetLink(to, link, 0);
                continue;
            }
            CopyLookup(from, to, {kind.link, kind.from, kind.to});
            if (LinkValue(to, link) != 0)
                CopyRecordLookups(kind.from, kind.to);
        }
    }
}

void TShieldsForm::CopyShieldFidersToProjectBase(int normId, int projectId, const QString& boardTable)
{
    TTransaction transaction(ApplicationData->Database1);
    CopyFiders(normId, projectId, boardTable);
    transaction.Commit();
}

int TShieldsForm::CopyItemToProjectBase(TTreeView* source, TTreeView* target)
{
    const RecData* rec = SelectedRecord(source);
    if (!rec)
        return 0;
    const QString table = rec->TableName;
    const int newId = RunCopy(rec, [&](TTable* from, TTable* to) {
        const int id = CopyRow(from, to);
        CopyRecordLookups(from, to);
        if (IsBoardTable(table))
            CopyFiders(rec->Id, id, table);
        if (table == QLatin1String("ElWire") || table == QLatin1String("PWire"))
            CopyCableLookups(from, to);
        if (table == QLatin1String("ElWireMark"))
            RecordCopy::CopyMarkMaterial(from, to);
        return id;
    });
    if (newId != 0 && target)
        AddBaseItemNode(target, source, newId, table, rec->Name, rec->Series, rec->Mark, rec->Cores,
                        rec->SeriesGrouped, rec->CableGrouped);
    return newId;
}

int TShieldsForm::CopyKpyToProjectBase(TTreeView* source, int)
{
    const RecData* rec = SelectedRecord(source);
    if (!rec)
        return 0;
    const int kpyId = rec->Id;
    return RunCopy(rec, [&](TTable* from, TTable* to) {
        const int newKpy = CopyRow(from, to);
        CopyRecordLookups(from, to);
        const int panels = to->FieldByName(QStringLiteral("CountShields"))->AsInteger();
        TTable* shields = MainData->EShieldsTable;
        shields->OpenIfClosed();
        for (int i = 0; i < panels; ++i) {
            shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            if (!shields->FindKey({kpyId, i}))
                continue;
            const int shieldRow = shields->FieldByName(QStringLiteral("id"))->AsInteger();
            const int board = shields->FieldByName(QStringLiteral("idShield"))->AsInteger();
            const QString boardTable = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
            if (!Equipment->OpenTablesAndFind(from, to, board, boardTable))
                continue;
            const int newBoard = CopyRow(from, to);
            CopyRecordLookups(from, to);
            shields->SetIndexFieldNames(QStringLiteral("id"));
            shields->FindKey({shieldRow});
            CopyRow(shields, ApplicationData->EShieldsTable);
            SetLink(ApplicationData->EShieldsTable, QStringLiteral("Parent_Kpy"), newKpy);
            SetLink(ApplicationData->EShieldsTable, QStringLiteral("idShield"), newBoard);
            CopyFiders(board, newBoard, boardTable);
        }
        return newKpy;
    });
}
