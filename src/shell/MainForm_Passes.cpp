// Passes over a freshly opened project: the cable copies on switchboard rows
// and trunk cable counts, the cable journal and the cable rows of the bill
// of materials written again over their rows, the feeder-phase snapshot,
// and the fuse counts.
#include "shell/MainForm.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableJournalLine.h"
#include "calc/CableJournalRows.h"
#include "calc/RebuiltDocuments.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/BoardCableCopies.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using ModelRows::table;
using ModelRows::field;
using ModelRows::keyOf;
using ModelRows::locateRow;
using ModelRows::textOf;

}  // namespace

// --- Cable copies on switchboard rows ---

void TForm1::CopyFiderCablesToShields() { BoardCableCopies::RefreshAll(); }

// --- Feeder-phase snapshot ---

namespace {

// What the snapshot and the fuse count take of one ElFider record.
struct FiderRecord {
    int ConnectionToPhase = 0;
    int PoleCount = 0;
    QString Name;
    bool IsSafeFuse = false;
    int SafeFuse = 0;
};

// One feeder row of BDEClient: its ElFider record and phase count, and
// what a lighting group's line compares (its row, the connected row, its
// cos for both methods where both hold one).
struct FiderRow {
    int idFiderTable = 0;
    int CountPhase = 0;
    int Id = 0;
    int idConnectionToFider = 0;
    std::optional<double> SpCos, RtmCos;
};

// The feeder rows in the order of their ids and every ElFider record by id,
// each read once: a search per feeder read its record's row from the base
// through the table, and its fields by name, row by row.
struct FiderPassRows {
    QList<FiderRow> fiders;
    std::unordered_map<int, FiderRecord> records;
    // The lighting groups' cos by row id (the first row of an id).
    std::unordered_map<int, double> lightingCos;

    static FiderPassRows Read()
    {
        FiderPassRows rows;
        rows.readFiders();
        if (!rows.fiders.isEmpty())
            rows.readRecords();
        return rows;
    }

    const FiderRecord* Record(int idFiderTable) const
    {
        const auto it = records.find(idFiderTable);
        return it != records.end() ? &it->second : nullptr;
    }

private:
    void readFiders()
    {
        TDataSet* b = table();
        b->OpenIfClosed();
        b->SetIndexFieldNames(QStringLiteral("id"));
        b->First();
        if (b->Eof())
            return;
        TField* type = field(b, "Type");
        TField* id = field(b, "id");
        TField* fiderTable = field(b, "idFiderTable");
        TField* countPhase = field(b, "CountPhase");
        TField* connection = field(b, "idConnectionToFider");
        TField* spCos = b->FindField(QStringLiteral("SpCos"));
        TField* rtmCos = b->FindField(QStringLiteral("RtmCos"));
        TField* cosMain = b->FindField(QStringLiteral("CosMain"));
        for (; !b->Eof(); b->Next()) {
            const int kind = type->AsInteger();
            if (kind == ElementType::Fider)
                fiders.append({fiderTable->AsInteger(), countPhase->AsInteger(), id->AsInteger(),
                               connection->AsInteger(), number(spCos), number(rtmCos)});
            else if (kind == ElementType::LightingGroup && cosMain != nullptr)
                lightingCos.emplace(id->AsInteger(), cosMain->AsFloat());
        }
    }

    // A number field's value; none for a null or a field the table lacks.
    static std::optional<double> number(TField* f)
    {
        if (f == nullptr || f->IsNull())
            return std::nullopt;
        return f->AsFloat();
    }

