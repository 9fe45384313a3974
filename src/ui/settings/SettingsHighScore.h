#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

namespace platform {
class Text;
}
class HighScoreListElement;
class SettingsVerticalScroll;

// The high-score page: a row per hole of the level list and the total against
// par of the holes played.
class SettingsHighScore : public SettingsHorizontalScrollElement {
    CF_COMPONENT(SettingsHighScore)
public:
    static constexpr const char* TOTAL_KEY = "TotalScoreLabel";

    platform::Ref<SettingsVerticalScroll> verticalScroll;
    // The prefab each row is made from.
    std::string rowPrefab = "HighScoreRow";
    platform::Ref<platform::Text> totalScore;
    std::vector<platform::Ref<HighScoreListElement>> scoreEleemnts;

    // The sum of (score - par) over the played holes of the level list.
    static int TotalPoints();
    // The label, then "   +" and a positive sum, else "   " and the sum.
    static std::string TotalText(const std::string& label, int sum);
    void ShowTotal();
    void RefreshText();
    void RefreshOnSync();
    void PassTouchToVertical(const platform::Touch& touch) override;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    void SetUpRows();

    bool built_ = false;
    platform::Event<>::Token languageToken_ = 0;
    uint64_t syncToken_ = 0;
};
