/*
 * Keeps background ambience going by checking each frame whether the clip has ended and then
 * drawing another. PlayNext draws from currentIndexList, which is refilled from indexList when it
 * runs out.
 */
#include "audio/CameraSoundController.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

CF_REGISTER_COMPONENT(CameraSoundController);

void CameraSoundController::Start() {
    source_ = gameObject()->AddComponent<platform::AudioSource>();
    PlayNext();
}

void CameraSoundController::Update() {
    if (source_ && source_->clip() && !source_->isPlaying())
        PlayNext();
}

void CameraSoundController::PlayNext() {
    if (!source_)
        return;
    if (currentIndexList.empty())
        currentIndexList = indexList;
    const int at = platform::Random::Range(0, static_cast<int>(currentIndexList.size()));
    currentIndex = currentIndexList[static_cast<size_t>(at)];
    // Removing the drawn entry prevents repeats within a cycle: drawing 1 from {0, 1, 2} leaves
    // {0, 2}. The next cycle may still open with the clip that closed this one.
    currentIndexList.erase(currentIndexList.begin() + at);
    static constexpr SoundType kAmbient[] = {SoundType::Ambient1, SoundType::Ambient2, SoundType::Ambient3};
    source_->SetClip(SoundManager::GetClip(kAmbient[currentIndex % 3]));
    if (source_->clip())
        source_->Play();
}
