#pragma once

#include <functional>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Collider2D;
}
class RurevController;
class TheBall;

// A mechanism that sets a resting ball moving again (hits, drops or releases
// it). Once the ball is moving it reports through ControlFinished and the hole
// watches the ball again.
class ControlObjectResume : public ResetableGameObject {
public:
    using Callback = std::function<void()>;

    // Looks up the scene's golfer; a subclass overriding Awake calls this first.
    void Awake() override;
    // Nothing to undo in the base.
    void ResetState() override {}
    // Whether the resting ball is taken over; `ballPosition` is its plane position.
    virtual bool IsControlObjectTriggered(platform::Collider2D* ballCollider,
                                          platform::Vector2 ballPosition) = 0;
    virtual void ExecuteControl(TheBall* ball) = 0;

    // Stores the hole's callback.
    void SetCallbacks(Callback controlResumeCallback);
    // Reports that the ball is moving again; does nothing when no callback was set.
    void ControlFinished();

protected:
    platform::Ref<RurevController> rurev;

private:
    Callback controlResumeCallback;
};
