#include "app/render/Icons.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace App {

using Engine::Rect;
using Engine::Vector2;

namespace {
Rect Box(float left, float bottom, float right, float top) { return {left, bottom, right - left, top - bottom}; }

Polygon Disc(Vector2 centre, float radiusX, float radiusY, int segments = 28) {
    return Ellipse({centre.x - radiusX, centre.y - radiusY, radiusX * 2.0f, radiusY * 2.0f}, segments);
}

Polygon Shape(std::initializer_list<Vector2> points) {
    Polygon polygon;
    for (const Vector2& point : points) polygon.Add(point);
    return polygon;
}

void Sock(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.34f, -0.36f, 0.16f, -0.08f), 0.13f, 5), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.08f, -0.26f, 0.18f, 0.30f), 0.05f, 3), IconTone::Light);
    sink.Piece(Disc({0.04f, -0.20f}, 0.14f, 0.16f), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.11f, 0.24f, 0.21f, 0.38f), 0.03f, 2), IconTone::Ink);
    sink.Piece(RoundedRectangle(Box(-0.08f, 0.08f, 0.18f, 0.14f), 0.01f, 1), IconTone::Shade);
    sink.Piece(Disc({-0.25f, -0.22f}, 0.09f, 0.10f), IconTone::Shade);
}

void Plate(IconSink& sink) {
    sink.Piece(Disc({0.0f, 0.0f}, 0.40f, 0.40f, 40), IconTone::Light);
    sink.Piece(Disc({0.0f, 0.0f}, 0.27f, 0.27f, 36), IconTone::Shade);
    sink.Piece(Disc({0.0f, 0.0f}, 0.24f, 0.24f, 36), IconTone::Light);
    // A glint on the rim.
    sink.Piece(Disc({-0.18f, 0.24f}, 0.06f, 0.035f, 12), IconTone::Base);
}

void Tshirt(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.22f, -0.38f, 0.22f, 0.30f), 0.04f, 2), IconTone::Light);
    sink.Piece(Shape({{-0.22f, 0.30f}, {-0.46f, 0.12f}, {-0.34f, -0.04f}, {-0.22f, 0.06f}}), IconTone::Light);
    sink.Piece(Shape({{0.22f, 0.30f}, {0.22f, 0.06f}, {0.34f, -0.04f}, {0.46f, 0.12f}}), IconTone::Light);
    sink.Piece(Disc({0.0f, 0.31f}, 0.11f, 0.09f, 20), IconTone::Base);
    sink.Piece(RoundedRectangle(Box(0.05f, 0.0f, 0.15f, 0.10f), 0.02f, 2), IconTone::Shade);
}

void Fabric(IconSink& sink) {
    // Three folded cloths stacked, each with its fold line.
    const float lefts[3] = {-0.38f, -0.34f, -0.30f};
    const float bottoms[3] = {-0.38f, -0.12f, 0.14f};
    const IconTone tones[3] = {IconTone::Light, IconTone::Shade, IconTone::Light};
    for (int i = 0; i < 3; ++i) {
        const float left = lefts[i];
        const float bottom = bottoms[i];
        sink.Piece(RoundedRectangle(Box(left, bottom, -left, bottom + 0.22f), 0.07f, 4), tones[i]);
        sink.Piece(RoundedRectangle(Box(left + 0.08f, bottom + 0.03f, left + 0.11f, bottom + 0.19f), 0.01f, 1),
                   IconTone::Ink);
    }
}

void Book(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.30f, -0.38f, 0.30f, 0.38f), 0.05f, 3), IconTone::Ink);
    sink.Piece(RoundedRectangle(Box(0.18f, -0.34f, 0.27f, 0.34f), 0.02f, 2), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.30f, -0.38f, -0.18f, 0.38f), 0.04f, 2), IconTone::Shade);
    sink.Piece(RoundedRectangle(Box(-0.10f, 0.10f, 0.12f, 0.22f), 0.02f, 2), IconTone::Light);
    sink.Piece(RoundedRectangle(Box(-0.10f, -0.02f, 0.12f, 0.02f), 0.01f, 1), IconTone::Light);
}

void EyeShadow(IconSink& sink) {
    sink.Piece(RoundedRectangle(Box(-0.40f, -0.32f, 0.40f, 0.32f), 0.10f, 5), IconTone::Ink);
    const Vector2 pans[4] = {{-0.19f, 0.14f}, {0.19f, 0.14f}, {-0.19f, -0.14f}, {0.19f, -0.14f}};
    const IconTone tones[4] = {IconTone::Light, IconTone::Base, IconTone::Shade, IconTone::Light};
    for (int i = 0; i < 4; ++i) sink.Piece(Disc(pans[i], 0.12f, 0.11f, 24), tones[i]);
}
} // namespace

CardTheme CardThemeNamed(std::string_view name) {
    if (name == "Sock") return CardTheme::Sock;
    if (name == "Plate") return CardTheme::Plate;
    if (name == "Tshirt") return CardTheme::Tshirt;
    if (name == "Fabric") return CardTheme::Fabric;
    if (name == "Book") return CardTheme::Book;
    if (name == "EyeShadow") return CardTheme::EyeShadow;
    return CardTheme::None;
}

void ThemeIcon(CardTheme theme, IconSink& sink) {
    switch (theme) {
    case CardTheme::None: return;
    case CardTheme::Sock: Sock(sink); return;
    case CardTheme::Plate: Plate(sink); return;
    case CardTheme::Tshirt: Tshirt(sink); return;
    case CardTheme::Fabric: Fabric(sink); return;
    case CardTheme::Book: Book(sink); return;
    case CardTheme::EyeShadow: EyeShadow(sink); return;
    }
}

Polygon StarOutline() {
    // Points and inner corners alternate every 36 degrees; the inner radius
    // is the regular star's, and the whole star sits a little low so that
    // it looks centred.
    constexpr float outer = 0.5f;
    constexpr float inner = 0.5f * 0.382f;
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        const float angle = Engine::Mathf::Pi * 0.5f + static_cast<float>(i) * Engine::Mathf::Pi / 5.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        star.Add({std::cos(angle) * radius, std::sin(angle) * radius - 0.03f});
    }
    return star;
}

} // namespace App
