#include "calc/CableJournalLine.h"

#include "calc/CableJournalRows.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "model/LineConductors.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

namespace {

struct MarkTexts {
    QString markName;
    QString voltage;
};

// Mark name and voltage of a cable or wire: its record is found again through
// the project base's general table, which stays open on the cable's table.
MarkTexts readWireMark(TTable* cableTable)
{
    MarkTexts mark;
    TTable* general = ApplicationData->Table1;
    // Opened once for a run of lines on one cable table, not once per line.
    const bool onCableTable = general->Active() && general->TableName() == cableTable->TableName()
                              && general->Database() == cableTable->Database();
    if (!onCableTable) {
        general->Close();
        if (!general->Database())
            general->SetDatabase(cableTable->Database());
        general->SetTableName(cableTable->TableName());
        general->Open();
    }
    general->SetIndexFieldNames(QStringLiteral("id"));
    if (!general->FindKey({cableTable->FieldByName(QLatin1String("id"))->AsInteger()}))
        return mark;

    TTable* marks = ApplicationData->ElWireMarkTable;
    if (!marks->Active())
        marks->Open();
    marks->SetIndexFieldNames(QStringLiteral("id"));
    if (marks->FindKey({general->FieldByName(QLatin1String("wireMark"))->AsInteger()})) {
        mark.markName = marks->FieldByName(QLatin1String("markName"))->AsString();
        mark.voltage = marks->FieldByName(QLatin1String("Voltage"))->AsString();
    }
    return mark;
}

// The journal row of that key, in edit; null without the row.
TClientDataSet* editedJournalRow(int key)
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    if (!journal->Active() || journal->IsEmpty())
        return nullptr;
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal->FindKey({key}))
        return nullptr;
    journal->Edit();
    return journal;
}

}  // namespace

TJournalCable TJournalCable::Read(TTable* cableTable)
{
    TJournalCable cable;
    cable.TableName = cableTable->TableName();
    cable.RecordId = cableTable->FieldByName(QLatin1String("id"))->AsInteger();
    cable.Wire = cable.TableName == QLatin1String("ElWire") || cable.TableName == QLatin1String("PWire");
    if (cable.Wire) {
        cable.AmountVeins = cableTable->FieldByName(QLatin1String("AmountVeins"))->AsInteger();
        cable.CountAndSection = cableTable->FieldByName(QLatin1String("CountAndSection"))->AsString();
        const MarkTexts mark = readWireMark(cableTable);
        cable.MarkName = mark.markName;
        cable.Voltage = mark.voltage;
    } else {
        cable.MarkName = cableTable->FieldByName(QLatin1String("Name"))->AsString();
    }
    return cable;
}

namespace CableJournalLine {

int Runs(const TJournalCable& cable, TDataSet* row)
{
    if (cable.Wire)
        return LineNeeds::RunsPerCable(row->FieldByName(QLatin1String("id"))->AsInteger(), cable.TableName,
                                       cable.RecordId);
    if (cable.TableName == QLatin1String("EBus"))
        return LineNeeds::BusbarBars(row->FieldByName(QLatin1String("CountPhase"))->AsInteger());
    return 1;
}

double Length(const TJournalCable& cable, double route, int countCable, int runs)
{
    return JournalLineLength(route, cable.Wire ? countCable : 1, runs);
}

QString CountSectionText(const TJournalCable& cable, int countCable, int conductors)
{
    return JournalCountAndSection(countCable, conductors, cable.CountAndSection, cable.Voltage, cable.AmountVeins == 1);
}

}  // namespace CableJournalLine

