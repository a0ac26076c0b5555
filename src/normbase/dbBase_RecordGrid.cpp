// The record grid: one record of a base table shown in a vertical grid,
// its fields under category rows with their Russian captions, coded fields
// as words, lookups as combos of the reference tables, and the structure
// rows of switchboards and complete switchgear.
#include "normbase/dbBase.h"
#include "widgets/GridRows.h"

#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/Rozetka.h"
#include "equipment/Wire.h"
#include "normbase/GridNumberChecks.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

#include <functional>

namespace {

// These captions are also lookup keys. The grid callbacks find "Общие данные" and "Марка" by the
// same texts, written out again there, and AddMarkDetailRows uses kMark. If a text changes on one
// side only, RowByCaption finds no row and the focus move or the removal of mark rows quietly does
// nothing.
const QString kGeneral = QStringLiteral("Общие данные");
const QString kTechnical = QStringLiteral("Технические характеристики");
const QString kMark = QStringLiteral("Марка");
const QString kChoiceRow = QStringLiteral("Выбор тока эл. магнитного расцепителя");

// Exact, case-sensitive comparison. The names go through fromUtf8 because the lists hold Cyrillic
// captions as well as field and table names.
bool oneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == QString::fromUtf8(n))
            return true;
    return false;
}

const std::initializer_list<const char*> kGeneralGroup = {
    "Name", "Series", "Description", "markDescription", "SpecDescription", "Manufacturer", "markName",
    "higherPermTemp", "lowerPermTemp", "WireArmor", "isolationMaterialId", "materialId", "Note"};
const std::initializer_list<const char*> kTechnicalGroup = {
    "Voltage", "NominalCurrent", "DbPoleCountEnum", "ActiveResistance", "UnlinkTime", "InductiveResistance",
    "NominalPower", "PhaseCount", "StarterAndNominalCurrentRatio", "Efficiency", "PowerCoef",
    "NominalRotationFrequencyStr", "SynchronouslRotationFrequency", "PossibleLongCurrent", "CountAndSection",
    "Inom", "DbInom", "StrikingKz", "AmountVeins", "AmountVeinsPEN", "SectionVein", "SectionVeinPEN", "HasABP",
    "Power", "HighVoltage", "LowVoltage", "LossCastratedMove", "LossShortCircuit", "KzPower",
    "CurrentCastratedMove", "ActiveResistanceDirect", "ReactiveResistanceDirect", "ActiveResistanceNull",
    "ReactiveResistanceNull", "FullResistanceTransformer", "ConnectingScheme", "LampCount",
    "ActivateMomenToNominalMoment"};
// Used twice: ShowRecordInGrid scans it to learn whether a table needs a place for resistances at
// all, and AddResistanceRows picks the rows by it.
const std::initializer_list<const char*> kResistanceGroup = {
    "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN", "ReactiveResistancePEN",
    "FullResistance"};
const std::initializer_list<const char*> kDimensionGroup = {"Height", "Width", "Depth", "LightLength"};
// These six names are in kGeneralGroup too. When the mark table itself is shown they stand under
// the general category; for a wire record they are read from the mark table and stand under the
// "Марка" row.
const std::initializer_list<const char*> kMarkDetailGroup = {
    "markDescription", "higherPermTemp", "lowerPermTemp", "WireArmor", "isolationMaterialId", "materialId"};

// A name added here also needs an entry in valueCaption of ShowRecordInGrid, otherwise its value
// row gets an empty caption.
const std::initializer_list<const char*> kReferenceTables = {
    "ClimateTable", "SafeDegree", "CurrentScale", "CurrentScaleUzo", "CurrentKratnostScaleKz",
    "CurrentScaleKz", "CurrentTypeScaleKz"};
const std::initializer_list<const char*> kCableTables = {"ElWire", "PWire", "EBusWire"};
// For these tables the grid ends with the dimensions. A table that is in none of the lists
// ShowRecordInGrid tests runs on to AddBoardFiderRows, so a new device table has to be named here
// to stay without structure rows.
const std::initializer_list<const char*> kDeviceTables = {
    "ElAutomat", "ElStarter", "ElKnifeSwitch", "ElUzo", "ElFuze", "ElTransformer", "ElLamps", "MdbLighting",
    "EBus", "TWallPlug"};

