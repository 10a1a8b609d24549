/*
 * Builds small scenes of primitive solids, paints them with DepthSceneDrawer and checks the pixels
 * and counters that come out. The fixture holds the world, its camera, one drawer and one draw
 * list; a test adds solids, paints, then reads pixels by projecting world points through the same
 * camera view. The drawer keeps its picture between paints, so several tests paint, change the
 * scene, paint again and compare the kept picture with one from a new drawer. Pixels must be read
 * after a paint, as moving a solid alone does not touch the picture.
 */
#include "app/render/DepthSceneDrawer.h"

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Light.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/Screen.h"
#include "puzzle/ColorSwitcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace App {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

constexpr Vector2 kWindow{270.0f, 480.0f};
constexpr Color kRed{0.85f, 0.2f, 0.2f, 1.0f};
constexpr Color kBlue{0.2f, 0.3f, 0.85f, 1.0f};
constexpr Color kFloor{0.8f, 0.75f, 0.65f, 1.0f};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A camera in front of the origin looking at it from a little above, a
// light from above, behind the camera and to the left.
class DepthSceneDrawerTest : public ::testing::Test {
protected:
    DepthSceneDrawerTest() {
        world.System<Engine::Screen>().SetSize(kWindow);
        Engine::GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetLocalPosition({0.0f, 2.0f, -8.0f});
        eye.GetTransform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetFieldOfView(35.0f);
        camera->SetDepthBuffered(true);
        camera->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        Engine::GameObject& sun = world.CreateObject("Light");
        // The vector is the way the light travels: right, down and away from the camera. For each
        // unit of height a shadow shifts 0.25 / 0.9 = 0.28 in x and 0.36 / 0.9 = 0.4 in z, which
        // places the floor points of the shadow test.
        sun.GetTransform().SetForward(Vector3{0.25f, -0.9f, 0.36f}.Normalized());
        sun.AddComponent<Engine::Light>();
    }

    Engine::GameObject& Solid(const char* name, Engine::PrimitiveShape shape, const Vector3& at, const Vector3& size,
                              Color color, const char* material = "Matte") {
        Engine::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetLocalPosition(at);
        object.GetTransform().SetLocalScale(size);
        object.AddComponent<Engine::MeshFilter>(shape);
        object.AddComponent<Engine::MeshRenderer>(Engine::Material(material, color));
        return object;
    }
    // Centred at y = -0.05 and 0.1 thick, so its top face lies at y = 0, where the shadow test
    // samples.
    Engine::GameObject& Floor() {
        return Solid("Floor", Engine::PrimitiveShape::Cube, {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, kFloor);
    }

    // Clears the shared list first, so it holds the commands of one frame. The parameter hides the
    // member of the same name: painting a second drawer leaves the kept picture alone but replaces
    // what the list held.
    void Paint(DepthSceneDrawer& drawer) {
        list.Clear();
        drawer.Paint(world, *camera, CameraView::Of(*camera, kWindow), list);
    }
    void Paint() { Paint(drawer); }

    [[nodiscard]] Vector2 WindowOf(const Vector3& point) const {
        return CameraView::Of(*camera, kWindow).WorldToWindow(point);
    }
    // Needs a picture at least one pixel wide and high, since std::clamp requires its low bound
    // not to exceed its high one. Fractions are cut off, and a point off the window reads the
    // nearest edge pixel: in a picture 270 wide, x = 300 reads column 269.
    [[nodiscard]] static Rgb At(const DepthSceneDrawer& from, Vector2 window) {
        const DepthTarget& picture = from.Picture();
        const int x = std::clamp(static_cast<int>(window.x), 0, picture.width - 1);
        const int y = std::clamp(static_cast<int>(window.y), 0, picture.height - 1);
        const std::uint32_t pixel = picture.colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                   static_cast<std::size_t>(x)];
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF)};
    }
    [[nodiscard]] Rgb At(const Vector3& point) const { return At(drawer, WindowOf(point)); }
    // Pixels where the drawer's kept picture differs from a whole redraw by a new drawer.
    [[nodiscard]] long long DifferentFromAWholeRedraw() {
        DepthSceneDrawer whole;
        DrawList wholeList;
        whole.Paint(world, *camera, CameraView::Of(*camera, kWindow), wholeList);
        const auto& kept = drawer.Picture().colors;
        const auto& fresh = whole.Picture().colors;
        // inner_product walks both arrays by the length of the first, so the sizes must agree; a
        // mismatch counts each fresh pixel as different.
        if (kept.size() != fresh.size()) return static_cast<long long>(fresh.size());
        return std::inner_product(kept.begin(), kept.end(), fresh.begin(), 0LL, std::plus<>(),
                                  [](std::uint32_t a, std::uint32_t b) { return a != b ? 1LL : 0LL; });
    }
    // Channels are compared with each other, not with fixed values, so a surface still reads as
    // red when light or shadow scales it down: kRed at half strength is about 108, 25, 25. Black
    // fails both this test and Bluish.
    [[nodiscard]] static bool Reddish(const Rgb& c) { return c.r > 2 * c.b && c.r > 2 * c.g; }
    [[nodiscard]] static bool Bluish(const Rgb& c) { return c.b > 2 * c.r && c.b > c.g + 40; }
    [[nodiscard]] static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

    Engine::World world;
    // Points at a component of an object in world; set in the constructor, before a test body
    // runs.
    Engine::Camera* camera = nullptr;
    DepthSceneDrawer drawer;
    DrawList list;
};

