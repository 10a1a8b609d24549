/*
 * Drives the settings panel through pointer presses and checks that what is shown, what is stored
 * and what is announced agree. The fixture installs an in-memory preference store, builds the
 * root, the panel and the gear on one canvas, and records each change that PlayerSettings
 * announces. Tap turns an object's name into a screen point and plays a press and a release there.
 * Tests that need certain stored values write them before opening the panel, then read the store,
 * the State text, the knob and the recorded changes.
 */
#include "framework/SettingsPanel.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "shell/PlayerSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kiln::UI {
namespace {

using Settings::PlayerSetting;
using Settings::PlayerSettings;

// The settings panel and its gear on a canvas, with the save in memory;
// every press goes through the input system, as a finger's would.
class SettingsPanelTest : public ::testing::Test {
protected:
    // The order matters: the store is in place before anything that may read a setting is built,
    // the panel needs the root, and the gear needs the panel.
    SettingsPanelTest() {
        auto owned = std::make_unique<Engine::MemoryPreferenceStore>();
        // Taken before the move, which leaves the unique_ptr empty. The services own the store
        // from then on, so this pointer is good only until the destructor removes it.
        store = owned.get();
        Engine::Services::Set<Engine::PreferenceStore>(std::move(owned));
        root = &canvas.GetGameObject().AddComponent<UIManager>();
        panel = &BuildSettingsPanel(world, canvas.GetTransform(), root);
        gear = &BuildSettingsButton(world, canvas.GetTransform(), *panel);
        changed = PlayerSettings::Of(world).Changed.Subscribe(
            [this](PlayerSetting setting, bool on) { heard.emplace_back(setting, on); });
        world.Step();
    }
    // The registration is not tied to this object and would carry over into the next test.
    ~SettingsPanelTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after a missed tap and may report further failures.
    void Tap(const std::string& name) {
        Engine::GameObject* target = world.FindObject(name);
        ASSERT_NE(target, nullptr) << name;
        const auto point = input.ScreenPointOf(*target);
        ASSERT_TRUE(point.has_value()) << name << " is not on the screen";
        // Press and release go into separate steps, so the input system sees the pointer held down
        // for a step before it lifts.
        input.QueuePointerDown(*point);
        world.Step();
        input.QueuePointerUp(*point);
        world.Step();
        // The knob's slide settles.
        for (int i = 0; i < 20; ++i) world.Step();
    }
    [[nodiscard]] std::string StateShown(const char* switchName) const {
        const Engine::GameObject* found = world.FindObject(switchName);
        return found == nullptr ? "" : found->GetTransform().Find("State")->GetGameObject().GetComponent<Engine::Text>()->GetText();
    }
    // Unlike StateShown it needs the switch to exist. The x is relative to the switch, so its sign
    // tells the side.
    [[nodiscard]] float KnobX(const char* switchName) const {
        const Engine::GameObject* found = world.FindObject(switchName);
        return found->GetTransform().Find("Knob")->LocalPosition().x;
    }

    // Comes first because the input and canvas references below are taken from it.
    Engine::World world;
    Engine::Input& input = world.System<Engine::Input>();
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
    Engine::MemoryPreferenceStore* store = nullptr;
    UIManager* root = nullptr;
    SettingsPanel* panel = nullptr;
    BouncyButton* gear = nullptr;
    Engine::Subscription changed;
    std::vector<std::pair<PlayerSetting, bool>> heard;
};

// Sound is stored off and step marks on, each the opposite of its default, so those rows prove
// that the store is read. Haptics and reduced motion are left unset and must show their defaults,
// on and off.
TEST_F(SettingsPanelTest, TheGearOpensThePanelShowingEverySwitchAsStored) {
    store->SetInt("SoundOn", 0);
    store->SetInt("StepMarks", 1);
    EXPECT_FALSE(panel->IsOpen());
    Tap("SettingsButton");
    ASSERT_TRUE(panel->IsOpen());
    // The open panel claims the flag that the root keeps for prompts.
    EXPECT_TRUE(root->promptOpen);
    const struct {
        const char* name;
        const char* shown;
    } expected[] = {{"SoundSwitch", "OFF"}, {"HapticsSwitch", "ON"}, {"StepMarksSwitch", "ON"}, {"ReducedMotionSwitch", "OFF"}};
    for (const auto& row : expected) {
        EXPECT_EQ(StateShown(row.name), row.shown) << row.name;
        // An on switch has its knob at the right.
        EXPECT_EQ(KnobX(row.name) > 0.0f, std::string(row.shown) == "ON") << row.name;
    }
}

TEST_F(SettingsPanelTest, APressOnASwitchFlipsAndStoresItAndTellsTheRun) {
    Tap("SettingsButton");
    Tap("ReducedMotionSwitch");
    // The fallback of -1 is neither on nor off, so a key that was never written cannot pass for a
    // stored value.
    EXPECT_EQ(store->GetInt("ReducedMotion", -1), 1);
    EXPECT_TRUE(PlayerSettings::MotionReduced());
    EXPECT_EQ(StateShown("ReducedMotionSwitch"), "ON");
    EXPECT_GT(KnobX("ReducedMotionSwitch"), 0.0f);
    // Sound has no stored value and counts as on, so the first press stores 0 and the second 1.
    Tap("SoundSwitch");
    EXPECT_EQ(store->GetInt("SoundOn", -1), 0);
    Tap("SoundSwitch");
    EXPECT_EQ(store->GetInt("SoundOn", -1), 1);
    // One entry per press on a switch, in order; opening the panel announces nothing.
    EXPECT_EQ(heard, (std::vector<std::pair<PlayerSetting, bool>>{
                         {PlayerSetting::ReducedMotion, true}, {PlayerSetting::Sound, false}, {PlayerSetting::Sound, true}}));
}

TEST_F(SettingsPanelTest, ADamagedStoredSwitchShowsAndFlipsFromItsDefault) {
    // Neither 0 nor 1: read as the default (on for haptics, off for step marks).
    store->SetInt("HapticsOn", 7);
    store->SetInt("StepMarks", -3);
    Tap("SettingsButton");
    EXPECT_EQ(StateShown("HapticsSwitch"), "ON");
    EXPECT_EQ(StateShown("StepMarksSwitch"), "OFF");
    // The flip starts from the state shown, not from the raw number: haptics go from on to 0, step
    // marks from off to 1.
    Tap("HapticsSwitch");
    EXPECT_EQ(store->GetInt("HapticsOn", -1), 0);
    Tap("StepMarksSwitch");
    EXPECT_EQ(store->GetInt("StepMarks", -1), 1);
}

TEST_F(SettingsPanelTest, ClosingHandsTheScreenBackAndAnotherPromptKeepsThePanelShut) {
    Tap("SettingsButton");
    Tap("SettingsClose");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(root->promptOpen);
    // The holder may be gone or merely inactive; both count as closed.
    EXPECT_FALSE(world.FindObject("SettingsPanelHolder") != nullptr &&
                 world.FindObject("SettingsPanelHolder")->ActiveSelf());
    // A switch pressed while the panel is shut changes nothing.
    panel->Flip(PlayerSetting::Sound);
    EXPECT_TRUE(PlayerSettings::IsOn(PlayerSetting::Sound));

    // Plays the part of another prompt. Open is called directly instead of through the gear, so
    // the refusal has to come from the panel itself.
    root->promptOpen = true;
    panel->Open();
    EXPECT_FALSE(panel->IsOpen()) << "opened over another prompt";
    // Neither the flip on the shut panel nor the refused opening may announce a change.
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace Kiln::UI