    // In the table's order on "id": of records sharing an id the first is
    // kept, the one a search by that id finds. Only these fields of each
    // record are read, in one statement: the table holds a record per
    // feeder, and reading them through its fields kept every field of each.
    void readRecords()
    {
        TTable* t = ApplicationData->ElFiderTable;
        t->OpenIfClosed();
        t->SetIndexFieldNames(QStringLiteral("id"));
        enum { Id, Phase, Poles, Name, IsFuse, Fuse };
        const TColumnRows read = t->ReadColumns({QStringLiteral("id"), QStringLiteral("ConnectionToPhase"),
                                                 QStringLiteral("PoleCount"), QStringLiteral("Name"),
                                                 QStringLiteral("IsSafeFuse"), QStringLiteral("SafeFuse")});
        records.reserve(read.Count());
        for (size_t r = 0; r < read.Count(); ++r) {
            if (read.IsNull(r, Id))
                continue;  // a search by id never finds such a record
            records.emplace(read.Integer(r, Id),
                            FiderRecord{read.Integer(r, Phase), read.Integer(r, Poles), read.Text(r, Name),
                                        read.Boolean(r, IsFuse), read.Integer(r, Fuse)});
        }
    }
};

QList<TypePhaseList> phasesOf(const FiderPassRows& rows)
{
    QList<TypePhaseList> phases;
    phases.reserve(rows.fiders.size());
    for (const FiderRow& f : rows.fiders)
        if (const FiderRecord* r = rows.Record(f.idFiderTable))
            phases.append({f.idFiderTable, r->ConnectionToPhase, r->PoleCount, r->Name});
    return phases;
}

}  // namespace

void TForm1::SnapshotFiderPhases()
{
    FiderPhases = phasesOf(FiderPassRows::Read());
}

void TForm1::RestoreFiderPhases()
{
    TTable* fiders = ApplicationData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    for (const TypePhaseList& entry : FiderPhases) {
        if (!fiders->FindKey({entry.id}))
            continue;
        fiders->Edit();
        field(fiders, "ConnectionToPhase")->SetAsInteger(entry.ConnectionToPhase);
        field(fiders, "PoleCount")->SetAsInteger(entry.PoleCount);
        field(fiders, "Name")->SetAsString(entry.Name);
        fiders->Post();
    }
}

// --- Rebuilding the cable journal and bill of materials ---

namespace {

// A journal that a project file brought with narrower text fields than the
// program's is made again, empty, with the program's fields, so that texts
// longer than the old width are kept whole from now on; the rebuild then
// writes every row anew.
void widenJournalIfNarrow(TClientDataSet* journal)
{
    journal->OpenIfClosed();
    const QList<TFieldDef> wanted = ProjectDatasets::CableJournalFields();
    bool narrow = false;
    for (const TFieldDef& def : wanted) {
        TField* have = journal->FindField(def.Name);
        if (!have || have->DataType() != def.DataType
            || (def.DataType == TFieldType::ftString && have->Size() < def.Size))
            narrow = true;
    }
    if (!narrow)
        return;
    journal->Close();
    journal->SetFieldDefs(wanted);
    journal->CreateDataSet();
}

// The catalogue records of the lines' cables, each read once per rebuild
// (the rebuild writes the journal and the bill of materials, never the
// base): many lines share a few cables.
class LineCables {
public:
    struct Cable {
        TJournalCable journal;
        BillOfMaterials::TCatalogueItem item;
        QString name;
    };

    // The cable wireId of that table; nullptr when the table does not hold it.
    const Cable* Find(const QString& tableName, int wireId)
    {
        // Lines after one another mostly share their cable.
        if (last_ != kept_.end() && last_->first.second == wireId && last_->first.first == tableName)
            return last_->second ? &*last_->second : nullptr;
        const auto key = std::make_pair(tableName, wireId);
        auto it = kept_.find(key);
        if (it == kept_.end())
            it = kept_.emplace(key, read(tableName, wireId)).first;
        last_ = it;
        return it->second ? &*it->second : nullptr;
    }

private:
    static std::optional<Cable> read(const QString& tableName, int wireId)
    {
        TTable* table = BillOfMaterials::PositionedCable(tableName, wireId);
        if (!table)
            return std::nullopt;
        return Cable{TJournalCable::Read(table), BillOfMaterials::TCatalogueItem::Read(table), textOf(table, "Name")};
    }

