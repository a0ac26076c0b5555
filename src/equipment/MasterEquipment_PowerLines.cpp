// The power lines of a public building: one Да/Нет question per consumer
// category under "Линии к силовым электроприемникам"; "Да" makes the line of
// that category with its rows, "Нет" drops it. The lifts question makes the
// building's lift loads instead of a line.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_Lines.h"
#include "model/AEquipment_Groups.h"
#include "widgets/VerticalGrid.h"

using namespace MasterCaptions;

namespace {

// The category (1 … 17) of a question caption; 0 for any other text.
int CategoryOfQuestion(const QString& caption) { return int(PowerLineQuestions.indexOf(caption)) + 1; }

// The line category of a row name "Combo<N>"; 0 for any other name.
int CategoryOfComboName(const QString& name)
{
    // The number is written back and compared with the whole name, so only the exact spelling
    // passes: "Combo7" gives 7, while "Combo07" parses to 7 but does not match and gives 0.
    if (!name.startsWith(QStringLiteral("Combo")))
        return 0;
    bool ok = false;
    const int n = name.mid(5).toInt(&ok);
    return ok && TEPublicBuildings::LineIndex(n) >= 0 && QStringLiteral("Combo") + QString::number(n) == name ? n
                                                                                                               : 0;
}

// Returns the address of the building's own pointer, so callers can fill, replace or empty the
// slot in place. Null means no building, no public part or a category without a line. The building
// keeps ownership, so use the result at once and do not store it.
std::unique_ptr<TEPowerEquipment>* SlotOf(TEShieldPower* building, int category)
{
    TEPublicBuildings* p = building ? building->PublicBuildings.get() : nullptr;
    // Slots skip category 6: category 5 is slot 4 and category 7 is slot 5.
    const int slot = TEPublicBuildings::LineIndex(category);
    return p != nullptr && slot >= 0 ? &p->Lines[std::size_t(slot)] : nullptr;
}

}  // namespace

// The question starts at "Нет", so no line is made until PowerLineQuestionChange receives a "Да".
void TAMasterEquipment::AddPowerLineQuestion(const QString& caption)
{
    if (TcxCustomRow* lines = cxVerticalGrid1->RowByCaption(PowerLines))
        AddHandledCombo(lines, caption, No, {Yes, No}, &TAMasterEquipment::PowerLineQuestionChange);
}

// Assigning to the slot destroys the line it held. Slot and class come from the same category,
// which is what lets DishwasherTableChange cast the line in slot 3's category to its own class.
void TAMasterEquipment::CreatePowerLine(const QString& caption)
{
    if (auto* slot = SlotOf(SelectedBuilding(), CategoryOfQuestion(caption)))
        *slot = PowerLineTypes::Make(CategoryOfQuestion(caption));
}

void TAMasterEquipment::DropPowerLine(const QString& caption)
{
    if (auto* slot = SlotOf(SelectedBuilding(), CategoryOfQuestion(caption)))
        slot->reset();
}

// The order count, power, factor, combo is fixed, as PowerLineQuestionChange picks the names by
// index. Category 7 gives Count7, Power7, Cos7 and Combo7; a caption without a line gives four
// empty strings, so indexing stays valid.
QStringList TAMasterEquipment::GetPowerLineRowNames(const QString& caption)
{
    const int category = CategoryOfQuestion(caption);
    if (TEPublicBuildings::LineIndex(category) < 0)
        return {QString(), QString(), QString(), QString()};
    const QString n = QString::number(category);
    return {QStringLiteral("Count") + n, QStringLiteral("Power") + n, QStringLiteral("Cos") + n,
            QStringLiteral("Combo") + n};
}

QString TAMasterEquipment::GetPowerLineKcRowName(const QString& comboName)
{
    const int category = CategoryOfComboName(comboName);
    return category > 0 ? QStringLiteral("Kc") + QString::number(category) : QString();
}

void TAMasterEquipment::SetPowerLineUseTable(const QString& comboName, bool useTable)
{
    // UseSpTable is set through Visit because the line classes share no base that has the field.
    // An empty slot is left alone.
    if (auto* slot = SlotOf(SelectedBuilding(), CategoryOfComboName(comboName)))
        PowerLineTypes::Visit(slot->get(), [useTable](auto& line) { line.UseSpTable = useTable; });
}

