#pragma once

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AudioReverbZone;
class Transform;
}  // namespace platform
class RurevController;

// The way underground: right of the limit the golfer hears the tunnel's
// reverb and the radio loses its signal; back left of it both return.
class EnteringUndergroundController : public ResetableGameObject, public platform::Reportable {
    CF_COMPONENT(EnteringUndergroundController)
public:
    platform::Ref<platform::AudioReverbZone> reverbZone;
    platform::Ref<RurevController> rurev;
    platform::Ref<platform::Transform> undergroundLimit;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

    bool reverbOn() const;

private:
    static void Interference(bool stop);
};
