#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

// The "SYNCING" label of the start-up scene: "SYNCING" and then one, two and
// three dots, 0.2 s each, for as long as its object is active.
class SyncingMessage : public platform::Behaviour {
    CF_COMPONENT(SyncingMessage)
public:
    static constexpr float kStepSeconds = 0.2f;

    platform::Ref<platform::Text> message;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine Cycle();
};