TEST_F(DepthSceneDrawerTest, ANearerSolidHidesAFartherOneWhicheverComesFirst) {
    // On the left the near red box is made first, on the right the far blue one.
    Solid("NearLeft", Engine::PrimitiveShape::Cube, {-1.2f, 0.5f, -1.0f}, {0.6f, 0.6f, 0.6f}, kRed);
    Solid("FarLeft", Engine::PrimitiveShape::Cube, {-1.2f, 0.5f, 1.0f}, {1.4f, 1.4f, 0.6f}, kBlue);
    Solid("FarRight", Engine::PrimitiveShape::Cube, {1.2f, 0.5f, 1.0f}, {1.4f, 1.4f, 0.6f}, kBlue);
    Solid("NearRight", Engine::PrimitiveShape::Cube, {1.2f, 0.5f, -1.0f}, {0.6f, 0.6f, 0.6f}, kRed);
    Paint();
    for (const float x : {-1.2f, 1.2f}) {
        EXPECT_TRUE(Reddish(At(Vector3{x, 0.5f, -1.3f}))) << "the near box at x " << x;
        // The far box is 1.4 wide and high with its front at z = 0.7, so this point lies 0.1 in
        // from its left and top edges, above the near box.
        EXPECT_TRUE(Bluish(At(Vector3{x - 0.6f, 1.1f, 0.7f}))) << "the far box around it at x " << x;
    }
}

TEST_F(DepthSceneDrawerTest, CrossingSolidsEachShowWhereTheyAreNearer) {
    // Two long boards crossing in an X seen from above: no order of whole solids draws this.
    Solid("Red", Engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {3.0f, 0.4f, 0.1f}, kRed).GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Solid("Blue", Engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {3.0f, 0.4f, 0.1f}, kBlue).GetTransform().SetLocalEulerAngles({0.0f, -30.0f, 0.0f});
    Paint();
    // Turned by +30 degrees about y, the red board's right end comes towards the camera (-z); the blue one's left end does.
    EXPECT_TRUE(Reddish(At(Vector3{1.0f, 0.5f, -0.58f})));
    // At x = 1 the red board's middle line lies at z = -tan(30) = -0.58 and the blue one's at
    // +0.58, behind it; at x = -1 they change places.
    EXPECT_TRUE(Bluish(At(Vector3{-1.0f, 0.5f, -0.58f})));
}

