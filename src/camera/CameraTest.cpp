/*
 * One coroutine drives both the rise and the grain fade from the same elapsed time, so they finish
 * together, and enabling again restarts both.
 */
#include "camera/CameraTest.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

CF_REGISTER_COMPONENT(CameraTest);

void CameraTest::Fields(platform::FieldVisitor& f) {
    f.Field("startPos", startPos);
}

void CameraTest::OnEnable() {
    // Disabling does not stop a routine: a second rise would fight the first.
    if (rise_ && IsCoroutineRunning(rise_))
        StopCoroutine(rise_);
    rise_ = StartCoroutine(Rise());
}

void CameraTest::SetFade(float fade) const {
    // A set callback replaces the material write entirely; without it, a missing main camera or
    // material just skips the fade.
    if (setFade) {
        setFade(fade);
        return;
    }
    platform::Camera* cam = platform::Camera::main();
    if (cam && cam->postProcessMaterial)
        cam->postProcessMaterial->SetFloat("_GrainAlpha", fade);
}

platform::Routine CameraTest::Rise() {
    const platform::Vector3 end{startPos.x, RISE_TOP_Y, startPos.z};
    const float startTime = platform::Time::time();
    // At 0.5 s elapsed, t is 0.25 and the fade 0.75.
    for (float elapsed = 0.0f; elapsed < RISE_TIME; elapsed = platform::Time::time() - startTime) {
        float t = elapsed / RISE_TIME;
        transform()->SetPosition(platform::Vector3::Lerp(startPos, end, t));
        SetFade(1.0f - t);
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends without a pass at t = 1, so the exact final values are set here.
    SetFade(0.0f);
    transform()->SetPosition(end);
}
