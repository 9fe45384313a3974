/*
 * Shows a line about the current hole and a smoothed frame rate, and answers two keys. Each Update
 * handles the keys, looks for the hole if it has none, and rebuilds the info line only when the
 * values behind it or the menu state have changed. Number and par come from the scene switcher
 * when its current entry is the active scene, otherwise from the level list in Start.json. The
 * plates are fitted last, once both texts hold this frame's content.
 */
#include "diagnostics/HoleHud.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "hole/SceneController.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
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
    f.Field("infoPlate", infoPlate);
    f.Field("fpsPlate", fpsPlate);
    f.Field("showFps", showFps);
}

void HoleHud::Start() {
    if (fpsText) fpsText->gameObject()->SetActive(showFps);
    if (fpsPlate) fpsPlate->gameObject()->SetActive(showFps);
}

HoleHud::ListedHole HoleHud::FromLevelList(const std::string& scene) {
    // Looked up once per scene: the HUD asks every frame.
    static std::map<std::string, ListedHole> known;
    const std::string path = platform::Application::assetsDir() + "/scenes/Start.json";
    auto found = known.find(path + "|" + scene);
    if (found != known.end()) return found->second;
    ListedHole listed;
    std::ifstream in(path);
    // Exceptions are turned off here, so a missing or malformed file yields a discarded value;
    // that is not an object, and the result stays 0 and 0.
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    if (start.is_object()) {
        for (const auto& object : start.value("objects", nlohmann::json::array())) {
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "SceneList") continue;
                int number = 0;
                for (const auto& item : component.value("list", nlohmann::json::array())) {
                    // Entries left out of play take no number: in a list A, B (includeScene
                    // false), C, scene C is number 2. An entry without the field counts as played.
                    if (!item.value("includeScene", true)) continue;
                    ++number;
                    if (item.value("fileName", "") != scene) continue;
                    listed = {number, item.value("pair", 0)};
                    break;
                }
            }
        }
    }
    // A scene that was not found is stored too, otherwise the file would be read and parsed again
    // on every call for it.
    known[path + "|" + scene] = listed;
    return listed;
}

std::string HoleHud::InfoLine(const SceneController* hole) {
    if (!hole) return {};
    std::string scene = platform::SceneManager::GetActiveSceneName();
    // The switcher's entry when it is playing this scene; otherwise the hole was opened on its own and
    // the authored list still knows its number and par.
    ListedHole listed;
    if (SceneSwitcher::instance) {
        int index = SceneSwitcher::instance->GetCurrentLevel();
        const auto& items = SceneSwitcher::instance->GetSceneListItems();
        // The index may lie outside the list or name a scene other than the active one. Either way
        // the number stays 0, which sends the lookup on to the authored list.
        if (index >= 0 && index < static_cast<int>(items.size()) &&
            items[static_cast<size_t>(index)].fileName == scene)
            listed = {index + 1, items[static_cast<size_t>(index)].pair};
    }
    if (listed.number == 0) listed = FromLevelList(scene);
    // In the player's language: the hole's title, then par and strokes.
    auto text = [](const std::string& key, const char* fallback) {
        return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key)
                                             : std::string(fallback);
    };
    std::string title = LocalizationManager::instance ? text(scene, "") : "";
    char numbers[96];
    // The bytes C2 B7 are a middle dot in UTF-8. The strings returned by text() live until the end
    // of this statement, so their c_str() pointers hold during the call; output beyond 95 bytes is
    // cut off.
    std::snprintf(numbers, sizeof numbers, "%d  \xC2\xB7  %s %d  \xC2\xB7  %s %d", listed.number,
                  text("HighScoreParHeader", "Par").c_str(), listed.par,
                  text("HighScoreStrokesHeader", "Strokes").c_str(), hole->numberOfStrikes);
    std::string holeWord = text("HighScoreHoleHeader", "Hole");
    // A title that is empty or merely repeats the scene name is left out, and the line then begins
    // with the word for the hole.
    return (title.empty() || title == scene ? "" : title + "  \xC2\xB7  ") + holeWord + " " + numbers;
}

