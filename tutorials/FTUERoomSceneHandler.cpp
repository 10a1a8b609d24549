/*
 * Takes a due room tutorial from waiting, through the couch, to the play button. Start launches a
 * routine that holds back while the map shows and then calls Begin once, which chooses between
 * doing nothing, going straight to the play button, giving up and teaching the couch. While the
 * couch is taught, control comes back through the event its handler raises when an upgrade ends.
 * The `step` field records the stage for the queries in the header, and the saved flag decides
 * whether a later visit starts here again.
 */
#include "tutorials/FTUERoomSceneHandler.h"

#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/BouncyButton.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"
#include "map/ProgressionMapManager.h"
#include "puzzle/ColorSwitcher.h"
#include "room/Item.h"
#include "room/ItemEventHandler.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"
#include "shell/PlayerPrefKeys.h"
#include "tutorials/FtueHandlerUI.h"

namespace Main::Scripts::FTUE {

using Room::Item;

namespace {

// What a tap reaches on the item: its label.
const Engine::GameObject* TapTarget(const Item& item) {
    const Room::ItemWorldCanvasHandler* label = item.itemWorldCanvasHandler.Get();
    // A null result is allowed: PointFinger then stores no target and the finger shows where it
    // already stands.
    return label != nullptr ? label->worldCanvasHolder.Get() : nullptr;
}

void Lock(Item& item, Kiln::UI::AdventureUI* screen) {
    item.SetIsFtue(true);
    if (auto* label = item.itemWorldCanvasHandler.Get()) label->InstantlyCloseItemCanvas();
    if (auto* colours = item.GetGameObject().GetComponent<Utilities::ColorSwitcher>()) colours->SetMaterialColorToGray();
    if (screen == nullptr) return;
    if (Engine::GameObject* upgrade = screen->upgradeUI.Get()) upgrade->SetActive(false);
}

// Undoes Lock for one item, except for the upgrade panel, which Lock switches off and nothing here
// switches on again.
void Free(Item& item) {
    item.SetIsFtue(false);
    // Only an item open for taps had a label: one at the top level or
    // closed (a resident's item) keeps its label away.
    if (item.CanClickable()) {
        if (auto* label = item.itemWorldCanvasHandler.Get()) label->InstantlyOpenItemCanvas();
    }
    if (auto* colours = item.GetGameObject().GetComponent<Utilities::ColorSwitcher>()) colours->SetMaterialColorToBack();
}

} // namespace

void FTUERoomSceneHandler::Start() { beginning = StartRoutine(BeginInTheRoom()); }

// The subscribed callback captures `this`, so it must not outlive the handler's active time.
void FTUERoomSceneHandler::OnDisable() { couchUpgraded.Reset(); }

// The items open themselves for taps in their own start; the lock comes
// after, and on the map it waits until the room is on screen.
Engine::Routine FTUERoomSceneHandler::BeginInTheRoom() {
    // The flag is read again on every pass, so when no tutorial is due the wait ends at once, even
    // on the map, and Begin sets the step to Off.
    co_await Engine::NextFrame{};
    while (PlayerPrefKeys::IsRoomFTUE() == 1 && MapShown()) co_await Engine::NextFrame{};
    Begin();
}

bool FTUERoomSceneHandler::MapShown() const {
    const ProgressionMap::ProgressionMapManager* manager = progression.Get();
    // With no manager wired this is false, so the routine goes on after its first frame.
    return manager != nullptr && manager->ShowsMap();
}

void FTUERoomSceneHandler::Begin() {
    if (PlayerPrefKeys::IsRoomFTUE() != 1) {
        step = Step::Off;
        return;
    }
    // Must come before the payment check. A couch already at level 1 whose star is spent could
    // fail CouchTeachable, and LetGo would then skip the finger on the play button.
    if (CouchTaught()) {
        CouchUpgraded();
        return;
    }
    // Also guards TeachCouch, which uses the couch and its event handler without testing them for
    // null.
    if (!CouchTeachable()) {
        LetGo();
        return;
    }
    TeachCouch();
}

// The play button stays away while the tutorial is due, so a tutorial that
// cannot be taught must be let go, or the room would have no way out.
void FTUERoomSceneHandler::LetGo() {
    // Reached before anything is locked, so there are no items to free.
    step = Step::Off;
    PlayerPrefKeys::SetIsRoomFTUE(0);
    if (Kiln::UI::AdventureUI* screen = adventureUI.Get()) screen->OpenPlayButton(0.0f);
}

bool FTUERoomSceneHandler::CouchTaught() const {
    Item* couch = couchItem.Get();
    Room::ItemLevelHandler* levels = couch != nullptr ? couch->itemLevelHandler.Get() : nullptr;
    return levels != nullptr && levels->CurrentLevel() > 0;
}

bool FTUERoomSceneHandler::CouchTeachable() const {
    const Item* couch = couchItem.Get();
    if (couch == nullptr || couch->itemEventHandler.Get() == nullptr) return false;
    // IsRw skips the star check. Otherwise the level must be paid already or the player must hold
    // enough stars: one star required, none held and nothing paid gives false, and Begin lets the
    // tutorial go.
    if (couch->IsRw()) return true;
    const Room::ItemStarHandler* stars = couch->itemStarHandler.Get();
    return stars != nullptr && (stars->IsPaid() || Kiln::Economy::GameEconomy::HasPlayerEnoughStar(stars->RequiredStar()));
}

void FTUERoomSceneHandler::TeachCouch() {
    Item* couch = couchItem.Get();
    couchUpgraded = couch->itemEventHandler->OnItemUpgradedEnd.Subscribe([this] { CouchUpgraded(); });
    step = Step::Couch;
    SetItemsClickable(false);
    if (Kiln::UI::AdventureUI* screen = adventureUI.Get()) screen->ClosePlayButton();
    FtueHandlerUI* fingers = Fingers();
    if (fingers == nullptr) return;
    // The target is set before the finger is shown, because SetFinger moves a shown finger onto
    // the target it already has.
    fingers->PointFinger(FtueFingerType::roomCouch, TapTarget(*couch));
    fingers->SetFinger(FtueFingerType::roomCouch, true);
    fingers->SetText(FtueTextType::roomCouch, true);
}

// Runs either as the upgrade callback or directly from Begin, when the couch was upgraded on an
// earlier visit. In the second case there is no subscription and no item was locked, so the reset
// and the freeing must tolerate that.
void FTUERoomSceneHandler::CouchUpgraded() {
    // Makes the callback one-shot: a later couch upgrade in the same visit does not bring the
    // finger back.
    couchUpgraded.Reset();
    step = Step::PlayButton;
    // Saved before the interface is touched, so the tutorial counts as done even when the fingers
    // or the screen are not wired.
    PlayerPrefKeys::SetIsRoomFTUE(0);
    Kiln::UI::AdventureUI* screen = adventureUI.Get();
    if (FtueHandlerUI* fingers = Fingers()) {
        fingers->SetText(FtueTextType::roomCouch, false);
        fingers->SetFinger(FtueFingerType::roomCouch, false);
        const Kiln::UI::BouncyButton* play = screen != nullptr ? screen->playButton.Get() : nullptr;
        fingers->PointFinger(FtueFingerType::playBtn, play != nullptr ? &play->GetGameObject() : nullptr);
        fingers->SetFinger(FtueFingerType::playBtn, true);
    }
    if (screen != nullptr) screen->OpenPlayButton(0.0f);
    SetItemsClickable(true);
}

void FTUERoomSceneHandler::SetItemsClickable(bool value) {
    Kiln::UI::AdventureUI* screen = adventureUI.Get();
    for (const Engine::Ref<Item>& entry : items) {
        Item* item = entry.Get();
        if (item == nullptr) continue;
        if (value) {
            Free(*item);
        } else {
            Lock(*item, screen);
        }
    }
}

FtueHandlerUI* FTUERoomSceneHandler::Fingers() const {
    Kiln::UI::UIManager* root = ui.Get();
    return root != nullptr ? root->FtueHandlerUI() : nullptr;
}

} // namespace Main::Scripts::FTUE
