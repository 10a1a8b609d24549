/*
 * Feeds small hand-made colour families to CheckColorRules and reads the problems it returns as
 * text. Greys and Blues pass together, and most tests spoil one step of them so that a single rule
 * is broken. Matchers that list the whole result also prove that no other rule complained.
 */
#include "tools/levels/lib/ColorRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace LevelTools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Greys a clear step apart, light to dark.
FamilyColors Greys(int id) {
    // Messages number steps from 0, so 0.7 is step 1 here.
    return {id, {{0.9f, 0.9f, 0.9f}, {0.7f, 0.7f, 0.7f}, {0.5f, 0.5f, 0.5f}}};
}

// Blues a clear step apart, light to dark.
FamilyColors Blues(int id) {
    return {id, {{0.55f, 0.75f, 1.0f}, {0.3f, 0.5f, 0.9f}, {0.1f, 0.25f, 0.7f}}};
}

TEST(ColorRules, DistinctFamiliesPass) {
    const FamilyColors families[] = {Greys(0), Blues(1)};
    EXPECT_THAT(CheckColorRules(families), IsEmpty());
}

TEST(ColorRules, NeighbouringStepsTooCloseAreNamed) {
    FamilyColors family = Greys(3);
    // At 0.69 the last step is still darker than 0.7, so the order of lightness holds and only the
    // distance is at fault.
    family.steps[2] = {0.69f, 0.69f, 0.69f};
    const std::vector<std::string> problems = CheckColorRules({&family, 1});
    // Lightness is shared by all four visions, so each reports the pair.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_THAT(problems[0], HasSubstr("colour family 3: steps 1 and 2 are 0.008 apart in normal vision"));
    EXPECT_THAT(problems[3], HasSubstr("tritanopia"));
}

TEST(ColorRules, StepsOnlyARedGreenApartFailForDeuteranopes) {
    // Same lightness, different along red-green: fine for normal vision and
    // tritanopes, lost for the red-green dichromats.
    const FamilyColors family{0, {{0.8f, 0.45f, 0.4f}, {0.6f, 0.52f, 0.4f}}};
    const std::vector<std::string> problems = CheckColorRules({&family, 1});
    // Exactly two reports mean normal vision and tritanopia raised none; the indices below rely on
    // the visions being reported in a fixed order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(problems[0], HasSubstr("deuteranopia"));
    EXPECT_THAT(problems[1], HasSubstr("protanopia"));
}

TEST(ColorRules, LightnessMustRunOneWay) {
    FamilyColors family = Greys(1);
    // The new step 3 is lighter than step 2 (0.8 after 0.5) yet stays 0.1 away from both 0.9 and
    // 0.7, so only the direction is reported.
    family.steps.push_back({0.8f, 0.8f, 0.8f});
    EXPECT_THAT(CheckColorRules({&family, 1}),
                ElementsAre(HasSubstr("colour family 1: lightness does not fall from step 2 to step 3")));
}

TEST(ColorRules, TranslucentCardsAreRejected) {
    FamilyColors family = Greys(0);
    family.steps[1].a = 0.5f;
    EXPECT_THAT(CheckColorRules({&family, 1}), ElementsAre("colour family 0: step 1 is not opaque"));
}

TEST(ColorRules, FamiliesThatTouchAreNamedWithTheClosestSteps) {
    FamilyColors other = Blues(1);
    // Almost the grey 0.5 of the other family's step 2, which makes 2 and 2 the closest pair.
    other.steps[2] = {0.49f, 0.49f, 0.51f};
    const FamilyColors families[] = {Greys(0), other};
    const std::vector<std::string> problems = CheckColorRules(families);
    ASSERT_FALSE(problems.empty());
    EXPECT_THAT(problems[0], HasSubstr("colour families 0 and 1: step 2 and step 2 are"));
    EXPECT_THAT(problems[0], HasSubstr("in normal vision (need 0.050)"));
}

TEST(ColorRules, MainCardsMustStandFurtherApart) {
    FamilyColors close = Blues(1);
    // Step 0 moves close to the other family's step 0, at 0.9. Contains lets further problems
    // stand beside the expected one.
    close.steps[0] = {0.93f, 0.93f, 0.98f};
    const FamilyColors families[] = {Greys(0), close};
    EXPECT_THAT(CheckColorRules(families), testing::Contains(HasSubstr("the main cards are")));
}

} // namespace
} // namespace LevelTools
