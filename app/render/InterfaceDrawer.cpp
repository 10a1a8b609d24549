#include "app/render/InterfaceDrawer.h"

#include "app/render/Affine.h"
#include "app/render/Confetti.h"
#include "app/render/FillShape.h"
#include "app/render/Icons.h"
#include "app/render/Paint.h"
#include "app/render/Shading.h"
#include "app/render/SpritePictures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace App {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {
enum class SpriteShape { Rectangle, Rounded, Circle, Star };

// The colour of every shadow the interface casts: a deep blue-black.
constexpr Color kShadowColor{0.04f, 0.03f, 0.10f, 1.0f};

// Sizes a label in the world is rendered at, eight to each doubling. Such a
// label changes size with its depth whenever the camera moves; rendered at
// the nearest of these and scaled to its own size (never more than about 4 %
// off), it keeps its texture through a scroll instead of rendering one, and
// opening a font, for every size it passes.
constexpr float kWorldTextStepsPerDoubling = 8.0f;

float SteppedTextSize(float pixels) {
    if (!(pixels > 1.0f)) return pixels;
    return std::exp2(std::round(std::log2(pixels) * kWorldTextStepsPerDoubling) / kWorldTextStepsPerDoubling);
}

SpriteShape ShapeOf(std::string_view sprite) {
    if (sprite.empty() || sprite == "Rect") return SpriteShape::Rectangle;
    if (sprite == "Circle") return SpriteShape::Circle;
    if (sprite == "Star") return SpriteShape::Star;
    return SpriteShape::Rounded;
}

// Round corners sized for a phone: generous on buttons and panels, never
// more than half the shorter side.
float CornerRadius(const Rect& rect) { return std::min(std::min(rect.width, rect.height) * 0.22f, 56.0f); }

Rect Square(const Rect& rect) {
    const float side = std::min(rect.width, rect.height);
    const Vector2 centre = rect.Center();
    return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

Polygon Outline(SpriteShape shape, const Rect& rect) {
    switch (shape) {
    case SpriteShape::Rectangle: return RoundedRectangle(rect, 0.0f, 0);
    case SpriteShape::Rounded: return RoundedRectangle(rect, CornerRadius(rect), 6);
    case SpriteShape::Circle: return Ellipse(rect, 48);
    case SpriteShape::Star: {
        Polygon star;
        for (const Vector2& point : StarOutline()) {
            star.Add({rect.x + (point.x + 0.5f) * rect.width, rect.y + (point.y + 0.5f) * rect.height});
        }
        return star;
    }
    }
    return {};
}

template <class Mapper>
Affine AffineOf(const Placement& placement, const Mapper& mapper) {
    const Vector2 origin = mapper.ToWindow(placement.Point({0, 0, 0}));
    return {origin, mapper.ToWindow(placement.Point({1, 0, 0})) - origin, mapper.ToWindow(placement.Point({0, 1, 0})) - origin};
}

// Whether the image is the face a button tints.
bool IsButtonTarget(const Engine::Image& image) {
    const auto* button = image.GetGameObject().GetComponent<Engine::Button>();
    return button != nullptr && button->Enabled() && button->TargetGraphic() == &image;
}

// Whether the image is drawn as a key: the face of a button, or a round
// cornered, mostly opaque image that takes presses itself (the game's
// bouncy buttons) and is no taller than a third of the screen, so that a
// full-screen tap catcher stays flat.
bool IsKey(const Engine::Image& image, SpriteShape shape, float windowHeight, float screenHeight) {
    if (IsButtonTarget(image)) return true;
    if (shape != SpriteShape::Rounded || !image.RaycastTarget() || image.EffectiveColor().a < 0.5f) return false;
    const auto* events = image.GetGameObject().GetComponent<Engine::PointerEvents>();
    return events != nullptr && events->HandlesPress() && windowHeight < screenHeight * 0.34f;
}

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    if (a.IsNone()) return b;
    if (b.IsNone()) return a;
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // An empty intersection still clips: a one-pixel-off rectangle shows nothing.
    if (right <= left || bottom <= top) return {-2, -2, 1, 1};
    return {left, top, right - left, bottom - top};
}

