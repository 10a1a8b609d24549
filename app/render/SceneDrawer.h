#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Icons.h"
#include "app/render/LinePainter.h"
#include "app/render/PaintersOrder.h"
#include "app/render/Placement.h"
#include "app/render/Shading.h"

#include "engine/math/Color.h"
#include "engine/ui/MeshFilter.h"

#include <vector>

namespace Engine {
class GameObject;
class LineRenderer;
class Material;
class ParticleEffect;
class Transform;
class World;
} // namespace Engine

namespace App {

// Paints the loaded scenes (the active one and the persistent one) as a
// camera sees them: the table with the soft shadows of everything above it,
// the solids back to front, then particle bursts. Objects under a canvas
// belong to the interface and are left to the interface painter. The lists
// are kept between frames, so a steady frame allocates nothing.
class SceneDrawer {
public:
    // Shades with the first directional light in the scenes, or without one
    // with a default light from above and behind the player.
    void Paint(Engine::World& world, const CameraView& view, DrawList& list);
    // Only the lines and particle bursts, for a scene whose solids another drawer draws.
    void PaintEffects(Engine::World& world, const CameraView& view, DrawList& list);

private:
    enum class Look : std::uint8_t { Primitive, Card, Sphere, Pin, Table };
    struct Solid {
        Placement placement;
        Engine::Color color;
        const Engine::Material* material = nullptr;
        Engine::PrimitiveShape shape = Engine::PrimitiveShape::Cube;
        Look look = Look::Primitive;
        CardTheme theme = CardTheme::None;
        bool castsShadow = true;
    };
    struct Burst {
        Placement placement;
        const Engine::ParticleEffect* effect = nullptr;
    };

    void CollectAll(Engine::World& world);
    void Consider(const Engine::GameObject& object, const Placement& placement);
    void AddSolid(const Engine::GameObject& object, const Placement& placement);
    [[nodiscard]] bool Measure(const Solid& solid, const CameraView& view, DepthItem& item) const;
    [[nodiscard]] int ChooseReceiver() const;
    void PaintSolid(const Solid& solid, const CameraView& view, DrawList& list) const;
    void PaintShadows(int receiver, float height, const CameraView& view, DrawList& list) const;
    void PaintLines(const CameraView& view, DrawList& list);
    void PaintBursts(const CameraView& view, DrawList& list) const;

    std::vector<Solid> solids;
    std::vector<Solid> visible;
    std::vector<DepthItem> depthItems;
    std::vector<int> order;
    std::vector<Burst> bursts;
    std::vector<const Engine::LineRenderer*> lines;
    PaintersOrder sorter;
    LinePainter linePainter;
    SceneLight light;
    bool lightFound = false;
    bool effectsOnly = false;
};

} // namespace App