// Gathers the values the info line depends on, so that a change can be seen without building the
// line. An input added to InfoLine must be added here too, or the old text stays on screen.
HoleHud::InfoKey HoleHud::KeyOf(const SceneController* hole) const {
    InfoKey key;
    key.text = infoText.get();
    key.hole = hole;
    if (!hole) return key;
    key.strikes = hole->numberOfStrikes;
    if (SceneSwitcher::instance) {
        key.index = SceneSwitcher::instance->GetCurrentLevel();
        const auto& items = SceneSwitcher::instance->GetSceneListItems();
        if (key.index >= 0 && key.index < static_cast<int>(items.size()))
            key.par = items[static_cast<size_t>(key.index)].pair;
    }
    key.scene = platform::SceneManager::GetActiveSceneName();
    key.localization = LocalizationManager::instance.get();
    if (LocalizationManager::instance) key.language = static_cast<int>(LocalizationManager::instance->currentLanguage());
    return key;
}

void HoleHud::Update() {
    HandleKeys();
    if (!hole_) hole_ = platform::FindObjectOfType<SceneController>();
    // Above the hole the interface's own pages name the hole: the overlay
    // steps aside while the menu is open or closing. The line is made again
    // only when something it shows may have changed.
    InGameGui* gui = InGameGui::instance.get();
    const bool menuShown = gui && (gui->menuIsOpen || gui->backgroundShown());
    InfoKey key = KeyOf(hole_.get());
    // shown_ forces the first write, when there is no earlier key to compare with. The menu state
    // is not part of the key, so it is compared separately.
    if (infoText && (!shown_ || !(key == shownKey_) || menuShown != menuHid_)) {
        infoText->text = menuShown ? std::string() : InfoLine(hole_.get());
        shownKey_ = std::move(key);
        shown_ = true;
        menuHid_ = menuShown;
    }
    RefreshFps();
    FitPlate(infoPlate.get(), infoText.get());
    // Fitted only while the counter is on: the text keeps its last value when hidden, and FitPlate
    // would switch the plate back on because of it.
    if (showFps) FitPlate(fpsPlate.get(), fpsText.get());
}

void HoleHud::FitPlate(platform::RectTransform* plate, const platform::Text* text) {
    if (!plate || !text) return;
    const bool shown = !text->text.empty();
    // The plate follows its text: an empty line, as while the menu is shown, hides it.
    if (plate->gameObject()->activeSelf() != shown) plate->gameObject()->SetActive(shown);
    if (!shown) return;
    constexpr float kPadX = 18.0f;
    constexpr float kPadY = 8.0f;
    // The padding counts on both sides: a text of 200 by 30 gets a plate of 236 by 46.
    const platform::Vector2 size{text->preferredWidth() + 2.0f * kPadX, text->preferredHeight() + 2.0f * kPadY};
    if (plate->sizeDelta().x != size.x || plate->sizeDelta().y != size.y) plate->SetSizeDelta(size);
}

void HoleHud::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::F)) {
        showFps = !showFps;
        if (fpsText) fpsText->gameObject()->SetActive(showFps);
        if (fpsPlate) fpsPlate->gameObject()->SetActive(showFps);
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
    // Each frame moves the average a twentieth of the way to the new time: from 1/60 s, a single
    // 0.1 s frame gives about 0.0208 s, shown as 48 fps. This runs while the counter is hidden
    // too, so the value is current when it appears.
    smoothedDelta_ += (dt - smoothedDelta_) * 0.05f;
    if (!showFps || !fpsText) return;
    char line[32];
    std::snprintf(line, sizeof line, "%.0f fps", 1.0f / smoothedDelta_);
    fpsText->text = line;
}
