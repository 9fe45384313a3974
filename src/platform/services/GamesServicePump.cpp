#include "platform/services/GamesServicePump.h"

#include "platform/services/GamesService.h"

namespace platform {

// Answers never outlive the engine whose objects asked for them.
GamesServicePump::~GamesServicePump() {
    GamesService::Shutdown();
}

void GamesServicePump::BeginFrame() {
    GamesService::DeliverDue();
}

}  // namespace platform
