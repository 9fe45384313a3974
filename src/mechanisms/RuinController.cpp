/*
 * Takes the golfer through the ruin when the divider line separates him from the ball.
 * ExecuteControl raises the corner and asks for the cinematic view, AtCinematicView swaps the
 * cover for the flare and sends him to the ball, and Arrived undoes this and ends the control.
 * Both later steps do nothing while inPassage is false, as it is after ResetState. While
 * setFixedCamera is on, LateUpdate keeps the camera on him and switches echo and radio by his
 * height.
 */
#include "mechanisms/RuinController.h"

#include "audio/Radio.h"
#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(RuinController);

using platform::Vector3;

void RuinController::Fields(platform::FieldVisitor& f) {
    f.Field("dividerLine", dividerLine);
    f.Field("reverbZoneDividerLine", reverbZoneDividerLine);
    f.Field("uperRightCorner", uperRightCorner);
    f.Field("blackCover", blackCover);
    f.Field("flare", flare);
    f.Field("reverbZone", reverbZone);
}

void RuinController::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    cameraController = platform::FindObjectOfType<CameraController>();
    SetShown(flare.get(), false);
}

void RuinController::SetShown(platform::GameObject* go, bool shown) {
    if (go)
        go->SetActive(shown);
}

bool RuinController::reverbOn() const {
    return reverbZone && reverbZone->enabled();
}

bool RuinController::IsControlObjectTriggered(platform::Collider2D* ballCollider) {
    if (!dividerLine || !rurev || !ballCollider || inPassage)
        return false;
    const float divider = dividerLine->position().x;
    const float golfer = rurev->transform()->position().x;
    const float b = ballCollider->transform()->position().x;
    // With the divider at x = 10, a golfer at 4 and a ball at 15 trigger it, and so do 15 and 4.
    // If either is exactly on the line, nothing is triggered.
    return (golfer < divider && b > divider) || (golfer > divider && b < divider);
}

void RuinController::RaiseCorner(bool up) {
    // The move below is relative, so calling twice for the same direction would shift the corner
    // by another cornerRaise; raised prevents that.
    if (!uperRightCorner || raised == up)
        return;
    uperRightCorner->Translate({0.0f, up ? cornerRaise : -cornerRaise, 0.0f});
    raised = up;
}

void RuinController::ExecuteControl() {
    if (!rurev)
        return;
    inPassage = true;
    RaiseCorner(true);
    // The callback may run after this component has gone, so it holds a reference it can test
    // instead of a bare this.
    platform::Ref<RuinController> self(this);
    // Without a camera no callback would come, so the passage goes on at once.
    if (!cameraController) {
        AtCinematicView();
        return;
    }
    cameraController->GoToCinematicView(rurev->transform()->position(), CAMERA_Z, cameraTime, [self] {
        if (self)
            self->AtCinematicView();
    });
}

void RuinController::AtCinematicView() {
    if (!inPassage || !rurev)
        return;
    SetShown(blackCover.get(), false);
    SetShown(flare.get(), true);
    setFixedCamera = true;
    if (!ball) {
        Arrived();
        return;
    }
    platform::Ref<RuinController> self(this);
    rurev->MoveToBall(ball->transform()->position(), [self] {
        if (self)
            self->Arrived();
    }, nullptr, false);
}

void RuinController::Arrived() {
    if (!inPassage)
        return;
    inPassage = false;
    SetShown(blackCover.get(), true);
    SetShown(flare.get(), false);
    setFixedCamera = false;
    // Down before the stroke ends, so the camera's glide back stays inside the level.
    RaiseCorner(false);
    ControlFinished();
}

void RuinController::LateUpdate() {
    if (!setFixedCamera || !rurev)
        return;
    if (cameraController)
        cameraController->CinematicShowAt(rurev->transform()->position(), CAMERA_Z);
    FollowDepth();
}

void RuinController::FollowDepth() {
    if (!reverbZoneDividerLine || !reverbZone)
        return;
    // The echo's own state serves as the memory of which side he was on. The radio is therefore
    // started or stopped once per crossing, not on each frame.
    const bool above = rurev->transform()->position().y > reverbZoneDividerLine->position().y;
    if (above && reverbOn()) {
        reverbZone->SetEnabled(false);
        if (Radio::instance)
            Radio::instance->StartWithInterfirence();
    } else if (!above && !reverbOn()) {
        reverbZone->SetEnabled(true);
        if (Radio::instance)
            Radio::instance->StopWithInterfirence();
    }
}

void RuinController::ResetState() {
    inPassage = false;
    setFixedCamera = false;
    SetShown(blackCover.get(), true);
    SetShown(flare.get(), false);
    RaiseCorner(false);
    // FollowDepth switches echo and radio together, so the radio is started again only if the echo
    // was on.
    if (!reverbOn())
        return;
    if (Radio::instance)
        Radio::instance->StartWithInterfirence();
    reverbZone->SetEnabled(false);
}

void RuinController::Report(nlohmann::json& state) const {
    state["ruins"][gameObject()->name] = {{"setFixedCamera", setFixedCamera}, {"reverb", reverbOn()}};
}
