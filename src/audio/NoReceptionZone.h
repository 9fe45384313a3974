#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

// A place without radio reception (a tunnel, an underpass): the radio cuts
// out while the tagged object is inside and comes back when it leaves.
class NoReceptionZone : public platform::Behaviour {
    CF_COMPONENT(NoReceptionZone)
public:
    // The tag of what carries the radio's reception.
    std::string listenerTag = "Ball";

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
