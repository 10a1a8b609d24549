#include "engine/services/JsonLinesAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace Engine {

namespace {
nlohmann::json ToJson(const AnalyticsParams& params) {
    nlohmann::json record = nlohmann::json::object();
    // A named pair, not a structured binding: clang 14, which builds the
    // fuzz programs, cannot capture a binding in a lambda.
    for (const auto& entry : params) {
        const std::string& key = entry.first;
        std::visit([&record, &key](const auto& held) { record[key] = held; }, entry.second);
    }
    return record;
}
// Whether the file's last byte is something other than the end of a line.
bool EndsInsideALine(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}
} // namespace

double SystemUnixSeconds() {
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return sinceEpoch.count();
}

JsonLinesAnalyticsService::JsonLinesAnalyticsService(const std::filesystem::path& directory, UnixClock clock)
    : path(directory / "analytics.jsonl"), now(std::move(clock)) {
    if (DataDirectory::Create(directory)) out.open(path, std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        ReportFailure();
        return;
    }
    // An earlier run cut short (a full disk, a kill mid-write) may have left
    // half a line; ending it keeps every event that follows on a line of its own.
    if (EndsInsideALine(path)) out << '\n' << std::flush;
}

void JsonLinesAnalyticsService::Send(const AnalyticsEvent& event) {
    if (!out.is_open()) return;
    nlohmann::json line = {{"time", now()}, {"name", event.name}, {"level", event.level}};
    if (event.params) line["params"] = ToJson(*event.params);
    out << line.dump() << '\n' << std::flush;
    if (!out) ReportFailure();
}

void JsonLinesAnalyticsService::ReportFailure() {
    if (failureReported) return;
    failureReported = true;
    Log::Error("Cannot write analytics to " + path.string() + "; events are dropped");
}

} // namespace Engine
