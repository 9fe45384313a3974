/*
 * Turns the camera's border ratios into eight thin rectangles in screen pixels and hands them to
 * the debug draw while the overlay is shown. Update reads the toggle key and rebuilds the
 * rectangles whether or not they are visible; LateUpdate then submits what is stored. Awake places
 * them once as well, so lines() holds usable values before the first Update.
 */
#include "camera/DebugCameraLines.h"

#include "camera/CameraController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/input/Input.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Screen.h"

using platform::Vector2;

CF_REGISTER_COMPONENT(DebugCameraLines);

namespace {
const platform::Color kOuterColor(1.0f, 0.25f, 0.2f, 0.9f);
const platform::Color kInnerColor(1.0f, 0.85f, 0.2f, 0.9f);
}  // namespace

bool DebugCameraLines::ToggleRequested() {
#ifdef CF_LOG_SINK
    // The key is read only when CF_LOG_SINK is defined; otherwise the answer is a constant false
    // and no key press changes what is shown.
    return platform::Input::GetKeyDown(TOGGLE_KEY);
#else
    return false;
#endif
}

void DebugCameraLines::Fields(platform::FieldVisitor& f) {
    f.Field("cameraController", cameraController);
    f.Field("shown", shown);
}

void DebugCameraLines::Awake() {
    if (!cameraController)
        cameraController = platform::FindObjectOfType<CameraController>();
    PlaceLines();
}

void DebugCameraLines::LateUpdate() { Submit(); }

void DebugCameraLines::Update() {
    if (ToggleRequested())
        shown = !shown;
    PlaceLines();
}

void DebugCameraLines::PlaceLines() {
    const float W = static_cast<float>(platform::Screen::width());
    const float H = static_cast<float>(platform::Screen::height());
    const CameraController* cam = cameraController.get();
    // The one ratio read from the camera instance; without a camera the class constant stands in.
    const float innerBottom = cam ? cam->firstBottomRatio : CameraController::firstBottomRatioContant;
    // Ratios count from the bottom-left; the draw list counts from the top-left.
    auto horizontal = [&](float ratio, bool inner) {
        // Half the thickness is taken off to centre the line on its ratio: with H = 1000 and ratio
        // 0.9 the top edge is 1000 - 900 - 1 = 99, so the line covers 99 to 101.
        return Line{{0.0f, H - ratio * H - LINE_WIDTH * 0.5f}, {W, LINE_WIDTH}, inner};
    };
    auto vertical = [&](float ratio, bool inner) {
        return Line{{ratio * W - LINE_WIDTH * 0.5f, 0.0f}, {LINE_WIDTH, H}, inner};
    };
    lines_ = {horizontal(CameraController::topBorderRatio, false),
              horizontal(CameraController::bottomBorderRatio, false),
              vertical(CameraController::leftBorderRatio, false),
              vertical(CameraController::rightBorderRatio, false),
              horizontal(CameraController::firstTopRatio, true),
              horizontal(innerBottom, true),
              vertical(CameraController::firstLeftRatio, true),
              vertical(CameraController::firstRightRatio, true)};
}

void DebugCameraLines::Submit() const {
    if (!shown || !isActiveAndEnabled())
        return;
    for (const Line& line : lines_)
        platform::DebugDraw::Rect(line.topLeft, line.size, line.inner ? kInnerColor : kOuterColor);
}
