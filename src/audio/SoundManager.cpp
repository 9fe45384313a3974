#include "audio/SoundManager.h"

#include <array>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(SoundManager);

namespace {

struct ClipCache {
    // The bank the clips came from: a different sound dir means other files.
    std::string soundDir;
    std::array<std::shared_ptr<platform::AudioClip>, kSoundTypeCount> clips;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<platform::AudioClip> SoundManager::GetClip(SoundType soundType) {
    const auto index = static_cast<size_t>(soundType);
    if (index >= kSoundTypeCount) {
        QuillonStudio::Debug::Log::E(std::string("CLIP NOT FOUND ") + std::to_string(index));
        return nullptr;
    }
    ClipCache& cache = Cache();
    if (cache.soundDir != platform::Application::soundDir()) {
        ClearClips();
        cache.soundDir = platform::Application::soundDir();
    }
    std::shared_ptr<platform::AudioClip>& clip = cache.clips[index];
    if (!clip)
        clip = platform::AudioClip::Find(SoundTypeName(soundType));
    if (!clip)
        QuillonStudio::Debug::Log::E(std::string("CLIP NOT FOUND ") + SoundTypeName(soundType));
    return clip;
}

void SoundManager::ClearClips() {
    for (auto& clip : Cache().clips) clip.reset();
}
