#pragma once

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "ui/lists/ScrollListElement.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Text;
class UIImage;
}  // namespace platform

// One page of the full-screen level list: the hole's title, its story, a
// small picture of the hole and the play button that starts it.
class FullScreenLevelScrollElement : public ScrollListElement {
    CF_COMPONENT(FullScreenLevelScrollElement)
public:
    static constexpr const char* STORY_KEY_PREFIX = "StoryLevel";

    platform::Ref<platform::Text> storyText;
    platform::Ref<platform::Text> levelTitle;
    platform::Ref<platform::RectTransform> content;
    // The play button's opacity and whether it takes taps.
    platform::Ref<platform::CanvasGroup> closeButton;
    // Where the hole's picture is shown, if the page has a place for it.
    platform::Ref<platform::UIImage> picture;
    int level = 0;
    std::function<void(int)> closeAction;

    void SetUp(int levelIndex, std::function<void(int)> action);
    void ReloadText();
    void Clicked() override;
    void EnableButton(bool enable);
    bool buttonEnabled() const;

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void ShowPicture();
    void PlayCloseSounds();

    bool subscribed_ = false;
    // The picture's box as the page laid it out, read on first use.
    platform::Vector2 pictureBox_;
};
