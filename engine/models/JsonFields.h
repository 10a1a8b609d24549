#pragma once

#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>

namespace Engine::JsonFields {

using Json = nlohmann::json;

// A content field that cannot be used; a loader adds the file name.
struct FieldError {
    std::string field;
    std::string message;
};

[[noreturn]] void Fail(std::string field, std::string message);

// How errors about the whole document name it.
inline constexpr std::string_view kFile = "(file)";

// Whether brackets nest deeper than `most`, which would only make a parser
// recurse: content files nest a handful of levels.
[[nodiscard]] bool NestsTooDeep(std::string_view text, int most);

// Parses a content document: not valid JSON or too deeply nested is a FieldError on the file.
[[nodiscard]] Json ParseDocument(std::string_view text);

// The fields of one JSON object: each read is remembered, so that a field
// the format does not know is reported rather than ignored.
class Fields {
public:
    Fields(const Json& node, std::string path);

    [[nodiscard]] const Json* Find(std::string_view key);
    [[nodiscard]] const Json& Need(std::string_view key);
    [[nodiscard]] std::string Path(std::string_view key) const;
    void RejectUnknown() const;

private:
    const Json& node;
    std::string path;
    std::set<std::string, std::less<>> known;
};

// A name: 1 to 64 letters, digits, '_' and '-'.
[[nodiscard]] std::string ReadName(const Json& node, const std::string& path);
// A finite number from low to high.
[[nodiscard]] float ReadNumber(const Json& node, const std::string& path, float low, float high);
// An integer from low to high.
[[nodiscard]] int ReadInteger(const Json& node, const std::string& path, int low, int high);
// [x, y, z], each from low to high.
[[nodiscard]] Vector3 ReadVector(const Json& node, const std::string& path, float low, float high);
[[nodiscard]] bool ReadBool(const Json& node, const std::string& path);
// A list of at most `most` entries.
const Json& ReadList(const Json& node, const std::string& path, std::size_t most);
// "path[index]".
[[nodiscard]] std::string Element(const std::string& path, std::size_t index);

} // namespace Engine::JsonFields
