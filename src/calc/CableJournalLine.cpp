/*
 * Turns a line row and the catalogue record of its cable into a row of the cable journal, both
 * rows meeting on one "id" key. TJournalCable::Read takes a snapshot of the record, Runs, Length
 * and CountSectionText derive the values from it, and TJournalWriter stores a whole row, while
 * Update and Recount rewrite only length and text. The work goes through shared datasets whose
 * index and cursor are moved, so a caller cannot rely on their position afterwards. Keys written
 * are noted in the innermost living TWrittenKeys, which must therefore exist before the writes it
 * is to record.
 */
#include "calc/CableJournalLine.h"

#include "calc/CableJournalRows.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "model/LineConductors.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

namespace {

// Both texts stay empty when the cable record or its mark row is not found.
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
    // Table name and database are compared as well as the open state, because the general table is
    // shared and may stand open on some other table.
    if (!onCableTable) {
        general->Close();
        if (!general->Database())
            general->SetDatabase(cableTable->Database());
        general->SetTableName(cableTable->TableName());
        general->Open();
    }
    // The key search goes by the current index, and the shared table may have been left ordered by
    // another field.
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
    // Does not open a closed journal, so SetEnd and SetMarking do nothing then. A caller that gets
    // a row owes it the Post.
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

// The table must stand on the cable's record. Anything but a cable or wire keeps zero cores and
// empty section and voltage texts, and its Name takes the place of the mark.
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
        cable.RunsRecord = LineNeeds::RunsRecord(cable.TableName, cable.RecordId);
    } else {
        cable.MarkName = cableTable->FieldByName(QLatin1String("Name"))->AsString();
    }
    return cable;
}

namespace CableJournalLine {

// The two lambdas defer the reads: CountPhase is fetched only for a busbar and the conductors only
// for a single-core record. The dataset must already stand on the line's row.
int Runs(const TJournalCable& cable, TDataSet* row)
{
    return Runs(
        cable, [row] { return row->FieldByName(QLatin1String("CountPhase"))->AsInteger(); },
        [row] { return LineNeeds::RowConductors(row->FieldByName(QLatin1String("id"))->AsInteger()); });
}

// A bus duct row with CountCable 3 still enters with a count of 1, while three cables enter with
// 3.
double Length(const TJournalCable& cable, double route, int countCable, int runs)
{
    return JournalLineLength(route, cable.Wire ? countCable : 1, runs);
}

// The last argument tells the formatter that the record has a single core, where the conductors
// are separate lengths and not cores of one cable.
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
    // One number serves twice, as the multiplier of the length and as the conductors in the text.
    // It is 1 for a multicore cable.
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
    // With busText unset, a bus duct's or busbar's text fields keep what they hold; with it set
    // they receive the empty text.
    if (wire || busText) {
        journal->FieldByName(QLatin1String("CountAndSectionVoltage"))->SetAsString(text);
        journal->FieldByName(QLatin1String("LayCountAndSectionVoltage"))->SetAsString(text);
    }
    journal->Post();
    CableJournalLine::TWrittenKeys::Note(journalKey);
}

}  // namespace

