#include "model/NetworkModel.h"

#include "data/ProjectDatasets.h"
#include "model/KeptFaultSums.h"
#include "model/ModelHost.h"
#include "model/ModelReadSeal.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"

#include <unordered_set>

TEEShield* FindShield(int rowId)
{
    if (NetworkRoot == nullptr)
        return nullptr;
    // The model lists its switchboards in ascending row id, and a walk over
    // every feeder asks for one per feeder: a halving search keeps a deep
    // trunk linear. A list out of order (a board added later with a lower
    // id) is still searched whole before a board is called absent.
    const TOwnedList<TEEShield>& shields = NetworkRoot->Shields;
    int low = 0, high = shields.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (shields[middle]->id < rowId)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < shields.Count() && shields[low]->id == rowId)
        return shields[low];
    for (TEEShield* s : shields)
        if (s->id == rowId)
            return s;
    return nullptr;
}

namespace {
template <class T>
T* entryOrLast(const TOwnedList<T>& list, int index)
{
    if (list.IsEmpty())
        return nullptr;
    return index >= 0 && index < list.Count() ? list[index] : list.Last();
}

// The first outgoing feeder of the model, switchboard by switchboard, that `matches`.
template <class Predicate>
TEOutFider* findOutFider(Predicate matches)
{
    if (NetworkRoot == nullptr)
        return nullptr;
    for (TEEShield* s : NetworkRoot->Shields)
        for (TEOutFider* f : s->OutFiders)
            if (matches(f))
                return f;
    return nullptr;
}
}  // namespace

namespace {
// The feeds of the model NetworkRoot held when they were indexed; none
// while no TFeedIndexRun lives.
struct FeedIndex {
    const TEShields* indexed = nullptr;
    std::unordered_map<const TEFider*, TEOutFider*> toInput;
    std::unordered_map<const TEEShield*, TEOutFider*> toShield;
};
FeedIndex* activeFeedIndex = nullptr;

// The index of the running run for the model in place, made when it is not.
const FeedIndex& feedIndex()
{
    FeedIndex& index = *activeFeedIndex;
    if (index.indexed == NetworkRoot)
        return index;
    index.toInput.clear();
    index.toShield.clear();
    for (TEEShield* s : NetworkRoot->Shields)
        for (TEOutFider* f : s->OutFiders) {
            // The first in the model's order, as the pass over it finds one.
            if (f->DownInFider != nullptr)
                index.toInput.emplace(f->DownInFider, f);
            if (f->DownShield != nullptr)
                index.toShield.emplace(f->DownShield, f);
        }
    index.indexed = NetworkRoot;
    return index;
}

// The model's links changed: the running run indexes them again.
void forgetFeedIndex()
{
    if (activeFeedIndex != nullptr)
        activeFeedIndex->indexed = nullptr;
}

template <class Key>
TEOutFider* indexedFeed(const std::unordered_map<Key, TEOutFider*>& feeds, Key key)
{
    const auto it = feeds.find(key);
    return it != feeds.end() ? it->second : nullptr;
}
}  // namespace

void NetworkModelLinksChanged() { forgetFeedIndex(); }

TFeedIndexRun::TFeedIndexRun()
{
    if (activeFeedIndex == nullptr) {
        activeFeedIndex = new FeedIndex;
        owner_ = true;
    }
}

TFeedIndexRun::~TFeedIndexRun()
{
    if (owner_) {
        delete activeFeedIndex;
        activeFeedIndex = nullptr;
    }
}

TEInFider* InFiderAt(TEEShield* shield, int index)
{
    return shield != nullptr ? entryOrLast(shield->InFiders, index) : nullptr;
}

TEOutFider* OutFiderAt(TEEShield* shield, int index)
{
    return shield != nullptr ? entryOrLast(shield->OutFiders, index) : nullptr;
}

TEOutFider* FindOutFiderToInFider(const TEFider* fider)
{
    if (fider == nullptr || NetworkRoot == nullptr)
        return nullptr;
    if (activeFeedIndex != nullptr)
        return indexedFeed(feedIndex().toInput, fider);
    return findOutFider([fider](const TEOutFider* f) { return f->DownInFider == fider; });
}

TEOutFider* FindOutFiderToShield(const TEEShield* shield)
{
    if (shield == nullptr || NetworkRoot == nullptr)
        return nullptr;
    if (activeFeedIndex != nullptr)
        return indexedFeed(feedIndex().toShield, shield);
    return findOutFider([shield](const TEOutFider* f) { return f->DownShield == shield; });
}

TEFider* FindFiderInModel(int rowId)
{
    if (NetworkRoot == nullptr)
        return nullptr;
    for (TEEShield* s : NetworkRoot->Shields)
        for (TEInFider* f : s->InFiders)
            if (f->RowId == rowId)
                return f;
    return findOutFider([rowId](const TEOutFider* f) { return f->RowId == rowId; });
}

