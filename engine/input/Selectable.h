#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Marks an object (a card) that touch selection may select. A tap on any
// collider of the object or of its children selects it; a disabled marker
// makes the object count as nothing.
class Selectable final : public Component {};

} // namespace Engine
