/*
 * Runs an endless coroutine that rewrites a label in four steps of 0.2 s, so one round takes 0.8
 * s.
 */
#include "services/SyncingMessage.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"

CF_REGISTER_COMPONENT(SyncingMessage);

void SyncingMessage::Fields(platform::FieldVisitor& f) {
    f.Field("message", message);
}

void SyncingMessage::Start() {
    StartCoroutine(Cycle());
}

platform::Routine SyncingMessage::Cycle() {
    for (;;) {
        if (message) message->text = "SYNCING";
        co_await platform::WaitForSeconds(kStepSeconds);
        for (int i = 0; i < 3; ++i) {
            // Checked again after each wait, because the label may have gone in the meantime.
            if (message) message->text += ".";
            co_await platform::WaitForSeconds(kStepSeconds);
        }
    }
}
