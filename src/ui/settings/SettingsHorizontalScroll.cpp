/*
 * Answers where the row's content stands and how large it and its window are, with zero vectors
 * while a reference is unset. Its own touch reading is switched off in Awake.
 */
#include "ui/settings/SettingsHorizontalScroll.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SettingsHorizontalScroll);

void SettingsHorizontalScroll::Fields(platform::FieldVisitor& f) {
    SwipeScrollHorizontal::Fields(f);
    f.Field("allButtons", allButtons);
}

void SettingsHorizontalScroll::Awake() {
    SwipeScrollHorizontal::Awake();
    // Set after the base Awake, so nothing done there can turn it back on.
    readsTouches = false;
}

void SettingsHorizontalScroll::Start() {
    Log::D("STARTS ?? S?A ?");
}

void SettingsHorizontalScroll::SetButtons() {
    // Copies the list, so later changes to allButtons need another call.
    buttonRects = allButtons;
}

platform::Vector2 SettingsHorizontalScroll::GetContentPos() const {
    return content ? content->anchoredPosition() : platform::Vector2{};
}

platform::Vector2 SettingsHorizontalScroll::GetContentSize() const {
    return content ? content->sizeDelta() : platform::Vector2{};
}

platform::Vector2 SettingsHorizontalScroll::GetRectSize() const {
    return rectTransform ? rectTransform->size() : platform::Vector2{};
}
