#pragma once

#include <string>
#include <vector>

#include "platform/audio/EventDescription.h"

namespace platform {

// The event definitions of the middleware, read from JSON:
//   {"events": [{"path": "event:/Ambience", "fadeIn": 1, "fadeOut": 2, "crossfade": 1.5,
//                "parameters": [{"name": "Atmos 1-6", "min": 1, "max": 6, "default": 5, "discrete": true}],
//                "layers": [{"clip": "AtmosDogs", "volume": 0.8, "parameter": "Atmos 1-6", "from": 1, "to":
//                1}]}]}
class AudioEventBank {
public:
    // Replaces the definitions with a file's; false (errors logged, bank left
    // empty) when it cannot be read or is malformed.
    bool LoadFile(const std::string& path);
    // The same from text; `origin` names it in messages.
    bool LoadText(const std::string& text, const std::string& origin);
    // Whether a load was tried (successful or not).
    bool loaded() const { return loaded_; }
    // The event at `path`, or null.
    const EventDescription* Find(const std::string& path) const;

private:
    std::vector<EventDescription> events_;
    bool loaded_ = false;
};

}  // namespace platform
