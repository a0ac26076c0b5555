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

using namespace MasterCaptions;

// --- Shared services of the building pages ---

TEShieldPower* TAMasterEquipment::SelectedBuilding() const
{
    TEOutFider* fider = SelectedFider();
    return fider ? dynamic_cast<TEShieldPower*>(fider->Consumer.get()) : nullptr;
}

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

void TAMasterEquipment::EndComboEdit() { cxVerticalGrid1->setFocus(); }

void TAMasterEquipment::RemoveRowByCaption(const QString& caption)
{
    if (TcxCustomRow* row = cxVerticalGrid1->RowByCaption(caption))
        cxVerticalGrid1->RemoveRow(row);
}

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
    TcxEditorRow* question = nullptr;
    if (tableFirst)
        question = AddHandledCombo(header, UseSpecificLoadTable, Yes, {Yes, No},
                                   &TAMasterEquipment::UseSpecificLoadTableChange);
    TcxEditorRow* add = AddButtonRow(header, AddFlats, [this] { AddHouseClick(); });
    add->Tag = 1;
    auto house = std::make_unique<TEHouse>();
    house->Tag = 1;
    building->Houses.Add(std::move(house));
    // The first group stays: its area row is a plain row without a button.
    TcxEditorRow* area = AddTextRow(cxVerticalGrid1, add, FlatArea, QStringLiteral("60"), false);
    area->Tag = 1;
    area->Name = AreaHouse + QStringLiteral("1");
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, area, FlatCount, QStringLiteral("1"), false);
    count->Tag = 1;
    count->Name = CountHouse + QStringLiteral("1");
    if (!tableFirst)
        question = AddHandledCombo(header, UseSpecificLoadTable, Yes, {Yes, No},
                                   &TAMasterEquipment::UseSpecificLoadTableChange);
    AddHandledCombo(tableFirst ? header : question, SpecificLoadTable, SpecificLoadTables[0], SpecificLoadTables,
                    &TAMasterEquipment::SpecificLoadTableChange);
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
    const int tag = FlatGroups::NextTag(building->Houses);
    TcxEditorRow* area = AddValueButtonRow(add, FlatArea, &TAMasterEquipment::DeleteHouseClick);
    area->Tag = tag;
    area->Name = AreaHouse + QString::number(tag);
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, area, FlatCount, QStringLiteral("1"), false);
    count->Tag = tag;
    count->Name = CountHouse + QString::number(tag);
    auto house = std::make_unique<TEHouse>();
    house->Tag = tag;
    building->Houses.Add(std::move(house));
}

void TAMasterEquipment::DeleteHouseClick(const TcxEditSender& sender, int)
{
    if (TcxCustomRow* area = ConfirmedGroupRow(sender)) {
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
    RemoveRowByCaption(SpecificLoadTable);
    RemoveRowByCaption(SpecificLoad);
    if (index == 0)
        AddHandledCombo(question, SpecificLoadTable, SpecificLoadTables[0], SpecificLoadTables,
                        &TAMasterEquipment::SpecificLoadTableChange);
    else
        AddTextRow(cxVerticalGrid1, question, SpecificLoad, QString(), false);
}

void TAMasterEquipment::SpecificLoadTableChange(const TcxEditSender&, int index)
{
    TEShieldPower* building = SelectedBuilding();
    if (building != nullptr && index >= 0 && index < SpecificLoadTableFiles.size()) {
        // The model reads the table of the last group and each group's stove
        // kind: every group takes the choice.
        for (int i = 0; i < building->Houses.Count(); ++i) {
            building->Houses[i]->SpTableName = SpecificLoadTableFiles[index];
            building->Houses[i]->StoveKind = index + 1;
        }
    }
    EndComboEdit();
}
