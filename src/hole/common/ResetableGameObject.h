#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

// Base of every scene object that returns to its start state when the hole is
// reset. The hole collects the active ones when it is created; one made later
// is never reset.
class ResetableGameObject : public platform::Behaviour {
public:
    // Records the start position; a subclass overriding Awake calls this first.
    void Awake() override;
    // Returns the object to the state it had when the hole began.
    virtual void ResetState() = 0;

protected:
    platform::Vector3 intialScenePosition;
};
