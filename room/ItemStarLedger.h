#pragma once

#include "room/ItemData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Main::Scripts::Room {

// Stars paid into an item so far, from its saved level and remaining
// requirement: every star-bought upgrade below the level, and what of the
// current level's requirement is paid (nothing at a rewarded level or at the
// top). A level outside 0..6 counts as the level it reads as; a requirement
// that is not saved is the table's, so nothing of it is paid.
[[nodiscard]] long long StarsPaidInto(const ItemData& item, int savedLevel, std::optional<int> savedRequired);
// The same read from the saved game.
[[nodiscard]] long long SavedStarsPaidInto(const ItemData& item);
// The sum over the items.
[[nodiscard]] long long SavedStarsPaidInto(const std::vector<std::shared_ptr<ItemData>>& items);

} // namespace Main::Scripts::Room
