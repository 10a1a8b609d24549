/*
 * Builds the settings panel and the gear key that opens it, and keeps the switches in step with
 * the player's settings. A click on a switch goes to Flip, which stores the new value and has Show
 * draw it; Open draws them all before the panel appears. The stored setting is the only record of
 * on or off, so Show reads it each time. Open and Close also hold and release the interface root's
 * `promptOpen` flag, which keeps the panel from opening over another prompt.
 */
#include "framework/SettingsPanel.h"

#include "framework/BouncyButton.h"
#include "framework/InterfaceParts.h"
#include "framework/UIManager.h"
#include "shell/SoundOnShow.h"

#include "engine/core/GameObject.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Kiln::UI {

namespace {
using namespace Parts;
using Settings::PlayerSetting;
using Settings::PlayerSettings;

constexpr Engine::Vector2 PanelSize{940.0f, 1040.0f};
constexpr Engine::Vector2 TrackSize{200.0f, 92.0f};
constexpr float KnobSize = 76.0f;
// How far the knob stands from the track's middle: (200 - 92) / 2 = 54. The 76 unit knob then ends
// at 54 + 38 = 92 of the track's 100, the same 8 units of rim it has above and below.
constexpr float KnobTravel = (TrackSize.x - TrackSize.y) * 0.5f;
constexpr float RowHeight = 190.0f;

// Names for the row's objects, kept apart from the captions so that a change of wording on the
// panel does not rename them.
const char* NameOf(PlayerSetting setting) {
    switch (setting) {
    case PlayerSetting::Sound: return "Sound";
    case PlayerSetting::Haptics: return "Haptics";
    case PlayerSetting::StepMarks: return "StepMarks";
    case PlayerSetting::ReducedMotion: return "ReducedMotion";
    }
    return "Setting";
}

const char* CaptionOf(PlayerSetting setting) {
    switch (setting) {
    case PlayerSetting::Sound: return "SOUND";
    case PlayerSetting::Haptics: return "HAPTICS";
    case PlayerSetting::StepMarks: return "STEP MARKS";
    case PlayerSetting::ReducedMotion: return "REDUCED MOTION";
    }
    return "";
}

// A gear key's component: the key opens the panel it was built for.
class OpensSettings final : public Engine::Component {
public:
    Engine::Ref<BouncyButton> button;
    Engine::Ref<SettingsPanel> panel;

protected:
    void Awake() override {
        // The button is read only here, so it must be set before this runs; the panel is looked up
        // again on each click, and a click does nothing once it is gone.
        if (BouncyButton* key = button.Get()) {
            clicked = key->OnClick.Subscribe([this] {
                if (SettingsPanel* shown = panel.Get()) shown->Open();
            });
        }
    }

private:
    Engine::Subscription clicked;
};

// Builds one row in its off look: grey track, knob to the left, "OFF" to the right. The stored
// setting is not read here; Show brings the row in line when the panel opens.
SettingsPanel::Switch BuildSwitch(Engine::World& world, Engine::Transform& face, PlayerSetting setting, float y) {
    const std::string name = NameOf(setting);
    Engine::RectTransform& row = Place(world, name + "Row", face, Top, {0.0f, y}, {PanelSize.x - 100.0f, RowHeight - 30.0f});
    // The label is 500 wide with its centre 250 in from the row's left edge, so its left-aligned
    // text starts right at that edge.
    Engine::Text& label = Label(Place(world, name + "Label", row.GetTransform(), {0.0f, 0.5f}, {250.0f, 0.0f}, {500.0f, 100.0f}),
                                CaptionOf(setting), Type::Body + 4.0f);
    label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);

