#pragma once

#include "engine/math/Color.h"

#include <span>
#include <string>
#include <vector>

namespace LevelTools {

// The colours one family shows in a level, indexed by step.
struct FamilyColors {
    int mainColorID = 0;
    std::vector<Engine::Color> steps;
};

// Neighbouring steps of a family differ by at least this OKLab distance, in
// normal vision and under each simulated dichromacy, so every step can be
// told from the next by everyone.
inline constexpr double kMinStepDistance = 0.04;

// Any card of one family differs from any card of another family by at least
// this OKLab distance in normal vision: the gradients never come close, so a
// card's family is never in doubt.
inline constexpr double kMinFamilyDistance = 0.05;

// The same, under each simulated dichromacy. Lower, because a dichromat's
// colours span a plane rather than a volume, but still clearly above the
// just-noticeable difference of OKLab (about 0.02 side by side).
inline constexpr double kMinFamilyDistanceSimulated = 0.025;

// The step-0 colours (the main cards that name the decks) of two families
// differ by at least this OKLab distance in normal vision.
inline constexpr double kMinMainCardDistance = 0.07;

// Checks a level's families against the colour rules: step distances,
// lightness falling or rising steadily along each family, opaque cards, and
// families apart. Returns one message per broken rule; empty when all pass.
[[nodiscard]] std::vector<std::string> CheckColorRules(std::span<const FamilyColors> families);

} // namespace LevelTools
