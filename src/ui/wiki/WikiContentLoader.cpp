/*
 * Builds the swiped wiki pages from a JSON file and the level list. Inicalize reads the file and
 * appends pages up to the unlock frontier, while FillPage gives a page its level, score and
 * thresholds. A cloud sync runs Inicalize again, which fills only the pages it adds, so
 * RefreshContent follows to refill the older ones. Page and level share one index throughout.
 */
#include "ui/wiki/WikiContentLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "progression/UnlockRule.h"
#include "services/CloudSyncManager.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/HorziontalScrollIndicator.h"
#include "ui/wiki/WikiEntry.h"

using com::quillonstudio::cloud::sync::CloudSyncManager;

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(WikiContentLoader);

namespace {

const std::vector<SceneListItem>& Levels() {
    // Static, so the returned reference outlives the call when there is no SceneSwitcher; callers
    // then see zero levels.
    static const std::vector<SceneListItem> none;
    return SceneSwitcher::instance ? SceneSwitcher::instance->GetSceneListItems() : none;
}

}  // namespace

void WikiContentLoader::Fields(platform::FieldVisitor& f) {
    SwipeScrollHorizontal::Fields(f);
    f.Field("wikiJson", wikiJson);
    f.Field("exitButtonRect", exitButtonRect);
    f.Field("entryPrefab", entryPrefab);
    f.Field("dots", dots);
}

bool WikiContentLoader::Parse(const std::string& text, Data& data, std::string* error) {
    data = {};
    // The last argument turns exceptions off: broken text comes back as a discarded value, tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Clears the data again, so entries read before a bad one are not left behind as a partial
    // result.
    auto fail = [&](const std::string& why) {
        data = {};
        if (error)
            *error = why;
        return false;
    };
    if (doc.is_discarded())
        return fail("not JSON");
    if (!doc.is_object() || !doc.contains("wikiEntrys") || !doc["wikiEntrys"].is_array())
        return fail("no \"wikiEntrys\" list");
    for (const auto& entry : doc["wikiEntrys"]) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
            return fail("an entry without a text \"id\"");
        const std::string id = entry["id"].get<std::string>();
        std::vector<int> unlocks;
        if (entry.contains("unlocks")) {
            if (!entry["unlocks"].is_array())
                return fail("\"unlocks\" of " + id + " is not a list");
            for (const auto& t : entry["unlocks"]) {
                if (!t.is_number_integer())
                    return fail("\"unlocks\" of " + id + " holds something other than whole numbers");
                unlocks.push_back(t.get<int>());
            }
        }
        // An entry without "unlocks" is stored with an empty list and so still counts as found in
        // FillPage. A repeated id counts twice in ids, but its later list replaces the earlier
        // one.
        data.ids.push_back(id);
        data.unlocks[id] = std::move(unlocks);
    }
    return true;
}

bool WikiContentLoader::LoadData() {
    // Logged as it stands only when the file does not open; a failing Parse overwrites it.
    std::string error = "cannot be read";
    std::ifstream in(platform::Application::assetsDir() + "/" + wikiJson, std::ios::binary);
    std::stringstream text;
    if (in)
        text << in.rdbuf();
    if (!in || !Parse(text.str(), json_, &error)) {
        Log::E("WikiContentLoader: " + wikiJson + ": " + error);
        json_ = {};
        return false;
    }
    return true;
}

void WikiContentLoader::Start() {
    if (CloudSyncManager::instance)
        syncToken_ = CloudSyncManager::instance->onCouldSyncedChange.Add([this] { RefreshUIOnSync(); }, this);
}

void WikiContentLoader::OnDestroy() {
    // A zero token means Start found no manager to subscribe to.
    if (CloudSyncManager::instance && syncToken_)
        CloudSyncManager::instance->onCouldSyncedChange.Remove(syncToken_);
}