// An unknown code gives an empty string, which lets the caller choose: AddGeneralRows then shows
// the raw code, while AddMarkDetailRowsFrom leaves the cell empty. materialWord works the same
// way.
QString wireArmorWord(const QString& code)
{
    return code == QStringLiteral("0") ? QStringLiteral("Нет") : code == QStringLiteral("1") ? QStringLiteral("Да") : QString();
}

QString materialWord(const QString& code)
{
    return code == QStringLiteral("1") ? QStringLiteral("Медь") : code == QStringLiteral("2") ? QStringLiteral("Алюминий") : QString();
}

// Here, unlike in the two functions above, an unknown code comes back unchanged. The "-1" code
// never gets this far, since AddTechnicalRows has already emptied it.
QString connectingSchemeWord(const QString& code)
{
    if (code == QStringLiteral("1"))
        return QStringLiteral("Y/Y-o");
    if (code == QStringLiteral("0"))
        return QStringLiteral("Треугольник/Y-o");
    return code;
}

// A callback of FormBase bound for a combo's change event. It runs for a
// typed text as for a picked item: its common steps (combo read-only, focus
// to "Общие данные") end the edit either way, its own rule acts only on the
// texts it lists, and the record grid's own edit then checks the text as
// every typed cell (number checks with their messages, lookups refused by
// the store) and keeps or puts back the value.
TcxChangeEvent bound(void (TFormBase::*handler)(const TcxEditSender&, int))
{
    // Only the method pointer is captured; FormBase is read when the event fires, not when the row
    // is built.
    return [handler](const TcxEditSender& sender, int index) { (FormBase->*handler)(sender, index); };
}

// The window pointer is captured as it is now, so the window must outlive the grid row. Callers
// pick the window by showing() while building the rows; a chooser opened or closed later does not
// change the handler of rows already built.
template <class Window>
TcxChangeEvent boundTo(Window* window, void (Window::*handler)(const TcxEditSender&, int))
{
    return [window, handler](const TcxEditSender& sender, int index) { (window->*handler)(sender, index); };
}

bool showing(const QWidget* window)
{
    return window && window->isVisible();
}

QStringList columnOf(TTable* table, const char* column)
{
    QStringList items;
    FormBase->ListFieldValues(table, items, QString::fromLatin1(column));
    return items;
}

// The electromagnetic release by the record's choice: caption of the scale
// row, its table, its column and the choice's own text.
struct ReleaseScale {
    // The column differs by table: the type scale keeps its text in "ScaleType", the other two in
    // "Scale". An empty choice marks an unknown ChoiceType, and AddTechnicalRows tests exactly
    // that before it looks up a value.
    QString caption;
    TTable* table = nullptr;
    const char* column = "Scale";
    QString choice;
};

// Example: choice 2 gives the type table with its "ScaleType" column, choice 1 the current table.
// A choice of 7 or -1 takes the default branch, which has the table of choice 0 but no choice
// text.
ReleaseScale releaseScaleOf(const TFormBase::RecordGridTables& t, int choice)
{
    switch (choice) {
    case 1:
        return {QStringLiteral("Щкала токов эл.маг. расцепителя"), t.ScaleKz, "Scale", QStringLiteral("По току")};
    case 2:
        return {QStringLiteral("Тип эл.маг. расцепителя"), t.TypeScale, "ScaleType",
                QStringLiteral("По типу расцепителя (A/B/C/D...)")};
    case 0:
        return {QStringLiteral("Шкала кратностей эл.маг. расцепителя"), t.KratnostScale, "Scale",
                QStringLiteral("По кратности")};
    default:
        // A choice the program does not know: the multiplicity scale
        // without a value, and an empty choice.
        return {QStringLiteral("Шкала кратностей эл.маг. расцепителя"), t.KratnostScale, "Scale", QString()};
    }
}

// The value of the lookup column of the row whose id the record's link
// field holds; "" for a null link or a missing row. The table is left
// indexed on "id".
QString lookupOn(TTable* record, const char* linkField, TTable* table, const char* column)
{
    // A record table without the link field gives "" as well, not an error. The index has to be
    // "id" before FindKey, because the key is matched against the active index. A found key also
    // leaves the lookup table standing on that row.
    TField* link = record->FindField(QString::fromLatin1(linkField));
    if (!link || link->IsNull())
        return QString();
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({link->AsInteger()}))
        return QString();
    return table->FieldByName(QString::fromLatin1(column))->AsString();
}

