/*
 * Turns the scroll view's position into the depth of the map camera rig. At the start a routine
 * works out how far along the nodes the player has come and sets the scroll there, then sets it
 * again a frame later. From then on the scroll position is the one source of truth: each update
 * reads it and moves the rig.
 */
#include "map/CameraScroller.h"

#include "map/FinalNode.h"
#include "map/Node.h"
#include "map/NodesHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollView.h"
#include "shell/NodePrefKeys.h"

#include <algorithm>

namespace ProgressionMap {

namespace {
float DepthOf(const Engine::Component& component) { return component.GetTransform().Position().z; }
} // namespace

float CameraScroller::FindCameraPosAccordingToLastUnlockedNode(const NodesHolder& holder) {
    const Node* first = holder.NodeAt(0);
    const Node* last = holder.NodeAt(holder.NodeCount() - 1);
    if (first == nullptr || last == nullptr) return 0.0f;
    const float a = DepthOf(*first);
    const float b = DepthOf(*last);
    // Equal depths would divide by zero below.
    if (a == b) return 0.0f;
    // The reference is the first node not yet unlocked; with every node
    // unlocked there is none, and the final node after them takes its place.
    const Engine::Component* reference = holder.finalNode.Get();
    if (!NodePrefKeys::FinalNodeReady()) {
        // NodeAt counts from 0, so a saved value of 7 picks the eighth node.
        if (const Node* next = holder.NodeAt(NodePrefKeys::LastUnlockedNode())) reference = next;
    }
    if (reference == nullptr) return 0.0f;
    // With nodes from depth 10 to 50, a reference at 20 gives 0.25; one beyond the last node is
    // clamped to 1.
    return std::clamp((DepthOf(*reference) - a) / (b - a), 0.0f, 1.0f);
}

void CameraScroller::Start() { StartRoutine(PlaceAtStart()); }

Engine::Routine CameraScroller::PlaceAtStart() {
    const NodesHolder* holder = nodesHolder.Get();
    // The lead comes off after the clamp, so 0.25 becomes 0.20 and 0 becomes -0.05.
    const float position = (holder != nullptr ? FindCameraPosAccordingToLastUnlockedNode(*holder) : 0.0f) - kStartLead;
    if (Engine::ScrollView* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(position);
    // Once more after the first frame, when the scroll view has laid itself out.
    co_await Engine::NextFrame{};
    if (Engine::ScrollView* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(position);
}

void CameraScroller::Update() { FollowScroll(); }

void CameraScroller::FollowScroll() {
    const Engine::ScrollView* scroll = scrollRect.Get();
    Engine::GameObject* rigObject = adventureVirtualCam.Get();
    if (scroll == nullptr || rigObject == nullptr) return;
    Engine::Transform* rig = &rigObject->GetTransform();
    const float p = scroll->VerticalNormalizedPosition();
    Engine::Vector3 place = rig->LocalPosition();
    // Limits of 0 and 100 turn position 0.25 into depth 25. The position is not clamped here, so
    // -0.05 gives -5.
    place.z = camMinLimitZ + (camMaxLimitZ - camMinLimitZ) * p;
    rig->SetLocalPosition(place);
}

} // namespace ProgressionMap
