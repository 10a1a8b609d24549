#pragma once

#include "puzzle/LevelData.h"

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
    // The ad service's application key, from the options, the environment
    // or content/ads/ad_network.json.
    std::string adAppKey;
};

} // namespace Huedeck
