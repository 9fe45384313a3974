#pragma once

#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class Button;
}
class WikiContentLoader;

// The full-screen encyclopedia, opened at the current hole's page.
class WikiPanel : public FadePanel {
    CF_COMPONENT(WikiPanel)
public:
    static constexpr const char* SCREEN_NAME = "wiki_panel";

    // The live panel, for callers that open it (none while no panel exists).
    static inline platform::Ref<WikiPanel> instance;

    platform::Ref<platform::Button> exitButt;
    platform::Ref<WikiContentLoader> wikiContent;
    // Run when the panel closes (the in-game interface gives the full-screen
    // swipe back to the hole).
    std::function<void()> onClosed;

    void ShowWIki(int index);
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Fields(platform::FieldVisitor& f) override;

private:
    void OnLanguageChange();

    platform::Event<>::Token languageToken_ = 0;
};
