/*
 * Runs a door from two sources that share one collider and one skeleton. SwitchDoor reschedules
 * itself through Invoke and walks a ring of ten steps, shutting on even ones and opening on odd
 * ones. Update watches the golfer's position and opens the door the moment he enters the area. The
 * two meet in rurevPassing and rurevPassed, which tell the timetable when to leave the door alone.
 */
#include "mechanisms/DoorController.h"

#include "golfer/RurevController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(DoorController);

void DoorController::Fields(platform::FieldVisitor& f) {
    f.Field("rurevTransform", rurevTransform);
    f.Field("doorsSwitchInterval", doorsSwitchInterval);
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("doorAnimationOPEN", doorAnimationOPEN, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("doorAnimationClose", doorAnimationClose, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("doorAnimationClosing", doorAnimationClosing, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("doorAnimationOpening", doorAnimationOpening, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("doorColider", doorColider);
    f.Field("rurevOpenArea", rurevOpenArea);
}

void DoorController::Start() {
    // Forces exactly STEPS entries, so index can address the list without a bounds check; entries
    // beyond the tenth are dropped.
    doorsSwitchInterval.resize(STEPS, 0.0f);
    if (!rurevTransform)
        if (auto* rurev = platform::FindObjectOfType<RurevController>())
            rurevTransform = rurev->transform();
    if (skeletonAnimation)
        skeletonAnimation->state();
    Invoke(&DoorController::SwitchDoor, doorsSwitchInterval[0]);
}

void DoorController::Update() {
    if (!rurevTransform || !rurevOpenArea)
        return;
    const bool inside = rurevOpenArea->OverlapPoint(rurevTransform->position());
    // Acts on the crossing only, so the opening clip starts once per visit and not on every frame
    // he stands inside.
    if (!rurevPassing && inside) {
        rurevPassing = true;
        Play(doorAnimationOpening, doorAnimationOPEN);
        if (doorColider)
            doorColider->SetEnabled(false);
        return;
    }
    if (rurevPassing && !inside) {
        rurevPassing = false;
        rurevPassed = true;
    }
}

// While the golfer is in the area the step changes nothing on the door, yet index still advances
// and the next call is still booked, so the timetable keeps its phase.
void DoorController::SwitchDoor() {
    ++switches_;
    if (!rurevPassing) {
        if (index % 2 == 0) {
            if (doorColider)
                doorColider->SetEnabled(true);
            Play(doorAnimationClosing, doorAnimationClose);
            // A shut door makes an earlier passage irrelevant, so the next odd step will open it.
            rurevPassed = false;
        } else if (rurevPassed) {
            // Update has already opened the door for him since the last shutting, so the opening
            // clip is not played a second time.
            rurevPassed = false;
        } else {
            if (doorColider)
                doorColider->SetEnabled(false);
            Play(doorAnimationOpening, doorAnimationOPEN);
        }
    }
    // Wraps after the last step: 9 becomes (9 + 1) % 10 = 0. The wait that follows is the one
    // stored for the new step.
    index = (index + 1) % STEPS;
    Invoke(&DoorController::SwitchDoor, doorsSwitchInterval[static_cast<size_t>(index)]);
}

void DoorController::Play(const std::string& once, const std::string& then) {
    if (!skeletonAnimation || !skeletonAnimation->valid())
        return;
    skeletonAnimation->state().SetAnimation(0, once, false);
    skeletonAnimation->state().AddAnimation(0, then, false, 0.0f);
}

bool DoorController::colliderEnabled() const {
    return doorColider && doorColider->enabled();
}

void DoorController::Report(nlohmann::json& state) const {
    state["doors"][gameObject()->name] = {{"index", index}, {"closed", colliderEnabled()},
                                         {"rurevPassing", rurevPassing}};
}
