#include "ui/InGameGui.h"

#include "input/ShootIndicatorNew.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/CircleSplash.h"

CF_REGISTER_COMPONENT(InGameGui);

void InGameGui::Fields(platform::FieldVisitor& f) {
    f.Field("shootIndicator", shootIndicator);
    f.Field("circleSplash", circleSplash);
}

void InGameGui::Awake() {
    if (instance && !IsInstance()) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
    BuildMissingParts();
    circleSpashRect = circleSplash->GetComponent<platform::RectTransform>();
    circleSplash->gameObject()->SetActive(false);
}

void InGameGui::BuildMissingParts() {
    if (!gameObject()->GetComponentInParent<platform::Canvas>()) {
        auto* canvas = gameObject()->AddComponent<platform::Canvas>();
        canvas->sortingOrder = DEFAULT_CANVAS_ORDER;
    }
    if (!shootIndicator)
        shootIndicator = ShootIndicatorNew::CreateDefault(transform());
    if (!circleSplash)
        circleSplash = CircleSplash::CreateDefault(transform());
}

void InGameGui::OnDestroy() {
    if (IsInstance())
        instance.Reset();
}

void InGameGui::SetShootIndicator(platform::Vector2 postion, float fillPerc, float fillAngle) {
    if (!shootIndicator)
        return;
    shootIndicator->SetShootIndicator(postion, fillPerc, fillAngle);
    shootIndicator->gameObject()->SetActive(fillPerc > 0.0f);
}

void InGameGui::DisableShootIndicator() {
    if (shootIndicator)
        shootIndicator->DisableShootIndicator();
}

void InGameGui::SetOpenMenuButtonActive(bool) {}

void InGameGui::PlaySplash(platform::Vector3 position) {
    StartSplash(position, splashAnimationName);
}

void InGameGui::PlaySplashReverse(platform::Vector3 position) {
    StartSplash(position, splashReverseAnimationName);
}

void InGameGui::PlaySplashReverseDouble(platform::Vector3 position) {
    DisableShootIndicator();
    StartSplash(position, splashReverseDoubleAnimationName);
}

void InGameGui::StartSplash(platform::Vector3 position, const char* clip) {
    if (!circleSplash)
        return;
    currentPosition = position;
    circleSplash->gameObject()->SetActive(true);
    PlaceSplash();
    circleSplash->Play(clip);
}

void InGameGui::LateUpdate() {
    // The camera may still move while the wipe plays: keep it on its world point.
    if (circleSplash && circleSplash->isPlaying())
        PlaceSplash();
}

void InGameGui::PlaceSplash() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !circleSpashRect)
        return;
    platform::Vector3 screen = camera->WorldToScreenPoint(currentPosition);
    platform::Canvas* canvas = circleSpashRect->rootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    platform::Vector2 point{screen.x, screen.y};
    circleSpashRect->SetAnchoredPosition(scale > 0.0f ? point / scale : point);
}
