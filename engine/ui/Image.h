#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

enum class ImageType {
    // The whole sprite.
    Simple,
    // Only a fraction of the sprite, by the fill method and amount.
    Filled,
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts: for horizontal fills 0 is left and 1 right; for
// vertical fills 0 is the bottom and 1 the top; for radial fills 0 is the
// bottom, 1 the right, 2 the top and 3 the left.
using FillOrigin = int;

// A sprite or a plain shape drawn over the element's rect.
class Image final : public Graphic {
public:
    // The sprite, by asset name, or a built-in shape name ("Rect", "RoundedRect", "Circle").
    [[nodiscard]] const std::string& Sprite() const noexcept { return sprite; }
    void SetSprite(std::string value) { sprite = std::move(value); }

    [[nodiscard]] ImageType Type() const noexcept { return type; }
    void SetType(ImageType value) { type = value; }
    [[nodiscard]] enum FillMethod FillMethod() const noexcept { return fillMethod; }
    void SetFillMethod(enum FillMethod value) { fillMethod = value; }
    [[nodiscard]] FillOrigin Origin() const noexcept { return fillOrigin; }
    void SetOrigin(FillOrigin value);
    [[nodiscard]] bool FillClockwise() const noexcept { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // The shown fraction, 0..1; values outside are clamped and NaN reads as 0.
    [[nodiscard]] float FillAmount() const noexcept { return fillAmount; }
    void SetFillAmount(float value);

    // Keeps the sprite's own proportions inside the rect instead of stretching it.
    [[nodiscard]] bool PreserveAspect() const noexcept { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

private:
    std::string sprite = "Rect";
    ImageType type = ImageType::Simple;
    enum FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

} // namespace Engine
