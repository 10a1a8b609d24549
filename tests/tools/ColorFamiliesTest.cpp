/*
 * Checks the colour palette and the gradients cut from it, first by geometry and then by the rules
 * for cards. The early tests compare gradient colours with the endpoints in OKLab and walk each
 * whole line between them. The later ones turn families into FamilyColors at each size from two to
 * seven steps and pass them to CheckColorRules, alone and in pairs, where an empty list of
 * problems is a pass.
 */
#include "tools/levels/lib/ColorFamilies.h"

#include "tools/levels/lib/ColorRules.h"
#include "tools/levels/lib/ColorSpace.h"
#include "tools/levels/lib/ColorVision.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace LevelTools {
namespace {

// Both sweeps include these two ends, so a family is tried at six sizes.
constexpr int kMinSteps = 2;
constexpr int kMaxSteps = 7;

// Mixing has to happen in rectangular OKLab: interpolating the polar form would swing through the
// hues instead of following a straight line.
OkLab Endpoint(const OkLch& lch) { return OkLabFromLch(lch.lightness, lch.chroma, lch.hueDegrees); }

TEST(ColorFamilies, PaletteHasSevenNamedFamilies) {
    // A set drops duplicates, so its size equals the palette's only when no two families share a
    // name.
    std::set<std::string_view> names;
    for (const ColorFamily& family : Palette()) {
        names.insert(family.name);
    }
    EXPECT_EQ(Palette().size(), 7u);
    EXPECT_EQ(names.size(), Palette().size());
}

TEST(ColorFamilies, WholeGradientsLieInsideTheScreenGamut) {
    // Interpolating in OKLab can leave the sRGB gamut between two colours
    // inside it; then the gradient would be clipped and lose its steps.
    for (const ColorFamily& family : Palette()) {
        const OkLab first = Endpoint(family.first);
        const OkLab last = Endpoint(family.last);
        for (int i = 0; i <= 100; ++i) {
            const double t = i / 100.0;
            const OkLab mixed{first.L + (last.L - first.L) * t, first.a + (last.a - first.a) * t,
                              first.b + (last.b - first.b) * t};
            EXPECT_TRUE(InGamut(OkLabToLinear(mixed))) << family.name << " at " << t;
        }
    }
}

TEST(ColorFamilies, GradientRunsFromTheFirstToTheLastEndpoint) {
    const ColorFamily& family = Palette()[0];
    const std::vector<Engine::Color> colors = Gradient(family, 5);
    // Stops the test here on a wrong size, since the lines below index up to colors[4].
    ASSERT_EQ(colors.size(), 5u);
    EXPECT_LT(Distance(Perceived(colors.front(), Vision::Normal), Endpoint(family.first)), 1e-5);
    EXPECT_LT(Distance(Perceived(colors.back(), Vision::Normal), Endpoint(family.last)), 1e-5);
    // Evenly spaced along the OKLab line.
    const double firstGap = Distance(Perceived(colors[0], Vision::Normal), Perceived(colors[1], Vision::Normal));
    const double lastGap = Distance(Perceived(colors[3], Vision::Normal), Perceived(colors[4], Vision::Normal));
    EXPECT_NEAR(firstGap, lastGap, 1e-5);
    // One step has no gap to divide the line by, so it is checked apart from the even spacing.
    EXPECT_EQ(Gradient(family, 1).size(), 1u);
}

TEST(ColorFamilies, EveryFamilyPassesAloneAtEveryDeckSize) {
    for (std::size_t f = 0; f < Palette().size(); ++f) {
        for (int steps = kMinSteps; steps <= kMaxSteps; ++steps) {
            const FamilyColors family{static_cast<int>(f), Gradient(Palette()[f], steps)};
            const std::vector<std::string> problems = CheckColorRules({&family, 1});
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(problems.empty()) << Palette()[f].name << " with " << steps << " steps: " << problems.front();
        }
    }
}

TEST(ColorFamilies, EveryPairStaysApartWhateverTheDeckSizes) {
    // A level may give any two families decks of different sizes, so their
    // steps fall at different points of the gradients.
    for (std::size_t f = 0; f < Palette().size(); ++f) {
        // Starting at f + 1 visits each pair once and never sets a family against itself.
        for (std::size_t g = f + 1; g < Palette().size(); ++g) {
            for (int first = kMinSteps; first <= kMaxSteps; ++first) {
                // Both sizes run the full range because 2 steps against 7 puts the colours
                // elsewhere than 7 against 2.
                for (int second = kMinSteps; second <= kMaxSteps; ++second) {
                    const FamilyColors pair[] = {{0, Gradient(Palette()[f], first)},
                                                 {1, Gradient(Palette()[g], second)}};
                    const std::vector<std::string> problems = CheckColorRules(pair);
                    EXPECT_TRUE(problems.empty()) << Palette()[f].name << " (" << first << ") and "
                                                  << Palette()[g].name << " (" << second << "): " << problems.front();
                }
            }
        }
    }
}

} // namespace
} // namespace LevelTools
