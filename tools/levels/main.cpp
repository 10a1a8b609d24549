// huedeck-levels: checks, summarises and generates the game's level content.

#include "puzzle/LevelContent.h"
#include "tools/levels/lib/Commands.h"
#include "tools/levels/lib/Difficulty.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printed on standard output for help and on standard error after a failed call. The difficulty
// range is spelled out here and in Generate's message, while the check uses constants, so a new
// range has to be entered in all three.
constexpr std::string_view kUsage =
    "Usage:\n"
    "  huedeck-levels validate [DIR]   check every level and bonus list of the content folder\n"
    "  huedeck-levels stats [DIR]      one line per level: decks, cards, minimum switches, stars\n"
    "  huedeck-levels generate --seed N --difficulty D [--bonus-list] [--out FILE]\n"
    "                                  print (or write) a generated level, or a bonus list of six\n"
    "  huedeck-levels --help\n"
    "\n"
    "DIR is the content folder; by default $HUEDECK_CONTENT_DIR, then content/ beside the\n"
    "build folder, then ./content. Difficulties run from 1 (two decks of three cards) to 13.\n";

// Takes the text only if the whole of it is a number that fits the type. "12x" stops at the x and
// gives none, 4294967296 is out of range for 32 bits, and from_chars accepts no leading space or
// plus sign.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Returns the exit status 2, so a caller can report a usage mistake and leave with one return
// statement.
int Fail(std::string_view message) {
    std::cerr << "huedeck-levels: " << message << "\n\n" << kUsage;
    return 2;
}

// args[0] is the command, so a folder, if given, is args[1] and wins over the search.
std::optional<std::filesystem::path> ContentArgument(const std::vector<std::string_view>& args) {
    if (args.size() > 1) {
        return std::filesystem::path(args[1]);
    }
    return Main::Scripts::GamePlay::FindContentDirectory();
}

// Reads the options in any order and passes them to RunGenerate. When an option is repeated, the
// last value counts.
int Generate(const std::vector<std::string_view>& args) {
    std::optional<std::uint32_t> seed;
    std::optional<int> difficulty;
    std::optional<std::filesystem::path> out;
    bool bonusList = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool takesValue = args[i] == "--seed" || args[i] == "--difficulty" || args[i] == "--out";
        const bool hasValue = i + 1 < args.size();
        // Tested before the branches below, which step to the value with ++i and would otherwise
        // read past the end of the list.
        if (takesValue && !hasValue) {
            return Fail(std::string(args[i]) + " needs a value");
        }
        if (args[i] == "--bonus-list") {
            bonusList = true;
        } else if (args[i] == "--seed") {
            seed = ParseNumber<std::uint32_t>(args[++i]);
            if (!seed) {
                return Fail("--seed takes a whole number from 0 to 4294967295");
            }
        } else if (args[i] == "--difficulty") {
            difficulty = ParseNumber<int>(args[++i]);
            if (!difficulty || *difficulty < LevelTools::kMinDifficulty || *difficulty > LevelTools::kMaxDifficulty) {
                return Fail("--difficulty takes a whole number from 1 to 13");
            }
        } else if (args[i] == "--out") {
            out = std::filesystem::path(args[++i]);
        } else {
            return Fail("generate does not understand " + std::string(args[i]));
        }
    }
    // Can be decided only after the loop, since either option may come last. The other two options
    // may be left out.
    if (!seed || !difficulty) {
        return Fail("generate needs --seed and --difficulty");
    }
    return LevelTools::RunGenerate(*seed, *difficulty, bonusList, out, std::cout);
}

} // namespace

int main(int argc, char** argv) {
    // Skips the program's name. The views point into argv, which lasts as long as the program
    // runs.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Fail("no command given");
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    // Comes before the limit on arguments below, because generate takes options of its own.
    if (args[0] == "generate") {
        return Generate(args);
    }
    if (args[0] != "validate" && args[0] != "stats") {
        return Fail("unknown command " + std::string(args[0]));
    }
    if (args.size() > 2) {
        return Fail(std::string(args[0]) + " takes at most one folder");
    }
    const std::optional<std::filesystem::path> content = ContentArgument(args);
    // Happens only when no folder was passed and the search found none.
    if (!content) {
        return Fail("no content folder found; pass one");
    }
    // The command's result becomes the exit status of the program.
    return args[0] == "validate" ? LevelTools::RunValidate(*content, std::cout)
                                 : LevelTools::RunStats(*content, std::cout);
}
