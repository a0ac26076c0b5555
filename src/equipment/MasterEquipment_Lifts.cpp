// Lifts and sanitary equipment of a building load: the questions that
// switch each load on and off and the rows of their counts, powers and
// factors. A "Да" always makes a fresh load object, a "Нет" drops it.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "widgets/VerticalGrid.h"

using namespace MasterCaptions;

namespace {

// The rows of one lift kind: its count row caption and row-name prefix.
struct LiftKind {
    // Held by reference, so it must be bound to a caption that outlives the struct; KindOf passes
    // the shared captions, not temporaries.
    const QString& Count;
    QString Prefix;
};

LiftKind KindOf(bool upTo12)
{
    // The prefix number runs one behind the caption and the building's field: the rows of Lfts12
    // are named Lifts11_Count, Lifts11_Power and Lifts11_Cos, those of Lfts13 start with Lifts12.
    return upTo12 ? LiftKind{Lifts12Count, QStringLiteral("Lifts11")}
                  : LiftKind{Lifts13Count, QStringLiteral("Lifts12")};
}

}  // namespace

// Chains the rows: count under the question, power under count, power factor under power.
// SwitchLiftKind relies on this chain, as it takes the rows down by the count caption alone.
void TAMasterEquipment::AddLiftKindRows(TcxCustomRow* question, bool upTo12)
{
    const LiftKind kind = KindOf(upTo12);
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, question, kind.Count, QStringLiteral("1"), false);
    count->Name = kind.Prefix + QStringLiteral("_Count");
    TcxEditorRow* power = AddTextRow(cxVerticalGrid1, count, LiftsPower, QString(), false);
    // Both lift kinds use the same power and factor captions, so with both on the page the row
    // name is what tells them apart.
    power->Name = kind.Prefix + QStringLiteral("_Power");
    AddTextRow(cxVerticalGrid1, power, PowerFactor, QStringLiteral("1"), false)->Name =
        kind.Prefix + QStringLiteral("_Cos");
}

// Hangs the rows under the building loads row, whatever parent is passed. Without a selected
// building or that row it changes nothing.
void TAMasterEquipment::AddLiftRows(TcxCustomRow*)
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* loads = cxVerticalGrid1->RowByCaption(BuildingLoads);
    if (building == nullptr || loads == nullptr)
        return;
    // The questions below start with lifts and the first kind at "Да", so the object behind those
    // answers has to be made here.
    building->Lfts12 = std::make_unique<TELfts12>();
    TcxEditorRow* lifts = AddHandledCombo(loads, AddLiftLoads, Yes, {Yes, No}, &TAMasterEquipment::AddLiftLoadsChange);
    AddLiftKindRows(AddHandledCombo(lifts, AddLifts12, Yes, {Yes, No}, &TAMasterEquipment::AddLfts12Change), true);
    AddHandledCombo(lifts, AddLifts13, No, {Yes, No}, &TAMasterEquipment::AddLfts13Change);
}

// Index 0 is "Да" and 1 is "Нет"; any other index leaves rows and loads as they were, though the
// in-place edit has already ended.
void TAMasterEquipment::AddLiftLoadsChange(const TcxEditSender& sender, int index)
{
    TEShieldPower* building = SelectedBuilding();
    EndComboEdit();
    TcxEditorRow* lifts = sender.Row ? sender.Row : EditorRow(AddLiftLoads);
    if (building == nullptr || (index != 0 && index != 1))
        return;
    // Both kind questions go before the answer is looked at, so a repeated "Да" does not show them
    // twice.
    RemoveRowByCaption(AddLifts12);
    RemoveRowByCaption(AddLifts13);
    // Dropped for "Да" as well, because the second kind's question is put back at "Нет".
    building->Lfts13.reset();
    if (index == 1) {
        building->Lfts12.reset();
        return;
    }
    building->Lfts12 = std::make_unique<TELfts12>();
    if (lifts == nullptr)
        return;
    AddLiftKindRows(AddHandledCombo(lifts, AddLifts12, Yes, {Yes, No}, &TAMasterEquipment::AddLfts12Change), true);
    AddHandledCombo(lifts, AddLifts13, No, {Yes, No}, &TAMasterEquipment::AddLfts13Change);
}

