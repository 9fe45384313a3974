#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Base of everything the engine owns (game objects and components). Each object
// carries a liveness token that checked references (Ref<T>) watch: once the
// object is destroyed every reference to it reads empty, although its memory
// stays valid until the end of the frame.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return alive_ != nullptr; }
    std::weak_ptr<const int> AliveToken() const { return alive_; }

protected:
    // Called by the engine when the object is destroyed (deferred or immediate).
    void MarkDead() { alive_.reset(); }
    friend class Engine;
    friend class GameObject;

private:
    std::shared_ptr<const int> alive_;
    uint64_t id_;
};

}  // namespace platform
