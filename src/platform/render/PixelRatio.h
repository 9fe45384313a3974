#pragma once

namespace platform {

// Output pixels per logical pixel of the window's picture (the smaller of the
// two axes when the picture is letterboxed): 1 at the logical size, 1.5 in a
// 1920-wide window over a 1280-wide picture. The layout stays in logical
// pixels; what is rasterised by the game (text) is made at this many pixels
// per logical pixel, so that it stays sharp in a large or fullscreen window.
class PixelRatio {
public:
    static float value();
    // Held between 1 and 4: a smaller window still rasterises at the logical size.
    static void Set(float ratio);
};

}  // namespace platform
