/*
 * Finds the screen area of a model by projecting the eight corners of each part's box into the
 * window and keeping the smallest and largest positions.
 */
#pragma once

#include "app/render/CameraView.h"
#include "app/render/DamageTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/MeshRenderer.h"

#include <algorithm>

namespace App::Testing {

// The window box a built model covers, from its parts' renderers.
inline PixelBox WindowBoxOf(const Engine::GameObject& model, const CameraView& view) {
    // The limits start reversed so that the first corner replaces all four. A model without
    // renderers keeps them reversed, giving a box whose start lies beyond its end.
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
    for (const Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>()) {
        const Engine::Transform& part = renderer->GetTransform();
        // Half the scale is the half extent of a mesh one unit wide, centred on its origin.
        const Engine::Vector3 half = Engine::Vector3::Scale(part.LossyScale(), {0.5f, 0.5f, 0.5f});
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                for (const float sz : {-1.0f, 1.0f}) {
                    const Engine::Vector3 corner =
                        part.Position() + part.Rotation() * Engine::Vector3{half.x * sx, half.y * sy, half.z * sz};
                    const Engine::Vector2 at = view.WorldToWindow(corner);
                    x0 = std::min(x0, at.x);
                    y0 = std::min(y0, at.y);
                    x1 = std::max(x1, at.x);
                    y1 = std::max(y1, at.y);
                }
            }
        }
    }
    // Adding 1 makes the far edges exclusive: a span from 12.3 to 20.7 becomes 12 to 21, which
    // includes pixel 20.
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1};
}

} // namespace App::Testing
