#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector3.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform
class TheBall;

// A conveyor belt: the top strip scrolls with the belt, the bottom strip back
// against it, two sprites each leapfrogging over the borders. A ball on the
// belt moves exactly at the belt's speed, whatever its own bounce.
class ConveyerBelt : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ConveyerBelt)
public:
    // Two strip sprites overlap by this much where they meet.
    static constexpr float stepkovOffset = -0.28823f;

    platform::Vector3 speed;
    platform::Ref<platform::Transform> topPart1;
    platform::Ref<platform::Transform> topPart2;
    platform::Ref<platform::Transform> botPart1;
    platform::Ref<platform::Transform> botPart2;
    platform::Ref<platform::Transform> rightBorder;
    platform::Ref<platform::Transform> leftBorder;
    bool running = true;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionStay2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;
    void Report(nlohmann::json& state) const override;

    bool carriesBall() const { return carrying_; }

private:
    static float WidthOf(platform::Transform* part);
    static TheBall* BallOf(const platform::Collision2D& collision);
    void Wrap(platform::Transform* part, platform::Transform* partner, bool top);

    bool carrying_ = false;
};
