#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Main::Scripts::Room {

// What a room item is; its id equals its number. The names go to analytics.
enum class ItemType : std::int32_t {
    Wall = 0,
    Floor = 1,
    Window = 2,
    Desk = 3,
    Bed = 4,
    Stairs = 5,
    Sofa = 6,
    CoffeeTable = 7,
    Lamp = 8,
    WomanUp = 9,
    WomanMid = 10,
    WomanDown = 11,
    Pet = 12,
    ManUp = 13,
    ManMid = 14,
    ManDown = 15,
};

inline constexpr std::array<std::string_view, 16> kItemTypeNames{
    "Wall", "Floor", "Window", "Desk", "Bed", "Stairs", "Sofa", "CoffeeTable",
    "Lamp", "WomanUp", "WomanMid", "WomanDown", "Pet", "ManUp", "ManMid", "ManDown"};

// The enumerator's name ("CoffeeTable"); a value outside the cases reads as "".
[[nodiscard]] constexpr std::string_view ItemTypeName(ItemType type) {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index < static_cast<std::int32_t>(kItemTypeNames.size()) ? kItemTypeNames[static_cast<std::size_t>(index)]
                                                                                   : std::string_view{};
}

// The type of that name, if there is one.
[[nodiscard]] constexpr std::optional<ItemType> ItemTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kItemTypeNames.size(); ++i) {
        if (kItemTypeNames[i] == name) return static_cast<ItemType>(i);
    }
    return std::nullopt;
}

} // namespace Main::Scripts::Room
