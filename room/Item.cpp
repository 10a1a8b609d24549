/*
 * Puts a room item into one of three states: open for taps, closed, or finished at the top level.
 * OnEnable refreshes the handlers, then Start picks the state from the level and
 * setUnclickableOnStart. Each state sets canClickable, the label and the visible model together,
 * so use these methods rather than SetCanClickable when all three must change.
 */
#include "room/Item.h"

#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"

namespace Main::Scripts::Room {

void Item::OnEnable() {
    ItemModelHandler* models = itemModelHandler.Get();
    if (models != nullptr) models->GetModels();
    if (ItemLevelHandler* level = itemLevelHandler.Get()) level->SetLevelValues();
    if (ItemStarHandler* stars = itemStarHandler.Get()) stars->SetStarValues();
    if (ItemWorldCanvasHandler* label = itemWorldCanvasHandler.Get()) label->SetItemCanvas();
}

void Item::Start() {
    ItemLevelHandler* level = itemLevelHandler.Get();
    // The top level is tested first, so it wins over setUnclickableOnStart.
    if (level != nullptr && level->IsItemLevelMax()) {
        LevelMaxClickable();
    } else if (setUnclickableOnStart) {
        CloseClickable();
    } else {
        OpenClickable();
    }
}

void Item::ShowLevelModel(int level) const {
    ItemModelHandler* models = itemModelHandler.Get();
    if (models == nullptr) return;
    models->InstantlyOpenRelatedModel(level);
    models->InstantlyOpenSecondaryModel(level);
}

void Item::LevelMaxClickable() {
    canClickable = false;
    if (ItemWorldCanvasHandler* label = itemWorldCanvasHandler.Get()) label->InstantlyCloseItemCanvas();
    ShowLevelModel(ItemLevelHandler::MaxLevel);
}

void Item::CloseClickable() {
    canClickable = false;
    if (ItemWorldCanvasHandler* label = itemWorldCanvasHandler.Get()) label->InstantlyCloseItemCanvas();
    // Without a level handler there is no level to show, so the models stay as they are.
    if (ItemLevelHandler* level = itemLevelHandler.Get()) ShowLevelModel(level->CurrentLevel());
}

void Item::OpenClickable() {
    ItemLevelHandler* level = itemLevelHandler.Get();
    // A missing level handler counts as the top level, which also keeps the CurrentLevel call
    // below from using a null pointer.
    if (level == nullptr || level->IsItemLevelMax()) {
        LevelMaxClickable();
        return;
    }
    canClickable = true;
    if (ItemWorldCanvasHandler* label = itemWorldCanvasHandler.Get()) label->InstantlyOpenItemCanvas();
    ShowLevelModel(level->CurrentLevel());
}

} // namespace Main::Scripts::Room
