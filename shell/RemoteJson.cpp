/*
 * Turns remote text into a JSON object and reads typed values out of it, throwing RemoteJsonError
 * when a field is missing or has the wrong type. ParseObject yields the document by value;
 * ArrayField and ObjectAt hand back references into it, so the document must outlive them.
 * Integers pass one shared range check before they are converted, so none is narrowed.
 */
#include "shell/RemoteJson.h"

#include <limits>
#include <string>

namespace Main::Scripts::RemoteJson {

namespace {
[[noreturn]] void Fail(std::string_view name, std::string_view problem) {
    throw RemoteJsonError("\"" + std::string(name) + "\" " + std::string(problem));
}

// find() returns end() on a value that is not an object, so such a value is also reported as a
// missing field.
const nlohmann::json& Field(const nlohmann::json& object, std::string_view name) {
    const auto found = object.find(name);
    if (found == object.end()) Fail(name, "is missing");
    return *found;
}

// The parser stores a non-negative integer as unsigned, so that case is tested first, in 64 bits:
// 2147483647 passes, 2147483648 does not. A number written as 3.0 is a float and fails both tests.
bool IsCount(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}
} // namespace

nlohmann::json ParseObject(std::string_view text) {
    nlohmann::json document;
    // Not only syntax: a number beyond a double is the parser's out-of-range
    // error, and one bad remote value must never stop the game.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw RemoteJsonError(error.what());
    }
    if (!document.is_object()) throw RemoteJsonError("the document is not a JSON object");
    return document;
}

const nlohmann::json& ArrayField(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json& value = Field(object, name);
    if (!value.is_array()) Fail(name, "is not a list");
    return value;
}

int CountField(const nlohmann::json& object, std::string_view name) {
    const nlohmann::json& value = Field(object, name);
    if (!IsCount(value)) Fail(name, "is " + value.dump() + ", not a whole number of at least 0");
    return value.get<int>();
}

std::vector<int> CountListField(const nlohmann::json& object, std::string_view name) {
    std::vector<int> counts;
    for (const nlohmann::json& value : ArrayField(object, name)) {
        // The first bad element throws, so a caller never gets a partial list; an empty array
        // gives an empty one.
        if (!IsCount(value)) Fail(name, "holds " + value.dump() + ", not a whole number of at least 0");
        counts.push_back(value.get<int>());
    }
    return counts;
}

std::vector<bool> BoolListField(const nlohmann::json& object, std::string_view name) {
    std::vector<bool> flags;
    for (const nlohmann::json& value : ArrayField(object, name)) {
        if (!value.is_boolean()) Fail(name, "holds " + value.dump() + ", not true or false");
        flags.push_back(value.get<bool>());
    }
    return flags;
}

const nlohmann::json& ObjectAt(const nlohmann::json& array, std::size_t index, std::string_view arrayName) {
    // The index must be below the array's size: at() reports a larger one with the library's own
    // exception, not RemoteJsonError.
    const nlohmann::json& value = array.at(index);
    if (!value.is_object()) Fail(arrayName, "entry " + std::to_string(index) + " is not an object");
    return value;
}

} // namespace Main::Scripts::RemoteJson
