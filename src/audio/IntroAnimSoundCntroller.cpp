/*
 * Looks up a music clip by name and plays it from a set offset.
 */
#include "audio/IntroAnimSoundCntroller.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(IntroAnimSoundCntroller);

void IntroAnimSoundCntroller::Fields(platform::FieldVisitor& f) {
    f.Field("delay", delay);
    f.Field("source", source);
    f.Field("music", music);
}

void IntroAnimSoundCntroller::Start() {
    if (!source)
        return;
    source->SetClip(platform::AudioClip::Find(music));
    // The delay is a position in the clip, not a wait: 2.5 skips the first 2.5 seconds.
    source->SetTime(delay);
    source->Play();
}
