#include "app/render/SpritePictures.h"

#include "app/render/Icons.h"
#include "app/render/Paint.h"
#include "app/render/Shading.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace App {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

namespace {
Rect Shrunk(const Rect& rect, float fraction) {
    const float inset = std::min(rect.width, rect.height) * fraction;
    return {rect.x + inset, rect.y + inset, rect.width - 2.0f * inset, rect.height - 2.0f * inset};
}

Polygon StarIn(const Rect& rect) {
    Polygon star;
    for (const Vector2& point : StarOutline()) {
        star.Add({rect.x + (point.x + 0.5f) * rect.width, rect.y + (point.y + 0.5f) * rect.height});
    }
    return star;
}

// A polygon turned about a pivot, by an angle in degrees (counter-clockwise, y up).
Polygon Turned(const Polygon& polygon, Vector2 pivot, float degrees) {
    const float angle = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Polygon turned;
    for (const Vector2& point : polygon) {
        const Vector2 offset = point - pivot;
        turned.Add({pivot.x + offset.x * c - offset.y * s, pivot.y + offset.x * s + offset.y * c});
    }
    return turned;
}

void Coin(DrawList& list, const Rect& bounds, const Color& color, const Affine& affine) {
    FillConvex(list, affine.Map(Ellipse(bounds, 40)), ToRgba8(Shade(color, 0.78f)));
    const Rect face = Shrunk(bounds, 0.1f);
    FillRadial(list, affine.Map({face.x + face.width * 0.38f, face.y + face.height * 0.62f}),
               ToRgba8(Mix(color, Color::White(), 0.3f)), affine.Map(Ellipse(face, 36)), ToRgba8(color));
    FillConvex(list, affine.Map(Ellipse(Shrunk(bounds, 0.3f), 28)), ToRgba8(Shade(color, 0.9f)));
    const Rect shine{face.x + face.width * 0.22f, face.y + face.height * 0.6f, face.width * 0.22f, face.height * 0.14f};
    FillConvex(list, affine.Map(Ellipse(shine, 14)), ToRgba8(Fade(Color::White(), 0.55f * color.a)));
}

void Star(DrawList& list, const Rect& bounds, const Color& color, const Affine& affine) {
    FillStarShaped(list, affine.Map(bounds.Center()), affine.Map(StarIn(bounds)), ToRgba8(Shade(color, 0.86f)));
    const Rect middle = Shrunk(bounds, 0.2f);
    FillStarShaped(list, affine.Map(bounds.Center()), affine.Map(StarIn(middle)),
                   ToRgba8(Mix(color, Color::White(), 0.22f)));
}

void GameIcon(DrawList& list, const Rect& bounds, const Color& color, const Affine& affine) {
    const Polygon tile = RoundedRectangle(bounds, bounds.width * 0.22f, 8);
    Rgba8 tileColors[Polygon::kMaxPoints];
    for (int i = 0; i < tile.Count(); ++i) {
        const float up = (tile[i].y - bounds.y) / bounds.height;
        tileColors[i] = ToRgba8(Shade(color, 0.86f + 0.22f * up));
    }
    FillConvex(list, affine.Map(tile), tileColors);
    // Three cards of one colour family, light to deep, fanned from below.
    const Color cards[3] = {{0.45f, 0.86f, 0.80f, color.a}, {0.22f, 0.62f, 0.72f, color.a}, {0.16f, 0.36f, 0.62f, color.a}};
    const float width = bounds.width * 0.34f;
    const float height = bounds.height * 0.48f;
    const Vector2 pivot{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.14f};
    for (int i = 0; i < 3; ++i) {
        const Rect card{pivot.x - width * 0.5f, pivot.y + bounds.height * 0.08f, width, height};
        const float turn = 22.0f * static_cast<float>(1 - i);
        const Polygon border = Turned(RoundedRectangle(card, width * 0.16f, 5), pivot, turn);
        FillConvex(list, affine.Map(border), ToRgba8(Color{1.0f, 1.0f, 1.0f, 0.95f * color.a}));
        const Polygon face = Turned(RoundedRectangle(Shrunk(card, 0.09f), width * 0.1f, 5), pivot, turn);
        FillConvex(list, affine.Map(face), ToRgba8(cards[i]));
    }
}
} // namespace

SpritePicture PictureNamed(std::string_view sprite) {
    if (sprite == "Coin" || sprite == "Gold") return SpritePicture::Coin;
    if (sprite == "Star") return SpritePicture::Star;
    if (sprite == "HuedeckIcon") return SpritePicture::GameIcon;
    return SpritePicture::None;
}

void PaintPicture(DrawList& list, SpritePicture picture, const Rect& bounds, const Color& color, const Affine& affine) {
    switch (picture) {
    case SpritePicture::None: return;
    case SpritePicture::Coin: Coin(list, bounds, color, affine); return;
    case SpritePicture::Star: Star(list, bounds, color, affine); return;
    case SpritePicture::GameIcon: GameIcon(list, bounds, color, affine); return;
    }
}

} // namespace App
