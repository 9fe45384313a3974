#pragma once

#include "platform/engine/Ref.h"
#include "services/AchievementManager.h"
#include "ui/lists/ScrollListElement.h"

namespace platform {
class Text;
class UIImage;
}  // namespace platform

// One row of the achievements page: its flag and its name and task.
class AchievementTemplate : public ScrollListElement {
    CF_COMPONENT(AchievementTemplate)
public:
    static constexpr const char* KEY_PREFIX = "Achievement";

    platform::Ref<platform::Text> achivementText;
    platform::Ref<platform::UIImage> flag;

    void SetUp(AchievementManager::AchievementID id, bool completed);
    bool completed() const { return completed_; }

    void Clicked() override {}
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    bool completed_ = false;
};
