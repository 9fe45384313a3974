#pragma once

namespace platform {

class DrawList;

// Something drawn over the world in screen space (the interface canvas). The
// render system draws its layers after the world and the screen pass, lowest
// layerOrder first.
class UiLayer {
public:
    virtual ~UiLayer() = default;
    // Appends this frame's geometry in logical pixels, origin top-left.
    virtual void Draw(DrawList& list) = 0;
    virtual int layerOrder() const { return 0; }
};

}  // namespace platform
