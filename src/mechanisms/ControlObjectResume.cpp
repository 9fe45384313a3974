/*
 * Looks up the golfer in Awake and tells the stored callback when a subclass has set the ball
 * moving; a later callback replaces it.
 */
#include "mechanisms/ControlObjectResume.h"

#include "golfer/RurevController.h"
#include "platform/engine/Engine.h"

void ControlObjectResume::Awake() {
    ResetableGameObject::Awake();
    rurev = platform::FindObjectOfType<RurevController>();
}

void ControlObjectResume::SetCallbacks(Callback controlResume) {
    controlResumeCallback = std::move(controlResume);
}

void ControlObjectResume::ControlFinished() {
    if (controlResumeCallback)
        controlResumeCallback();
}
