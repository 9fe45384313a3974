#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AnimationState;
class SkeletonAnimation;
class Transform;
}  // namespace platform
class RurevController;

// A rabbit crouched in the grass that sits up and looks once the golfer has
// walked past its marker, then goes back to nibbling.
class RabbitController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(RabbitController)
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string downLoopAnimationName = "down";
    std::string lookLoopAnimationName = "look";
    platform::Ref<platform::Transform> upTriggerPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    // Down in the grass again, ready to look up once more.
    void ResetState();
    void Report(nlohmann::json& state) const override;

    bool hasLookedUp() const { return goneUp; }

private:
    platform::Ref<RurevController> player;
    platform::AnimationState* spineAnimationState = nullptr;
    bool goneUp = false;
};
