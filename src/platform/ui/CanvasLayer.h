#pragma once

#include "platform/render/UiLayer.h"

namespace platform {

// Draws every active root canvas, lowest sorting order first, after bringing
// the layouts up to date.
class CanvasLayer : public UiLayer {
public:
    void Draw(DrawList& list) override;
    int layerOrder() const override { return 0; }
};

}  // namespace platform
