/*
 * Checks how a content folder on disk becomes levels: the file names built for it, a full load of
 * the shipped content, the error text when a piece is absent or malformed, and which folder is
 * picked as the content root. Tests that damage content first copy the real folder into a
 * temporary one, so the source stays intact, and then compare the text LoadError returns. The last
 * two tests steer the folder search through an environment variable that is put back when they
 * end.
 */
#include "puzzle/LevelContent.h"

#include "puzzle/LevelLoader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Main::Scripts::GamePlay {
namespace {

namespace fs = std::filesystem;

using TestSupport::SourceContent;
using TestSupport::TempFolder;

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive the change. A variable that was unset leaves previous empty,
        // which the destructor tells apart from one set to an empty string.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

void CopyContent(const fs::path& to) {
    fs::copy(SourceContent(), to, fs::copy_options::recursive);
}

// Only LevelLoadError is caught, so another exception type fails the test by itself. A load that
// succeeds returns a marker text, which makes the comparison fail readably.
std::string LoadError(const fs::path& content) {
    try {
        (void)LoadContent(content);
    } catch (const LevelLoadError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(LevelContent, LevelFilesAreNumberedWithTwoDigits) {
    EXPECT_EQ(LevelFilePath("content", 7), fs::path("content/levels/level_07.json"));
    EXPECT_EQ(LevelFilePath("content", 50), fs::path("content/levels/level_50.json"));
}

TEST(LevelContent, ShippedContentLoads) {
    const LevelContent content = LoadContent(SourceContent());

    EXPECT_EQ(content.levels.size(), static_cast<std::size_t>(kRegularLevelCount));
    ASSERT_GE(content.bonusLists.size(), 3u);
    for (const BonusLevelList& list : content.bonusLists) {
        EXPECT_EQ(list.levels.size(), 6u);
    }
    // Level 1 is the tutorial's: two decks of three cards.
    EXPECT_EQ(content.levels.front().deckData.cardCount, (std::vector<int>{3, 3}));
}

TEST(LevelContent, AMissingLevelIsNamed) {
    TempFolder folder;
    CopyContent(folder.path);
    fs::remove(LevelFilePath(folder.path, 2));

    EXPECT_EQ(LoadError(folder.path), LevelFilePath(folder.path, 2).string() + ": cannot open the file");
}

TEST(LevelContent, ABrokenBonusListIsNamed) {
    TempFolder folder;
    CopyContent(folder.path);
    const fs::path list = BonusFolderPath(folder.path) / "bonus_list_02.json";
    // Six null slots satisfy the slot count, so the extra key is the one fault left to report. The
    // temporary stream closes at the end of the statement, before LoadContent reads the file.
    std::ofstream(list) << R"({"levels": [null, null, null, null, null, null], "theme": "Sock"})";

    EXPECT_EQ(LoadError(folder.path), list.string() + ": theme: unknown field");
}

TEST(LevelContent, NoBonusListIsAnError) {
    TempFolder folder;
    CopyContent(folder.path);
    fs::remove_all(BonusFolderPath(folder.path));

    EXPECT_EQ(LoadError(folder.path),
              BonusFolderPath(folder.path).string() + ": no bonus level list (*.json) found");
}

TEST(LevelContent, BonusListsLoadInNameOrder) {
    TempFolder folder;
    fs::create_directories(BonusFolderPath(folder.path));
    // b.json is written before a.json so that creation order cannot pass for name order.
    std::ofstream(BonusFolderPath(folder.path) / "b.json") << R"({"levels": []})";
    std::ofstream(BonusFolderPath(folder.path) / "a.json") << R"({"levels": []})";
    std::ofstream(BonusFolderPath(folder.path) / "notes.txt") << "not a list";

    const std::vector<fs::path> files = BonusListFilePaths(folder.path);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "a.json");
    EXPECT_EQ(files[1].filename(), "b.json");
}

TEST(LevelContent, EnvironmentFolderComesFirst) {
    TempFolder folder;
    // An empty levels folder is enough for the search to accept its parent.
    fs::create_directories(folder.path / "levels");
    const ScopedEnvironment environment("HUEDECK_CONTENT_DIR", folder.path.string());

    EXPECT_EQ(FindContentDirectory(), folder.path.lexically_normal());
}

TEST(LevelContent, EnvironmentFolderWithoutLevelsIsPassedOver) {
    TempFolder folder;
    const ScopedEnvironment environment("HUEDECK_CONTENT_DIR", folder.path.string());

    const std::optional<fs::path> found = FindContentDirectory();
    EXPECT_NE(found, std::optional<fs::path>(folder.path.lexically_normal()));
    // Whether another content folder is found depends on where the test runs, so both outcomes are
    // accepted, but a found one must hold levels.
    if (found) {
        EXPECT_TRUE(fs::is_directory(*found / "levels"));
    }
}

} // namespace
} // namespace Main::Scripts::GamePlay
