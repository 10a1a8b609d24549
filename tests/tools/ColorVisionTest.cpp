#include "tools/levels/lib/ColorVision.h"

#include <gtest/gtest.h>

#include <array>

namespace LevelTools {
namespace {

TEST(ColorVision, GreysStayGreyForEveryone) {
    for (const Vision vision : kAllVisions) {
        for (const double level : {0.0, 0.18, 0.5, 1.0}) {
            const LinearRgb seen = Simulate({level, level, level}, vision);
            EXPECT_NEAR(seen.r, level, 1e-5) << VisionName(vision);
            EXPECT_NEAR(seen.g, level, 1e-5) << VisionName(vision);
            EXPECT_NEAR(seen.b, level, 1e-5) << VisionName(vision);
        }
    }
}

TEST(ColorVision, RedIsSeenAsTheMatrixColumn) {
    // Pure linear red through the deuteranopia matrix of Machado et al.: its
    // first column, with the slightly negative blue clipped.
    const LinearRgb seen = Simulate({1.0, 0.0, 0.0}, Vision::Deuteranopia);
    EXPECT_NEAR(seen.r, 0.367322, 1e-6);
    EXPECT_NEAR(seen.g, 0.280085, 1e-6);
    EXPECT_EQ(seen.b, 0.0);
}

double Apart(const Engine::Color& first, const Engine::Color& second, Vision vision) {
    return Distance(Perceived(first, vision), Perceived(second, vision));
}

TEST(ColorVision, RedGreenDichromatsCannotTellAColourFromItsSimulation) {
    // The simulated colour is what the dichromat sees, so for them it is the
    // same colour, while normal vision sets the two far apart.
    const Engine::Color red{0.8f, 0.3f, 0.3f};
    for (const Vision vision : {Vision::Deuteranopia, Vision::Protanopia}) {
        const Engine::Color seen = EncodeSrgb(Simulate(DecodeSrgb(red), vision));
        EXPECT_GT(Apart(red, seen, Vision::Normal), 0.15) << VisionName(vision);
        EXPECT_LT(Apart(red, seen, vision), 0.01) << VisionName(vision);
    }
}

TEST(ColorVision, TritanopesConfuseTealWithGreen) {
    const Engine::Color teal{0.14f, 0.62f, 0.67f};
    const Engine::Color green{0.03f, 0.68f, 0.04f};
    EXPECT_GT(Apart(teal, green, Vision::Normal), 0.15);
    EXPECT_GT(Apart(teal, green, Vision::Deuteranopia), 0.12);
    EXPECT_GT(Apart(teal, green, Vision::Protanopia), 0.12);
    EXPECT_LT(Apart(teal, green, Vision::Tritanopia), 0.04);
}

} // namespace
} // namespace LevelTools
