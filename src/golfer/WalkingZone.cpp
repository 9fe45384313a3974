/*
 * Registers the zone component and exposes its camera ratio to the scene by name.
 */
#include "golfer/WalkingZone.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(WalkingZone);

void WalkingZone::Fields(platform::FieldVisitor& f) {
    f.Field("verticalCameraRatio", verticalCameraRatio);
}