// Rows that apply only while the line takes its factor from the tables: a table choice for
// category 3, the motor share with its question for category 4, nothing for the others.
void TAMasterEquipment::AddLineTableRows(TcxCustomRow* question, int category)
{
    if (category == 3) {
        AddHandledCombo(question, DishwasherTable, DishwasherTables[0], DishwasherTables,
                        &TAMasterEquipment::DishwasherTableChange);
    } else if (category == 4) {
        TcxEditorRow* share =
            AddTextRow(cxVerticalGrid1, question, SharePower4Caption, QStringLiteral("100"), false);
        share->Name = SharePower4;
        AddHandledCombo(share, BigMotors, No, {Yes, No}, &TAMasterEquipment::BigMotorsChange);
    }
}

// One handler serves all the power-line questions, so the row in the sender is required: its
// caption gives the category, and there is no single caption to fall back on.
void TAMasterEquipment::PowerLineQuestionChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TEShieldPower* building = SelectedBuilding();
    TcxEditorRow* question = sender.Row;
    if (building == nullptr || building->PublicBuildings == nullptr || question == nullptr
        || (index != 0 && index != 1))
        return;
    const int category = CategoryOfQuestion(question->Caption());
    if (category == 0)
        return;
    // What an earlier "Да" showed goes first: a question never shows two lines.
    while (question->Count() > 0)
        cxVerticalGrid1->RemoveRow(question->Rows(0));
    // Lifts have no line slot. They use the same two load fields and kind handlers as the lift
    // questions in the building loads, so both fields are cleared before "Да" makes the first kind
    // afresh.
    if (category == LiftsCategory) {
        // Sound behaviour: the lifts counted are the ones the page shows.
        building->Lfts12.reset();
        building->Lfts13.reset();
        if (index == 0) {
            building->Lfts12 = std::make_unique<TELfts12>();
            AddLiftKindRows(AddHandledCombo(question, AddLifts12, Yes, {Yes, No}, &TAMasterEquipment::AddLfts12Change),
                            true);
            AddHandledCombo(question, AddLifts13, No, {Yes, No}, &TAMasterEquipment::AddLfts13Change);
        }
        return;
    }
    if (index == 1) {
        DropPowerLine(question->Caption());
        return;
    }
    // The line exists before its rows do, and a repeated "Да" replaces it with one holding default
    // values.
    CreatePowerLine(question->Caption());
    const QStringList names = GetPowerLineRowNames(question->Caption());
    TcxEditorRow* count = AddTextRow(cxVerticalGrid1, question, LineCount, QString(), false);
    count->Name = names[0];
    AddTextRow(cxVerticalGrid1, count, LinePower, QString(), false)->Name = names[1];
    TcxEditorRow* table = AddHandledCombo(count, LineTable, Yes, {Yes, No}, &TAMasterEquipment::PowerLineTableChange);
    // Every line's table question has the same caption; PowerLineTableChange reads the category
    // from this name, so without it the answer would reach no line.
    table->Name = names[3];
    AddLineTableRows(table, category);
    AddTextRow(cxVerticalGrid1, count, LineCos, QStringLiteral("1"), false)->Name = names[2];
}

// Swaps what hangs under the table question. For Combo5, "Нет" clears UseSpTable and adds a factor
// row named Kc5; "Да" sets the flag and removes that row, along with whatever was typed in it.
void TAMasterEquipment::PowerLineTableChange(const TcxEditSender& sender, int index)
{
    EndComboEdit();
    TcxEditorRow* question = sender.Row;
    if (question == nullptr || (index != 0 && index != 1))
        return;
    const int category = CategoryOfComboName(question->Name);
    // Rows(0) is taken until none is left, so the loop does not depend on indexes that shift with
    // each removal.
    while (question->Count() > 0)
        cxVerticalGrid1->RemoveRow(question->Rows(0));
    SetPowerLineUseTable(question->Name, index == 0);
    if (index == 0) {
        AddLineTableRows(question, category);
        return;
    }
    AddTextRow(cxVerticalGrid1, question, LineKc, QStringLiteral("1"), false)->Name =
        GetPowerLineKcRowName(question->Name);
}

void TAMasterEquipment::DishwasherTableChange(const TcxEditSender&, int index)
{
    EndComboEdit();
    // The category is fixed at 3 because AddLineTableRows offers this combo for that one alone.
    auto* slot = SlotOf(SelectedBuilding(), 3);
    auto* line = slot ? dynamic_cast<TELinesPower3*>(slot->get()) : nullptr;
    // The combo index picks the file, so DishwasherTableFiles must keep the order of the
    // DishwasherTables captions. An index outside the list keeps the earlier table.
    if (line != nullptr && index >= 0 && index < DishwasherTableFiles.size())
        line->SpTableName = DishwasherTableFiles[index];
}
