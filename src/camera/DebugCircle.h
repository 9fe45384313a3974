#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/render/UiLayer.h"

namespace platform {
class RenderSystem;
}

// A tuning overlay: a circle outline on the screen (the input shows its finger
// threshold with it). Hidden until switched on; development builds toggle it
// with the same key as the camera lines.
class DebugCircle : public platform::Behaviour, public platform::UiLayer {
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

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Draw(platform::DrawList& list) override;
    int layerOrder() const override { return 10000; }

private:
    platform::Vector2 size_;
    platform::Vector2 position_;
    platform::RenderSystem* host_ = nullptr;
};
