/*
 * Turns an event path into a stopped EventInstance by looking it up in the current AudioSystem's
 * bank, which reads its JSON on first use.
 */
#include "platform/audio/AudioEvents.h"

#include "platform/audio/AudioEventBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

std::unique_ptr<EventInstance> AudioEvents::CreateInstance(const std::string& path) {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        Log::Ef("AudioEvents: no AudioSystem for event %s", path);
        return nullptr;
    }
    const EventDescription* description = system->events().Find(path);
    if (!description) {
        Log::Ef("AudioEvents: unknown event %s", path);
        return nullptr;
    }
    // The instance takes its own copy of the description, so it does not point into the bank.
    return std::make_unique<EventInstance>(*system, *description);
}

}  // namespace platform
