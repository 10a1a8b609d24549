#include "room/RoomBuilder.h"

#include "room/Item.h"
#include "room/ItemAnimations.h"
#include "room/ItemBonusRelationshipManager.h"
#include "room/ItemEventHandler.h"
#include "room/ItemFurniture.h"
#include "room/ItemInputManager.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"
#include "room/ItemOnClicked.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"
#include "room/JumpingLoopAnimation.h"
#include "room/Raycaster.h"
#include "room/RoomParts.h"

#include "ads/RewardedChoice.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/models/ModelBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/MeshRenderer.h"
#include "puzzle/ColorSwitcher.h"

#include <algorithm>
#include <limits>

namespace Main::Scripts::Room {

namespace {

constexpr Engine::Color kGrey{0.62f, 0.62f, 0.64f, 1.0f};
// The availability spinner's share of its usual size, on a label.
constexpr float kLabelSpinnerScale = 0.3f;
// The video icon of a "FREE" label hops this high, in label units.
constexpr float kVideoIconHop = 5.0f;

// The box a built model's parts fill, in the space of `frame`.
struct Box {
    Engine::Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Engine::Vector3 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    [[nodiscard]] bool Empty() const { return low.x > high.x; }
};

Box BoundsOf(const Engine::GameObject& model, const Engine::Transform& frame) {
    Box box;
    for (const Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Transform& part = renderer->GetTransform();
        for (const float sx : {-0.5f, 0.5f}) {
            for (const float sy : {-0.5f, 0.5f}) {
                for (const float sz : {-0.5f, 0.5f}) {
                    const Engine::Vector3 at = frame.InverseTransformPoint(part.TransformPoint({sx, sy, sz}));
                    box.low = {std::min(box.low.x, at.x), std::min(box.low.y, at.y), std::min(box.low.z, at.z)};
                    box.high = {std::max(box.high.x, at.x), std::max(box.high.y, at.y), std::max(box.high.z, at.z)};
                }
            }
        }
    }
    return box;
}

// Every part of a built model takes taps: each shape fills its object's unit box.
void AddPartColliders(const Engine::GameObject& model) {
    for (Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        renderer->GetGameObject().AddComponent<Engine::BoxCollider>();
    }
}

// Builds one level's model into its (empty) level object. Furniture grows
// and shrinks about the bottom middle of its model, so the level object
// stands there and the model is offset back; a wearable sits on the point
// of its figure that the model names.
void BuildLevelModel(Engine::World& world, const RoomContent& room, const RoomItemPlacement& placement,
                     const ResidentFigure* figure, Engine::GameObject& levelObject, int level) {
    const Engine::Model& model = room.ItemModel(placement, level);
    Engine::Transform& frame = levelObject.GetTransform();
    frame.SetLocalPosition(Engine::Vector3::Zero());
    Engine::GameObject& built = Engine::BuildModel(world, model, &frame);
    AddPartColliders(built);
    if (figure != nullptr) {
        const auto point = figure->attachmentPoints.find(model.attachTo);
        if (point != figure->attachmentPoints.end()) frame.SetLocalPosition(point->second);
        return;
    }
    const Engine::Transform* holder = frame.Parent();
    if (holder == nullptr) return;
    const Box box = BoundsOf(built, *holder);
    if (box.Empty()) return;
    const Engine::Vector3 pivot{(box.low.x + box.high.x) * 0.5f, box.low.y, (box.low.z + box.high.z) * 0.5f};
    frame.SetLocalPosition(pivot);
    built.GetTransform().SetLocalPosition(pivot * -1.0f);
}

struct ItemParts {
    Item* item = nullptr;
    Engine::GameObject* object = nullptr;
};

// The seven level models under one holder, all hidden until the item shows its level.
Engine::GameObject& BuildModels(Engine::World& world, const RoomContent& room, const RoomItemPlacement& placement,
                                const ResidentFigure* figure, Engine::Transform& item) {
    Engine::GameObject& models = world.CreateObject("Models", &item);
    for (int level = 0; level < kItemLevelCount; ++level) {
        Engine::GameObject& levelObject = world.CreateObject("Level_" + std::to_string(level), &models.GetTransform());
        BuildLevelModel(world, room, placement, figure, levelObject, level);
        levelObject.SetActive(false);
    }
    return models;
}

// The label and its handler; at a rewarded level its video icon hops.
ItemWorldCanvasHandler& BuildLabel(Engine::World& world, const RoomItemPlacement& placement, Engine::GameObject& object) {
    const RoomParts::ItemLabel label =
        RoomParts::BuildItemLabel(world, object.GetTransform(), placement.label, "ItemLabel_" + std::to_string(placement.id));
    label.videoIcon->AddComponent<JumpingLoopAnimation>().jump = kVideoIconHop;
    auto& canvas = object.AddComponent<ItemWorldCanvasHandler>();
    canvas.worldCanvasHolder = label.holder;
    canvas.starText = label.starText;
    canvas.starImage = label.starIcon;
    canvas.rwImage = label.videoIcon;
    return canvas;
}

// The item's rewarded upgrade ("ITEM{id}"), its availability spinner small on the label's video icon.
RewardedChoice& BuildRewardedUpgrade(Engine::World& world, const RoomItemPlacement& placement, Engine::GameObject& object,
                                     const ItemWorldCanvasHandler& canvas) {
    RewardedChoice& choice =
        AddRewardedChoice(world, object, canvas.rwImage->GetTransform(), "ITEM" + std::to_string(placement.id));
    if (RewardedVideoSpinner* spinner = choice.spinner.Get()) {
        spinner->GetTransform().SetLocalScale(Engine::Vector3::One() * kLabelSpinnerScale);
    }
    return choice;
}

// Furniture closes during the residents' upgrade mode and can be greyed out meanwhile.
void MakeFurniture(Engine::GameObject& object, Item& item) {
    object.AddComponent<ItemFurniture>().item = &item;
    object.AddComponent<Main::Scripts::Utilities::ColorSwitcher>().greyMaterial = Engine::Material("Grey", kGrey);
}

ItemParts BuildItem(Engine::World& world, const RoomContent& room, const RoomItemPlacement& placement,
                    const std::shared_ptr<ItemData>& data, Engine::Transform& parent, const ResidentFigure* figure) {
    Engine::GameObject& object = world.CreateObject("Item_" + std::to_string(placement.id), &parent);
    if (placement.isFurniture) {
        object.GetTransform().SetLocalPosition(placement.position);
        object.GetTransform().SetLocalEulerAngles(placement.rotation);
    }
    Engine::GameObject& models = BuildModels(world, room, placement, figure, object.GetTransform());
    auto& levels = object.AddComponent<ItemLevelHandler>();
    auto& stars = object.AddComponent<ItemStarHandler>();
    auto& events = object.AddComponent<ItemEventHandler>();
    auto& shapes = object.AddComponent<ItemModelHandler>();
    shapes.modelHolder = &models;
    ItemWorldCanvasHandler& canvas = BuildLabel(world, placement, object);
    events.rewardedChoice = &BuildRewardedUpgrade(world, placement, object, canvas);
    auto& taps = object.AddComponent<ItemOnClicked>();
    // Created last, so that its start-up finds the handlers it reads.
    auto& item = object.AddComponent<Item>();
    item.itemData = data;
    item.setUnclickableOnStart = !placement.isFurniture;
    item.itemLevelHandler = &levels;
    item.itemStarHandler = &stars;
    item.itemEventHandler = &events;
    item.itemModelHandler = &shapes;
    item.itemWorldCanvasHandler = &canvas;
    levels.item = &item;
    stars.item = &item;
    events.item = &item;
    shapes.item = &item;
    canvas.item = &item;
    taps.item = &item;
    if (placement.isFurniture) MakeFurniture(object, item);
    return {&item, &object};
}

// The floor slides its coverings out and in; the wall rises away and the new one rises into place.
void UseOwnAnimation(Engine::GameObject& object, ItemType type) {
    auto* models = object.GetComponent<ItemModelHandler>();
    if (models == nullptr) return;
    ItemAnimationBase* own = nullptr;
    if (type == ItemType::Floor) own = &object.AddComponent<FloorAnimation>();
    if (type == ItemType::Wall) own = &object.AddComponent<MoveUpAnimation>();
    if (own == nullptr) return;
    models->itemAnimationBase.assign(kItemLevelCount, own);
}

} // namespace

RoomView BuildRoomView(Engine::World& world, const RoomContent& room,
                       const std::vector<std::shared_ptr<ItemData>>& items) {
    RoomView view;
    Engine::GameObject& root = world.CreateObject("Room");
    view.root = &root;
    (void)Engine::BuildModel(world, room.Shell(), &root.GetTransform());
    for (const FigurePlacement& placement : room.figures) {
        const ResidentFigure* figure = room.Resident(placement.resident);
        if (figure == nullptr || view.figures.contains(figure->name)) continue;
        Engine::GameObject& body = RoomParts::BuildStandInFigure(world, room, placement, *figure);
        body.GetTransform().SetParent(&root.GetTransform(), false);
        view.figures.emplace(figure->name, &body);
    }
    for (const RoomItemPlacement& placement : room.items) {
        const auto id = static_cast<std::size_t>(placement.id);
        if (id >= items.size() || !items[id]) continue;
        Engine::Transform* parent = &root.GetTransform();
        const ResidentFigure* figure = nullptr;
        if (!placement.isFurniture) {
            const auto standing = view.figures.find(placement.resident);
            // A resident the room does not show has nobody to wear its items.
            if (standing == view.figures.end()) continue;
            parent = &standing->second->GetTransform();
            figure = room.Resident(placement.resident);
        }
        const ItemParts parts = BuildItem(world, room, placement, items[id], *parent, figure);
        UseOwnAnimation(*parts.object, static_cast<ItemType>(placement.id));
        view.items[id] = parts.item;
    }
    Engine::GameObject& taps = world.CreateObject("ItemInputManager", &root.GetTransform());
    view.input = &taps.AddComponent<ItemInputManager>();
    view.bonus = &taps.AddComponent<ItemBonusRelationshipManager>();
    view.raycaster = &taps.AddComponent<Raycaster>();
    for (Item* item : view.items) {
        if (item == nullptr) continue;
        if (auto* clicked = item->GetGameObject().GetComponent<ItemOnClicked>()) clicked->inputManager = view.input;
        if (ItemEventHandler* events = item->itemEventHandler.Get()) {
            events->inputManager = view.input;
            events->bonusRelationship = view.bonus;
        }
    }
    return view;
}

} // namespace Main::Scripts::Room
