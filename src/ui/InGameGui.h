#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class RectTransform;
}
class CircleSplash;
class ShootIndicatorNew;

// The one interface object of the whole run, on the persistent interface
// canvas: it survives scene loads and every other part reaches it through
// `instance`. For now it shows the aiming indicator and plays the circular
// splash wipe over a world point. A scene may wire its own indicator and
// wipe; without them it builds the default ones (and a canvas when it sits
// on none).
class InGameGui : public platform::Behaviour {
    CF_COMPONENT(InGameGui)
public:
    static constexpr const char* splashAnimationName = "CirpcleSplash 1";
    static constexpr const char* splashReverseAnimationName = "CirpcleSplash 1-REVERSE";
    static constexpr const char* splashReverseDoubleAnimationName = "CirpcleSplash 1-REVERSE_DOUBLE";
    // Sorting order of the canvas it builds when it sits on none.
    static constexpr int DEFAULT_CANVAS_ORDER = 10;

    // The single live interface object, or none.
    static inline platform::Ref<InGameGui> instance;

    // Where the running splash wipe is centred (world point).
    platform::Vector3 currentPosition;
    platform::Ref<ShootIndicatorNew> shootIndicator;
    platform::Ref<CircleSplash> circleSplash;
    platform::Ref<platform::RectTransform> circleSpashRect;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

    // The golfer while aiming: the indicator at `postion` (screen pixels),
    // shown only while `fillPerc` > 0.
    void SetShootIndicator(platform::Vector2 postion, float fillPerc, float fillAngle);
    void DisableShootIndicator();
    // The input machine: whether the menu button may be used. The hole's
    // buttons do not exist yet, so nothing changes.
    void SetOpenMenuButtonActive(bool active);
    // The splash wipe centred on a world point: closing onto it, opening from
    // it, or opening to a spotlight on it first (which hides the indicator).
    void PlaySplash(platform::Vector3 position);
    void PlaySplashReverse(platform::Vector3 position);
    void PlaySplashReverseDouble(platform::Vector3 position);

    bool IsInstance() const { return instance.get() == this; }

private:
    void BuildMissingParts();
    void StartSplash(platform::Vector3 position, const char* clip);
    void PlaceSplash();
};