TEST_F(DepthSceneDrawerTest, ASolidThrowsASoftShadowOnTheFloor) {
    Floor();
    Solid("Box", Engine::PrimitiveShape::Cube, {0.0f, 0.6f, 0.0f}, {0.6f, 0.6f, 0.6f}, kRed);
    Paint();
    // The light comes from the left, the front and above, so the shadow falls right and back.
    const Rgb lit = At(Vector3{-0.8f, 0.0f, -0.8f});
    // The box's centre is 0.6 up, so its shadow falls at about x = 0.6 * 0.28 = 0.17 and z = 0.6 *
    // 0.4 = 0.24, close to this point.
    const Rgb shaded = At(Vector3{0.2f, 0.0f, 0.3f});
    EXPECT_LT(Brightness(shaded), Brightness(lit) * 8 / 10) << "the floor behind the box lies in its shadow";
    // Across the shadow's edge the floor darkens in steps, not at once.
    int levels = 0;
    // No brightness is -1, so the first sample counts as a level. A hard edge would give two, lit
    // and shaded; a third needs a value in between.
    int previous = -1;
    // The box's lower left edge, 0.3 above the floor, throws the shadow's edge at x = -0.3 + 0.3 *
    // 0.28 = -0.22, inside the range scanned. The row z = 0.24 runs through the shadow's middle.
    for (float x = -0.4f; x < 0.1f; x += 0.005f) {
        const int brightness = Brightness(At(Vector3{x, 0.0f, 0.24f}));
        if (brightness != previous) ++levels;
        previous = brightness;
    }
    EXPECT_GE(levels, 3) << "a soft edge has values between lit and shaded";
}

TEST_F(DepthSceneDrawerTest, DrawingOnlyWhatChangedGivesTheSamePictureAsDrawingItAll) {
    Floor();
    Solid("Back", Engine::PrimitiveShape::Cube, {0.0f, 1.0f, 1.5f}, {4.0f, 2.0f, 0.2f}, kBlue);
    Engine::GameObject& mover = Solid("Mover", Engine::PrimitiveShape::Capsule, {-1.0f, 0.5f, 0.0f}, {0.3f, 1.0f, 0.3f}, kRed);
    Engine::GameObject& leaver = Solid("Leaver", Engine::PrimitiveShape::Sphere, {1.0f, 0.4f, -0.5f}, {0.5f, 0.5f, 0.5f}, kRed);
    Paint();
    const std::uint64_t wholeFrames = drawer.Stats().wholeFrames;
    // A move, a turn and an object gone: its shadow on the floor and the wall goes with it.
    mover.GetTransform().SetLocalPosition({-0.4f, 0.5f, 0.4f});
    mover.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    leaver.SetActive(false);
    Paint();
    EXPECT_EQ(drawer.Stats().wholeFrames, wholeFrames) << "the second frame was drawn only where it changed";
    EXPECT_GT(drawer.Stats().pixelsLastFrame, 0);
    // Half of the window's 270 * 480 = 129600 pixels is 64800.
    EXPECT_LT(drawer.Stats().pixelsLastFrame, static_cast<long long>(kWindow.x * kWindow.y) / 2);

    DepthSceneDrawer whole;
    Paint(whole);
    EXPECT_EQ(whole.Stats().wholeFrames, 1u);
    const auto& partial = drawer.Picture().colors;
    const auto& fresh = whole.Picture().colors;
    ASSERT_EQ(partial.size(), fresh.size());
    const auto different = std::inner_product(partial.begin(), partial.end(), fresh.begin(), 0LL, std::plus<>(),
                                              [](std::uint32_t a, std::uint32_t b) { return a != b ? 1LL : 0LL; });
    EXPECT_EQ(different, 0) << "pixels where the kept picture differs from a whole redraw";
}

