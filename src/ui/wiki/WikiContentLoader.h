#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "ui/lists/SwipeScrollHorizontal.h"

class HorziontalScrollIndicator;
class WikiEntry;

// The encyclopedia's pages: one per reachable hole, built as holes unlock and
// never removed, swiped sideways with snapping.
class WikiContentLoader : public SwipeScrollHorizontal, public platform::Reportable {
    CF_COMPONENT(WikiContentLoader)
public:
    // The encyclopedia data, a text asset under the assets dir.
    std::string wikiJson = "data/wiki.json";
    platform::Ref<platform::RectTransform> exitButtonRect;
    // The prefab each page is made from.
    std::string entryPrefab = "WikiPage";
    platform::Ref<HorziontalScrollIndicator> dots;
    std::vector<platform::Ref<WikiEntry>> entryes;
    bool started = false;

    // What the data holds per hole: its paragraph thresholds.
    struct Data {
        std::vector<std::string> ids;
        std::map<std::string, std::vector<int>> unlocks;
    };
    // Parses the data text; false (and `error`) for anything but the
    // expected shape, which then gives no pages.
    static bool Parse(const std::string& text, Data& data, std::string* error);

    bool IsFullscreenAndSnap() const override { return true; }
    void Inicalize();
    void RefreshContent();
    void RefreshUIOnSync();
    float DotsPosition() const;
    const Data& data() const { return json_; }

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds `wiki`: pages built, the current page and its text.
    void Report(nlohmann::json& state) const override;

private:
    bool LoadData();
    void FillPage(int index);

    Data json_;
    bool dataRead_ = false;
    uint64_t syncToken_ = 0;
};
