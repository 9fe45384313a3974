/*
 * Passes trigger entry and exit of the tagged object on to the shared Radio.
 */
#include "audio/NoReceptionZone.h"

#include "audio/Radio.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(NoReceptionZone);

void NoReceptionZone::Fields(platform::FieldVisitor& f) {
    f.Field("listenerTag", listenerTag);
}

void NoReceptionZone::OnTriggerEnter2D(platform::Collider2D& other) {
    // The radio records the lost reception even while switched off, so its button cannot turn it
    // on until the exit.
    if (other.CompareTag(listenerTag) && Radio::instance)
        Radio::instance->StopWithInterfirence();
}

void NoReceptionZone::OnTriggerExit2D(platform::Collider2D& other) {
    if (other.CompareTag(listenerTag) && Radio::instance)
        Radio::instance->StartWithInterfirence();
}
