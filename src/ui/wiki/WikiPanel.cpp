/*
 * Opens, closes and steers the encyclopedia. ShowWIki rebuilds the pages, jumps to the wanted one
 * and only then activates the panel; Update turns arrow keys into page moves and Escape into
 * Close. Close disables the content and the exit button, which ShowWIki and OnEnable switch back
 * on at the next opening.
 */
#include "ui/wiki/WikiPanel.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "services/AnayliticManager.h"
#include "ui/wiki/WikiContentLoader.h"

CF_REGISTER_COMPONENT(WikiPanel);
CF_UI_ACTION(WikiPanel, Close);

void WikiPanel::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("exitButt", exitButt);
    f.Field("wikiContent", wikiContent);
}

void WikiPanel::Awake() {
    if (!instance)
        instance = this;
    if (LocalizationManager::instance)
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add(this, &WikiPanel::OnLanguageChange);
}

void WikiPanel::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
    // A zero token means Awake found no manager and nothing was subscribed.
    if (LocalizationManager::instance && languageToken_)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
}

void WikiPanel::OnEnable() {
    if (exitButt)
        exitButt->interactable = true;
}

void WikiPanel::OnLanguageChange() {
    // A hidden panel can skip the rebuild because ShowWIki rebuilds the pages at each opening.
    if (gameObject()->activeInHierarchy() && wikiContent)
        wikiContent->Inicalize();
}

void WikiPanel::ShowWIki(int index) {
    AnayliticManager::ReportScreenVisit(SCREEN_NAME);
    if (!wikiContent)
        return;
    wikiContent->Inicalize();
    // Past the last page shows the last page (the snap clamps).
    wikiContent->SnapToElementInstant(index);
    gameObject()->SetActive(true);
    wikiContent->SetEnabled(true);
    wikiContent->RefreshContent();
}

void WikiPanel::Close() {
    platform::GameObject* go = gameObject();
    // The object is switched off in the fade's callback; doing it here directly would cut the fade
    // short. `onClosed` below does not wait for that callback.
    FadeOutContent([go] { go->SetActive(false); });
    if (wikiContent)
        wikiContent->SetEnabled(false);
    if (exitButt)
        exitButt->interactable = false;
    if (onClosed)
        onClosed();
}

void WikiPanel::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) {
        Close();
        return;
    }
    if (!wikiContent)
        return;
    const int page = wikiContent->CalculateNearestToMiddle();
    // The cast comes before the subtraction, so an empty list gives -1 rather than a wrapped
    // unsigned value, and no page is below it.
    const int last = static_cast<int>(wikiContent->entryes.size()) - 1;
    if (platform::Input::GetKeyDown(platform::KeyCode::RightArrow) && page < last)
        wikiContent->SnapToElement(page + 1, {}, false);
    else if (platform::Input::GetKeyDown(platform::KeyCode::LeftArrow) && page > 0)
        wikiContent->SnapToElement(page - 1, {}, false);
}
