#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Icons.h"
#include "app/render/Placement.h"
#include "app/render/Shading.h"

#include "engine/math/Color.h"
#include "engine/ui/MeshFilter.h"

namespace App {

// What the game asks a card to show beyond its paint (see SceneDrawer.h
// for how it asks).
struct CardMarks {
    // Selected: a bright outline round the card, widening from half its
    // width to all of it as the card goes up its lift (0 .. 1).
    bool selected = false;
    float lift = 0.0f;
    // The hue step to print on the face, or negative for none.
    int step = -1;
    // Where the completed deck's sweep of light is across the face, 0 .. 1;
    // outside that range, no sweep.
    float shine = -1.0f;

    friend bool operator==(const CardMarks&, const CardMarks&) = default;
};

// Paints solids seen through a camera: flat-shaded faces that turn away
// from the eye are skipped, so a convex solid needs no sorting of its own.
class SolidPainter {
public:
    SolidPainter(DrawList& list, const CameraView& view, const SceneLight& light)
        : list(list), view(view), light(light) {}

    // A cube, cylinder, quad or plane of the given colour.
    void PaintPrimitive(const Placement& placement, Engine::PrimitiveShape shape, const Engine::Color& color);
    // A card: a thin box with round corners, its face (+y) in the paint
    // colour with a soft bevel and, for themed cards, the theme's picture;
    // its back (-y) a plain card back. The marks add a selection outline,
    // the step numeral in both far corners and the sweep of light.
    void PaintCard(const Placement& placement, const Engine::Color& color, CardTheme theme, const CardMarks& marks = {});
    // A lit ball filling the unit box.
    void PaintSphere(const Placement& placement, const Engine::Color& color);
    // A deck's pin: a pushpin with a round glossy head, its needle pointing down (-y).
    void PaintPin(const Placement& placement, const Engine::Color& color);

    // The card's corner radius and the width of its face's bevel, in world units.
    static constexpr float kCardCornerRadius = 0.12f;
    static constexpr float kCardBevel = 0.05f;

private:
    void PaintCardFace(const Placement& placement, const Engine::Color& color, CardTheme theme, float side,
                       const CardMarks& marks);
    void PaintSelectionOutline(const Placement& placement, float lift, float alpha);
    void PaintStepMark(const Placement& placement, int step, float brightness, float alpha);
    void PaintNumeral(const Placement& placement, int number, Engine::Vector2 centre, float height, float stroke,
                      const Engine::Color& ink);
    void PaintShine(const Placement& placement, float progress, float alpha);
    // A point of the card's face (+y), in world units from its centre along
    // its local x and z, on the window.
    [[nodiscard]] Engine::Vector2 OnFace(const Placement& placement, Engine::Vector2 world) const;
    // The colour of the face's rim at a point of its outline.
    [[nodiscard]] Engine::Color RimShade(const Placement& placement, Engine::Vector2 outlinePoint, float side,
                                         const Engine::Color& color) const;
    // An outline of the card's local x-z plane at a local height, on the window.
    [[nodiscard]] Polygon Project(const Placement& placement, const Polygon& outline, float height) const;

    DrawList& list;
    const CameraView& view;
    const SceneLight& light;
};

} // namespace App
