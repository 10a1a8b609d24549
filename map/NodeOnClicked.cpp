/*
 * Passes a released touch on to the node's handler as a click event, after kClickDelay and only if
 * nothing holds touches back at the moment of release.
 */
#include "map/NodeOnClicked.h"

#include "map/AdventureUI.h"
#include "map/NodeStateHandler.h"

#include "engine/core/Log.h"
#include "framework/UIManager.h"
#include "shell/Helper.h"

namespace ProgressionMap {

bool NodeOnClicked::TouchesHeldBack() const {
    const Kiln::UI::AdventureUI* screen = adventureUI.Get();
    const Kiln::UI::UIManager* root = uiManager.Get();
    // An unset or gone reference holds nothing back.
    return (screen != nullptr && !screen->CanTweenable()) || (root != nullptr && root->promptOpen);
}

void NodeOnClicked::OnTouchReleased() {
    Engine::Log::Info("Mouse Down");
    if (TouchesHeldBack()) return;
    Kiln::Utilities::Helper::InvokeAction(
        *this,
        [this] {
            // Looked up when the delay ends, since the handler may be gone by then.
            if (NodeStateHandler* handler = nodeStateHandler.Get()) handler->NodeOnClicked.Invoke();
        },
        kClickDelay);
}

} // namespace ProgressionMap
