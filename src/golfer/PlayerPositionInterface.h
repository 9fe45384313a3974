#pragma once

#include "platform/engine/Vector3.h"

// Something that follows the golfer (a seagull) asks where he is through this.
class PlayerPositionInterface {
public:
    virtual ~PlayerPositionInterface() = default;
    // The golfer's world position.
    virtual platform::Vector3 getPosition() = 0;
};
