/*
 * Keeps the completion callback and calls it when a derived hazard reports its end.
 */
#include "hazards/DelayedHazard.h"

void DelayedHazard::SetCallbacks(Callback hazardFinished) {
    hazardFinishedCallback = std::move(hazardFinished);
}

void DelayedHazard::HazardFinished() {
    if (hazardFinishedCallback)
        hazardFinishedCallback();
}
