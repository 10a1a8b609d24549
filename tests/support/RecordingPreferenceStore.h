#pragma once

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A store in memory that also records how the writes reached it: each
// batch is what landed together (one write, or one committed transaction),
// so a test can tell two values that move together from two separate writes
// that a kill could split.
class RecordingPreferenceStore final : public Engine::PreferenceStore {
public:
    // The keys of every batch, in the order the batches landed.
    [[nodiscard]] const std::vector<std::vector<std::string>>& Batches() const noexcept { return batches; }
    // Every batch with its values, in the same order: the saves a kill could
    // leave are the ones after each of them.
    [[nodiscard]] const std::vector<Engine::PreferenceWrites>& Landed() const noexcept { return landed; }

    // Forgets the batches so far, so the checks see only what follows.
    void ForgetBatches() noexcept {
        batches.clear();
        landed.clear();
    }

    // Whether some batch held all the keys, and no batch held only some of them.
    [[nodiscard]] bool LandedTogether(const std::vector<std::string>& keys) const {
        bool together = false;
        for (const auto& batch : batches) {
            std::size_t held = 0;
            for (const auto& key : keys) held += std::find(batch.begin(), batch.end(), key) != batch.end() ? 1 : 0;
            if (held == keys.size()) together = true;
            if (held != 0 && held != keys.size()) return false;
        }
        return together;
    }

protected:
    [[nodiscard]] std::optional<Engine::PreferenceValue> Load(const std::string& key) const override {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void Save(Engine::PreferenceWrites writes) override {
        auto& batch = batches.emplace_back();
        for (const auto& [key, value] : writes) {
            batch.push_back(key);
            values.insert_or_assign(key, value);
        }
        landed.push_back(std::move(writes));
    }

private:
    Engine::PreferenceWrites values;
    std::vector<std::vector<std::string>> batches;
    std::vector<Engine::PreferenceWrites> landed;
};

// Installs a fresh recording store as the game's store (in place of the
// one there) and returns it; the caller's fixture removes it as before.
inline RecordingPreferenceStore& InstallRecordingStore() {
    auto recording = std::make_unique<RecordingPreferenceStore>();
    RecordingPreferenceStore& store = *recording;
    Engine::Services::Set<Engine::PreferenceStore>(std::move(recording));
    return store;
}

} // namespace TestSupport
