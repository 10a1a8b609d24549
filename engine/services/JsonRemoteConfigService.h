#pragma once

#include "engine/services/RemoteConfigService.h"

#include <nlohmann/json.hpp>

namespace Engine {

// Remote values held as one JSON object of keys to values. Each typed read
// accepts only its own JSON type (an integer for int and long, any number for
// float, true or false for bool, a string for string); a value of another
// type, or an integer out of range, reads as the fallback with a warning
// naming the key.
class JsonRemoteConfigService : public RemoteConfigService {
public:
    [[nodiscard]] bool IsLoaded() const override { return loaded; }
    [[nodiscard]] bool HasKey(const std::string& key) const override;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& fallback) const override;
    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override;
    [[nodiscard]] std::int64_t GetLong(const std::string& key, std::int64_t fallback) const override;
    [[nodiscard]] float GetFloat(const std::string& key, float fallback) const override;
    [[nodiscard]] bool GetBool(const std::string& key, bool fallback) const override;

protected:
    // Takes the values and tells the listeners; later calls do nothing, so
    // the values of a launch never change under the game.
    void Deliver(nlohmann::json values);

private:
    // The value under the key, or nullptr when there is none.
    [[nodiscard]] const nlohmann::json* Find(const std::string& key) const;

    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
};

} // namespace Engine
