#pragma once

#include <memory>
#include <string>

#include "audio/SoundType.h"
#include "platform/engine/FieldVisitor.h"

namespace platform {
class AudioClip;
}

// One row of the sound manager's table: a sound and the bank clip that plays
// for it (by the bank's clip name).
struct SoundClip {
    SoundType soundType = SoundType::RurevBreathe;
    std::string clip;

    void Fields(platform::FieldVisitor& f) {
        f.Field("soundType", soundType);
        f.Field("clip", clip);
    }
};