// Reads the record's integer ChoiceType: its value, 0 for an empty text,
// -1 for anything that is not a whole number.
int choiceTypeOf(TTable* record)
{
    // A missing or null field counts as 0, so such a record shows "По кратности". Traced: " 2 " is
    // trimmed and gives 2, "" gives 0, "1.5" fails toInt and gives -1, which releaseScaleOf turns
    // into an empty choice.
    TField* field = record->FindField(QStringLiteral("ChoiceType"));
    if (!field || field->IsNull())
        return 0;
    const QString text = field->AsString().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

}  // namespace

// ShowRecordInGrid and the Add...Rows methods it passes this struct to read their record and
// lookups through it, so they show whatever tables the caller binds. AddMarkDetailRows and
// RebuildReleaseScaleRow take no such struct and go to the normative tables of MainData. MainData
// must exist before the call.
TFormBase::RecordGridTables TFormBase::NormativeTables()
{
    RecordGridTables t;
    t.Record = MainData->Table1;
    t.Panels = MainData->EShieldsTable;
    t.Fiders = MainData->ElFiderTable;
    t.IsolationMaterial = MainData->ElWireIsolationMaterialTable;
    t.WireMark = MainData->ElWireMarkTable;
    t.CurrentScale = MainData->CurrentScaleTable;
    t.KratnostScale = MainData->CurrentKratnostScaleKzTable;
    t.ScaleKz = MainData->CurrentScaleKzTable;
    t.TypeScale = MainData->CurrentTypeScaleKzTable;
    t.SafeDegree = MainData->SafeDegreeTable;
    t.Climate = MainData->ClimateTable;
    t.ScaleUzo = MainData->CurrentScaleUzoTable;
    return t;
}

TcxCategoryRow* TFormBase::AddCategoryRow(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCategoryRow* row = grid->AddCategory();
    row->SetCaption(caption);
    return row;
}

// Turns an existing row into a combo and replaces its list. Callers set OnChange afterwards, on
// the properties of the new editor kind.
void TFormBase::SetComboEditor(TcxEditorRow* row, const QStringList& items)
{
    row->SetEditorKind(TcxEditorKind::Combo)->Items = items;
}

int TFormBase::RowIndexByCaption(TcxVerticalGrid* grid, const QString& caption)
{
    return grid->IndexOf(grid->RowByCaption(caption));
}

// The counterpart of lookupOn for an id already in hand. It too leaves the table indexed on "id"
// and moves its position, so it must not be given a table whose current row is still being read.
QString TFormBase::LookupNameById(TTable* table, int id)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({id}))
        return QString();
    return table->FieldByName(QStringLiteral("Name"))->AsString();
}

