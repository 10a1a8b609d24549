/*
 * Assembles the full-screen advert and the banner strip from canvases, images, labels and a
 * button. Both start from AdCanvas and come back as references, through which the ad network later
 * destroys the advert or switches the banner on and off. Nothing here reacts to clicks or counts
 * time: the caller subscribes to the close button and sends the seconds to ShowSecondsLeft.
 */
#include "engine/services/DesktopAdScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
constexpr Color backdropColor{0.07f, 0.07f, 0.11f, 1.0f};
constexpr Color closeColor{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color bannerColor{0.95f, 0.78f, 0.25f, 1.0f};
constexpr float bannerHeight = 200.0f;

// A canvas laid out like the game's own interface, kept across scene loads.
Canvas& AdCanvas(World& world, std::string name, int sortOrder) {
    Canvas& canvas = CreateCanvas(world, std::move(name), sortOrder);
    canvas.SetMatchWidthOrHeight(1.0f);
    world.DontDestroyOnLoad(canvas.GetGameObject());
    return canvas;
}

Text& Label(World& world, std::string name, Transform& parent, Vector2 size, Vector2 at, std::string text, float fontSize) {
    RectTransform& rect = CreateElement(world, std::move(name), parent, size);
    rect.SetAnchoredPosition(at);
    Text& label = rect.GetGameObject().AddComponent<Text>(std::move(text));
    label.SetFontSize(fontSize);
    // White suits the dark advert backdrop; the close button and the banner, which are light,
    // recolour their labels afterwards.
    label.SetColor(Color::White());
    return label;
}

Button& CloseButton(World& world, Transform& parent) {
    RectTransform& rect = CreateElement(world, "AdCloseButton", parent, {160.0f, 160.0f});
    // Top right, where players look for an advert's close button.
    rect.SetAnchor({1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    // Anchor and pivot are both the top right corner, so this is the gap between the two corners:
    // the button ends 48 units from the right edge and, being 160 wide, begins 208 from it.
    rect.SetAnchoredPosition({-48.0f, -96.0f});
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite("Circle");
    image.SetColor(closeColor);
    Text& cross = Label(world, "AdCloseLabel", rect.GetTransform(), {160.0f, 160.0f}, {}, "X", 80.0f);
    cross.SetColor(backdropColor);
    cross.SetBold(true);
    return rect.GetGameObject().AddComponent<Button>();
}
} // namespace

AdScreen BuildAdScreen(World& world, const std::string& title, bool withCountdown) {
    Canvas& canvas = AdCanvas(world, "AdScreen", AdScreenSortOrder);
    Transform& root = canvas.GetTransform();
    RectTransform& backdrop = CreateElement(world, "AdBackdrop", root);
    backdrop.StretchToParent();
    backdrop.GetGameObject().AddComponent<Image>().SetColor(backdropColor);

    Label(world, "AdTitle", root, {1000.0f, 200.0f}, {0.0f, 400.0f}, title, 72.0f);
    AdScreen screen;
    screen.root = &canvas.GetGameObject();
    // The label starts empty and the caller writes the first number. Without a countdown the
    // reference stays empty, which callers must check for.
    if (withCountdown) screen.countdown = &Label(world, "AdCountdown", root, {500.0f, 260.0f}, {}, "", 160.0f);
    screen.close = &CloseButton(world, root);
    return screen;
}

Ref<GameObject> BuildAdBanner(World& world) {
    Canvas& canvas = AdCanvas(world, "AdBanner", AdBannerSortOrder);
    RectTransform& strip = CreateElement(world, "AdBannerStrip", canvas.GetTransform());
    // The anchors span the bottom edge from left to right, so the zero width in the size delta
    // means exactly as wide as the screen. The pivot on the strip's lower edge makes its 200 units
    // of height rise from there.
    strip.SetAnchorMin({0.0f, 0.0f});
    strip.SetAnchorMax({1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetSizeDelta({0.0f, bannerHeight});
    strip.SetAnchoredPosition({});
    strip.GetGameObject().AddComponent<Image>().SetColor(bannerColor);
    Text& text = Label(world, "AdBannerText", strip.GetTransform(), {1000.0f, bannerHeight}, {}, "Banner advertisement", 56.0f);
    text.SetColor(backdropColor);
    // The canvas is returned, not the strip, so hiding or destroying it covers the whole banner.
    return &canvas.GetGameObject();
}

void ShowSecondsLeft(Text& countdown, int seconds) { countdown.SetText(std::to_string(seconds)); }

} // namespace Engine
