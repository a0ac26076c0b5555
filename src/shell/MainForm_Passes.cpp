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
#include "model/ElementRows.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QHash>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {

using ModelRows::table;
using ModelRows::field;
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

using PassColumn = ElementColumn;

// What the passes over the feeders read of the rows: every feeder's ElFider
// record, phase count and connected row, and a lighting group's cos. A
// table without SpCos, RtmCos or CosMain (a file of an earlier version)
// reads no cos: its lines are left as they are.
const ElementColumns kFiderPassColumns{
    {PassColumn::id, PassColumn::Type, PassColumn::idFiderTable, PassColumn::CountPhase, PassColumn::idConnectionToFider},
    {PassColumn::SpCos, PassColumn::RtmCos, PassColumn::CosMain}};

// The feeder rows in the order of their ids and every ElFider record by id,
// each read once: a search per feeder read its record's row from the base
// through the table, and its fields by name, row by row.
struct FiderPass {
    std::optional<ElementRows> own;       // the rows read for this pass alone
    const ElementRows* shared = nullptr;  // or those another pass read
    std::vector<const ElementRow*> fiders;
    std::unordered_map<int, FiderRecord> records;

    // None for an empty table, which is asked no column.
    const ElementRows* Rows() const { return own ? &*own : shared; }

    static FiderPass Read()
    {
        FiderPass pass;
        TDataSet* b = table();
        b->OpenIfClosed();
        if (b->IsEmpty())
            return pass;
        pass.own.emplace(ElementRows::Whole(kFiderPassColumns));
        pass.takeFiders();
        return pass;
    }

    // Over rows read with at least kFiderPassColumns' columns (as optional
    // ones): a table without one of its required columns fails here, as
    // Read fails.
    static FiderPass Over(const ElementRows& rows)
    {
        FiderPass pass;
        TDataSet* b = table();
        b->OpenIfClosed();
        if (b->IsEmpty())
            return pass;
        kFiderPassColumns.Required.ForEach([&rows](ElementColumn c) { rows.Need(c); });
        pass.shared = &rows;
        pass.takeFiders();
        return pass;
    }

    const FiderRecord* Record(int idFiderTable) const
    {
        const auto it = records.find(idFiderTable);
        return it != records.end() ? &it->second : nullptr;
    }

