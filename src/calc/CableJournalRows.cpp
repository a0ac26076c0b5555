// The cable journal rows the automatic cable choice writes for the lines it
// lays: one row per line, keyed by the BDEClient id the kind of line gives.
#include "calc/CableJournalRows.h"

#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"

double JournalLineLength(double route, int cables, int runs) { return route * cables * runs; }

QString CountAndSection(int count, int conductors, const QString& section, bool singleCore)
{
    if (singleCore)
        return QStringLiteral("%1(%2(%3))").arg(count).arg(conductors).arg(section);
    return QStringLiteral("%1(%2)").arg(count).arg(section);
}

QString JournalCountAndSection(int count, int conductors, const QString& section, const QString& voltage,
                               bool singleCore)
{
    return CountAndSection(count, conductors, section, singleCore) + QLatin1Char(' ') + voltage;
}

TJournalCableTexts JournalCableTexts(int count, int conductors, const QString& section, double voltage,
                                     double route, bool singleCore)
{
    TJournalCableTexts texts;
    texts.CountAndSectionVoltage = JournalCountAndSection(count, conductors, section, FormatReal(voltage), singleCore);
    texts.Length = FormatReal(JournalLineLength(route, count, singleCore ? conductors : 1));
    return texts;
}

namespace {

// What a feeder line's row says besides the cable.
struct LineEnds {
    int Key = 0;
    QString MarkingCable;
    QString Begin;
    int BeginId = 0;
    QString End;
    int EndId = 0;
    int Count = 0;
    int Conductors = 0;
    double Length = 0.0;
};

// The name of the line to a consumer group's row, as every writer of the
// journal names it: the group's name (its row's Alias), a technological
// group left unnamed its item's title. The table's cursor stays where it was.
QString ConsumerLineEnd(int groupRow)
{
    ModelRows::KeepPosition keep;
    if (groupRow == 0 || !ModelRows::locateRow(groupRow))
        return QString();
    return ConsumerLineName(ModelRows::intOf("Type"), ModelRows::textOf("Alias"), ModelRows::textOf("Name"));
}

// The marking the line's own BDEClient row holds (the set-up wizard writes
// the user's marking there and into the model alike).
QString RowMarking(int rowId)
{
    if (!ModelRows::locateRow(rowId))
        return QString();
    return ModelRows::table()->FieldByName(QStringLiteral("MarkingCable"))->AsString();
}

// What an outgoing feeder and an input give alike: their own switchboard
// begins the line, their row ends it; count, length and marking are theirs.
template <class F>
void OwnEnds(F* fider, LineEnds& ends)
{
    ends.Begin = fider->Shield ? fider->Shield->GetAlias() : QString();
    ends.BeginId = fider->ShieldId;
    ends.EndId = fider->RowId;
    ends.Count = fider->CountCable;
    ends.Length = fider->LengthRoute;
    ends.MarkingCable = RowMarking(fider->RowId);
}

// The consumer group's row that feeder row fiderRow supplies; the table's
// cursor stays where it was.
int consumerRow(int fiderRow)
{
    ModelRows::KeepPosition keep;
    return ModelRows::intOfRow(fiderRow, "idChild", 0);
}

// The row's ends of a feeder line; false for a feeder of no line kind.
bool FiderLineEnds(TEFider* fider, LineEnds& ends)
{
    if (IsExactClass(fider, QStringLiteral("TEOutFider"))) {
        auto* out = static_cast<TEOutFider*>(fider);
        const bool down = IsExactClass(out->DownShield, QStringLiteral("TEEShield"));
        if (out->Consumer)
            ends.Key = out->RowId;
        else if (down)
            ends.Key = static_cast<TEEShield*>(out->DownShield)->id;
        else
            return false;
        OwnEnds(out, ends);
        // It ends at what it supplies, as the rebuild after an open writes it:
        // the switchboard, or the consumer group's row.
        ends.EndId = down ? static_cast<TEEShield*>(out->DownShield)->id : consumerRow(out->RowId);
        ends.End = down ? static_cast<TEEShield*>(out->DownShield)->GetAlias() : ConsumerLineEnd(ends.EndId);
        return true;
    }
    if (IsExactClass(fider, QStringLiteral("TEInFider"))) {
        auto* in = static_cast<TEInFider*>(fider);
        if (!IsExactClass(in->Transformer.get(), QStringLiteral("TETransformer")))
            return false;
        ends.Key = in->RowId;
        OwnEnds(in, ends);
        // The transformer supplies the input's line: it begins there and
        // ends at the input's switchboard.
        ends.End = ends.Begin;
        ends.EndId = ends.BeginId;
        ends.Begin = static_cast<TETransformer*>(in->Transformer.get())->Text;
        ends.BeginId = 0;
        return true;
    }
    return false;
}

void SetText(TClientDataSet* rows, const char* field, const QString& text)
{
    rows->FieldByName(QString::fromLatin1(field))->SetAsString(text);
}

// The line's row: an existing row of its key is rewritten; without one a
// row is appended only when asked to (a line never gets a second row).
template <class W>
void WriteRow(W* wire, const LineEnds& ends, bool appendMissing)
{
    TClientDataSet* rows = BaseData->CableJournalClient;
    rows->OpenIfClosed();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    if (rows->FindKey({ends.Key}))
        rows->Edit();
    else if (appendMissing)
        rows->Append();
    else
        return;
    const TJournalCableTexts texts = JournalCableTexts(ends.Count, ends.Conductors, wire->CountAndSection,
                                                       wire->Voltage, ends.Length, wire->AmountVeins == 1);
    rows->FieldByName(QStringLiteral("id"))->SetAsInteger(ends.Key);
    SetText(rows, "MarkingCable", ends.MarkingCable);
    SetText(rows, "Mark", wire->markName);
    SetText(rows, "Begin", ends.Begin);
    rows->FieldByName(QStringLiteral("idShieldBegin"))->SetAsInteger(ends.BeginId);
    SetText(rows, "End", ends.End);
    rows->FieldByName(QStringLiteral("idShieldEnd"))->SetAsInteger(ends.EndId);
    SetText(rows, "CountAndSectionVoltage", texts.CountAndSectionVoltage);
    SetText(rows, "Length", texts.Length);
    SetText(rows, "LayMarka", wire->markName);
    SetText(rows, "LayCountAndSectionVoltage", texts.CountAndSectionVoltage);
    rows->Post();
}

template <class W>
void WriteFiderRow(W* wire, TEFider* fider, bool appendMissing)
{
    LineEnds ends;
    // The single-core cables of the line, one per conductor, as the object
    // was filled by the conductors' rule (LineNeeds::TConductors::SingleCore).
    ends.Conductors = wire != nullptr ? wire->ConductorCount : 0;
    if (fider && FiderLineEnds(fider, ends))
        WriteRow(wire, ends, appendMissing);
}

// The trunk row of a chain switchboard: keyed by the switchboard, from its
// parent switchboard to it, n the switchboard's trunk cable count, k the
// cable's conductors, L the route of its first input (or its own row).
template <class W>
void WriteTrunkRow(W* wire, TEEShield* fed)
{
    if (wire == nullptr || fed == nullptr)
        return;
    TEEShield* parent = fed->ParentShield;
    if (parent == nullptr && ModelRows::locateRow(fed->id))
        parent = FindShield(ModelRows::table()->FieldByName(QStringLiteral("ParentShield"))->AsInteger());
    LineEnds ends;
    ends.Key = fed->id;
    ends.MarkingCable = fed->GetInput1MarkingCable();
    ends.Begin = parent != nullptr ? parent->GetAlias() : QString();
    ends.BeginId = parent != nullptr ? parent->id : 0;
    ends.End = fed->GetAlias();
    ends.EndId = fed->id;
    ends.Count = fed->CountCable;
    ends.Conductors = wire->ConductorCount;
    ends.Length = fed->GetInput1LengthRoute();
    WriteRow(wire, ends, true);
}

}  // namespace

