/*
 * Drives a boy who stands, crouches on request and then runs to the right until he passes a mark
 * and his object is deactivated. Start fills the empty hooks of the metro switches that name his
 * object, so a switch can call GetReadyToRun and RunAway without knowing this class. The
 * startedRunning flag ties animation to movement: the end of the crouch-to-run clip sets it, and
 * Update moves him only while it is set.
 */
#include "mechanisms/MetroBoy.h"

#include "mechanisms/MetroSwitch.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(MetroBoy);

void MetroBoy::Fields(platform::FieldVisitor& f) {
    BoyAnimationController::Fields(f);
    f.Field("disapearTransform", disapearTransform);
    f.Field("speed", speed, platform::FieldRange::Length());
}

void MetroBoy::Start() {
    BoyAnimationController::Start();
    // Taken before he can run, because ResetState puts him back exactly here.
    initialScenePosition = transform()->position();
    startedRunning = false;
    StartStandingLoop();
    HookUpMetroSwitches();
}

// Only hooks nobody has filled yet: a scene or a test that wired its own keeps them.
void MetroBoy::HookUpMetroSwitches() {
    // The hooks live on in another object, so they hold a Ref and test it on each call instead of
    // capturing a bare this.
    platform::Ref<MetroBoy> self(this);
    for (MetroSwitch* metro : platform::FindObjectsOfType<MetroSwitch>(true)) {
        if (metro->boy.get() != gameObject())
            continue;
        if (!metro->boyStandToCrouch)
            metro->boyStandToCrouch = [self](MetroSwitch::Callback ready) {
                if (self)
                    self->GetReadyToRun(std::move(ready));
            };
        if (!metro->boyRunAway)
            metro->boyRunAway = [self] {
                if (self)
                    self->RunAway();
            };
    }
}

void MetroBoy::GetReadyToRun(Action ready) {
    StandToCrouch(std::move(ready));
}

void MetroBoy::RunAway() {
    CrouchToRun([this] { startedRunning = true; });
}

void MetroBoy::Update() {
    if (!startedRunning)
        return;
    auto p = transform()->position();
    // Scaled by frame time, so the pace does not depend on the frame rate: at speed 4 a frame of
    // 0.02 s moves him 0.08 units.
    p.x += speed * platform::Time::deltaTime();
    transform()->SetPosition(p);
    if (disapearTransform && p.x > disapearTransform->position().x)
        gameObject()->SetActive(false);
}

// Replacing the clip also drops a crouch-to-run still under way, so a boy reset
// mid-start never sets off afterwards.
void MetroBoy::ResetState() {
    BoyAnimationController::ResetState();
    CancelInvoke(&MetroBoy::RunAway);
    startedRunning = false;
    // A finished run has left the object inactive, so it has to be shown again here.
    gameObject()->SetActive(true);
    transform()->SetPosition(initialScenePosition);
    StartStandingLoop();
}

void MetroBoy::Report(nlohmann::json& out) const {
    const auto at = transform()->position();
    out["creatures"][gameObject()->name] = {{"state", startedRunning ? "running" : "waiting"},
                                            {"position", {at.x, at.y}},
                                            {"active", gameObject()->activeSelf()}};
}
