/*
 * Drives the static log helper and checks what reaches the engine log: how values are joined,
 * which level each call uses, how a context object is shown, and that the switch really stops
 * output. The fixture captures the log for the length of a test. The on/off switch belongs to
 * Helper and not to the fixture, so it outlives a test; one that expects output turns it on first,
 * and the fixture turns it off at the end.
 */
#include "shell/Helper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Kiln::Utilities {
namespace {

using Engine::LogLevel;

struct Move {
    int from;
    int to;
};

// Gives the log a type that only this test knows how to print; Move{3, 1} comes out as 3->1.
std::ostream& operator<<(std::ostream& stream, const Move& move) { return stream << move.from << "->" << move.to; }

class Marker final : public Engine::Component {};

class HelperLogTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so WritesNothingUntilSwitchedOn finds the switch off
    // whichever test ran before it.
    ~HelperLogTest() override { Helper::SetLogEnabled(false); }

    // Keeps the order of writing but drops the level of each entry, so levels need their own
    // checks.
    [[nodiscard]] std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) lines.push_back(entry.text);
        return lines;
    }

    Engine::LogCapture log;
};

TEST_F(HelperLogTest, WritesNothingUntilSwitchedOn) {
    EXPECT_FALSE(Helper::IsLogEnabled());
    Helper::Log("-----> CurrentLevel Set : ", 5);
    Helper::LogWarning("warning");
    Helper::LogError("error", 1, 2, 3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HelperLogTest, JoinsZeroToFourValuesOfAnyStreamableType) {
    Helper::SetLogEnabled(true);
    Helper::Log();
    Helper::Log("-----> CurrentLevel Set : ", 5);
    Helper::Log(2.5f, ' ', std::string("text"), true);
    Helper::Log(Move{3, 1}, " and ", Move{0, 2}, false);
    // Nothing is put between the values: the space after 2.5 is the ' ' argument itself. Bools
    // print as words, and a call without values still writes an empty line.
    const std::vector<std::string> expected = {"", "-----> CurrentLevel Set : 5", "2.5 texttrue", "3->1 and 0->2false"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(HelperLogTest, EachEntryPointKeepsItsLevel) {
    Helper::SetLogEnabled(true);
    Helper::Log("info");
    Helper::LogWarning("warning");
    Helper::LogError("error");
    ASSERT_EQ(log.Entries().size(), 3U);
    EXPECT_TRUE(log.Contains("info", LogLevel::Info));
    EXPECT_TRUE(log.Contains("warning", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("error", LogLevel::Error));
}

TEST_F(HelperLogTest, AContextLeadsTheLineWithItsObjectsName) {
    Engine::World world;
    auto& deck = world.CreateObject("Deck 3");
    const auto& marker = deck.AddComponent<Marker>();
    Helper::SetLogEnabled(true);
    Helper::Log(deck, "completed");
    Helper::LogWarning(marker, "Animator is null");
    Helper::LogError(deck);
    // A marker has no name of its own, so its line takes that of the object it sits on. The space
    // after the bracket stays even when no text follows.
    const std::vector<std::string> expected = {"[Deck 3] completed", "[Deck 3] Animator is null", "[Deck 3] "};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(HelperLogTest, SwitchingOffSilencesItAgain) {
    Helper::SetLogEnabled(true);
    Helper::Log("on");
    Helper::SetLogEnabled(false);
    Helper::Log("off");
    EXPECT_EQ(Lines(), std::vector<std::string>{"on"});
}

} // namespace
} // namespace Kiln::Utilities
