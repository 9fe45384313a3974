/*
 * Reads a whole Ogg Vorbis file through libvorbisfile and appends its decoded blocks to one vector
 * of 16-bit samples. Once decoding has begun, a failure can leave part of the data in the output,
 * so callers must go by the return value.
 */
#include "platform/audio/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace platform {

namespace {

// Closes the decoder whatever way the read ends.
struct OpenFile {
    OggVorbis_File vf{};
    bool open = false;
    ~OpenFile() {
        if (open) ov_clear(&vf);
    }
};

}  // namespace

bool OggFile::Read(const std::string& path, WavData& out, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    OpenFile f;
    // On success the decoder owns the FILE and closes it in ov_clear.
    if (ov_open_callbacks(file, &f.vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        // A failed open leaves the FILE with the caller, so it is closed here; `f.open` is still
        // false and ov_clear is not run.
        std::fclose(file);
        error = "not an Ogg Vorbis file";
        return false;
    }
    f.open = true;
    const vorbis_info* info = ov_info(&f.vf, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no audio stream";
        return false;
    }
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    out.samples.clear();
    const ogg_int64_t frames = ov_pcm_total(&f.vf, -1);
    // Only saves reallocations; the loop below decides how much is really stored.
    if (frames > 0) out.samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(info->channels));
    char buffer[16384];
    for (;;) {
        int section = 0;
        // Asks for little-endian, 2-byte, signed samples. The result counts bytes, not samples:
        // 4096 bytes are 2048 values, or 1024 stereo frames.
        const long got = ov_read(&f.vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        // Negative results are decoding errors; zero, handled above, is the normal end.
        if (got < 0) {
            error = "damaged audio data";
            return false;
        }
        const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
        out.samples.insert(out.samples.end(), pcm, pcm + got / 2);
    }
    if (out.samples.empty()) {
        error = "no sample data";
        return false;
    }
    return true;
}

}  // namespace platform
