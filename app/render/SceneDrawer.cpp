/*
 * Gathers what a world shows in one walk over its scenes and paints it into a draw list. Paint
 * collects solids, lines, bursts and the light, marks the selected cards, drops solids outside the
 * window, sorts the rest and paints them in that order, with shadows and lines slipped in right
 * after the receiving surface. The steps share member lists, so their order matters: the indices
 * in `order` and the receiver refer to `solids` after culling. Triangles painted for a solid are
 * kept in two buffers that swap roles each frame, one read while the other is filled.
 */
#include "app/render/SceneDrawer.h"

#include "app/render/Confetti.h"
#include "app/render/Paint.h"
#include "app/render/SceneWalk.h"
#include "app/render/ShadowPainter.h"
#include "app/render/SolidPainter.h"
#include "app/render/TableLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Selectable.h"
#include "engine/input/TouchSelection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Light.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace App {

using Engine::PrimitiveShape;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// The local box a shape fills: flat shapes have no thickness.
Vector3 HalfExtent(PrimitiveShape shape) {
    if (shape == PrimitiveShape::Plane) return {0.5f, 0.0f, 0.5f};
    if (shape == PrimitiveShape::Quad) return {0.5f, 0.5f, 0.0f};
    return {0.5f, 0.5f, 0.5f};
}

// Looks just at axes where the shape has thickness, so a Plane with a y scale of 0 is not
// collapsed. A cube scaled to 0.00001 on one axis has a half size of 0.000005, below the limit,
// and is dropped by AddSolid.
bool IsCollapsed(const Placement& placement, PrimitiveShape shape) {
    const Vector3 extent = HalfExtent(shape);
    const Vector3 size = Vector3::Scale(extent, placement.scale);
    const auto gone = [](float extentPart, float sizePart) { return extentPart > 0.0f && std::fabs(sizePart) < 1e-5f; };
    return gone(extent.x, size.x) || gone(extent.y, size.y) || gone(extent.z, size.z);
}

// A pin left in its material's plain white is a classic red pushpin.
Engine::Color PinColor(const Engine::Color& material) {
    const bool plainWhite = material.r > 0.99f && material.g > 0.99f && material.b > 0.99f;
    return plainWhite ? Engine::Color{0.90f, 0.27f, 0.27f, material.a} : material;
}

// The surface a table solid shows on top, in its local space.
float TableTop(PrimitiveShape shape) { return shape == PrimitiveShape::Plane ? 0.0f : 0.5f; }

// How far up a selected card is when its outline shows in full: the
// game's lift is half a unit.
constexpr float kFullLift = 0.45f;

// What a tap selects a card by: its own object or the object above it (a
// card's model is the child of the object that takes the taps).
const Engine::Selectable* SelectableOf(const Engine::GameObject& object) {
    // Looks one level up and no further; with null the solid cannot be selected, and MarkSelection
    // passes over it.
    if (const auto* own = object.GetComponent<Engine::Selectable>()) return own;
    const Engine::Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<Engine::Selectable>() : nullptr;
}
} // namespace

namespace {
// Frames a solid's kept triangles outlast its last painting, and how often to look.
constexpr std::uint64_t kUnseenFrames = 120;
constexpr std::uint64_t kForgetEvery = 60;
} // namespace

// Starts every list afresh, since Consider just appends, and goes back to the default light in
// case no directional one is found. Lines, bursts and the selection are held as pointers into the
// world, good only as long as its components are.
void SceneDrawer::CollectAll(Engine::World& world) {
    solids.clear();
    bursts.clear();
    lines.clear();
    light = SceneLight{};
    lightFound = false;
    selection = nullptr;
    WalkScenes(world, [this](const Engine::GameObject& object, const Placement& placement) { Consider(object, placement); });
}

// Raises effectsOnly for the walk so that Consider adds no solids, and lowers it before painting
// so that the next Paint sees them again. The kept triangles and the frame count are not touched.
void SceneDrawer::PaintEffects(Engine::World& world, const CameraView& view, DrawList& list) {
    effectsOnly = true;
    CollectAll(world);
    effectsOnly = false;
    PaintLines(view, list);
    PaintBursts(view, list);
}

