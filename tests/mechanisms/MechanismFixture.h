#pragma once

#include <string>

#include "hole/HoleFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

namespace mechtest {

// Where the mechanisms of these tests hold the ball: on the flat ground east of
// the cup, clear of the sand.
inline const platform::Vector3 kRest{12.0f, 0.1f, 0.0f};

inline platform::Transform* Point(const std::string& name, platform::Vector3 at) {
    platform::Transform* t = platform::GameObject::Create(name)->transform();
    t->SetPosition(at);
    return t;
}

// A trigger box centred on `at`.
inline platform::BoxCollider2D* TriggerBox(platform::GameObject* on, platform::Vector2 size) {
    auto* box = on->AddComponent<platform::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    return box;
}

inline int FramesFor(float seconds) {
    return static_cast<int>(seconds / HoleFixture::kFrame) + 2;
}

}  // namespace mechtest