void WikiContentLoader::FillPage(int index) {
    const auto& levels = Levels();
    if (index < 0 || index >= static_cast<int>(entryes.size()) || index >= static_cast<int>(levels.size()))
        return;
    WikiEntry* page = entryes[static_cast<size_t>(index)].get();
    if (!page)
        return;
    const SceneListItem& level = levels[static_cast<size_t>(index)];
    // Thresholds are looked up by the level's file name, so the order of entries in the JSON does
    // not decide which page gets them.
    auto it = json_.unlocks.find(level.fileName);
    if (it == json_.unlocks.end()) {
        page->InicalizeWithoutEntry(index, level);
        return;
    }
    page->Inicalize(index, level, GamePrefManager::GetSceneScore(level.fileName), it->second);
}

void WikiContentLoader::Inicalize() {
    // The panel builds its pages before it shows itself, so this may run
    // before the loader's own wake-up.
    if (!rectTransform)
        rectTransform = GetComponent<platform::RectTransform>();
    // Emptied first because each sync runs this again and would otherwise add the exit button
    // twice.
    buttonRects.clear();
    if (exitButtonRect)
        buttonRects.push_back(exitButtonRect);
    // Dividing pixels by the canvas scale gives canvas units: 1920 pixels at a scale of 2 make a
    // width of 960.
    if (rectTransform)
        rectTransform->SetSizeDelta({static_cast<float>(platform::Screen::width()) / CanvasScalerScript::scaleFactor,
                                     static_cast<float>(platform::Screen::height()) / CanvasScalerScript::scaleFactor});
    dataRead_ = LoadData();
    const int frontier = UnlockRule::Frontier();
    const int entries = static_cast<int>(json_.ids.size());
    // Starts after the pages already built, and the frontier itself is included. With 3 pages, 10
    // entries and a frontier of 5, this adds pages 3, 4 and 5.
    for (int i = static_cast<int>(entryes.size()); i < entries && i <= frontier; ++i) {
        platform::GameObject* go = platform::SceneManager::InstantiatePrefab(entryPrefab, transform());
        auto* page = go ? go->GetComponent<WikiEntry>() : nullptr;
        if (!page) {
            Log::E("WikiContentLoader: no page prefab '" + entryPrefab + "'");
            break;
        }
        // Must come before FillPage, which finds the page through this list.
        entryes.emplace_back(page);
        FillPage(i);
        go->SetActive(true);
        if (rectTransform)
            page->SetSize(rectTransform->size());
        AddElements(page);
    }
    started = true;
    // The frontier can lie past the last page: with a frontier of 7 and 5 pages, this snaps to
    // page 4.
    SnapToElementInstant(std::min(frontier, static_cast<int>(entryes.size()) - 1));
}

void WikiContentLoader::RefreshContent() {
    const int entries = static_cast<int>(json_.ids.size());
    for (int i = 0; i < entries && i < static_cast<int>(entryes.size()); ++i)
        FillPage(i);
}

void WikiContentLoader::RefreshUIOnSync() {
    Inicalize();
    RefreshContent();
}

float WikiContentLoader::DotsPosition() const {
    const float span = (content ? content->sizeDelta().x : 0.0f) - windowWidth();
    if (span <= 0.0f)
        return 0.0f;
    // The content's x falls as the list moves on: with a span of 4000 and an x of -1000 the result
    // is 0.25. Adding 0.0f turns a negative zero, which an x of 0 produces, into a plain zero.
    return std::clamp(-contentX() / span, 0.0f, 1.0f) + 0.0f;
}

void WikiContentLoader::Update() {
    SwipeScrollHorizontal::Update();
    if (dots)
        dots->currentPos = DotsPosition();
}

void WikiContentLoader::Report(nlohmann::json& state) const {
    nlohmann::json& out = state["wiki"];
    out["pages"] = entryes.size();
    out["dataRead"] = dataRead_;
    const int current = CalculateNearestToMiddle();
    out["currentPage"] = current;
    // Without a usable current page, the report gives an empty text and no image.
    const bool valid = current >= 0 && current < static_cast<int>(entryes.size()) && entryes[static_cast<size_t>(current)];
    out["text"] = valid ? entryes[static_cast<size_t>(current)]->entryText() : "";
    out["showImage"] = valid && entryes[static_cast<size_t>(current)]->showImage();
}
