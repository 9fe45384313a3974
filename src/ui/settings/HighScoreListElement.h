#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/lists/ScrollListElement.h"

namespace platform {
class Text;
class UIImage;
}  // namespace platform
struct SceneListItem;

// One row of the high scores: number, hole, best score, par and the result
// against par.
class HighScoreListElement : public ScrollListElement {
    CF_COMPONENT(HighScoreListElement)
public:
    platform::Ref<platform::UIImage> background;
    platform::Ref<platform::Text> levelIndex;
    platform::Ref<platform::Text> levelName;
    platform::Ref<platform::Text> levelScore;
    platform::Ref<platform::Text> levelPair;
    platform::Ref<platform::Text> levelPoints;
    int index = 0;

    void SetUp(int rowIndex, const SceneListItem& level);
    // The row's texts as shown: index, name, score, par, points.
    nlohmann::json Texts() const;

    // "+2", "0", "-1" for a stored score; "-" without one.
    static std::string PointsText(int score, int par);
    // At least two digits: row 0 shows "01".
    static std::string IndexText(int rowIndex);

    void Clicked() override {}
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void RefreshName();

    std::string fileName_;
    platform::Event<>::Token languageToken_ = 0;
};
