/*
 * Fills the drawn segment between two nodes and walks a figure along its spline, either over time
 * or at once. The fill is a material value that runs down to 0, while the figure moves through a
 * cursor whose ratio runs up to 1. A walk enables the cursor; once the figure has shrunk away, it
 * is hidden and the cursor disabled again.
 */
#include "map/AdventureLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/paths/Spline.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/LineRenderer.h"

namespace ProgressionMap {

void AdventureLine::Awake() {
    // A cursor given by the scene wins; otherwise the one on the spline's own object is taken.
    if (cursorObjectTranslate.Get() == nullptr) {
        if (const Engine::Spline* curve = pathCurve.Get()) {
            cursorObjectTranslate = curve->GetGameObject().GetComponent<Engine::SplineCursor>();
        }
    }
    const Engine::GameObject* figure = pioneer.Get();
    if (figure == nullptr || !figure->ActiveSelf()) FollowPath(false);
}

void AdventureLine::FollowPath(bool follows) {
    // A hidden figure needs no placing every frame; forty idle cursors would
    // cost every frame of the map. Setting the ratio still places it.
    if (Engine::SplineCursor* cursor = cursorObjectTranslate.Get()) cursor->SetEnabled(follows);
}

float AdventureLine::FillingValue() const {
    const Engine::LineRenderer* line = lineRenderer.Get();
    return line != nullptr ? line->GetMaterial().GetFloat(kFillingValue, 1.0f) : 1.0f;
}

void AdventureLine::SetFillingValue(float value) {
    if (Engine::LineRenderer* line = lineRenderer.Get()) line->GetMaterial().SetFloat(kFillingValue, value);
}

void AdventureLine::FillLine() {
    // The getter supplies the start value, so a line already at 0.5 still takes the whole
    // fillDuration to reach 0.
    Engine::Tweens::To([this] { return FillingValue(); }, [this](float value) { SetFillingValue(value); }, 0.0f, fillDuration)
        .SetEase(fillingEase)
        .SetId(Engine::TweenId(*this))
        .SetTarget(*this);
}

void AdventureLine::SendFigureToCurrentNode() {
    Engine::SplineCursor* cursor = cursorObjectTranslate.Get();
    Engine::GameObject* figure = pioneer.Get();
    if (cursor != nullptr && figure != nullptr) {
        FollowPath(true);
        figure->SetActive(true);
        // An earlier arrival left the scale at 0; without this the figure would walk unseen.
        figure->GetTransform().SetLocalScale(Engine::Vector3::One());
        cursor->Place();
        cursor->TweenRatio(1.0f, fillDuration)
            .SetEase(fillingEase)
            .SetId(Engine::TweenId(*this))
            .OnComplete([this] {
                // The shrink starts after the walk, so with the default duration the figure is
                // hidden after about 1.3 seconds.
                Engine::GameObject* walker = pioneer.Get();
                if (walker == nullptr) return;
                Engine::Tweens::Scale(walker->GetTransform(), 0.0f, kFigureShrinkDuration)
                    .SetEase(Engine::Ease::InBack)
                    .OnComplete([this] { HideFigure(); });
            });
    }
    // Outside the check, so the line fills even without a cursor or figure.
    FillLine();
}

void AdventureLine::HideFigure() {
    if (Engine::GameObject* figure = pioneer.Get()) figure->SetActive(false);
    FollowPath(false);
}

void AdventureLine::InstaFillTheLine() { SetFillingValue(0.0f); }

void AdventureLine::InstaSendFigureToCurrentNode() {
    HideFigure();
    if (Engine::SplineCursor* cursor = cursorObjectTranslate.Get()) cursor->SetRatio(1.0f);
}

} // namespace ProgressionMap
