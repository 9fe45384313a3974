#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Transform;
}

// The straight, evenly timed move the platforms share.
class PlatformMove {
public:
    // Moves `object` from where it is to `target` in `time` seconds of game time,
    // linearly, and leaves it exactly on `target`. Ends early if the object dies.
    static platform::Routine Run(platform::Ref<platform::Transform> object, platform::Vector3 target,
                                 float time);
};
