#pragma once

#include "platform/engine/Behaviour.h"

// At the start of a hole opened directly: the hole's ambience bed and the
// radio, as the story splash starts them when it closes, so that a hole
// loaded straight away sounds the same.
class LevelSoundStarter : public platform::Behaviour {
    CF_COMPONENT(LevelSoundStarter)
public:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
