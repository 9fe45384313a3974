#pragma once

#include <memory>
#include <string>

#include "audio/AthmosSoundType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class EventInstance;
}

// The level's background ambience: one middleware event whose "Atmos 1-6"
// parameter picks the bed. Its volume follows the sound volume itself (events
// are mixed apart from the master volume).
class AtmosphereSoundController : public platform::Behaviour {
    CF_COMPONENT(AtmosphereSoundController)
public:
    static inline const std::string parameterName = "Atmos 1-6";
    // The first controller plays the ambience for every scene after it;
    // later ones (the same prefab in the next scene) stay silent.
    static platform::Ref<AtmosphereSoundController> instance;

    std::string MyEvent1 = "event:/Ambience";

    void StartSound();
    void StopSound();
    void SetSound(AthmosSoundType type);
    void SetVolume(float vol);

    // The parameter's value now, 0 without an event.
    float AtmosValue() const;
    bool Playing() const;
    platform::EventInstance* eventInstance() const { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void OnSceneLoaded(const std::string& scene);

    std::unique_ptr<platform::EventInstance> instance_;
    bool subscribed_ = false;
};
