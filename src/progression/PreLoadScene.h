#pragma once

#include "platform/engine/Behaviour.h"

// The start-up scene's waiter: opens "Menu" once the cloud data is in sync.
// Content without a menu scene goes straight to the hole.
class PreLoadScene : public platform::Behaviour {
    CF_COMPONENT(PreLoadScene)
public:
    // A hole asked for on the command line (--level); -1: the last one played.
    // The menu's opening takes it (once).
    static inline int requestedLevel = -1;
    // Seconds of unscaled time start-up waits for the cloud before it goes on without it.
    static constexpr float SYNC_TIMEOUT = 10.0f;

    void Update() override;

private:
    bool DataInSync();
    bool menuRequested = false;
    float waitStarted = -1.0f;
};
