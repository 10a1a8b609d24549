#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class ScrollView;
} // namespace Engine

namespace ProgressionMap {

class NodesHolder;

// Scrolls the map: an invisible vertical scroll view takes the player's
// drags, and every frame the map camera rig stands at the depth its
// position gives, from camMinLimitZ at 0 to camMaxLimitZ at 1. It starts a
// little before the first node not yet unlocked.
class CameraScroller final : public Engine::Component {
public:
    // How far before the reference node the scroll starts, as a share of the path.
    static constexpr float kStartLead = 0.05f;

    Engine::Ref<Engine::ScrollView> scrollRect;
    // The map camera rig's object, whose depth the scroll sets.
    Engine::Ref<Engine::GameObject> adventureVirtualCam;
    float camMinLimitZ = 0.0f;
    float camMaxLimitZ = 0.0f;
    Engine::Ref<NodesHolder> nodesHolder;

    // Where along the nodes' depth the reference object stands, 0..1: the
    // final node once it is ready, else the first node not yet unlocked
    // (the final node when every node is unlocked). 0 for a map without depth.
    [[nodiscard]] static float FindCameraPosAccordingToLastUnlockedNode(const NodesHolder& holder);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine PlaceAtStart();
    void FollowScroll();
};

} // namespace ProgressionMap
