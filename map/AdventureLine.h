#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tweens/Ease.h"

#include <string_view>

namespace Engine {
class GameObject;
class LineRenderer;
class Spline;
class SplineCursor;
} // namespace Engine

namespace ProgressionMap {

// The path segment from one node to the next: the drawn line, whose
// material's "_FillingValue" says how much is still to fill (1 none, 0 the
// whole segment), and the figure that walks it on a cursor along the
// segment's spline. Filling and walking run for fillDuration with
// fillingEase and are tagged with the segment.
class AdventureLine final : public Engine::Component {
public:
    static constexpr std::string_view kFillingValue = "_FillingValue";
    // Seconds the figure takes to shrink away on arrival.
    static constexpr float kFigureShrinkDuration = 0.3f;

    Engine::Ref<Engine::Spline> pathCurve;
    // The cursor that places the figure on pathCurve; found at creation
    // when the scene does not give it.
    Engine::Ref<Engine::SplineCursor> cursorObjectTranslate;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    // The walking figure.
    Engine::Ref<Engine::GameObject> pioneer;
    float fillDuration = 1.0f;
    Engine::Ease fillingEase = Engine::Ease::InOutQuad;

    // Fills the line from where it is to the whole segment.
    void FillLine();
    // Shows the figure and walks it to the segment's end while the line
    // fills; on arrival it shrinks away.
    void SendFigureToCurrentNode();
    // The whole segment filled at once.
    void InstaFillTheLine();
    // The figure at the segment's end, hidden.
    void InstaSendFigureToCurrentNode();

    // What is still to fill: 1 nothing filled, 0 all of it.
    [[nodiscard]] float FillingValue() const;

protected:
    void Awake() override;

private:
    void SetFillingValue(float value);
    void HideFigure();
    void FollowPath(bool follows);
};

} // namespace ProgressionMap