    SettingsPanel::Switch made;
    made.setting = setting;
    Engine::RectTransform& track = Place(world, name + "Switch", row.GetTransform(), {1.0f, 0.5f},
                                         {-TrackSize.x * 0.5f - 10.0f, 0.0f}, TrackSize);
    // The track is the part that takes touches, so the whole switch works as the button; the knob
    // is painted to let them through.
    made.track = &Paint(track, Grey, true);
    made.button = &track.GetGameObject().AddComponent<BouncyButton>();
    Engine::RectTransform& knob = Place(world, "Knob", track.GetTransform(), Centre, {-KnobTravel, 0.0f}, {KnobSize, KnobSize});
    Paint(knob, TextColor, false, "Circle");
    made.knob = &knob;
    // The word stands on the side the knob leaves free, 54 * 0.45 = 24.3 units from the middle.
    // Show uses the same factor when it swaps the sides.
    Engine::RectTransform& state = Place(world, "State", track.GetTransform(), Centre, {KnobTravel * 0.45f, 0.0f},
                                         {TrackSize.x - KnobSize, TrackSize.y});
    made.state = &Label(state, "OFF", Type::Caption);
    return made;
}
} // namespace

void SettingsPanel::Awake() {
    if (BouncyButton* close = closeButton.Get()) clicks.push_back(close->OnClick.Subscribe([this] { Close(); }));
    for (const Switch& shown : switches) {
        BouncyButton* key = shown.button.Get();
        if (key == nullptr) continue;
        // Copied so that the handler holds the value itself and does not depend on the entry in
        // `switches`.
        const PlayerSetting setting = shown.setting;
        clicks.push_back(key->OnClick.Subscribe([this, setting] { Flip(setting); }));
    }
}

void SettingsPanel::Open() {
    UIManager* interfaceRoot = root.Get();
    // Does nothing if this panel is already open or another prompt holds the flag. Without an
    // interface root, only the panel's own state is checked.
    if (open || (interfaceRoot != nullptr && interfaceRoot->promptOpen)) return;
    if (interfaceRoot != nullptr) interfaceRoot->promptOpen = true;
    open = true;
    // Settings may have changed while the panel was hidden, so the switches are set before it
    // shows, without a slide.
    for (const Switch& shown : switches) Show(shown, false);
    if (Engine::GameObject* dim = backdrop.Get()) dim->SetActive(true);
    if (Engine::GameObject* panel = panelHolder.Get()) panel->SetActive(true);
}

void SettingsPanel::Close() {
    // A call while closed must stop here, or it would clear `promptOpen` while another prompt is
    // holding it.
    if (!open) return;
    open = false;
    if (Engine::GameObject* dim = backdrop.Get()) dim->SetActive(false);
    if (Engine::GameObject* panel = panelHolder.Get()) panel->SetActive(false);
    if (UIManager* interfaceRoot = root.Get()) interfaceRoot->promptOpen = false;
}

void SettingsPanel::Flip(PlayerSetting setting) {
    if (!open) return;
    // Stored first, because Show reads the setting back to decide what to draw.
    PlayerSettings::Set(setting, !PlayerSettings::IsOn(setting));
    for (const Switch& shown : switches) {
        if (shown.setting == setting) Show(shown, true);
    }
}

void SettingsPanel::Show(const Switch& shown, bool animated) const {
    const bool on = PlayerSettings::IsOn(shown.setting);
    if (Engine::Image* track = shown.track.Get()) track->SetColor(on ? VideoColor : Grey);
    if (Engine::Text* state = shown.state.Get()) {
        state->SetText(on ? "ON" : "OFF");
        if (auto* rect = Engine::RectTransform::Of(state->GetGameObject())) {
            rect->SetAnchoredPosition({(on ? -KnobTravel : KnobTravel) * 0.45f, 0.0f});
        }
    }
    Engine::RectTransform* knob = shown.knob.Get();
    if (knob == nullptr) return;
    const float x = on ? KnobTravel : -KnobTravel;
    Engine::Transform& moved = knob->GetTransform();
    // Ends a slide still running from an earlier flip, which would otherwise go on pulling the
    // knob towards the old side.
    Engine::Tweens::Kill(Engine::TweenId(moved.GetGameObject()));
    // Read after the slide is stopped, so a quick second flip starts from wherever the knob has
    // got to. Only x changes; y and z are kept.
    const Engine::Vector3 at = moved.LocalPosition();
    if (!animated) {
        moved.SetLocalPosition({x, at.y, at.z});
        return;
    }
    Engine::Tweens::LocalMove(moved, {x, at.y, at.z}, KnobSeconds).SetEase(Engine::Ease::OutQuad);
}

