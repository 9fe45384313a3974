#pragma once

#include "mechanisms/BaseSwitchController.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Routine.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

// The museum's hidden basement: its switch lowers the floor and fades the
// covers off the room (2 s), and raises and covers it again (1 s).
class MuseumHiddeRoom : public BaseSwitchController, public platform::Reportable {
    CF_COMPONENT(MuseumHiddeRoom)
public:
    enum class State : int { OPEN = 0, CLOSED = 1, SWITCHING = 2 };
    static constexpr float OPEN_TIME = 2.0f;
    static constexpr float CLOSE_TIME = 1.0f;

    platform::Ref<platform::SpriteRenderer> cover;
    platform::Ref<platform::SpriteRenderer> cover2;
    platform::Ref<platform::Transform> movingFloor;
    platform::Ref<platform::Transform> closedPosition;
    platform::Ref<platform::Transform> openedPosition;
    State currentState = State::CLOSED;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void SwitchPressed() override;
    void ResetState() override;
    void Report(nlohmann::json& state) const override;

private:
    void Initial();
    void SetAlpha(float alpha);
    platform::Routine Move(bool opening, float time);

    platform::Coroutine movement_;
};