TEST_F(DepthSceneDrawerTest, ACasterHighAboveLeavingGivesBackTheShadowsItHid) {
    Floor();
    Solid("Table", Engine::PrimitiveShape::Cube, {0.0f, 0.25f, 0.0f}, {0.8f, 0.5f, 0.8f}, kRed);
    // Far above the table along the light, beyond a shadow's reach: where it is the nearest
    // caster, the floor below reads as lit.
    const Vector3 toward = -Vector3{0.25f, -0.9f, 0.36f}.Normalized();
    // toward points back up the light, so with the offset the slab's centre is at about (-0.35,
    // 2.34, -0.64), while the table's top is at y = 0.5.
    Engine::GameObject& high = Solid("High", Engine::PrimitiveShape::Cube, toward * 2.6f + Vector3{0.3f, 0.0f, 0.3f}, {1.0f, 0.1f, 1.0f}, kBlue);
    Paint();
    high.GetTransform().SetLocalPosition({2.0f, 2.4f, -2.0f});
    Paint();
    EXPECT_EQ(drawer.Stats().wholeFrames, 1u);
    DepthSceneDrawer whole;
    Paint(whole);
    const auto& partial = drawer.Picture().colors;
    const auto& fresh = whole.Picture().colors;
    const auto different = std::inner_product(partial.begin(), partial.end(), fresh.begin(), 0LL, std::plus<>(),
                                              [](std::uint32_t a, std::uint32_t b) { return a != b ? 1LL : 0LL; });
    EXPECT_EQ(different, 0);
}

TEST_F(DepthSceneDrawerTest, SolidsThatRestMoveAgainAndGoAwayDrawAsAWholeRedrawWould) {
    Floor();
    Solid("Back", Engine::PrimitiveShape::Cube, {0.0f, 1.0f, 1.5f}, {4.0f, 2.0f, 0.2f}, kBlue);
    Engine::GameObject& box = Solid("Box", Engine::PrimitiveShape::Cube, {-0.8f, 0.4f, 0.0f}, {0.5f, 0.8f, 0.5f}, kRed);
    Engine::GameObject& ball = Solid("Ball", Engine::PrimitiveShape::Sphere, {0.8f, 0.4f, -0.3f}, {0.5f, 0.5f, 0.5f}, kRed);
    // Long rests let solids settle into what the drawer keeps of the still scene; moves take them out again.
    struct Stretch {
        const char* what;
        int frames;
        // Added to the box's x in each frame: 12 frames of 0.08 take it from -0.8 to 0.16, and the
        // last stretch brings it back.
        float boxStep;
        bool ballShown;
    };
    const Stretch stretches[] = {
        {"everything rests", 15, 0.0f, true},
        {"the box walks past the ball", 12, 0.08f, true},
        {"the box rests again", 15, 0.0f, true},
        {"the ball goes away", 3, 0.0f, false},
        {"the ball comes back and the box walks back", 12, -0.08f, true},
    };
    Paint();
    long long kept = 0;
    for (const Stretch& stretch : stretches) {
        for (int i = 0; i < stretch.frames; ++i) {
            const Vector3 at = box.GetTransform().LocalPosition();
            box.GetTransform().SetLocalPosition({at.x + stretch.boxStep, at.y, at.z});
            ball.SetActive(stretch.ballShown);
            Paint();
            // Pixels drawn again less those shaded again leaves the ones whose colour was reused.
            // The sum runs over all stretches, as no single frame has to yield any.
            kept += drawer.Stats().pixelsLastFrame - drawer.Stats().shadedPixelsLastFrame;
        }
        EXPECT_EQ(DifferentFromAWholeRedraw(), 0) << "after " << stretch.what;
    }
    EXPECT_EQ(drawer.Stats().wholeFrames, 1u) << "every frame after the first was drawn only where it changed";
    EXPECT_GT(kept, 0) << "pixels drawn again that still showed the same surface in the same light kept their colour";
}

