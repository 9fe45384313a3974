#pragma once

#include "input/ShotTarget.h"
#include "platform/engine/Ref.h"

class RurevController;

namespace com::quillonstudio::input {

// Forwards the gesture machine's shot calls to the hole's RurevController.
// Without a golfer a take-back is over at once and a release strikes
// nothing, so the machine never waits forever.
class RurevShotTarget : public ShotTarget {
public:
    platform::Ref<RurevController> golfer;

    void OnTouchDown() override;
    void StartShotProcessInput() override;
    void OnTouchMoved(platform::Vector2 deltaTouch) override;
    bool OnTouchUp(platform::Vector2 deltaTouch) override;
    void OnTouchCancel(Callback cancelFinished) override;
};

}  // namespace com::quillonstudio::input
