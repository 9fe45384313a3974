#include "platform/audio/AudioClip.h"

#include <atomic>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>

#include "platform/audio/OggFile.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Application.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(data)),
      id_(NextClipId()) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> interleaved) {
    if (channels < 1 || channels > 2) {
        Log::Ef("AudioClip %s: %d channels (mono or stereo only)", name, channels);
        return nullptr;
    }
    if (frequency <= 0 || interleaved.size() < static_cast<size_t>(channels)) {
        Log::Ef("AudioClip %s: no samples or no frequency", name);
        return nullptr;
    }
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    WavData wav;
    std::string error;
    const bool ogg = std::filesystem::path(path).extension() == ".ogg";
    if (!(ogg ? OggFile::Read(path, wav, error) : WavFile::Read(path, wav, error))) {
        Log::Ef("AudioClip: cannot load %s: %s", path, error);
        return nullptr;
    }
    if (wav.channels > 2) {
        Log::Ef("AudioClip: cannot load %s: %d channels (mono or stereo only)", path, wav.channels);
        return nullptr;
    }
    return Create(std::filesystem::path(path).stem().string(), wav.channels, wav.frequency,
                  std::move(wav.samples));
}

namespace {

// Clips by path. Every clip anyone holds is found here; besides, the clips
// used last stay decoded after their last holder lets go (up to a budget of
// sample bytes), so that a scene loaded again, or a sound played again after
// it finished, does not decode its Ogg file anew.
struct ClipCache {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<AudioClip>> live;
    std::list<std::shared_ptr<AudioClip>> kept;  // most recently used first
    size_t keptBytes = 0;
    size_t budget = AudioClip::kDefaultKeepBytes;

    static size_t Bytes(const AudioClip& clip) { return clip.data().size() * sizeof(int16_t); }

    void Keep(const std::shared_ptr<AudioClip>& clip) {
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (*it != clip) continue;
            kept.splice(kept.begin(), kept, it);
            return;
        }
        kept.push_front(clip);
        keptBytes += Bytes(*clip);
        Trim();
    }
    void Trim() {
        while (keptBytes > budget && !kept.empty()) {
            keptBytes -= Bytes(*kept.back());
            kept.pop_back();
        }
    }
};

ClipCache& clipCache() {
    static ClipCache c;
    return c;
}

}  // namespace

void AudioClip::SetKeepBudget(size_t bytes) {
    ClipCache& c = clipCache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.budget = bytes;
    c.Trim();
}

std::shared_ptr<AudioClip> AudioClip::Find(const std::string& name) {
    if (Application::soundDir().empty()) {
        Log::Ef("AudioClip %s: no sound directory set", name);
        return nullptr;
    }
    const std::filesystem::path dir = Application::soundDir();
    const std::string key = (dir / name).string();
    ClipCache& c = clipCache();
    std::lock_guard<std::mutex> guard(c.lock);
    if (auto it = c.live.find(key); it != c.live.end()) {
        if (auto clip = it->second.lock()) {
            c.Keep(clip);
            return clip;
        }
    }
    // The bank ships as Ogg Vorbis; a WAV of the same name serves where one was dropped in by hand.
    std::string path = (dir / (name + ".ogg")).string();
    if (!std::filesystem::exists(path) && std::filesystem::exists(dir / (name + ".wav")))
        path = (dir / (name + ".wav")).string();
    auto clip = Load(path);
    if (!clip)
        return nullptr;
    c.live[key] = clip;
    c.Keep(clip);
    return clip;
}

}  // namespace platform
