// Passes over a freshly opened project: the cable copies on switchboard rows
// and trunk cable counts, the cable journal and the cable rows of the bill
// of materials written again over their rows, the feeder-phase snapshot,
// and the fuse counts.
#include "shell/MainForm.h"

#include "calc/BillOfMaterials.h"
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
#include "setup/dbConsumer.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::field;
using ModelRows::intOf;
using ModelRows::locate;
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

// One feeder row of BDEClient: its ElFider record and phase count.
struct FiderRow {
    int idFiderTable = 0;
    int CountPhase = 0;
};

// The feeder rows in the order of their ids and every ElFider record by id,
// each read once: a search per feeder read its record's row from the base
// through the table, and its fields by name, row by row.
struct FiderPassRows {
    QList<FiderRow> fiders;
    std::unordered_map<int, FiderRecord> records;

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
        TField* fiderTable = field(b, "idFiderTable");
        TField* countPhase = field(b, "CountPhase");
        for (; !b->Eof(); b->Next())
            if (type->AsInteger() == ElementType::Fider)
                fiders.append({fiderTable->AsInteger(), countPhase->AsInteger()});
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
        const auto key = std::make_pair(tableName, wireId);
        auto it = kept_.find(key);
        if (it == kept_.end())
            it = kept_.emplace(key, read(tableName, wireId)).first;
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
};

// One cable line: its journal row and its quantity in the bill of materials,
// both read from the BDEClient row rowId. A line begins at the end that
// supplies it and ends at the one it supplies.
void writeLine(LineCables& cables, int wireId, const QString& tableName, int rowId, int beginId,
               const QString& beginText, int endId, const QString& endText)
{
    const LineCables::Cable* cable = cables.Find(tableName, wireId);
    if (!cable)
        return;
    AdjustmentParameter->WriteCableJournalRecord(cable->journal, beginId, endId, rowId, beginText, endText);
    if (!locateRow(rowId))
        return;
    BillOfMaterials::AddToSpecification(cable->item, cable->name, SpecificationGroup::Cables);
}

// The lines from the outgoing feeders of S to the consumer groups they feed.
void writeConsumerLines(LineCables& cables, int shieldId, const QString& alias, int outCount)
{
    for (int e = 0; e < outCount; ++e) {
        if (!locate("Parent;IndexOutFider", {shieldId, e}))
            continue;
        const int fiderId = intOf("id");
        const int wireId = intOf("idWireTable");
        const QString tableName = textOf("TableName");
        const int child = intOf("idChild");
        if (!locateRow(child) || !ElementType::IsConsumerGroup(intOf("Type")))
            continue;
        // Only a technological group's line reads the row's Name.
        const int type = intOf("Type");
        const QString end = type == ElementType::TechnoGroup ? ConsumerLineName(type, textOf("Alias"), textOf("Name"))
                                                              : textOf("Alias");
        writeLine(cables, wireId, tableName, fiderId, shieldId, alias, child, end);
    }
}

}  // namespace

void TForm1::RebuildDocuments()
{
    widenJournalIfNarrow(BaseData->CableJournalClient);
    // Written over the rows the files brought, each keeping its place and id.
    RebuiltDocuments::MarkUnwritten();

    LineCables cables;
    TDataSet* b = table();
    b->OpenIfClosed();
    b->SetIndexFieldNames(QStringLiteral("id"));
    b->First();
    while (!b->Eof()) {
        const int type = intOf(b, "Type");
        if (type != ElementType::Shield && type != ElementType::Kpy) {
            b->Next();
            continue;
        }
        const int shieldId = intOf(b, "id");
        const QString alias = textOf(b, "Alias");
        const bool mainShield = boolOf(b, "MainShield");
        const bool headsTrunk = boolOf(b, "isMainMagistral");
        const bool onTrunk = boolOf(b, "isMagistral");
        const int outCount = intOf(b, "CountOutFider");
        const int inCount = intOf(b, "CountInFider");

        // The trunk cable reaches every switchboard after the head.
        if (headsTrunk) {
            QString tableName;
            const int wireId = Equipment->GetMagistralWire(tableName);
            if (wireId != 0 && locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing})) {
                const int feedId = intOf(b, "id");
                if (Equipment->PositionedCable(tableName, wireId)) {
                    Equipment->WriteChainJournalRows(feedId, wireId, tableName);
                    Equipment->AddChainCableToSpecification(feedId, wireId, tableName);
                }
            }
        }
        locateRow(shieldId);

        if (!onTrunk) {
            for (int i = 0; i < inCount; ++i) {
                if (!locate("Parent;IndexInFider", {shieldId, i}))
                    continue;
                const int inputId = intOf(b, "id");
                const int wireId = intOf(b, "idWireTable");
                const QString tableName = textOf(b, "TableName");
                const int connection = intOf(b, "idConnectionToFider");
                const TJournalLineEnd supply = InputSupply(shieldId, i, connection);
                writeLine(cables, wireId, tableName, mainShield ? inputId : shieldId, supply.Id, supply.Text,
                          shieldId, alias);
            }
            if (inCount == 0 && locate("idChild;TypeFider", {shieldId, FiderPurpose::Outgoing})) {
                const int wireId = intOf(b, "idWireTable");
                const QString tableName = textOf(b, "TableName");
                const TJournalLineEnd supply = InputSupply(shieldId, 0, intOf(b, "id"));
                writeLine(cables, wireId, tableName, shieldId, supply.Id, supply.Text, shieldId, alias);
            }
        }
        writeConsumerLines(cables, shieldId, alias, outCount);

        locateRow(shieldId);
        b->Next();
    }
    b->SetIndexFieldNames(QStringLiteral("id"));
    RebuiltDocuments::RemoveUnwritten();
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
    QStringList names;
    QHash<QString, int> counts;
    forEachFiderFuse(rows, [&](const QString& fuseName, int countPhase) {
        const QString type = LookAlikesFolded(fuseName);
        if (!counts.contains(type))
            names.append(fuseName);
        counts[type] += countPhase == 3 ? 3 : 1;
    });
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

void TForm1::SnapshotPhasesAndRecountFuses()
{
    const FiderPassRows rows = FiderPassRows::Read();
    FiderPhases = phasesOf(rows);
    recountFuses(rows);
}
