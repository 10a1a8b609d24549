#pragma once

#include "engine/services/AnalyticsService.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace Engine {

// Seconds since the Unix epoch, with a fraction.
using UnixClock = std::function<double()>;

// The operating system's wall clock as Unix seconds.
[[nodiscard]] double SystemUnixSeconds();

// Analytics written to "analytics.jsonl" in a folder, one JSON object per
// line: {"time": unix seconds, "name": ..., "level": ..., "params": {...}},
// "params" left out for an event without a record. Each line is flushed as
// it is written, so a crash loses nothing already sent; a last line that
// an earlier run left unfinished is ended before the first new one. It is ready at
// once; when the file cannot be written it says so once in the log and
// drops the events, since analytics must never stop the game.
class JsonLinesAnalyticsService final : public AnalyticsService {
public:
    // Opens (creating when needed) the file in the folder; the clock stamps the lines.
    explicit JsonLinesAnalyticsService(const std::filesystem::path& directory, UnixClock clock = SystemUnixSeconds);

    [[nodiscard]] bool IsReady() const override { return true; }
    void Send(const AnalyticsEvent& event) override;

    [[nodiscard]] const std::filesystem::path& FilePath() const noexcept { return path; }

private:
    void ReportFailure();

    std::filesystem::path path;
    UnixClock now;
    std::ofstream out;
    bool failureReported = false;
};

} // namespace Engine
