#include "room/RoomParts.h"

#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/math/Quaternion.h"
#include "engine/models/ModelBuilder.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Light.h"
#include "engine/ui/Text.h"

namespace Main::Scripts::Room::RoomParts {

namespace {

// Behind the room: a warm evening dusk.
constexpr Engine::Color kBackground{0.96f, 0.83f, 0.70f, 1.0f};
// In canvas units: at kLabelScale this is about 0.71 by 0.27 world units under an unscaled holder.
// The label's collider takes the same width and height, so its tap area follows a change here.
constexpr Engine::Vector2 kPillSize{84.0f, 32.0f};
constexpr Engine::Color kPillColor{1.0f, 0.97f, 0.9f, 0.96f};
// The gold star and the video camera keep their own colours under white.
constexpr Engine::Color kIconColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kCountColor{0.36f, 0.22f, 0.12f, 1.0f};
// Deep enough that a tap anywhere on the pill finds it, whatever the camera's tilt.
constexpr float kColliderDepth = 6.0f;

// The position is local to the parent, or a world position when the parent is null. Parenting
// comes first, so that the position, scale and rotation set afterwards are the ones that hold.
Engine::Canvas& WorldCanvas(Engine::World& world, const std::string& name, Engine::Transform* parent, const Engine::Vector3& at) {
    Engine::Canvas& canvas = Engine::CreateCanvas(world, name);
    canvas.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    Engine::Transform& transform = canvas.GetTransform();
    if (parent != nullptr) transform.SetParent(parent, false);
    transform.SetLocalPosition(at);
    transform.SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    // Facing the viewer, whatever way the holder is turned.
    transform.SetRotation(Engine::Quaternion::Identity());
    return canvas;
}

Engine::Image& Picture(Engine::RectTransform& element, const char* sprite, Engine::Color color) {
    auto& image = element.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

void AddRoomLight(Engine::World& world) {
    Engine::GameObject& sun = world.CreateObject("Light");
    sun.GetTransform().SetForward(Engine::Vector3{0.25f, -0.9f, 0.36f}.Normalized());
    sun.AddComponent<Engine::Light>();
}

// Sets only position and angles; the placement's field of view is applied by SetUpRoomCamera, so a
// full camera needs both calls.
void PlaceCamera(Engine::GameObject& object, const CameraPlacement& placement) {
    object.GetTransform().SetLocalPosition(placement.position);
    object.GetTransform().SetLocalEulerAngles(placement.rotation);
}

void SetUpRoomCamera(Engine::Camera& camera, const CameraPlacement& placement) {
    camera.SetFieldOfView(placement.fieldOfView);
    camera.SetBackgroundColor(kBackground);
    camera.SetClipPlanes(0.3f, 100.0f);
    camera.SetDepthBuffered(true);
}

// The pill hangs below the canvas, so it can be hidden or scaled without touching the canvas's own
// small scale. The label comes back with the star shown, the video icon hidden and no text; the
// caller sets the rest.
ItemLabel BuildItemLabel(Engine::World& world, Engine::Transform& holder, const Engine::Vector3& at, const std::string& name) {
    ItemLabel label;
    Engine::Canvas& canvas = WorldCanvas(world, name, &holder, at);
    label.canvas = &canvas.GetGameObject();
    Engine::RectTransform& pill = Engine::CreateElement(world, "Pill", canvas.GetTransform(), kPillSize);
    label.holder = &pill.GetGameObject();
    Picture(pill, "Rounded", kPillColor);
    // The box is in canvas units too, so its depth of 6 comes to about 0.05 world units.
    pill.GetGameObject().AddComponent<Engine::BoxCollider>(Engine::Vector3{kPillSize.x, kPillSize.y, kColliderDepth});

    Engine::RectTransform& star = Engine::CreateElement(world, "StarIcon", pill.GetTransform(), {24.0f, 24.0f});
    star.SetAnchoredPosition({-22.0f, 0.0f});
    Picture(star, "StarGold", kIconColor);
    label.starIcon = &star.GetGameObject();
    // "FREE" runs wider than a star count, so the video sign keeps further left, a little smaller.
    Engine::RectTransform& video = Engine::CreateElement(world, "VideoIcon", pill.GetTransform(), {20.0f, 17.0f});
    video.SetAnchoredPosition({-30.0f, 0.0f});
    Picture(video, "Video", kIconColor);
    label.videoIcon = &video.GetGameObject();
    video.GetGameObject().SetActive(false);

    Engine::RectTransform& count = Engine::CreateElement(world, "StarText", pill.GetTransform(), {60.0f, 28.0f});
    count.SetAnchoredPosition({11.0f, 0.0f});
    auto& text = count.GetGameObject().AddComponent<Engine::Text>("");
    text.SetFontSize(22.0f);
    text.SetBold(true);
    text.SetColor(kCountColor);
    text.SetRaycastTarget(false);
    label.starText = &text;
    return label;
}

// The figure's file must be among the loaded files, as at() throws otherwise, and the body must
// name a model in it, since the result of Find is used directly. Only the y angle is set, so the
// figure stays upright.
Engine::GameObject& BuildStandInFigure(Engine::World& world, const RoomContent& room, const FigurePlacement& placement,
                                       const ResidentFigure& figure) {
    Engine::GameObject& root = world.CreateObject("Figure_" + figure.name);
    root.GetTransform().SetLocalPosition(placement.position);
    root.GetTransform().SetLocalEulerAngles({0.0f, placement.turn, 0.0f});
    (void)Engine::BuildModel(world, *room.files.at(figure.file).Find(figure.body), &root.GetTransform());
    return root;
}

// Nothing is built until the prefab runs its function. The lambda keeps its own copies of name,
// text and color, so they outlive this call.
Engine::Prefab FloatingHintTemplate(std::string name, std::string text, Engine::Color color) {
    return Engine::Prefab{name, [name, text, color](Engine::World& world) -> Engine::GameObject& {
                              // With no parent, the hint starts at the world origin until
                              // something moves it.
                              Engine::Canvas& canvas = WorldCanvas(world, name, nullptr, Engine::Vector3::Zero());
                              Engine::RectTransform& pill =
                                  Engine::CreateElement(world, "Pill", canvas.GetTransform(), {190.0f, 34.0f});
                              Picture(pill, "Rounded", kPillColor);
                              Engine::RectTransform& words = Engine::CreateElement(world, "Text", pill.GetTransform(), {186.0f, 30.0f});
                              auto& label = words.GetGameObject().AddComponent<Engine::Text>(text);
                              label.SetFontSize(20.0f);
                              label.SetBold(true);
                              label.SetColor(color);
                              label.SetRaycastTarget(false);
                              return canvas.GetGameObject();
                          }};
}

} // namespace Main::Scripts::Room::RoomParts