// Shared by both kind questions. A valid answer first clears the kind's rows and load; "Да" then
// builds both anew, so values held by the earlier object are lost.
void TAMasterEquipment::SwitchLiftKind(const TcxEditSender& sender, int index, bool upTo12)
{
    TEShieldPower* building = SelectedBuilding();
    EndComboEdit();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(upTo12 ? AddLifts12 : AddLifts13);
    if (building == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    RemoveRowByCaption(KindOf(upTo12).Count);
    if (upTo12)
        building->Lfts12.reset();
    else
        building->Lfts13.reset();
    if (index == 1)
        return;
    if (upTo12)
        building->Lfts12 = std::make_unique<TELfts12>();
    else
        building->Lfts13 = std::make_unique<TELfts13>();
    AddLiftKindRows(question, upTo12);
}

void TAMasterEquipment::AddLfts12Change(const TcxEditSender& sender, int index) { SwitchLiftKind(sender, index, true); }

void TAMasterEquipment::AddLfts13Change(const TcxEditSender& sender, int index) { SwitchLiftKind(sender, index, false); }

// These rows are siblings under the question, so AddSanitaryLoadsChange has to remove them one by
// one. No factor row is added, since the table question starts at "Да"; UseSanitaryKcTableChange
// adds it on "Нет".
void TAMasterEquipment::AddSanitaryQuestionRows(TcxCustomRow* question)
{
    AddHandledCombo(question, UseSanitaryKcTable, Yes, {Yes, No}, &TAMasterEquipment::UseSanitaryKcTableChange);
    AddTextRow(cxVerticalGrid1, question, SanitaryPower, QString(), false)->Name =
        QStringLiteral("Sanitary_Power");
    AddTextRow(cxVerticalGrid1, question, SanitaryCount, QString(), false)->Name =
        QStringLiteral("Sanitary_Count");
    AddTextRow(cxVerticalGrid1, question, SanitaryCos, QStringLiteral("1"), false)->Name =
        QStringLiteral("Sanitary_Cos");
}

void TAMasterEquipment::AddSanitaryRows(TcxCustomRow*)
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* loads = cxVerticalGrid1->RowByCaption(BuildingLoads);
    if (building == nullptr || loads == nullptr)
        return;
    building->Sanitary = std::make_unique<TESanitaryEquipment>();
    AddSanitaryQuestionRows(
        AddHandledCombo(loads, AddSanitaryLoads, Yes, {Yes, No}, &TAMasterEquipment::AddSanitaryLoadsChange));
}

void TAMasterEquipment::AddSanitaryLoadsChange(const TcxEditSender& sender, int index)
{
    TEShieldPower* building = SelectedBuilding();
    EndComboEdit();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(AddSanitaryLoads);
    if (building == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    for (const QString& caption : {UseSanitaryKcTable, SanitaryPower, SanitaryCount, SanitaryCos})
        RemoveRowByCaption(caption);
    // Clears the load for either answer, so "Да" given twice starts again from a default object.
    building->Sanitary.reset();
    if (index == 0) {
        building->Sanitary = std::make_unique<TESanitaryEquipment>();
        AddSanitaryQuestionRows(question);
    }
}

void TAMasterEquipment::UseSanitaryKcTableChange(const TcxEditSender& sender, int index)
{
    TEShieldPower* building = SelectedBuilding();
    TESanitaryEquipment* sanitary = building ? building->Sanitary.get() : nullptr;
    EndComboEdit();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(UseSanitaryKcTable);
    if (sanitary == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    // Only the flag is stored here; the factor typed under "Нет" starts as the row text "1" and is
    // not written to the load by this handler.
    sanitary->UseSpTable = index == 0;
    // Removed for both answers: "Да" needs no typed factor, and a second "Нет" would otherwise add
    // a second row.
    RemoveRowByCaption(SanitaryKc);
    if (index == 1)
        AddTextRow(cxVerticalGrid1, question, SanitaryKc, QStringLiteral("1"), false)->Name =
            QStringLiteral("Sanitary_Kc");
}
