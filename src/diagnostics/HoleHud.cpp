#include "diagnostics/HoleHud.h"

#include <cstdio>

#include "hole/SceneController.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "progression/SceneSwitcher.h"
#include "ui/InGameGui.h"

using platform::Input;
using platform::KeyCode;

CF_REGISTER_COMPONENT(HoleHud);

void HoleHud::Fields(platform::FieldVisitor& f) {
    f.Field("infoText", infoText);
    f.Field("fpsText", fpsText);
    f.Field("showFps", showFps);
}

void HoleHud::Start() {
    if (fpsText) fpsText->gameObject()->SetActive(showFps);
}

std::string HoleHud::InfoLine(const SceneController* hole) {
    if (!hole) return {};
    int index = SceneSwitcher::instance ? SceneSwitcher::instance->GetCurrentLevel() : 0;
    int par = 0;
    if (SceneSwitcher::instance) {
        const auto& items = SceneSwitcher::instance->GetSceneListItems();
        if (index >= 0 && index < static_cast<int>(items.size())) par = items[static_cast<size_t>(index)].pair;
    }
    // In the player's language: the hole's title, then par and strokes.
    std::string scene = platform::SceneManager::GetActiveSceneName();
    auto text = [](const std::string& key, const char* fallback) {
        return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key)
                                             : std::string(fallback);
    };
    std::string title = LocalizationManager::instance ? text(scene, "") : "";
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d  \xC2\xB7  %s %d  \xC2\xB7  %s %d", index + 1,
                  text("HighScoreParHeader", "Par").c_str(), par, text("HighScoreStrokesHeader", "Strokes").c_str(),
                  hole->numberOfStrikes);
    std::string holeWord = text("HighScoreHoleHeader", "Hole");
    return (title.empty() || title == scene ? "" : title + "  \xC2\xB7  ") + holeWord + " " + numbers;
}

void HoleHud::Update() {
    HandleKeys();
    if (!hole_) hole_ = platform::FindObjectOfType<SceneController>();
    // Above the hole the interface's own pages name the hole: the overlay
    // steps aside while the menu is open or closing.
    InGameGui* gui = InGameGui::instance.get();
    const bool menuShown = gui && (gui->menuIsOpen || gui->backgroundShown());
    if (infoText) infoText->text = menuShown ? std::string() : InfoLine(hole_.get());
    RefreshFps();
}

void HoleHud::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F)) {
        showFps = !showFps;
        if (fpsText) fpsText->gameObject()->SetActive(showFps);
    }
    // R is the restart button's key: it restarts only when that button could
    // be pressed now, and the same way.
    if (Input::GetKeyDown(KeyCode::R)) {
        InGameGui* gui = InGameGui::instance.get();
        if (gui && gui->CanRestartNow()) gui->Resetlevel();
    }
}

void HoleHud::RefreshFps() {
    float dt = platform::Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    smoothedDelta_ += (dt - smoothedDelta_) * 0.05f;
    if (!showFps || !fpsText) return;
    char line[32];
    std::snprintf(line, sizeof line, "%.0f fps", 1.0f / smoothedDelta_);
    fpsText->text = line;
}
