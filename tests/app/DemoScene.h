#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App::Testing {

// A small table scene for the renderer: a tilted camera over a felt table,
// a light, a deck of three cards (the top one lifted), a themed card, a
// pin, and a canvas with a label, a panel, a half-filled ring and a button.
struct DemoScene {
    explicit DemoScene(Engine::World& world);

    // The paint colours of the cards.
    static constexpr Engine::Color kRed{0.86f, 0.24f, 0.24f, 1.0f};
    static constexpr Engine::Color kGreen{0.20f, 0.70f, 0.35f, 1.0f};
    static constexpr Engine::Color kBlue{0.22f, 0.42f, 0.86f, 1.0f};
    static constexpr Engine::Color kGold{0.95f, 0.72f, 0.20f, 1.0f};

    Engine::Camera* camera = nullptr;
    Engine::GameObject* table = nullptr;
    // Bottom to top; the blue one is lifted.
    Engine::GameObject* red = nullptr;
    Engine::GameObject* green = nullptr;
    Engine::GameObject* blue = nullptr;
    Engine::GameObject* sock = nullptr;
    Engine::Text* title = nullptr;
    Engine::Image* ring = nullptr;
};

} // namespace App::Testing
