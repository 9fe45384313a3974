#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Collider2D;
}
class RurevController;
class TheBall;

// A hazard asked, once the ball has come to rest, whether the ball rests in it.
// When it fires it plays out and then reports through HazardFinished; the hole
// then puts the ball back where it was struck.
class DelayedHazard : public platform::Behaviour {
public:
    using Callback = std::function<void()>;

    // Stores the hole's callback for when the hazard has played out.
    void SetCallbacks(Callback hazardFinishedCallback);
    // Reports completion; does nothing when no callback was set.
    void HazardFinished();

    // Whether the resting ball is caught; `ballPosition` is its plane position.
    virtual bool IsHazardTriggered(platform::Collider2D* ballCollider, platform::Vector2 ballPosition) = 0;
    // Plays the hazard out; calls HazardFinished at once or later.
    virtual void ExecuteHazard(RurevController* player, TheBall* ball) = 0;

protected:
    Callback hazardFinishedCallback;
};
