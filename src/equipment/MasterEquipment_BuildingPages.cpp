// The residential page of a switchboard with a connected building load:
// its two common rows and the section of category II flats with its groups,
// their add and delete buttons and the specific-load table. The rows only
// show the building object; typed values reach it through the edit handler.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_FlatGroups.h"
#include "model/AEquipment_Groups.h"
#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"

#include <algorithm>

using namespace MasterCaptions;

// --- Shared services of the building pages ---

TEShieldPower* TAMasterEquipment::SelectedBuilding() const
{
    // The cast gives null both when no consumer is pending and when the pending one is of another
    // kind, so each caller tests the result. The consumer is looked up anew on each call; a
    // pointer kept across a change of selection would not follow it.
    return dynamic_cast<TEShieldPower*>(PendingGroup());
}

// OnChange is attached after AddComboRow has filled in the value, so the starting value never
// reaches the handler. A builder must therefore bring the building object into the matching state
// itself, as AddFlatSection does with SetHouseTable. The lambda keeps this, so the wizard must
// outlive the row.
TcxEditorRow* TAMasterEquipment::AddHandledCombo(TcxCustomRow* parent, const QString& caption, const QString& value,
                                                 const QStringList& items,
                                                 void (TAMasterEquipment::*handler)(const TcxEditSender&, int))
{
    TcxEditorRow* row = AddComboRow(cxVerticalGrid1, parent, caption, value, items, true);
    row->EditProperties()->OnChange =
        KnownComboTextOnly([this, handler](const TcxEditSender& s, int i) { (this->*handler)(s, i); });
    return row;
}

TcxEditorRow* TAMasterEquipment::AddValueButtonRow(TcxCustomRow* parent, const QString& caption,
                                                   void (TAMasterEquipment::*handler)(const TcxEditSender&, int))
{
    TcxEditorRow* row = AddTextRow(cxVerticalGrid1, parent, caption, QString(), false);
    row->SetEditorKind(TcxEditorKind::Button)->OnButtonClick = [this, handler](const TcxEditSender& s, int i) {
        (this->*handler)(s, i);
    };
    return row;
}

// Moves the keyboard focus from the combo's editor to the grid itself. The handlers that remove or
// rebuild rows call it before they touch those rows.
void TAMasterEquipment::EndComboEdit() { cxVerticalGrid1->setFocus(); }

// A missing row is simply passed over, so handlers call this before adding a row without first
// asking whether it is there. One call removes at most one row.
void TAMasterEquipment::RemoveRowByCaption(const QString& caption)
{
    if (TcxCustomRow* row = cxVerticalGrid1->RowByCaption(caption))
        cxVerticalGrid1->RemoveRow(row);
}

// The building is tested after the question is answered, so a non-null result also tells the
// caller that SelectedBuilding() can be dereferenced. Any answer but Yes gives null and leaves
// both row and group alone.
TcxCustomRow* TAMasterEquipment::ConfirmedGroupRow(const TcxEditSender& sender)
{
    if (Dialogs::MessageBox(DeleteFlats, QString(), Dialogs::mbYesNo, Dialogs::mtNone) != mrYes
        || SelectedBuilding() == nullptr)
        return nullptr;
    return sender.Row ? sender.Row : cxVerticalGrid1->FocusedRow();
}

// --- Common rows ---

void TAMasterEquipment::AddCommonConsumerRows()
{
    TcxCustomRow* kind = cxVerticalGrid1->RowByCaption(ConsumerKind);
    if (kind == nullptr)
        return;
    AddTextRow(cxVerticalGrid1, kind, PlanName, QString(), false);
    AddTextRow(cxVerticalGrid1, kind, CableLength, QString(), false);
}

// --- Category II flats ---

void TAMasterEquipment::AddFlatSection(TEShieldPower* building, TcxCustomRow* combo, bool tableFirst)
{
    TcxEditorRow* header = AddTextRow(cxVerticalGrid1, combo, FlatLoadsII, QString(), true);
    AddTextRow(cxVerticalGrid1, header, PowerFactor, QString(), false)->Name = CosHouse;
    if (tableFirst)
        AddHandledCombo(header, UseSpecificLoadTable, Yes, {Yes, No}, &TAMasterEquipment::UseSpecificLoadTableChange);
    TcxEditorRow* add = AddButtonRow(header, AddFlats, [this] { AddHouseClick(); });
    add->Tag = 1;
    auto house = std::make_unique<TEHouse>();
    house->Tag = 1;
    TEHouse* first = building->Houses.Add(std::move(house));
    SetHouseTable(*first, 0);
    // The first group stays: its area row is a plain row without a button.
    TcxEditorRow* area = AddTextRow(cxVerticalGrid1, add, FlatArea, QStringLiteral("60"), false);
    AddHouseRows(area, *first);
    if (!tableFirst)
        AddHandledCombo(header, UseSpecificLoadTable, Yes, {Yes, No}, &TAMasterEquipment::UseSpecificLoadTableChange);
}

