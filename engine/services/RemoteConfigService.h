#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Engine {

// The publisher's remote configuration: values by key that tune the game
// for this launch. A read never fails: a key the service does not hold, or
// holds with the wrong type, reads as the caller's fallback.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Asks for this launch's values. Loaded is raised on the caller's thread
    // once they are in, also when there are none (offline, no file), so a
    // start-up that waits for it never waits forever.
    virtual void Fetch() = 0;
    // True once the values are in; stays true for the rest of the run.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Raised once, when the values are in.
    [[nodiscard]] Event<>& Loaded() noexcept { return loaded; }

    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
    [[nodiscard]] virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    [[nodiscard]] virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback) const = 0;
    [[nodiscard]] virtual std::int64_t GetLong(const std::string& key, std::int64_t fallback) const = 0;
    [[nodiscard]] virtual float GetFloat(const std::string& key, float fallback) const = 0;
    [[nodiscard]] virtual bool GetBool(const std::string& key, bool fallback) const = 0;

protected:
    RemoteConfigService() = default;

private:
    Event<> loaded;
};

} // namespace Engine
