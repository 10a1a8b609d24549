/*
 * Sets a note beside a room item, facing the camera, then lets it rise and fade for one second and
 * destroys it. DoAnim calls Place first, because the rise starts from the placed position and
 * follows the note's own up direction after the turn. Out-of-stars notes share canOutOfStars on
 * the gate: one lowers it as it starts and raises it when its move completes, while completed
 * notes neither read nor change it.
 */
#include "rewards/OutOfStarsText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"

void OutOfStarsText::Place(const Engine::Vector3& worldPos, bool isFurniture) {
    Engine::Transform& note = GetTransform();
    const float aside = isFurniture ? 0.3f : 0.1f;
    note.SetPosition(worldPos + Engine::Vector3::Up() * 0.2f - Engine::Vector3::Right() * aside);
    const Engine::Camera* eye = Engine::Camera::Main(GetWorld());
    if (eye == nullptr) return;
    const Engine::Vector3 away = note.Position() - eye->GetTransform().Position();
    // The limit is a squared length, so it means a distance of 0.0001; nearer than that there is
    // no usable direction and the note keeps its rotation.
    if (away.SqrMagnitude() < 1e-8f) return;
    note.SetRotation(Engine::Quaternion::LookRotation(away));
    // Forward points away from the camera, so subtracting it brings the note nearer.
    note.SetPosition(note.Position() - note.Forward() * TowardsCamera);
}

void OutOfStarsText::DoAnim(const Engine::Vector3& worldPos, bool isFurniture, bool isCompleted) {
    Place(worldPos, isFurniture);
    OutOfStarsGate* shared = gate.Get();
    if (!isCompleted && shared != nullptr) {
        if (!shared->canOutOfStars) {
            // Another note floats; this one would only stand in the way.
            GetWorld().Destroy(GetGameObject(), FloatSeconds);
            return;
        }
        shared->canOutOfStars = false;
    }
    Engine::GameObject& note = GetGameObject();
    // The whole note fades, its pill with its words.
    Engine::CanvasGroup* group = note.GetComponent<Engine::CanvasGroup>();
    if (group == nullptr) group = &note.AddComponent<Engine::CanvasGroup>();
    Engine::Tweens::To([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f, FloatSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetTarget(note);
    Engine::Transform& moved = GetTransform();
    const Engine::Ref<OutOfStarsGate> held = gate;
    // Note and gate are held by Ref and checked at the end, as either may be gone by then.
    const Engine::Ref<Engine::GameObject> self = &note;
    Engine::Tweens::Move(moved, moved.Position() + moved.Up() * RiseUnits, FloatSeconds)
        .SetEase(Engine::Ease::InBack)
        .SetTarget(note)
        .OnComplete([held, self, isCompleted] {
            if (OutOfStarsGate* open = held.Get(); open != nullptr && !isCompleted) open->canOutOfStars = true;
            if (Engine::GameObject* gone = self.Get()) gone->GetWorld().Destroy(*gone);
        });
}
