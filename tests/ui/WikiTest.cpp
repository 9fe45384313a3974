// Encyclopedia pages: what a score reveals, how hidden text keeps its shape,
// which holes get pages, and that the shipped data fits its pages.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "UiBaseFixture.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "support/LogCapture.h"
#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"
#include "ui/wiki/WikiContentLoader.h"
#include "ui/wiki/WikiEntry.h"
#include "ui/wiki/WikiPanel.h"

using namespace platform;

namespace {

// Opening of the line that stands in for a hidden paragraph. The tests append the threshold, the
// localized hint word and the closing tags, so 99 gives "99 Hint/" inside the italic, tinted
// markup.
const std::string kHint = "<i><color=#ffffffbb>/";

// Fixture for the pages: it has the English table loaded and builds pages by hand, so a test can
// check texts without the prefab. Tests that need their own wiki.json point the assets folder into
// `data`.
class WikiTest : public UiBase {
protected:
    // The base goes first because it makes the canvas that Page() hangs its rects on. The assets
    // folder is set before ChangeLanguage, since the language file is named by a relative path.
    void SetUp() override {
        UiBase::SetUp();
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        manager = GameObject::Create("Languages")->AddComponent<LocalizationManager>();
        manager->languageList = {{"lang/English.txt", SystemLanguage::English}};
        manager->ChangeLanguage(SystemLanguage::English);
    }
    // Wires the three text fields a page writes to and returns it unfilled; the caller runs
    // Inicalize.
    WikiEntry* Page() {
        auto* page = GameObject::Create("Page")->AddComponent<WikiEntry>();
        page->textField = ui.MakeRect(canvas, "Text", {}, {1000, 600})->gameObject()->AddComponent<Text>();
        page->title = ui.MakeRect(canvas, "Title", {}, {1000, 100})->gameObject()->AddComponent<Text>();
        page->label = ui.MakeRect(canvas, "Label", {}, {1000, 60})->gameObject()->AddComponent<Text>();
        return page;
    }

    // gtest builds a new fixture object per test, so files written below this path by one test do
    // not reach the next.
    TempDataDir data;
    LocalizationManager* manager = nullptr;
};

// Paragraph k shows when the score is above 0 and at most unlocks[k]. With 5 strokes on 8, 5, 3
// the first two show (5 <= 8, 5 <= 5) and the third hides (5 > 3). A hidden paragraph becomes its
// hint line plus one dagger per character, counted as code points and not bytes: the case with two
// non-ASCII letters and "!" is six UTF-8 bytes but three daggers. Line breaks are kept.
TEST_F(WikiTest, AScoreRevealsTheParagraphsItEarnsAndHidesTheRestInTheirShape) {
    struct Case {
        const char* what;
        std::vector<std::string> paragraphs;
        // Highest stroke count that still reveals the paragraph of the same index; the last one
        // also decides the image on a type 2 page.
        std::vector<int> unlocks;
        // Strokes, so lower is better, and 0 means never finished and reveals nothing.
        int score;
        int type;  // the hole's wikiEntryType
        std::string text;
        bool image;
    } cases[] = {
        {"never finished", {"Ab", "Cd"}, {99, 2}, 0, 0,
         kHint + "99 Hint/</color></i>\n\u2020\u2020\n\n" + kHint + "2 Hint/</color></i>\n\u2020\u2020\n\n", false},
        {"5 strokes on 8, 5, 3", {"One", "Two", "Six"}, {8, 5, 3}, 5, 0,
         "One\n\nTwo\n\n" + kHint + "3 Hint/</color></i>\n\u2020\u2020\u2020\n\n", false},
        {"line breaks stay", {"ab\ncd"}, {1}, 0, 0, kHint + "1 Hint/</color></i>\n\u2020\u2020\n\u2020\u2020\n\n",
         false},
        {"one dagger per letter", {"\u010d\u4e2d!"}, {1}, 0, 0,
         kHint + "1 Hint/</color></i>\n\u2020\u2020\u2020\n\n", false},
        {"combined, within the last threshold", {"A"}, {3}, 3, 2, "A\n\n", true},
        {"combined, past the last threshold", {"A"}, {3}, 4, 2, kHint + "3 Hint/</color></i>\n\u2020\n\n", false},
        {"combined, never finished", {"A"}, {3}, 0, 2, kHint + "3 Hint/</color></i>\n\u2020\n\n", false},
        {"combined, no thresholds", {}, {}, 2, 2, "", false},
        {"text page within its threshold", {"A"}, {3}, 1, 0, "A\n\n", false},
    };
    // Fixed words replace the shipped ones, so the expected strings do not depend on the English
    // file.
    manager->localizedText["UnlockWikiLabel"] = "Hint";
    manager->localizedText["EntryLabel"] = "Entry";
    // The line break must come out as a space in the page title, which is expected to be "Two
    // Lines".
    manager->localizedText["HoleW"] = "Two\nLines";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys from earlier cases stay in the table. The case without thresholds therefore still
        // finds HoleW_wiki_0 to _2 there and must give an empty text: the thresholds, not the
        // keys, set the number of paragraphs.
        for (size_t k = 0; k < c.paragraphs.size(); ++k)
            manager->localizedText["HoleW_wiki_" + std::to_string(k)] = c.paragraphs[k];
        SceneListItem level;
        level.fileName = "HoleW";
        level.wikiEntryType = c.type;
        WikiEntry* page = Page();
        // The index is zero-based and the label one-based, so 2 reads "Entry 3:".
        page->Inicalize(2, level, c.score, c.unlocks);
        EXPECT_EQ(page->entryText(), c.text);
        EXPECT_EQ(page->textField->text, c.text);
        EXPECT_EQ(page->showImage(), c.image);
        EXPECT_EQ(page->title->text, "Two Lines");
        EXPECT_EQ(page->label->text, "Entry 3:");
    }
}

