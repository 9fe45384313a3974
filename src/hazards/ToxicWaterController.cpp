/*
 * Registers the component; the splash itself is inherited from WaterController.
 */
#include "hazards/ToxicWaterController.h"

#include "platform/engine/ComponentRegistry.h"

CF_REGISTER_COMPONENT(ToxicWaterController);
