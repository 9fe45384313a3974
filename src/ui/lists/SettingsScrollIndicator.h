#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

// The strip of page titles above the settings pages: it slides so that the
// current page's title stands at its origin, and the others fade with their
// distance from it.
class SettingsScrollIndicator : public platform::Behaviour {
    CF_COMPONENT(SettingsScrollIndicator)
public:
    static constexpr float maxDistance = 300.0f;
    static constexpr float minOpacity = 0.2f;
    // Titles measured for the strip's offset (the strip expects five pages).
    static constexpr int measuredTitles = 4;

    // The strip, laid out in a row with a fixed spacing between titles.
    platform::Ref<platform::RectTransform> content;
    // Where the settings pages stand, 0..1; written by their panel every frame.
    float currentPos = 0.0f;
    std::vector<platform::Ref<platform::Text>> optionsList;
    float spacing = 0.0f;

    // The strip's x offset for `p` from the title widths and the spacing.
    static float StripOffset(float p, const float widths[measuredTitles], float spacing);
    // Places the strip and fades the titles for `currentPos`.
    void Place();
    // Lays the strip out again at once (new texts, new widths).
    void Relayout();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    void OnLanguageChange();
    platform::Routine RelayoutAfterLanguageChange();
    float TitleWidth(int i) const;

    platform::Coroutine relayout_;
    platform::Event<>::Token languageToken_ = 0;
    bool subscribed_ = false;
};
