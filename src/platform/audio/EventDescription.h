#pragma once

#include <string>
#include <vector>

namespace platform {

// A named control of an event.
struct EventParameterDescription {
    std::string name;
    float min = 0.0f;
    float max = 1.0f;
    float defaultValue = 0.0f;
    // Values are rounded to whole numbers (a choice, such as "Atmos 1-6").
    bool discrete = false;
};

// One looping clip of an event, heard while its parameter lies in [from, to]
// (always, when it names no parameter).
struct EventLayerDescription {
    std::string clip;
    float volume = 1.0f;
    bool loop = true;
    std::string parameter;
    float from = 0.0f;
    float to = 0.0f;
};

// An event of the middleware, as defined in assets/audio/events.json.
struct EventDescription {
    std::string path;
    // Seconds of the start fade-in, the stop fade-out and the layer cross-fade
    // after a parameter change.
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    float crossfade = 0.0f;
    std::vector<EventParameterDescription> parameters;
    std::vector<EventLayerDescription> layers;

    const EventParameterDescription* Parameter(const std::string& name) const {
        for (auto& p : parameters)
            if (p.name == name)
                return &p;
        return nullptr;
    }
};

}  // namespace platform
