/*
 * Opens and closes a hidden room by sliding a floor between two positions while two covers fade in
 * step with it. SwitchPressed picks the direction from currentState and starts Move, which runs
 * over several frames and leaves the state at SWITCHING until it is done, so presses in between
 * are ignored. ResetState stops a move under way and restores the closed look at once.
 */
#include "mechanisms/MuseumHiddeRoom.h"

#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AchievementManager.h"

CF_REGISTER_COMPONENT(MuseumHiddeRoom);

using platform::Vector3;

void MuseumHiddeRoom::Fields(platform::FieldVisitor& f) {
    BaseSwitchController::Fields(f);
    f.Field("cover", cover);
    f.Field("cover2", cover2);
    f.Field("movingFloor", movingFloor);
    f.Field("closedPosition", closedPosition);
    f.Field("openedPosition", openedPosition);
}

void MuseumHiddeRoom::Start() {
    BaseSwitchController::Start();
    Initial();
}

void MuseumHiddeRoom::Initial() {
    currentState = State::CLOSED;
    if (movingFloor && closedPosition)
        movingFloor->SetPosition(closedPosition->position());
    SetAlpha(1.0f);
}

// Both covers take the first cover's colour, so they fade as one.
void MuseumHiddeRoom::SetAlpha(float alpha) {
    if (!cover)
        return;
    platform::Color c = cover->color;
    c.a = alpha;
    cover->color = c;
    if (cover2)
        cover2->color = c;
}

void MuseumHiddeRoom::SwitchPressed() {
    if (currentState == State::SWITCHING)
        return;
    const bool opening = currentState == State::CLOSED;
    currentState = State::SWITCHING;
    movement_ = StartCoroutine(Move(opening, opening ? OPEN_TIME : CLOSE_TIME));
}

platform::Routine MuseumHiddeRoom::Move(bool opening, float time) {
    // Attempted when the opening begins, so a reset halfway through does not prevent it.
    if (opening && AchievementManager::instance)
        AchievementManager::instance->TryToTriggerAchievement(AchievementManager::AchievementID::SecretBasement);
    platform::Transform* target = opening ? openedPosition.get() : closedPosition.get();
    // The move starts from wherever the floor and cover are now. Without a target, from and to are
    // equal and the floor stays put.
    const Vector3 from = movingFloor ? movingFloor->position() : Vector3{};
    const Vector3 to = target ? target->position() : from;
    const float fromAlpha = cover ? cover->color.a : 1.0f;
    const float toAlpha = opening ? 0.0f : 1.0f;
    const float start = platform::Time::time();
    // p is the elapsed share of the duration: 0.5 s into the 2 s opening it is 0.25. The loop ends
    // on the first frame where p exceeds 1, so its last pass may fall short of the end, and the
    // exact final values are set after it.
    for (float p = 0.0f; p <= 1.0f; p = (platform::Time::time() - start) / time) {
        const float c = Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(p);
        if (movingFloor)
            movingFloor->SetPosition(from + (to - from) * c);
        SetAlpha(fromAlpha + (toAlpha - fromAlpha) * c);
        co_await platform::WaitForNextFrame{};
    }
    if (movingFloor)
        movingFloor->SetPosition(to);
    SetAlpha(toAlpha);
    // The state leaves SWITCHING before the switch plays its off animation, so a press from then
    // on is accepted.
    currentState = opening ? State::OPEN : State::CLOSED;
    PlayOffAnimation();
}

void MuseumHiddeRoom::ResetState() {
    // The routine has to stop first, or its next frame would move the floor away again and later
    // overwrite the CLOSED state.
    StopCoroutine(movement_);
    Initial();
}

void MuseumHiddeRoom::Report(nlohmann::json& state) const {
    // Indexed by the enum's value, so the names must keep the order of State: 0, 1, 2.
    static const char* names[] = {"OPEN", "CLOSED", "SWITCHING"};
    state["rooms"][gameObject()->name] = {{"currentState", names[static_cast<int>(currentState)]},
                                         {"coverAlpha", cover ? cover->color.a : 1.0f}};
}
