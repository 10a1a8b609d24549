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
    const float halfWidth = (Table::kVisibleMaxX - Table::kVisibleMinX) * 0.5f;
    const float halfDepth = (Table::kVisibleMaxZ - Table::kVisibleMinZ) * 0.5f;
    const float centreZ = (Table::kVisibleMaxZ + Table::kVisibleMinZ) * 0.5f;
    // Tall screens are limited by the table's width, wide ones by its depth.
    const float halfHeight = std::max(halfDepth, halfWidth / camera->Aspect());
    const float height = halfHeight / std::tan(kFieldOfView * 0.5f * Engine::Mathf::Deg2Rad);
    GetTransform().SetPosition({0.0f, Table::kTableY + height, centreZ});
    // Looking down with the screen's up along the table's far direction (+z).
    GetTransform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

} // namespace Huedeck
