#include "audio/Radio.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(Radio);

platform::Ref<Radio> Radio::instance;

void Radio::Fields(platform::FieldVisitor& f) {
    f.Field("radioSource", radioSource);
    f.Field("clip", clip);
    f.Field("interfirenceSource", interfirenceSource);
    f.Field("interfirenceSource2", interfirenceSource2);
}

void Radio::Awake() {
    if (instance && instance.get() != this)
        return;
    instance = this;
    // The radio's whole tree (its noise sources included) outlives the scene.
    platform::DontDestroyOnLoad(transform()->root()->gameObject());
    Setup();
}

void Radio::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

void Radio::Setup() {
    for (auto* source : {radioSource.get(), interfirenceSource.get(), interfirenceSource2.get()})
        if (source) {
            source->SetIgnoreListenerVolume(true);
            // The broadcast and its noise come from the radio, not from the space around the golfer.
            source->SetBypassReverbZones(true);
        }
    // A store that could not be read yet gave defaults, not the player's
    // position: storing a position counted from them would replace the real one
    // once the file is read.
    positionIsPlayers_ = platform::PlayerPrefs::GetStorage() != platform::PlayerPrefs::Storage::Waiting ||
                         !platform::PlayerPrefs::Path().empty();
    radioEnabled_ = GamePrefManager::IsRadioOn();
    radioTime_ = GamePrefManager::GetRadioTime();
    // The stored volume is applied, not written back: an unchanged value must
    // not reach the file (it would replace the real one in a store read late).
    ApplyVolume(GamePrefManager::GetRadioVol());
    if (!radioSource)
        return;
    radioSource->SetVolume(0.0f);
    radioSource->SetLoop(true);
    radioSource->SetClip(platform::AudioClip::Find(clip));
    // A stored position from another broadcast, or a damaged one, must still
    // land inside this one.
    const float length = radioSource->clip() ? radioSource->clip()->length() : 0.0f;
    if (!std::isfinite(radioTime_) || radioTime_ < 0.0f || length <= 0.0f)
        radioTime_ = 0.0f;
    else
        radioTime_ = std::fmod(radioTime_, length);
    radioSource->SetTime(radioTime_);
    radioSource->Play();
    radioSource->Pause();
}

float Radio::Position() const {
    return radioSource ? radioSource->time() : 0.0f;
}

bool Radio::Paused() const {
    return !radioSource || !radioSource->isPlaying();
}

void Radio::StorePosition() {
    if (!positionIsPlayers_)
        return;
    const float position = Position();
    if (position == GamePrefManager::GetRadioTime())
        return;
    GamePrefManager::SetRadioTime(position);
}

void Radio::StartFade(bool active, bool pauseAtEnd, float delay) {
    StopCoroutine(fade_);
    std::function<void()> atEnd;
    if (pauseAtEnd)
        atEnd = [this] {
            if (radioSource)
                radioSource->Pause();
        };
    fade_ = StartCoroutine(FadeRadio(active, std::move(atEnd), delay));
}

platform::Routine Radio::FadeRadio(bool active, std::function<void()> callback, float delay) {
    if (delay != 0.0f)
        co_await platform::WaitForSeconds(delay);
    if (!radioSource)
        co_return;
    const float start = radioSource->volume();
    float elapsed = 0.0f;
    // A fade in heads for the volume chosen now, so a slider moved during the
    // fade is where it ends.
    auto end = [&] { return active ? radioVolume_ : 0.0f; };
    for (float t = 0.0f; t < 1.0f; t = elapsed / fadeTime) {
        radioSource->SetVolume(start + (end() - start) * t);
        co_await platform::WaitForNextFrame();
        elapsed += platform::Time::deltaTime();
    }
    radioSource->SetVolume(end());
    if (callback)
        callback();
}

void Radio::StartRadio() {
    if (!radioEnabled_ || connectionLost_ || !radioSource)
        return;
    radioSource->UnPause();
    StartFade(true, false, 0.0f);
}

void Radio::StopRadio() {
    if (!radioEnabled_ || !radioSource)
        return;
    StorePosition();
    StartFade(false, true, 0.0f);
}

void Radio::StartWithInterfirence() {
    connectionLost_ = false;
    if (!radioEnabled_ || !radioSource)
        return;
    radioSource->SetVolume(0.0f);
    radioSource->UnPause();
    if (GamePrefManager::GetRadioVol() > 0.0f)
        StartCoroutine(PlayInterfirence(false));
    StartFade(true, false, interferenceDelay);
}

void Radio::StopWithInterfirence() {
    connectionLost_ = true;
    if (!radioEnabled_ || !radioSource)
        return;
    if (GamePrefManager::GetRadioVol() > 0.0f)
        StartCoroutine(PlayInterfirence(true));
    StorePosition();
    StartFade(false, true, interferenceDelay);
}

void Radio::SetNoise(float a, float b) {
    if (interfirenceSource)
        interfirenceSource->SetVolume(a);
    if (interfirenceSource2)
        interfirenceSource2->SetVolume(b);
}

platform::Routine Radio::PlayInterfirence(bool stop) {
    SetNoise(0.0f, 0.0f);
    for (auto* source : {interfirenceSource.get(), interfirenceSource2.get()})
        if (source)
            source->Play();
    float t = 0.0f;
    while (t < noiseRise) {
        SetNoise(0.5f * t, t);
        co_await platform::WaitForEndOfFrame();
        t += platform::Time::deltaTime();
    }
    SetNoise(0.5f, 1.0f);
    co_await platform::WaitForSeconds(noiseHold);
    if (!stop)
        t = t / 2.0f;
    while (t > 0.0f) {
        SetNoise(0.5f * t, t);
        co_await platform::WaitForEndOfFrame();
        t -= platform::Time::deltaTime();
    }
    SetNoise(0.0f, 0.0f);
    for (auto* source : {interfirenceSource.get(), interfirenceSource2.get()})
        if (source)
            source->Stop();
}

void Radio::ApplyVolume(float vol) {
    if (radioSource)
        radioSource->SetVolume(vol);
    radioVolume_ = vol;
}

void Radio::SetRadioVolume(float vol) {
    ApplyVolume(vol);
    if (vol != GamePrefManager::GetRadioVol())
        GamePrefManager::SetRadioVol(vol);
}

void Radio::SetRadioEnabled(bool enable) {
    radioEnabled_ = enable;
    GamePrefManager::SetRadioOn(enable);
}

void Radio::OnApplicationQuit() {
    if (instance.get() == this)
        StorePosition();
}
