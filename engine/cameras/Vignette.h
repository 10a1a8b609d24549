#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tweens/Tween.h"

#include <vector>

namespace Engine {

// A darkening of the picture towards its edges, drawn by the app over the
// scene and under the screen-space interface. The centre is in viewport
// units, (0.5, 0.5) the middle of the screen; a centre off the screen, such
// as (1.5, 0.5), leaves only the side nearest it clear, which is how a
// camera change wipes across the picture.
//
// The shading is the usual post-processing vignette: with d the offset from
// the centre scaled by three times the intensity (its x also by the screen's
// aspect when rounded), the picture keeps (1 - |d|^2)^(5 * smoothness) of
// itself and takes the colour for the rest. At intensity 0 nothing is drawn.
class Vignette final : public Component {
public:
    [[nodiscard]] float Intensity() const noexcept { return intensity; }
    // Kept within 0..1; not a number reads as 0.
    void SetIntensity(float value);
    [[nodiscard]] Vector2 Center() const noexcept { return center; }
    // Any finite point; a point far off the screen (beyond 100 screens) is
    // kept at that distance, so the shading never overflows.
    void SetCenter(Vector2 value);
    [[nodiscard]] Color GetColor() const noexcept { return color; }
    void SetColor(Color value);
    // How soft the edge of the clear part is, 0.01..1.
    [[nodiscard]] float Smoothness() const noexcept { return smoothness; }
    void SetSmoothness(float value);
    // A round clear part on any screen instead of one shaped like the screen.
    [[nodiscard]] bool Rounded() const noexcept { return rounded; }
    void SetRounded(bool value) { rounded = value; }

    // How much of the colour covers the picture at a viewport point (0..1),
    // on a screen of the given width over height.
    [[nodiscard]] float Coverage(Vector2 viewport, float aspect) const;

    // Tweens the intensity from its current value; the tween dies with the vignette.
    Tween TweenIntensity(float to, float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color = Color::Black();
    Vector2 center{0.5f, 0.5f};
    float intensity = 0.0f;
    float smoothness = 0.2f;
    bool rounded = false;
};

// The post-processing effects shown now, world-scoped
// (`world.System<PostEffects>()`); effects join when shown.
class PostEffects final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Input;

    explicit PostEffects(World& /*world*/) {}
    void Tick(World& /*world*/) override {}

    // The vignette to draw: the one shown last, or nullptr.
    [[nodiscard]] const Vignette* ActiveVignette() const { return vignettes.empty() ? nullptr : vignettes.back(); }

private:
    friend class Vignette;
    void Add(Vignette& vignette);
    void Remove(Vignette& vignette);

    std::vector<Vignette*> vignettes;
};

} // namespace Engine
