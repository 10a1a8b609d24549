/*
 * Builds a still room in one pass: camera and light, the shell with the furniture, the figures
 * with the items they wear, then the labels. The item list is walked separately for furniture and
 * for each placed figure, and both store holders and models in the preview's arrays by item id.
 * Labels come last because they hang on those stored holders.
 */
#include "room/RoomPreview.h"

#include "room/RoomParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/models/ModelBuilder.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Text.h"
#include "puzzle/ColorSwitcher.h"

#include <string>

namespace Main::Scripts::Room {

namespace {

constexpr Engine::Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};

// Picks the resident's items out of the whole list by name and hangs them under the figure's root,
// so they turn with it. Ids must be 0 to 15 to fit the arrays, and a model's attachTo must be one
// of the figure's points, or at() throws.
Engine::GameObject& BuildFigure(Engine::World& world, const RoomContent& room, const FigurePlacement& placement,
                                const ResidentFigure& figure, const RoomPreviewSettings& settings, RoomPreview& preview) {
    Engine::GameObject& root = RoomParts::BuildStandInFigure(world, room, placement, figure);
    for (const RoomItemPlacement& item : room.items) {
        if (item.isFurniture || item.resident != figure.name) continue;
        const int level = settings.levels[static_cast<std::size_t>(item.id)];
        const Engine::Model& model = room.ItemModel(item, level);
        Engine::GameObject& holder = world.CreateObject("Item_" + std::to_string(item.id), &root.GetTransform());
        holder.GetTransform().SetLocalPosition(figure.attachmentPoints.at(model.attachTo));
        // If a resident is placed twice, the later figure's items take these slots, while the
        // earlier objects stay in the world.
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
    RoomParts::PlaceCamera(eye, room.camera);
    preview.camera = &eye.AddComponent<Engine::Camera>();
    RoomParts::SetUpRoomCamera(*preview.camera, room.camera);
    RoomParts::AddRoomLight(world);

    // Parent of the shell and the furniture only; the figures get roots of their own, so moving
    // this object would leave them behind.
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
        // A placement whose resident is unknown is skipped, and the items of a resident without a
        // figure keep null slots in the preview.
        const ResidentFigure* figure = room.Resident(placement.resident);
        if (figure != nullptr) (void)BuildFigure(world, room, placement, *figure, settings, preview);
    }
    if (!settings.labels) return preview;
    // The residents' items show theirs only while their resident is being dressed.
    for (const RoomItemPlacement& item : room.items) {
        const int level = settings.levels[static_cast<std::size_t>(item.id)];
        Engine::GameObject* holder = preview.items[static_cast<std::size_t>(item.id)];
        // The top level is 7 - 1 = 6, with nothing left to buy: an item at level 5 still gets a
        // label, one at 6 does not.
        if (!item.isFurniture || level >= kItemLevelCount - 1 || holder == nullptr) continue;
        // A stand-in count: the room's game code shows the stars still needed.
        const RoomParts::ItemLabel label = RoomParts::BuildItemLabel(world, holder->GetTransform(), item.label, "Label");
        // Level 0 shows "1" and level 5 shows "6".
        label.starText->SetText(std::to_string(level + 1));
    }
    return preview;
}

} // namespace Main::Scripts::Room
