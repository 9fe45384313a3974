#include "golfer/RurevController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(RurevController);

void RurevController::MoveToBall(platform::Vector3 position, Callback callback, Callback, bool) {
    transform()->SetPosition(position);
    if (callback)
        callback();
}

void RurevController::MoveRurevTo(platform::Vector3 position, Callback targetRechedCallback, Callback, bool) {
    transform()->SetPosition(position);
    if (targetRechedCallback)
        targetRechedCallback();
}

void RurevController::HazardOccured() {}

void RurevController::ExecuteLuckyShotAnimation(Callback callback) {
    if (callback)
        callback();
}

void RurevController::ResetState() {}
