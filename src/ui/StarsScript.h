#pragma once

#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class RectTransform;
}
class StarFade;
class TweenPos;

// The menu's twinkling star field. Stars are scattered only for a player who
// is about to see the intro; the panel counts as shown either way.
class StarsScript : public FadePanel {
    CF_COMPONENT(StarsScript)
public:
    static constexpr int STAR_COUNT = 30;
    // Interface units across the star area.
    static constexpr float AREA_WIDTH = 1920.0f;

    platform::Ref<platform::RectTransform> rect;
    platform::Ref<StarFade> star;
    platform::Ref<TweenPos> tween;

    // Sizes `area` to the screen's shape, starts the drift and scatters
    // STAR_COUNT copies of `templateStar` over the screen, each at a random
    // pixel (10 or more in from the lower-left corner) with a random scale in [0.2, 1].
    static void CreateStars(platform::RectTransform* area, StarFade* templateStar, TweenPos* drift);

    void Start() override;
    void Fields(platform::FieldVisitor& f) override;
};
