/*
 * Follows a collider's enabled flag with a number from 0 to 1 and places the panels by it. Start
 * records the closed positions, Update moves openness_ towards its target, and Place works out
 * each panel's position from the recorded one, so errors don't build up over repeated slides.
 */
#include "mechanisms/ScreenDoorLook.h"

#include <algorithm>

#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(ScreenDoorLook);

void ScreenDoorLook::Panel::Fields(platform::FieldVisitor& f) {
    f.Field("panel", panel);
    f.Field("openOffset", openOffset, platform::FieldRange::Coordinate());
}

void ScreenDoorLook::Fields(platform::FieldVisitor& f) {
    f.Field("doorCollider", doorCollider);
    f.Field("panels", panels);
    f.Field("slideTime", slideTime, platform::FieldRange::Size());
}

void ScreenDoorLook::Start() {
    closedAt_.clear();
    // An empty panel gets an entry too, so that closedAt_ and panels keep matching indices.
    for (const Panel& p : panels)
        closedAt_.push_back(p.panel ? p.panel->localPosition() : platform::Vector3{});
    openness_ = 0.0f;
}

void ScreenDoorLook::Update() {
    if (!doorCollider)
        return;
    const float target = doorCollider->enabled() ? 0.0f : 1.0f;
    if (openness_ == target)
        return;
    // With slideTime 0.8, a frame of 0.08 s changes openness_ by 0.1. Clamping makes it land
    // exactly on the target, which the equality test above needs to end the slide.
    const float step = slideTime > 0.0f ? platform::Time::deltaTime() / slideTime : 1.0f;
    openness_ = target > openness_ ? std::min(target, openness_ + step) : std::max(target, openness_ - step);
    Place();
}

void ScreenDoorLook::Place() {
    const float eased = Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(openness_);
    for (size_t i = 0; i < panels.size() && i < closedAt_.size(); ++i) {
        if (panels[i].panel)
            panels[i].panel->SetLocalPosition(closedAt_[i] + panels[i].openOffset * eased);
    }
}

void ScreenDoorLook::Report(nlohmann::json& state) const {
    state["screenDoors"][gameObject()->name] = {{"openness", openness_},
                                                {"colliderEnabled", doorCollider && doorCollider->enabled()}};
}
