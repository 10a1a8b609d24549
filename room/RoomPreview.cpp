#include "room/RoomPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/models/ModelBuilder.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Light.h"
#include "engine/ui/Text.h"
#include "puzzle/ColorSwitcher.h"

#include <string>

namespace Main::Scripts::Room {

namespace {

// Behind the room: a warm evening dusk.
constexpr Engine::Color kBackground{0.96f, 0.83f, 0.70f, 1.0f};
constexpr Engine::Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};
// World units per canvas unit of a label: labels are laid out in hundredths.
constexpr float kLabelScale = 0.0085f;

void AddLight(Engine::World& world) {
    Engine::GameObject& sun = world.CreateObject("Light");
    // From above, a little from the left and from the viewer, as the cards are lit.
    sun.GetTransform().SetForward(Engine::Vector3{0.25f, -0.9f, 0.36f}.Normalized());
    sun.AddComponent<Engine::Light>();
}

// A star requirement label: a cream pill with a gold star and the count.
void AddLabel(Engine::World& world, Engine::Transform& holder, const Engine::Vector3& at, int stars) {
    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Label");
    canvas.SetRenderMode(Engine::CanvasRenderMode::WorldSpace);
    Engine::Transform& transform = canvas.GetTransform();
    transform.SetParent(&holder, false);
    transform.SetLocalPosition(at);
    transform.SetLocalScale({kLabelScale, kLabelScale, kLabelScale});
    // Facing the viewer, whatever way the item is turned.
    transform.SetRotation(Engine::Quaternion::Identity());
    Engine::RectTransform& pill = Engine::CreateElement(world, "Pill", transform, {64.0f, 30.0f});
    auto& back = pill.GetGameObject().AddComponent<Engine::Image>();
    back.SetSprite("Rounded");
    back.SetColor({1.0f, 0.97f, 0.9f, 0.96f});
    Engine::RectTransform& star = Engine::CreateElement(world, "StarIcon", pill.GetTransform(), {22.0f, 22.0f});
    star.SetAnchoredPosition({-15.0f, 0.0f});
    auto& starImage = star.GetGameObject().AddComponent<Engine::Image>();
    starImage.SetSprite("Star");
    starImage.SetColor({1.0f, 0.76f, 0.15f, 1.0f});
    Engine::RectTransform& count = Engine::CreateElement(world, "StarText", pill.GetTransform(), {30.0f, 28.0f});
    count.SetAnchoredPosition({13.0f, 0.0f});
    auto& text = count.GetGameObject().AddComponent<Engine::Text>(std::to_string(stars));
    text.SetFontSize(24.0f);
    text.SetBold(true);
    text.SetColor({0.36f, 0.22f, 0.12f, 1.0f});
}

Engine::GameObject& BuildFigure(Engine::World& world, const RoomContent& room, const FigurePlacement& placement,
                                const ResidentFigure& figure, const RoomPreviewSettings& settings, RoomPreview& preview) {
    Engine::GameObject& root = world.CreateObject("Figure_" + figure.name);
    root.GetTransform().SetLocalPosition(placement.position);
    root.GetTransform().SetLocalEulerAngles({0.0f, placement.turn, 0.0f});
    (void)Engine::BuildModel(world, *room.files.at(figure.file).Find(figure.body), &root.GetTransform());
    for (const RoomItemPlacement& item : room.items) {
        if (item.isFurniture || item.resident != figure.name) continue;
        const int level = settings.levels[static_cast<std::size_t>(item.id)];
        const Engine::Model& model = room.ItemModel(item, level);
        Engine::GameObject& holder = world.CreateObject("Item_" + std::to_string(item.id), &root.GetTransform());
        holder.GetTransform().SetLocalPosition(figure.attachmentPoints.at(model.attachTo));
        preview.items[static_cast<std::size_t>(item.id)] = &holder;
        preview.models[static_cast<std::size_t>(item.id)] = &Engine::BuildModel(world, model, &holder.GetTransform());
    }
    return root;
}

} // namespace

RoomPreview BuildRoomPreview(Engine::World& world, const RoomContent& room, const RoomPreviewSettings& settings) {
    RoomPreview preview;
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetLocalPosition(room.camera.position);
    eye.GetTransform().SetLocalEulerAngles(room.camera.rotation);
    preview.camera = &eye.AddComponent<Engine::Camera>();
    preview.camera->SetFieldOfView(room.camera.fieldOfView);
    preview.camera->SetBackgroundColor(kBackground);
    preview.camera->SetClipPlanes(0.3f, 100.0f);
    preview.camera->SetDepthBuffered(true);
    AddLight(world);

    Engine::GameObject& roomRoot = world.CreateObject("Room");
    (void)Engine::BuildModel(world, room.Shell(), &roomRoot.GetTransform());
    for (const RoomItemPlacement& item : room.items) {
        if (!item.isFurniture) continue;
        const int level = settings.levels[static_cast<std::size_t>(item.id)];
        Engine::GameObject& holder = world.CreateObject("Item_" + std::to_string(item.id), &roomRoot.GetTransform());
        holder.GetTransform().SetLocalPosition(item.position);
        holder.GetTransform().SetLocalEulerAngles(item.rotation);
        preview.items[static_cast<std::size_t>(item.id)] = &holder;
        preview.models[static_cast<std::size_t>(item.id)] = &Engine::BuildModel(world, room.ItemModel(item, level), &holder.GetTransform());
        if (settings.greyFurniture) {
            auto& switcher = holder.AddComponent<Main::Scripts::Utilities::ColorSwitcher>();
            switcher.greyMaterial = Engine::Material("Grey", kGrey);
            switcher.SetMaterialColorToGray();
        }
    }
    for (const FigurePlacement& placement : room.figures) {
        const ResidentFigure* figure = room.Resident(placement.resident);
        if (figure != nullptr) (void)BuildFigure(world, room, placement, *figure, settings, preview);
    }
    if (!settings.labels) return preview;
    // The residents' items show theirs only while their resident is being dressed.
    for (const RoomItemPlacement& item : room.items) {
        const int level = settings.levels[static_cast<std::size_t>(item.id)];
        Engine::GameObject* holder = preview.items[static_cast<std::size_t>(item.id)];
        if (!item.isFurniture || level >= kItemLevelCount - 1 || holder == nullptr) continue;
        // A stand-in count: the room's game code shows the stars still needed.
        AddLabel(world, holder->GetTransform(), item.label, level + 1);
    }
    return preview;
}

} // namespace Main::Scripts::Room