void SceneDrawer::Paint(Engine::World& world, const CameraView& view, DrawList& list) {
    ++frame;
    BeginKeeping();
    CollectAll(world);
    // Runs before culling so that a selected card outside the window keeps its rest height.
    // Otherwise its Lift would go unseen and be erased, and its raised height would become the new
    // rest.
    MarkSelection();

    // Both lists grow in step, so the indices the sorter returns fit `visible`, which is why it is
    // swapped into `solids` before painting.
    visible.clear();
    depthItems.clear();
    for (const Solid& solid : solids) {
        DepthItem item;
        if (!Measure(solid, view, item)) continue;
        visible.push_back(solid);
        depthItems.push_back(item);
    }
    solids.swap(visible);
    sorter.Sort(depthItems, view.Position(), order);
    See(view);

    const int receiver = ChooseReceiver();
    for (const int index : order) {
        const Solid& solid = solids[static_cast<std::size_t>(index)];
        list.BeginItem();
        PaintSolid(solid, view, list);
        if (index != receiver) continue;
        list.MarkBackdrop();
        // World height of the surface's middle: an unrotated Cube at y -0.5 with a y scale of 1
        // has its top at 0.
        const float top = solid.placement.Point({0.0f, TableTop(solid.shape), 0.0f}).y;
        PaintShadows(receiver, top, view, list);
        PaintLines(view, list);
    }
    if (receiver < 0) PaintLines(view, list);
    PaintBursts(view, list);
    ForgetUnseen();
}

// Counts changes of view or light, so that two paintings with an equal `sight` were made under the
// same ones. It leaves `sight` above 0, which frees 0 for entries that PaintSolid must not reuse.
void SceneDrawer::See(const CameraView& view) {
    if (sight != 0 && view == lastView && light == lastLight) return;
    lastView = view;
    lastLight = light;
    ++sight;
}

// An entry last used in frame 59 goes at frame 180, 121 frames later; one from frame 60 is exactly
// 120 old then and stays until 240.
void SceneDrawer::ForgetUnseen() {
    if (frame % kForgetEvery != 0) return;
    std::erase_if(painted, [this](const auto& entry) { return frame - entry.second.usedFrame > kUnseenFrames; });
}

void SceneDrawer::Consider(const Engine::GameObject& object, const Placement& placement) {
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        // The class is final: comparing the exact type is cheaper than a
        // cast that fails for most components.
        if (typeid(*component) == typeid(Engine::TouchSelection)) {
            if (selection == nullptr) selection = static_cast<const Engine::TouchSelection*>(component.get());
            continue;
        }
        if (const auto* effect = dynamic_cast<const Engine::ParticleEffect*>(component.get())) {
            if (effect->IsPlaying()) bursts.push_back({placement, effect});
        } else if (const auto* line = dynamic_cast<const Engine::LineRenderer*>(component.get())) {
            lines.push_back(line);
        } else if (const auto* sun = dynamic_cast<const Engine::Light*>(component.get())) {
            if (lightFound || sun->Type() != Engine::LightType::Directional) continue;
            lightFound = true;
            // The light shines along its forward axis; the minus turns that into the direction
            // back to it.
            light.towardLight = -(placement.rotation * Vector3::Forward()).Normalized();
            light.color = sun->GetColor();
            light.intensity = sun->Intensity();
        } else if (!effectsOnly && dynamic_cast<const Engine::MeshRenderer*>(component.get()) != nullptr) {
            AddSolid(object, placement);
        }
    }
}

