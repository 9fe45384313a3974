#pragma once

#include <functional>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"

namespace platform {
class Collider2D;
}
class RurevController;

// A mechanism that takes over a resting ball, carries it (and as a rule the
// golfer) somewhere, and ends the stroke with the golfer already beside the
// ball. It reports the end through ControlFinished.
class ControlObjectFinished : public ResetableGameObject {
public:
    using Callback = std::function<void()>;

    // Looks up the scene's golfer; a subclass overriding Awake calls this first.
    void Awake() override;
    // Nothing to undo in the base.
    void ResetState() override {}
    // Whether the resting ball is taken over; may latch the object's own state.
    virtual bool IsControlObjectTriggered(platform::Collider2D* ballCollider) = 0;
    virtual void ExecuteControl() = 0;

    // Stores the hole's callback.
    void SetCallbacks(Callback controlFinishedCallback);
    // Reports that the work is done; does nothing when no callback was set.
    void ControlFinished();

protected:
    platform::Ref<RurevController> rurev;

private:
    Callback controlFinishedCallback;
};
