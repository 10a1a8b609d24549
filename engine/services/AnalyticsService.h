#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Engine {

// One value of an event's parameter record.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;

// The parameter record of an event: named values.
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

enum class AnalyticsEventKind { LevelStarted, LevelCompleted, LevelFailed, Custom };

// The names the service gives its three dedicated level events.
inline constexpr std::string_view LevelStartedEventName = "level_started";
inline constexpr std::string_view LevelCompletedEventName = "level_completed";
inline constexpr std::string_view LevelFailedEventName = "level_failed";

// One event as the service receives it. An event without a record is not
// the same as one with an empty record, so the record is optional.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    std::string name;
    int level = 0;
    std::optional<AnalyticsParams> params;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// The publisher's analytics: level events and named custom events, each
// with a level number and an optional parameter record. Events are taken in
// call order on the main thread; a service that is not ready still takes
// them and decides itself what to do with them.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // True once the service has finished its own start-up.
    [[nodiscard]] virtual bool IsReady() const = 0;
    // Hands one event to the service.
    virtual void Send(const AnalyticsEvent& event) = 0;

    // A level was started.
    void LevelStarted(int level, std::optional<AnalyticsParams> params = std::nullopt) {
        Send({AnalyticsEventKind::LevelStarted, std::string(LevelStartedEventName), level, std::move(params)});
    }
    // A level was completed.
    void LevelCompleted(int level, std::optional<AnalyticsParams> params = std::nullopt) {
        Send({AnalyticsEventKind::LevelCompleted, std::string(LevelCompletedEventName), level, std::move(params)});
    }
    // A level was failed.
    void LevelFailed(int level, std::optional<AnalyticsParams> params = std::nullopt) {
        Send({AnalyticsEventKind::LevelFailed, std::string(LevelFailedEventName), level, std::move(params)});
    }
    // A named event of the game's own.
    void CustomEvent(std::string name, int level, std::optional<AnalyticsParams> params = std::nullopt) {
        Send({AnalyticsEventKind::Custom, std::move(name), level, std::move(params)});
    }
};

} // namespace Engine
