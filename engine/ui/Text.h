/*
 * Stores what a label shows and how it is styled: its string, line height, alignment, weight and
 * outline. The setters only store values, and the two that take a length correct it first, so a
 * reader of the getters needs no range checks of its own.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// A text label drawn inside the element's rect.
class Text final : public Graphic {
public:
    // Both constructors switch raycasts off, so a label takes no touches unless its owner turns
    // them on.
    Text() { SetRaycastTarget(false); }
    explicit Text(std::string value) : text(std::move(value)) { SetRaycastTarget(false); }

    [[nodiscard]] const std::string& GetText() const noexcept { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // Height of a line in canvas units.
    [[nodiscard]] float FontSize() const noexcept { return fontSize; }
    // The comparison is false for NaN as well, so zero, -5 and NaN all become 1.
    void SetFontSize(float value) { fontSize = value > 0.0f ? value : 1.0f; }
    [[nodiscard]] HorizontalAlignment Horizontal() const noexcept { return horizontal; }
    [[nodiscard]] VerticalAlignment Vertical() const noexcept { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
        horizontal = h;
        vertical = v;
    }
    [[nodiscard]] bool Bold() const noexcept { return bold; }
    void SetBold(bool value) { bold = value; }
    // An outline of the given width (canvas units; 0 for none) and colour.
    [[nodiscard]] float OutlineWidth() const noexcept { return outlineWidth; }
    [[nodiscard]] Color OutlineColor() const noexcept { return outlineColor; }
    void SetOutline(float width, Color outline) {
        // Negative or NaN widths become 0, which means no outline; the colour is stored even then.
        outlineWidth = width > 0.0f ? width : 0.0f;
        outlineColor = outline;
    }

private:
    std::string text;
    float fontSize = 36.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool bold = false;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
};

} // namespace Engine
