/*
 * Checks how the folder for saved data is chosen and created, and that the preference store opened
 * there really keeps its save in it. The choice runs from an explicit flag through
 * HUEDECK_DATA_DIR and XDG_DATA_HOME to the home folder. Tests that rely on those variables hold
 * EnvironmentOverride objects while resolving, and those that touch the disk work inside a
 * TempDirectory.
 */
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPreferences.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine {
namespace {

using PrefsTest::EnvironmentOverride;
using PrefsTest::RawDatabase;
using PrefsTest::TempDirectory;

struct ResolutionCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    std::string flag;
    // In the three variables nullopt stands for unset and an empty string for set but empty;
    // Resolve must skip both.
    std::optional<std::string> ownVariable;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

class DataDirectoryResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(DataDirectoryResolution, PicksTheFirstSourceThatIsSet) {
    const auto& given = GetParam();
    // All three are overridden in every case, so the environment of the machine running the tests
    // cannot decide the result.
    const EnvironmentOverride own("HUEDECK_DATA_DIR", given.ownVariable);
    const EnvironmentOverride xdg("XDG_DATA_HOME", given.xdgDataHome);
    const EnvironmentOverride home("HOME", given.home);
    EXPECT_EQ(DataDirectory::Resolve(given.flag), std::filesystem::path(given.expected));
}

// The flag and the own variable name the folder itself, while the other two name a base to which
// huedeck or .local/share/huedeck is added.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryResolution,
    ::testing::Values(
        ResolutionCase{"FlagFirst", "/flag/dir", "/own", "/xdg", "/home/p", "/flag/dir"},
        ResolutionCase{"OwnVariableNext", "", "/own", "/xdg", "/home/p", "/own"},
        ResolutionCase{"XdgNext", "", std::nullopt, "/xdg", "/home/p", "/xdg/huedeck"},
        ResolutionCase{"HomeLast", "", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/huedeck"},
        ResolutionCase{"EmptyVariablesCountAsUnset", "", "", "", "/home/p", "/home/p/.local/share/huedeck"},
        ResolutionCase{"RelativeXdgIsIgnored", "", std::nullopt, "relative/data", "/home/p",
                       "/home/p/.local/share/huedeck"},
        ResolutionCase{"RelativeFlagIsTakenAsGiven", "saves", "/own", "/xdg", "/home/p", "saves"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataDirectoryTest, WithoutHomeTheAccountsHomeFolderIsUsed) {
    const EnvironmentOverride own("HUEDECK_DATA_DIR", std::nullopt);
    const EnvironmentOverride xdg("XDG_DATA_HOME", std::nullopt);
    const EnvironmentOverride home("HOME", std::nullopt);
    const auto resolved = DataDirectory::Resolve();
    // The account's home differs between machines, so only the shape of the path is checked.
    EXPECT_TRUE(resolved.is_absolute()) << resolved;
    EXPECT_EQ(resolved.filename(), "huedeck");
    EXPECT_EQ(resolved.parent_path().filename(), "share");
}

TEST(DataDirectoryTest, CreateMakesMissingParents) {
    const TempDirectory folder;
    const auto nested = folder / "a" / "b" / "huedeck";
    EXPECT_TRUE(DataDirectory::Create(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A folder that already exists counts as success.
    EXPECT_TRUE(DataDirectory::Create(nested));
}

TEST(DataDirectoryTest, CreateReportsAFolderThatCannotExist) {
    const TempDirectory folder;
    // A plain file stands where a parent folder is needed, so creation fails whatever rights the
    // user has.
    PrefsTest::WriteFile(folder / "file", "");
    const LogCapture log;
    EXPECT_FALSE(DataDirectory::Create(folder / "file" / "huedeck"));
    EXPECT_TRUE(log.Contains((folder / "file" / "huedeck").string(), LogLevel::Error));
}

TEST(PlayerPreferencesTest, TheSaveLivesInTheResolvedFolder) {
    const TempDirectory folder;
    const EnvironmentOverride own("HUEDECK_DATA_DIR", (folder / "from-env").string());
    {
        // The inner block closes the store before the database file is read directly.
        const auto store = OpenPlayerPreferences();
        store->SetInt("CurrentLevel", 6);
    }
    EXPECT_EQ(RawDatabase(folder / "from-env" / "save.db").Single("SELECT value FROM prefs WHERE key = 'CurrentLevel'"),
              "6");

    const auto flagged = OpenPlayerPreferences((folder / "from-flag").string());
    flagged->SetInt("CurrentLevel", 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "from-flag" / "save.db"));
    // The variable is still set, so opening without a flag finds the first save: 6, not the 2
    // written under the flag or the default 1.
    EXPECT_EQ(OpenPlayerPreferences()->GetInt("CurrentLevel", 1), 6);
}

TEST(PlayerPreferencesTest, AnUnusableFolderStillGivesAWorkingStore) {
    const TempDirectory folder;
    PrefsTest::WriteFile(folder / "file", "");
    const LogCapture log;
    // The folder cannot be created, yet the store must still return what was written to it, with
    // the error log telling that nothing reaches the disk.
    const auto store = OpenPlayerPreferences((folder / "file" / "huedeck").string());
    store->SetString("LastFocusTime", "now");
    EXPECT_EQ(store->GetString("LastFocusTime", ""), "now");
    EXPECT_TRUE(log.Contains("kept in memory", LogLevel::Error));
}

} // namespace
} // namespace Engine