// The fields are read from the row t.Record stands on, so the caller positions it first; id is
// passed on only to the panel and fider rows. Rows are appended in the order of the calls below
// and nothing here clears the grid, so a grid still holding another record would show both.
void TFormBase::ShowRecordInGrid(const RecordGridTables& t, int id, TcxVerticalGrid* grid)
{
    const QString table = t.Record->TableName();
    GridNumberChecks::ShowsTable(grid, table);
    grid->BeginUpdate();
    // The guard pairs BeginUpdate with EndUpdate on each of the early returns below and also when
    // a table read throws. Without it the grid could stay locked against repainting.
    struct EndUpdate {
        TcxVerticalGrid* grid;
        ~EndUpdate() { grid->EndUpdate(); }
    } end{grid};

    // Reference tables are read by column position: field 0 is skipped, field 1 is the value,
    // field 2 the description. Their rows are plain text rows without change callbacks, so this
    // branch can do without the "Общие данные" category that the callbacks move the focus to.
    if (oneOf(table, kReferenceTables)) {
        TcxCategoryRow* category = AddCategoryRow(grid, QStringLiteral("Свойство"));
        static const QHash<QString, QString> valueCaption = {
            {QStringLiteral("ClimateTable"), QStringLiteral("Климатическое исполнение")},
            {QStringLiteral("SafeDegree"), QStringLiteral("Степень зашиты")},
            {QStringLiteral("CurrentScale"), QStringLiteral("Шкала уставок")},
            {QStringLiteral("CurrentScaleUzo"), QStringLiteral("Дифференциальный ток УЗО, мА")},
            {QStringLiteral("CurrentKratnostScaleKz"), QStringLiteral("Шкала кратностей эл.маг. расцепителя")},
            {QStringLiteral("CurrentScaleKz"), QStringLiteral("Щкала токов эл.маг. расцепителя")},
            {QStringLiteral("CurrentTypeScaleKz"), QStringLiteral("Тип эл.маг. расцепителя")}};
        // A table with fewer columns than expected gives an empty cell instead of an access past
        // its last field.
        auto fieldText = [&](int i) { return i < t.Record->FieldCount() ? t.Record->Fields(i)->AsString() : QString(); };
        AddTextRow(grid, category, valueCaption.value(table), fieldText(1), false);
        // The type scale has the multiplicity in column 2, which pushes its description to column
        // 3.
        if (table == QStringLiteral("CurrentTypeScaleKz")) {
            AddTextRow(grid, category, QStringLiteral("Кратность эл.маг. расцепителя"), fieldText(2), false);
            AddTextRow(grid, category, QStringLiteral("Описание"), fieldText(3), false);
        } else {
            AddTextRow(grid, category, QStringLiteral("Описание"), fieldText(2), false);
        }
        return;
    }

    AddGeneralRows(t, grid, AddCategoryRow(grid, kGeneral));
    if (oneOf(table, {"ElWireMark", "ElWireIsolationMaterial"}))
        return;
    if (table == QStringLiteral("EKpy")) {
        AddKpyPanelRows(t, id, grid);
        return;
    }
    TcxCustomRow* technical = AddCategoryRow(grid, kTechnical);
    AddTechnicalRows(t, grid, technical);
    // Not every table has technical fields, and an empty category is taken out again. The pointer
    // is cleared with it, because the resistance step below uses it to decide between the existing
    // category and a new one.
    if (technical->Count() == 0) {
        grid->RemoveRow(technical);
        technical = nullptr;
    }
    const bool cable = oneOf(table, kCableTables);
    bool hasResistance = false;
    for (const TFieldDef& def : t.Record->FieldDefs())
        hasResistance = hasResistance || oneOf(def.Name, kResistanceGroup);
    // Cables get a resistance category of their own, even if no field fills it. For other tables
    // the resistances join the technical rows: a table with FullResistance but no technical field
    // loses the empty category above and gets a fresh one here.
    if (cable) {
        AddResistanceRows(t, grid, AddCategoryRow(grid, QStringLiteral("Сопротивление жил и конт. соединений")));
    } else if (hasResistance) {
        // Resistances of a table without technical rows still get a place.
        AddResistanceRows(t, grid, technical ? technical : AddCategoryRow(grid, kTechnical));
    }
    AddMechanicalRows(t, grid, AddCategoryRow(grid, QStringLiteral("Механические характеристики")));
    // The exits rely on the order of the steps: cables and these three tables stop before the
    // dimensions, device tables stop after them, and what remains gets the fider rows.
    if (cable || oneOf(table, {"ElDbEngine", "MdbComplex", "ElHeater"}))
        return;
    AddDimensionRows(t, grid, AddCategoryRow(grid, QStringLiteral("Габариты")));
    if (oneOf(table, kDeviceTables))
        return;
    AddBoardFiderRows(t, id, grid);
}

