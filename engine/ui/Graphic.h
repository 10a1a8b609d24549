#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Material.h"

namespace Engine {

class RectTransform;

// Something an interface element draws (an image or a text), filling its
// object's rect transform. What the renderer shows is the colour times the
// tint (set by a button's transition) with the alpha of every canvas group
// above it multiplied in.
class Graphic : public Component {
public:
    [[nodiscard]] Color GetColor() const noexcept { return color; }
    void SetColor(Color value) { color = value; }
    // A multiplier that controls (buttons) lay over the authored colour.
    [[nodiscard]] Color Tint() const noexcept { return tint; }
    void SetTint(Color value) { tint = value; }
    // Colour times tint, with the canvas groups' alpha applied.
    [[nodiscard]] Color EffectiveColor() const;

    // Whether touches stop at this graphic (it can be the target of pointer
    // events and hides what lies under it from them).
    [[nodiscard]] bool RaycastTarget() const noexcept { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The graphic's own material copy, for shader properties such as "_Progression".
    [[nodiscard]] Material& GetMaterial() noexcept { return material; }
    [[nodiscard]] const Material& GetMaterial() const noexcept { return material; }
    void SetMaterial(Material value) { material = std::move(value); }

    // The rect transform the graphic fills, or nullptr when the object has none.
    [[nodiscard]] RectTransform* Rect() const;

private:
    Color color = Color::White();
    Color tint = Color::White();
    Material material;
    bool raycastTarget = true;
};

} // namespace Engine
