#pragma once

#include "platform/engine/Behaviour.h"

// The start-up scene's waiter: opens "Menu" once the cloud data is in sync.
class PreLoadScene : public platform::Behaviour {
    CF_COMPONENT(PreLoadScene)
public:
    void Update() override;

private:
    static bool DataInSync();
    bool menuRequested = false;
};
