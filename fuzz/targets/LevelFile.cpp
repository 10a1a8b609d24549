#include "fuzz/Targets.h"

#include "puzzle/LevelLoader.h"
#include "tools/levels/lib/LevelValidator.h"
#include "tools/levels/lib/LevelWriter.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace Fuzz {

namespace {

using Main::Scripts::GamePlay::LevelData;
using Main::Scripts::GamePlay::LevelLoadError;

// The number a level file keeps for the value: what the writer prints, read back.
float AsWritten(float value) { return std::strtof(LevelTools::FormatNumber(value).c_str(), nullptr); }

void AsWritten(Engine::Vector3& v) {
    v = {AsWritten(v.x), AsWritten(v.y), AsWritten(v.z)};
}

// The level as its file keeps it: every number to the file's precision.
LevelData AsWritten(LevelData level) {
    for (auto& position : level.deckData.deckPositions) AsWritten(position);
    for (auto& colour : level.cardData.cardColors) {
        colour = {AsWritten(colour.r), AsWritten(colour.g), AsWritten(colour.b), AsWritten(colour.a)};
    }
    for (auto& offsets : level.deckOffsetData) {
        for (float* value : {&offsets.xStartSpreadOffset, &offsets.zStartSpreadOffset, &offsets.xLevelEndOffset,
                             &offsets.zLevelEndOffset, &offsets.xSpreadOffset, &offsets.zSpreadOffset,
                             &offsets.ySpreadOffset}) {
            *value = AsWritten(*value);
        }
    }
    AsWritten(level.pinOffsetHorNegative);
    AsWritten(level.pinOffsetHorPositive);
    AsWritten(level.pinOffsetVer);
    return level;
}

std::optional<LevelData> Loaded(std::string_view text, std::string_view source) {
    try {
        return Main::Scripts::GamePlay::ParseLevel(text, source);
    } catch (const LevelLoadError&) {
        return std::nullopt;
    }
}

void CheckRoundTrip(const LevelData& level) {
    const std::string written = LevelTools::LevelToJson(level);
    LevelData reread;
    try {
        reread = Main::Scripts::GamePlay::ParseLevel(written, "written.json");
    } catch (const LevelLoadError& error) {
        throw Violation(std::string("a level that loaded was written as a file that does not: ") + error.what());
    }
    if (reread != AsWritten(level)) throw Violation("a written level loads back as another level");
    if (LevelTools::LevelToJson(reread) != written) throw Violation("writing a level again changes its file");
}

} // namespace

void LevelFile(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // A text naming "levels" is read as a bonus list, any other as a level:
    // each input is parsed once, which doubles the fuzzer's pace.
    if (text.find("\"levels\"") != std::string_view::npos) {
        try {
            (void)LevelTools::ValidateBonusLevelList(Main::Scripts::GamePlay::ParseBonusLevelList(text, "fuzz.json"));
        } catch (const LevelLoadError&) {
        }
        return;
    }
    const std::optional<LevelData> level = Loaded(text, "fuzz.json");
    if (!level) return;
    CheckRoundTrip(*level);
    // The tutorial's checks include every other one.
    (void)LevelTools::ValidateLevel(*level, {.tutorialLevel = true});
}

} // namespace Fuzz
