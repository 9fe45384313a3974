#pragma once

#include "platform/engine/Component.h"

namespace platform {

// While enabled and active, every source plays through the shared reverb (a
// long concrete space: tunnels, the metro, ruins). In a side-view game the
// listener is always inside the zone, so the zone has no extent.
class AudioReverbZone : public Component {
    CF_COMPONENT(AudioReverbZone)
public:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    bool counted_ = false;
};

}  // namespace platform
