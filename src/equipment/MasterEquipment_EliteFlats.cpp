// The category I flats of the residential page (flats with a declared power
// per flat), their demand-factor question, and the two simultaneity rows
// that stand after the flats while category I flats exist.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_FlatGroups.h"
#include "model/AEquipment_Groups.h"
#include "widgets/VerticalGrid.h"

using namespace MasterCaptions;

// A missing question counts as Yes. The section rebuilt by AddEliteHouseLoadsChange relies on
// this, as it is made without the question and its groups must still use the table.
bool TAMasterEquipment::EliteUsesKcTable() const
{
    const TcxEditorRow* question = EditorRow(UseEliteKcTable);
    return question == nullptr || question->Value() != No;
}

// The question row has to be added before the first group is created, because EliteUsesKcTable
// reads the answer from the grid. With the question it finds Yes, without it no row, and the group
// starts on the table either way.
void TAMasterEquipment::AddEliteFlatSection(TEShieldPower* building, TcxCustomRow* combo, bool withQuestion)
{
    TcxEditorRow* header = AddTextRow(cxVerticalGrid1, combo, EliteFlatLoads, QString(), true);
    AddTextRow(cxVerticalGrid1, header, PowerFactor, QString(), false)->Name = CosEliteHouse;
    TcxEditorRow* add = AddButtonRow(header, AddEliteFlats, [this] { AddEliteHouseClick(); });
    // The first group stays: its power row is a plain row without a button.
    TcxEditorRow* power = AddTextRow(cxVerticalGrid1, add, EliteFlatPower, QString(), false);
    power->Tag = 1;
    power->Name = PowerEliteHouse + QStringLiteral("1");
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, power, FlatCount, QString(), false);
    count->Tag = 1;
    count->Name = CountEliteHouse + QStringLiteral("1");
    if (withQuestion)
        AddHandledCombo(header, UseEliteKcTable, Yes, {Yes, No}, &TAMasterEquipment::UseEliteKcTableChange);
    auto flats = std::make_unique<TEEliteHouse>();
    flats->Tag = 1;
    flats->UseSpTable = EliteUsesKcTable();
    building->EliteHouses.Add(std::move(flats));
}

void TAMasterEquipment::AddEliteFlatRows(TcxCustomRow*)
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* flats = cxVerticalGrid1->RowByCaption(FlatLoads);
    if (building == nullptr || flats == nullptr)
        return;
    TcxEditorRow* combo =
        AddHandledCombo(flats, AddEliteFlatLoads, Yes, {Yes, No}, &TAMasterEquipment::AddEliteHouseLoadsChange);
    AddEliteFlatSection(building, combo, true);
}

// Builds the question already answered Yes, with the table choice under it, as UseKoTableChange
// would for that answer. It does not look for an existing pair, so callers that may have one
// remove it first. A null parent adds nothing.
void TAMasterEquipment::AddSimultaneityRows(TcxCustomRow* parent)
{
    if (parent == nullptr)
        return;
    TcxEditorRow* question = AddHandledCombo(parent, UseKoTable, Yes, {Yes, No}, &TAMasterEquipment::UseKoTableChange);
    AddHandledCombo(question, KoTables, KoTableKinds[0], KoTableKinds, &TAMasterEquipment::KoTableChange);
}

// Yes builds the section with one fresh group, No removes its rows and groups. A repeated Yes
// finds rows under the combo and stops, so typed values are kept and no second section appears.
void TAMasterEquipment::AddEliteHouseLoadsChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TcxEditorRow* combo = sender.Row ? sender.Row : EditorRow(AddEliteFlatLoads);
    if (building == nullptr || combo == nullptr || (index != 0 && index != 1))
        return;
    if (index == 1) {
        building->HasEliteFlats = false;
        while (combo->Count() > 0)
            cxVerticalGrid1->RemoveRow(combo->Rows(0));
        building->EliteHouses.Clear();
        // The simultaneity question may hang under the general flats row rather than under this
        // combo, where the loop above does not reach it; hence the removal by caption.
        RemoveRowByCaption(UseKoTable);
        return;
    }
    if (combo->Count() > 0)
        return;  // the section is shown already
    building->EliteHouses.Clear();
    // The rebuilt section has no demand-factor question: its groups use the table.
    AddEliteFlatSection(building, combo, false);
    building->HasEliteFlats = true;
    RemoveRowByCaption(UseKoTable);
    // With category II flats shown, the question covers both categories and goes under their
    // common parent. Otherwise it stays under this combo.
    AddSimultaneityRows(cxVerticalGrid1->RowByCaption(FlatLoadsII) != nullptr ? cxVerticalGrid1->RowByCaption(FlatLoads)
                                                                               : combo);
}

