#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Engine {

// Makes a root object with a Canvas and its RectTransform, at the world origin.
Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0);

// Makes an interface element under a parent element: an object with a
// RectTransform of the given size, anchored at the parent's centre.
RectTransform& CreateElement(World& world, std::string name, Transform& parent, Vector2 size = {100.0f, 100.0f});

} // namespace Engine
