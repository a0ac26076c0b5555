#pragma once
// The tag rule of the flat groups of the residential page: tags rise
// strictly in list order, so no two groups made on one page share a tag.
#include "model/ModelList.h"

namespace FlatGroups {

template <class Group>
int NextTag(const TOwnedList<Group>& groups)
{
    return groups.IsEmpty() ? 1 : groups.Last()->Tag + 1;
}

// Drops every group of that tag from the list.
template <class Group>
void DeleteTag(TOwnedList<Group>& groups, int tag)
{
    for (int i = groups.Count() - 1; i >= 0; --i)
        if (groups[i]->Tag == tag)
            groups.Delete(i);
}

}  // namespace FlatGroups