void TFormBase::AddGeneralRows(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* category)
{
    TTable* record = t.Record;
    const QString table = record->TableName();
    for (const TFieldDef& def : record->FieldDefs()) {
        const QString& name = def.Name;
        // Remembers the mark's id as a side effect of building the grid. The field is not in
        // kGeneralGroup, so the loop then skips it; the mark is shown by name in the combo added
        // after the loop.
        if (name == QStringLiteral("wireMark"))
            CurrentWireMark = record->FieldByName(name)->AsInteger();
        if (!oneOf(name, kGeneralGroup))
            continue;
        const QString caption = FieldNameToCaption(record, name);
        const QString text = record->FieldByName(name)->AsString();
        if (name == QStringLiteral("isolationMaterialId")) {
            TcxEditorRow* row = AddComboRow(grid, category, caption,
                                                        lookupOn(record, "isolationMaterialId", t.IsolationMaterial, "Name"),
                                                        columnOf(t.IsolationMaterial, "Name"), true);
            row->EditProperties()->OnChange = bound(&TFormBase::OnIsolationMaterialChange);
        } else if (name == QStringLiteral("WireArmor")) {
            // The cell shows the word for a known code and the raw text for another: "0" becomes
            // "Нет", "7" stays "7". A new record starts empty, so that no default looks like a
            // choice already made.
            const QString code = wireArmorWord(text);
            TcxEditorRow* row = AddComboRow(grid, category, caption, isNewRecord ? QString() : (code.isEmpty() ? text : code),
                                                       {QStringLiteral("Да"), QStringLiteral("Нет")}, true);
            row->EditProperties()->OnChange = bound(&TFormBase::OnWireArmorChange);
        } else if (name == QStringLiteral("materialId")) {
            const QString code = materialWord(text);
            TcxEditorRow* row = AddComboRow(grid, category, caption, isNewRecord ? QString() : (code.isEmpty() ? text : code),
                                                       {QStringLiteral("Медь"), QStringLiteral("Алюминий")}, true);
            row->EditProperties()->OnChange = bound(&TFormBase::OnCoreMaterialChange);
        } else {
            TcxEditorRow* row = AddTextRow(grid, category, caption, text, false);
            // The test is on captions, not field names, so it depends on the exact words
            // FieldNameToCaption returns. A reworded caption would turn the memo back into a
            // one-line cell.
            if (oneOf(caption, {"Описание", "Описание в спецификации", "Описание марки"}))
                row->SetEditorKind(TcxEditorKind::Memo);
        }
    }
    if (!oneOf(table, {"ElWire", "PWire"}))
        return;
    const QString markName = isNewRecord ? QString() : lookupOn(record, "wireMark", t.WireMark, "markName");
    TcxEditorRow* mark = AddComboRow(grid, category, kMark, markName, columnOf(t.WireMark, "markName"), true);
    // While the wire chooser shows, its own handler takes the change. Otherwise OnWireMarkChange
    // removes the detail rows at once and leaves the new ones to the end of the edit through
    // RebuildPending.
    mark->EditProperties()->OnChange = showing(WireForm) ? boundTo(WireForm, &TWireForm::WireMarkChange)
                                                         : bound(&TFormBase::OnWireMarkChange);
    if (isNewRecord)
        return;
    // The mark is searched for again although its name was just looked up: the combo list was read
    // from the same table in between, and the detail rows are taken from whatever row that table
    // stands on. A null link or a missing mark leaves "Марка" without detail rows.
    TField* link = record->FieldByName(QStringLiteral("wireMark"));
    t.WireMark->SetIndexFieldNames(QStringLiteral("id"));
    if (!link->IsNull() && t.WireMark->FindKey({link->AsInteger()}))
        AddMarkRowsOfRecord(t, grid, mark);
}

void TFormBase::AddMarkRowsOfRecord(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* markRow)
{
    AddMarkDetailRowsFrom(t.WireMark, t.IsolationMaterial, grid, markRow, true);
}

// The detail rows of the mark the mark table stands on, under "Марка",
// read-only for a record's own mark, editable after another mark was picked.
void TFormBase::AddMarkDetailRowsFrom(TTable* marks, TTable* isolation, TcxVerticalGrid* grid, TcxCustomRow* markRow,
                                      bool readOnly)
{
    // Reads the current row of marks, so the caller must have found the mark first. The name
    // lookup for the isolation material moves only the isolation table and leaves this position
    // alone.
    for (const TFieldDef& def : marks->FieldDefs()) {
        const QString& name = def.Name;
        if (!oneOf(name, kMarkDetailGroup))
            continue;
        TField* field = marks->FieldByName(name);
        QString value = field->AsString();
        if (name == QStringLiteral("WireArmor"))
            value = wireArmorWord(value);
        else if (name == QStringLiteral("materialId"))
            value = materialWord(value);
        else if (name == QStringLiteral("isolationMaterialId"))
            value = field->IsNull() ? QString() : LookupNameById(isolation, field->AsInteger());
        TcxEditorRow* row = AddTextRow(grid, markRow, FieldNameToCaption(marks, name), value, readOnly);
        // ReadOnly is set once more on the properties that the change of editor kind returns, so
        // the memo follows the readOnly argument like the other detail rows.
        if (name == QStringLiteral("markDescription"))
            row->SetEditorKind(TcxEditorKind::Memo)->ReadOnly = readOnly;
    }
    // The details start folded away. RemoveMarkDetailRows expands the row again before it removes
    // them.
    markRow->Collapse(true);
}

