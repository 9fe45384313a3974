#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sampled sound held in memory: interleaved 16-bit PCM, mono or stereo.
// Clips are shared (std::shared_ptr); a source keeps its clip alive while it
// holds it.
class AudioClip {
public:
    // Reads a WAVE or Ogg Vorbis file (by extension); null with a logged error when the file is missing,
    // malformed, empty or has more than two channels. The name is the file stem.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The sound bank's clip `name` (Application::soundDir()/name.ogg, or name.wav); loaded
    // once and shared while anyone holds it, and kept decoded after that while
    // the clips used since fit the keep budget. Null with a logged error if missing.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    // Sample bytes of clips nobody holds that Find keeps decoded, the least
    // recently found let go first.
    static constexpr size_t kDefaultKeepBytes = size_t{96} << 20;
    static void SetKeepBudget(size_t bytes);
    // A clip made in memory from interleaved samples; null with a logged error
    // for a channel count other than 1 or 2, a frequency <= 0 or no samples.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> interleaved);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // Sample frames (samples per channel).
    int samples() const { return static_cast<int>(data_.size() / static_cast<size_t>(channels_)); }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    const std::vector<int16_t>& data() const { return data_; }
    // Unique for the process's lifetime; backends key their buffers by it.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> data);

    std::string name_;
    int channels_;
    int frequency_;
    std::vector<int16_t> data_;
    uint64_t id_;
};

}  // namespace platform
