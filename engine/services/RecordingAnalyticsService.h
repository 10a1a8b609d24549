#pragma once

#include "engine/services/AnalyticsService.h"

#include <vector>

namespace Engine {

// Analytics for tests: keeps every event in order and reports the ready
// flag the test sets.
class RecordingAnalyticsService final : public AnalyticsService {
public:
    explicit RecordingAnalyticsService(bool readyAtStart = true) : ready(readyAtStart) {}

    [[nodiscard]] bool IsReady() const override { return ready; }
    void SetReady(bool value) noexcept { ready = value; }
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }

    [[nodiscard]] const std::vector<AnalyticsEvent>& Events() const noexcept { return events; }
    void Clear() noexcept { events.clear(); }

private:
    std::vector<AnalyticsEvent> events;
    bool ready;
};

} // namespace Engine