// A card's picture on an interface image ("CardSock", "CardPlate", ...):
// the theme's icon over the middle of the card, toned from the card's face.
class InterfaceIconSink final : public IconSink {
public:
    InterfaceIconSink(DrawList& list, const Affine& affine, const Rect& square, const Color& face)
        : list(list), affine(affine), square(square), face(face) {}

    void Piece(const Polygon& piece, IconTone tone) override {
        Polygon local;
        const Vector2 middle{square.x + square.width * 0.5f, square.y + square.height * 0.5f};
        for (const Vector2& point : piece) local.Add({middle.x + point.x * square.width, middle.y + point.y * square.height});
        FillConvex(list, affine.Map(local), ToRgba8(IconToneColor(tone, face)));
    }

private:
    DrawList& list;
    const Affine& affine;
    Rect square;
    Color face;
};

CardTheme CardThemeOfSprite(std::string_view sprite) {
    constexpr std::string_view prefix = "Card";
    if (sprite.substr(0, prefix.size()) != prefix) return CardTheme::None;
    return CardThemeNamed(sprite.substr(prefix.size()));
}

Rect WindowBounds(const Affine& affine, const Rect& local) {
    const Vector2 corners[4] = {affine.Map(local.Min()), affine.Map({local.x + local.width, local.y}), affine.Map(local.Max()),
                                affine.Map({local.x, local.y + local.height})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::FromCorners(low, high);
}

void FillGradient(DrawList& list, const Polygon& window, const Polygon& local, const Rect& bounds, const Color& color,
                  float strength) {
    Rgba8 colors[Polygon::kMaxPoints];
    const float middle = bounds.y + bounds.height * 0.5f;
    const float half = std::max(bounds.height * 0.5f, 1e-3f);
    for (int i = 0; i < local.Count(); ++i) {
        colors[i] = ToRgba8(Shade(color, 1.0f + strength * (local[i].y - middle) / half));
    }
    FillConvex(list, window, colors);
}

// A soft shadow under an upright round-cornered panel, a little below it:
// only the ring that fades out is drawn, since the panel covers the rest.
void PaintPanelShadow(DrawList& list, const Rect& window, float radius, float alpha) {
    const float blur = std::clamp(radius * 0.8f, 4.0f, 28.0f);
    const Rect below{window.x, window.y + blur * 0.35f, window.width, window.height};
    const float half = blur * 0.5f;
    const Rect inside{below.x + half, below.y + half, below.width - blur, below.height - blur};
    const Rect outside{below.x - half, below.y - half, below.width + blur, below.height + blur};
    if (inside.width <= 0.0f || inside.height <= 0.0f) return;
    // One facet a corner: every see-through triangle costs a software
    // rasteriser, and the blur hides the facets.
    const Polygon inner = RoundedRectangle(inside, std::max(radius - half, 1.0f), 1);
    const Polygon outer = RoundedRectangle(outside, radius + half, 1);
    if (inner.Count() != outer.Count()) return;
    Rgba8 faded[Polygon::kMaxPoints];
    Rgba8 dark[Polygon::kMaxPoints];
    const Rgba8 shadow = ToRgba8(kShadowColor.WithAlpha(alpha));
    for (int i = 0; i < inner.Count(); ++i) {
        faded[i] = {shadow.r, shadow.g, shadow.b, 0};
        dark[i] = shadow;
    }
    FillBand(list, outer, inner, faded, dark, 0.0f);
}

// A raised key: a soft shadow, a darker lip under the face and a face lit
// from above with a gloss on its upper half. Held down, the face sinks
// onto its lip and the shadow draws in. Returns how far the face sank, in
// the element's units.
float PaintKey(DrawList& list, const Polygon& outline, const Rect& bounds, const Color& color, const Affine& affine,
               bool pressed) {
    const float unit = affine.Scale();
    const float lip = std::clamp(bounds.height * 0.09f, 5.0f, 16.0f);
    const float sink = pressed ? lip * 0.7f : 0.0f;
    const float rise = lip - sink;
    const Polygon base = Translated(outline, {0.0f, -lip});
    FillSoft(list, affine.Map(Translated(base, {0.0f, -rise * 0.6f})),
             ToRgba8(kShadowColor.WithAlpha((pressed ? 0.16f : 0.24f) * color.a)), (rise * 2.2f + 2.0f) * unit);
    FillConvex(list, affine.Map(base), ToRgba8(Shade(color, 0.68f)));
    const Color face = pressed ? Shade(color, 0.93f) : color;
    const Polygon top = Translated(outline, {0.0f, -sink});
    const Rect faceBounds{bounds.x, bounds.y - sink, bounds.width, bounds.height};
    FillGradient(list, affine.Map(top), top, faceBounds, face, 0.09f);
    // The gloss fades from the top edge down to the middle.
    const float upper = faceBounds.y + faceBounds.height;
    const float middle = faceBounds.y + faceBounds.height * 0.5f;
    const Polygon gloss = Offset(top, -lip * 0.45f).ClippedBy({0.0f, middle}, {0.0f, 1.0f});
    if (gloss.Count() < 3) return sink;
    Rgba8 shine[Polygon::kMaxPoints];
    for (int i = 0; i < gloss.Count(); ++i) {
        const float t = std::clamp((gloss[i].y - middle) / std::max(upper - middle, 1e-3f), 0.0f, 1.0f);
        shine[i] = ToRgba8(Color{1.0f, 1.0f, 1.0f, 0.2f * t * color.a});
    }
    // Its edges fade to nothing already: no soft edge needed.
    FillConvex(list, affine.Map(gloss), shine, 0.0f);
    return sink;
}
} // namespace

