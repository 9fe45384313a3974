#include "ui/CircleFill.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

CF_REGISTER_COMPONENT(CircleFill);

float CircleFill::Share(float percentage) {
    return std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 1.0f) : 0.0f;
}

void CircleFill::Fields(platform::FieldVisitor& f) {
    f.Field("handleHolder", handleHolder);
    f.Field("circleFill", circleFill);
}

void CircleFill::SetUp(float percentage) {
    float p = Share(percentage);
    // A gauge's picture is always a filled one (the scene format cannot say
    // so: "type" names the component there).
    if (circleFill) {
        circleFill->type = platform::ImageType::Filled;
        circleFill->fillAmount = p;
    }
    if (handleHolder)
        handleHolder->transform()->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * p});
}
