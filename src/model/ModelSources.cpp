/*
 * Two process-wide pointers decide where the model reads its rows and its catalogue; while one is
 * null, reads fall back to BaseData's table or the project base's catalogue. The scopes swap these
 * pointers and put the old values back, so they must end in the reverse order of their start. The
 * keeping catalogue stands in front of another: a kept read first drops what an older generation
 * left, then answers by id, asking the source only for what it lacks.
 */
#include "model/ModelSources.h"

#include "data/BaseData.h"
#include "platform/ClientDataSet.h"

#include <unordered_map>

namespace {
TDataSet* installedTable = nullptr;
TModelCatalog* installedCatalog = nullptr;
}  // namespace

TModelCatalog::~TModelCatalog() = default;

TDataSet* ModelBDEClient()
{
    if (installedTable != nullptr)
        return installedTable;
    return BaseData != nullptr ? BaseData->BDEClient : nullptr;
}

void ActivateModelBDEClient()
{
    auto* dataset = dynamic_cast<TClientDataSet*>(ModelBDEClient());
    if (dataset != nullptr && !dataset->Active())
        dataset->Open();
}

void SetModelBDEClient(TDataSet* table) { installedTable = table; }

TModelSourcesScope::TModelSourcesScope(TDataSet* table, TModelCatalog* catalog)
    : table_(installedTable), catalog_(installedCatalog)
{
    installedTable = table;
    installedCatalog = catalog;
}

TModelSourcesScope::~TModelSourcesScope()
{
    installedTable = table_;
    installedCatalog = catalog_;
}

TModelCatalog& ModelCatalog()
{
    return installedCatalog != nullptr ? *installedCatalog : ProjectBaseCatalog();
}

void SetModelCatalog(TModelCatalog* catalog) { installedCatalog = catalog; }

struct TKeptModelCatalog::Kept {
    qint64 generation = 0;
    // Read whole (AllFiderSwitches, once kFiderSearchesBeforeWhole records
    // were searched): an id not among them has no record.
    bool fidersWhole = false;
    std::unordered_map<int, TFiderSwitchIds> allFiders;
    // An empty optional is a kept answer too: the source has no such record and is not asked for
    // it again within this generation.
    std::unordered_map<int, std::optional<TFiderSwitchIds>> fiders;
    std::unordered_map<int, std::optional<int>> phases;
    std::unordered_map<int, std::optional<TWireCatalogRecord>> elWires;
    std::unordered_map<int, std::optional<TWireCatalogRecord>> pWires;
    std::unordered_map<int, std::optional<TWireMarkRecord>> marks;
};

namespace {
// The kept answer for that id, asked of the source the first time.
template <class Value, class Read>
const Value& keptAnswer(std::unordered_map<int, Value>& kept, int id, Read read)
{
    auto it = kept.find(id);
    // The read finishes before anything is stored, so one that throws leaves the id unkept and the
    // next ask tries again.
    if (it == kept.end())
        it = kept.emplace(id, read()).first;
    return it->second;
}
}  // namespace

TKeptModelCatalog::TKeptModelCatalog(TModelCatalog& source) : source_(source), kept_(std::make_unique<Kept>())
{
    kept_->generation = source_.Generation();
}

TKeptModelCatalog::~TKeptModelCatalog() = default;

void TKeptModelCatalog::dropStale()
{
    const qint64 now = source_.Generation();
    if (now == kept_->generation)
        return;
    *kept_ = Kept();
    kept_->generation = now;
}

namespace {
// Records searched one by one before the table is read whole: a reread of
// a few rows asks one or two (after every base write, where a whole read
// costs the project's feeders), a build asks one per feeder.
constexpr size_t kFiderSearchesBeforeWhole = 16;
}  // namespace

std::optional<TFiderSwitchIds> TKeptModelCatalog::FiderSwitches(int idFiderTable)
{
    dropStale();
    // With 40 different ids, 16 are searched singly, the 17th triggers the pass and the rest are
    // answered from it. Equality makes this one try per generation: if the source declines, the
    // 17th id is searched and kept, the size passes 16 and the pass is not asked for again.
    if (!kept_->fidersWhole && kept_->fiders.size() == kFiderSearchesBeforeWhole
        && !kept_->fiders.contains(idFiderTable))
        kept_->fidersWhole = source_.AllFiderSwitches(kept_->allFiders);
    if (kept_->fidersWhole) {
        const auto it = kept_->allFiders.find(idFiderTable);
        if (it == kept_->allFiders.end())
            return std::nullopt;
        return it->second;
    }
    return keptAnswer(kept_->fiders, idFiderTable, [&] { return source_.FiderSwitches(idFiderTable); });
}

std::optional<int> TKeptModelCatalog::FiderConnectionToPhase(int idFiderTable)
{
    dropStale();
    return keptAnswer(kept_->phases, idFiderTable, [&] { return source_.FiderConnectionToPhase(idFiderTable); });
}

std::optional<TWireCatalogRecord> TKeptModelCatalog::WireRecord(const QString& tableName, int id)
{
    dropStale();
    auto read = [&] { return source_.WireRecord(tableName, id); };
    // An ElWire and a PWire record may share an id, so each table has its own map; any other name
    // goes to the source every time.
    if (tableName == QLatin1String("ElWire"))
        return keptAnswer(kept_->elWires, id, read);
    if (tableName == QLatin1String("PWire"))
        return keptAnswer(kept_->pWires, id, read);
    return read();
}

std::optional<TWireMarkRecord> TKeptModelCatalog::WireMark(int id)
{
    dropStale();
    return keptAnswer(kept_->marks, id, [&] { return source_.WireMark(id); });
}

int TKeptModelCatalog::KpyShieldCount(int idShieldTable) { return source_.KpyShieldCount(idShieldTable); }

qint64 TKeptModelCatalog::Generation() { return source_.Generation(); }

std::optional<std::vector<TModelCatalog::TRecordWrite>> TKeptModelCatalog::WritesSince(qint64 generation)
{
    return source_.WritesSince(generation);
}

TKeptModelCatalogScope::TKeptModelCatalogScope()
    : installed_(installedCatalog), kept_(std::make_unique<TKeptModelCatalog>(ModelCatalog()))
{
    // Installed only after kept_ was built over ModelCatalog(): in the other order it would become
    // its own source and recurse without end.
    installedCatalog = kept_.get();
}

// The body runs before kept_ is destroyed, so the pointer is not left on a freed catalogue.
TKeptModelCatalogScope::~TKeptModelCatalogScope() { installedCatalog = installed_; }
