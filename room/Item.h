#pragma once

#include "room/ItemData.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Main::Scripts::Room {

class ItemEventHandler;
class ItemLevelHandler;
class ItemModelHandler;
class ItemStarHandler;
class ItemWorldCanvasHandler;

// A room item: furniture, or something a resident wears. It climbs from
// level 0 to 6, each level bought with stars spent into it (or, at a
// rewarded level, with a video); its handlers, on the same object, keep
// the level and the stars still needed, run the spending and the upgrade,
// and show the models and the label.
//
// It starts by reading its saved level and stars and showing the label;
// then it opens itself for taps, unless it is at the top level or starts
// closed (a resident's item, opened only while its resident is dressed).
class Item final : public Engine::Component {
public:
    // The item's asset: id, kind, upgrade table. Shared for the run.
    std::shared_ptr<const ItemData> itemData;
    Engine::Ref<ItemStarHandler> itemStarHandler;
    Engine::Ref<ItemModelHandler> itemModelHandler;
    Engine::Ref<ItemLevelHandler> itemLevelHandler;
    Engine::Ref<ItemEventHandler> itemEventHandler;
    Engine::Ref<ItemWorldCanvasHandler> itemWorldCanvasHandler;
    // Set in the scene: the item starts not clickable.
    bool setUnclickableOnStart = false;

    // The item accepts taps.
    [[nodiscard]] bool CanClickable() const noexcept { return canClickable; }
    void SetCanClickable(bool value) noexcept { canClickable = value; }
    // The item's next upgrade is bought with a rewarded video.
    [[nodiscard]] bool IsRw() const noexcept { return isRw; }
    void SetIsRw(bool value) noexcept { isRw = value; }
    // The tutorial has locked this item: every tap is ignored.
    [[nodiscard]] bool IsFtue() const noexcept { return isFtue; }
    void SetIsFtue(bool value) noexcept { isFtue = value; }

    // The item's id, -1 without data.
    [[nodiscard]] int Id() const noexcept { return itemData ? itemData->id : -1; }

    // Top level: no taps, no label, the top level's model (and its secondary model).
    void LevelMaxClickable();
    // No taps, no label, the current level's model.
    void CloseClickable();
    // Taps and the label with the current level's model; at the top level as LevelMaxClickable.
    void OpenClickable();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowLevelModel(int level) const;

    bool canClickable = false;
    bool isRw = false;
    bool isFtue = false;
};

} // namespace Main::Scripts::Room
