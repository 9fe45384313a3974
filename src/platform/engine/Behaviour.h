#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace platform {

// A scripted component: a Component that can start timed routines and delayed calls.
class Behaviour : public Component {
public:
    // Runs the routine at once up to its first wait. On an inactive object it
    // starts nothing and logs an error.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine& c);
    void StopAllCoroutines();
    bool IsCoroutineRunning(Coroutine c) const;

    // Calls the method after `seconds` of game time (0: in the next frame).
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        InvokeCall([self, method] { (self->*method)(); }, MethodKey(method), seconds, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
        T* self = static_cast<T*>(this);
        InvokeCall([self, method] { (self->*method)(); }, MethodKey(method), seconds, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey(method));
    }
    bool IsInvoking() const;

private:
    void InvokeCall(std::function<void()> fn, std::string key, float seconds, float repeat);
    void CancelInvokeKey(const std::string& key);
    bool IsInvokingKey(const std::string& key) const;
};

}  // namespace platform