SettingsPanel& BuildSettingsPanel(Engine::World& world, Engine::Transform& parent, UIManager* root) {
    // Stays in scope for the whole build. SettingsPanel::Awake subscribes to `closeButton` and
    // `switches`, so both have to be filled in before it runs.
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& cover = Cover(world, "SettingsPanel", parent);
    auto& panel = cover.GetGameObject().AddComponent<SettingsPanel>();
    panel.root = root;
    Engine::RectTransform& backdrop = Cover(world, "SettingsBackdrop", cover.GetTransform());
    // The dim sheet also stops touches, so the interface under it cannot be used while the panel
    // is open.
    Paint(backdrop, Dim, true, "Rect");
    panel.backdrop = &backdrop.GetGameObject();

    Engine::RectTransform& holder = Place(world, "SettingsPanelHolder", cover.GetTransform(), Centre, {}, PanelSize);
    Paint(holder, PanelColor, true);
    panel.panelHolder = &holder.GetGameObject();
    Engine::Transform& face = holder.GetTransform();
    OutlinedLabel(Place(world, "SettingsTitle", face, Top, {0.0f, -110.0f}, {700.0f, 140.0f}), "SETTINGS", Type::Title * 0.8f);
    Engine::RectTransform& close = Place(world, "SettingsClose", face, TopRight, {-30.0f, -30.0f}, {110.0f, 110.0f});
    // With the pivot in its top right corner, the offset of -30 each way puts that corner 30 units
    // inside the panel's corner.
    close.SetPivot({1.0f, 1.0f});
    Paint(close, Grey, true);
    panel.closeButton = &close.GetGameObject().AddComponent<BouncyButton>();
    Icon(world, "CloseIcon", close.GetTransform(), Centre, {}, 60.0f, "Close");
    // Row centres lie 280, 470, 660 and 850 units below the panel's top. A fifth row would be
    // centred at 1040, on the bottom edge, so more settings need a taller panel or lower rows.
    float y = -280.0f;
    for (const PlayerSetting setting : Settings::AllSettings) {
        panel.switches.push_back(BuildSwitch(world, face, setting, y));
        y -= RowHeight;
    }
    // Only the two children are hidden. The object carrying SettingsPanel stays active, and Open
    // and Close switch these children on and off.
    backdrop.GetGameObject().SetActive(false);
    holder.GetGameObject().SetActive(false);
    // Added once hidden, so that it sounds when the panel opens and not as it is built.
    holder.GetGameObject().AddComponent<Audio::SoundOnShow>().effect = Engine::SoundEffect::PromptOpen;
    return panel;
}

BouncyButton& BuildSettingsButton(Engine::World& world, Engine::Transform& parent, SettingsPanel& panel) {
    const Engine::World::ConstructionBatch batch(world);
    // Placed in the middle of the parent with no offset; the returned button gives the caller
    // access to the element if it should stand elsewhere.
    Engine::RectTransform& key = Place(world, "SettingsButton", parent, Centre, {}, {104.0f, 104.0f});
    Paint(key, PanelColor, true);
    BouncyButton& button = key.GetGameObject().AddComponent<BouncyButton>();
    Icon(world, "GearIcon", key.GetTransform(), Centre, {}, 70.0f, "Gear");
    auto& opens = key.GetGameObject().AddComponent<OpensSettings>();
    // Both links are set while the batch is in scope, as OpensSettings::Awake needs `button` to
    // subscribe to its clicks.
    opens.button = &button;
    opens.panel = &panel;
    return button;
}

} // namespace Kiln::UI
