// The residents' part of the meta scene: the residents themselves (built by
// the room's residents builder) wired to the room, its cameras and its
// screen, and their buttons on the room screen.
#include "scenes/MetaScene.h"

#include "scenes/InterfaceParts.h"

#include "ads/RewardedChoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/cameras/VirtualCamera.h"
#include "framework/BouncyButton.h"
#include "map/AdventureUI.h"
#include "room/RoomParts.h"
#include "room/SimsManager.h"
#include "room/sims/ResidentsBuilder.h"
#include "room/sims/WaitingPlaceHolder.h"
#include "room/ui/RoomUI.h"
#include "room/ui/SimButtonsAnimationHandler.h"
#include "room/ui/SimUpgradeButtonsHandler.h"

#include <array>

namespace Huedeck::Scenes::Meta {

namespace {

using namespace InterfaceParts;
namespace UserInterface = Main::Scripts::UserInterface;
using Engine::Color;
using Engine::Vector2;

// The resident buttons sit in a row in the band between the currency strip
// and the room, clear of the upper items' labels, and hide above the
// screen's top edge.
constexpr float kButtonsShownY = -268.0f;
// Measured from the same top anchor as the shown height, so a positive value lies above the edge.
// The row travels 528 units between the two.
constexpr float kButtonsHiddenY = 260.0f;
// Two on the left and one on the right of the daily reward, which has the
// middle of the band, short of the settings button in the corner.
constexpr float kWomanX = -415.0f;
// 180 units from the woman's button; at a width of 170 that leaves a gap of 10.
constexpr float kManX = -235.0f;
constexpr float kPetX = 270.0f;
constexpr Vector2 kButtonSize{170.0f, 170.0f};
// The faces are drawn on a 150 square and shown at the button's size.
constexpr float kFaceScale = 0.72f;
// The exit button takes the play button's place while a resident is dressed.
constexpr Vector2 kExitOffset{0.0f, 300.0f};
constexpr Vector2 kExitSize{440.0f, 170.0f};

constexpr Color kUpgradeFace{0.99f, 0.96f, 0.9f, 1.0f};
// The darker face of the unlock button, used together with the dimmed drawing in BuildButton.
constexpr Color kUnlockFace{0.3f, 0.33f, 0.42f, 1.0f};
constexpr Color kCaptionDark{0.33f, 0.22f, 0.14f, 1.0f};
constexpr Color kArrowGreen{0.24f, 0.72f, 0.36f, 1.0f};
constexpr Color kEye{0.23f, 0.16f, 0.13f, 1.0f};
// Slightly see-through, so the skin colour shows in the cheeks.
constexpr Color kCheek{0.94f, 0.63f, 0.55f, 0.9f};

// A small shape on a button's face: a painted element that takes no touches.
Engine::RectTransform& Dab(Engine::World& world, Engine::Transform& parent, const char* name, Vector2 at, Vector2 size, Color color,
                           const char* sprite = "Circle", float turn = 0.0f) {
    // The offset is from the parent's centre, so a face can be laid out symmetrically with x and
    // -x.
    Engine::RectTransform& element = Place(world, name, parent, Kiln::UI::Parts::Centre, at, size);
    Paint(element, color, false, sprite);
    if (turn != 0.0f) element.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    return element;
}

// Each resident's face, drawn in simple shapes like the figures themselves.
void DrawFace(Engine::World& world, Engine::Transform& face, std::string_view resident, float dim) {
    // Darkens the colour channels and leaves alpha alone, so a dimmed face does not become
    // see-through. At 0.55 a red of 0.94 becomes about 0.52.
    const auto shade = [dim](Color c) { return Color{c.r * dim, c.g * dim, c.b * dim, c.a}; };
    if (resident == "pet") {
        const Color fur = shade({0.89f, 0.6f, 0.31f, 1.0f});
        const Color dark = shade({0.79f, 0.49f, 0.22f, 1.0f});
        // Later elements are drawn over earlier ones. The ears come before the head so that it
        // covers their inner ends; snout, nose and eyes must follow it.
        Dab(world, face, "EarL", {-48.0f, 44.0f}, {46.0f, 70.0f}, dark, "Rounded", 25.0f);
        Dab(world, face, "EarR", {48.0f, 44.0f}, {46.0f, 70.0f}, dark, "Rounded", -25.0f);
        Dab(world, face, "Head", {0.0f, 0.0f}, {120.0f, 110.0f}, fur);
        Dab(world, face, "Snout", {0.0f, -22.0f}, {62.0f, 44.0f}, shade({0.96f, 0.91f, 0.82f, 1.0f}));
        Dab(world, face, "Nose", {0.0f, -12.0f}, {22.0f, 15.0f}, shade(kEye));
        Dab(world, face, "EyeL", {-24.0f, 14.0f}, {15.0f, 17.0f}, shade(kEye));
        Dab(world, face, "EyeR", {24.0f, 14.0f}, {15.0f, 17.0f}, shade(kEye));
        return;
    }
    // Every name other than "pet" and "woman" gets the man's face.
    const bool woman = resident == "woman";
    const Color skin = shade(woman ? Color{0.95f, 0.8f, 0.66f, 1.0f} : Color{0.85f, 0.64f, 0.49f, 1.0f});
    const Color hair = shade(woman ? Color{0.55f, 0.3f, 0.18f, 1.0f} : Color{0.27f, 0.19f, 0.14f, 1.0f});
    // Drawn before the head, so only the rim shows: 136 wide behind a head of 112, about 12 units
    // on each side.
    if (woman) Dab(world, face, "HairBack", {0.0f, -8.0f}, {136.0f, 136.0f}, hair);
    Dab(world, face, "Head", {0.0f, 0.0f}, {112.0f, 120.0f}, skin);
    // Drawn after the head to cover the forehead. It spans 22 to 66 above the centre, while the
    // head ends at 60.
    Dab(world, face, "Hair", {0.0f, 44.0f}, {woman ? 122.0f : 112.0f, 44.0f}, hair, "Rounded");
    Dab(world, face, "EyeL", {-22.0f, 4.0f}, {13.0f, 16.0f}, shade(kEye));
    Dab(world, face, "EyeR", {22.0f, 4.0f}, {13.0f, 16.0f}, shade(kEye));
    Dab(world, face, "CheekL", {-34.0f, -16.0f}, {18.0f, 11.0f}, shade(kCheek));
    Dab(world, face, "CheekR", {34.0f, -16.0f}, {18.0f, 11.0f}, shade(kCheek));
    Dab(world, face, "Mouth", {0.0f, -30.0f}, {26.0f, 7.0f}, shade(woman ? Color{0.78f, 0.33f, 0.37f, 1.0f} : Color{0.62f, 0.35f, 0.3f, 1.0f}),
        "Rounded");
}

// Pointers into the world's objects, for wiring only; the struct owns nothing.
struct ResidentButton {
    Kiln::UI::BouncyButton* button = nullptr;
    Engine::Text* caption = nullptr;
};

// A round-cornered button over the whole slot: the resident's face above, a caption below.
ResidentButton BuildButton(Engine::World& world, Engine::RectTransform& slot, const std::string& name, std::string_view resident,
                           bool unlock) {
    // Fills the slot completely, so the upgrade and unlock buttons of one resident lie on top of
    // each other.
    Engine::RectTransform& element = Cover(world, name, slot.GetTransform());
    Paint(element, unlock ? kUnlockFace : kUpgradeFace, true);
    ResidentButton made;
    made.button = &element.GetGameObject().AddComponent<Kiln::UI::BouncyButton>();
    Engine::RectTransform& face = Place(world, "Face", element.GetTransform(), Kiln::UI::Parts::Centre, {0.0f, 20.0f}, {150.0f, 150.0f});
    // Scaling the parent shrinks the whole drawing at once: 150 units become 108, which leaves
    // room for the caption in a button of 170.
    face.GetTransform().SetLocalScale(Engine::Vector3::One() * kFaceScale);
    // The locked resident's face is drawn at 55 percent brightness to go with the dark button.
    DrawFace(world, face.GetTransform(), resident, unlock ? 0.55f : 1.0f);
    Engine::RectTransform& caption = Place(world, "Caption", element.GetTransform(), Kiln::UI::Parts::Bottom, {0.0f, 26.0f}, {170.0f, 44.0f});
    made.caption = &Label(caption, unlock ? "UNLOCK" : "UPGRADE", 31.0f, unlock ? kTextColor : kCaptionDark);
    return made;
}

// The pieces of one resident's slot that BuildButtons passes on to the button handler and the
// animation. The pointers do not own their objects.
struct Slot {
    Engine::RectTransform* rect = nullptr;
    Kiln::UI::BouncyButton* unlock = nullptr;
    Kiln::UI::BouncyButton* upgrade = nullptr;
    RewardedChoice* choice = nullptr;
    Engine::Text* label = nullptr;
    Engine::GameObject* arrow = nullptr;
    Engine::GameObject* arrowBackground = nullptr;
};

// Builds both buttons of one resident in a shared slot. The resident's name selects the face, the
// title begins the object names, and the reward type goes to the rewarded choice on the unlock
// button.
Slot BuildSlot(Engine::World& world, Engine::Transform& row, std::string_view resident, const std::string& title, float x,
               const std::string& rewardType) {
    Slot slot;
    // Only this rect goes to the row's animation; both buttons are its children and move with it.
    // It starts at the shown height.
    slot.rect = &Place(world, title + "Buttons", row, Kiln::UI::Parts::Top, {x, kButtonsShownY}, kButtonSize);
    const ResidentButton upgrade = BuildButton(world, *slot.rect, title + "UpgradeButton", resident, false);
    slot.upgrade = upgrade.button;
    slot.label = upgrade.caption;
    // The badge that says an upgrade waits: a green disc with an arrow, at the top left.
    Engine::Transform& face = upgrade.button->GetTransform();
    // A child of the upgrade button, so it disappears together with it.
    Engine::RectTransform& badge = Place(world, "ArrowBG", face, Kiln::UI::Parts::TopLeft, {14.0f, -14.0f}, {50.0f, 50.0f});
    Paint(badge, kArrowGreen, false, "Circle");
    slot.arrowBackground = &badge.GetGameObject();
    // A sibling of the disc and not its child, placed later so that it is drawn on top. The
    // handler receives the two separately, so hiding one does not hide the other.
    Engine::RectTransform& arrow = Place(world, "Arrow", face, Kiln::UI::Parts::TopLeft, {14.0f, -12.0f}, {50.0f, 50.0f});
    Label(arrow, "\xE2\x96\xB2", 26.0f);  // an upward triangle
    slot.arrow = &arrow.GetGameObject();

    // Built after the upgrade button, so it is drawn above it in the shared slot. Both are still
    // active when this function returns.
    const ResidentButton unlock = BuildButton(world, *slot.rect, title + "UnlockButton", resident, true);
    slot.unlock = unlock.button;
    Engine::RectTransform& video = Place(world, "VideoIcon", unlock.button->GetTransform(), Kiln::UI::Parts::TopLeft, {26.0f, -23.0f},
                                         {38.0f, 30.0f});
    Paint(video, Kiln::UI::Parts::VideoColor, false, "Video");
    slot.choice = &AddRewardedChoice(world, *unlock.button, rewardType);
    // The choice may come without a spinner. Where there is one, it is given the video icon that
    // belongs to the same button.
    if (slot.choice->spinner) slot.choice->spinner->adsIcon = &video.GetGameObject();
    return slot;
}

void PlaceRig(Engine::VirtualCamera* rig, const Main::Scripts::Room::CameraPlacement& view) {
    // A scene may have no such rig; then there is nothing to frame.
    if (rig == nullptr) return;
    Main::Scripts::Room::RoomParts::PlaceCamera(rig->GetGameObject(), view);
    // The field of view belongs to the virtual camera, so it is set apart from the placement of
    // its object.
    rig->SetFieldOfView(view.fieldOfView);
}

// Builds the three slots and the exit button, then hands every piece to the handler. The view must
// be complete, because its manager and waiting places are stored in the handler.
UserInterface::SimUpgradeButtonsHandler& BuildButtons(Engine::World& world, const Parts& parts, const Main::Scripts::Sims::ResidentsView& view) {
    Engine::RectTransform& area = Cover(world, "RoomUI", parts.screen.adventureRect->GetTransform());
    area.GetGameObject().AddComponent<UserInterface::RoomUI>();
    auto& handler = area.GetGameObject().AddComponent<UserInterface::SimUpgradeButtonsHandler>();
    auto& animation = area.GetGameObject().AddComponent<UserInterface::SimButtonsAnimationHandler>();
    // Mind the direction: upPosY receives the shown height, -268, and downPosY the hidden one,
    // 260, which is the higher place on the screen.
    animation.upPosY = kButtonsShownY;
    animation.downPosY = kButtonsHiddenY;
    animation.adventureUI = parts.screen.adventure;

    const Slot woman = BuildSlot(world, area.GetTransform(), "woman", "Woman", kWomanX, "WomanUnlock");
    const Slot man = BuildSlot(world, area.GetTransform(), "man", "Man", kManX, "ManUnlock");
    const Slot pet = BuildSlot(world, area.GetTransform(), "pet", "Pet", kPetX, "PetUnlock");
    // The list keeps the order woman, man, pet and holds the slots' rects, not the single buttons.
    for (const Slot* slot : {&woman, &man, &pet}) animation.buttons.emplace_back(slot->rect);

    Engine::RectTransform& exit = Place(world, "ExitButton", area.GetTransform(), Kiln::UI::Parts::Bottom, kExitOffset, kExitSize);
    handler.exitButton = &Kiln::UI::Parts::Bouncy(world, exit, "DONE", 72.0f, Kiln::UI::Parts::VideoColor);
    // Hidden at the start, since no resident is being dressed yet. The handler and the animation
    // both hold this button.
    exit.GetGameObject().SetActive(false);
    animation.exitButton = &exit;

    // Each resident needs the same set of references here: two buttons, choice, spinner, caption,
    // arrow and disc. A further resident needs its own full set and a place in the animation's
    // list.
    handler.simButtonsAnimationHandler = &animation;
    handler.sims = view.manager;
    handler.waitingPlaces = view.places;
    handler.womanUnlockButton = woman.unlock;
    handler.manUnlockButton = man.unlock;
    handler.petUnlockButton = pet.unlock;
    handler.womanUpgradeButton = woman.upgrade;
    handler.manUpgradeButton = man.upgrade;
    handler.petUpgradeButton = pet.upgrade;
    handler.womanUnlockChoice = woman.choice;
    handler.manUnlockChoice = man.choice;
    handler.petUnlockChoice = pet.choice;
    // Taken from the choice, so it can be unset for the same reason as in BuildSlot.
    handler.spinnerWoman = woman.choice->spinner;
    handler.spinnerMan = man.choice->spinner;
    handler.spinnerPet = pet.choice->spinner;
    handler.womanUpgradeTMP = woman.label;
    handler.manUpgradeTMP = man.label;
    handler.petUpgradeTMP = pet.label;
    handler.womanUpgradeArrow = woman.arrow;
    handler.manUpgradeArrow = man.arrow;
    handler.petUpgradeArrow = pet.arrow;
    handler.womanUpgradeArrowBG = woman.arrowBackground;
    handler.manUpgradeArrowBG = man.arrowBackground;
    handler.petUpgradeArrowBG = pet.arrowBackground;
    return handler;
}

} // namespace

// Builds the residents, then frames the upgrade cameras, then adds the buttons, and returns the
// parts that later wiring needs.
Residents BuildResidents(Engine::World& world, const GameContent& content, const Parts& parts) {
    Residents residents;
    // Both the room and the residents' content are needed. If either is absent, the result comes
    // back as it was default-built, with no buttons made and no camera moved.
    if (!content.room || !content.residents) return residents;
    // Must run before BuildButtons, which reads the manager and the waiting places from this view.
    residents.view = Main::Scripts::Sims::BuildResidentsView(world, *content.room, *content.residents, &parts.room, parts.cameras.controller);
    // The upgrade views frame the upgrade place the residents' content chose.
    PlaceRig(parts.cameras.upgradeRig, content.residents->upgradeView);
    PlaceRig(parts.cameras.petUpgradeRig, content.residents->petUpgradeView);
    residents.buttons = &BuildButtons(world, parts, residents.view);
    // Set by BuildButtons on the handler, so it can be read only after that call.
    residents.animation = residents.buttons->simButtonsAnimationHandler.Get();
    return residents;
}

} // namespace Huedeck::Scenes::Meta
