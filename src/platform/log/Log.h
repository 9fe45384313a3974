#pragma once

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace QuillonStudio::Debug {

enum class LogLevel { Debug, Warning, Error };

// The game's one logger. In builds without CF_LOG_SINK every call discards its
// input; with it, lines go to stderr or a file, and tests may capture them.
class Log {
public:
    template <class T>
    static void D(const T& message) { Write(LogLevel::Debug, ToText(message)); }
    template <class T>
    static void W(const T& message) { Write(LogLevel::Warning, ToText(message)); }
    template <class T>
    static void E(const T& message) { Write(LogLevel::Error, ToText(message)); }

    // printf-style formats ("%d", "%s", "%f", ...).
    template <class... A>
    static void Df(const char* format, A&&... args) { Write(LogLevel::Debug, Format(format, std::forward<A>(args)...)); }
    template <class... A>
    static void Wf(const char* format, A&&... args) { Write(LogLevel::Warning, Format(format, std::forward<A>(args)...)); }
    template <class... A>
    static void Ef(const char* format, A&&... args) { Write(LogLevel::Error, Format(format, std::forward<A>(args)...)); }

    using Capture = std::function<void(LogLevel, const std::string&)>;
    // Receives every line the sink writes (tests); empty removes the capture.
    static void SetCapture(Capture capture);
    // Also writes every line to this file; empty path closes it.
    static bool OpenFile(const std::string& path);
    // When false, nothing goes to stderr (the capture and the file still get lines).
    static void SetConsole(bool enabled);
    // The frame number and game time a line is stamped with.
    struct Stamp {
        int frame = 0;
        double time = 0.0;
    };
    using Clock = std::function<Stamp()>;
    // Lines written to the console and the file on the calling thread (the
    // frame loop's) start with "[frame N t S]" from `clock`; lines from other
    // threads carry "[worker]", since the game clock belongs to the frame loop.
    // Empty turns stamps off. The capture always gets the bare text.
    static void SetClock(Clock clock);
    // "[frame 12 t 0.200] " for a stamp (the prefix a line gets).
    static std::string StampText(const Stamp& stamp);
    static constexpr bool SinkEnabled() {
#ifdef CF_LOG_SINK
        return true;
#else
        return false;
#endif
    }

private:
    static void Write(LogLevel level, const std::string& text);

    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? s : ""; }
    template <class T>
    static std::string ToText(const T& v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    template <class A>
    static decltype(auto) Arg(A&& a) {
        if constexpr (std::is_same_v<std::decay_t<A>, std::string>) {
            return a.c_str();
        } else {
            return std::forward<A>(a);
        }
    }
    template <class... A>
    static std::string Format(const char* format, A&&... args) {
        if constexpr (sizeof...(A) == 0) {
            return format;
        } else {
            int n = std::snprintf(nullptr, 0, format, Arg(args)...);
            if (n <= 0) return format;
            std::string out(static_cast<size_t>(n) + 1, '\0');
            std::snprintf(out.data(), out.size(), format, Arg(args)...);
            out.resize(static_cast<size_t>(n));
            return out;
        }
    }
};

}  // namespace QuillonStudio::Debug
