/*
 * Fills a rectangle with stars once, at start, by handing the rectangle, star and tween set
 * through its fields to StarsScript.
 */
#include "ui/PreMenuSceneStars.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"
#include "ui/StarFade.h"
#include "ui/StarsScript.h"
#include "ui/TweenPos.h"

CF_REGISTER_COMPONENT(PreMenuSceneStars);

void PreMenuSceneStars::Fields(platform::FieldVisitor& f) {
    f.Field("rect", rect);
    f.Field("star", star);
    f.Field("tween", tween);
}

void PreMenuSceneStars::Start() {
    StarsScript::CreateStars(rect.get(), star.get(), tween.get());
}
