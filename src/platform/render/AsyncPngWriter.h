#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/render/DrawList.h"

namespace platform {

// Encodes a captured frame as a 24-bit PNG and writes it on a worker thread,
// so that a large grainy frame (hundreds of milliseconds of compression) costs
// the frame loop nothing. The file is replaced only once it is complete: the
// picture goes to a temporary name beside it first.
class AsyncPngWriter {
public:
    AsyncPngWriter() = default;
    AsyncPngWriter(const AsyncPngWriter&) = delete;
    AsyncPngWriter& operator=(const AsyncPngWriter&) = delete;
    // Waits for a write still under way.
    ~AsyncPngWriter();

    // Starts writing `image` to `path` (its folder is made when missing).
    // False when a write is still under way or there is no image.
    bool Start(Image image, std::string path);
    // Whether the write has ended (true before any was started).
    bool finished() const { return !running_ || done_.load(std::memory_order_acquire); }
    // Waits for the write to end; whether the file was written.
    bool Wait();

private:
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool running_ = false;
    bool ok_ = false;
};

}  // namespace platform
