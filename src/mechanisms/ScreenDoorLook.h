#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Collider2D;
class Transform;
}  // namespace platform

// The drawn screen doors over a collider that some mechanism switches: while
// the collider is on the panels stand closed where they were placed; once it
// is off they slide out to their open offsets (eased, over slideTime), and
// slide back when it is on again. Looks only: the collider decides what the
// ball meets.
class ScreenDoorLook : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(ScreenDoorLook)
public:
    // A panel and how far it moves (in its parent's space) from closed to open.
    struct Panel {
        platform::Ref<platform::Transform> panel;
        platform::Vector3 openOffset;
        void Fields(platform::FieldVisitor& f);
    };

    platform::Ref<platform::Collider2D> doorCollider;
    std::vector<Panel> panels;
    float slideTime = 0.8f;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void Report(nlohmann::json& state) const override;

    // 0 closed, 1 open, in between while sliding.
    float openness() const { return openness_; }

private:
    void Place();

    std::vector<platform::Vector3> closedAt_;
    float openness_ = 0.0f;
};
