#pragma once

#include "map/MapContent.h"
#include "puzzle/LevelData.h"
#include "room/ItemData.h"
#include "room/RoomContent.h"
#include "room/sims/ResidentsContent.h"

#include <memory>
#include <string>
#include <vector>

namespace Huedeck {

// The level content every scene build reads. The regular levels are shared
// with remote configuration, which may change their star thresholds at
// start-up, so each game scene builds from the values then current.
struct GameContent {
    std::shared_ptr<std::vector<Main::Scripts::GamePlay::LevelData>> levels =
        std::make_shared<std::vector<Main::Scripts::GamePlay::LevelData>>();
    std::vector<Main::Scripts::GamePlay::BonusLevelList> bonusLists;
    // The room: its layout and models, read once for the run.
    std::shared_ptr<const Main::Scripts::Room::RoomContent> room;
    // The room's residents: who they are, their places and their navigation.
    std::shared_ptr<const Main::Scripts::Sims::ResidentsContent> residents;
    // The room items' assets, one per item id; remote configuration may
    // replace their upgrade tables at start-up, so every room of the run
    // reads them as they are then.
    std::vector<std::shared_ptr<Main::Scripts::Room::ItemData>> roomItems;
    // The adventure map: its layout and models (content/map/).
    std::shared_ptr<const ProgressionMap::MapContent> map;
    // The ad service's application key, from the options, the environment
    // or content/ads/ad_network.json.
    std::string adAppKey;
};

} // namespace Huedeck
