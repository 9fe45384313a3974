#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace platform {

// A checked handle to an engine object: reads empty once the target has been
// destroyed. Never store a raw pointer to a scene object across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) { Reset(target); }  // NOLINT: handles are made from pointers everywhere
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.get());
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            alive_ = static_cast<const Object*>(target)->AliveToken();
        } else {
            alive_.reset();
        }
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const int> alive_;
};

}  // namespace platform