    std::map<std::pair<QString, int>, std::optional<Cable>> kept_;
    std::map<std::pair<QString, int>, std::optional<Cable>>::const_iterator last_ = kept_.end();
};

// One element row as the rebuild reads it: what a switchboard, a line's
// row, a consumer group and a line's far end give.
struct RebuildRow {
    int Type = 0;
    // A switchboard's, and a consumer group's alias.
    QString Alias;
    bool MainShield = false;
    bool HeadsTrunk = false;
    bool OnTrunk = false;
    int CountOutFider = 0;
    int CountInFider = 0;
    // A line's: its cable, its far end and what the journal takes.
    int WireId = 0;
    QString TableName;
    int Connection = 0;
    int Child = 0;
    int CountPhase = 0;
    TJournalLineRow Line;
    // A technological group's name and record.
    QString Name;
    int ConsumerId = 0;
};

// The element rows the rebuild asks, each read once, and found as the
// searches of the walk found them: by "id", "Parent;IndexInFider",
// "Parent;IndexOutFider" and "idChild;TypeFider", the first row of equal
// keys in the table's natural order. Where the walk located rows and read
// their fields by name line after line.
class RebuildRows {
public:
    static RebuildRows Read()
    {
        RebuildRows rows;
        rows.read();
        return rows;
    }

    const RebuildRow* ById(int id) const { return find(byId_, id); }
    const RebuildRow* Input(int shieldId, int index) const { return find(inputs_, pair(shieldId, index)); }
    const RebuildRow* Outgoing(int shieldId, int index) const { return find(outgoing_, pair(shieldId, index)); }
    // The outgoing feeder whose idChild is the switchboard.
    const RebuildRow* FeederInto(int shieldId) const { return find(feeders_, shieldId); }
    // Whether the rows hold the technological groups' records, and names.
    bool HoldsConsumers() const { return holdsConsumers_; }
    bool HoldsNames() const { return holdsNames_; }
    // The switchboards and complete switchgears (any row of Type 0 or 1),
    // with their ids, in the order of the ids.
    const std::vector<std::pair<int, const RebuildRow*>>& Switchboards() const { return switchboards_; }

private:
    static qint64 pair(int a, int b) { return (qint64(a) << 32) | quint32(b); }

    template <class Key>
    const RebuildRow* find(const std::unordered_map<Key, size_t>& map, Key key) const
    {
        const auto it = map.find(key);
        return it != map.end() ? &rows_[it->second] : nullptr;
    }

