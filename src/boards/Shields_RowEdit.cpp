// Storing an edited row of a catalogue window's record grid into the
// normative base: the value is checked by the row's caption, turned from
// its display text into the stored form and written at once.
#include "boards/Shields.h"
#include "data/BaseData.h"

#include "normbase/GridNumberChecks.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

#include <QHash>

namespace {

// A link field stored as the id of the reference record whose column
// equals the display text.
struct Lookup {
    TTable* table;
    QString column;
};

bool lookupOf(const QString& field, const QString& tableName, Lookup& lookup)
{
    if (field == QStringLiteral("wireMark"))
        lookup = {MainData->ElWireMarkTable, QStringLiteral("markName")};
    else if (field == QStringLiteral("Climate") && tableName != QStringLiteral("ClimateTable"))
        lookup = {MainData->ClimateTable, QStringLiteral("Climate")};
    else if (field == QStringLiteral("SafeDegree"))
        lookup = {MainData->SafeDegreeTable, QStringLiteral("Degree")};
    else if (field == QStringLiteral("CurScale"))
        lookup = {MainData->CurrentScaleTable, QStringLiteral("Scale")};
    else if (field == QStringLiteral("isolationMaterialId"))
        lookup = {MainData->ElWireIsolationMaterialTable, QStringLiteral("Name")};
    else
        return false;
    return true;
}

QString wordCode(const QString& field, const QString& text)
{
    if (field == QStringLiteral("HasABP") || field == QStringLiteral("WireArmor"))
        return text == QStringLiteral("Да") ? QStringLiteral("1") : QStringLiteral("0");
    if (field == QStringLiteral("materialId"))
        return text == QStringLiteral("Медь") ? QStringLiteral("1") : QStringLiteral("2");
    if (field == QStringLiteral("ConnectingScheme")) {
        if (text == QStringLiteral("Треугольник/Y-o"))
            return QStringLiteral("0");
        if (text == QStringLiteral("Y/Y-o"))
            return QStringLiteral("1");
    }
    return text;
}

const QStringList& choiceTexts()
{
    static const QStringList texts = {QStringLiteral("По кратности"), QStringLiteral("По току"),
                                      QStringLiteral("По типу расцепителя (A/B/C/D...)")};
    return texts;
}

}  // namespace

void TShieldsForm::ApplyEquipmentRowEdit(QObject*, TcxEditorRow* row, int id, const QString& tableName)
{
    if (!row)
        return;
    const QString caption = row->Caption();
    // An empty row nobody typed in (the grid refuses an emptied one where the
    // record needs a number) leaves a needed field as the base holds it, and
    // stores any other empty: no number is made up for it.
    if (!GridNumberChecks::MissingValue(row).isEmpty())
        return;
    QString text = row->HasValue() ? row->Value() : QString();
    // A refused number is reset in the row; that value is stored.
    if (const GridNumberChecks::Check check = GridNumberChecks::CheckOf(caption);
        check && !text.trimmed().isEmpty() && (ATechnologicalEquipment->*check)(text, row))
        text = row->Value();

    TTable* table = MainData->Table1;
    table->Close();
    table->SetTableName(tableName);
    table->Open();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({id}))
        return;
    const QString field = BaseData->CaptionToFieldName(table, caption);
    TField* target = table->FindField(field);
    if (!target || target->FieldName() != field)
        return;  // a caption of no field of this table: nothing is stored
    table->Edit();

    if (field == QStringLiteral("Scale") && tableName == QStringLiteral("CurrentScale")) {
        int count = 0;
        QList<double> values;
        if (!BaseData->ParseSlashList(text, count, values)) {
            table->Cancel();
            return;
        }
    }

    // The display text in its stored form; a lookup text that matches no
    // record is refused and the row shows the stored value again.
    QString stored = wordCode(field, text);
    Lookup lookup{};
    auto refuse = [&](const QString& shown) {
        table->Cancel();
        row->SetValue(shown);
    };
    if (lookupOf(field, tableName, lookup)) {
        const int found = BaseData->FindIdByField(lookup.table, lookup.column, text);
        lookup.table->SetIndexFieldNames(QStringLiteral("id"));
        if (found < 0) {
            refuse(target->IsNull() ? QString() : BaseData->GetFieldById(lookup.table, lookup.column, target->AsInteger()));
            return;
        }
        stored = QString::number(found);
    } else if (field == QStringLiteral("ChoiceType")) {
        const int choice = BaseData->ChoiceTypeOfCaption(text);
        if (choice < 0) {
            refuse(choiceTexts().value(target->IsNull() ? 0 : target->AsInteger()));
            return;
        }
        stored = QString::number(choice);
    } else if (field == QStringLiteral("CurrentReleaseScale")) {
        TField* choiceField = table->FindField(QStringLiteral("ChoiceType"));
        const int choice = choiceField && !choiceField->IsNull() ? choiceField->AsInteger() : 0;
        const int found = BaseData->ReleaseScaleIdByValue(text, choice);
        if (found < 0) {
            TTable* scales = choice == 1 ? MainData->CurrentScaleKzTable
                             : choice == 2 ? MainData->CurrentTypeScaleKzTable
                                           : MainData->CurrentKratnostScaleKzTable;
            const QString column = choice == 2 ? QStringLiteral("ScaleType") : QStringLiteral("Scale");
            refuse(target->IsNull() || choice < 0 || choice > 2
                       ? QString()
                       : BaseData->GetFieldById(scales, column, target->AsInteger()));
            return;
        }
        stored = QString::number(found);
    }
    // A text the field's type cannot take keeps the field as it was.
    FormBase->SetFieldFromText(field, stored);
    table->Post();
}
