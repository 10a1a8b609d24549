/*
 * Exercises the file-backed analytics service and the in-memory recording one. The file tests send
 * events to a service over a temporary folder, then read analytics.jsonl back and compare the
 * parsed lines, so the file on disk is what gets judged. Time comes from a stepping clock passed
 * to the constructor, which makes the timestamps predictable. The recorder needs no file: its
 * event list is compared directly.
 */
#include "engine/services/JsonLinesAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using PrefsTest::ReadFile;
using PrefsTest::TempDirectory;

// Parsing throws on a line that is not complete JSON, blank lines included, so a damaged file
// fails the calling test here. The test with a cut line therefore splits the text itself.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(ReadFile(file));
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A clock that starts at a fixed moment and moves a quarter second per reading.
UnixClock SteppingClock() {
    // The captured time belongs to the closure, so each call of SteppingClock starts again from
    // the same moment. Quarter seconds are exact in a double, which lets the tests compare times
    // for equality.
    return [seconds = 1700000000.5]() mutable {
        const double reading = seconds;
        seconds += 0.25;
        return reading;
    };
}

TEST(AnalyticsParams, ValuesKeepTheirKind) {
    const AnalyticsParams params{{"score", 3}, {"duration", 12.5}, {"type", "DAILY"}, {"rewarded", true}};
    // The plain int 3 has to come out as a 64-bit integer, not as a double or a bool.
    EXPECT_EQ(params.at("score"), AnalyticsValue(std::int64_t{3}));
    EXPECT_EQ(params.at("duration"), AnalyticsValue(12.5));
    // A string literal can turn into a bool through its pointer in C++; this check shows that the
    // text itself is kept.
    EXPECT_EQ(params.at("type"), AnalyticsValue(std::string("DAILY")));
    EXPECT_EQ(params.at("rewarded"), AnalyticsValue(true));
}

TEST(JsonLinesAnalyticsService, WritesOneFlushedLinePerEventWithTimeNameLevelAndRecord) {
    const TempDirectory directory;
    // The test does not create the "data" folder, so the lines can only reach the disk if the
    // service makes it.
    JsonLinesAnalyticsService service(directory / "data", SteppingClock());
    EXPECT_TRUE(service.IsReady());
    EXPECT_EQ(service.FilePath(), directory / "data" / "analytics.jsonl");

    service.LevelCompleted(7, AnalyticsParams{{"score", 3}});
    service.LevelFailed(7);
    service.CustomEvent("004_journey_completed", 8,
                        AnalyticsParams{{"duration", 61.5}, {"type", "DAILY"}, {"rewarded", false}});

    // Read while the service is still open: every line must already be on disk.
    const auto lines = Lines(service.FilePath());
    ASSERT_EQ(lines.size(), 3u);
    // Comparing parsed objects ignores key order and spacing. The times 0.5, 0.75 and 1.0 past the
    // whole second also show one clock reading per event and none during construction.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": 1700000000.5, "name": "level_completed", "level": 7,
                                                  "params": {"score": 3}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time": 1700000000.75, "name": "level_failed", "level": 7})"))
        << "an event without a record has no params";
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"time": 1700000001.0, "name": "004_journey_completed", "level": 8,
                                  "params": {"duration": 61.5, "type": "DAILY", "rewarded": false}})"));
}

TEST(JsonLinesAnalyticsService, AppendsToTheLinesOfEarlierRuns) {
    const TempDirectory directory;
    {
        // The inner scope destroys the first service before the second opens the same file, as
        // separate runs would.
        JsonLinesAnalyticsService first(directory.Path(), SteppingClock());
        first.LevelStarted(1);
    }
    JsonLinesAnalyticsService second(directory.Path(), SteppingClock());
    second.LevelStarted(2);
    const auto lines = Lines(second.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[1]["level"], 2);
}

// A full disk can cut the last line of a run short; the next run's first
// event must start a line of its own, not finish the cut one.
TEST(JsonLinesAnalyticsService, ALineCutShortByAnEarlierRunStaysAloneAndTheNextEventsParse) {
    const TempDirectory directory;
    const std::string whole = R"({"time":1.0,"name":"level_started","level":1})";
    const std::string cut = R"({"time":2.0,"name":"level_comp)";
    // There is no newline after the cut text, so a plain append would join the next event to it.
    PrefsTest::WriteFile(directory / "analytics.jsonl", whole + "\n" + cut);
    {
        JsonLinesAnalyticsService service(directory.Path(), SteppingClock());
        service.LevelStarted(2);
        service.LevelCompleted(2);
    }
    std::istringstream text(ReadFile(directory / "analytics.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Two lines from before plus two new events; joining the cut line to the first event would
    // give three.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], whole);
    EXPECT_EQ(lines[1], cut) << "the cut line is kept as it was, alone";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "level_started");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "level_completed");

    // A file that ends well gets no empty line.
    JsonLinesAnalyticsService again(directory.Path(), SteppingClock());
    again.LevelStarted(3);
    const std::string after = ReadFile(directory / "analytics.jsonl");
    // The last run ended its line properly, so another separator would show up as two newlines in
    // a row.
    EXPECT_EQ(after.find("\n\n"), std::string::npos);
}

TEST(JsonLinesAnalyticsService, UnwritableFolderIsReportedOnceAndEventsAreDropped) {
    const TempDirectory directory;
    // A regular file at this path means no folder can be made there, and analytics.jsonl cannot be
    // opened.
    PrefsTest::WriteFile(directory / "occupied", "a file where the folder should be");
    const LogCapture log;
    JsonLinesAnalyticsService service(directory / "occupied", SteppingClock());
    service.LevelStarted(1);
    service.CustomEvent("skip_level", 1);
    EXPECT_TRUE(service.IsReady()) << "analytics never holds up the start-up";
    // Two events were sent, so a count of one shows that the failure is not logged again for each
    // event.
    EXPECT_EQ(log.Count("analytics.jsonl"), 1);
}

TEST(RecordingAnalyticsService, KeepsEventsInOrderWithKindAndServiceNames) {
    // The constructor argument is the initial readiness, which lets a test hold the service back
    // until SetReady.
    RecordingAnalyticsService service(false);
    EXPECT_FALSE(service.IsReady());
    service.SetReady(true);
    EXPECT_TRUE(service.IsReady());

    service.LevelStarted(3);
    service.CustomEvent("skip_level", 3);
    // Both events were sent without a record, which is kept as nullopt and not as an empty set of
    // params.
    const std::vector<AnalyticsEvent> expected{
        {AnalyticsEventKind::LevelStarted, "level_started", 3, std::nullopt},
        {AnalyticsEventKind::Custom, "skip_level", 3, std::nullopt},
    };
    EXPECT_EQ(service.Events(), expected);
}

} // namespace
} // namespace Engine
