/*
 * Encodes a sound as Ogg Vorbis in memory and then writes the bytes to disk. The encoder emits its
 * headers first, takes the samples in chunks, and is drained into pages after each chunk and once
 * more at the end. Failures that are detected return false with a message that the caller can
 * show.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace synth {

namespace {

// FNV-1a: a stable serial number per clip name.
int SerialFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Dropping the top bit keeps the serial non-negative as an int; the multiplication above wraps
    // by definition for unsigned values.
    return static_cast<int>(h & 0x7fffffff);
}

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    // A page's header and body are separate buffers owned by the stream and reused by later calls,
    // so they are copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, released in one place whatever way the encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // The flags guard parts that are set up only once the encoder accepts the format. Info
        // goes last because the dsp state refers to it.
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Moves every finished packet into pages; `flush` forces out the last, partial page.
void Drain(Encoder& e, std::vector<uint8_t>& out, bool flush) {
    ogg_packet packet;
    // Each full block is analysed and passed through the bitrate manager, which hands back the
    // packets.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) ogg_stream_packetin(&e.stream, &packet);
    }
    ogg_page page;
    while (flush ? ogg_stream_flush(&e.stream, &page) : ogg_stream_pageout(&e.stream, &page)) Append(out, page);
}

bool Encode(const std::string& name, const Sound& sound, std::vector<uint8_t>& out, std::string& error) {
    const int channels = sound.stereo() ? 2 : 1;
    Encoder e;
    // Leaving here is covered by the destructor: both flags are still false, so only info and
    // comment are cleared.
    if (vorbis_encode_init_vbr(&e.info, channels, sound.rate, OggWriter::kQuality) != 0) {
        error = "the encoder refuses " + std::to_string(channels) + " channels at " + std::to_string(sound.rate) +
                " Hz";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", name.c_str());
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, SerialFor(name));
    e.streamReady = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    // Vorbis requires the three headers in this order. The flush after them makes audio start on a
    // fresh page, as the format demands.
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) Append(out, page);

    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < sound.left.size(); at += kChunk) {
        // The last chunk may be shorter: 10000 samples go in as 4096, 4096 and 1808.
        const size_t n = std::min(kChunk, sound.left.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            buffer[0][i] = std::clamp(sound.left[at + i], -1.0f, 1.0f);
            // Indexed by the left channel's length, so the right must be at least as long.
            if (channels == 2) buffer[1][i] = std::clamp(sound.right[at + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        Drain(e, out, false);
    }
    // Zero samples tells the encoder the input has ended, letting it release the tail and mark the
    // last packet.
    vorbis_analysis_wrote(&e.dsp, 0);
    Drain(e, out, true);
    return true;
}

}  // namespace

bool OggWriter::Write(const std::string& path, const std::string& name, const Sound& sound, std::string& error) {
    if (sound.left.empty()) {
        error = name + ": no samples to encode";
        return false;
    }
    std::vector<uint8_t> bytes;
    // Encoding comes before the file is opened, so a refused format leaves an existing file
    // untouched.
    if (!Encode(name, sound, bytes, error)) {
        error = name + ": " + error;
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace synth
