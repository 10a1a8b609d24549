#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Main::Scripts::GlobalSettings {

// The upgrade table of one room item: stars needed for each upgrade level
// and whether that level is bought with a rewarded video instead.
struct ItemSingleData {
    std::vector<int> requiredStars;
    std::vector<bool> isRw;

    friend bool operator==(const ItemSingleData&, const ItemSingleData&) = default;
};

// The room's item upgrade tables, entry i for the i-th room item, in the
// shape of the "RoomItemData" remote document:
// {"items":[{"requiredStars":[2,3,4],"isRw":[false,false,true]}]}.
struct ItemDataHolder {
    std::vector<ItemSingleData> items;

    // Reads a "RoomItemData" document. Throws RemoteJson::RemoteJsonError
    // when it is not JSON, lacks a list, or holds a value of the wrong kind
    // (stars are whole numbers of at least 0).
    [[nodiscard]] static ItemDataHolder FromJson(std::string_view text);
    // The table as a "RoomItemData" document.
    [[nodiscard]] std::string ToJson() const;

    friend bool operator==(const ItemDataHolder&, const ItemDataHolder&) = default;
};

} // namespace Main::Scripts::GlobalSettings
