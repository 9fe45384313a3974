#pragma once

#include <vector>

#include "mechanisms/GlassController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// Awards the overrated artist once every glass spine of its list is broken.
class SpineBreakAchievement : public platform::Behaviour {
    CF_COMPONENT(SpineBreakAchievement)
public:
    std::vector<platform::Ref<GlassController>> spineList;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void OnSpineBreak();
};