// The page count is the frontier index plus one: scores 4, 0, 0, 0 put the frontier at index 1 and
// give two pages. Hole01 is left out of the data but still takes its place in the row, while the
// data's Hole09 lies outside Hole00 to Hole03 and adds no page.
TEST_F(WikiTest, PagesFollowTheFrontierAndAHoleWithoutDataGetsItsTitleOnly) {
    auto list = MakeLevelList(4, 3);
    MakeSwitcher(list);
    std::filesystem::create_directories(data.path + "/assets/data");
    // From here the assets come from the temporary folder; the English table was already loaded in
    // SetUp.
    Application::SetAssetsDir(data.path + "/assets");
    std::ofstream(data.path + "/assets/data/wiki.json")
        << R"({"wikiEntrys": [{"id": "Hole00", "unlocks": [5, 3]}, {"id": "Hole02", "unlocks": [4]},
                             {"id": "Hole03", "unlocks": [4]}, {"id": "Hole09", "unlocks": [4]}]})";
    std::filesystem::create_directories(data.path + "/assets/prefabs");
    // The folder switch also hides the shipped prefabs, so the page prefab has to be copied next
    // to the test's data.
    std::filesystem::copy_file(std::string(CF_SOURCE_ASSETS) + "/prefabs/WikiPage.json",
                               data.path + "/assets/prefabs/WikiPage.json");
    auto* go = GameObject::Create("Wiki");
    go->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
    auto* loader = go->AddComponent<WikiContentLoader>();
    loader->content = ui.MakeRect(go->transform(), "Content", {}, {});

    struct Step {
        const char* what;
        std::vector<int> scores;  // Hole00..Hole03
        size_t pages;
    } steps[] = {
        {"nothing played: the first hole only", {0, 0, 0, 0}, 1},
        {"the first finished: the second is reachable", {4, 0, 0, 0}, 2},
        {"three finished", {4, 3, 5, 0}, 4},
        {"pages are never taken back", {0, 0, 0, 0}, 4},
    };
    // One loader runs through the steps in order, so each count builds on the one before; the last
    // step clears the scores and must still leave four pages.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (size_t i = 0; i < s.scores.size(); ++i)
            PlayerPrefs::SetInt(GamePrefManager::SCENE_SCORE_PREFIX + list[i].fileName, s.scores[i]);
        loader->RefreshUIOnSync();
        EXPECT_EQ(loader->entryes.size(), s.pages);
    }
    // Hole01 has no data: its page has a title and a label and no text.
    ASSERT_GE(loader->entryes.size(), 2u);
    EXPECT_EQ(loader->entryes[1]->entryText(), "");
    EXPECT_EQ(loader->entryes[1]->label->text, manager->GetLocalizedValue("EntryLabel") + " 2:");
    // Hole00 is back at score 0, so its first paragraph, with threshold 5, has to be a hint.
    EXPECT_NE(loader->entryes[0]->entryText().find(kHint + "5 "), std::string::npos);
}

