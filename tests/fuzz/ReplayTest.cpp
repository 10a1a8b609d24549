// Every input a fuzzer ever found a fault with (tests/fuzz/inputs/<target>),
// every seed it starts from (fuzz/seeds/<target>) and, for the level
// target, every shipped level file, run through the fuzz targets by the
// ordinary build: a fault that comes back fails ./check, no clang needed.

#include "engine/core/Log.h"
#include "fuzz/Targets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The name doubles as the folder name under both the inputs and the seeds, so it must match them.
// A target reports a broken rule by throwing Fuzz::Violation.
struct Target {
    const char* name;
    void (*run)(std::span<const std::uint8_t>);
};

// A target added here also needs at least one input or seed file, or its replay fails.
constexpr Target kTargets[] = {
    {"level_file", Fuzz::LevelFile},
    {"remote_values", Fuzz::RemoteValues},
    {"saved_values", Fuzz::SavedValues},
    {"script_lines", Fuzz::ScriptLines},
};

// Without the variable, paths start at the working directory, which fits a run from the top of the
// source tree.
fs::path SourceDirectory() {
    const char* source = std::getenv("HUEDECK_SOURCE_DIR");
    return source != nullptr ? fs::path(source) : fs::path(".");
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    // The directory iterator throws on a missing folder. An empty list lets a target with no found
    // inputs run on its seeds alone.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

// Binary mode keeps line endings as they are, and stream buffer iterators do not skip white space,
// so the target gets the file byte for byte.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryFoundInputAndSeedStaysHarmless) {
    const Target& target = GetParam();
    const fs::path source = SourceDirectory();
    std::vector<fs::path> files = FilesUnder(source / "tests" / "fuzz" / "inputs" / target.name);
    const auto seeds = FilesUnder(source / "fuzz" / "seeds" / target.name);
    files.insert(files.end(), seeds.begin(), seeds.end());
    if (std::string(target.name) == "level_file") {
        const auto levels = FilesUnder(source / "content" / "levels");
        files.insert(files.end(), levels.begin(), levels.end());
    }
    // Without this a wrong source path would leave the loop with nothing to do and the test would
    // pass.
    ASSERT_FALSE(files.empty()) << "no inputs for " << target.name << " under " << source;
    const Engine::LogCapture quiet;
    for (const fs::path& file : files) {
        const std::vector<std::uint8_t> bytes = Bytes(file);
        // Caught per file, so one violation does not keep the remaining files from running, and
        // the report names each offending file.
        try {
            target.run(bytes);
        } catch (const Fuzz::Violation& violation) {
            ADD_FAILURE() << file << ": " << violation.what();
        }
    }
    // Puts the number of files replayed into the test report.
    RecordProperty("inputs", static_cast<int>(files.size()));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             // Underscores are discouraged in googletest names, so "level_file"
                             // runs as "levelfile".
                             std::string name = info.param.name;
                             std::erase(name, '_');
                             return name;
                         });

} // namespace
