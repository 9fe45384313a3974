#include "platform/log/Log.h"

#include <fstream>
#include <iostream>
#include <mutex>

namespace QuillonStudio::Debug {

namespace {
struct Sink {
    std::mutex mutex;
    Log::Capture capture;
    std::ofstream file;
    bool console = true;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D ";
        case LogLevel::Warning: return "W ";
        case LogLevel::Error: return "E ";
    }
    return "";
}
}  // namespace

void Log::SetCapture(Capture capture) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().capture = std::move(capture);
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(TheSink().mutex);
    auto& sink = TheSink();
    if (sink.file.is_open()) sink.file.close();
    if (path.empty()) return true;
    sink.file.open(path, std::ios::out | std::ios::trunc);
    return sink.file.is_open();
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().console = enabled;
}

void Log::Write(LogLevel level, const std::string& text) {
    if constexpr (!SinkEnabled()) {
        (void)level;
        (void)text;
        return;
    }
    std::lock_guard lock(TheSink().mutex);
    auto& sink = TheSink();
    if (sink.capture) sink.capture(level, text);
    if (sink.file.is_open()) sink.file << Prefix(level) << text << '\n' << std::flush;
    if (sink.console && level != LogLevel::Debug) std::cerr << Prefix(level) << text << '\n';
}

}  // namespace QuillonStudio::Debug
