#pragma once

#include <memory>
#include <string>

#include "hazards/InstantHazard.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class BoxCollider2D;
class SkeletonAnimation;
class TrackEntry;
class Transform;
}  // namespace platform
class TheBall;

// The sewer's mouth monster. A shot struck from just left of it makes it open
// its mouth; the mouth's trigger grows with the jaw, and a ball flying into it
// is gulped, dragged into the throat and given back to the hole. A ball that
// flies past makes it snap shut at once.
class UrsulaController : public InstantHazard, public platform::Reportable {
    CF_COMPONENT(UrsulaController)
public:
    enum class UrsulaState { IDLE = 0, START_EAT = 1, OPENING = 2, CLOSING = 3, OPEN = 4 };

    // A shot from farther left than this leaves it idle.
    static constexpr float REACT_DISTANCE = 8.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idleAnimationName = "idle";
    std::string eatingAnimationName = "eat";
    platform::AnimationCurve offsetAnimationCurve;
    platform::Ref<platform::BoxCollider2D> eatenTriggerCollider;
    platform::Vector2 endOffset;
    platform::Vector2 endSize{1.0f, 1.0f};
    platform::Ref<platform::Transform> eatPosition;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The ball has just been struck.
    void BallShot();
    void FastCloseMouth();
    // The ball flew into the open mouth.
    void ExecuteHazard() override;
    void Report(nlohmann::json& state) const override;

    UrsulaState currentState() const { return state; }
    bool eating() const { return eatingEntry != nullptr; }

private:
    void EatingFinished();
    void Resize(float a);
    void SetTimeScale(float scale);
    void DragBall(float a);

    platform::Ref<TheBall> ball;
    std::shared_ptr<platform::TrackEntry> eatingEntry;
    UrsulaState state = UrsulaState::IDLE;
    platform::Vector2 initialSize;
    platform::Vector2 initialOffset;
    bool ballEaten = false;
    float eatStartTime = 0.0f;
    platform::Vector3 eatStartPosition;
};

CF_ENUM_NAMES(UrsulaController::UrsulaState, "IDLE", "START_EAT", "OPENING", "CLOSING", "OPEN");
