/*
 * Exercises the SQLite store on a healthy save: what is written must come back exactly, within one
 * store and after reopening. Values carry a kind, and reading one as the other kind gives the
 * caller's default. Some tests open a second plain connection to the same file, either to check
 * the rows as a tool would see them or to plant rows the store would not write itself. Planted
 * rows that do not fit must read as the default, be warned about once and be kept in
 * prefs_unreadable.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Engine {
namespace {

using PrefsTest::RawDatabase;
using PrefsTest::TempDirectory;

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    // Throws when the open fails, so tests can use the result without a null check.
    [[nodiscard]] std::unique_ptr<SqlitePreferenceStore> OpenSave() const {
        auto store = SqlitePreferenceStore::Open(file);
        if (!store) throw std::runtime_error("the save did not open");
        return store;
    }

    // Declared before the path built from it. Stores are locals of the test bodies, so they close
    // before the folder is removed.
    TempDirectory folder;
    std::filesystem::path file = folder / "save.db";
};

TEST_F(SqlitePreferenceStoreTest, IntegersRoundTripAcrossTheWholeRange) {
    const auto store = OpenSave();
    for (const std::int32_t value : {0, 1, -1, 900, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        store->SetInt("CurrentLevel", value);
        // The default 7 is not among the values, so a read that finds nothing cannot pass by
        // chance.
        EXPECT_EQ(store->GetInt("CurrentLevel", 7), value);
    }
}

TEST_F(SqlitePreferenceStoreTest, StringsRoundTripByteForByte) {
    const auto store = OpenSave();
    // The explicit length of 10 keeps the nul byte and the text after it; built from the bare
    // literal, the string would stop after three characters.
    const std::string cases[] = {"", "Journey_3_Started", "12/31/2024 23:59:59", "квадрат ★ 色",
                                 "it's \"quoted\"; DROP TABLE prefs; --", std::string("nul\0inside", 10),
                                 std::string(100000, 'x')};
    for (const auto& value : cases) {
        store->SetString("LastFocusTime", value);
        EXPECT_EQ(store->GetString("LastFocusTime", "default"), value);
    }
}

TEST_F(SqlitePreferenceStoreTest, KeysAreDataNotSql) {
    const auto store = OpenSave();
    const std::string hostile = "x'); DELETE FROM prefs; --";
    store->SetInt("kept", 1);
    store->SetInt(hostile, 2);
    // The length of 3 makes the nul part of the key. A store that cut keys at the nul would save
    // this one as "a", which the last check rules out.
    store->SetString(std::string("a\0b", 3), "nul key");
    EXPECT_EQ(store->GetInt("kept", 0), 1);
    EXPECT_EQ(store->GetInt(hostile, 0), 2);
    EXPECT_EQ(store->GetString(std::string("a\0b", 3), ""), "nul key");
    EXPECT_FALSE(store->HasKey("a"));
}

TEST_F(SqlitePreferenceStoreTest, AValueOfTheOtherKindReadsAsTheDefault) {
    const auto store = OpenSave();
    store->SetInt("number", 42);
    store->SetString("text", "42");
    // The text "42" and the number 42 are not converted into each other, even though they look
    // alike.
    EXPECT_EQ(store->GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("text", -3), -3);

    // Writing the other kind replaces the value and its kind.
    store->SetString("number", "now text");
    EXPECT_EQ(store->GetInt("number", 5), 5);
    EXPECT_EQ(store->GetString("number", ""), "now text");
}

TEST_F(SqlitePreferenceStoreTest, HasKeySeesEveryWrittenKeyOfEitherKind) {
    const auto store = OpenSave();
    EXPECT_FALSE(store->HasKey("Rated"));
    // Zero and the empty string are real values, so HasKey must go by the presence of the row and
    // not by what it holds.
    store->SetInt("Rated", 0);
    store->SetString("Name", "");
    EXPECT_TRUE(store->HasKey("Rated"));
    EXPECT_TRUE(store->HasKey("Name"));
    EXPECT_FALSE(store->HasKey("rated"));
}

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The scope destroys the store before the save is opened again, so the later reads come
        // from the file. Of the two writes to CurrentLevel, the second must win.
        const auto store = OpenSave();
        store->SetInt("CurrentLevel", 12);
        store->SetString("User_Journey-Latest_Report", "Journey_2_Completed");
        store->SetInt("CurrentLevel", 13);
    }
    const auto reopened = OpenSave();
    EXPECT_EQ(reopened->GetInt("CurrentLevel", 1), 13);
    EXPECT_EQ(reopened->GetString("User_Journey-Latest_Report", ""), "Journey_2_Completed");
    EXPECT_FALSE(reopened->HasKey("PlayerMoney"));
}

TEST_F(SqlitePreferenceStoreTest, TheSaveIsAPlainTableAToolCanRead) {
    const auto store = OpenSave();
    store->SetInt("PlayerMoney", 600);
    store->SetString("LastFocusTime", "01/02/2025 10:11:12");

    // A second connection sees the committed rows while the game keeps its own open.
    RawDatabase tool(file);
    const auto rows = tool.Rows("SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key");
    const std::vector<std::vector<std::string>> expected = {
        {"LastFocusTime", "string", "01/02/2025 10:11:12", "text"},
        {"PlayerMoney", "int", "600", "integer"},
    };
    EXPECT_EQ(rows, expected);
    // WAL mode is recorded in the database file, so a separate connection reports it too.
    EXPECT_EQ(tool.Single("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferenceStoreTest, HandEditedRowsThatDoNotFitReadAsTheDefault) {
    {
        // Opening the store once creates the prefs table that the planted rows go into.
        const auto store = OpenSave();
        store->SetInt("seed", 1);
    }
    {
        RawDatabase tool(file);
        // Each row breaks the match between kind and value in its own way. 4294967296 is 2 to the
        // power 32: cut to 32 bits it would read as 0, so it has to be refused and not shortened.
        tool.Execute("INSERT INTO prefs VALUES('textInIntRow', 'int', '12'), ('tooBig', 'int', 4294967296),"
                     "('realValue', 'int', 2.5), ('unknownKind', 'float', 3), ('nullKind', NULL, 4),"
                     "('numberInStringRow', 'string', 7), ('blobString', 'string', x'414243')");
    }
    const auto store = OpenSave();
    const LogCapture log;
    for (const char* key : {"textInIntRow", "tooBig", "realValue", "unknownKind", "nullKind", "numberInStringRow",
                            "blobString"}) {
        SCOPED_TRACE(key);
        // Each key is read twice, as a number and as text, and the count below still allows one
        // warning in total.
        EXPECT_EQ(store->GetInt(key, -9), -9);
        EXPECT_EQ(store->GetString(key, "default"), "default");
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(log.Count("\"" + std::string(key) + "\""), 1) << "one warning per key, however often it is read";
    }
    EXPECT_EQ(store->GetInt("seed", 0), 1);
    // The seven planted rows are kept and the readable seed row is not among them.
    EXPECT_EQ(RawDatabase(file).Single("SELECT count(*) FROM prefs_unreadable"), "7");
}

// A progress key the game cannot read must not vanish silently: the player
// hears of it, and the first write of the key (the next level won) leaves
// the original row readable for recovery.
TEST_F(SqlitePreferenceStoreTest, AnUnreadableLevelIsWarnedAboutAndKeptForRecovery) {
    // Each pair is the kind and value to plant, then the value as quote() prints it, with quotes
    // for text and none for a number. 8589934629 is 2 * 4294967296 + 37, so cutting it to 32 bits
    // would pass it off as level 37.
    const std::pair<const char*, const char*> rows[] = {
        {"'string', '37'", "'37'"}, {"'int', 8589934629", "8589934629"}, {"'int', 'thirty-seven'", "'thirty-seven'"}};
    for (const auto& [row, value] : rows) {
        SCOPED_TRACE(row);
        std::filesystem::remove(file);
        {
            const auto store = OpenSave();
            // The temporary connection closes at the end of the statement and the store at the end
            // of the scope, so the row is met by a newly opened store.
            RawDatabase(file).Execute(std::string("INSERT INTO prefs VALUES('CurrentLevel', ") + row + ")");
        }
        const auto store = OpenSave();
        const LogCapture log;
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        EXPECT_TRUE(log.Contains("The saved \"CurrentLevel\" holds", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("prefs_unreadable"));
        store->SetInt("CurrentLevel", 2);
        RawDatabase tool(file);
        EXPECT_EQ(tool.Single("SELECT value FROM prefs WHERE key = 'CurrentLevel'"), "2");
        // quote() shows the type along with the value, so a number turned into text on the way
        // would be noticed.
        EXPECT_EQ(tool.Single("SELECT quote(value) FROM prefs_unreadable WHERE key = 'CurrentLevel'"), value);
    }
}

TEST_F(SqlitePreferenceStoreTest, AFreshSaveLogsNothing) {
    // Started before the open, so messages from creating the save would be caught as well.
    const LogCapture log;
    const auto store = OpenSave();
    store->SetInt("CurrentLevel", 2);
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 2);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store->File(), file);
}

} // namespace
} // namespace Engine