// Checks the parser alone first, then the loader on a broken file. A failed parse must leave no
// ids behind, so that a caller cannot build pages from half the data.
TEST_F(WikiTest, DataThatIsNotTheExpectedShapeGivesNoPagesAndAnError) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{not json", "not JSON"},
        {R"({"entries": []})", "no \"wikiEntrys\" list"},
        {R"({"wikiEntrys": [{"unlocks": [1]}]})", "without a text \"id\""},
        {R"({"wikiEntrys": [{"id": "Hole01", "unlocks": ["two"]}]})", "whole numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WikiContentLoader::Data parsed;
        std::string error;
        EXPECT_FALSE(WikiContentLoader::Parse(c.text, parsed, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(parsed.ids.empty());
    }
    MakeSwitcher(MakeLevelList(2));
    std::filesystem::create_directories(data.path + "/assets/data");
    Application::SetAssetsDir(data.path + "/assets");
    std::ofstream(data.path + "/assets/data/wiki.json") << "{not json";
    // Capturing starts before Inicalize, so the load error falls inside it.
    testsupport::LogCapture log;
    auto* loader = GameObject::Create("Wiki")->AddComponent<WikiContentLoader>();
    loader->Inicalize();
    EXPECT_TRUE(loader->entryes.empty());
    EXPECT_TRUE(log.Contains("wiki.json"));
}

// The shipped data: thirty entries, each hole's thresholds from its par, and
// every page fully hidden still fits the page's text field.
TEST_F(WikiTest, TheShippedDataCoversTheCourseAndEveryHiddenPageFitsItsField) {
    std::ifstream in(std::string(CF_SOURCE_ASSETS) + "/data/wiki.json");
    std::stringstream text;
    text << in.rdbuf();
    WikiContentLoader::Data parsed;
    std::string error;
    // An ASSERT, because the checks below would mean nothing on data that did not parse.
    ASSERT_TRUE(WikiContentLoader::Parse(text.str(), parsed, &error)) << error;
    ASSERT_EQ(parsed.ids.size(), 30u);
    EXPECT_EQ(parsed.ids.front(), "Hole01");
    EXPECT_EQ(parsed.ids.back(), "Ending");
    EXPECT_EQ(parsed.unlocks["Ending"], (std::vector<int>{1, 1, 1}));
    // Thresholds fall from first to last: a score of 2 reveals two paragraphs here, and the third
    // needs a 1.
    EXPECT_EQ(parsed.unlocks["Hole01"], (std::vector<int>{4, 2, 1}));  // par 2

    for (const char* language : {"lang/English.txt", "lang/German.txt", "lang/SerboCroatian.txt",
                                 "lang/ChineseSimplified.txt"}) {
        SCOPED_TRACE(language);
        // Fills the table the pages read from directly, without going through ChangeLanguage.
        ASSERT_EQ(LocalizationManager::ReadTable(language, manager->localizedText), "");
        for (const std::string& id : parsed.ids) {
            SCOPED_TRACE(id);
            // The real prefab is used because its field size and font settings decide whether the
            // text fits.
            GameObject* go = SceneManager::InstantiatePrefab("WikiPage", canvas->transform());
            ASSERT_TRUE(go);
            go->SetActive(true);
            auto* page = go->GetComponent<WikiEntry>();
            SceneListItem level;
            level.fileName = id;
            // Score 0 hides each paragraph, which adds a hint line above its daggers.
            page->Inicalize(0, level, 0, parsed.unlocks[id]);
            // Checks the keys themselves, so a missing translation is reported as such and not
            // mistaken for a short page that fits.
            for (size_t k = 0; k < parsed.unlocks[id].size(); ++k)
                EXPECT_TRUE(manager->localizedText.count(id + "_wiki_" + std::to_string(k)));
            const float field = page->textField->rectTransform()->size().y;
            EXPECT_LE(page->textField->preferredHeight(), field);
            // No frame runs in this loop, so a deferred destroy would let the pages pile up on the
            // canvas.
            DestroyImmediate(go);
        }
    }
}

}  // namespace
