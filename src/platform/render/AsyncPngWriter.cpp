/*
 * Saves an image as PNG on a worker thread, going through a temporary file that is renamed over
 * the target. Start refuses while a write is running, and Wait joins the worker and hands back its
 * result. The worker stores ok_ before it sets done_, and the owner reads ok_ only after joining.
 */
#include "platform/render/AsyncPngWriter.h"

#include <filesystem>
#include <system_error>

#include "platform/render/PngWriter.h"

namespace platform {

namespace {

bool WriteReplacing(const Image& image, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    fs::path partial = target;
    partial += ".part";
    if (!PngWriter::Save(image, partial.string()))
        return false;
    // The target is touched only here, with the picture complete, so a failed save leaves the
    // previous file as it was.
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace

AsyncPngWriter::~AsyncPngWriter() {
    if (worker_.joinable())
        worker_.join();
}

bool AsyncPngWriter::Start(Image image, std::string path) {
    if (running_ && !done_.load(std::memory_order_acquire))
        return false;
    // A thread that has ended stays joinable until joined, and assigning over a joinable
    // std::thread terminates the program.
    if (worker_.joinable())
        worker_.join();
    if (image.width <= 0 || image.height <= 0)
        return false;
    done_.store(false, std::memory_order_release);
    running_ = true;
    ok_ = false;
    worker_ = std::thread([this, image = std::move(image), path = std::move(path)] {
        ok_ = WriteReplacing(image, path);
        done_.store(true, std::memory_order_release);
    });
    return true;
}

bool AsyncPngWriter::Wait() {
    if (!running_)
        return false;
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    return ok_;
}

}  // namespace platform
