/*
 * Switches a reverb zone and the radio according to which side of a limit the golfer is on. Update
 * compares the x positions each frame and acts only on a change of side. The zone's own enabled
 * flag is the memory of the current side, so the radio calls stay paired with it.
 */
#include "mechanisms/EnteringUndergroundController.h"

#include "audio/Radio.h"
#include "golfer/RurevController.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

CF_REGISTER_COMPONENT(EnteringUndergroundController);

void EnteringUndergroundController::Fields(platform::FieldVisitor& f) {
    f.Field("reverbZone", reverbZone);
    f.Field("rurev", rurev);
    f.Field("undergroundLimit", undergroundLimit);
}

void EnteringUndergroundController::Start() {
    // A golfer set in the fields takes precedence over the search.
    if (!rurev)
        rurev = platform::FindObjectOfType<RurevController>();
    if (reverbZone)
        reverbZone->SetEnabled(false);
}

bool EnteringUndergroundController::reverbOn() const {
    return reverbZone && reverbZone->enabled();
}

// The radio is a long-lived player that a hole started on its own may lack.
void EnteringUndergroundController::Interference(bool stop) {
    if (!Radio::instance)
        return;
    if (stop)
        Radio::instance->StopWithInterfirence();
    else
        Radio::instance->StartWithInterfirence();
}

void EnteringUndergroundController::Update() {
    if (!reverbZone || !rurev || !undergroundLimit)
        return;
    const float x = rurev->transform()->position().x;
    const float limit = undergroundLimit->position().x;
    // Both tests are strict, so standing exactly on the limit keeps the current side. With the
    // limit at x = 10, moving from 9 to 11 turns the reverb on, and 10 itself changes nothing.
    if (reverbZone->enabled() && x < limit) {
        reverbZone->SetEnabled(false);
        Interference(false);
    } else if (!reverbZone->enabled() && x > limit) {
        reverbZone->SetEnabled(true);
        Interference(true);
    }
}

void EnteringUndergroundController::ResetState() {
    // The radio is started again only if the reverb shows it was stopped here. The check also
    // covers a null zone, which the lines below use directly.
    if (!reverbOn())
        return;
    Interference(false);
    reverbZone->SetEnabled(false);
}

void EnteringUndergroundController::Report(nlohmann::json& state) const {
    state["underground"][gameObject()->name] = {{"reverbOn", reverbOn()}};
}