void TAMasterEquipment::AddEliteHouseClick()
{
    TEShieldPower* building = SelectedBuilding();
    TcxCustomRow* add = cxVerticalGrid1->RowByCaption(AddEliteFlats);
    if (building == nullptr || add == nullptr)
        return;
    // The tag is fixed once and given to the group and both of its rows. DeleteEliteHouseClick
    // later relies on the row and the group carrying the same number.
    const int tag = FlatGroups::NextTag(building->EliteHouses);
    TcxEditorRow* power = AddValueButtonRow(add, EliteFlatPower, &TAMasterEquipment::DeleteEliteHouseClick);
    power->Tag = tag;
    power->Name = PowerEliteHouse + QString::number(tag);
    auto flats = std::make_unique<TEEliteHouse>();
    flats->Tag = tag;
    flats->UseSpTable = EliteUsesKcTable();
    // A typed demand factor holds for every group of the category.
    if (const std::optional<QString> kc = RowValue(EliteKc))
        if (const std::optional<double> value = ReadNumber(*kc); value && *value > 0.0 && *value <= 1.0)
            flats->Kc = *value;
    building->EliteHouses.Add(std::move(flats));
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, power, FlatCount, QString(), false);
    count->Tag = tag;
    count->Name = CountEliteHouse + QString::number(tag);
}

void TAMasterEquipment::DeleteEliteHouseClick(const TcxEditSender& sender, int)
{
    if (TcxCustomRow* power = ConfirmedGroupRow(sender)) {
        // SelectedBuilding() needs no test here because ConfirmedGroupRow returns a row only when
        // there is a building. The tag is taken from the row before the row is removed.
        FlatGroups::DeleteTag(SelectedBuilding()->EliteHouses, int(power->Tag));
        cxVerticalGrid1->RemoveRow(power);
    }
}

void TAMasterEquipment::UseEliteKcTableChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(UseEliteKcTable);
    if (question == nullptr || (index != 0 && index != 1))
        return;
    // The groups follow the question, so the load counts what the page shows.
    if (TEShieldPower* building = SelectedBuilding())
        for (int i = 0; i < building->EliteHouses.Count(); ++i)
            building->EliteHouses[i]->UseSpTable = index == 0;
    // The old factor row goes for either answer: Yes has no use for it, and a repeated No would
    // otherwise add a second one.
    RemoveRowByCaption(EliteKc);
    if (index == 1)
        AddTextRow(cxVerticalGrid1, question, EliteKc, QString(), false);
}

// Exactly one row belongs under the question: the table choice for Yes or the typed factor for No.
// Both are removed first, so the previous answer does not matter.
void TAMasterEquipment::UseKoTableChange(const TcxEditSender& sender, int index)
{
    TEShieldPower* building = SelectedBuilding();
    if (building == nullptr)
        return;
    EndComboEdit();
    TcxEditorRow* question = sender.Row ? sender.Row : EditorRow(UseKoTable);
    if (question == nullptr || (index != 0 && index != 1))
        return;
    building->UseKoTable = index == 0;
    RemoveRowByCaption(EliteKo);
    RemoveRowByCaption(KoTables);
    if (index == 0)
        AddHandledCombo(question, KoTables, KoTableKinds[0], KoTableKinds, &TAMasterEquipment::KoTableChange);
    else
        AddTextRow(cxVerticalGrid1, question, EliteKo, QString(), false);
}

void TAMasterEquipment::KoTableChange(const TcxEditSender&, int index)
{
    TEShieldPower* building = SelectedBuilding();
    if (building == nullptr)
        return;
    EndComboEdit();
    // The index selects the file at the same position in KoTableFiles. An index outside the list,
    // such as -1, keeps the table chosen before.
    if (index >= 0 && index < KoTableFiles.size())
        building->KoTableName = KoTableFiles[index];
}
