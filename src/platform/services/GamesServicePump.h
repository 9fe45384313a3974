#pragma once

#include "platform/engine/EngineSystem.h"

namespace platform {

// Hands the games service's due answers to the game at the start of each
// frame, after input was sampled and before any Update.
class GamesServicePump : public EngineSystem {
public:
    ~GamesServicePump() override;
    void BeginFrame() override;
};

}  // namespace platform