Vector2 InterfaceDrawer::Mapper::ToWindow(const Vector3& canvasPoint) const {
    if (view != nullptr) return view->WorldToWindow(canvas.Point(canvasPoint));
    return {canvasPoint.x * scaleFactor + screen.x * 0.5f, screen.y * 0.5f - canvasPoint.y * scaleFactor};
}

float InterfaceDrawer::Mapper::PixelsPerUnit(const Vector3& canvasPoint) const {
    if (view == nullptr) return scaleFactor;
    const Vector3 world = canvas.Point(canvasPoint);
    const float scale = std::max(std::fabs(canvas.scale.x), std::fabs(canvas.scale.y));
    return scale * view->PixelsPerUnit(view->ToEye(world).z);
}

void InterfaceDrawer::PaintScreenCanvases(Engine::World& world, DrawList& list) {
    input = world.FindSystem<Engine::Input>();
    Engine::Screen& screen = world.System<Engine::Screen>();
    for (const Engine::Canvas* canvas : screen.CanvasesBottomFirst()) {
        if (canvas->RenderMode() == Engine::CanvasRenderMode::WorldSpace) continue;
        Mapper mapper;
        mapper.scaleFactor = canvas->ScaleFactor();
        mapper.screen = screen.Size();
        PaintCanvas(*canvas, mapper, list);
    }
}

void InterfaceDrawer::PaintWorldCanvases(Engine::World& world, const CameraView& view, DrawList& list) {
    input = world.FindSystem<Engine::Input>();
    Engine::Screen& screen = world.System<Engine::Screen>();
    for (const Engine::Canvas* canvas : screen.CanvasesBottomFirst()) {
        if (canvas->RenderMode() != Engine::CanvasRenderMode::WorldSpace) continue;
        const Engine::Transform& transform = canvas->GetTransform();
        Mapper mapper;
        mapper.view = &view;
        mapper.canvas = {transform.Position(), transform.Rotation(), transform.LossyScale()};
        mapper.screen = screen.Size();
        PaintCanvas(*canvas, mapper, list);
    }
}

void InterfaceDrawer::PaintCanvas(const Engine::Canvas& canvas, const Mapper& mapper, DrawList& list) {
    const ClipRect outer = list.Clip();
    // The canvas object is the origin of its own space.
    Visit(canvas.GetTransform(), Placement{}, mapper, list, false);
    list.SetClip(outer);
}

