// Heated fault sums kept from the walk that gave a feeder's cold ones.
#include "model/KeptFaultSums.h"

#include "model/ModelRows.h"

#include <algorithm>
#include <vector>

namespace {
struct KeptWalk {
    int rowId = 0;
    quint64 rowVersion = 0;
    quint64 sealedAt = 0;  // the element table's version it was sealed with
    qint64 generation = 0;
    KeptFaultSums::TWalk walk;
};

// The walks in the order they were kept, found through an open-addressed
// index of row ids: a project's feeder ids run nearly one after the other
// and a pass reads the feeders in about the order the run kept them, so a
// lookup costs the same at any size and the walks of a pass lie side by side.
class KeptWalks {
public:
    KeptWalk* Find(int rowId)
    {
        if (places_.empty() || rowId == 0)
            return nullptr;
        for (size_t i = placeOf(rowId);; i = (i + 1) & mask()) {
            if (places_[i].rowId == rowId)
                return &walks_[places_[i].walk];
            if (places_[i].rowId == 0)
                return nullptr;
        }
    }
    void Put(const KeptWalk& walk)
    {
        if (walk.rowId == 0)
            return;
        if (KeptWalk* kept = Find(walk.rowId)) {
            *kept = walk;
            return;
        }
        if ((walks_.size() + 1) * 2 > places_.size())
            grow();
        walks_.push_back(walk);
        place(walk.rowId, walks_.size() - 1);
    }
    const std::vector<KeptWalk>& Walks() const { return walks_; }
    void Clear()
    {
        std::vector<Place>().swap(places_);
        std::vector<KeptWalk>().swap(walks_);
    }

private:
    struct Place {
        int rowId = 0;  // 0: a free place
        quint32 walk = 0;
    };
    size_t mask() const { return places_.size() - 1; }
    size_t placeOf(int rowId) const { return size_t(unsigned(rowId)) & mask(); }
    void place(int rowId, size_t walk)
    {
        size_t i = placeOf(rowId);
        while (places_[i].rowId != 0)
            i = (i + 1) & mask();
        places_[i] = Place{rowId, quint32(walk)};
    }
    void grow()
    {
        places_.assign(std::max<size_t>(64, places_.size() * 2), Place{});
        for (size_t w = 0; w < walks_.size(); ++w)
            place(walks_[w].rowId, w);
    }

    std::vector<Place> places_;  // a power of two of them, at most half taken
    std::vector<KeptWalk> walks_;
};

KeptWalks& keptWalks()
{
    static KeptWalks walks;
    return walks;
}
}  // namespace

void KeptFaultSums::Keep(int fiderRowId, quint64 rowVersion, const TSums& cold, const TSums& heated,
                         qint64 catalogueGeneration)
{
    keptWalks().Put(KeptWalk{fiderRowId, rowVersion, 0, catalogueGeneration, TWalk{cold, heated}});
}

namespace {
// The walk kept for the row under this generation of the catalogue, when
// `holds` finds the row as it was walked.
template <class Holds>
std::optional<KeptFaultSums::TWalk> keptIf(int fiderRowId, qint64 catalogueGeneration, const Holds& holds)
{
    const KeptWalk* kept = keptWalks().Find(fiderRowId);
    if (kept == nullptr || kept->generation != catalogueGeneration || !holds(*kept))
        return std::nullopt;
    return kept->walk;
}
}  // namespace

std::optional<KeptFaultSums::TWalk> KeptFaultSums::Kept(int fiderRowId, quint64 rowVersion,
                                                        qint64 catalogueGeneration)
{
    return keptIf(fiderRowId, catalogueGeneration,
                  [&](const KeptWalk& kept) { return rowVersion != 0 && kept.rowVersion == rowVersion; });
}

std::optional<KeptFaultSums::TWalk> KeptFaultSums::Matching(int fiderRowId, const TSums& cold, quint64 rowVersion,
                                                            qint64 catalogueGeneration)
{
    KeptWalk* kept = keptWalks().Find(fiderRowId);
    if (kept == nullptr || kept->generation != catalogueGeneration || !(kept->walk.Cold == cold))
        return std::nullopt;
    kept->rowVersion = rowVersion;
    return kept->walk;
}

void KeptFaultSums::Clear()
{
    keptWalks().Clear();
}

std::optional<KeptFaultSums::TSums> KeptFaultSums::SumsOfRow()
{
    double sums[4] = {};
    const char* names[4] = {"RDirect", "XDirect", "RNull", "XNull"};
    for (int i = 0; i < 4; ++i) {
        TField* field = ModelRows::field(names[i]);
        if (field->IsNull())
            return std::nullopt;
        sums[i] = field->AsFloat();
    }
    return TSums{sums[0], sums[1], sums[2], sums[3]};
}

std::optional<KeptFaultSums::TRowSums> KeptFaultSums::OfCurrentRow(int fiderRowId, qint64 catalogueGeneration)
{
    TRowSums sums;
    sums.RowVersion = ModelRows::rowVersion();
    // A row unchanged since its walk holds the walk's sums: nothing to read.
    if (const std::optional<TWalk> kept = Kept(fiderRowId, sums.RowVersion, catalogueGeneration)) {
        sums.Cold = kept->Cold;
        sums.Heated = kept->Heated;
        return sums;
    }
    const std::optional<TSums> cold = SumsOfRow();
    if (!cold)
        return std::nullopt;
    sums.Cold = *cold;
    if (const std::optional<TWalk> kept = Matching(fiderRowId, *cold, sums.RowVersion, catalogueGeneration))
        sums.Heated = kept->Heated;
    return sums;
}

void KeptFaultSums::SealWith(int fiderRowId, quint64 dataVersion)
{
    if (KeptWalk* kept = keptWalks().Find(fiderRowId))
        kept->sealedAt = dataVersion;
}

std::optional<KeptFaultSums::TWalk> KeptFaultSums::Sealed(int fiderRowId, quint64 dataVersion,
                                                          qint64 catalogueGeneration)
{
    return keptIf(fiderRowId, catalogueGeneration,
                  [&](const KeptWalk& kept) { return dataVersion != 0 && kept.sealedAt == dataVersion; });
}

QList<int> KeptFaultSums::KeptRows()
{
    QList<int> rows;
    rows.reserve(qsizetype(keptWalks().Walks().size()));
    for (const KeptWalk& walk : keptWalks().Walks())
        rows.append(walk.rowId);
    return rows;
}

std::optional<KeptFaultSums::TRowSums> KeptFaultSums::OfRow(int fiderRowId, qint64 catalogueGeneration)
{
    if (const std::optional<TWalk> sealed =
            Sealed(fiderRowId, ModelRows::table()->DataVersion(), catalogueGeneration))
        return TRowSums{sealed->Cold, sealed->Heated, 0};
    if (!ModelRows::locateRow(fiderRowId))
        return std::nullopt;
    return OfCurrentRow(fiderRowId, catalogueGeneration);
}
