/*
 * Checks that naming an ease and looking an ease up by name undo each other, and that the lookup
 * takes the exact spelling only.
 */
#include "engine/tweens/EaseNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Engine {
namespace {

TEST(EaseNames, EveryShapeHasItsOwnNameThatReadsBack) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        const std::string_view name = EaseName(ease);
        // The set's insert gives false in second for a name it already holds, so two shapes
        // sharing a name fail here.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(EaseNamed(name), ease) << name;
    }
}

TEST(EaseNames, NamesAreTheEnumeratorsSpellingAndNothingElse) {
    const struct {
        const char* name;
        // Empty where the lookup must refuse the name: wrong case, a trailing space, no text or
        // half a name.
        std::optional<Ease> ease;
    } cases[] = {{"Linear", Ease::Linear},     {"InOutQuad", Ease::InOutQuad}, {"OutBack", Ease::OutBack},
                 {"InQuint", Ease::InQuint},   {"OutCubic", Ease::OutCubic},   {"InOutBounce", Ease::InOutBounce},
                 {"inoutquad", std::nullopt},  {"InOutQuad ", std::nullopt},   {"", std::nullopt},
                 {"Quad", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(EaseNamed(c.name), c.ease) << '"' << c.name << '"';
}

} // namespace
} // namespace Engine
