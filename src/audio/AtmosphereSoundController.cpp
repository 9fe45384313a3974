/*
 * Plays one ambience event and steers it through a single parameter. Awake decides which
 * controller owns the shared instance, and only that one creates the event in Start, so in a
 * duplicate the sound calls fall through their null checks. A caller picks the bed with SetSound
 * and then calls StartSound. Volume changes arrive through SoundManager, and loading the Menu
 * scene fades the ambience out.
 */
#include "audio/AtmosphereSoundController.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioEvents.h"
#include "platform/audio/EventInstance.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(AtmosphereSoundController);

namespace {

// Maps the enum to the parameter's range, which starts at 1: Dogs (0) gives 1, Loading (5) gives
// 6. A number outside the enum, such as 7 cast from an int, gives -1.
float ParameterValue(AthmosSoundType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v <= 5 ? static_cast<float>(v + 1) : -1.0f;
}

}  // namespace

void AtmosphereSoundController::Fields(platform::FieldVisitor& f) {
    f.Field("MyEvent1", MyEvent1);
}

platform::Ref<AtmosphereSoundController> AtmosphereSoundController::instance;

void AtmosphereSoundController::Awake() {
    if (instance && instance.get() != this)
        return;
    instance = this;
    platform::DontDestroyOnLoad(transform()->root()->gameObject());
}

void AtmosphereSoundController::Start() {
    if (instance.get() != this)
        return;
    instance_ = platform::AudioEvents::CreateInstance(MyEvent1);
    // The callback below only brings later changes, so the stored volume has to be applied once
    // here.
    if (instance_)
        instance_->setVolume(GamePrefManager::GetSoundVol());
    SoundManager::AddToVolChange(this, &AtmosphereSoundController::SetVolume);
    platform::SceneManager::sceneLoaded().Add(this, &AtmosphereSoundController::OnSceneLoaded);
    subscribed_ = true;
}

void AtmosphereSoundController::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
    SoundManager::RemoveToVolChange(this, &AtmosphereSoundController::SetVolume);
    // The flag is set at the end of the owner's Start, so a duplicate, or an owner destroyed
    // before Start, skips this.
    if (subscribed_)
        platform::SceneManager::sceneLoaded().Remove(this, &AtmosphereSoundController::OnSceneLoaded);
    if (instance_)
        instance_->stop(platform::StopMode::IMMEDIATE);
    instance_.reset();
}

void AtmosphereSoundController::OnSceneLoaded(const std::string& scene) {
    if (scene == "Menu")
        StopSound();
}

void AtmosphereSoundController::SetSound(AthmosSoundType type) {
    if (!instance_)
        return;
    // Read first so that an out-of-range type writes the present value back and the bed stays as
    // it was.
    const float current = instance_->getParameter(parameterName).value_or(0.0f);
    const float wanted = ParameterValue(type);
    instance_->setParameter(parameterName, wanted > 0.0f ? wanted : current);
}

void AtmosphereSoundController::StartSound() {
    if (instance_)
        instance_->start();
}

void AtmosphereSoundController::StopSound() {
    if (instance_)
        instance_->stop(platform::StopMode::ALLOWFADEOUT);
}

void AtmosphereSoundController::SetVolume(float vol) {
    if (instance_)
        instance_->setVolume(vol);
}

float AtmosphereSoundController::AtmosValue() const {
    return instance_ ? instance_->getParameter(parameterName).value_or(0.0f) : 0.0f;
}

bool AtmosphereSoundController::Playing() const {
    return instance_ && instance_->getPlaybackState() == platform::PlaybackState::PLAYING;
}
