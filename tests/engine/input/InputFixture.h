#pragma once

#include "engine/core/World.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Selectable.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {

// A reference-sized screen with a main camera at the origin looking along
// +z, an interface canvas over it, and helpers to place cards and buttons.
class InputScene : public ::testing::Test {
protected:
    World world;
    Input& input = world.System<Input>();
    Screen& screen = world.System<Screen>();
    Camera& camera = MakeCamera();
    Canvas& canvas = CreateCanvas(world, "Interface");

    Vector2 Centre() const { return screen.Size() * 0.5f; }

    // A card lying across the view at the given position.
    GameObject& Card(const std::string& name, const Vector3& position) {
        GameObject& card = world.CreateObject(name);
        card.GetTransform().SetPosition(position);
        card.AddComponent<BoxCollider>(Vector3{1.0f, 1.5f, 0.1f});
        card.AddComponent<Selectable>();
        return card;
    }

    // An image of the given size at a canvas point, under the given parent (the canvas by default).
    GameObject& Panel(const std::string& name, Vector2 size, Vector2 at = {}, Transform* parent = nullptr) {
        RectTransform& rect = CreateElement(world, name, parent != nullptr ? *parent : canvas.GetTransform(), size);
        rect.SetAnchoredPosition(at);
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject();
    }

    // Records the press events an element receives, by name.
    void Record(GameObject& element, std::vector<std::string>& journal) {
        PointerEvents& events = PointerEvents::On(element);
        const std::string name = element.Name();
        subscriptions.push_back(events.PointerDown.Subscribe([&journal, name](const PointerEventData&) { journal.push_back(name + ".down"); }));
        subscriptions.push_back(events.PointerUp.Subscribe([&journal, name](const PointerEventData&) { journal.push_back(name + ".up"); }));
        subscriptions.push_back(events.Click.Subscribe([&journal, name](const PointerEventData&) { journal.push_back(name + ".click"); }));
    }

    // Runs frames until the queued input has been handled.
    void Settle() {
        for (int i = 0; i < 100 && input.HasQueuedInput(); ++i) world.Step();
    }
    void Tap(Vector2 point) {
        input.TapAt(point);
        Settle();
    }

    std::vector<Subscription> subscriptions;

private:
    Camera& MakeCamera() {
        GameObject& object = world.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<Camera>();
    }
};

} // namespace Engine