void SceneDrawer::AddSolid(const Engine::GameObject& object, const Placement& placement) {
    const auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    const auto* filter = object.GetComponent<Engine::MeshFilter>();
    if (renderer == nullptr || filter == nullptr) return;
    Solid solid;
    solid.placement = placement;
    solid.material = &renderer->GetMaterial();
    solid.color = solid.material->GetColor();
    solid.shape = filter->Shape();
    solid.castsShadow = renderer->CastShadows();
    // Index in the upper half, generation in the lower: 3 and 2 make 0x300000002. A renderer with
    // the same index but another generation thus gets a kept entry of its own.
    solid.id = (static_cast<std::uint64_t>(renderer->Id().index) << 32) | renderer->Id().generation;
    const CardTheme theme = CardThemeNamed(filter->MeshName());
    const CardTheme textureTheme = CardThemeNamed(solid.material->Texture());
    // The mesh name decides before the texture. For a Named shape below, a theme from the texture
    // alone sets the theme but does not make it a card.
    solid.theme = theme != CardTheme::None ? theme : textureTheme;
    switch (solid.shape) {
    case PrimitiveShape::RoundedCard: solid.look = Look::Card; break;
    case PrimitiveShape::Sphere: solid.look = Look::Sphere; break;
    case PrimitiveShape::Pin: solid.look = Look::Pin; break;
    case PrimitiveShape::Named: solid.look = theme != CardTheme::None ? Look::Card : Look::Primitive; break;
    default: solid.look = Look::Primitive; break;
    }
    const bool flat = solid.shape == PrimitiveShape::Plane || solid.shape == PrimitiveShape::Cube;
    if (flat && IsTableMaterial(*solid.material)) solid.look = Look::Table;
    if (solid.look == Look::Card) {
        solid.selectable = SelectableOf(object);
        const float step = solid.material->GetFloat("_StepMark", -1.0f);
        // A step of -1 means no mark: a missing value, a negative one, or 99 and above. A value of
        // 2.6 rounds to 3.
        solid.marks.step = step >= 0.0f && step < 99.0f ? static_cast<int>(std::lround(step)) : -1;
        solid.marks.shine = solid.material->GetFloat("_Shine", -1.0f);
    }
    if (solid.color.a <= 0.0f || IsCollapsed(placement, solid.shape)) return;
    solids.push_back(solid);
}

// Clears every seen flag, lets LiftOf set it for selected solids and erases the rest, so with no
// selection `lifts` ends up empty.
void SceneDrawer::MarkSelection() {
    for (Lift& lift : lifts) lift.seen = false;
    if (selection != nullptr) {
        for (Solid& solid : solids) {
            if (solid.selectable == nullptr || !selection->IsSelected(*solid.selectable)) continue;
            solid.marks.selected = true;
            solid.marks.lift = LiftOf(solid);
        }
    }
    // A card that left the selection starts from its new rest next time.
    std::erase_if(lifts, [](const Lift& lift) { return !lift.seen; });
}

// The first call for a card records its height as the rest and returns 0. From a rest of 0.1, a
// height of 0.325 gives 0.225 / 0.45 = 0.5, and 0.6 is clamped to 1. The solid must have a
// selectable.
float SceneDrawer::LiftOf(const Solid& solid) {
    const Engine::ObjectId id = solid.selectable->Id();
    const float height = solid.placement.position.y;
    auto known = std::find_if(lifts.begin(), lifts.end(), [id](const Lift& lift) { return lift.selectable == id; });
    if (known == lifts.end()) {
        lifts.push_back({id, height, true});
        return 0.0f;
    }
    known->seen = true;
    return std::clamp((height - known->restHeight) / kFullLift, 0.0f, 1.0f);
}

// Projects the eight corners of the solid's box to find its window rectangle, and returns false
// when none is in front of the near plane or the rectangle misses the window. `item` is written
// just on success.
bool SceneDrawer::Measure(const Solid& solid, const CameraView& view, DepthItem& item) const {
    const Vector3 extent = HalfExtent(solid.shape);
    constexpr float kHuge = std::numeric_limits<float>::max();
    Vector3 low{kHuge, kHuge, kHuge};
    Vector3 high{-kHuge, -kHuge, -kHuge};
    Vector2 windowLow{kHuge, kHuge};
    Vector2 windowHigh{-kHuge, -kHuge};
    bool behind = false;
    bool anyInFront = false;
    for (const float x : {-extent.x, extent.x}) {
        for (const float y : {-extent.y, extent.y}) {
            for (const float z : {-extent.z, extent.z}) {
                const Vector3 world = solid.placement.Point({x, y, z});
                low = {std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z)};
                high = {std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z)};
                const Vector3 eye = view.ToEye(world);
                // A corner nearer than the near plane is not projected, but it has already counted
                // for the world box.
                if (eye.z < view.NearClip()) {
                    behind = true;
                    continue;
                }
                anyInFront = true;
                const Vector2 window = view.EyeToWindow(eye);
                windowLow = {std::min(windowLow.x, window.x), std::min(windowLow.y, window.y)};
                windowHigh = {std::max(windowHigh.x, window.x), std::max(windowHigh.y, window.y)};
            }
        }
    }
    if (!anyInFront) return false;
    const Vector2 screen = view.ScreenSize();
    if (behind) {
        // Partly behind the eye: it may cover any part of the window.
        windowLow = {0.0f, 0.0f};
        windowHigh = screen;
    }
    if (windowHigh.x < 0.0f || windowHigh.y < 0.0f || windowLow.x > screen.x || windowLow.y > screen.y) return false;
    item.boundsMin = low;
    item.boundsMax = high;
    item.depth = view.ToEye(solid.placement.position).z;
    item.windowRect = Engine::Rect::FromCorners(windowLow, windowHigh);
    return true;
}

