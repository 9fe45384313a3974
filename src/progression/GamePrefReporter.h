#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Engine;
}

// Puts the saved settings into the run report. Lives on an object of its own
// that survives scene loads, so every run reports them, whatever scene it plays.
class GamePrefReporter : public platform::Component, public platform::Reportable {
    CF_COMPONENT(GamePrefReporter)
public:
    // Adds the reporter's object to the engine.
    static void Attach(platform::Engine& engine);
    void Report(nlohmann::json& state) const override;
};
