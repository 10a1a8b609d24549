/*
 * Builds the tutorial fingers and text panels and keeps the shown finger on its target. The enum
 * value of a finger or text is its index in each list and table here, so the build order, the name
 * tables, the pulses and the enums must agree. A caller first gives a finger its target and then
 * shows it; from then on LateUpdate repositions it until it is hidden. Hiding also ends the pulse,
 * which otherwise loops without end.
 */
#include "tutorials/FtueHandlerUI.h"

#include "engine/core/Transform.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/VisibleTapPoint.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/InterfaceParts.h"
#include "framework/UIManager.h"

#include <array>
#include <cstddef>
#include <string>

namespace Kiln::UI {
Main::Scripts::FTUE::FtueHandlerUI* UIManager::FtueHandlerUI() {
    // The type is written with its full namespace because inside UIManager the short name means
    // this method.
    return Screen<Main::Scripts::FTUE::FtueHandlerUI>("FtueHandlerUI missing!");
}
} // namespace Kiln::UI

namespace Main::Scripts::FTUE {

namespace {

using namespace Kiln::UI::Parts;

// `peak` is the scale the finger grows to from 1, so 1.25 is a quarter larger than at rest.
struct Pulse {
    float peak;
    Engine::Ease ease;
};

// By FtueFingerType: the play button's finger beckons harder than the rest.
constexpr std::array<Pulse, kFtueFingerCount> kPulses{{
    {1.25f, Engine::Ease::Linear},
    {1.25f, Engine::Ease::Linear},
    {1.25f, Engine::Ease::Linear},
    {1.6f, Engine::Ease::InOutQuad},
    {1.1f, Engine::Ease::Linear},
    {1.1f, Engine::Ease::Linear},
}};

// Must follow the order of FtueFingerType. If the count grew without a new name here, the array
// would still compile with a null pointer at its end, which BuildFinger would append to a string.
constexpr std::array<const char*, kFtueFingerCount> kFingerNames{"lvl1First", "lvl1Second", "roomCouch",
                                                                 "playBtn",   "helpPowerUp", "undoPowerUp"};
constexpr std::array<const char*, kFtueTextCount> kTextNames{"lvl1First", "lvl1Second", "roomCouch", "gainToUpgrade"};

// The player's first words from the game: short enough for one line or two
// on the smallest phone.
constexpr std::array<const char*, kFtueTextCount> kTexts{
    "Tap this card to lift it",
    "Now tap this card to swap the two",
    "Spend a star on the couch",
    "Win levels to earn stars for your room",
};

constexpr Engine::Color kRing{1.0f, 0.82f, 0.2f, 0.55f};
constexpr Engine::Color kHand{1.0f, 0.97f, 0.92f, 1.0f};
constexpr Engine::Color kHandShade{0.16f, 0.12f, 0.1f, 0.85f};

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// With four texts, index 4 gives nullptr, as does an entry whose object is gone.
Engine::GameObject* At(const std::vector<Engine::Ref<Engine::GameObject>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

// A shape of the hand with its dark edge behind it.
void HandPart(Engine::World& world, Engine::Transform& finger, const std::string& name, Engine::Vector2 at,
              Engine::Vector2 size) {
    // The edge is 14 units larger in both directions around the same centre, which leaves a rim of
    // 7 on each side: the 150 by 130 palm gets an edge of 164 by 144. It is made first so that it
    // lies behind the shape.
    Paint(Place(world, name + "Edge", finger, Centre, at, {size.x + 14.0f, size.y + 14.0f}), kHandShade, false);
    Paint(Place(world, name, finger, Centre, at, size), kHand, false);
}

// A finger whose tip, and the centre of its object, is the point to tap:
// a ring around the point and a hand below it pointing up at it.
Engine::GameObject& BuildFinger(Engine::World& world, Engine::Transform& layer, const char* name) {
    Engine::RectTransform& finger = Place(world, std::string("Finger_") + name, layer, Centre, {0.0f, 0.0f}, {150.0f, 150.0f});
    Paint(Cover(world, "Ring", finger.GetTransform()), kRing, false, "Circle");
    // Offsets are from the finger's centre to each part's centre. The palm spans -290 to -160 in
    // height and the pointer -195 to -5, so the two overlap by 35 and the tip ends just under the
    // point to tap. Moving either part means checking both.
    HandPart(world, finger.GetTransform(), "Palm", {28.0f, -225.0f}, {150.0f, 130.0f});
    HandPart(world, finger.GetTransform(), "Pointer", {0.0f, -100.0f}, {62.0f, 190.0f});
    finger.GetGameObject().SetActive(false);
    return finger.GetGameObject();
}

// A text on a panel above the bottom buttons, clear of the cards.
Engine::GameObject& BuildText(Engine::World& world, Engine::Transform& layer, int index) {
    // The index is not checked here; the builder passes 0 to kFtueTextCount - 1, and the name and
    // the wording are both read with it.
    Engine::RectTransform& panel = Place(world, std::string("Text_") + kTextNames[static_cast<std::size_t>(index)], layer,
                                         Bottom, {0.0f, 330.0f}, {1040.0f, 230.0f});
    Paint(panel, PanelColor, false);
    Label(Cover(world, "Label", panel.GetTransform()), kTexts[static_cast<std::size_t>(index)], 72.0f);
    panel.GetGameObject().SetActive(false);
    return panel.GetGameObject();
}

} // namespace

float FtueHandlerUI::PulsePeak(FtueFingerType fingerType) noexcept {
    const auto index = static_cast<std::size_t>(fingerType);
    // An unknown type gets 1, a pulse that does not grow. A negative value fails the same test,
    // because the cast makes it very large.
    return index < kPulses.size() ? kPulses[index].peak : 1.0f;
}

// `targets` runs parallel to `fingers`, one slot for each finger, empty until PointFinger fills
// it.
void FtueHandlerUI::Awake() { targets.resize(fingers.size()); }

Engine::GameObject* FtueHandlerUI::Finger(FtueFingerType fingerType) const { return At(fingers, static_cast<int>(fingerType)); }

Engine::GameObject* FtueHandlerUI::Text(FtueTextType textType) const { return At(texts, static_cast<int>(textType)); }

// The requested finger is hidden along with the others, so showing it again restarts its pulse
// from scale 1. With `value` false no finger is left showing, whichever type is passed.
void FtueHandlerUI::SetFinger(FtueFingerType fingerType, bool value) {
    for (const Engine::Ref<Engine::GameObject>& finger : fingers) {
        if (Engine::GameObject* shown = finger.Get()) {
            StopPulse(*shown);
            shown->SetActive(false);
        }
    }
    Engine::GameObject* finger = Finger(fingerType);
    if (finger == nullptr || !value) return;
    finger->SetActive(true);
    const std::size_t index = static_cast<std::size_t>(fingerType);
    if (index < targets.size()) {
        // Places the finger at once, so that it need not wait at its old position for the next
        // LateUpdate.
        if (const Engine::GameObject* target = targets[index].Get()) Follow(*finger, *target);
    }
    StartPulse(*finger, fingerType);
}

void FtueHandlerUI::SetText(FtueTextType textType, bool value) {
    for (const Engine::Ref<Engine::GameObject>& text : texts) {
        if (Engine::GameObject* shown = text.Get()) shown->SetActive(false);
    }
    if (Engine::GameObject* text = Text(textType)) text->SetActive(value);
    // The dimming changes only on a call for gainToUpgrade, so lifting it takes a call with that
    // type and false.
    if (textType != FtueTextType::gainToUpgrade) return;
    if (Engine::GameObject* dim = ftueBlackBg.Get()) dim->SetActive(value);
}

void FtueHandlerUI::PointFinger(FtueFingerType fingerType, const Engine::GameObject* target) {
    const std::size_t index = static_cast<std::size_t>(fingerType);
    if (index >= fingers.size()) return;
    // Covers fingers added after Awake sized the list; growing the vector keeps the targets
    // already set.
    if (targets.size() < fingers.size()) targets.resize(fingers.size());
    // The target outlasts hiding: a finger shown again later goes back to it unless another call
    // has replaced it.
    targets[index] = target;
}

void FtueHandlerUI::StopPulse(Engine::GameObject& finger) {
    // The tween goes first, since a running one would overwrite the scale reset on the next line.
    Engine::Tweens::Kill(finger.GetTransform());
    finger.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void FtueHandlerUI::StartPulse(Engine::GameObject& finger, FtueFingerType fingerType) {
    const std::size_t index = static_cast<std::size_t>(fingerType);
    const Pulse pulse = index < kPulses.size() ? kPulses[index] : Pulse{1.0f, Engine::Ease::Linear};
    // Relies on the scale being 1, as SetFinger has just reset it. With -1 loops and Yoyo the play
    // button's finger goes from 1 to 1.6 in half a second and back in the next, until StopPulse
    // kills it.
    Engine::Tweens::Scale(finger.GetTransform(), pulse.peak, kPulseSeconds)
        .SetEase(pulse.ease)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void FtueHandlerUI::LateUpdate() {
    // Stops at the shorter list, as the two can differ in length before PointFinger evens them
    // out.
    for (std::size_t i = 0; i < fingers.size() && i < targets.size(); ++i) {
        Engine::GameObject* finger = fingers[i].Get();
        const Engine::GameObject* target = targets[i].Get();
        if (finger != nullptr && target != nullptr && finger->ActiveSelf()) Follow(*finger, *target);
    }
}

void FtueHandlerUI::Follow(Engine::GameObject& finger, const Engine::GameObject& target) {
    // A solid object is pointed at where a tap reaches it; an interface element at its centre.
    std::optional<Engine::Vector2> seen;
    // A collider with no visible tap point leaves `seen` empty and falls through to the target's
    // plain screen point. If that is empty too, the finger keeps its last position.
    if (target.GetComponent<Engine::BoxCollider>() != nullptr) seen = Engine::VisibleTapPoint(GetWorld(), target);
    if (!seen) seen = GetWorld().System<Engine::Input>().ScreenPointOf(target);
    const Engine::Canvas* canvas = Engine::Canvas::Of(finger);
    Engine::RectTransform* placed = Engine::RectTransform::Of(finger);
    if (!seen || canvas == nullptr || placed == nullptr) return;
    placed->SetAnchoredPosition(canvas->ScreenToCanvas(*seen));
    // The hand hangs below the point it taps; near the bottom of the screen
    // (the play button above the banner) it would be covered, so it reaches down from above.
    const float height = GetWorld().System<Engine::Screen>().Height();
    // On a screen 2000 high the limit is 500: a target at 300 is pointed at from above, one at 600
    // from below. A height of zero keeps the hand below.
    const bool fromAbove = height > 0.0f && seen->y < height * kHandFromAboveBelow;
    // The turn is about the finger's centre, which is the tapped point, so the tip stays in place
    // while the palm swings from (28, -225) to (-28, 225).
    finger.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, fromAbove ? 180.0f : 0.0f});
}

FtueHandlerUI& BuildFtueHandlerUI(Engine::World& world, Engine::Transform& parent) {
    // The batch needs a name to last until the function returns; an unnamed one would be destroyed
    // at the end of this line.
    const Engine::World::ConstructionBatch batch(world);
    Engine::RectTransform& layer = Cover(world, "FtueHandlerUI", parent);
    auto& handler = layer.GetGameObject().AddComponent<FtueHandlerUI>();
    // The fingers come last, so that they lie over the texts.
    for (int i = 0; i < kFtueTextCount; ++i) handler.texts.emplace_back(&BuildText(world, layer.GetTransform(), i));
    // Appending in table order is what gives each finger its enum index, so "playBtn" lands at
    // index 3.
    for (const char* name : kFingerNames) handler.fingers.emplace_back(&BuildFinger(world, layer.GetTransform(), name));
    return handler;
}

} // namespace Main::Scripts::FTUE