void TELWire::UpdateJournalRow(TEFider* fider) { WriteFiderRow(this, fider, false); }
void TEPWire::UpdateJournalRow(TEFider* fider) { WriteFiderRow(this, fider, false); }
void TELWire::AppendJournalRow(TEFider* fider) { WriteFiderRow(this, fider, true); }
void TEPWire::AppendJournalRow(TEFider* fider) { WriteFiderRow(this, fider, true); }
void TELWire::WriteMagistralJournalRow(TEEShield* fed) { WriteTrunkRow(this, fed); }
void TEPWire::WriteMagistralJournalRow(TEEShield* fed) { WriteTrunkRow(this, fed); }

namespace {

// The switchboard that owns feeder row fiderId.
TJournalLineEnd ownerOfFider(int fiderId)
{
    TJournalLineEnd end;
    if (!ModelRows::locateRow(fiderId))
        return end;
    const int owner = ModelRows::intOf("Parent");
    if (ModelRows::locateRow(owner)) {
        end.Text = ModelRows::textOf("Alias");
        end.Id = owner;
    }
    return end;
}

}  // namespace

TJournalLineEnd InputSupply(int shieldId, int input, int connection)
{
    using namespace ModelRows;
    TJournalLineEnd end;
    if (!locateRow(shieldId))
        return end;
    if (boolOf("isMagistral")) {
        const int before = intOf("ParentShield");
        if (locateRow(before)) {
            end.Text = textOf("Alias");
            end.Id = before;
        }
        return end;
    }
    int x = connection;
    if (boolOf("isMainMagistral"))
        x = locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing}) ? intOf("Parent") : 0;
    if (!locateRow(x))
        return end;
    switch (intOf("Type")) {
    case ElementType::Transformer:
        end.Text = TETransformer::TextForInput(input);
        return end;
    case ElementType::Fider:
        return ownerOfFider(x);
    default:
        end.Text = textOf("Alias");
        end.Id = x;
        return end;
    }
}
