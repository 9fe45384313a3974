#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioSource;
}

// Starts the intro's music part-way in, so that it meets the animation.
class IntroAnimSoundCntroller : public platform::Behaviour {
    CF_COMPONENT(IntroAnimSoundCntroller)
public:
    float delay = 0.0f;
    platform::Ref<platform::AudioSource> source;
    // Bank clip name.
    std::string music;

    void Start() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};
