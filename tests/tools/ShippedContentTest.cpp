/*
 * Ties the shipped level files to the generator. The plan in the content README gives a file,
 * difficulty, seed and optional kind on each line; every listed file is generated again and
 * compared byte for byte, and the validate command is run over the content folder. A generator or
 * writer change that alters the output fails here until the files are regenerated.
 */
#include "tests/support/TempFolder.h"
#include "tools/levels/lib/Commands.h"
#include "tools/levels/lib/LevelMaker.h"
#include "tools/levels/lib/LevelWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace LevelTools {
namespace {

namespace fs = std::filesystem;
using TestSupport::SourceContent;

// One line of the generation plan in content/README.md.
struct PlanLine {
    std::string file;
    int difficulty = 0;
    std::uint32_t seed = 0;
    bool bonusList = false;
};

std::string Read(const fs::path& file) {
    // Binary mode keeps line endings as stored. A file that cannot be opened reads as empty and so
    // shows up as a mismatch.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The lines of the ```plan block of the content README.
std::vector<PlanLine> ReadPlan() {
    std::istringstream readme(Read(SourceContent() / "README.md"));
    std::vector<PlanLine> plan;
    bool inPlan = false;
    for (std::string line; std::getline(readme, line);) {
        // A bare closing fence counts only inside the plan, so other code blocks in the README are
        // passed over.
        if (line == "```plan" || (inPlan && line == "```")) {
            inPlan = !inPlan;
            continue;
        }
        if (!inPlan) {
            continue;
        }
        std::istringstream fields(line);
        PlanLine entry;
        std::string kind;
        // A line of three fields leaves the kind empty, which means a single level.
        fields >> entry.file >> entry.difficulty >> entry.seed >> kind;
        entry.bonusList = kind == "bonus-list";
        plan.push_back(entry);
    }
    return plan;
}

TEST(ShippedContent, EveryLevelPassesValidation) {
    std::ostringstream report;
    EXPECT_EQ(RunValidate(SourceContent(), report), 0) << report.str();
}

TEST(ShippedContent, EveryFileRegeneratesFromThePlan) {
    const std::vector<PlanLine> plan = ReadPlan();
    // An unreadable README or a lost block gives an empty plan, and the loop below would then pass
    // without comparing anything.
    ASSERT_GE(plan.size(), 53u);
    for (const PlanLine& line : plan) {
        const std::string expected = line.bonusList
                                         ? BonusLevelListToJson(GenerateBonusLevelList(line.seed, line.difficulty))
                                         : LevelToJson(GenerateLevel(line.seed, line.difficulty));
        EXPECT_EQ(Read(SourceContent() / "levels" / line.file), expected) << line.file;
    }
}

} // namespace
} // namespace LevelTools
