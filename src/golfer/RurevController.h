#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

// The golfer. For now only the moves the hole asks of him, done at once: he is
// put where he is sent and the callback runs.
class RurevController : public platform::Behaviour {
    CF_COMPONENT(RurevController)
public:
    using Callback = std::function<void()>;

    // Brings the golfer next to the ball (angry first when asked); `callback`
    // runs once he has arrived, `touchDownCallback` only at a flight's landing.
    virtual void MoveToBall(platform::Vector3 position, Callback callback, Callback touchDownCallback,
                            bool withAnghyAnim);
    // Sends the golfer to a point; `targetRechedCallback` runs on arrival.
    virtual void MoveRurevTo(platform::Vector3 position, Callback targetRechedCallback, Callback touchDown,
                             bool onlyWalk);
    // Back to idle after the ball was put back by a hazard.
    virtual void HazardOccured();
    // The cheering animation; `callback` runs when it ends.
    virtual void ExecuteLuckyShotAnimation(Callback callback);
    // Back to the state he had when the hole began.
    virtual void ResetState();

    bool WantsUpdate() const override { return false; }
};
