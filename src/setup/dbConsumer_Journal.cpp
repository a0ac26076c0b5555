// The cable journal row of one cable line. Every writer of the journal (the
// rebuild after opening a project, the trunk chains, the switchboard wizard
// and the cable choice of this wizard) goes through this one operation.
#include "setup/dbConsumer.h"

#include "calc/CableJournalLine.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "model/LineConductors.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

void TAdjustmentParameter::UpdateCableJournalLine(TTable* cableTable, int lineRowId, int journalKey)
{
    CableJournalLine::Update(cableTable, lineRowId, journalKey);
}

void TAdjustmentParameter::WriteCableJournalRecord(TTable* cableTable, int beginId, int endId, int rowId,
                                                   const QString& beginText, const QString& endText)
{
    WriteCableJournalRecord(TJournalCable::Read(cableTable), beginId, endId, rowId, beginText, endText);
}

void TAdjustmentParameter::WriteCableJournalRecord(const TJournalCable& cable, int beginId, int endId, int rowId,
                                                   const QString& beginText, const QString& endText)
{
    TClientDataSet* row = BaseData->BDEClient;
    if (!row->Active())
        row->Open();
    row->SetIndexFieldNames(QStringLiteral("id"));
    if (!row->FindKey({rowId}))
        return;

    const int countCable = row->FieldByName(QLatin1String("CountCable"))->AsInteger();
    const int conductors = CableJournalLine::Runs(cable, row);
    const double route = row->FieldByName(QLatin1String("LengthRoute"))->AsFloat();

    const QString& mark = cable.MarkName;
    const double length = CableJournalLine::Length(cable, route, countCable, conductors);
    const QString countAndSection = cable.Wire ? CableJournalLine::CountSectionText(cable, countCable, conductors) : QString();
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
