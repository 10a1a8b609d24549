#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Icons.h"
#include "app/render/LinePainter.h"
#include "app/render/PaintersOrder.h"
#include "app/render/Placement.h"
#include "app/render/Shading.h"
#include "app/render/SolidPainter.h"

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshFilter.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
class LineRenderer;
class Material;
class ParticleEffect;
class Selectable;
class Transform;
class TouchSelection;
class World;
} // namespace Engine

namespace App {

// Paints the loaded scenes (the active one and the persistent one) as a
// camera sees them: the table with the soft shadows of everything above it,
// the solids back to front, then particle bursts. Objects under a canvas
// belong to the interface and are left to the interface painter. A solid
// painted with the same placement, colour, look and marks, through the same
// eye and light, as last time is not worked out again: its triangles are
// kept and added as they were. The lists are kept between frames, so a
// steady frame allocates nothing.
//
// What a card shows beyond its paint, and how the game asks for it:
// - Selected: a card whose object (or its parent) is Selectable and is in the
//   scene's touch selection gets a bright outline, which widens as the card
//   rises during its first half unit of lift, and a shadow thrown further
//   and softer the higher it is lifted. Nothing to set: selecting the card
//   is the request.
// - Step mark: the float "_StepMark" on the card renderer's material, set
//   to the card's hue step (0, 1, 2, ...), prints step + 1 as a numeral on a
//   small badge in both far corners of the face; a negative value or no
//   such float shows none. The game sets it on every card while the
//   "StepMarks" setting is on and to -1 when it is turned off.
// - Completed deck's shine: the float "_Shine" on the card's material, run
//   from 0 to 1 (a tween of about 0.4 s, a little later on each card up the
//   deck) sweeps a diagonal band of light across the face; values outside
//   0 .. 1 show nothing, so the game leaves it at 1 when the sweep is done.
class SceneDrawer {
public:
    // Room for as many selected cards as a move ever has, so that a steady
    // frame never grows the list.
    SceneDrawer() { lifts.reserve(8); }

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
        CardMarks marks;
        // What selects the solid, if anything (a card's root).
        const Engine::Selectable* selectable = nullptr;
        bool castsShadow = true;
        std::uint64_t id = 0;  // its renderer, which keeps the solid's painted triangles
    };
    // A solid's triangles as last painted, with what they were painted
    // from; the triangles lie in the last frame's kept shapes.
    struct Painted {
        Placement placement;
        Engine::Color color;
        Engine::PrimitiveShape shape = Engine::PrimitiveShape::Cube;
        Look look = Look::Primitive;
        CardTheme theme = CardTheme::None;
        CardMarks marks;
        std::uint64_t sight = 0;       // the eye and light they were seen with
        std::uint64_t usedFrame = 0;
        std::size_t firstCorner = 0;
        std::size_t cornerCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;

        [[nodiscard]] bool Shows(const Solid& solid) const {
            return placement.position == solid.placement.position && placement.rotation == solid.placement.rotation &&
                   placement.scale == solid.placement.scale && color == solid.color && shape == solid.shape &&
                   look == solid.look && theme == solid.theme && marks == solid.marks;
        }
    };
    // A selected card and the height it rested at when it was first seen selected.
    struct Lift {
        Engine::ObjectId selectable;
        float restHeight = 0.0f;
        bool seen = false;
    };
    struct Burst {
        Placement placement;
        const Engine::ParticleEffect* effect = nullptr;
    };

    void CollectAll(Engine::World& world);
    void Consider(const Engine::GameObject& object, const Placement& placement);
    void AddSolid(const Engine::GameObject& object, const Placement& placement);
    // Gives every selected card its outline and lift by how far it has risen.
    void MarkSelection();
    // How far a selected card has risen since it was first seen selected, 0..1.
    [[nodiscard]] float LiftOf(const Solid& solid);
    [[nodiscard]] bool Measure(const Solid& solid, const CameraView& view, DepthItem& item) const;
    [[nodiscard]] int ChooseReceiver() const;
    void PaintSolid(const Solid& solid, const CameraView& view, DrawList& list);
    void PaintSolidAfresh(const Solid& solid, const CameraView& view, DrawList& list) const;
    // Notes a new eye or light: every kept solid is out of date.
    void See(const CameraView& view);
    // Lets go of the triangles of solids not painted for a while.
    void ForgetUnseen();
    // Keeps the shape just painted from these points in the lists, for the next frame.
    void Keep(Painted& painted, const DrawList& list, std::size_t firstCorner, std::size_t firstIndex);
    // This frame's shapes, and where the last frame's are.
    struct KeptShapes {
        std::vector<DrawVertex> corners;
        std::vector<int> triangles;  // counted from each shape's first corner
    };
    [[nodiscard]] KeptShapes& Kept() noexcept { return kept[keptNow]; }
    [[nodiscard]] const KeptShapes& KeptBefore() const noexcept { return kept[keptNow ^ 1u]; }
    // Starts this frame's shapes, with room for at least as many as the last frame's.
    void BeginKeeping();
    void PaintShadows(int receiver, float height, const CameraView& view, DrawList& list) const;
    void PaintLines(const CameraView& view, DrawList& list);
    void PaintBursts(const CameraView& view, DrawList& list) const;

    std::vector<Solid> solids;
    std::vector<Solid> visible;
    std::vector<DepthItem> depthItems;
    std::vector<int> order;
    std::vector<Burst> bursts;
    std::vector<const Engine::LineRenderer*> lines;
    std::vector<Lift> lifts;
    // The scene's touch selection, found while collecting.
    const Engine::TouchSelection* selection = nullptr;
    PaintersOrder sorter;
    LinePainter linePainter;
    SceneLight light;
    bool lightFound = false;
    bool effectsOnly = false;
    std::unordered_map<std::uint64_t, Painted> painted;
    // Two frames' kept shapes: the one being painted and the one before.
    KeptShapes kept[2];
    unsigned keptNow = 0;
    CameraView lastView;
    SceneLight lastLight;
    std::uint64_t sight = 0;
    std::uint64_t frame = 0;
};

} // namespace App
