#pragma once

#include <memory>
#include <string>

#include "platform/audio/EventInstance.h"

namespace platform {

// The event-based middleware: events by path, defined in
// <assets>/audio/events.json and played through the engine's AudioSystem.
class AudioEvents {
public:
    // A new stopped instance of the event at `path` ("event:/Ambience"); null
    // with a logged error for an unknown path or without an audio system.
    static std::unique_ptr<EventInstance> CreateInstance(const std::string& path);
};

}  // namespace platform
