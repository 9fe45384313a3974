#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class RectTransform;
}

// One element of a scrolling list. Sizes and positions are interface units
// inside the list's moving content; points are screen pixels.
class ScrollListElement : public platform::Behaviour {
public:
    // Its own rectangle (the object's when not set).
    platform::Ref<platform::RectTransform> rectTransform;
    // The rectangle that takes taps, if any.
    platform::Ref<platform::RectTransform> buttonRect;

    void SetSize(platform::Vector2 size);
    platform::Vector2 GetSize() const;
    void SetPosition(platform::Vector2 position);
    platform::Vector2 GetPosition() const;
    // A tap on the element's button rectangle, delivered by its list.
    virtual void Clicked() = 0;
    bool IsInButton(platform::Vector2 screenPos) const;
    bool IsInRect(platform::Vector2 screenPos) const;

    void Awake() override;
    void Fields(platform::FieldVisitor& f) override;
    // The element's rectangle, found on first use when not set.
    platform::RectTransform* rect() const;
};
