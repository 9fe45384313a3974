#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace testsupport {

// Collects the log lines of one level while alive and keeps the console quiet,
// so tests can assert the texts the game logs.
class LogCapture {
public:
    explicit LogCapture(QuillonStudio::Debug::LogLevel level = QuillonStudio::Debug::LogLevel::Error) {
        QuillonStudio::Debug::Log::SetConsole(false);
        QuillonStudio::Debug::Log::SetCapture([this, level](QuillonStudio::Debug::LogLevel l, const std::string& t) {
            if (l == level)
                lines.push_back(t);
        });
    }
    ~LogCapture() {
        QuillonStudio::Debug::Log::SetCapture({});
        QuillonStudio::Debug::Log::SetConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace testsupport