int SceneDrawer::ChooseReceiver() const {
    int best = -1;
    float bestArea = 0.0f;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid& solid = solids[i];
        const bool plane = solid.shape == PrimitiveShape::Plane;
        if (solid.look != Look::Table && !plane) continue;
        // Only a surface lying flat catches shadows.
        if (solid.placement.Normal(Vector3::Up()).y < 0.95f) continue;
        // The factor puts tables first: a 2 by 3 table scores 6000 and beats a 50 by 50 plane at
        // 2500. A zero area is never chosen, and of equals the first stays.
        const float area = std::fabs(solid.placement.scale.x * solid.placement.scale.z) * (solid.look == Look::Table ? 1e3f : 1.0f);
        if (area > bestArea) {
            bestArea = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void SceneDrawer::PaintSolid(const Solid& solid, const CameraView& view, DrawList& list) {
    // The table is painted from its material's look, which is not kept here.
    if (solid.look == Look::Table) {
        PaintSolidAfresh(solid, view, list);
        return;
    }
    const std::size_t firstCorner = list.Vertices().size();
    const std::size_t firstIndex = list.Indices().size();
    const auto found = painted.find(solid.id);
    if (found != painted.end() && found->second.sight == sight && found->second.Shows(solid)) {
        Painted& again = found->second;
        const KeptShapes& before = KeptBefore();
        list.AddShape({before.corners.data() + again.firstCorner, again.cornerCount},
                      {before.triangles.data() + again.firstIndex, again.indexCount});
        // Keep overwrites the ranges AddShape has just read, so it comes second. A reused solid is
        // copied too, because the next frame reads from the buffer filled now.
        Keep(again, list, firstCorner, firstIndex);
        return;
    }
    const std::size_t texts = list.Texts().size();
    const std::size_t rects = list.Rects().size();
    const std::size_t pictures = list.Pictures().size();
    PaintSolidAfresh(solid, view, list);
    // Only shapes made of triangles alone, with corners of their own, are kept.
    const auto& indices = list.Indices();
    // A triangle that points to an earlier corner of the list would get a negative index in Keep,
    // and a copy made with AddShape carries no texts, rects or pictures, so a solid with either is
    // not kept.
    const bool ownCorners = std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(firstIndex), indices.end(),
                                        [firstCorner](int corner) { return corner >= static_cast<int>(firstCorner); });
    const bool trianglesOnly = list.Texts().size() == texts && list.Rects().size() == rects && list.Pictures().size() == pictures;
    if (!ownCorners || !trianglesOnly) {
        // Kept no more, but the entry stays: making it again would allocate.
        if (found != painted.end()) found->second.sight = 0;
        return;
    }
    Painted& fresh = painted[solid.id];
    fresh.placement = solid.placement;
    fresh.color = solid.color;
    fresh.shape = solid.shape;
    fresh.look = solid.look;
    fresh.theme = solid.theme;
    fresh.marks = solid.marks;
    fresh.sight = sight;
    Keep(fresh, list, firstCorner, firstIndex);
}

// Must run right after the solid is added, since it takes everything up to the end of the list.
// Indices are stored relative to the solid: with firstCorner 100, the triangle 100, 101, 102 is
// kept as 0, 1, 2, so it does not depend on where the corners stood in this list.
void SceneDrawer::Keep(Painted& painted, const DrawList& list, std::size_t firstCorner, std::size_t firstIndex) {
    KeptShapes& now = Kept();
    painted.usedFrame = frame;
    painted.firstCorner = now.corners.size();
    painted.cornerCount = list.Vertices().size() - firstCorner;
    painted.firstIndex = now.triangles.size();
    painted.indexCount = list.Indices().size() - firstIndex;
    now.corners.insert(now.corners.end(), list.Vertices().begin() + static_cast<std::ptrdiff_t>(firstCorner), list.Vertices().end());
    for (std::size_t i = firstIndex; i < list.Indices().size(); ++i) {
        now.triangles.push_back(list.Indices()[i] - static_cast<int>(firstCorner));
    }
}

// Flips keptNow between 0 and 1, so the buffer filled last frame becomes the one to read and the
// older one is emptied for refilling. It belongs once in each Paint, before the first PaintSolid.
void SceneDrawer::BeginKeeping() {
    keptNow ^= 1u;
    KeptShapes& now = Kept();
    const KeptShapes& before = KeptBefore();
    now.corners.clear();
    now.triangles.clear();
    // Half again as much room as the last frame took: a frame a little
    // fuller than the last (a selected card's outline) still fits.
    if (now.corners.capacity() < before.corners.size()) now.corners.reserve(before.corners.size() * 3 / 2);
    if (now.triangles.capacity() < before.triangles.size()) now.triangles.reserve(before.triangles.size() * 3 / 2);
}

void SceneDrawer::PaintSolidAfresh(const Solid& solid, const CameraView& view, DrawList& list) const {
    SolidPainter painter(list, view, light);
    switch (solid.look) {
    case Look::Table:
        PaintTable(list, view, solid.placement, TableLookFor(*solid.material), TableTop(solid.shape));
        if (solid.shape == PrimitiveShape::Cube) painter.PaintPrimitive(solid.placement, PrimitiveShape::Cube, solid.color);
        return;
    case Look::Card: painter.PaintCard(solid.placement, solid.color, solid.theme, solid.marks); return;
    case Look::Sphere: painter.PaintSphere(solid.placement, solid.color); return;
    // The red is chosen here, so solid.color, which PaintSolid records with the kept triangles,
    // remains the material's own.
    case Look::Pin: painter.PaintPin(solid.placement, PinColor(solid.color)); return;
    case Look::Primitive: painter.PaintPrimitive(solid.placement, solid.shape, solid.color); return;
    }
}

// Goes through the culled solids, so one outside the window casts no shadow. The receiver, tables,
// flat shapes and solids with shadows turned off are passed over.
void SceneDrawer::PaintShadows(int receiver, float height, const CameraView& view, DrawList& list) const {
    ShadowPainter shadows(list, view, light, height);
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Solid& solid = solids[i];
        if (static_cast<int>(i) == receiver || !solid.castsShadow || solid.look == Look::Table) continue;
        if (solid.shape == PrimitiveShape::Plane || solid.shape == PrimitiveShape::Quad) continue;
        list.BeginItem();
        shadows.Cast(solid.placement, solid.shape, solid.look == Look::Card, solid.marks.lift);
    }
}

