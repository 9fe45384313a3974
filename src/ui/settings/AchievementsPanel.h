#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

class AchievementTemplate;
class SettingsVerticalScroll;

// The achievements page: a row per achievement, its flag lit once earned.
class AchievementsPanel : public SettingsHorizontalScrollElement {
    CF_COMPONENT(AchievementsPanel)
public:
    platform::Ref<SettingsVerticalScroll> verticalScroll;
    std::string rowPrefab = "AchievementRow";
    std::vector<platform::Ref<AchievementTemplate>> achievemtList;

    // Without a games service nothing counts as earned.
    static bool Completed(int id);
    void Refresh();
    void ShowGameCentar();
    void PassTouchToVertical(const platform::Touch& touch) override;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    bool built_ = false;
    platform::Event<>::Token languageToken_ = 0;
};
