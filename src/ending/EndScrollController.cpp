/*
 * Plays the closing sequence as three coroutines started together: the night fade, the closing
 * lines and the camera's journey. Each keeps its own waits, so they overlap without signalling one
 * another. The journey goes on only when the camera reports an arrival, so a late glide delays the
 * later legs but not the fade or the lines.
 */
#include "ending/EndScrollController.h"


#include "camera/CameraController.h"
#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/InGameGui.h"

using platform::Ref;
using platform::Routine;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(EndScrollController);

void EndScrollController::Fields(platform::FieldVisitor& f) {
    f.Field("endScrollTopPosition", endScrollTopPosition);
    f.Field("endScrollmiddlePossition", endScrollmiddlePossition);
    f.Field("endScrollbottomPosition", endScrollbottomPosition);
    f.Field("topLimit", topLimit);
    f.Field("dayScene", dayScene);
    f.Field("nightScene", nightScene);
    f.Field("nightSky", nightSky);
}

// The night sky waits, fully transparent, until night falls.
void EndScrollController::Awake() {
    cameraController = platform::FindObjectOfType<CameraController>();
    SetNightAlpha(0.0f);
}

void EndScrollController::SetNightAlpha(float a) {
    if (nightSky)
        nightSky->color.a = a;
}

float EndScrollController::sequenceSeconds() const {
    return started_ ? platform::Time::time() - startTime_ : 0.0f;
}

void EndScrollController::StartEndGameSequence() {
    if (started_) {
        Log::E("EndScrollController: the end sequence runs already");
        return;
    }
    started_ = true;
    startTime_ = platform::Time::time();
    // Raised before the journey starts, so the first glide already has the higher bound.
    if (topLimit) {
        Vector3 p = topLimit->position();
        p.y += TOP_LIMIT_RAISE;
        topLimit->SetPosition(p);
    }
    StartCoroutine(NightFalls());
    StartCoroutine(ClosingLines());
    StartCoroutine(Journey());
}

Routine EndScrollController::NightFalls() {
    co_await platform::WaitForSeconds(NIGHT_DELAY);
    const float from = nightSky ? nightSky->color.a : 0.0f;
    const float start = platform::Time::time();
    // Progress comes from the clock and not from counted frames, so a slow frame does not stretch
    // the fade. Six seconds after it begins, t is 0.5.
    for (float t = 0.0f; t < 1.0f; t = (platform::Time::time() - start) / NIGHT_TIME) {
        SetNightAlpha(from + (1.0f - from) * Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(t));
        co_await platform::WaitForNextFrame{};
    }
    // The loop leaves once t reaches 1 without drawing that value, so the full night is set here.
    SetNightAlpha(1.0f);
}

Routine EndScrollController::ClosingLines() {
    co_await platform::WaitForSeconds(LINES_DELAY);
    if (InGameGui* gui = InGameGui::instance.get())
        gui->ShowEndGameScroll(LINES_TIME);
}

// One camera glide to the centre of a marker, waiting for its arrival.
Routine EndScrollController::Glide(Ref<platform::Transform> to, float time) {
    // With no camera or marker the leg still takes its time, which keeps the later steps at their
    // usual moments.
    if (!cameraController || !to) {
        co_await platform::WaitForSeconds(time);
        co_return;
    }
    // Each glide waits for its own number. An arrival reported from inside the camera call is
    // already stored when the loop first tests it, so it is not missed.
    const int expected = ++glidesStarted_;
    Ref<EndScrollController> self(this);
    cameraController->GoToCenterCinematicView(to->position(), SCROLL_CAMERA_Z, time, [self, expected] {
        if (self)
            self->glidesArrived_ = expected;
    });
    while (glidesArrived_ < expected)
        co_await platform::WaitForNextFrame{};
}

Routine EndScrollController::Journey() {
    leg_ = 0;
    co_await Glide(endScrollTopPosition, TO_TOP_TIME);
    // The scenes are swapped at the top, about 27 seconds in, when the fade begun at 19 has run
    // for 8 of its 12 seconds.
    if (dayScene)
        dayScene->SetActive(false);
    if (nightScene)
        nightScene->SetActive(true);
    leg_ = 1;
    co_await platform::WaitForSeconds(AT_TOP_WAIT);
    leg_ = 2;
    co_await Glide(endScrollmiddlePossition, TO_MIDDLE_TIME);
    leg_ = 3;
    co_await platform::WaitForSeconds(AT_MIDDLE_WAIT);
    leg_ = 4;
    co_await Glide(endScrollbottomPosition, TO_BOTTOM_TIME);
    // By the planned times the credits come after 27 + 7 + 34 + 13 + 3 = 84 seconds, well after
    // the lines' span from 6 to 53.
    leg_ = 5;
    if (InGameGui* gui = InGameGui::instance.get())
        gui->ShowEndGameCredits(CREDITS_TIME);
}