    // The cos of the lighting group of that row id; none for another row
    // or a table without CosMain.
    std::optional<double> LightingCos(int rowId) const
    {
        const ElementRows* rows = Rows();
        const ElementRow* group = rows ? rows->Find(rowId) : nullptr;
        if (group == nullptr || group->Type != ElementType::LightingGroup || !rows->Have(PassColumn::CosMain))
            return std::nullopt;
        return group->CosMain;
    }

private:
    void takeFiders()
    {
        // Left past its last row on "id", as a walk in the order of the ids leaves it.
        TDataSet* b = table();
        b->SetIndexFieldNames(QStringLiteral("id"));
        b->Last();
        b->Next();
        for (const ElementRow* r : Rows()->InIdOrder())
            if (r->Type == ElementType::Fider)
                fiders.push_back(r);
        if (!fiders.empty())
            readRecords();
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

QList<TypePhaseList> phasesOf(const FiderPass& rows)
{
    QList<TypePhaseList> phases;
    phases.reserve(rows.fiders.size());
    for (const ElementRow* f : rows.fiders)
        if (const FiderRecord* r = rows.Record(f->idFiderTable))
            phases.append({f->idFiderTable, r->ConnectionToPhase, r->PoleCount, r->Name});
    return phases;
}

}  // namespace

void TForm1::SnapshotFiderPhases()
{
    FiderPhases = phasesOf(FiderPass::Read());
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

// What the rebuild reads of the rows: a switchboard's, a line's row's, a
// consumer group's and a line's far end's. CountPhase is asked only of a
// busbar's or a single-core line, Name and idConsumerTable only of a
// technological group (a line's conductors, its end's name): the table
// need not hold them otherwise, and where one is asked the read names it.
const ElementColumns kRebuildColumns{
    {PassColumn::id, PassColumn::Type, PassColumn::Parent, PassColumn::IndexInFider, PassColumn::IndexOutFider,
     PassColumn::idChild, PassColumn::TypeFider, PassColumn::Alias, PassColumn::MainShield,
     PassColumn::isMainMagistral, PassColumn::isMagistral, PassColumn::CountOutFider, PassColumn::CountInFider,
     PassColumn::idWireTable, PassColumn::TableName, PassColumn::idConnectionToFider, PassColumn::CountCable,
     PassColumn::LengthRoute, PassColumn::MarkingCable},
    {PassColumn::CountPhase, PassColumn::Name, PassColumn::idConsumerTable}};

// What the journal takes of a line's row.
TJournalLineRow journalLineOf(const ElementRow& row)
{
    return {row.id, row.CountCable, row.LengthRoute, row.MarkingCable};
}

bool isSwitchboard(const ElementRow& row) { return row.Type == ElementType::Shield || row.Type == ElementType::Kpy; }

// The switchboards and complete switchgears (any row of Type 0 or 1) in the
// order of their ids, as the walk on "id" met them.
std::vector<const ElementRow*> switchboardsOf(const ElementRows& rows)
{
    std::vector<const ElementRow*> boards;
    for (const ElementRow* r : rows.InIdOrder())
        if (isSwitchboard(*r))
            boards.push_back(r);
    return boards;
}

// The lines written into the journal and the bill of materials: each cable
// read once, the journal's fields looked up once, the conductors of a line
// (LineNeeds::LineConductors) worked out once per distinct phase count and
// far end.
class DocumentLines {
public:
    DocumentLines(const ElementRows& rows, const CableJournalLine::TWrittenKeys& written)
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
        const ElementRow* row = rows_.Find(rowId);
        if (!row)
            return;
        const TJournalLineRow line = journalLineOf(*row);
        const int runs = CableJournalLine::Runs(
            cable->journal, [row] { return row->CountPhase; }, [&] { return conductorsOf(*row); });
        journal_.Write(cable->journal, line, runs, beginId, endId, beginText, endText);
        BillOfMaterials::AddToSpecification(
            cable->item, cable->name, SpecificationGroup::Cables,
            BillOfMaterials::LineQuantity(cable->item, {line.LengthRoute, line.CountCable, row->CountPhase}, runs));
    }

private:
    // LineNeeds::RowConductors of the line's row, from the rows read.
    LineNeeds::TConductors conductorsOf(const ElementRow& row)
    {
        const ElementRow* far = rows_.Find(row.idConnectionToFider);
        if (far != nullptr && far->Type == ElementType::TechnoGroup && !rows_.Have(PassColumn::idConsumerTable))
            return LineNeeds::RowConductors(row.id);  // which names the missing column
        std::optional<LineNeeds::TFarEnd> end;
        if (far != nullptr)
            end = LineNeeds::TFarEnd{far->Type, far->Type == ElementType::TechnoGroup ? far->idConsumerTable : 0};
        const std::tuple<int, bool, int, int> key{row.CountPhase, end.has_value(), end ? end->Type : 0,
                                                  end ? end->ConsumerId : 0};
        auto it = conductors_.find(key);
        if (it == conductors_.end())
            it = conductors_.emplace(key, LineNeeds::LineConductors(row.CountPhase, end)).first;
        return it->second;
    }

    const ElementRows& rows_;
    LineCables cables_;
    CableJournalLine::TJournalWriter journal_;
    std::map<std::tuple<int, bool, int, int>, LineNeeds::TConductors> conductors_;
};

// The lines from the outgoing feeders of S to the consumer groups they feed.
void writeConsumerLines(DocumentLines& lines, const ElementRows& rows, int shieldId, const QString& alias,
                        int outCount)
{
    for (int e = 0; e < outCount; ++e) {
        const ElementRow* fider = rows.At(shieldId, ElementRows::Side::Outgoing, e);
        if (fider == nullptr)
            continue;
        const ElementRow* group = rows.Find(fider->idChild);
        if (group == nullptr || !ElementType::IsConsumerGroup(group->Type))
            continue;
        // Only a technological group's line reads the row's Name (a table
        // without the column fails here, naming it).
        if (group->Type == ElementType::TechnoGroup)
            rows.Need(PassColumn::Name);
        const QString end = group->Type == ElementType::TechnoGroup
                                ? ConsumerLineName(group->Type, group->Alias, group->Name)
                                : group->Alias;
        lines.Write(fider->idWireTable, fider->TableName, fider->id, shieldId, alias, fider->idChild, end);
    }
}

// The trunk cable reaches every switchboard after the head: the chain
// walks read and write through the element table's cursor.
void writeTrunkChain(const ElementRows& rows, int headId)
{
    // The trunk's cable is read from the row the table stands on.
    locateRow(headId);
    QString tableName;
    const int wireId = Equipment->GetMagistralWire(tableName);
    const ElementRow* feed = rows.FeederInto(headId);
    if (wireId == 0 || feed == nullptr)
        return;
    const int feedId = feed->id;
    if (Equipment->PositionedCable(tableName, wireId)) {
        Equipment->WriteChainJournalRows(feedId, wireId, tableName);
        Equipment->AddChainCableToSpecification(feedId, wireId, tableName);
    }
}

// The lines into switchboard S from what supplies it.
void writeInputLines(DocumentLines& lines, const ElementRows& rows, int shieldId, const ElementRow& board)
{
    for (int i = 0; i < board.CountInFider; ++i) {
        const ElementRow* input = rows.At(shieldId, ElementRows::Side::Inputs, i);
        if (input == nullptr)
            continue;
        const TJournalLineEnd supply = InputSupply(shieldId, i, input->idConnectionToFider);
        lines.Write(input->idWireTable, input->TableName, board.MainShield ? input->id : shieldId, supply.Id,
                    supply.Text, shieldId, board.Alias);
    }
    if (board.CountInFider != 0)
        return;
    if (const ElementRow* feed = rows.FeederInto(shieldId)) {
        const TJournalLineEnd supply = InputSupply(shieldId, 0, feed->id);
        lines.Write(feed->idWireTable, feed->TableName, shieldId, supply.Id, supply.Text, shieldId, board.Alias);
    }
}

}  // namespace

