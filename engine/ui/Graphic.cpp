/*
 * Works out a graphic's final colour and its rect on demand; nothing is cached, so a changed group
 * alpha shows at the next call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Color Graphic::EffectiveColor() const {
    const float groupAlpha = CanvasGroup::EffectiveAlpha(GetTransform());
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

RectTransform* Graphic::Rect() const { return RectTransform::Of(GetGameObject()); }

} // namespace Engine
