#include "engine/tweens/Ease.h"

#include "engine/tweens/EaseShapes.h"

namespace Engine {

const EaseFunction* const Detail::EaseTable = EaseShapes::All;

} // namespace Engine
