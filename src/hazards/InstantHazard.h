#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

namespace platform {
class Collider2D;
}

// A hazard with a trigger area that fires the moment a moving ball enters it.
// It tells the hole through its trigger callback; the hole decides whether it
// runs (only while the ball is in play) and calls ExecuteHazard.
class InstantHazard : public platform::Behaviour {
public:
    using TriggerCallback = std::function<void(InstantHazard*)>;
    using Callback = std::function<void()>;

    // Stores the hole's callbacks: one for the ball entering, one for the end.
    void SetCallbacks(TriggerCallback triggerCallback, Callback hazardFinishedCallback);
    // Reports completion; does nothing when no callback was set.
    void HazardFinished();

    // Plays the hazard out; calls HazardFinished at once or later.
    virtual void ExecuteHazard() = 0;

    // An object tagged "Ball" entering the trigger calls the trigger callback.
    void OnTriggerEnter2D(platform::Collider2D& other) override;

protected:
    TriggerCallback triggerCallback;
    Callback hazardFinishedCallback;
};
