/*
 * Fills a world with a fixed scene that has something of each kind to draw: solids on a table, a
 * light, a camera and a canvas with text and images. Everything is built in the constructor
 * through two helpers for solids and the engine's interface builder. Objects a test may want to
 * change or find are kept as pointers into the world, which must therefore outlive their use; the
 * rest is only created.
 */
#include "tests/app/DemoScene.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Light.h"
#include "engine/ui/MeshFilter.h"
#include "engine/ui/MeshRenderer.h"

#include <string>

namespace App::Testing {

namespace {
using Engine::Color;
using Engine::Vector3;

// A solid of a primitive shape, or of a named mesh when `mesh` is given.
Engine::GameObject& Solid(Engine::World& world, const std::string& name, Engine::PrimitiveShape shape,
                          Engine::Material material, Vector3 position, Vector3 scale, const std::string& mesh = {}) {
    Engine::GameObject& object = world.CreateObject(name);
    // A given mesh name wins and the shape is then ignored; the sock card relies on this.
    if (mesh.empty()) {
        object.AddComponent<Engine::MeshFilter>(shape);
    } else {
        object.AddComponent<Engine::MeshFilter>(mesh);
    }
    object.AddComponent<Engine::MeshRenderer>(std::move(material));
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    return object;
}

Engine::GameObject& Card(Engine::World& world, const std::string& name, Color color, Vector3 position) {
    return Solid(world, name, Engine::PrimitiveShape::RoundedCard, Engine::Material("Card", color), position,
                 {1.0f, 0.06f, 1.4f});
}
} // namespace

DemoScene::DemoScene(Engine::World& world) {
    Engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Engine::Camera>();
    camera->SetFieldOfView(40.0f);
    // From 12 units up, a tilt of 58 degrees meets the table 12 / tan(58°), about 7.5 units ahead,
    // so the view centres near z = 0.5, among the cards.
    eye.GetTransform().SetPosition({0.0f, 12.0f, -7.0f});
    eye.GetTransform().SetEulerAngles({58.0f, 0.0f, 0.0f});

    Engine::GameObject& sun = world.CreateObject("Sun");
    sun.AddComponent<Engine::Light>();
    sun.GetTransform().SetEulerAngles({60.0f, 20.0f, 0.0f});

    table = &Solid(world, "Table", Engine::PrimitiveShape::Plane, Engine::Material("TableFelt"), {0.0f, 0.0f, 0.0f},
                   {14.0f, 1.0f, 18.0f});
    // A centre at 0.03 sets a card 0.06 thick right on the table.
    red = &Card(world, "Red", kRed, {-1.2f, 0.03f, 1.2f});
    // Spans heights 0.08 to 0.14, clear of the red card's top at 0.06. Each card of the deck lies
    // 0.8 nearer the camera than the one below, so with a length of 1.4 they overlap by 0.6.
    green = &Card(world, "Green", kGreen, {-1.2f, 0.11f, 0.4f});
    blue = &Card(world, "Blue", kBlue, {-1.2f, 0.8f, -0.4f});
    sock = &Solid(world, "SockCard", Engine::PrimitiveShape::Named, Engine::Material("Card", kGold), {1.4f, 0.03f, 0.3f},
                  {1.0f, 0.06f, 1.4f}, "Sock");
    Solid(world, "Pin", Engine::PrimitiveShape::Pin, Engine::Material("Pin", Color{0.9f, 0.3f, 0.3f}), {-0.5f, 0.65f, 2.1f},
          {0.5f, 0.5f, 0.5f});

    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Canvas");
    Engine::Transform& root = canvas.GetTransform();
    Engine::RectTransform& heading = Engine::CreateElement(world, "Title", root, {900.0f, 160.0f});
    // Anchored to the middle of the top edge, so the negative offset below moves it down into
    // view; the panel hangs on the bottom edge and moves up instead.
    heading.SetAnchor({0.5f, 1.0f});
    heading.SetAnchoredPosition({0.0f, -200.0f});
    title = &heading.GetGameObject().AddComponent<Engine::Text>("LEVEL 7");
    title->SetFontSize(110.0f);
    title->SetBold(true);

    Engine::RectTransform& panel = Engine::CreateElement(world, "Panel", root, {700.0f, 220.0f});
    panel.SetAnchor({0.5f, 0.0f});
    panel.SetAnchoredPosition({0.0f, 260.0f});
    auto& panelImage = panel.GetGameObject().AddComponent<Engine::Image>();
    panelImage.SetSprite("RoundedRect");
    // Not quite opaque, so drawing it has to blend with the table behind.
    panelImage.SetColor({0.10f, 0.12f, 0.20f, 0.85f});

    Engine::RectTransform& ringRect = Engine::CreateElement(world, "Ring", root, {160.0f, 160.0f});
    ringRect.SetAnchor({0.0f, 1.0f});
    ringRect.SetAnchoredPosition({150.0f, -420.0f});
    ring = &ringRect.GetGameObject().AddComponent<Engine::Image>();
    ring->SetSprite("Circle");
    ring->SetColor(kGold);
    ring->SetType(Engine::ImageType::Filled);
    ring->SetFillMethod(Engine::FillMethod::Radial360);
    // Six tenths of a full circle is a 216 degree arc, which leaves an open part to see.
    ring->SetFillAmount(0.6f);

    // A child of the panel, so it is placed relative to the panel and moves with it.
    Engine::RectTransform& buttonRect = Engine::CreateElement(world, "PlayButton", panel.GetTransform(), {420.0f, 130.0f});
    auto& face = buttonRect.GetGameObject().AddComponent<Engine::Image>();
    face.SetSprite("RoundedRect");
    face.SetColor({0.98f, 0.62f, 0.16f, 1.0f});
    buttonRect.GetGameObject().AddComponent<Engine::Button>();
    // As large as the button it belongs to, so the text has the whole face to be laid out in.
    Engine::RectTransform& caption = Engine::CreateElement(world, "Caption", buttonRect.GetTransform(), {420.0f, 130.0f});
    caption.GetGameObject().AddComponent<Engine::Text>("PLAY").SetFontSize(64.0f);
}

} // namespace App::Testing
