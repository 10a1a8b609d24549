/*
 * Tests the tutorial layer that shows pointing fingers and hint texts over the interface. The
 * fixture builds a canvas with a UIManager root, the layer from BuildFtueHandlerUI and a plain
 * object as its dimming background; the fixture's tests share these through the root, ui and dim
 * pointers. A typical test steps the world, calls SetFinger or SetText, then reads active flags,
 * scale or screen position back from the objects. Animation is checked by running the world for
 * fixed spans of time and sampling the scale between them.
 */
#include "tutorials/FtueHandlerUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"
#include "framework/InterfaceParts.h"
#include "framework/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Main::Scripts::FTUE {
namespace {

// An interface root with the tutorial layer under it, as every scene builds it.
class FtueHandlerUITest : public ::testing::Test {
protected:
    FtueHandlerUITest() {
        // The batch lives until the constructor returns, so the canvas, the layer and the
        // background are all created under it, before a test first steps the world.
        const Engine::World::ConstructionBatch batch(world);
        Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
        root = &canvas.GetGameObject().AddComponent<Kiln::UI::UIManager>();
        ui = &BuildFtueHandlerUI(world, canvas.GetTransform());
        dim = &world.CreateObject("Dim", &canvas.GetTransform());
        // The background is handed to the layer by hand here; the dimming test relies on dim and
        // ftueBlackBg being the same object.
        ui->ftueBlackBg = dim;
    }

    [[nodiscard]] float Scale(FtueFingerType type) const { return ui->Finger(type)->GetTransform().LocalScale().x; }
    // Keeps the order of the list, so an expected vector is read by position: roomCouch is the
    // third finger and lvl1Second the second text.
    [[nodiscard]] std::vector<bool> Shown(const std::vector<Engine::Ref<Engine::GameObject>>& list) const {
        std::vector<bool> shown;
        for (const auto& object : list) shown.push_back(object->ActiveSelf());
        return shown;
    }

    Engine::World world;
    Kiln::UI::UIManager* root = nullptr;
    FtueHandlerUI* ui = nullptr;
    Engine::GameObject* dim = nullptr;
};

TEST_F(FtueHandlerUITest, HoldsSixFingersAndFourTextsAllHiddenAndIsFoundByTheInterfaceRoot) {
    world.Step();
    ASSERT_EQ(ui->fingers.size(), 6u);
    ASSERT_EQ(ui->texts.size(), 4u);
    EXPECT_EQ(Shown(ui->fingers), std::vector<bool>(6, false));
    EXPECT_EQ(Shown(ui->texts), std::vector<bool>(4, false));
    EXPECT_EQ(ui->Finger(FtueFingerType::playBtn)->Name(), "Finger_playBtn");
    EXPECT_EQ(ui->Text(FtueTextType::gainToUpgrade)->Name(), "Text_gainToUpgrade");
    // The layer is switched off before the lookup, so the root has to find it even while it is
    // inactive.
    ui->GetGameObject().SetActive(false);
    EXPECT_EQ(root->FtueHandlerUI(), ui);
}

// A plain TEST, because the fixture would add the very layer whose absence is checked.
TEST(FtueHandlerUILookup, ARootWithoutTheLayerLogsItsAbsence) {
    Engine::World world;
    auto& root = Engine::CreateCanvas(world, "Interface").GetGameObject().AddComponent<Kiln::UI::UIManager>();
    // The capture has to exist before the lookup, which is the call expected to log.
    Engine::LogCapture log;
    EXPECT_EQ(root.FtueHandlerUI(), nullptr);
    EXPECT_TRUE(log.Contains("FtueHandlerUI missing!"));
}

TEST_F(FtueHandlerUITest, AtMostOneFingerAndOneTextShowAfterEachCall) {
    world.Step();
    ui->SetFinger(FtueFingerType::lvl1First, true);
    ui->SetFinger(FtueFingerType::roomCouch, true);
    EXPECT_EQ(Shown(ui->fingers), (std::vector<bool>{false, false, true, false, false, false}));
    // Hides with a type other than the one showing: roomCouch is up, lvl1First is named, and still
    // every finger must end hidden.
    ui->SetFinger(FtueFingerType::lvl1First, false);
    EXPECT_EQ(Shown(ui->fingers), std::vector<bool>(6, false));

    ui->SetText(FtueTextType::lvl1First, true);
    ui->SetText(FtueTextType::lvl1Second, true);
    EXPECT_EQ(Shown(ui->texts), (std::vector<bool>{false, true, false, false}));
}

TEST_F(FtueHandlerUITest, TheUpgradeTextBringsTheDimmingBackgroundWithIt) {
    world.Step();
    // Starts with the background off, so that finding it on afterwards can only be the work of
    // SetText.
    dim->SetActive(false);
    ui->SetText(FtueTextType::gainToUpgrade, true);
    EXPECT_TRUE(dim->ActiveSelf());
    ui->SetText(FtueTextType::gainToUpgrade, false);
    EXPECT_FALSE(dim->ActiveSelf());
    // Another text leaves the background alone.
    dim->SetActive(true);
    ui->SetText(FtueTextType::roomCouch, true);
    EXPECT_TRUE(dim->ActiveSelf());
}

struct PulseCase {
    FtueFingerType type;
    float peak;
    // The scale a quarter of the way through the pulse: halfway to the
    // peak when linear, further for in-out-quad's steeper middle.
    float atQuarter;
};

TEST_F(FtueHandlerUITest, AShownFingerPulsesToItsPeakAndBackForEver) {
    world.Step();
    const std::vector<PulseCase> cases = {
        {FtueFingerType::lvl1First, 1.25f, 1.125f},  {FtueFingerType::lvl1Second, 1.25f, 1.125f},
        {FtueFingerType::roomCouch, 1.25f, 1.125f},  {FtueFingerType::playBtn, 1.6f, 1.3f},
        {FtueFingerType::helpPowerUp, 1.1f, 1.05f},  {FtueFingerType::undoPowerUp, 1.1f, 1.05f},
    };
    // A finger is not hidden before the next case starts; showing the next one replaces it. Each
    // case therefore also needs a newly shown finger to start its pulse from scale 1.
    for (const PulseCase& example : cases) {
        const std::string name = ui->Finger(example.type)->Name();
        ui->SetFinger(example.type, true);
        // One pulse lasts a second: up for half, down for half. For playBtn the samples are 1.3 at
        // 0.25 s, 1.6 at 0.5 s and 1.0 at 1 s.
        world.RunFor(0.25f);
        EXPECT_NEAR(Scale(example.type), example.atQuarter, 0.02f) << name;
        world.RunFor(0.25f);
        EXPECT_NEAR(Scale(example.type), example.peak, 0.02f) << name;
        world.RunFor(0.5f);
        EXPECT_NEAR(Scale(example.type), 1.0f, 0.02f) << name;
        // Lands at 3.5 s, the middle of the fourth pulse, so the finger is at its peak only if the
        // pulse keeps repeating in step.
        world.RunFor(2.5f);
        EXPECT_NEAR(Scale(example.type), example.peak, 0.02f) << name << " stopped pulsing";
        // Ties the peak that PulsePeak reports to the one just measured, so the two cannot drift
        // apart.
        EXPECT_FLOAT_EQ(FtueHandlerUI::PulsePeak(example.type), example.peak);
    }
    // Hidden, a finger stands still at its own size.
    ui->SetFinger(FtueFingerType::playBtn, false);
    world.RunFor(0.3f);
    EXPECT_FLOAT_EQ(Scale(FtueFingerType::playBtn), 1.0f);
}

} // namespace
} // namespace Main::Scripts::FTUE