// The tag ties the three rows to their group: tag 2 gives Area_House2, Count_House2 and
// Table_House2. The handlers for the table and for deletion find the group by this number, not by
// its position in the list.
void TAMasterEquipment::AddHouseRows(TcxEditorRow* area, const TEHouse& house)
{
    const QString tag = QString::number(house.Tag);
    area->Tag = house.Tag;
    area->Name = AreaHouse + tag;
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, area, FlatCount, QStringLiteral("1"), false);
    count->Tag = house.Tag;
    count->Name = CountHouse + tag;
    // Each group's own table 6.1 (its stove kind), shown as the group holds it.
    const int shown = std::max(0, int(SpecificLoadTableFiles.indexOf(house.SpTableName)));
    TcxEditorRow* table = AddHandledCombo(area, SpecificLoadTable, SpecificLoadTables[shown], SpecificLoadTables,
                                          &TAMasterEquipment::SpecificLoadTableChange);
    table->Tag = house.Tag;
    table->Name = TableHouse + tag;
}

// The file and the stove kind must change together: index 2 stores the third file and stove kind
// 3. The index is not checked here, so callers pass only 0 to 3.
void TAMasterEquipment::SetHouseTable(TEHouse& house, int index)
{
    house.SpTableName = SpecificLoadTableFiles[index];
    house.StoveKind = index + 1;  // the area factor's stove kind
}

void TAMasterEquipment::AddFlatRows(TcxCustomRow*)
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* flats = cxVerticalGrid1->RowByCaption(FlatLoads);
    if (building == nullptr || flats == nullptr)
        return;
    TcxEditorRow* combo = AddHandledCombo(flats, AddFlatLoads, Yes, {Yes, No}, &TAMasterEquipment::AddHouseLoadsChange);
    AddFlatSection(building, combo, false);
}

void TAMasterEquipment::AddHouseLoadsChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TcxEditorRow* combo = sender.Row ? sender.Row : EditorRow(AddFlatLoads);
    if (building == nullptr || combo == nullptr || (index != 0 && index != 1))
        return;
    if (index == 1) {
        building->HasFlats = false;
        // Row 0 is taken each time because the remaining rows move up after a removal; a rising
        // index would skip every second one.
        while (combo->Count() > 0)
            cxVerticalGrid1->RemoveRow(combo->Rows(0));
        building->Houses.Clear();
        RemoveRowByCaption(UseKoTable);
        if (TcxCustomRow* elite = cxVerticalGrid1->RowByCaption(EliteFlatLoads))
            AddSimultaneityRows(elite);
        return;
    }
    if (combo->Count() > 0)
        return;  // the section is shown already
    // Old groups go before the section is built, since AddFlatSection always adds one with tag 1
    // and a leftover with that tag would make the lookup ambiguous.
    building->Houses.Clear();
    AddFlatSection(building, combo, true);
    building->HasFlats = true;
    RemoveRowByCaption(UseKoTable);
    if (cxVerticalGrid1->RowByCaption(EliteFlatLoads) != nullptr)
        AddSimultaneityRows(cxVerticalGrid1->RowByCaption(FlatLoads));
}

void TAMasterEquipment::AddHouseClick()
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* add = cxVerticalGrid1->RowByCaption(AddFlats);
    if (building == nullptr || add == nullptr)
        return;
    auto house = std::make_unique<TEHouse>();
    house->Tag = FlatGroups::NextTag(building->Houses);
    // A new group starts on the table of the group before it, and its row
    // shows it: a group never changes its table unseen.
    if (!building->Houses.IsEmpty()) {
        // Both fields are copied, as SetHouseTable sets both: after a group with the third table
        // and stove kind 3, the new one starts with the same pair.
        house->SpTableName = building->Houses.Last()->SpTableName;
        house->StoveKind = building->Houses.Last()->StoveKind;
    } else {
        SetHouseTable(*house, 0);
    }
    TEHouse* added = building->Houses.Add(std::move(house));
    AddHouseRows(AddValueButtonRow(add, FlatArea, &TAMasterEquipment::DeleteHouseClick), *added);
}

void TAMasterEquipment::DeleteHouseClick(const TcxEditSender& sender, int)
{
    if (TcxCustomRow* area = ConfirmedGroupRow(sender)) {
        // The tag is read and the group deleted while the row still exists; after RemoveRow the
        // pointer must not be used.
        FlatGroups::DeleteTag(SelectedBuilding()->Houses, int(area->Tag));
        cxVerticalGrid1->RemoveRow(area);
    }
}

void TAMasterEquipment::UseSpecificLoadTableChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(UseSpecificLoadTable);
    if (building == nullptr || question == nullptr || (index != 0 && index != 1))
        return;
    building->UseSpecificLoadTable = index == 0;
    // On the tables each group keeps its own; typed, one figure for all.
    RemoveRowByCaption(SpecificLoad);
    if (index == 1)
        AddTextRow(cxVerticalGrid1, question, SpecificLoad, QString(), false);
}

void TAMasterEquipment::SpecificLoadTableChange(const TcxEditSender& sender, int index)
{
    TEShieldPower* building = SelectedBuilding();
    // The fallback to the focused row is taken before EndComboEdit moves the focus, which is why
    // that call stands last here.
    TcxEditorRow* row = sender.Row ? sender.Row : dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->FocusedRow());
    if (building != nullptr && row != nullptr && index >= 0 && index < SpecificLoadTableFiles.size())
        if (TEHouse* house = FindHouse(building->Houses, int(row->Tag)))
            SetHouseTable(*house, index);
    EndComboEdit();
}
