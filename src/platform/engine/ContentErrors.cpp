/*
 * Passes content errors and warnings to the installed sinks, or to the log while a sink is empty.
 * All state sits in one static object built on first use.
 */
#include "platform/engine/ContentErrors.h"

#include <set>

#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

struct Sinks {
    ContentErrors::Sink errors;
    ContentErrors::Sink warnings;
    std::set<std::string> warned;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

}  // namespace

void ContentErrors::Report(const std::string& message) {
    if (!TheSinks().errors) return Log::E(message);
    TheSinks().errors(message);
}

void ContentErrors::Warn(const std::string& message) {
    // The text is remembered before a listener is chosen, so a repeat stays silent even after the
    // sinks change, until ResetWarnings.
    if (!TheSinks().warned.insert(message).second) return;
    if (!TheSinks().warnings) return Log::W(message);
    TheSinks().warnings(message);
}

void ContentErrors::SetSinks(Sink errors, Sink warnings) {
    TheSinks().errors = std::move(errors);
    TheSinks().warnings = std::move(warnings);
}

void ContentErrors::ResetWarnings() { TheSinks().warned.clear(); }

}  // namespace platform
