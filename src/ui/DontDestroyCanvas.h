#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// Keeps the interface canvas alive across scene loads: the first one
// survives, a later one removes itself. `ResetingGame` starts the game afresh.
class DontDestroyCanvas : public platform::Behaviour {
    CF_COMPONENT(DontDestroyCanvas)
public:
    static inline platform::Ref<DontDestroyCanvas> instance;

    // Destroys the surviving canvas with everything under it, the interface
    // canvas and the sound manager at once, then loads "Menu". Safe to call
    // from a button inside a canvas it destroys: the objects leave every
    // lookup now and their memory goes at the end of the frame.
    static void ResetingGame();

    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
