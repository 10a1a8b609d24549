/*
 * Keeps an item's label in step with its state: SetItemCanvas picks the icon and the text, and
 * starts the closing shrink once an item at the top has nothing left to pay. Opening, closing and
 * punching all work on the same holder, whose tweens share one id, so each of them first ends what
 * is still running there.
 */
#include "room/ItemWorldCanvasHandler.h"

#include "room/Item.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemStarHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

namespace Main::Scripts::Room {

namespace {
// Must differ from the -1 that shownCount starts with, or the first "FREE" would count as
// unchanged.
constexpr int FreeShown = -2;
} // namespace

void ItemWorldCanvasHandler::SetItemCanvas() {
    Item* owner = item.Get();
    if (owner == nullptr) return;
    const bool rewarded = owner->IsRw();
    if (Engine::GameObject* star = starImage.Get()) star->SetActive(!rewarded);
    if (Engine::GameObject* video = rwImage.Get()) video->SetActive(rewarded);
    if (rewarded) {
        ShowCount(FreeShown);
        return;
    }
    const ItemStarHandler* stars = owner->itemStarHandler.Get();
    ShowCount(stars != nullptr ? stars->ShownRequiredStar() : 0);
    ItemLevelHandler* level = owner->itemLevelHandler.Get();
    const bool atTop = level != nullptr && level->IsItemLevelMax();
    // Without a star handler nothing can be owed, so the top level alone closes the label.
    if (atTop && (stars == nullptr || stars->RequiredStar() <= 0)) WithAnimationCloseItemCanvas();
}

void ItemWorldCanvasHandler::ShowCount(int count) {
    if (count == shownCount) return;
    shownCount = count;
    Engine::Text* text = starText.Get();
    if (text == nullptr) return;
    text->SetText(count == FreeShown ? std::string("FREE") : std::to_string(count));
}

void ItemWorldCanvasHandler::InstantlyOpenItemCanvas() {
    Engine::GameObject* holder = worldCanvasHolder.Get();
    if (holder == nullptr) return;
    // A closing shrink left running would scale the reopened label down again and then hide it.
    Engine::Tweens::Kill(Engine::TweenId(holder->GetTransform()));
    // An animated close ends at scale 0, so activating the holder alone would show nothing.
    holder->GetTransform().SetLocalScale(Engine::Vector3::One());
    holder->SetActive(true);
}

void ItemWorldCanvasHandler::InstantlyCloseItemCanvas() {
    Engine::GameObject* holder = worldCanvasHolder.Get();
    if (holder == nullptr) return;
    Engine::Tweens::Kill(Engine::TweenId(holder->GetTransform()));
    holder->SetActive(false);
}

void ItemWorldCanvasHandler::WithAnimationCloseItemCanvas() {
    Engine::GameObject* holder = worldCanvasHolder.Get();
    // A label already hidden stays as it is, so repeated SetItemCanvas calls at the top start no
    // new shrink.
    if (holder == nullptr || !holder->ActiveSelf()) return;
    Engine::Transform& transform = holder->GetTransform();
    Engine::Tweens::Kill(Engine::TweenId(transform));
    // The tween outlives this call, so it keeps a Ref and checks at the end that the holder still
    // exists.
    const Engine::Ref<Engine::GameObject> closing = holder;
    Engine::Tweens::Scale(transform, 0.0f, CloseSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetId(Engine::TweenId(transform))
        .OnComplete([closing] {
            if (Engine::GameObject* closed = closing.Get()) closed->SetActive(false);
        });
}

void ItemWorldCanvasHandler::WorldCanvasAnimation() {
    Engine::GameObject* holder = worldCanvasHolder.Get();
    if (holder == nullptr) return;
    Engine::Transform& transform = holder->GetTransform();
    // A punch still running ends first, so the label never stays dipped.
    Engine::Tweens::Complete(Engine::TweenId(transform));
    // Dips from 1 to 0.8 and back, 0.18 seconds in all.
    Engine::Tweens::Sequence()
        .Append(Engine::Tweens::Scale(transform, PunchScale, PunchSeconds).SetEase(Engine::Ease::Linear))
        .Append(Engine::Tweens::Scale(transform, 1.0f, PunchSeconds).SetEase(Engine::Ease::Linear))
        .SetId(Engine::TweenId(transform));
}

Engine::Transform* ItemWorldCanvasHandler::GetIconTransform() const {
    Engine::Text* text = starText.Get();
    return text != nullptr ? &text->GetTransform() : nullptr;
}

} // namespace Main::Scripts::Room
