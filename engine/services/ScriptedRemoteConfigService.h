#pragma once

#include "engine/services/JsonRemoteConfigService.h"

namespace Engine {

// Remote configuration for tests: holds the values a test gives it and
// delivers them on Fetch, or, when told to hold back, only when the test
// calls Answer (a service that is slow or never answers).
class ScriptedRemoteConfigService final : public JsonRemoteConfigService {
public:
    explicit ScriptedRemoteConfigService(nlohmann::json remoteValues = nlohmann::json::object(),
                                         bool answerOnFetch = true)
        : staged(std::move(remoteValues)), answerAtOnce(answerOnFetch) {}

    void Fetch() override {
        ++fetchCount;
        if (answerAtOnce) Answer();
    }
    // Delivers the staged values now and raises Loaded.
    void Answer() { Deliver(staged); }
    [[nodiscard]] int FetchCount() const noexcept { return fetchCount; }

private:
    nlohmann::json staged;
    bool answerAtOnce;
    int fetchCount = 0;
};

} // namespace Engine
