#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"
#include "ui/lists/ScrollListElement.h"

namespace platform {
class Button;
class Text;
class UIImage;
}  // namespace platform

// One hole on the level grid: its number and name in a frame, joined to the
// next hole's button by a line. Current, playable and locked holes look
// different; only current and playable ones take a tap.
class SelectLevelButton : public ScrollListElement {
    CF_COMPONENT(SelectLevelButton)
public:
    // The look a refresh gave the button, for the run report and tests.
    enum class Look { None, Current, Active, Locked };

    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> levelName;
    platform::Color unlockedColor = platform::Color::FromBytes(0xF4, 0xF4, 0xF4);
    platform::Color lockedColor = platform::Color::FromBytes(0x5B, 0x5B, 0x5B);
    platform::Ref<platform::UIImage> frame;
    platform::Ref<platform::UIImage> nextLine;
    platform::UISprite defaultFrame;
    platform::UISprite highlightedFrame;
    int levelID = 0;
    std::function<void(int)> onClick;
    bool buttonActive = false;

    void SetUp(int id, std::function<void(int)> click);
    void ReloadText();
    void SetAsCurrent(bool finished);
    void SetAsActive(bool lastActive);
    void SetAsLocked();
    void SetAsLast();
    void Clicked() override;

    Look look() const { return look_; }
    // "current", "active", "frontier", "locked", with "+last" on the last one.
    std::string LookName() const;

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void Tint(platform::Color body, platform::Color line);
    void Subscribe();

    Look look_ = Look::None;
    bool frontier_ = false;
    bool last_ = false;
    bool subscribed_ = false;
};
