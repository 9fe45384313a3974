/*
 * Draws a ring of flat quads at the centre and size last given to the setters. Update flips its
 * visibility and LateUpdate submits it, so a toggle shows in the same frame.
 */
#include "camera/DebugCircle.h"

#include <algorithm>
#include <cmath>

#include "camera/DebugCameraLines.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Mathf.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Screen.h"

using platform::Vector2;

CF_REGISTER_COMPONENT(DebugCircle);

namespace {
const platform::Color kCircleColor(0.3f, 0.9f, 1.0f, 0.9f);
}  // namespace

void DebugCircle::LateUpdate() { Submit(); }

void DebugCircle::Update() {
    if (DebugCameraLines::ToggleRequested())
        shown = !shown;
}

void DebugCircle::Submit() const {
    if (!shown || !isActiveAndEnabled() || size_.x <= 0.0f)
        return;
    const float H = static_cast<float>(platform::Screen::height());
    const Vector2 centre{position_.x, H - position_.y};
    const float outer = size_.x * 0.5f;
    // A size of 100 gives radii 50 and 48; at a size of 4 or less the inner radius is 0 and the
    // ring becomes a filled disc.
    const float inner = std::max(outer - LINE_WIDTH, 0.0f);
    auto at = [&](int i, float r) {
        float a = 2.0f * platform::Mathf::PI * static_cast<float>(i) / SEGMENTS;
        return Vector2{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
    };
    // The last quad ends at i + 1 = SEGMENTS, a full turn, which closes the ring.
    for (int i = 0; i < SEGMENTS; ++i)
        platform::DebugDraw::Quad(at(i, inner), at(i, outer), at(i + 1, outer), at(i + 1, inner), kCircleColor);
}
