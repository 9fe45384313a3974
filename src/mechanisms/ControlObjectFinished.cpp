/*
 * Looks up the golfer in Awake and passes a subclass's end-of-work report to the stored callback;
 * setting a callback replaces the previous one.
 */
#include "mechanisms/ControlObjectFinished.h"

#include "golfer/RurevController.h"
#include "platform/engine/Engine.h"

void ControlObjectFinished::Awake() {
    ResetableGameObject::Awake();
    rurev = platform::FindObjectOfType<RurevController>();
}

void ControlObjectFinished::SetCallbacks(Callback controlFinished) {
    controlFinishedCallback = std::move(controlFinished);
}

void ControlObjectFinished::ControlFinished() {
    if (controlFinishedCallback)
        controlFinishedCallback();
}
