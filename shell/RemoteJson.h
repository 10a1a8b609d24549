#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>
#include <vector>

// Strict reading of the JSON documents that remote configuration delivers.
// The documents are outside input: a field of the wrong type is an error,
// never a silent conversion, so a document is taken whole or not at all.
namespace Main::Scripts::RemoteJson {

// A remote document that is not valid JSON or lacks the expected shape.
class RemoteJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document's top-level object; throws for bad syntax or another kind of value.
[[nodiscard]] nlohmann::json ParseObject(std::string_view text);

// The array under the name; throws when the field is missing or not an array.
[[nodiscard]] const nlohmann::json& ArrayField(const nlohmann::json& object, std::string_view name);

// The non-negative 32-bit integer under the name; throws when missing or otherwise.
[[nodiscard]] int CountField(const nlohmann::json& object, std::string_view name);

// The list of non-negative 32-bit integers under the name.
[[nodiscard]] std::vector<int> CountListField(const nlohmann::json& object, std::string_view name);

// The list of booleans under the name.
[[nodiscard]] std::vector<bool> BoolListField(const nlohmann::json& object, std::string_view name);

// The array's element as an object; throws for another kind of value.
[[nodiscard]] const nlohmann::json& ObjectAt(const nlohmann::json& array, std::size_t index, std::string_view arrayName);

} // namespace Main::Scripts::RemoteJson
