/*
 * Checks how DrawList groups what is added into commands and how its digests follow the content.
 * Squares and labels go in, and the tests read back the runs: neighbouring triangles merge until a
 * label, a clip, a change between opaque and blended, or the backdrop mark parts them. The order
 * of the calls is therefore part of what each test states.
 */
#include "app/render/DrawList.h"

#include "app/render/Paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
namespace {

TextDraw Label(const std::string* text, Rgba8 color = {255, 255, 255, 255}) {
    TextDraw label;
    // Only the pointer is stored, so the string must outlive the label and whatever still reads
    // its text.
    label.text = text;
    label.width = 100.0f;
    label.height = 50.0f;
    label.lineHeight = 40.0f;
    label.color = color;
    return label;
}

// A square with no soft edge: opaque colours make opaque triangles only.
void Square(DrawList& list, float x, Rgba8 color, float feather = 0.0f) {
    // Radius 0 with no corner segments leaves a plain square, 10 by 10. The tests place squares at
    // different x so that they do not overlap.
    FillConvex(list, RoundedRectangle({x, 0.0f, 10.0f, 10.0f}, 0.0f, 0), color, feather);
}

TEST(DrawList, TrianglesShareARunUntilALabelOrAClipComesBetween) {
    const std::string label = "LEVEL 1";
    DrawList list;
    Square(list, 0.0f, {255, 0, 0, 255});
    Square(list, 20.0f, {0, 255, 0, 255});
    list.AddText(Label(&label));
    Square(list, 40.0f, {0, 0, 255, 255});
    list.SetClip({0, 0, 5, 5});
    Square(list, 60.0f, {0, 0, 255, 255});
    // Four commands for five additions: the red and green squares share the first, as colour alone
    // does not split a run. The clip parts the last square from the one before.
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_EQ(list.Commands()[0].kind, DrawKind::Triangles);
    EXPECT_EQ(list.Commands()[1].kind, DrawKind::Text);
    EXPECT_EQ(list.Commands()[3].clip, (ClipRect{0, 0, 5, 5}));
    EXPECT_EQ(list.Commands()[0].count + list.Commands()[2].count + list.Commands()[3].count, list.Indices().size());
}

TEST(DrawList, OpaqueAndBlendedTrianglesRunApart) {
    DrawList list;
    Square(list, 0.0f, {255, 0, 0, 255});
    Square(list, 20.0f, {0, 255, 0, 128});
    // With a feather of 1 this one call adds two runs, an opaque inside and a blended edge, so
    // three squares give four commands.
    Square(list, 40.0f, {0, 0, 255, 255}, 1.0f);
    std::vector<bool> opaque;
    for (const DrawCommand& command : list.Commands()) opaque.push_back(command.opaque);
    // The soft edge of the last square fades to nothing: it is blended, its inside is not.
    EXPECT_EQ(opaque, (std::vector<bool>{true, false, true, false}));
}

TEST(DrawList, TheBackdropIsItsOwnRunWithItsOwnDigest) {
    DrawList list;
    Square(list, 0.0f, {255, 0, 0, 255});
    list.MarkBackdrop();
    Square(list, 20.0f, {255, 0, 0, 255});
    EXPECT_EQ(list.BackdropCommands(), 1u);
    EXPECT_EQ(list.Commands().size(), 2u) << "a run never reaches back into the backdrop";
    const std::uint64_t backdrop = list.BackdropDigest();
    DrawList moved;
    Square(moved, 0.0f, {255, 0, 0, 255});
    moved.MarkBackdrop();
    Square(moved, 25.0f, {255, 0, 0, 255});
    EXPECT_EQ(moved.BackdropDigest(), backdrop);
    EXPECT_NE(moved.Digest(), list.Digest());
}

TEST(DrawList, TheDigestChangesWithAnythingThatShows) {
    const std::string one = "LEVEL 1";
    const std::string two = "LEVEL 2";
    const auto build = [](const std::string& text, Rgba8 color, float x) {
        DrawList list;
        Square(list, x, color);
        list.AddText(Label(&text));
        return list.Digest();
    };
    const std::uint64_t base = build(one, {200, 40, 40, 255}, 0.0f);
    // The same input in a new list must give the same digest; each line after it changes one
    // thing, down to a single colour step.
    EXPECT_EQ(build(one, {200, 40, 40, 255}, 0.0f), base);
    EXPECT_NE(build(two, {200, 40, 40, 255}, 0.0f), base);
    EXPECT_NE(build(one, {200, 41, 40, 255}, 0.0f), base);
    EXPECT_NE(build(one, {200, 40, 40, 255}, 0.5f), base);
}

TEST(DrawList, InvisibleOrEmptyLabelsAreLeftOut) {
    const std::string empty;
    const std::string text = "x";
    DrawList list;
    list.AddText(Label(&empty));
    list.AddText(Label(&text, {255, 255, 255, 0}));
    list.AddText(Label(nullptr));
    EXPECT_TRUE(list.Empty());
}

TEST(DrawList, ClearingKeepsTheCapacity) {
    DrawList list;
    for (int i = 0; i < 50; ++i) Square(list, static_cast<float>(i) * 12.0f, {1, 2, 3, 255});
    const std::size_t capacity = list.Vertices().capacity();
    // The vertices go but their storage stays, so a list refilled each frame need not allocate
    // again.
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Vertices().capacity(), capacity);
}

} // namespace
} // namespace App
