#include "scenes/TableCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "framework/ScreenLayout.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace Huedeck {

namespace Table = Main::Scripts::GamePlay::TableGeometry;

namespace {
// The table reaches this far past the edges of the view, so that a wide
// screen never shows its end.
constexpr float kTableOverhang = 1.3f;
// Pixels kept between the cards opened for a selection and the screen's edges or the banner.
constexpr float kOpenClearance = 8.0f;

float FurthestFrom(float centre, float low, float high) { return std::max(std::fabs(low - centre), std::fabs(high - centre)); }
} // namespace

void TableCamera::OnEnable() {
    Engine::Screen& screen = GetWorld().System<Engine::Screen>();
    resized = screen.Resized.Subscribe([this](Engine::Vector2) { Frame(); });
    if (Kiln::UI::ScreenLayout* interface = layout.Get()) laidOut = interface->Applied.Subscribe([this] { Frame(); });
    Frame();
}

void TableCamera::OnDisable() {
    resized.Reset();
    laidOut.Reset();
}

void TableCamera::LateUpdate() {
    // The level is built at its builder's start, which may come after ours.
    if (framedLevel) return;
    const Main::Scripts::GamePlay::LevelGenerator* built = level.Get();
    if (built != nullptr && built->LevelData() != nullptr) Frame();
}

TableCamera::Subject TableCamera::SubjectNow() const {
    const Main::Scripts::GamePlay::LevelGenerator* built = level.Get();
    const Main::Scripts::GamePlay::LevelData* data = built != nullptr ? built->LevelData() : nullptr;
    const Table::TableRect decks = data != nullptr ? Table::RestBounds(*data) : Table::TableRect{};
    if (decks.Width() <= 0.0f || decks.Depth() <= 0.0f) {
        // Before a level (or without one) the whole play area stands in for it.
        const Table::TableRect area{Table::kPlayAreaMinX, Table::kPlayAreaMaxX, Table::kPlayAreaMinZ, Table::kPlayAreaMaxZ};
        return {area, area, area};
    }
    // An opened deck rests flat; only its selected card, which is not one that slides, lifts.
    return {decks, Table::ReachBounds(*data, kPlayMargin), Table::OpenBounds(*data, 0.0f)};
}

Engine::Rect TableCamera::FreeArea() const {
    const Engine::Vector2 screen = GetWorld().System<Engine::Screen>().Size();
    if (Kiln::UI::ScreenLayout* interface = layout.Get()) return interface->FreeRect();
    return {0.0f, 0.0f, screen.x, screen.y};
}

float TableCamera::ScaleFor(const Subject& subject, const Engine::Rect& free, Engine::Vector2 screen) const {
    const float centreX = 0.5f * (subject.decks.minX + subject.decks.maxX);
    const float centreZ = 0.5f * (subject.decks.minZ + subject.decks.maxZ);
    // The decks fill their share of the free width or height, whichever binds first...
    float scale = std::min(kWidthShare * free.width / subject.decks.Width(), kHeightShare * free.height / subject.decks.Depth());
    // ...no card grows wider than its share of the screen...
    scale = std::min(scale, kMostCardShare * screen.x / Table::kCardWidth);
    // ...and all the level ever shows stays inside the free area round the decks' centre.
    const float reachX = FurthestFrom(centreX, subject.reach.minX, subject.reach.maxX);
    const float reachZ = FurthestFrom(centreZ, subject.reach.minZ, subject.reach.maxZ);
    if (reachX > 0.0f) scale = std::min(scale, 0.5f * free.width / reachX);
    if (reachZ > 0.0f) scale = std::min(scale, 0.5f * free.height / reachZ);
    // The cards opened for a selection may pass over the interface, never off the screen or under the banner.
    const float floor = (layout ? Kiln::UI::ScreenLayout::BannerShare * screen.y : 0.0f) + kOpenClearance;
    const Engine::Vector2 freeCentre = free.Center();
    const float roomLeft = freeCentre.x - kOpenClearance;
    const float roomRight = screen.x - kOpenClearance - freeCentre.x;
    const float roomDown = freeCentre.y - floor;
    const float roomUp = screen.y - kOpenClearance - freeCentre.y;
    const float openLeft = centreX - subject.open.minX;
    const float openRight = subject.open.maxX - centreX;
    const float openDown = centreZ - subject.open.minZ;
    const float openUp = subject.open.maxZ - centreZ;
    if (openLeft > 0.0f) scale = std::min(scale, roomLeft / openLeft);
    if (openRight > 0.0f) scale = std::min(scale, roomRight / openRight);
    if (openDown > 0.0f) scale = std::min(scale, roomDown / openDown);
    if (openUp > 0.0f) scale = std::min(scale, roomUp / openUp);
    return std::max(scale, 1e-3f);
}

void TableCamera::Frame() {
    Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) return;
    camera->SetFieldOfView(kFieldOfView);
    const Engine::Vector2 screen = GetWorld().System<Engine::Screen>().Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const Main::Scripts::GamePlay::LevelGenerator* built = level.Get();
    framedLevel = built != nullptr && built->LevelData() != nullptr;

    const Subject subject = SubjectNow();
    const Engine::Rect free = FreeArea();
    pixelsPerUnit = ScaleFor(subject, free, screen);
    // A camera straight above the table at height h sees screen.y / 2 pixels
    // over h * tan(fov / 2) units from its centre line.
    const float height = 0.5f * screen.y / (pixelsPerUnit * std::tan(kFieldOfView * 0.5f * Engine::Mathf::Deg2Rad));
    // The decks' centre shows at the free area's centre, not the screen's.
    const Engine::Vector2 shift = (free.Center() - screen * 0.5f) / pixelsPerUnit;
    const float centreX = 0.5f * (subject.decks.minX + subject.decks.maxX);
    const float centreZ = 0.5f * (subject.decks.minZ + subject.decks.maxZ);
    GetTransform().SetPosition({centreX - shift.x, Table::kTableY + height, centreZ - shift.y});
    // Looking down with the screen's up along the table's far direction (+z).
    GetTransform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    camera->SetClipPlanes(0.3f, std::max(1000.0f, height * 4.0f));
    CoverView(screen);
    Framed.Invoke();
}

void TableCamera::CoverView(Engine::Vector2 screen) {
    Engine::GameObject* surface = table.Get();
    if (surface == nullptr) return;
    const Engine::Vector3 eye = GetTransform().Position();
    Engine::Transform& placed = surface->GetTransform();
    const Engine::Vector3 at = placed.Position();
    placed.SetPosition({eye.x, at.y, eye.z});
    placed.SetLocalScale({screen.x / pixelsPerUnit * kTableOverhang, 1.0f, screen.y / pixelsPerUnit * kTableOverhang});
}

Engine::Rect TableCamera::ScreenRectOf(const Table::TableRect& area) const {
    const Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) return {};
    const Engine::Vector3 low = camera->WorldToScreenPoint({area.minX, Table::kTableY, area.minZ});
    const Engine::Vector3 high = camera->WorldToScreenPoint({area.maxX, Table::kTableY, area.maxZ});
    return Engine::Rect::FromCorners({low.x, low.y}, {high.x, high.y});
}

} // namespace Huedeck