void SceneDrawer::PaintLines(const CameraView& view, DrawList& list) {
    for (const Engine::LineRenderer* line : lines) {
        list.BeginItem();
        linePainter.Paint(list, view, *line);
    }
}

// Pieces are worked out from seed, number and time, with nothing stored here between frames. The
// seed comes from the effect's id alone, so it stays the same while the burst's time runs.
void SceneDrawer::PaintBursts(const CameraView& view, DrawList& list) const {
    for (const Burst& burst : bursts) {
        const Engine::ParticleEffect& effect = *burst.effect;
        list.BeginItem();
        const Vector3 scale = burst.placement.scale;
        const float size = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        const std::uint32_t seed = effect.Id().index * 2654435761u + effect.Id().generation;
        for (int i = 0; i < effect.BurstCount(); ++i) {
            const ConfettiPiece piece = PieceOfBurst(seed, i, effect.NormalizedTime(), effect.Spread() * size,
                                                     effect.ParticleSize() * size, effect.GetColor());
            const Vector3 eye = view.ToEye(burst.placement.position + piece.offset);
            if (eye.z < view.NearClip()) continue;
            PaintConfettiPiece(list, view.EyeToWindow(eye), piece.size * view.PixelsPerUnit(eye.z), piece);
        }
    }
}

} // namespace App