namespace {

// What the journal's rebuild and the feeder passes read of the rows, in the
// one reading an open makes for both: the rebuild's columns, and the feeder
// passes' as optional ones (FiderPass::Over asks its required ones).
const ElementColumns kOpenPassColumns{
    kRebuildColumns.Required,
    (kRebuildColumns.Optional | kFiderPassColumns.Required | kFiderPassColumns.Optional) - kRebuildColumns.Required};

void rebuildDocuments(const ElementRows& rows)
{
    widenJournalIfNarrow(BaseData->CableJournalClient);
    // Written over the rows the files brought, each keeping its place and id.
    RebuiltDocuments::TRebuild rebuild;
    DocumentLines lines(rows, rebuild.JournalKeys());
    for (const ElementRow* board : switchboardsOf(rows)) {
        const int shieldId = board->id;
        if (board->isMainMagistral)
            writeTrunkChain(rows, shieldId);
        if (!board->isMagistral)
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

}  // namespace

void TForm1::RebuildDocuments()
{
    table()->OpenIfClosed();
    rebuildDocuments(ElementRows::Whole(kRebuildColumns));
}

// --- Recounting fuses in the bill of materials ---

namespace {

using FuseVisit = std::function<void(const QString& fuseName, int countPhase)>;

// Every feeder that carries a fuse, in the order of the feeder rows: the
// fuse's name and the feeder's phase count. Each fuse record is searched
// once; the table reads its rows again by itself whenever the base changed.
void forEachFiderFuse(const FiderPass& rows, const FuseVisit& visit)
{
    TTable* fuses = ApplicationData->FuzeTable;
    fuses->OpenIfClosed();
    fuses->SetIndexFieldNames(QStringLiteral("id"));
    std::unordered_map<int, std::optional<QString>> names;
    for (const ElementRow* f : rows.fiders) {
        const FiderRecord* r = rows.Record(f->idFiderTable);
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
            visit(*known->second, f->CountPhase);
    }
}

void forEachFiderFuse(const FuseVisit& visit) { forEachFiderFuse(FiderPass::Read(), visit); }

// Writes the fuse counts of the feeders into the bill of materials rows of those names.
void recountFuses(const FiderPass& rows)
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

void TForm1::RecountSpecificationFuses() { recountFuses(FiderPass::Read()); }

namespace {

// A lighting group's line takes its lamps' cos for both methods, as the
// group's load writes it; a file an earlier version wrote may hold another.
// Only a row that differs is edited.
void giveLightingLinesTheirCos(const FiderPass& rows)
{
    for (const ElementRow* f : rows.fiders) {
        const std::optional<double> cos = rows.LightingCos(f->idConnectionToFider);
        if (cos && !ModelRows::lightingLineHolds(f->Real(PassColumn::SpCos), f->Real(PassColumn::RtmCos), *cos))
            ModelRows::giveLightingLineItsCos(f->id, *cos);
    }
}

// The feeder passes over their rows, the phase snapshot into `phases` first.
void feederPasses(const FiderPass& rows, QList<TypePhaseList>& phases)
{
    phases = phasesOf(rows);
    recountFuses(rows);
    giveLightingLinesTheirCos(rows);
}

}  // namespace

void TForm1::FeederPasses() { feederPasses(FiderPass::Read(), FiderPhases); }

void TForm1::RebuildDocumentsAndFeederPasses(const std::function<void()>& rebuilt)
{
    table()->OpenIfClosed();
    const ElementRows rows = ElementRows::Whole(kOpenPassColumns);
    rebuildDocuments(rows);
    if (rebuilt)
        rebuilt();
    feederPasses(FiderPass::Over(rows), FiderPhases);
}
