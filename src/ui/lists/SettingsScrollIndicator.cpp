/*
 * Keeps a row of titles aligned with a page position that runs from 0 to 1. Each LateUpdate calls
 * Place, which turns currentPos and the measured title widths into a strip offset, then sets each
 * title's opacity from its distance to the origin. Start reads the spacing from the row's layout
 * group, subscribes to language changes and does the first layout. A language change starts a
 * routine that rebuilds the layout over several frames, because Place relies on up-to-date widths.
 */
#include "ui/lists/SettingsScrollIndicator.h"

#include <algorithm>
#include <cmath>

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

CF_REGISTER_COMPONENT(SettingsScrollIndicator);

namespace {

// currentPos nudges of the frames after a language change.
constexpr float kNudges[] = {0.01f, 0.01f, -0.01f, 0.02f, -0.02f};

}  // namespace

void SettingsScrollIndicator::Fields(platform::FieldVisitor& f) {
    f.Field("content", content);
    f.Field("currentPos", currentPos);
    f.Field("optionsList", optionsList);
}

void SettingsScrollIndicator::Start() {
    if (content)
        if (auto* row = content->GetComponent<platform::HorizontalLayoutGroup>())
            spacing = row->spacing;
    if (LocalizationManager::instance) {
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add(
            [this] { OnLanguageChange(); }, this, "SettingsScrollIndicator.OnLanguageChange");
        subscribed_ = true;
    }
    Relayout();
}

// The listener captures this, so it has to be removed before the component goes away.
void SettingsScrollIndicator::OnDestroy() {
    if (subscribed_ && LocalizationManager::instance)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
    subscribed_ = false;
}

// Each quarter of p slides the strip by one title width plus one spacing, and the full steps
// already passed are added in front, so the pieces join without a jump. With widths 100 and 200
// and spacing 20, p = 0.375 gives -120 - 4 * 0.125 * 220 = -230. At p = 1 the fifth title stands
// at the origin, which is why four widths are enough.
float SettingsScrollIndicator::StripOffset(float p, const float w[measuredTitles], float s) {
    p = std::clamp(p, 0.0f, 1.0f);
    if (p < 0.25f)
        return -4.0f * p * (w[0] + s);
    if (p < 0.5f)
        return -(w[0] + s) - 4.0f * (p - 0.25f) * (w[1] + s);
    if (p < 0.75f)
        return -(w[0] + w[1] + 2.0f * s) - 4.0f * (p - 0.5f) * (w[2] + s);
    return -(w[0] + w[1] + w[2] + 3.0f * s) - 4.0f * (p - 0.75f) * (w[3] + s);
}

float SettingsScrollIndicator::TitleWidth(int i) const {
    // A missing title counts as zero width, so a short list can still be placed.
    if (i < 0 || i >= static_cast<int>(optionsList.size()) || !optionsList[static_cast<size_t>(i)])
        return 0.0f;
    auto* rt = optionsList[static_cast<size_t>(i)]->rectTransform();
    return rt ? rt->size().x : 0.0f;
}

void SettingsScrollIndicator::Relayout() {
    if (content)
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content.get());
    Place();
}

void SettingsScrollIndicator::LateUpdate() {
    Place();
}

void SettingsScrollIndicator::Place() {
    if (!content)
        return;
    float widths[measuredTitles];
    for (int i = 0; i < measuredTitles; ++i)
        widths[i] = TitleWidth(i);
    const float stripX = StripOffset(currentPos, widths, spacing);
    content->SetAnchoredPosition({stripX, content->anchoredPosition().y});
    // Title i starts where the titles before it and their spacing end.
    float titleX = 0.0f;
    for (size_t i = 0; i < optionsList.size(); ++i) {
        if (optionsList[i]) {
            // A title 150 units from the origin gets share 0.5 and alpha 1 - 0.8 * 0.5 = 0.6; from
            // 300 units on it stays at 0.2.
            float share = std::min(std::fabs(titleX + stripX) / maxDistance, 1.0f);
            optionsList[i]->color.a = 1.0f - (1.0f - minOpacity) * share;
        }
        titleX += TitleWidth(static_cast<int>(i)) + spacing;
    }
}

void SettingsScrollIndicator::OnLanguageChange() {
    if (relayout_)
        StopCoroutine(relayout_);
    relayout_ = {};
    if (gameObject()->activeInHierarchy())
        relayout_ = StartCoroutine(RelayoutAfterLanguageChange());
}

platform::Routine SettingsScrollIndicator::RelayoutAfterLanguageChange() {
    // New texts measure only once they are laid out, which may take a few
    // frames; each frame the strip is laid out again and re-placed.
    co_await platform::WaitForEndOfFrame{};
    for (size_t i = 0; i < std::size(kNudges); ++i) {
        if (i > 0)
            co_await platform::WaitForNextFrame{};
        currentPos += kNudges[i];
        Relayout();
    }
}
