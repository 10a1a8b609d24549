#include "scenes/TableCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "puzzle/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace Huedeck {

namespace Table = Main::Scripts::GamePlay::TableGeometry;

void TableCamera::OnEnable() {
    Engine::Screen& screen = GetWorld().System<Engine::Screen>();
    resized = screen.Resized.Subscribe([this](Engine::Vector2) { Frame(); });
    Frame();
}

void TableCamera::OnDisable() { resized.Reset(); }

void TableCamera::Frame() {
    Engine::Camera* camera = GetGameObject().GetComponent<Engine::Camera>();
    if (camera == nullptr) return;
    camera->SetFieldOfView(kFieldOfView);
    const Engine::Vector2 screen = GetWorld().System<Engine::Screen>().Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float playWidth = Table::kVisibleMaxX - Table::kVisibleMinX;
    const float playDepth = Table::kPlayAreaMaxZ - Table::kPlayAreaMinZ + 2.0f * kPlayMargin;
    const float pixelsPerUnit = screen.x / kReferenceWidth;
    const float topStrip = kTopStripUnits * pixelsPerUnit;
    const float bottomStrip = kBottomStripUnits * pixelsPerUnit;
    // On short, wide screens the strips would leave no room: never give the
    // table less than half the screen.
    const float freeHeight = std::max(screen.y - topStrip - bottomStrip, screen.y * 0.5f);
    // Table units per screen pixel: the play area fills the free band or
    // the screen's width, whichever is tighter.
    const float unitsPerPixel = std::max(playDepth / freeHeight, playWidth / screen.x);
    const float halfHeight = 0.5f * screen.y * unitsPerPixel;
    const float height = halfHeight / std::tan(kFieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    // The free band's centre sits as far above the screen's centre as the
    // bottom strip is taller than the top one.
    const float bandOffset = 0.5f * (bottomStrip - topStrip) * unitsPerPixel;
    const float playCentreZ = 0.5f * (Table::kPlayAreaMaxZ + Table::kPlayAreaMinZ);
    GetTransform().SetPosition({0.0f, Table::kTableY + height, playCentreZ - bandOffset});
    // Looking down with the screen's up along the table's far direction (+z).
    GetTransform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

} // namespace Huedeck
