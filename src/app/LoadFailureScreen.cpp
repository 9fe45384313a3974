/*
 * Builds a canvas with one text label the first time a message is shown, and afterwards only
 * changes that label's text. Shown() holds the single reference that Show() fills and Text()
 * reads; Text() never builds anything.
 */
#include "app/LoadFailureScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

platform::Ref<platform::Text>& Shown() {
    static platform::Ref<platform::Text> text;
    return text;
}

platform::Text* Build() {
    platform::GameObject* root = platform::GameObject::Create("LoadFailure");
    root->AddComponent<platform::RectTransform>();
    // The high order draws this canvas over those with a lower one.
    root->AddComponent<platform::Canvas>()->sortingOrder = 1000;
    platform::DontDestroyOnLoad(root);

    platform::GameObject* label = platform::GameObject::Create("Message");
    auto* rect = label->AddComponent<platform::RectTransform>();
    label->transform()->SetParent(root->transform(), false);
    rect->SetAnchors({0.05f, 0.1f}, {0.95f, 0.9f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* text = label->AddComponent<platform::Text>();
    text->fontSize = 40;
    text->alignment = platform::TextAnchor::MiddleCenter;
    // Rich text is off so that angle brackets in a message appear as written instead of being read
    // as tags.
    text->supportRichText = false;
    text->color = platform::Color{0.96f, 0.96f, 0.96f, 1.0f};
    text->raycastTarget = false;
    return text;
}

}  // namespace

void LoadFailureScreen::Show(const std::string& message) {
    if (!Shown()) Shown() = Build();
    Shown()->text = "The game's content could not be loaded:\n\n" + message;
}

std::string LoadFailureScreen::Text() { return Shown() ? Shown()->text : std::string(); }
