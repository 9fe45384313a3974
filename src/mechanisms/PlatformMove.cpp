/*
 * Interpolates an object's position frame by frame from the elapsed share of the given time.
 */
#include "mechanisms/PlatformMove.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

platform::Routine PlatformMove::Run(platform::Ref<platform::Transform> object, platform::Vector3 target,
                                    float time) {
    if (!object)
        co_return;
    const float startTime = platform::Time::time();
    const platform::Vector3 start = object->position();
    for (;;) {
        // A time of zero or less gives t = 1 at once, so the object jumps to the target without a
        // division by zero.
        const float t = time > 0.0f ? (platform::Time::time() - startTime) / time : 1.0f;
        if (!object)
            co_return;
        if (t >= 1.0f)
            break;
        object->SetPosition(platform::Vector3::Lerp(start, target, t));
        co_await platform::WaitForNextFrame{};
    }
    object->SetPosition(target);
}
