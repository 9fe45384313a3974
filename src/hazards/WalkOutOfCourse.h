#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class RurevController;

// The point where the golfer walks off the course at the end of a hole.
class WalkOutOfCourse : public platform::Behaviour {
    CF_COMPONENT(WalkOutOfCourse)
public:
    platform::Ref<RurevController> player;

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Walks the golfer (no flight) to this point; `callback`, if given, runs on arrival.
    void WalkOut(std::function<void()> callback);
};
