/*
 * Scatters randomly placed and scaled copies of a template star over an area fitted to the
 * screen's shape. Start decides whether the field is wanted, and the static CreateStars does the
 * work from its arguments alone. Each copy then runs its own StarFade, so nothing here tracks the
 * stars afterwards.
 */
#include "ui/StarsScript.h"

#include "hole/common/Utils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "progression/GamePrefManager.h"
#include "ui/CanvasScalerScript.h"
#include "ui/StarFade.h"
#include "ui/TweenPos.h"

CF_REGISTER_COMPONENT(StarsScript);

void StarsScript::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("rect", rect);
    f.Field("star", star);
    f.Field("tween", tween);
}

void StarsScript::Start() {
    Utils::TurnOffIntroIfNecesarry();
    isVisible_ = true;
    if (!GamePrefManager::GetShouldPlayIntro())
        return;
    CreateStars(rect.get(), star.get(), tween.get());
}

void StarsScript::CreateStars(platform::RectTransform* area, StarFade* templateStar, TweenPos* drift) {
    if (!area || !templateStar)
        return;
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // The width is fixed and the height follows the screen: 1280 by 720 gives 720 / 1280 * 1920 =
    // 1080. A zero width would divide by zero, so the area then keeps its size.
    if (width > 0.0f)
        area->SetSizeDelta({AREA_WIDTH, height / width * AREA_WIDTH});
    if (drift)
        drift->Play(nullptr);
    // Pixels divided by this factor become interface units: at 0.5, pixel 960 lands at 1920. A
    // factor of 0 or less counts as 1, which keeps the division valid.
    const float scale = CanvasScalerScript::scaleFactor > 0.0f ? CanvasScalerScript::scaleFactor : 1.0f;
    for (int i = 0; i < STAR_COUNT; ++i) {
        platform::GameObject* copy = platform::SceneManager::Instantiate(templateStar->gameObject(), area->transform());
        if (!copy)
            continue;
        // StarFade begins twinkling in OnEnable, so a copy of an inactive template has to be
        // switched on.
        copy->SetActive(true);
        auto* twinkle = copy->GetComponent<StarFade>();
        if (!twinkle)
            continue;
        const int x = platform::Random::Range(10, platform::Screen::width());
        const int y = platform::Random::Range(10, platform::Screen::height());
        const platform::Vector2 at{static_cast<float>(x) / scale, static_cast<float>(y) / scale};
        twinkle->SetPositionAndScale(at, platform::Random::Range(0.2f, 1.0f));
    }
}
