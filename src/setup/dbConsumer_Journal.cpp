// The cable journal row of one cable line, written by calc/CableJournalLine
// (every writer of the journal goes through it); the wizard's members
// forward to it.
#include "setup/dbConsumer.h"

#include "calc/CableJournalLine.h"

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
    CableJournalLine::Write(cable, beginId, endId, rowId, beginText, endText);
}