void InterfaceDrawer::Visit(const Engine::Transform& transform, const Placement& placement, const Mapper& mapper,
                            DrawList& list, bool underImage) {
    const Engine::GameObject& object = transform.GetGameObject();
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    const ClipRect outer = list.Clip();
    // How far a pushed-in key sank: its caption and badges sink with it.
    float sink = 0.0f;
    bool drawsImage = false;
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Engine::Image*>(component.get())) {
            list.BeginItem();
            sink = std::max(sink, PaintImage(*image, placement, mapper, list, !underImage));
            drawsImage = drawsImage || image->EffectiveColor().a >= 0.004f;
        } else if (const auto* text = dynamic_cast<const Engine::Text*>(component.get())) {
            list.BeginItem();
            PaintText(*text, placement, mapper, list);
        } else if (const auto* effect = dynamic_cast<const Engine::ParticleEffect*>(component.get())) {
            if (!effect->IsPlaying()) continue;
            list.BeginItem();
            PaintBurst(*effect, placement, mapper, list);
        } else if (dynamic_cast<const Engine::ScrollView*>(component.get()) != nullptr) {
            const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
            if (rect == nullptr) continue;
            const Rect bounds = WindowBounds(AffineOf(placement, mapper), rect->LocalRect());
            const ClipRect clip{static_cast<int>(std::floor(bounds.x)), static_cast<int>(std::floor(bounds.y)),
                                static_cast<int>(std::ceil(bounds.width)), static_cast<int>(std::ceil(bounds.height))};
            list.SetClip(Intersect(list.Clip(), clip));
        }
    }
    for (const Engine::Transform* child : transform.Children()) {
        const Vector3 at = child->LocalPosition() - Vector3{0.0f, sink, 0.0f};
        Visit(*child, placement.Child(at, child->LocalRotation(), child->LocalScale()), mapper, list,
              underImage || drawsImage);
    }
    list.SetClip(outer);
}

float InterfaceDrawer::PaintImage(const Engine::Image& image, const Placement& placement, const Mapper& mapper,
                                  DrawList& list, bool raised) const {
    const Color color = image.EffectiveColor();
    const Engine::RectTransform* rect = image.Rect();
    if (color.a < 0.004f || rect == nullptr) return 0.0f;
    const Rect local = rect->LocalRect();
    if (local.width <= 0.0f || local.height <= 0.0f) return 0.0f;
    const SpriteShape shape = ShapeOf(image.Sprite());
    const bool square = image.PreserveAspect() || shape == SpriteShape::Star;
    const Rect bounds = square ? Square(local) : local;
    const Polygon outline = Outline(shape, bounds);

    const Affine affine = AffineOf(placement, mapper);
    const std::optional<IconKind> picture = PictureNamed(image.Sprite());
    if (picture.has_value() && image.Type() == Engine::ImageType::Simple) {
        PaintPicture(list, *picture, Square(local), color, affine);
        return 0.0f;
    }
    if (image.Type() == Engine::ImageType::Filled) {
        const FilledShape filled =
            FillShape(outline, bounds, image.FillMethod(), image.Origin(), image.FillClockwise(), image.FillAmount());
        if (filled.outline.Count() < 3) return 0.0f;
        if (filled.fanFromCentre) {
            FillStarShaped(list, affine.Map(filled.centre), affine.Map(filled.outline), ToRgba8(color));
        } else {
            FillConvex(list, affine.Map(filled.outline), ToRgba8(color));
        }
        return 0.0f;
    }
    const Rect window = WindowBounds(affine, bounds);
    if (IsKey(image, shape, window.height, mapper.screen.y)) {
        const bool pressed = input != nullptr && input->IsPressing(image.GetGameObject());
        return PaintKey(list, outline, bounds, color, affine, pressed);
    }
    const bool plain = shape == SpriteShape::Rectangle || shape == SpriteShape::Rounded;
    if (plain && affine.IsUpright()) {
        // The common case, an upright panel or bar: rectangles fill fastest.
        const float radius = shape == SpriteShape::Rounded ? CornerRadius(bounds) * affine.x.x : 0.0f;
        if (raised && shape == SpriteShape::Rounded) PaintPanelShadow(list, window, radius, 0.3f * color.a);
        FillRoundedRect(list, window, radius, ToRgba8(color));
        PaintCardTheme(image, bounds, color, affine, list);
        return 0.0f;
    }
    if (shape == SpriteShape::Rounded) {
        FillGradient(list, affine.Map(outline), outline, bounds, color, 0.04f);
        PaintCardTheme(image, bounds, color, affine, list);
        return 0.0f;
    }
    FillConvex(list, affine.Map(outline), ToRgba8(color));
    return 0.0f;
}

