#include "model/NetworkModel.h"

#include "data/ProjectDatasets.h"
#include "model/KeptFaultSums.h"
#include "model/ModelHost.h"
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
    if (fider == nullptr)
        return nullptr;
    return findOutFider([fider](const TEOutFider* f) { return f->DownInFider == fider; });
}

TEOutFider* FindOutFiderToShield(const TEEShield* shield)
{
    if (shield == nullptr)
        return nullptr;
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

    s->InFiders.Clear();
    if (isKpy)
        NetworkRoot->KpyShields.Clear();
    NetworkRoot->Shields.Delete(NetworkRoot->Shields.IndexOf(s));
}

void TNetworkModelDeleter::operator()(TEShields* root) const
{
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
