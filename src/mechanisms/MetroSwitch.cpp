/*
 * Handles a ball resting on a train roof: the flag and a level corner move to second positions,
 * the camera goes to a chosen view and the golfer is sent to the ball. ExecuteControl starts two
 * independent chains: the golfer's arrival calls ControlFinished, while the camera's arrival
 * starts the boy's crouch and, after a delay, his run. Sound follows its own path: the ball
 * entering the trigger turns the reverb on and stops the radio, and Update reverses both once the
 * golfer passes the exit. The switchOccured flag separates before from after, and the late
 * callbacks check it so that a reset cuts the boy's chain short.
 */
#include "mechanisms/MetroSwitch.h"

#include "audio/Radio.h"
#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(MetroSwitch);

using platform::Vector3;

void MetroSwitch::Fields(platform::FieldVisitor& f) {
    f.Field("bottomLeft", bottomLeft);
    f.Field("topRight", topRight);
    f.Field("secondBottomLeft", secondBottomLeft);
    f.Field("secondTopRight", secondTopRight);
    f.Field("safeCollider1", safeCollider1);
    f.Field("safeCollider2", safeCollider2);
    f.Field("flag", flag);
    f.Field("secondFlagPosition", secondFlagPosition);
    f.Field("trainRoof", trainRoof);
    f.Field("bestCameraTransform", bestCameraTransform);
    f.Field("reverbZone", reverbZone);
    f.Field("exitPosition", exitPosition);
    f.Field("boy", boy);
}

void MetroSwitch::Start() {
    switchOccured = false;
    ball = platform::FindObjectOfType<TheBall>();
    camController = platform::FindObjectOfType<CameraController>();
    // The starting places are stored before anything moves them, so ResetState can restore them.
    if (topRight)
        initialTopRightPosition = topRight->position();
    if (flag)
        initialFlagPosition = flag->position();
    if (bottomLeft)
        initialBottomRighPosition = bottomLeft->position();
    SetReverb(false);
}

bool MetroSwitch::reverbOn() const {
    return reverbZone && reverbZone->enabled();
}

void MetroSwitch::SetReverb(bool on) {
    if (reverbZone)
        reverbZone->SetEnabled(on);
}

void MetroSwitch::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || switchOccured)
        return;
    // This corner moves as soon as the ball enters, before the switch itself; the top right one
    // waits for ExecuteControl.
    if (bottomLeft && secondBottomLeft)
        bottomLeft->SetPosition(secondBottomLeft->position());
    // A ball that enters again while the tunnel already echoes has cut the radio already.
    if (reverbOn())
        return;
    SetReverb(true);
    if (Radio::instance)
        Radio::instance->StopWithInterfirence();
}

bool MetroSwitch::IsControlObjectTriggered(platform::Collider2D* ballCollider) {
    if (switchOccured || !trainRoof || !ballCollider)
        return false;
    const Vector3 b = ballCollider->transform()->position();
    // The ball's centre decides, not contact: it has to lie inside the roof collider.
    return trainRoof->OverlapPoint({b.x, b.y});
}

void MetroSwitch::ExecuteControl() {
    if (topRight && secondTopRight)
        topRight->SetPosition(secondTopRight->position());
    if (flag && secondFlagPosition)
        flag->SetPosition(secondFlagPosition->position());
    // Set before the camera is sent off, because BoyAtView does nothing while this flag is false.
    switchOccured = true;
    if (safeCollider1)
        safeCollider1->SetEnabled(false);
    if (safeCollider2)
        safeCollider2->SetEnabled(false);
    platform::Ref<MetroSwitch> self(this);
    if (camController && bestCameraTransform)
        camController->GoToCinematicView(bestCameraTransform->position(), desiredZ, cameraTime, [self] {
            if (self)
                self->BoyAtView();
        });
    if (!rurev || !ball)
        return;
    rurev->MoveToBall(ball->transform()->position(), [self] {
        if (self)
            self->ControlFinished();
    }, nullptr, false);
}

void MetroSwitch::BoyAtView() {
    // The camera can arrive after a reset has cleared the flag; the boy must then stay as he is.
    if (!switchOccured || !boyStandToCrouch)
        return;
    platform::Ref<MetroSwitch> self(this);
    boyStandToCrouch([self] {
        // Checked a second time, since a reset may also fall between the crouch request and the
        // end of the crouch.
        if (self && self->switchOccured)
            self->StartCoroutine(self->RunAwayLater());
    });
}

platform::Routine MetroSwitch::RunAwayLater() {
    // The 2.75 s count from the end of the crouch, not from the camera's arrival. A reset during
    // the wait stops this routine, so the run is never called.
    co_await platform::WaitForSeconds(runAwayDelay);
    if (boyRunAway)
        boyRunAway();
}

void MetroSwitch::Update() {
    if (!reverbOn() || !rurev || !exitPosition)
        return;
    // The exit is passed towards the right. With the exit at x = 40, a golfer at 40 still hears
    // the echo and one at 40.1 ends it.
    if (rurev->transform()->position().x <= exitPosition->position().x)
        return;
    SetReverb(false);
    if (Radio::instance)
        Radio::instance->StartWithInterfirence();
}

void MetroSwitch::ResetState() {
    StopAllCoroutines();
    switchOccured = false;
    if (safeCollider1)
        safeCollider1->SetEnabled(true);
    if (safeCollider2)
        safeCollider2->SetEnabled(true);
    if (topRight)
        topRight->SetPosition(initialTopRightPosition);
    if (bottomLeft)
        bottomLeft->SetPosition(initialBottomRighPosition);
    if (flag)
        flag->SetPosition(initialFlagPosition);
    // The reverb doubles as the record that the radio was stopped. If it is off, the ball never
    // entered or Update has already restarted the radio, and a second start would be wrong.
    if (!reverbOn())
        return;
    if (Radio::instance)
        Radio::instance->StartWithInterfirence();
    SetReverb(false);
}

void MetroSwitch::Report(nlohmann::json& state) const {
    state["metroSwitches"][gameObject()->name] = {{"switchOccured", switchOccured}, {"reverb", reverbOn()}};
}
