/*
 * Checks the ribbon's geometry in world space, before any view is involved: BuildLineRibbon turns
 * a line into four-cornered pieces, filled ones first and dashes after them. The path is ten units
 * long with a right-angled bend in the middle, so joins and the place where the fill ends can be
 * worked out by hand. Build writes into one shared vector, which each call replaces.
 */
#include "app/render/LineRibbon.h"

#include "engine/core/World.h"
#include "engine/ui/LineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace App {
namespace {

using Engine::Vector3;

// A path on the ground bending round a corner: five units along x, then
// five along z.
class Ribbon : public ::testing::Test {
protected:
    Engine::World world;
    Engine::LineRenderer& line = world.CreateObject("Path").AddComponent<Engine::LineRenderer>();
    std::vector<RibbonPiece> pieces;

    void SetUp() override {
        line.SetPoints({{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}});
        line.SetWidth(0.4f);
    }
    void Build(float fillingValue) {
        line.GetMaterial().SetFloat("_FillingValue", fillingValue);
        BuildLineRibbon(line, pieces);
    }
    // Corners 0 and 1 form a piece's starting edge and corners 2 and 3 its far edge. The average
    // of a pair is the point on the path's centre line.
    static Vector3 Middle(const RibbonPiece& piece, bool end) {
        return end ? (piece.corners[2] + piece.corners[3]) * 0.5f : (piece.corners[0] + piece.corners[1]) * 0.5f;
    }
};

TEST_F(Ribbon, LiesFlatOnTheGroundAcrossItsWidthAndJoinsAtTheBend) {
    Build(0.0f);
    ASSERT_EQ(pieces.size(), 2u) << "one filled piece per segment";
    for (const RibbonPiece& piece : pieces) {
        EXPECT_EQ(piece.stroke, RibbonStroke::Filled);
        for (const Vector3& corner : piece.corners) EXPECT_FLOAT_EQ(corner.y, 0.0f);
    }
    EXPECT_NEAR(Vector3::Distance(pieces[0].corners[0], pieces[0].corners[1]), 0.4f, 1e-5f) << "square at the start";
    EXPECT_FALSE(pieces[0].joinsPrevious);
    EXPECT_TRUE(pieces[1].joinsPrevious);
    // Corners run round the outline, so the far edge lists its sides in the opposite order: corner
    // 0 of the next piece meets corner 3 of this one, and corner 1 meets corner 2.
    EXPECT_EQ(pieces[1].corners[0], pieces[0].corners[3]) << "the bend is one shared edge";
    EXPECT_EQ(pieces[1].corners[1], pieces[0].corners[2]);
    // The mitre at a right angle is the diagonal of the width's square.
    EXPECT_NEAR(Vector3::Distance(pieces[0].corners[2], pieces[0].corners[3]), 0.4f * std::sqrt(2.0f), 1e-4f);
}

TEST_F(Ribbon, TheFillStopsAtItsShareOfTheLengthAndDashesFollow) {
    Build(0.3f);  // seven of the ten units filled: round the bend and two along z
    ASSERT_FALSE(pieces.empty());
    std::size_t filled = 0;
    while (filled < pieces.size() && pieces[filled].stroke == RibbonStroke::Filled) ++filled;
    ASSERT_EQ(filled, 2u);
    const Vector3 fillEnd = Middle(pieces[1], true);
    // Five of the seven filled units are used up along x, which leaves two along z.
    EXPECT_NEAR(Vector3::Distance(fillEnd, {5.0f, 0.0f, 2.0f}), 0.0f, 1e-4f);
    for (std::size_t i = filled; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].stroke, RibbonStroke::Dash) << i;
        EXPECT_GE(Middle(pieces[i], false).z, 2.0f - 1e-4f) << i;
        EXPECT_NEAR(Vector3::Distance(Middle(pieces[i], false), Middle(pieces[i], true)), 0.8f, 0.81f) << "a dash is at most 0.8";
    }
    EXPECT_NEAR(Middle(pieces.back(), true).z, 5.0f, 1e-4f) << "dashes to the end";
}

TEST_F(Ribbon, BuildingAgainReplacesThePiecesAndKeepsTheStorage) {
    // The build with more pieces comes first, so the two pieces of the next one fit the storage
    // already there and the address can stay the same.
    Build(1.0f);
    const std::size_t dashes = pieces.size();
    const auto* storage = pieces.data();
    Build(0.0f);
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces.data(), storage);
    EXPECT_GT(dashes, 2u);
    // A line without width has no pieces, and those of the previous build must not stay behind.
    line.SetWidth(0.0f);
    Build(0.0f);
    EXPECT_TRUE(pieces.empty());
}

} // namespace
} // namespace App
