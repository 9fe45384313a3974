/*
 * Forwards coroutine and delayed-call requests to the current Engine with this component as their
 * target, so an Engine must exist for them to be scheduled. Delayed calls are matched by target
 * and key, and a null key matches all of the target's calls.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity is tested: a disabled component on an active object can still
    // start routines.
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) {
        QuillonStudio::Debug::Log::E(std::string("Coroutine couldn't be started because the game object '") +
                                     (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive!");
        return {};
    }
    // Component and object are both passed because the engine stops routines by starter and by
    // owning object.
    return Engine::Current()->routines().Start(std::move(routine), this, gameObject());
}

void Behaviour::StopCoroutine(Coroutine& c) {
    if (!c) return;
    Engine::Current()->routines().Stop(c);
    // Clearing the caller's handle turns a second stop into a no-op.
    c = {};
}

void Behaviour::StopAllCoroutines() { Engine::Current()->routines().StopStartedBy(this); }

bool Behaviour::IsCoroutineRunning(Coroutine c) const { return c && Engine::Current()->routines().IsRunning(c); }

void Behaviour::InvokeCall(std::function<void()> fn, std::string key, float seconds, float repeat) {
    Engine::Current()->Invoke(this, std::move(key), std::move(fn), seconds, repeat);
}

void Behaviour::CancelInvokeKey(const std::string& key) { Engine::Current()->CancelInvoke(this, &key); }

void Behaviour::CancelInvoke() { Engine::Current()->CancelInvoke(this, nullptr); }

bool Behaviour::IsInvokingKey(const std::string& key) const { return Engine::Current()->IsInvoking(this, &key); }

bool Behaviour::IsInvoking() const { return Engine::Current()->IsInvoking(this, nullptr); }

}  // namespace platform