namespace Main::Scripts::FTUE {
namespace {

// The hand hangs below the point it taps, unless the point is so low on the
// screen (the play button over the banner) that the hand would be covered.
TEST_F(FtueHandlerUITest, AFingerOnALowTargetReachesDownFromAboveAndTapsItsCentre) {
    world.System<Engine::Screen>().SetSize({540.0f, 960.0f});
    Engine::Transform& canvas = root->GetTransform();
    Engine::GameObject* low = nullptr;
    Engine::GameObject* high = nullptr;
    {
        // The inner scope ends this batch before the loop below points fingers at the new objects.
        const Engine::World::ConstructionBatch batch(world);
        low = &Kiln::UI::Parts::Place(world, "Low", canvas, Kiln::UI::Parts::Bottom, {0.0f, 300.0f}, {200.0f, 100.0f})
                   .GetGameObject();
        high = &Kiln::UI::Parts::Place(world, "High", canvas, Kiln::UI::Parts::Top, {0.0f, -900.0f}, {200.0f, 100.0f})
                    .GetGameObject();
    }
    const struct {
        Engine::GameObject* target;
        float turn;
    } cases[] = {{low, 180.0f}, {high, 0.0f}};
    // Both cases use the same finger, low target first, so the second case also proves that the
    // half turn is undone when the finger moves to a high target.
    for (const auto& [target, turn] : cases) {
        SCOPED_TRACE(target->Name());
        ui->PointFinger(FtueFingerType::playBtn, target);
        ui->SetFinger(FtueFingerType::playBtn, true);
        // The target is set, the finger shown and the world stepped before rotation and position
        // are read.
        world.Step();
        Engine::GameObject& finger = *ui->Finger(FtueFingerType::playBtn);
        // The absolute value accepts -180 as well as 180, which are the same turn.
        EXPECT_NEAR(std::abs(finger.GetTransform().LocalEulerAngles().z), turn, 0.5f);
        const auto fingerPoint = world.System<Engine::Input>().ScreenPointOf(finger);
        const auto targetPoint = world.System<Engine::Input>().ScreenPointOf(*target);
        // Both points are optional, so the test stops here rather than dereference an empty one.
        ASSERT_TRUE(fingerPoint && targetPoint);
        EXPECT_NEAR(fingerPoint->x, targetPoint->x, 1.0f);
        EXPECT_NEAR(fingerPoint->y, targetPoint->y, 1.0f);
    }
}

} // namespace
} // namespace Main::Scripts::FTUE
