#pragma once
// The power-line classes of a public building in the order of their slots
// (categories 1-5, 7-17): the classes share field names but no base that
// has them, so the wizard makes and reaches them through this list.
#include "model/AEquipment_Groups.h"

#include <memory>
#include <tuple>
#include <utility>

namespace PowerLineTypes {

using Lines = std::tuple<TELinesPower1, TELinesPower2, TELinesPower3, TELinesPower4, TELinesPower5, TELinesPower7,
                         TELinesPower8, TELinesPower9, TELinesPower10, TELinesPower11, TELinesPower12,
                         TELinesPower13, TELinesPower14, TELinesPower15, TELinesPower16, TELinesPower17>;
inline constexpr std::size_t Count = std::tuple_size_v<Lines>;

template <std::size_t... I>
std::unique_ptr<TEPowerEquipment> MakeAt(std::size_t slot, std::index_sequence<I...>)
{
    std::unique_ptr<TEPowerEquipment> out;
    ((I == slot ? (void)(out = std::make_unique<std::tuple_element_t<I, Lines>>()) : (void)0), ...);
    return out;
}

// A line of the category with its defaults; null for no line category.
inline std::unique_ptr<TEPowerEquipment> Make(int category)
{
    const int slot = TEPublicBuildings::LineIndex(category);
    return slot < 0 ? nullptr : MakeAt(std::size_t(slot), std::make_index_sequence<Count>());
}

template <class F, std::size_t... I>
void VisitAt(TEPowerEquipment* line, F& f, std::index_sequence<I...>)
{
    (void)(... || [&] {
        auto* typed = dynamic_cast<std::tuple_element_t<I, Lines>*>(line);
        if (typed != nullptr)
            f(*typed);
        return typed != nullptr;
    }());
}

// Runs f on the line as its own class; nothing for null.
template <class F>
void Visit(TEPowerEquipment* line, F&& f)
{
    if (line != nullptr)
        VisitAt(line, f, std::make_index_sequence<Count>());
}

}  // namespace PowerLineTypes
