#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
} // namespace Engine

namespace Main::Scripts::Room {

class Item;

// An item's floating label: a star and the stars still needed, or "FREE"
// and a video icon at a rewarded level.
class ItemWorldCanvasHandler final : public Engine::Component {
public:
    // Seconds of the label's closing shrink.
    static constexpr float CloseSeconds = 0.3f;
    // The punch after a payment: the size it dips to, and each half's seconds.
    static constexpr float PunchScale = 0.8f;
    static constexpr float PunchSeconds = 0.09f;

    Engine::Ref<Item> item;
    Engine::Ref<Engine::GameObject> worldCanvasHolder;
    Engine::Ref<Engine::Text> starText;
    Engine::Ref<Engine::GameObject> starImage;
    Engine::Ref<Engine::GameObject> rwImage;

    // The label's content from the item's state.
    void SetItemCanvas();
    void InstantlyOpenItemCanvas();
    void InstantlyCloseItemCanvas();
    // Shrinks the label away, then hides it.
    void WithAnimationCloseItemCanvas();
    // The punch after a payment; one still running is finished first.
    void WorldCanvasAnimation();
    // Where star icons fly to and hints appear: the text's transform (nullptr without one).
    [[nodiscard]] Engine::Transform* GetIconTransform() const;

private:
    void ShowCount(int count);

    // What the text shows now, so that an unchanged count is not written again.
    int shownCount = -1;
};

} // namespace Main::Scripts::Room