    void read()
    {
        TDataSet* b = table();
        b->OpenIfClosed();
        // The natural order: of rows of equal keys a search finds the first.
        b->SetIndexFieldNames(QString());
        auto f = [b](const char* name) { return field(b, name); };
        TField *id = f("id"), *type = f("Type"), *parent = f("Parent"), *indexIn = f("IndexInFider"),
               *indexOut = f("IndexOutFider"), *child = f("idChild"), *typeFider = f("TypeFider");
        TField *alias = f("Alias"), *mainShield = f("MainShield"), *headsTrunk = f("isMainMagistral"),
               *onTrunk = f("isMagistral"), *outCount = f("CountOutFider"), *inCount = f("CountInFider");
        TField *wire = f("idWireTable"), *tableName = f("TableName"), *connection = f("idConnectionToFider"),
               *countCable = f("CountCable"), *route = f("LengthRoute"), *marking = f("MarkingCable");
        // Asked only of a busbar's or a single-core line, and of a
        // technological group: the table need not hold them otherwise.
        TField* countPhase = b->FindField(QStringLiteral("CountPhase"));
        TField* name = b->FindField(QStringLiteral("Name"));
        holdsNames_ = name != nullptr;
        // Only a technological group's record is asked, and only by a line's
        // conductors: the table need not hold the column (conductorsOf).
        TField* consumer = b->FindField(QStringLiteral("idConsumerTable"));
        holdsConsumers_ = consumer != nullptr;
        rows_.reserve(size_t(b->RecordCount()));
        for (b->First(); !b->Eof(); b->Next()) {
            const std::optional<int> rowId = keyOf(id);
            RebuildRow row;
            row.Type = type->AsInteger();
            const size_t at = rows_.size();
            const std::optional<int> parentId = keyOf(parent);
            const std::optional<int> in = parentId ? keyOf(indexIn) : std::nullopt;
            const std::optional<int> out = parentId ? keyOf(indexOut) : std::nullopt;
            const std::optional<int> childId = keyOf(child);
            const bool feeds = childId && keyOf(typeFider) == FiderPurpose::Outgoing;
            const bool switchboard = row.Type == ElementType::Shield || row.Type == ElementType::Kpy;
            if (switchboard) {
                row.MainShield = mainShield->AsBoolean();
                row.HeadsTrunk = headsTrunk->AsBoolean();
                row.OnTrunk = onTrunk->AsBoolean();
                row.CountOutFider = outCount->AsInteger();
                row.CountInFider = inCount->AsInteger();
            }
            if (switchboard || ElementType::IsConsumerGroup(row.Type))
                row.Alias = alias->AsString();
            if (switchboard || in || out || feeds) {
                row.WireId = wire->AsInteger();
                row.TableName = tableName->AsString();
                row.Connection = connection->AsInteger();
                row.Child = childId.value_or(0);
                row.CountPhase = countPhase != nullptr ? countPhase->AsInteger() : 0;
                row.Line = {rowId.value_or(0), countCable->AsInteger(), route->AsFloat(), marking->AsString()};
            }
            if (row.Type == ElementType::TechnoGroup) {
                row.Name = name != nullptr ? name->AsString() : QString();
                row.ConsumerId = consumer != nullptr ? consumer->AsInteger() : 0;
            }
            rows_.push_back(std::move(row));
            if (rowId)
                byId_.emplace(*rowId, at);
            if (in)
                inputs_.emplace(pair(*parentId, *in), at);
            if (out)
                outgoing_.emplace(pair(*parentId, *out), at);
            if (feeds)
                feeders_.emplace(*childId, at);
            if (switchboard)
                switchboards_.emplace_back(rowId.value_or(0), nullptr);
        }
        // The walk's order, by "id"; the rows are in place now.
        size_t next = 0;
        for (size_t r = 0; r < rows_.size(); ++r) {
            const RebuildRow& row = rows_[r];
            if (row.Type == ElementType::Shield || row.Type == ElementType::Kpy)
                switchboards_[next++].second = &row;
        }
        std::stable_sort(switchboards_.begin(), switchboards_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        b->SetIndexFieldNames(QStringLiteral("id"));
    }

    std::vector<RebuildRow> rows_;
    std::unordered_map<int, size_t> byId_;
    std::unordered_map<qint64, size_t> inputs_;
    std::unordered_map<qint64, size_t> outgoing_;
    std::unordered_map<int, size_t> feeders_;
    std::vector<std::pair<int, const RebuildRow*>> switchboards_;
    bool holdsConsumers_ = false;
    bool holdsNames_ = false;
};

// The lines written into the journal and the bill of materials: each cable
// read once, the journal's fields looked up once, the conductors of a line
// (LineNeeds::LineConductors) worked out once per distinct phase count and
// far end.
class DocumentLines {
public:
    DocumentLines(const RebuildRows& rows, const CableJournalLine::TWrittenKeys& written)
        : rows_(rows)
        , journal_(&written)
    {
    }

    // One cable line: its journal row and its quantity in the bill of
    // materials, both read from the row rowId. A line begins at the end
    // that supplies it and ends at the one it supplies.
    void Write(int wireId, const QString& tableName, int rowId, int beginId, const QString& beginText, int endId,
               const QString& endText)
    {
        const LineCables::Cable* cable = cables_.Find(tableName, wireId);
        if (!cable)
            return;
        const RebuildRow* row = rows_.ById(rowId);
        if (!row)
            return;
        const TJournalLineRow& line = row->Line;
        const int runs = CableJournalLine::Runs(
            cable->journal, [row] { return row->CountPhase; }, [&] { return conductorsOf(*row); });
        journal_.Write(cable->journal, line, runs, beginId, endId, beginText, endText);
        BillOfMaterials::AddToSpecification(
            cable->item, cable->name, SpecificationGroup::Cables,
            BillOfMaterials::LineQuantity(cable->item, {line.LengthRoute, line.CountCable, row->CountPhase}, runs));
    }

private:
    // LineNeeds::RowConductors of the line's row, from the rows read.
    LineNeeds::TConductors conductorsOf(const RebuildRow& row)
    {
        const RebuildRow* far = rows_.ById(row.Connection);
        if (far != nullptr && far->Type == ElementType::TechnoGroup && !rows_.HoldsConsumers())
            return LineNeeds::RowConductors(row.Line.Id);  // which names the missing column
        std::optional<LineNeeds::TFarEnd> end;
        if (far != nullptr)
            end = LineNeeds::TFarEnd{far->Type, far->Type == ElementType::TechnoGroup ? far->ConsumerId : 0};
        const std::tuple<int, bool, int, int> key{row.CountPhase, end.has_value(), end ? end->Type : 0,
                                                  end ? end->ConsumerId : 0};
        auto it = conductors_.find(key);
        if (it == conductors_.end())
            it = conductors_.emplace(key, LineNeeds::LineConductors(row.CountPhase, end)).first;
        return it->second;
    }

