/*
 * Sends each log line to a capture callback, a file and stderr, as far as each is set. The setters
 * and Write share one Sink and hold its mutex throughout, so lines from several threads never
 * interleave. With the sink compiled out, Write returns before touching it, whatever the setters
 * stored.
 */
#include "platform/log/Log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace QuillonStudio::Debug {

namespace {
struct Sink {
    std::mutex mutex;
    Log::Capture capture;
    std::ofstream file;
    bool console = true;
    Log::Clock clock;
    std::thread::id clockThread;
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
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (sink.file.is_open()) sink.file.close();
    if (path.empty()) return true;
    sink.file.open(path, std::ios::out | std::ios::trunc);
    return sink.file.is_open();
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().console = enabled;
}

void Log::SetClock(Clock clock) {
    std::lock_guard lock(TheSink().mutex);
    TheSink().clock = std::move(clock);
    TheSink().clockThread = std::this_thread::get_id();
}

std::string Log::StampText(const Stamp& stamp) {
    char text[64];
    std::snprintf(text, sizeof text, "[frame %d t %.3f] ", stamp.frame, stamp.time);
    return text;
}

void Log::Write(LogLevel level, const std::string& text) {
    if constexpr (!SinkEnabled()) {
        (void)level;
        (void)text;
        return;
    }
    std::lock_guard lock(TheSink().mutex);
    auto& sink = TheSink();
    // The capture, like the clock below, runs with the non-recursive mutex held, so neither may
    // call back into Log.
    if (sink.capture) sink.capture(level, text);
    // Debug lines stay off stderr; they reach just the capture and the file.
    bool console = sink.console && level != LogLevel::Debug;
    if (!sink.file.is_open() && !console) return;
    std::string stamp;
    if (sink.clock)
        stamp = std::this_thread::get_id() == sink.clockThread ? StampText(sink.clock()) : std::string("[worker] ");
    // Flushing per line keeps the file current if the process dies.
    if (sink.file.is_open()) sink.file << Prefix(level) << stamp << text << '\n' << std::flush;
    if (console) std::cerr << Prefix(level) << stamp << text << '\n';
}

}  // namespace QuillonStudio::Debug
