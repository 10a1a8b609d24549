/*
 * Turns JSON text and nodes into checked C++ values, and reports the first problem by throwing a
 * FieldError that carries the field's path. ParseDocument comes first; a Fields then wraps an
 * object, Find and Need look up its keys and record them, and the Read functions check the values
 * found. RejectUnknown belongs after the last lookup, since a key not yet asked for counts as
 * unknown.
 */
#include "engine/models/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Engine::JsonFields {

namespace {
constexpr std::size_t kMaxNameLength = 64;
constexpr int kMaxNesting = 32;
} // namespace

// FieldError does not derive from std::exception, so a handler has to catch it by its own type.
void Fail(std::string field, std::string message) { throw FieldError{std::move(field), std::move(message)}; }

// Counts open brackets without checking that they match. Brackets inside strings are skipped, so
// the text of a value cannot add to the depth. With most = 2, "[[[" fails at the third bracket.
bool NestsTooDeep(std::string_view text, int most) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') --depth;
        if (depth > most) return true;
    }
    return false;
}

Json ParseDocument(std::string_view text) {
    if (NestsTooDeep(text, kMaxNesting)) Fail(std::string(kFile), "nested more than 32 levels deep");
    // The last argument turns parse exceptions off: bad text gives a discarded value, which is
    // then reported as a FieldError like other failures.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) Fail(std::string(kFile), "not valid JSON");
    return document;
}

Fields::Fields(const Json& node, std::string path) : node(node), path(std::move(path)) {
    // The parameter `path` has been moved from by now, so the message needs the member.
    if (!node.is_object()) Fail(this->path, "expected an object");
}

const Json* Fields::Find(std::string_view key) {
    // Recorded even when the key is absent, which does no harm: RejectUnknown walks the object's
    // own keys.
    known.emplace(key);
    const auto found = node.find(key);
    // Points into the node itself, so it lasts only as long as the JSON document stays in place.
    return found == node.end() ? nullptr : &*found;
}

const Json& Fields::Need(std::string_view key) {
    const Json* value = Find(key);
    if (value == nullptr) Fail(Path(key), "missing");
    return *value;
}

std::string Fields::Path(std::string_view key) const {
    // Top-level fields drop the "(file)" prefix: "models" rather than "(file).models".
    return path == kFile ? std::string(key) : path + "." + std::string(key);
}

void Fields::RejectUnknown() const {
    for (const auto& item : node.items()) {
        if (!known.contains(item.key())) Fail(Path(item.key()), "unknown field");
    }
}

std::string ReadName(const Json& node, const std::string& path) {
    if (!node.is_string()) Fail(path, "expected a name");
    const auto& name = node.get_ref<const std::string&>();
    if (name.empty() || name.size() > kMaxNameLength) Fail(path, "a name has 1 to 64 characters");
    const bool plain = std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (!plain) Fail(path, "a name is made of letters, digits, '_' and '-'");
    return name;
}

float ReadNumber(const Json& node, const std::string& path, float low, float high) {
    if (!node.is_number()) Fail(path, "expected a number");
    const double value = node.get<double>();
    // Checked as a double before narrowing, so a value such as 1e300 is refused instead of
    // overflowing the float.
    if (!std::isfinite(value) || value < low || value > high) {
        std::ostringstream range;
        range << "expected a number from " << low << " to " << high;
        Fail(path, range.str());
    }
    return static_cast<float>(value);
}

int ReadInteger(const Json& node, const std::string& path, int low, int high) {
    const auto fail = [&] { Fail(path, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high)); };
    if (!node.is_number_integer()) fail();
    if (node.is_number_unsigned()) {
        // JSON reads every whole number from 0 up as unsigned, so the low end is checked here too.
        const auto value = node.get<std::uint64_t>();
        // The low end is compared only when positive: low = -5 cast to unsigned would be 2^64 - 5
        // and refuse every value.
        if (value > static_cast<std::uint64_t>(high) || (low > 0 && value < static_cast<std::uint64_t>(low))) fail();
        return static_cast<int>(value);
    }
    const auto value = node.get<std::int64_t>();
    if (value < low || value > high) fail();
    return static_cast<int>(value);
}

Vector3 ReadVector(const Json& node, const std::string& path, float low, float high) {
    if (!node.is_array() || node.size() != 3) Fail(path, "expected a list of three numbers [x, y, z]");
    return {ReadNumber(node[0], Element(path, 0), low, high), ReadNumber(node[1], Element(path, 1), low, high),
            ReadNumber(node[2], Element(path, 2), low, high)};
}

bool ReadBool(const Json& node, const std::string& path) {
    if (!node.is_boolean()) Fail(path, "expected true or false");
    return node.get<bool>();
}

const Json& ReadList(const Json& node, const std::string& path, std::size_t most) {
    if (!node.is_array()) Fail(path, "expected a list");
    if (node.size() > most) Fail(path, "more than " + std::to_string(most) + " entries");
    return node;
}

std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

} // namespace Engine::JsonFields
