/*
 * Registers a lift component that adds no behaviour to LiftController.
 */
#include "mechanisms/NotStationaryLiftController.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(NotStationaryLiftController);
