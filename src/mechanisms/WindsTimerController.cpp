#include "mechanisms/WindsTimerController.h"

#include <algorithm>

#include "mechanisms/WindDirectional.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(WindsTimerController);

using QuillonStudio::Debug::Log;

void WindsTimerController::Fields(platform::FieldVisitor& f) {
    f.Field("winds", winds);
    f.Field("windsOnTime", windsOnTime);
    f.Field("windOffTime", windOffTime);
}

void WindsTimerController::Start() {
    // Reading one list past its end would invent a wind or a time: run only the
    // indices every list has, and say which were left out.
    size_t count = std::min({winds.size(), windsOnTime.size(), windOffTime.size()});
    size_t longest = std::max({winds.size(), windsOnTime.size(), windOffTime.size()});
    if (count < longest)
        Log::Ef("%s: winds %zu, on-times %zu, off-times %zu; only the first %zu run",
                gameObject()->name.c_str(), winds.size(), windsOnTime.size(), windOffTime.size(), count);
    for (size_t i = 0; i < count; ++i) StartCoroutine(Blow(i));
}

platform::Routine WindsTimerController::Blow(size_t index) {
    // Each change is due a whole on- or off-time after the last one was due, not
    // after the frame that happened to carry it, so a long scene keeps its beat.
    float due = platform::Time::time() + windsOnTime[index];
    for (;;) {
        // A zero wait still yields to the next frame, so a zero timetable flickers but never hangs.
        co_await platform::WaitForSeconds(std::max(0.0f, due - platform::Time::time()));
        WindDirectional* wind = winds[index].get();
        if (!wind)
            co_return;
        bool on = wind->SetEnable(!wind->isEnabled);
        due += on ? windsOnTime[index] : windOffTime[index];
    }
}
