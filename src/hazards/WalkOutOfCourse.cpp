/*
 * Finds the golfer once at start and, when the hole is over, sends the golfer to this object's
 * position with the caller's callback as the arrival step.
 */
#include "hazards/WalkOutOfCourse.h"

#include "golfer/RurevController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(WalkOutOfCourse);

void WalkOutOfCourse::Start() {
    player = platform::FindObjectOfType<RurevController>();
}

void WalkOutOfCourse::WalkOut(std::function<void()> callback) {
    if (!player) {
        QuillonStudio::Debug::Log::E("WalkOut: no golfer in the scene");
        return;
    }
    // Calling an empty std::function throws, so the wrapper tests it on arrival.
    auto arrived = [callback = std::move(callback)] {
        if (callback)
            callback();
    };
    player->MoveRurevTo(transform()->position(), arrived, nullptr, true);
}
