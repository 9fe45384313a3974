#pragma once

#include <box2d/box2d.h>

#include "platform/engine/Vector2.h"

// Conversions between the engine's vectors and angles and Box2D's, shared by the physics sources.
namespace platform::box2d_convert {

inline constexpr float kDegPerRad = 57.29577951308232f;

inline b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}

inline Vector2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace platform::box2d_convert
