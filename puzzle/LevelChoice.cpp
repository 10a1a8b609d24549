/*
 * Maps level numbers and bonus indices to entries of the loaded lists. The pointers returned point
 * into the caller's vectors, so they last only as long as those stay unchanged.
 */
#include "puzzle/LevelChoice.h"

#include <algorithm>

namespace Main::Scripts::GamePlay::LevelChoice {

int RegularSlot(int currentLevel, int levelCount, Engine::Random& random) {
    if (currentLevel < levelCount) return std::max(currentLevel - 1, 0);
    // With 50 levels, level 7 plays slot 6, while level 50 and later ones draw from 5 to 49. With
    // 3 levels the lower bound drops to 2, leaving only slot 2.
    return random.Range(std::min(kFirstReplaySlot, std::max(levelCount - 1, 0)), levelCount);
}

const LevelData* OrderedLevel(const std::vector<LevelData>& levels, std::span<const int> levelOrder, int slot) {
    const int count = static_cast<int>(levels.size());
    if (slot < 0 || slot >= count) return nullptr;
    const bool ordered = slot < static_cast<int>(levelOrder.size());
    const int named = ordered ? levelOrder[static_cast<std::size_t>(slot)] : slot;
    // With 50 levels, an order naming 70 for slot 3 falls back to asset 3.
    const int asset = named >= 0 && named < count ? named : slot;
    return &levels[static_cast<std::size_t>(asset)];
}

const LevelData* BonusLevel(const std::vector<BonusLevelList>& lists, int listIndex, int promptIndex) {
    if (lists.empty()) return nullptr;
    const int last = static_cast<int>(lists.size()) - 1;
    const BonusLevelList& list = lists[static_cast<std::size_t>(std::clamp(listIndex, 0, last))];
    if (promptIndex < 0 || promptIndex >= static_cast<int>(list.levels.size())) return nullptr;
    const auto& level = list.levels[static_cast<std::size_t>(promptIndex)];
    return level.has_value() ? &*level : nullptr;
}

} // namespace Main::Scripts::GamePlay::LevelChoice
