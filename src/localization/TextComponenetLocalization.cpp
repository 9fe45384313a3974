/*
 * Keeps one text element in step with the current language. Start finds the element, subscribes
 * LoadText to the manager's change event and fills in the text once; later changes arrive through
 * that event. OnDestroy takes the subscription back.
 */
#include "localization/TextComponenetLocalization.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(TextComponenetLocalization);

void TextComponenetLocalization::Fields(platform::FieldVisitor& f) {
    f.Field("key", key, platform::NameKind::LanguageKey);
}

void TextComponenetLocalization::Start() {
    myText = GetComponent<platform::Text>();
    // A missing element is logged but does not stop the subscription; LoadText then returns
    // without doing anything.
    if (!myText)
        Log::E("TextComponenetLocalization: no Text on '" + gameObject()->name + "' for key '" + key + "'");
    LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager) {
        Log::W("TextComponenetLocalization: no localization manager for key '" + key + "'");
        return;
    }
    subscribedTo_ = manager;
    // The handle guards a change raised while this component is being destroyed.
    platform::Ref<TextComponenetLocalization> self(this);
    // The object and method key passed along with the lambda identify this handler, so that
    // OnDestroy can remove it.
    manager->onLanguageChange.Add(
        [self] {
            if (self)
                self->LoadText();
        },
        this, platform::MethodKey(&TextComponenetLocalization::LoadText));
    LoadText();
}

void TextComponenetLocalization::LoadText() {
    LocalizationManager* manager = LocalizationManager::instance.get();
    if (!manager || !myText)
        return;
    myText->text = manager->GetLocalizedValue(key);
}

void TextComponenetLocalization::OnDestroy() {
    // Uses the manager remembered in Start, since the current instance may by then be another one
    // or none.
    if (LocalizationManager* manager = subscribedTo_.get())
        manager->onLanguageChange.Remove(this, &TextComponenetLocalization::LoadText);
}
