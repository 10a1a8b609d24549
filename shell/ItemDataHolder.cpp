/*
 * Converts the item tables from and to JSON with the same keys both ways, so text from ToJson has
 * the layout FromJson reads.
 */
#include "shell/ItemDataHolder.h"

#include "shell/RemoteJson.h"

#include <nlohmann/json.hpp>

namespace Main::Scripts::GlobalSettings {

ItemDataHolder ItemDataHolder::FromJson(std::string_view text) {
    const nlohmann::json document = RemoteJson::ParseObject(text);
    const nlohmann::json& entries = RemoteJson::ArrayField(document, "items");
    ItemDataHolder holder;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = RemoteJson::ObjectAt(entries, i, "items");
        // Entries are appended in document order, so entry i becomes item i.
        holder.items.push_back({RemoteJson::CountListField(entry, "requiredStars"),
                                RemoteJson::BoolListField(entry, "isRw")});
    }
    return holder;
}

std::string ItemDataHolder::ToJson() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const ItemSingleData& item : items) {
        // The nested braces of key and value pairs make a JSON object, not an array.
        entries.push_back({{"requiredStars", item.requiredStars}, {"isRw", item.isRw}});
    }
    // An empty holder gives {"items":[]}.
    return nlohmann::json{{"items", entries}}.dump();
}

} // namespace Main::Scripts::GlobalSettings