    const RebuildRows& rows_;
    LineCables cables_;
    CableJournalLine::TJournalWriter journal_;
    std::map<std::tuple<int, bool, int, int>, LineNeeds::TConductors> conductors_;
};

// The lines from the outgoing feeders of S to the consumer groups they feed.
void writeConsumerLines(DocumentLines& lines, const RebuildRows& rows, int shieldId, const QString& alias,
                        int outCount)
{
    for (int e = 0; e < outCount; ++e) {
        const RebuildRow* fider = rows.Outgoing(shieldId, e);
        if (fider == nullptr)
            continue;
        const RebuildRow* group = rows.ById(fider->Child);
        if (group == nullptr || !ElementType::IsConsumerGroup(group->Type))
            continue;
        // Only a technological group's line reads the row's Name (a table
        // without the column fails here, naming it).
        if (group->Type == ElementType::TechnoGroup && !rows.HoldsNames())
            field(table(), "Name");
        const QString end = group->Type == ElementType::TechnoGroup
                                ? ConsumerLineName(group->Type, group->Alias, group->Name)
                                : group->Alias;
        lines.Write(fider->WireId, fider->TableName, fider->Line.Id, shieldId, alias, fider->Child, end);
    }
}

// The trunk cable reaches every switchboard after the head: the chain
// walks read and write through the element table's cursor.
void writeTrunkChain(const RebuildRows& rows, int headId)
{
    // The trunk's cable is read from the row the table stands on.
    locateRow(headId);
    QString tableName;
    const int wireId = Equipment->GetMagistralWire(tableName);
    const RebuildRow* feed = rows.FeederInto(headId);
    if (wireId == 0 || feed == nullptr)
        return;
    const int feedId = feed->Line.Id;
    if (Equipment->PositionedCable(tableName, wireId)) {
        Equipment->WriteChainJournalRows(feedId, wireId, tableName);
        Equipment->AddChainCableToSpecification(feedId, wireId, tableName);
    }
}

// The lines into switchboard S from what supplies it.
void writeInputLines(DocumentLines& lines, const RebuildRows& rows, int shieldId, const RebuildRow& board)
{
    for (int i = 0; i < board.CountInFider; ++i) {
        const RebuildRow* input = rows.Input(shieldId, i);
        if (input == nullptr)
            continue;
        const TJournalLineEnd supply = InputSupply(shieldId, i, input->Connection);
        lines.Write(input->WireId, input->TableName, board.MainShield ? input->Line.Id : shieldId, supply.Id,
                    supply.Text, shieldId, board.Alias);
    }
    if (board.CountInFider != 0)
        return;
    if (const RebuildRow* feed = rows.FeederInto(shieldId)) {
        const TJournalLineEnd supply = InputSupply(shieldId, 0, feed->Line.Id);
        lines.Write(feed->WireId, feed->TableName, shieldId, supply.Id, supply.Text, shieldId, board.Alias);
    }
}

}  // namespace

void TForm1::RebuildDocuments()
{
    widenJournalIfNarrow(BaseData->CableJournalClient);
    // Written over the rows the files brought, each keeping its place and id.
    RebuiltDocuments::TRebuild rebuild;
    const RebuildRows rows = RebuildRows::Read();
    DocumentLines lines(rows, rebuild.JournalKeys());
    for (const auto& [shieldId, board] : rows.Switchboards()) {
        if (board->HeadsTrunk)
            writeTrunkChain(rows, shieldId);
        if (!board->OnTrunk)
            writeInputLines(lines, rows, shieldId, *board);
        writeConsumerLines(lines, rows, shieldId, board->Alias, board->CountOutFider);
    }
    // Left as the walk over the rows in the order of their ids left it.
    TDataSet* b = table();
    b->SetIndexFieldNames(QStringLiteral("id"));
    b->Last();
    b->Next();
    rebuild.RemoveUnwritten();
}

// --- Recounting fuses in the bill of materials ---

namespace {

using FuseVisit = std::function<void(const QString& fuseName, int countPhase)>;

// Every feeder that carries a fuse, in the order of the feeder rows: the
// fuse's name and the feeder's phase count. Each fuse record is searched
// once; the table reads its rows again by itself whenever the base changed.
void forEachFiderFuse(const FiderPassRows& rows, const FuseVisit& visit)
{
    TTable* fuses = ApplicationData->FuzeTable;
    fuses->OpenIfClosed();
    fuses->SetIndexFieldNames(QStringLiteral("id"));
    std::unordered_map<int, std::optional<QString>> names;
    for (const FiderRow& f : rows.fiders) {
        const FiderRecord* r = rows.Record(f.idFiderTable);
        if (!r || !r->IsSafeFuse)
            continue;
        auto known = names.find(r->SafeFuse);
        if (known == names.end()) {
            std::optional<QString> name;
            if (fuses->FindKey({r->SafeFuse}))
                name = textOf(fuses, "Name");
            known = names.emplace(r->SafeFuse, std::move(name)).first;
        }
        if (known->second)
            visit(*known->second, f.CountPhase);
    }
}

void forEachFiderFuse(const FuseVisit& visit) { forEachFiderFuse(FiderPassRows::Read(), visit); }

// Writes the fuse counts of the feeders into the bill of materials rows of those names.
void recountFuses(const FiderPassRows& rows)
{
    // The names and their counts in one walk over the feeders: the same
    // names and counts CollectFiderFuseNames and CountFiderFuses give.
    // A fuse typed with look-alike letters is the bill's one row of its
    // type (BillOfMaterials::LocateRow): counted under the type's fold.
    // Each name is folded once: the feeders' counts are summed by name
    // first, in the order the names first come, which is the order their
    // types first come.
    QStringList typed;
    QHash<QString, int> byName;
    forEachFiderFuse(rows, [&](const QString& fuseName, int countPhase) {
        auto it = byName.find(fuseName);
        if (it == byName.end()) {
            typed.append(fuseName);
            it = byName.insert(fuseName, 0);
        }
        *it += countPhase == 3 ? 3 : 1;
    });
    QStringList names;
    QHash<QString, int> counts;
    for (const QString& name : typed) {
        const QString type = LookAlikesFolded(name);
        if (!counts.contains(type))
            names.append(name);
        counts[type] += byName.value(name);
    }
    TClientDataSet* bomRows = BaseData->SpecificationClient;
    for (const QString& name : names) {
        const int count = counts.value(LookAlikesFolded(name));
        if (!BillOfMaterials::LocateRow(name))
            continue;
        bomRows->Edit();
        field(bomRows, "Count")->SetAsInteger(count);
        bomRows->Post();
    }
}

}  // namespace

bool TForm1::ListHasText(const QStringList& list, const QString& text)
{
    for (const QString& item : list)
        if (item == text)
            return true;
    return false;
}

void TForm1::CollectFiderFuseNames(QStringList& names)
{
    forEachFiderFuse([&names](const QString& fuseName, int) {
        if (!ListHasText(names, fuseName))
            names.append(fuseName);
    });
}

int TForm1::CountFiderFuses(const QString& fuseName)
{
    int count = 0;
    forEachFiderFuse([&](const QString& name, int countPhase) {
        if (name == fuseName)
            count += countPhase == 3 ? 3 : 1;
    });
    return count;
}

void TForm1::RecountSpecificationFuses() { recountFuses(FiderPassRows::Read()); }

namespace {

// A lighting group's line takes its group's cos for both methods, as the
// group's load writes it; a file an earlier version wrote may hold another.
// Only a row that differs is edited.
void giveLightingLinesTheirCos(const FiderPassRows& rows)
{
    for (const FiderRow& f : rows.fiders) {
        const auto group = rows.lightingCos.find(f.idConnectionToFider);
        if (group == rows.lightingCos.end())
            continue;
        const double cos = group->second;
        if (f.SpCos == cos && f.RtmCos == cos)
            continue;
        ModelRows::editRowById(f.Id, {{"SpCos", cos}, {"RtmCos", cos}});
    }
}

}  // namespace

void TForm1::FeederPasses()
{
    const FiderPassRows rows = FiderPassRows::Read();
    FiderPhases = phasesOf(rows);
    recountFuses(rows);
    giveLightingLinesTheirCos(rows);
}
