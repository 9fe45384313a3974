#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class AnimationState;
class SkeletonAnimation;
class TrackEntry;
}  // namespace platform

// A giraffe at the water hole: it idles and, every quarter of a minute or so,
// bends down to drink at the end of an idle cycle.
class ZirafaController : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ZirafaController)
public:
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idleAnimationName = "idle";
    std::string drinkWaterAnimationName = "drink";

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void Report(nlohmann::json& state) const override;

    float timer() const { return drinkWaterTimer; }
    bool wantsToDrink() const { return shouldDrinkWater; }

private:
    void PlayIdle(bool queued);
    void IdleCycleEnded();

    platform::AnimationState* spineAnimationState = nullptr;
    bool shouldDrinkWater = false;
    float drinkWaterTimer = 0.0f;
};
