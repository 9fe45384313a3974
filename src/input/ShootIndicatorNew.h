#pragma once

#include <span>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace platform {
class RectTransform;
class SkeletonAnimation;
class Transform;
}  // namespace platform
class ShootArrowDottedLine;
class ShootIndicatorCircle;
class ShootLineArrowIndicator;

// The aiming indicator drawn on the interface canvas around the ball while
// the player pulls: a sector opening to the elevation, a dotted line of whole
// dots and an arrow in the shot direction, both growing with the power. It
// mirrors itself (shrink, flip, grow) when the shot crosses the vertical, and
// divides its sizes by the zoom factor measured from the golfer's on-screen
// height once per showing, so it keeps its size relative to the golfer.
class ShootIndicatorNew : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ShootIndicatorNew)
public:
    enum class State { LEFT = 0, RIGHT = 1, INACTIVE = 2, SWITCHING = 3 };

    // The golfer's reference on-screen height, as a fraction of the screen height.
    static constexpr float defRurevSize = 0.119154f;

    // Degrees between the shot and +x (0..180).
    float angle = 0.0f;
    // Power as a fraction of full power.
    float fillPercentage = 0.0f;
    // Divides every size: above 1 when the golfer looks smaller than the reference.
    float zoomFactor = 1.0f;
    // The whole mirror animation (two halves).
    float timeout = 0.2f;
    platform::Ref<platform::RectTransform> rect;
    State state = State::INACTIVE;
    platform::Ref<ShootIndicatorCircle> circle;
    platform::Ref<ShootArrowDottedLine> dotted;
    platform::Ref<ShootLineArrowIndicator> arrow;
    platform::Ref<platform::SkeletonAnimation> meshRender;

    // Shows the indicator at `position` (screen pixels) for power `fillPerc`
    // (0..1) and angle `fillAngle` (degrees from +x).
    void SetShootIndicator(platform::Vector2 position, float fillPerc, float fillAngle);
    // Hides it; the next showing starts afresh.
    void DisableShootIndicator();
    // Draws the three parts for the stored power and angle.
    void SetFill();

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
    // Adds "indicator": side (state), angle and fill.
    void Report(nlohmann::json& state) const override;

    // Builds the indicator with its default pictures under `parent` (a
    // canvas), hidden; its rectangle is anchored at the canvas's lower-left
    // corner so that screen pixels / scale factor place it.
    static ShootIndicatorNew* CreateDefault(platform::Transform* parent);

private:
    void ShowFresh();
    void MeasureGolfer();
    void FaceRight();
    void FaceLeft();
    // Parts drawn with the sector and dots at `f` of the power (the arrow whole).
    void DrawScaled(float f);
    void StartMirror(State target);
    platform::Routine Mirror(State target);
};

CF_ENUM_NAMES(ShootIndicatorNew::State, "LEFT", "RIGHT", "INACTIVE", "SWITCHING")
