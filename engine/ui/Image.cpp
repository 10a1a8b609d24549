/*
 * Keeps fill settings in range as they are stored: an origin of 7 becomes 3.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetOrigin(FillOrigin value) { fillOrigin = std::clamp(value, 0, 3); }

void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

} // namespace Engine