namespace {

// The length and, for a cable or wire (or any line with busText), the text
// of journal row journalKey from line row lineRowId's route and count.
void rewriteCountAndLength(const TJournalCable& cable, int lineRowId, int journalKey, bool busText)
{
    TClientDataSet* row = BaseData->BDEClient;
    row->SetIndexFieldNames(QStringLiteral("id"));
    TClientDataSet* journal = BaseData->CableJournalClient;
    if (!row->FindKey({lineRowId}) || !journal->Active())
        return;
    const int countCable = row->FieldByName(QLatin1String("CountCable"))->AsInteger();
    const int conductors = CableJournalLine::Runs(cable, row);
    const double length =
        CableJournalLine::Length(cable, row->FieldByName(QLatin1String("LengthRoute"))->AsFloat(), countCable,
                                 conductors);
    const bool wire = cable.Wire;
    const QString text = wire ? CableJournalLine::CountSectionText(cable, countCable, conductors) : QString();
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal->FindKey({journalKey}))
        return;
    journal->Edit();
    journal->FieldByName(QLatin1String("Length"))->SetAsString(FormatReal(length));
    if (wire || busText) {
        journal->FieldByName(QLatin1String("CountAndSectionVoltage"))->SetAsString(text);
        journal->FieldByName(QLatin1String("LayCountAndSectionVoltage"))->SetAsString(text);
    }
    journal->Post();
}

}  // namespace

namespace CableJournalLine {

void Update(TTable* cableTable, int lineRowId, int journalKey)
{
    TClientDataSet* row = BaseData->BDEClient;
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (!row->FindKey({lineRowId}) || !BaseData->CableJournalClient->Active())
        return;
    rewriteCountAndLength(TJournalCable::Read(cableTable), lineRowId, journalKey, false);
}

void Recount(const TJournalCable& cable, int lineRowId, int journalKey)
{
    rewriteCountAndLength(cable, lineRowId, journalKey, true);
}

void Write(const TJournalCable& cable, int beginId, int endId, int rowId, const QString& beginText,
           const QString& endText)
{
    TClientDataSet* row = BaseData->BDEClient;
    if (!row->Active())
        row->Open();
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (!row->FindKey({rowId}))
        return;

    const int countCable = row->FieldByName(QLatin1String("CountCable"))->AsInteger();
    const int conductors = Runs(cable, row);
    const double route = row->FieldByName(QLatin1String("LengthRoute"))->AsFloat();

    const QString& mark = cable.MarkName;
    const double length = Length(cable, route, countCable, conductors);
    const QString countAndSection = cable.Wire ? CountSectionText(cable, countCable, conductors) : QString();
    const QString markingCable = row->FieldByName(QLatin1String("MarkingCable"))->AsString();

    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal->Active())
        journal->Open();
    if (!journal->IsEmpty() && journal->FindKey({rowId}))
        journal->Edit();
    else
        journal->Append();
    auto set = [journal](const char* field, const QString& text) {
        journal->FieldByName(QLatin1String(field))->SetAsString(text);
    };
    journal->FieldByName(QLatin1String("id"))->SetAsInteger(rowId);
    set("MarkingCable", markingCable);
    set("Mark", mark);
    set("Begin", beginText);
    journal->FieldByName(QLatin1String("idShieldBegin"))->SetAsInteger(beginId);
    set("End", endText);
    journal->FieldByName(QLatin1String("idShieldEnd"))->SetAsInteger(endId);
    set("CountAndSectionVoltage", countAndSection);
    set("Length", FormatReal(length));
    set("LayMarka", mark);
    set("LayCountAndSectionVoltage", countAndSection);
    journal->Post();
}

void SetEnd(int key, const QString& text, int shieldId, bool supplies)
{
    TClientDataSet* journal = editedJournalRow(key);
    if (journal == nullptr)
        return;
    journal->FieldByName(supplies ? QStringLiteral("Begin") : QStringLiteral("End"))->SetAsString(text);
    journal->FieldByName(supplies ? QStringLiteral("idShieldBegin") : QStringLiteral("idShieldEnd"))
        ->SetAsInteger(shieldId);
    journal->Post();
}

void SetMarking(int key, const QString& marking)
{
    TClientDataSet* journal = editedJournalRow(key);
    if (journal == nullptr)
        return;
    journal->FieldByName(QStringLiteral("MarkingCable"))->SetAsString(marking);
    journal->Post();
}

void Remove(int key)
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->OpenIfClosed();
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (journal->FindKey({key}))
        journal->Delete();
}

}  // namespace CableJournalLine
