#include "ui/HalfCircleFill.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/CircleFill.h"

CF_REGISTER_COMPONENT(HalfCircleFill);

namespace {

// Weighted so that the ends are the colours exactly (a full gauge shows the
// end colour itself).
platform::Color Blend(platform::Color a, platform::Color b, float t) {
    float s = 1.0f - t;
    return {a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t};
}

}  // namespace

void HalfCircleFill::Fields(platform::FieldVisitor& f) {
    f.Field("handleHolder", handleHolder);
    f.Field("circleFill", circleFill);
    f.Field("handle", handle);
    f.Field("withColorHandle", withColorHandle);
    f.Field("startColor", startColor);
    f.Field("endColor", endColor);
}

void HalfCircleFill::SetUp(float percentage) {
    float p = CircleFill::Share(percentage);
    // A gauge's picture is always a filled one (the scene format cannot say
    // so: "type" names the component there).
    if (circleFill) {
        circleFill->type = platform::ImageType::Filled;
        circleFill->fillAmount = p;
    }
    if (handleHolder)
        handleHolder->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f * p});
    if (withColorHandle && handle)
        handle->color = Blend(startColor, endColor, p);
}
