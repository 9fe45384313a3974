#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class WindDirectional;

// Blows a set of wind areas on and off, each on its own timetable: index i
// blows for windsOnTime[i] seconds, rests for windOffTime[i], and so on from the
// scene's start. The areas start blowing; the first change switches one off.
// Only indices present in all three lists run; a level reset leaves them be.
class WindsTimerController : public platform::Behaviour {
    CF_COMPONENT(WindsTimerController)
public:
    std::vector<platform::Ref<WindDirectional>> winds;
    std::vector<float> windsOnTime;
    std::vector<float> windOffTime;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine Blow(size_t index);
};
