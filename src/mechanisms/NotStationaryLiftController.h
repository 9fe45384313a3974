#pragma once

#include "mechanisms/LiftController.h"

// A lift whose scenes place it on a moving frame; it rides exactly as the lift.
class NotStationaryLiftController : public LiftController {
    CF_COMPONENT(NotStationaryLiftController)
};