TEST_F(DepthSceneDrawerTest, AnUnchangedFrameDrawsNothingAgainAndKeepsItsTiles) {
    Floor();
    Solid("Box", Engine::PrimitiveShape::RoundedBox, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, kRed);
    Paint();
    // Each paint clears the list and fills it anew, so an equal digest cannot come from commands
    // left over.
    const std::uint64_t first = list.Digest();
    Paint();
    EXPECT_EQ(drawer.Stats().pixelsLastFrame, 0);
    EXPECT_EQ(list.Digest(), first) << "the same tiles at the same versions";
    EXPECT_FALSE(list.Pictures().empty());
}

TEST_F(DepthSceneDrawerTest, GreyMaterialsDrawGreyAndGlowShowsItsColourUnlit) {
    Engine::GameObject& furniture = world.CreateObject("Furniture");
    Engine::GameObject& seat = Solid("Seat", Engine::PrimitiveShape::Cube, {-1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, kRed);
    // The switcher sits on the furniture, so the seat becomes its child to be reached by the
    // switch; the lamp stays outside that object and keeps its glow.
    seat.GetTransform().SetParent(&furniture.GetTransform());
    const Color glow{0.95f, 0.8f, 0.4f, 1.0f};
    Solid("Lamp", Engine::PrimitiveShape::Sphere, {1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, glow, "Glow");
    auto& switcher = furniture.AddComponent<Main::Scripts::Utilities::ColorSwitcher>();
    switcher.greyMaterial = Engine::Material("Grey", {0.6f, 0.6f, 0.6f, 1.0f});
    Paint();
    EXPECT_TRUE(Reddish(At(Vector3{-1.0f, 0.5f, -0.5f})));
    switcher.SetMaterialColorToGray();
    Paint();
    const Rgb grey = At(Vector3{-1.0f, 0.5f, -0.5f});
    EXPECT_GT(grey.r, 60);
    // Equal channels hold only if light and shade scale all three alike.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    const Rgb lamp = At(Vector3{1.0f, 0.5f, -0.5f});
    // The glow colour times 255, with nothing taken off by light or shadow: 0.95 gives 242.25 and
    // so 242, 0.8 gives 204, 0.4 gives 102.
    EXPECT_EQ(lamp.r, 242);
    EXPECT_EQ(lamp.g, 204);
    EXPECT_EQ(lamp.b, 102);
}

TEST_F(DepthSceneDrawerTest, SolidsWithoutANumberOrOutOfAllReachDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    Solid("NotANumber", Engine::PrimitiveShape::Capsule, {nan, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, kRed);
    Solid("NaNScale", Engine::PrimitiveShape::RoundedBox, {0.0f, 0.5f, 0.0f}, {nan, 1.0f, 1.0f}, kRed);
    Solid("HugeScale", Engine::PrimitiveShape::Sphere, {0.0f, 0.5f, 0.0f}, {huge, huge, huge}, kRed);
    Solid("Far", Engine::PrimitiveShape::Cube, {huge, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, kRed);
    // Zero in one axis flattens the cube and leaves its scale without an inverse.
    Solid("Collapsed", Engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 1.0f}, kRed);
    Paint();
    const auto& pixels = drawer.Picture().colors;
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel == 0xFF000000u; }))
        << "only the black background";
}

TEST_F(DepthSceneDrawerTest, ASolidThroughTheCameraIsCutAtTheNearPlane) {
    // A board from behind the camera to far in front of it: only its part ahead is drawn.
    Solid("Board", Engine::PrimitiveShape::Cube, {0.0f, 1.2f, -4.0f}, {0.4f, 0.05f, 12.0f}, kRed);
    Paint();
    EXPECT_TRUE(Reddish(At(Vector3{0.0f, 1.225f, 0.0f})));
    EXPECT_EQ(drawer.Stats().wholeFrames, 1u);
}

} // namespace
} // namespace App
