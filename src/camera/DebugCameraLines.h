#pragma once

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/input/KeyCode.h"

class CameraController;

// A tuning overlay: the camera's outer borders and inner zone as thin lines
// across the screen, placed anew every frame (the inner bottom line moves).
// Hidden until switched on; development builds toggle it with TOGGLE_KEY.
class DebugCameraLines : public platform::Behaviour {
    CF_COMPONENT(DebugCameraLines)
public:
    // Line thickness in screen pixels.
    static constexpr float LINE_WIDTH = 2.0f;
    // Shows and hides the tuning overlays (development builds only).
    static constexpr platform::KeyCode TOGGLE_KEY = platform::KeyCode::F3;
    // Whether the overlays' key went down this frame; never in shipped builds.
    static bool ToggleRequested();

    // A line as a rectangle in screen pixels, origin top-left (draw-list space).
    struct Line {
        platform::Vector2 topLeft;
        platform::Vector2 size;
        bool inner = false;
    };

    // The camera whose lines are shown; found in the scene when not set.
    platform::Ref<CameraController> cameraController;
    bool shown = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(platform::FieldVisitor& f) override;

    // Hands this frame's overlay to the debug draw when shown.
    void Submit() const;

    // Outer top, bottom, left, right, then inner top, bottom, left, right.
    const std::array<Line, 8>& lines() const { return lines_; }
    // Places the lines for the camera's current ratios and the screen size.
    void PlaceLines();

private:
    std::array<Line, 8> lines_{};
};
