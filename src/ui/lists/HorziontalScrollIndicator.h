#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class RectTransform;
class UIImage;
}  // namespace platform

// The row of page dots under a paging list: one dot per playable hole; the
// dot of the current page is large and bright, the others shrink and fade
// with their distance from it.
class HorziontalScrollIndicator : public platform::Behaviour {
    CF_COMPONENT(HorziontalScrollIndicator)
public:
    static constexpr float maxDistance = 100.0f;
    static constexpr float maxOpacity = 0.9f;

    platform::Ref<platform::UIImage> dot;
    platform::Ref<platform::RectTransform> content;
    // Where the list stands, 0..1; written by the list every frame.
    float currentPos = 0.0f;
    float zeroPos = 0.0f;
    float endPos = 0.0f;
    std::vector<platform::Ref<platform::UIImage>> dotsList;

    // Lays the dots out for `count` dots (the frontier + 1 when enabled).
    void Rebuild(int count);
    // New scores arrived: the dots are counted again.
    void OnCloudDataChanged();
    // Places the row and sizes the dots for `currentPos`.
    void Place();
    int visibleDots() const { return visibleDots_; }

    void OnEnable() override;
    void LateUpdate() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    float DotWidth() const;
    int visibleDots_ = 0;
};
