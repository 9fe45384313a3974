#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"


// A tuning overlay: a circle outline on the screen (the input shows its finger
// threshold with it). Hidden until switched on; development builds toggle it
// with the same key as the camera lines.
class DebugCircle : public platform::Behaviour {
    CF_COMPONENT(DebugCircle)
public:
    static constexpr int SEGMENTS = 48;
    static constexpr float LINE_WIDTH = 2.0f;

    bool shown = false;

    // The circle's size becomes radius × (1, 1): `radius` is its outer width.
    void SetRadius(float radius) { size_ = platform::Vector2(radius, radius); }
    // Centre in screen pixels, origin bottom-left.
    void SetPosition(platform::Vector2 pos) { position_ = pos; }
    platform::Vector2 size() const { return size_; }
    platform::Vector2 position() const { return position_; }

    void Update() override;
    void LateUpdate() override;

    // Hands this frame's overlay to the debug draw when shown.
    void Submit() const;

private:
    platform::Vector2 size_;
    platform::Vector2 position_;
};
