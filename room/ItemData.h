#pragma once

#include "room/ItemType.h"
#include "shell/ItemUpgradeData.h"

#include <memory>
#include <vector>

namespace Main::Scripts::Room {

struct RoomContent;

// One room item's asset: its number, kind and upgrade table. Remote
// configuration may replace the table (requiredStars, isOnlyRw) at start-up,
// entry by entry, so every read below checks the table it finds.
struct ItemData : Main::Scripts::ItemUpgradeData {
    // The item's number; its saved values' keys carry it.
    int id = 0;
    ItemType itemType = ItemType::Wall;
    // Furniture, as opposed to a resident's item: it sets the size of the
    // floating hints and the size and place of the upgrade effect.
    bool isFurniture = true;

    // Stars the upgrade from `level` needs. A level the table does not
    // reach, or a negative entry, needs none: that upgrade counts as paid.
    [[nodiscard]] int RequiredStarsAt(int level) const;
    // Whether the upgrade from `level` is bought with a rewarded video.
    [[nodiscard]] bool IsOnlyRwAt(int level) const;
};

// The item assets of the room content, one per item id in id order, with
// the content's upgrade tables.
[[nodiscard]] std::vector<std::shared_ptr<ItemData>> MakeItemData(const RoomContent& room);

} // namespace Main::Scripts::Room
