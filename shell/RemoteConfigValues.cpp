// The structured remote values of RemoteConfigsManager: the integer lists
// and the two JSON documents.
#include "shell/RemoteConfigsManager.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigService.h"
#include "shell/GlobalSettings.h"
#include "shell/RemoteJson.h"

#include <charconv>
#include <cstdint>

using Engine::RemoteConfigService;
using Main::Scripts::GlobalSettings::GlobalSettings;
using Main::Scripts::GlobalSettings::ItemDataHolder;

namespace {
// The white space a number may stand between.
constexpr std::string_view whiteSpace = " \t\n\v\f\r";

// Returns a view into the caller's text, so it must not outlive it; text of white space alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(whiteSpace);
    return text.substr(first, last - first + 1);
}

// A decimal 32-bit integer with an optional leading sign, nothing else.
std::optional<int> ParseInteger(std::string_view piece) {
    std::string_view digits = Trimmed(piece);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    // Requiring a digit here rejects a second sign such as "+-5", which std::from_chars would
    // otherwise accept as a negative number.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Leftover characters fail the piece, so "12a" and "1 2" are refused, as is a number too large
    // for 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The 64-bit magnitude lets "-2147483648" through, although its positive half would not fit an
    // int; "2147483648" is refused.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

void WarnDocument(const std::string& key, std::string_view problem) {
    Engine::Log::Warning("Remote config \"" + key + "\" could not be applied: " + std::string(problem));
}
} // namespace

// "10, 20,30" gives 10, 20 and 30. One bad piece discards the whole list, and so does an empty
// piece, as in "5," or an empty text.
std::optional<std::vector<int>> RemoteConfigsManager::IdleStringPricesToIntPrices(std::string_view priceStr) {
    std::vector<int> values;
    while (true) {
        const auto comma = priceStr.find(',');
        // Without a comma left, the count is npos and substr takes the rest as the last piece.
        const auto value = ParseInteger(priceStr.substr(0, comma));
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) return values;
        priceStr.remove_prefix(comma + 1);
    }
}

void RemoteConfigsManager::ApplyRoomItemData(const RemoteConfigService& service) const {
    const std::string key = "RoomItemData";
    const std::string text = service.GetString(key, "");
    if (text.empty()) return;
    ItemDataHolder holder;
    try {
        // Parsed completely before anything is assigned, so a document that fails leaves both the
        // defaults and the item tables as they were.
        holder = ItemDataHolder::FromJson(text);
    } catch (const Main::Scripts::RemoteJson::RemoteJsonError& error) {
        WarnDocument(key, error.what());
        return;
    } catch (const nlohmann::json::exception& error) {
        WarnDocument(key, error.what());
        return;
    }
    // The run's default tables are replaced as a whole, even when the document has fewer entries
    // than there are room items.
    GlobalSettings::Of(GetWorld()).DefaultItemHolder = holder;
    for (std::size_t i = 0; i < itemData.size(); ++i) {
        // With 3 entries for 5 items, items 0 to 2 are updated and one warning names item 3 as the
        // first left alone. Surplus entries are ignored without a warning.
        if (i >= holder.items.size()) {
            WarnDocument(key, "it has " + std::to_string(holder.items.size()) + " entries for " +
                                  std::to_string(itemData.size()) + " room items; items from " +
                                  std::to_string(i) + " on keep their tables");
            return;
        }
        // An empty slot still uses up its entry, which keeps later items matched by index.
        if (!itemData[i]) continue;
        itemData[i]->requiredStars = holder.items[i].requiredStars;
        itemData[i]->isOnlyRw = holder.items[i].isRw;
    }
}

void RemoteConfigsManager::ApplyLevelSettings(const RemoteConfigService& service) const {
    const std::string key = "LevelSettingsV300";
    const std::string text = service.GetString(key, "");
    if (text.empty()) return;
    LevelSettingsRemote* remote = levelSettingsRemote.Get();
    // Checked only once there is text to apply, so a scene without the component gets no warning
    // when the value is empty.
    if (remote == nullptr) {
        WarnDocument(key, "there is no LevelSettingsRemote to receive it");
        return;
    }
    try {
        // FromJson finishes before SetLevelSettings starts, so a bad entry leaves every level's
        // thresholds untouched.
        remote->SetLevelSettings(LevelSettingsRemote::LevelDataSettingsWrapper::FromJson(text));
    } catch (const Main::Scripts::RemoteJson::RemoteJsonError& error) {
        WarnDocument(key, error.what());
    } catch (const nlohmann::json::exception& error) {
        WarnDocument(key, error.what());
    }
}

// Logs the tables the items hold now, in document form, with isOnlyRw written as isRw; after
// ApplyRoomItemData that includes the remote values.
void RemoteConfigsManager::DebugDefaultSettings() const {
    ItemDataHolder holder;
    for (const auto& item : itemData) {
        if (item) holder.items.push_back({item->requiredStars, item->isOnlyRw});
    }
    Engine::Log::Info(holder.ToJson());
}