// Adds the rows of a newly picked mark and returns its id, or 0 when the grid has no "Марка" row
// or the table no such name. It does not remove the previous mark's rows: RemoveMarkDetailRows
// must have run before, or both sets would stand under "Марка".
int TFormBase::AddMarkDetailRows(TcxVerticalGrid* grid, const QString& markName)
{
    MarkRowsRebuilding = showing(WireForm);
    TcxCustomRow* markRow = grid->RowByCaption(kMark);
    if (!markRow)
        return 0;
    TTable* marks = MainData->ElWireMarkTable;
    marks->OpenIfClosed();
    marks->SetIndexFieldNames(QStringLiteral("markName"));
    int id = 0;
    if (marks->FindKey({markName})) {
        id = marks->Fields(0)->AsInteger();
        AddMarkDetailRowsFrom(marks, MainData->ElWireIsolationMaterialTable, grid, markRow, false);
    }
    // Back to the "id" index that the other lookups work with, also when the name was not found.
    // It comes last because the detail rows are read from the row FindKey stopped on.
    marks->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

// First the record's own fields in table order, then, for fuses, breakers and RCDs, the release
// rows in a fixed order. A field handled by name below gets a row only for the tables its branch
// accepts: AmountVeins of EBusWire, for example, is in the group but shows nothing.
void TFormBase::AddTechnicalRows(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* category)
{
    TTable* record = t.Record;
    const QString table = record->TableName();
    for (const TFieldDef& def : record->FieldDefs()) {
        const QString& name = def.Name;
        if (!oneOf(name, kTechnicalGroup))
            continue;
        TField* field = record->FieldByName(name);
        // This writes to the record itself, not just to the cell, and it happens even for tables
        // whose HasABP row is left out below. The value read next then already shows the default.
        if (isNewRecord && name == QStringLiteral("HasABP"))
            field->SetAsBoolean(false);
        QString value = field->AsString();
        // "-1" stands for a value not set and is shown as an empty cell. PhaseCount is passed
        // through an integer so that its text can match the combo's "1" and "3"; a null is left
        // empty rather than becoming "0".
        if (value == QStringLiteral("-1"))
            value.clear();
        else if (!isNewRecord && name == QStringLiteral("PhaseCount") && !field->IsNull())
            value = QString::number(field->AsInteger());
        const QString caption = FieldNameToCaption(record, name);
        auto combo = [&](const QStringList& items, const QString& shown, TcxChangeEvent onChange) {
            AddComboRow(grid, category, caption, shown, items, true)->EditProperties()->OnChange = onChange;
        };
        // The first visible chooser in this order supplies the handler, and FormBase's own is used
        // when none shows. That one also sets the voltage row: 1 phase gives 220, 3 phases give
        // 380.
        if (name == QStringLiteral("PhaseCount")) {
            TcxChangeEvent onChange = showing(HeaterForm)    ? boundTo(HeaterForm, &THeaterForm::PhaseCountChange)
                                      : showing(ComplexForm) ? boundTo(ComplexForm, &TComplexForm::PhaseCountChange)
                                      : showing(EngineForm)  ? boundTo(EngineForm, &TEngineForm::PhaseCountChange)
                                      : showing(LightingForm) ? boundTo(LightingForm, &TLightingForm::PhaseCountChange)
                                      : showing(RozetkaForm)  ? boundTo(RozetkaForm, &TRozetkaForm::PhaseCountChange)
                                                             : bound(&TFormBase::OnPhaseCountChange);
            combo({QStringLiteral("1"), QStringLiteral("3")}, value, onChange);
        } else if (name == QStringLiteral("DbPoleCountEnum")) {
            // The pole count drives the voltage through ApplyPoleVoltage: 1 or 2 poles give 220, 3
            // or 4 give 380. An RCD offers just 2 and 4, matching the texts OnUzoPoleCountChange
            // accepts. Other tables with this field get no row for it.
            if (oneOf(table, {"ElAutomat", "ElKnifeSwitch"}))
                combo({"1", "2", "3", "4"}, value, bound(&TFormBase::OnAutomatPoleCountChange));
            else if (table == QStringLiteral("ElUzo"))
                combo({"2", "4"}, value, bound(&TFormBase::OnUzoPoleCountChange));
        } else if (name == QStringLiteral("AmountVeins")) {
            // FormBase's vein callbacks keep the counts consistent: picking 5 veins sets the thin
            // veins to 0, and picking 1 PEN vein while the vein count is 5 lowers that count to 4.
            if (oneOf(table, {"ElWire", "PWire"}))
                combo({"1", "2", "3", "4", "5"}, value,
                      showing(WireForm) ? boundTo(WireForm, &TWireForm::AmountVeinsChange)
                                        : bound(&TFormBase::OnAmountVeinsChange));
        } else if (name == QStringLiteral("AmountVeinsPEN")) {
            if (oneOf(table, {"ElWire", "PWire"}))
                combo({"0", "1"}, value,
                      showing(WireForm) ? boundTo(WireForm, &TWireForm::AmountVeinsPENChange)
                                        : bound(&TFormBase::OnAmountVeinsPenChange));
        } else if (name == QStringLiteral("ConnectingScheme")) {
            if (table == QStringLiteral("ElTransformer"))
                combo({QStringLiteral("Y/Y-o"), QStringLiteral("Треугольник/Y-o")}, connectingSchemeWord(value),
                      bound(&TFormBase::OnConnectingSchemeChange));
        } else if (name == QStringLiteral("HasABP")) {
            if (!oneOf(table, {"ElAutomat", "ElKnifeSwitch", "ElUzo", "ElWire", "PWire", "ElTransformer"}))
                combo({QStringLiteral("Нет"), QStringLiteral("Да")},
                      field->AsBoolean() ? QStringLiteral("Да") : QStringLiteral("Нет"),
                      bound(&TFormBase::OnHasAbpChange));
        } else {
            // In these tables the voltage is not typed by hand but follows from the phase or pole
            // count, whose callbacks write it into this row. Making it editable would let the two
            // contradict each other.
            const bool readOnly = name == QStringLiteral("Voltage") &&
                                  oneOf(table, {"ElHeater", "MdbComplex", "ElDbEngine", "ElAutomat", "ElKnifeSwitch", "ElUzo"});
            AddTextRow(grid, category, caption, value, readOnly);
        }
    }
    if (!oneOf(table, {"ElFuze", "ElAutomat", "ElUzo"}))
        return;
    TcxEditorRow* thermal = AddTextRow(grid, category, QStringLiteral("Шкала уставок теплового расцепителя"),
                                                  isNewRecord ? QString() : lookupOn(record, "CurScale", t.CurrentScale, "Scale"),
                                                  false);
    SetComboEditor(thermal, columnOf(t.CurrentScale, "Scale"));
    thermal->EditProperties()->OnChange = bound(&TFormBase::OnThermalScaleChange);
    if (table == QStringLiteral("ElFuze"))
        return;
    // The choice decides which table the stored release id belongs to. An unknown value still
    // gives a usable row, just without a selected choice.
    const int choice = choiceTypeOf(record);
    ReleaseScale scale = releaseScaleOf(t, choice);
    // The choice row must stand directly above the scale row added below. RebuildReleaseScaleRow
    // finds the scale row by that position, since its caption changes with the choice; a shown row
    // put between them would be overwritten instead.
    TcxEditorRow* choiceRow =
        AddComboRow(grid, category, kChoiceRow, scale.choice,
                               {QStringLiteral("По кратности"), QStringLiteral("По току"),
                                QStringLiteral("По типу расцепителя (A/B/C/D...)")},
                               true);
    choiceRow->EditProperties()->OnChange = bound(&TFormBase::OnReleaseChoiceChange);
    QString scaleValue;
    // CurrentReleaseScale holds an id in whichever table ChoiceType selects: 4 with choice 1 is
    // row 4 of the current scale, with choice 2 row 4 of the type scale. So the lookup waits for
    // the choice and is skipped when it is unknown. A new record starts on the multiplicity scale
    // with no value.
    if (isNewRecord)
        scale = releaseScaleOf(t, 0);
    else if (!scale.choice.isEmpty())
        scaleValue = lookupOn(record, "CurrentReleaseScale", scale.table, scale.table == t.TypeScale ? "ScaleType" : "Scale");
    TcxEditorRow* scaleRow = AddComboRow(grid, category, scale.caption, scaleValue,
                                                    columnOf(scale.table, scale.column), true);
    scaleRow->EditProperties()->OnChange = bound(&TFormBase::OnReleaseScaleChange);
    if (table != QStringLiteral("ElUzo"))
        return;
    // No rule of its own: a typed value goes to the edit's checks as above.
    AddComboRow(grid, category, QStringLiteral("Дифференциальный ток, мА"),
                           isNewRecord ? QString() : lookupOn(record, "MultiplicityScale", t.ScaleUzo, "Scale"),
                           columnOf(t.ScaleUzo, "Scale"), true)
        ->EditProperties()->OnChange = [](const TcxEditSender&, int) {};
}

// Changes the scale row in place after another release method was picked, so that it keeps its
// position under the choice row.
void TFormBase::RebuildReleaseScaleRow(TcxVerticalGrid* grid, TcxEditorRow* choiceRow, int choice)
{
    // The row below the choice, as the grid shows it.
    int index = grid->IndexOf(choiceRow) + 1;
    // Hidden rows do not count as the row below: with the choice at index 12 and a hidden row at
    // 13, row 14 is taken. The bound stops the search at the end of the grid.
    while (index < grid->RowCount() && !grid->RowAt(index)->IsShown())
        ++index;
    TcxCustomRow* next = grid->RowAt(index);
    // The category test has to come before the cast, as a category is no editor row. The range
    // test keeps the old row untouched for a choice releaseScaleOf has no scale for.
    if (!next || next->IsCategory() || choice < 0 || choice > 2)
        return;
    auto* row = static_cast<TcxEditorRow*>(next);
    const ReleaseScale scale = releaseScaleOf(NormativeTables(), choice);
    // The old value goes first: it names an entry of the previous scale and would mean nothing in
    // the new list.
    row->ClearValue();
    row->SetCaption(scale.caption);
    SetComboEditor(row, columnOf(scale.table, scale.column));
    row->EditProperties()->OnChange = bound(&TFormBase::OnReleaseScaleChange);
}

// The texts are shown as stored, for a new record too; the blanking of "-1" that the technical
// rows do is not applied here.
void TFormBase::AddResistanceRows(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* category)
{
    for (const TFieldDef& def : t.Record->FieldDefs())
        if (oneOf(def.Name, kResistanceGroup))
            AddTextRow(grid, category, FieldNameToCaption(t.Record, def.Name),
                                  t.Record->FieldByName(def.Name)->AsString(), false);
}

// Plain fields show their own text. SafeDegree and Climate hold ids, so their rows show the text
// from the reference table and offer its column as the list.
void TFormBase::AddMechanicalRows(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* category)
{
    TTable* record = t.Record;
    for (const TFieldDef& def : record->FieldDefs()) {
        const QString& name = def.Name;
        if (oneOf(name, {"MaxCommutation", "Mass", "Code", "Diameter", "IsolationThickness"})) {
            AddTextRow(grid, category, FieldNameToCaption(record, name),
                                  record->FieldByName(name)->AsString(), false);
        } else if (name == QStringLiteral("SafeDegree")) {
            AddComboRow(grid, category, QStringLiteral("Степень зашиты"),
                                   isNewRecord ? QString() : lookupOn(record, "SafeDegree", t.SafeDegree, "Degree"),
                                   columnOf(t.SafeDegree, "Degree"), true)
                ->EditProperties()->OnChange = bound(&TFormBase::OnLookupComboChange);
        } else if (name == QStringLiteral("Climate")) {
            AddComboRow(grid, category, QStringLiteral("Климатическое исполнение"),
                                   isNewRecord ? QString() : lookupOn(record, "Climate", t.Climate, "Climate"),
                                   columnOf(t.Climate, "Climate"), true)
                ->EditProperties()->OnChange = bound(&TFormBase::OnLookupComboChange);
        }
    }
}

void TFormBase::AddDimensionRows(const RecordGridTables& t, TcxVerticalGrid* grid, TcxCustomRow* category)
{
    // A new record shows empty dimension cells whatever the record's fields already hold.
    for (const TFieldDef& def : t.Record->FieldDefs())
        if (oneOf(def.Name, kDimensionGroup))
            AddTextRow(grid, category, FieldNameToCaption(t.Record, def.Name),
                                  isNewRecord ? QString() : t.Record->FieldByName(def.Name)->AsString(), false);
}
