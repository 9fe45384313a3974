/*
 * Lays out a row of dots and slides it so that the dot for currentPos stays at one fixed place,
 * while the others shrink and fade with distance. Rebuild runs on enable, positions the dots and
 * derives zeroPos and endPos, the row's offsets at both ends of the list. Place interpolates
 * between these offsets on every LateUpdate. Dots stay in dotsList for reuse, and surplus ones are
 * hidden rather than destroyed.
 */
#include "ui/lists/HorziontalScrollIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "progression/UnlockRule.h"

using platform::Mathf;
using platform::RectTransform;
using platform::UIImage;

CF_REGISTER_COMPONENT(HorziontalScrollIndicator);

void HorziontalScrollIndicator::Fields(platform::FieldVisitor& f) {
    f.Field("dot", dot);
    f.Field("content", content);
    f.Field("currentPos", currentPos);
}

void HorziontalScrollIndicator::OnEnable() {
    // The frontier is a zero-based index, so the number of playable holes is one more.
    Rebuild(UnlockRule::Frontier() + 1);
}

void HorziontalScrollIndicator::OnCloudDataChanged() {
    // Switching the object off and on leads to Rebuild through OnEnable, and leaves the object
    // active.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

float HorziontalScrollIndicator::DotWidth() const {
    return dot && dot->rectTransform() ? dot->rectTransform()->size().x : 0.0f;
}

void HorziontalScrollIndicator::Rebuild(int count) {
    if (!dot || !content)
        return;
    const float w = DotWidth();
    const float h = dot->rectTransform() ? dot->rectTransform()->size().y : 0.0f;
    // The width restarts at zero because the loop adds one dot width per dot shown: three dots of
    // 20 give 60.
    content->SetSizeDelta({0.0f, h});
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(dotsList.size())) {
            platform::GameObject* copy = platform::SceneManager::Instantiate(dot->gameObject(), content->transform());
            UIImage* image = copy ? copy->GetComponent<UIImage>() : nullptr;
            if (!image)
                return;
            dotsList.emplace_back(image);
        }
        UIImage* d = dotsList[static_cast<size_t>(i)].get();
        if (!d)
            continue;
        d->gameObject()->SetActive(true);
        RectTransform* rt = d->rectTransform();
        // Anchored to the left edge with a centred pivot, x is the dot's centre measured from that
        // edge: 10, 30, 50 for a width of 20.
        rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({w / 2.0f + w * static_cast<float>(i), 0.0f});
        {
            platform::Vector2 size = content->sizeDelta();
            content->SetSizeDelta({size.x + w, size.y});
        }
    }
    // Dots are kept, but a dot past the count (after a progress reset) is not shown.
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < dotsList.size(); ++i)
        if (dotsList[i])
            dotsList[i]->gameObject()->SetActive(false);
    visibleDots_ = std::max(count, 0);
    zeroPos = 0.0f;
    // The shift that brings the last dot to where the first one started: three dots of 20 give
    // -40. A count of 0 or 1 gives no shift.
    endPos = -w * static_cast<float>(std::max(count - 1, 0));
    Place();
}

void HorziontalScrollIndicator::LateUpdate() {
    Place();
}

void HorziontalScrollIndicator::Place() {
    if (!content)
        return;
    const float w = DotWidth();
    const float offset = zeroPos + (endPos - zeroPos) * Mathf::Clamp01(currentPos);
    content->SetAnchoredPosition({offset, content->anchoredPosition().y});
    // The point in the content's own coordinates that is now in focus. With a width of 20 and an
    // offset of -20 it is 30, the centre of the second dot.
    const float reference = w / 2.0f - offset;
    for (int i = 0; i < visibleDots_ && i < static_cast<int>(dotsList.size()); ++i) {
        UIImage* d = dotsList[static_cast<size_t>(i)].get();
        if (!d)
            continue;
        float distance = std::fabs(d->rectTransform()->anchoredPosition().x - reference);
        // A dot 20 units away gets k = 0.8, so 0.8 scale and 0.72 opacity; from maxDistance on, it
        // vanishes.
        float k = Mathf::Clamp01(1.0f - distance / maxDistance);
        d->transform()->SetLocalScale({k, k, 1.0f});
        d->color = platform::Color::white().WithAlpha(maxOpacity * k);
    }
}
