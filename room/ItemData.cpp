/*
 * Builds the item assets from the room's placements and reads their upgrade tables with bounds
 * checks, so that a short or empty table gives zero stars or no video.
 */
#include "room/ItemData.h"

#include "room/RoomContent.h"

namespace Main::Scripts::Room {

int ItemData::RequiredStarsAt(int level) const {
    // With the table {2, -1, 4}, level 1 gives 0, level 2 gives 4 and level 3 gives 0.
    if (level < 0 || static_cast<std::size_t>(level) >= requiredStars.size()) return 0;
    const int stars = requiredStars[static_cast<std::size_t>(level)];
    return stars > 0 ? stars : 0;
}

bool ItemData::IsOnlyRwAt(int level) const {
    return level >= 0 && static_cast<std::size_t>(level) < isOnlyRw.size() && isOnlyRw[static_cast<std::size_t>(level)];
}

std::vector<std::shared_ptr<ItemData>> MakeItemData(const RoomContent& room) {
    std::vector<std::shared_ptr<ItemData>> assets;
    for (const RoomItemPlacement& placement : room.items) {
        auto data = std::make_shared<ItemData>();
        data->id = placement.id;
        // The id doubles as the ItemType value, so the placements' numbering and the enum must
        // agree.
        data->itemType = static_cast<ItemType>(placement.id);
        data->isFurniture = placement.isFurniture;
        data->requiredStars = placement.requiredStars;
        data->isOnlyRw = placement.isRw;
        assets.push_back(std::move(data));
    }
    return assets;
}

} // namespace Main::Scripts::Room
