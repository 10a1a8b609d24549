#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// The key-value store that keeps the player's progress between launches:
// one flat namespace of keys, each holding a 32-bit integer or a string.
// Every write is durable when the call returns.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // A key that is absent, or holds a string, reads as the default.
    [[nodiscard]] virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    // A key that is absent, or holds an integer, reads as the default.
    [[nodiscard]] virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
};

// Keeps everything in memory: the store for tests and for runs that must not
// touch the player's save.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    [[nodiscard]] bool HasKey(const std::string& key) const override;

private:
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values;
};

// The store the game reads and writes: the one installed in Services, or,
// when the program installed none, a store in memory that lasts for the run.
[[nodiscard]] PreferenceStore& Preferences();

} // namespace Engine