void InterfaceDrawer::PaintCardTheme(const Engine::Image& image, const Rect& bounds, const Color& color,
                                     const Affine& affine, DrawList& list) const {
    const CardTheme theme = CardThemeOfSprite(image.Sprite());
    if (theme == CardTheme::None) return;
    // The picture fills most of the card's width, as on the table.
    const Rect square = Square(bounds);
    const float size = square.width * 0.78f;
    const Rect icon{square.x + (square.width - size) * 0.5f, square.y + (square.height - size) * 0.5f, size, size};
    InterfaceIconSink sink(list, affine, icon, color);
    ThemeIcon(theme, sink);
}

void InterfaceDrawer::PaintText(const Engine::Text& text, const Placement& placement, const Mapper& mapper,
                                DrawList& list) const {
    const Engine::RectTransform* rect = text.Rect();
    if (rect == nullptr || text.GetText().empty()) return;
    const Color color = text.EffectiveColor();
    const float groupAlpha = Engine::CanvasGroup::EffectiveAlpha(text.GetTransform());
    if (color.a < 0.004f) return;
    const Rect bounds = WindowBounds(AffineOf(placement, mapper), rect->LocalRect());
    const float scale = std::fabs(placement.scale.y);
    if (scale < 1e-3f) return;
    const float pixelsPerUnit = mapper.PixelsPerUnit(placement.position);
    TextDraw label;
    label.text = &text.GetText();
    label.left = bounds.x;
    label.top = bounds.y;
    label.width = bounds.width;
    label.height = bounds.height;
    const float lineHeight = text.FontSize() * pixelsPerUnit;
    // Screen labels keep their exact size; a label in the world snaps to a step.
    const float rendered = mapper.view != nullptr ? SteppedTextSize(lineHeight) : lineHeight;
    const float stretch = rendered > 0.0f ? lineHeight / rendered : 1.0f;
    label.lineHeight = rendered;
    label.scale = scale * stretch;
    label.outlineWidth = text.OutlineWidth() * pixelsPerUnit / stretch;
    label.color = ToRgba8(color);
    label.outlineColor = ToRgba8(Fade(text.OutlineColor(), groupAlpha));
    label.horizontal = text.Horizontal();
    label.vertical = text.Vertical();
    label.bold = text.Bold();
    list.AddText(label);
}

void InterfaceDrawer::PaintBurst(const Engine::ParticleEffect& effect, const Placement& placement, const Mapper& mapper,
                                 DrawList& list) const {
    const float size = std::max(std::fabs(placement.scale.x), std::fabs(placement.scale.y));
    const std::uint32_t seed = effect.Id().index * 2654435761u + effect.Id().generation;
    for (int i = 0; i < effect.BurstCount(); ++i) {
        const ConfettiPiece piece = PieceOfBurst(seed, i, effect.NormalizedTime(), effect.Spread() * size,
                                                 effect.ParticleSize() * size, effect.GetColor());
        // On a flat canvas the burst spreads in its plane: depth becomes height.
        const Vector3 at = placement.position + Vector3{piece.offset.x, piece.offset.y + piece.offset.z * 0.3f, 0.0f};
        PaintConfettiPiece(list, mapper.ToWindow(at), piece.size * mapper.PixelsPerUnit(at), piece);
    }
}

} // namespace App
