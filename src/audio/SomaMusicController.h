#pragma once

#include <functional>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"

namespace platform {
class AudioLowPassFilter;
class AudioSource;
}  // namespace platform
class GlassController;
class SwitchDoorController;

// Music playing behind a door: muffled and quiet while it is shut, clear and
// loud while it is open, and loud for good once the glass beside it breaks.
// It listens to the door (scene field `door`) and the glass (`glass`): OpenDoor,
// CloseDoor and GlassBroken take no arguments, so the door's open and close
// actions and the glass's break event subscribe them directly.
class SomaMusicController : public ResetableGameObject {
    CF_COMPONENT(SomaMusicController)
public:
    static constexpr float switchTime = 0.5f;
    static constexpr float quietDelay = 1.2f;

    platform::Ref<platform::AudioLowPassFilter> filter;
    platform::Ref<platform::AudioSource> source;
    float maxVolume = 1.0f;
    float maxCuttOff = 22000.0f;
    platform::Ref<SwitchDoorController> door;
    platform::Ref<GlassController> glass;

    bool glassBroken = false;
    float minimumCutoff = 0.0f;
    float minimumVolume = 0.0f;

    void OpenDoor();
    void CloseDoor();
    void GlassBroken();
    void SwitchMusic(bool loud);
    void ResetState() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine AnimateValue(float moveTime, std::function<void(float)> update,
                                   std::function<void()> finished, float delay);
    void RandomPosition();

    platform::Coroutine switching_;
};
