/*
 * Answers typed reads from one JSON object of tunables. Deliver stores the object and raises
 * Loaded; before that the object is empty, so reads give the fallback. Each getter passes what
 * Find returns, plus a converter for its type, to ValueOr, which picks between the converted value
 * and the fallback.
 */
#include "engine/services/JsonRemoteConfigService.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Engine {

namespace {
// The value as a T when it is a JSON integer that fits in T.
template <class T>
std::optional<T> IntegerIn(const nlohmann::json& value) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this case comes first. Comparing as 64-bit unsigned keeps huge values from wrapping
    // negative: 3000000000 is above 2147483647, so it gives nothing for a 32-bit read but fits a
    // 64-bit one.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    // A number written with a fraction is stored as floating point, so even 5.0 is refused here.
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(number);
}

// The value as a float when it is a JSON number a float can hold.
std::optional<float> FloatIn(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    // The range is checked while still a double, because casting a value beyond a float's range is
    // undefined; 1e39 gives nothing.
    if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<bool> BoolIn(const nlohmann::json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> StringIn(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

// The converted value, or the fallback when there is none or it does not
// convert; the second case is worth a warning, since someone set the key.
template <class T, class Convert>
T ValueOr(const nlohmann::json* value, const std::string& key, T fallback, Convert convert, std::string_view wanted) {
    // A missing key is normal and stays silent.
    if (value == nullptr) return fallback;
    if (std::optional<T> converted = convert(*value)) return std::move(*converted);
    Log::Warning("Remote config key \"" + key + "\" holds " + value->dump() + ", not " + std::string(wanted) +
                 "; using the fallback");
    return fallback;
}
} // namespace

void JsonRemoteConfigService::Deliver(nlohmann::json newValues) {
    if (loaded) return;
    values = newValues.is_object() ? std::move(newValues) : nlohmann::json::object();
    // Values and flag are both set before the event, so a listener can read the new values at
    // once.
    loaded = true;
    Loaded().Invoke();
}

const nlohmann::json* JsonRemoteConfigService::Find(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

// True also for a key holding null or the wrong type, where a typed read still gives the fallback.
bool JsonRemoteConfigService::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::string JsonRemoteConfigService::GetString(const std::string& key, const std::string& fallback) const {
    return ValueOr(Find(key), key, fallback, StringIn, "a string");
}

std::int32_t JsonRemoteConfigService::GetInt(const std::string& key, std::int32_t fallback) const {
    return ValueOr(Find(key), key, fallback, IntegerIn<std::int32_t>, "a 32-bit integer");
}

std::int64_t JsonRemoteConfigService::GetLong(const std::string& key, std::int64_t fallback) const {
    return ValueOr(Find(key), key, fallback, IntegerIn<std::int64_t>, "a 64-bit integer");
}

float JsonRemoteConfigService::GetFloat(const std::string& key, float fallback) const {
    return ValueOr(Find(key), key, fallback, FloatIn, "a number");
}

bool JsonRemoteConfigService::GetBool(const std::string& key, bool fallback) const {
    return ValueOr(Find(key), key, fallback, BoolIn, "true or false");
}

} // namespace Engine