namespace CableJournalLine {

void Update(TTable* cableTable, int lineRowId, int journalKey)
{
    // The line row and the journal are checked before Read, so that a call with nothing to rewrite
    // spares the record and mark lookups.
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
    const TJournalLineRow line{rowId, row->FieldByName(QLatin1String("CountCable"))->AsInteger(),
                               row->FieldByName(QLatin1String("LengthRoute"))->AsFloat(),
                               row->FieldByName(QLatin1String("MarkingCable"))->AsString()};
    const int runs = Runs(cable, row);
    // A writer made for one row and given no keys, so it searches the journal for the row before
    // appending.
    TJournalWriter().Write(cable, line, runs, beginId, endId, beginText, endText);
}

namespace {

TField* journalField(TClientDataSet* journal, const char* name)
{
    return journal->FieldByName(QLatin1String(name));
}

// Whether the field holds that text, or that number, read once; a null
// holds neither.
bool holds(TField* field, const QString& text)
{
    // Compares the stored string in place, without a conversion. A null differs even from an empty
    // text, so such a row is edited.
    const QVariant value = field->Value();
    return value.metaType().id() == QMetaType::QString && !value.isNull()
           && *static_cast<const QString*>(value.constData()) == text;
}
bool holds(TField* field, int number)
{
    const QVariant value = field->Value();
    return value.isValid() && !value.isNull() && TField::IntegerOf(value, field->DataType()) == number;
}

}  // namespace

// The keys, when given, must outlive the writer, which keeps only the pointer. They are used only
// if the journal is empty here: with rows already present, an unheld key could still have a row,
// and appending would duplicate it.
TJournalWriter::TJournalWriter(const TWrittenKeys* written)
    : journal_(BaseData->CableJournalClient)
{
    journal_->OpenIfClosed();
    journal_->SetIndexFieldNames(QStringLiteral("id"));
    // Every row from now on is a key written (Write notes it before it appends).
    if (written != nullptr && journal_->IsEmpty())
        appendUnheld_ = written;
    id_ = journalField(journal_, "id");
    markingCable_ = journalField(journal_, "MarkingCable");
    mark_ = journalField(journal_, "Mark");
    begin_ = journalField(journal_, "Begin");
    shieldBegin_ = journalField(journal_, "idShieldBegin");
    end_ = journalField(journal_, "End");
    shieldEnd_ = journalField(journal_, "idShieldEnd");
    countAndSection_ = journalField(journal_, "CountAndSectionVoltage");
    length_ = journalField(journal_, "Length");
    layMark_ = journalField(journal_, "LayMarka");
    layCountAndSection_ = journalField(journal_, "LayCountAndSectionVoltage");
}

QString TJournalWriter::countSectionText(const TJournalCable& cable, int countCable, int runs)
{
    // The table name belongs to the key because ids are unique only within a table: record 5 of
    // ElWire and record 5 of PWire are different cables.
    const auto key = std::make_tuple(cable.TableName, cable.RecordId, countCable, runs);
    auto it = texts_.find(key);
    if (it == texts_.end())
        it = texts_.emplace(key, CountSectionText(cable, countCable, runs)).first;
    return it->second;
}

void TJournalWriter::Write(const TJournalCable& cable, const TJournalLineRow& row, int runs, int beginId, int endId,
                           const QString& beginText, const QString& endText)
{
    const QString& mark = cable.MarkName;
    const QString length = FormatReal(Length(cable, row.LengthRoute, row.CountCable, runs));
    const QString countAndSection = cable.Wire ? countSectionText(cable, row.CountCable, runs) : QString();

    journal_->SetIndexFieldNames(QStringLiteral("id"));
    // Asked before Note adds the key, or it would be held at once and the search never skipped.
    // With an empty journal, key 7 is first unheld and appended; a second write finds it held and
    // edits that row.
    const bool held = appendUnheld_ == nullptr || appendUnheld_->Holds(row.Id);
    // Noted ahead of the early return below, so an unchanged row also counts as written and is not
    // taken for a leftover.
    TWrittenKeys::Note(row.Id);
    if (held && !journal_->IsEmpty() && journal_->FindKey({row.Id})) {
        // A project saved by the program holds its lines as they are
        // written again: such a row is not edited at all.
        if (holds(markingCable_, row.MarkingCable) && holds(mark_, mark) && holds(begin_, beginText)
            && holds(shieldBegin_, beginId) && holds(end_, endText) && holds(shieldEnd_, endId)
            && holds(countAndSection_, countAndSection) && holds(length_, length) && holds(layMark_, mark)
            && holds(layCountAndSection_, countAndSection))
            return;
        journal_->Edit();
    } else {
        journal_->Append();
    }
    id_->SetAsInteger(row.Id);
    markingCable_->SetAsString(row.MarkingCable);
    mark_->SetAsString(mark);
    begin_->SetAsString(beginText);
    shieldBegin_->SetAsInteger(beginId);
    end_->SetAsString(endText);
    shieldEnd_->SetAsInteger(endId);
    countAndSection_->SetAsString(countAndSection);
    length_->SetAsString(length);
    layMark_->SetAsString(mark);
    layCountAndSection_->SetAsString(countAndSection);
    journal_->Post();
}

namespace {

// Head of a chain of living key sets, linked through outer_.
TWrittenKeys* writtenKeys = nullptr;

}  // namespace

// Sets may nest, and the inner one takes the keys until it is destroyed; they are not passed on to
// the outer one.
TWrittenKeys::TWrittenKeys()
    : outer_(writtenKeys)
{
    writtenKeys = this;
}

// Restoring the outer set is right only if sets die in reverse order of creation, as local objects
// do.
TWrittenKeys::~TWrittenKeys() { writtenKeys = outer_; }

void TWrittenKeys::Note(int key)
{
    if (writtenKeys != nullptr)
        writtenKeys->keys_.insert(key);
}

// With supplies true the Begin pair is rewritten, otherwise the End pair. Text and shield id
// change together, so that they keep naming the same end.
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

// Opens the journal if needed, unlike SetEnd and SetMarking, so a row is deleted even when the
// journal was closed.
void Remove(int key)
{
    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->OpenIfClosed();
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (journal->FindKey({key}))
        journal->Delete();
}

}  // namespace CableJournalLine
