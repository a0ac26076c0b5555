// Heated fault sums kept from the walk that gave a feeder's cold ones.
#include "model/KeptFaultSums.h"

#include <unordered_map>

namespace {
struct KeptWalk {
    KeptFaultSums::TSums cold;
    KeptFaultSums::TSums heated;
    qint64 generation = 0;
};

std::unordered_map<int, KeptWalk>& keptWalks()
{
    static std::unordered_map<int, KeptWalk> walks;
    return walks;
}
}  // namespace

void KeptFaultSums::Keep(int fiderRowId, const TSums& cold, const TSums& heated, qint64 catalogueGeneration)
{
    keptWalks()[fiderRowId] = KeptWalk{cold, heated, catalogueGeneration};
}

std::optional<KeptFaultSums::TSums> KeptFaultSums::Heated(int fiderRowId, const TSums& cold,
                                                          qint64 catalogueGeneration)
{
    const auto& walks = keptWalks();
    const auto it = walks.find(fiderRowId);
    if (it == walks.end() || it->second.generation != catalogueGeneration || !(it->second.cold == cold))
        return std::nullopt;
    return it->second.heated;
}

void KeptFaultSums::Clear()
{
    std::unordered_map<int, KeptWalk>().swap(keptWalks());
}