TEFider* FindFider(TEEShield* shield, int rowId)
{
    if (shield == nullptr)
        return nullptr;
    for (TEInFider* f : shield->InFiders)
        if (f->RowId == rowId)
            return f;
    for (TEOutFider* f : shield->OutFiders)
        if (f->RowId == rowId)
            return f;
    for (TEOutFiderShieldKpy* f : shield->KpyOutFiders)
        if (f->RowId == rowId)
            return f;
    return nullptr;
}

namespace {
using ObjectSet = std::unordered_set<const TLEquipment*>;

// A switchboard and the feeders it owns: what links may point at.
ObjectSet linkTargetsOf(const TEEShield* s)
{
    ObjectSet set{s};
    for (TEInFider* f : s->InFiders)
        set.insert(f);
    for (TEOutFider* f : s->OutFiders)
        set.insert(f);
    for (TEInFiderShieldKpy* f : s->KpyInFiders)
        set.insert(f);
    for (TEOutFiderShieldKpy* f : s->KpyOutFiders)
        set.insert(f);
    return set;
}

template <class Fider>
void forgetCableLinks(Fider* f, const ObjectSet& gone)
{
    if (f->ElWire && gone.count(f->ElWire->Fider))
        f->ElWire->Fider = nullptr;
    if (f->PWire && gone.count(f->PWire->Fider))
        f->PWire->Fider = nullptr;
}

// Clears every link of a switchboard's objects that points into `gone`.
void forgetLinksIn(TEEShield* s, const ObjectSet& gone)
{
    if (gone.count(s->ParentShield))
        s->ParentShield = nullptr;
    for (TEInFider* f : s->InFiders) {
        if (gone.count(f->Shield))
            f->Shield = nullptr;
        forgetCableLinks(f, gone);
    }
    for (TEOutFider* f : s->OutFiders) {
        if (gone.count(f->Shield))
            f->Shield = nullptr;
        if (gone.count(f->DownShield))
            f->DownShield = nullptr;
        if (gone.count(f->DownInFider))
            f->DownInFider = nullptr;
        forgetCableLinks(f, gone);
    }
}
}  // namespace

void RemoveShieldFromModel(int rowId)
{
    if (NetworkRoot == nullptr || FindShield(rowId) == nullptr)
        return;
    // The Type is read before anything is destroyed; a missing row, or one
    // without a Type, counts as an ordinary switchboard (a null is no 0).
    bool isKpy = false;
    if (TDataSet* t = ModelBDEClient()) {
        t->SetIndexFieldNames(QStringLiteral("id"));
        if (t->FindKey({rowId})) {
            TField* type = t->FieldByName(QStringLiteral("Type"));
            isKpy = !type->IsNull() && type->AsInteger() == ElementType::Kpy;
        }
    }
    RemoveShieldFromModel(rowId, isKpy);
}

void RemoveShieldFromModel(int rowId, bool isKpy)
{
    if (NetworkRoot == nullptr)
        return;
    TEEShield* s = FindShield(rowId);
    if (s == nullptr)
        return;

    // No object that stays may keep pointing at one that goes: other
    // switchboards' feeders that fed it, switchboards it was parent of.
    ObjectSet gone = linkTargetsOf(s);
    if (isKpy)
        for (TEEShield* k : NetworkRoot->KpyShields)
            gone.merge(linkTargetsOf(k));
    for (TEEShield* other : NetworkRoot->Shields)
        if (other != s)
            forgetLinksIn(other, gone);
    // Nor may a node of the set-up wizard's tree.
    ModelHost().ShieldObjectsRemoved([&gone](const TEEShield* o) { return gone.count(o) != 0; });

    forgetFeedIndex();
    ModelReadSeal::Forget(NetworkRoot);
    s->InFiders.Clear();
    if (isKpy)
        NetworkRoot->KpyShields.Clear();
    NetworkRoot->Shields.Delete(NetworkRoot->Shields.IndexOf(s));
}

void TNetworkModelDeleter::operator()(TEShields* root) const
{
    // A model built later may take the freed one's address.
    if (activeFeedIndex != nullptr && activeFeedIndex->indexed == root)
        forgetFeedIndex();
    ModelReadSeal::Forget(root);
    // The switchboards go before the root that lists them.
    root->Shields.Clear();
    root->KpyShields.Clear();
    delete root;
}

void ClearNetworkModel()
{
    // Sums walked in the model that goes.
    KeptFaultSums::Clear();
    if (NetworkRoot != nullptr) {
        TNetworkModelDeleter()(NetworkRoot);
        NetworkRoot = nullptr;
    }
    ModelHost().NetworkModelCleared();
}
