/*
 * Fades a music source and its low-pass filter between a quiet and a loud setting as a door opens
 * and closes or a glass breaks. Start takes the current cutoff and volume as the quiet setting and
 * subscribes to the events; these lead to SwitchMusic, which runs one AnimateValue coroutine at a
 * time through switching_. Once glassBroken is set, SwitchMusic ignores further events until
 * ResetState clears it.
 */
#include "audio/SomaMusicController.h"

#include "hole/common/CommonConstants.h"
#include "mechanisms/GlassController.h"
#include "mechanisms/SwitchDoorController.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

CF_REGISTER_COMPONENT(SomaMusicController);

void SomaMusicController::Fields(platform::FieldVisitor& f) {
    f.Field("filter", filter);
    f.Field("source", source);
    f.Field("maxVolume", maxVolume);
    f.Field("maxCuttOff", maxCuttOff);
    f.Field("door", door);
    f.Field("glass", glass);
}

void SomaMusicController::Awake() {
    ResetableGameObject::Awake();
    if (!filter)
        filter = gameObject()->GetComponent<platform::AudioLowPassFilter>();
    if (!source)
        source = gameObject()->GetComponent<platform::AudioSource>();
}

void SomaMusicController::Start() {
    // These must be read before a fade has changed them, because closing the door and ResetState
    // both return to them.
    minimumCutoff = filter ? filter->cutoffFrequency() : 0.0f;
    minimumVolume = source ? source->volume() : 0.0f;
    glassBroken = false;
    RandomPosition();
    if (door) {
        door->openAction.Add(this, &SomaMusicController::OpenDoor);
        door->closeAction.Add(this, &SomaMusicController::CloseDoor);
    }
    if (glass)
        glass->glassBroken.Add(this, &SomaMusicController::GlassBroken);
}

void SomaMusicController::OnDestroy() {
    // Takes back the subscriptions made in Start, so the door and the glass do not call into a
    // destroyed object.
    if (door) {
        door->openAction.RemoveOwner(this);
        door->closeAction.RemoveOwner(this);
    }
    if (glass)
        glass->glassBroken.RemoveOwner(this);
}

void SomaMusicController::RandomPosition() {
    if (source)
        source->SetTime(static_cast<float>(platform::Random::Range(42, 65)));
}

void SomaMusicController::OpenDoor() {
    SwitchMusic(true);
}

void SomaMusicController::CloseDoor() {
    if (!glassBroken)
        SwitchMusic(false);
}

void SomaMusicController::GlassBroken() {
    // The switch has to come before the flag: SwitchMusic returns at once when glassBroken is set,
    // and the music would stay quiet.
    SwitchMusic(true);
    glassBroken = true;
}

void SomaMusicController::SwitchMusic(bool loud) {
    if (glassBroken)
        return;
    // A fade starts from the present values, so reversing one halfway does not jump: between
    // volumes 0.2 and 1.0 it goes on from about 0.6. The values still hold after quietDelay
    // because the earlier fade is stopped below.
    const float fromCutoff = filter ? filter->cutoffFrequency() : 0.0f;
    const float fromVolume = source ? source->volume() : 0.0f;
    const float toCutoff = loud ? maxCuttOff : minimumCutoff;
    const float toVolume = loud ? maxVolume : minimumVolume;
    auto update = [this, fromCutoff, fromVolume, toCutoff, toVolume](float v) {
        if (filter)
            filter->SetCutoffFrequency(fromCutoff + (toCutoff - fromCutoff) * v);
        if (source)
            source->SetVolume(fromVolume + (toVolume - fromVolume) * v);
    };
    auto finished = [this, toCutoff, toVolume, loud] {
        if (filter) {
            filter->SetCutoffFrequency(toCutoff);
            filter->SetEnabled(!loud);
        }
        if (source)
            source->SetVolume(toVolume);
    };
    StopCoroutine(switching_);
    switching_ = StartCoroutine(AnimateValue(switchTime, update, finished, loud ? 0.0f : quietDelay));
}

void SomaMusicController::ResetState() {
    // A switch still under way would undo the reset when it finishes.
    StopCoroutine(switching_);
    if (source)
        source->SetVolume(minimumVolume);
    if (filter) {
        filter->SetCutoffFrequency(minimumCutoff);
        filter->SetEnabled(true);
    }
    glassBroken = false;
    RandomPosition();
}

platform::Routine SomaMusicController::AnimateValue(float moveTime, std::function<void(float)> update,
                                                    std::function<void()> finished, float delay) {
    if (delay != 0.0f)
        co_await platform::WaitForSeconds(delay);
    float elapsed = 0.0f;
    // The loop can end before update has seen 1. With a moveTime of 0.5 and frames of 0.2, t is 0,
    // 0.4 and 0.8, then 1.2 ends it; finished therefore has to set the exact end values.
    for (float t = 0.0f; t <= 1.0f; t = elapsed / moveTime) {
        update(Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(t));
        co_await platform::WaitForNextFrame();
        elapsed += platform::Time::deltaTime();
    }
    if (finished)
        finished();
}
