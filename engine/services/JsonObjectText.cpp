/*
 * Parses text and sorts the outcome three ways: an object, an error message, or neither for valid
 * JSON such as [1].
 */
#include "engine/services/JsonObjectText.h"

namespace Engine {

JsonObjectText ParseJsonObject(std::string_view text) {
    JsonObjectText parsed;
    try {
        nlohmann::json values = nlohmann::json::parse(text);
        if (values.is_object()) parsed.object = std::move(values);
    } catch (const nlohmann::json::exception& error) {
        parsed.parseError = error.what();
    }
    return parsed;
}

} // namespace Engine
