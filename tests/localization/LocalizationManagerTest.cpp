/*
 * Runs the localization manager in a real engine against small fixture tables and a throwaway
 * preference store. The tests follow a language from its choice at wake-up, through loading its
 * table, to the lookup, the stored name and the change event. They also cover tables that are
 * missing or are not text, and a second manager that arrives with a scene load. The store, the
 * assets folder, the locale and the manager's instance pointer are shared by the whole process, so
 * the fixture sets the first three up again for each test, and each test has its own engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/EnvironmentGuard.h"
#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ContentErrors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/GamePrefManager.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;
using platform::SystemLanguage;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;

const std::string kLanguageKey = GamePrefManager::LANGUAGE;
const std::string kFixtures = std::string(CF_TEST_FIXTURES) + "/localization";

// English first (the fallback), then German; both are small fixture tables.
std::vector<LocalizationManager::Language> TwoLanguages() {
    return {{"lang/en.txt", SystemLanguage::English}, {"lang/de.txt", SystemLanguage::German}};
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run at the same time out of each
        // other's store.
        dir_ = fs::temp_directory_path() / ("cf-loc-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        // The assets folder is a process-wide setting, so the old value is kept for TearDown to
        // put back.
        oldAssets_ = platform::Application::assetsDir();
        platform::Application::SetAssetsDir(kFixtures);
        // The "C" locale names no language, so a test that stores nothing starts with the first
        // entry of its list, whatever machine it runs on.
        EnvironmentGuard::SetLocale("C");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir_);
        platform::Application::SetAssetsDir(oldAssets_);
    }

    // A manager whose list is set before it wakes, as the scene loader does.
    static LocalizationManager* MakeManager(std::vector<LocalizationManager::Language> list) {
        auto* go = platform::GameObject::Create("Localization");
        go->SetActive(false);
        auto* manager = go->AddComponent<LocalizationManager>();
        manager->languageList = std::move(list);
        // Activation wakes the manager, which picks its language and loads the table during this
        // call. Tests can therefore check the result without running a frame.
        go->SetActive(true);
        return manager;
    }

    // Tells "nothing stored" apart from a stored string, so a test can prove that the manager
    // wrote nothing.
    static std::optional<std::string> Stored() {
        if (!PlayerPrefs::HasKey(kLanguageKey))
            return std::nullopt;
        return PlayerPrefs::GetString(kLanguageKey);
    }

    EnvironmentGuard env_;
    fs::path dir_;
    std::string oldAssets_;
};

TEST_F(LocalizationManagerTest, StartLanguageComesFromStoreThenDeviceThenFirstEntry) {
    // `expected` checks which language was chosen and `greeting` which table was really loaded;
    // either could be wrong without the other.
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        const char* locale;
        SystemLanguage expected;
        const char* greeting;
    };
    // The first case has a German device, yet expects English: a stored name that cannot be read
    // still counts as stored, and the device is not asked. In the third case the stored language
    // is readable but not in the list, and again the first entry wins over the device.
    const Case cases[] = {
        {"unreadable stored name falls back to English", "Klingon", "de_DE.UTF-8", SystemLanguage::English,
         "Hello"},
        {"stored name wins over the device", "German", "en_US.UTF-8", SystemLanguage::German, "Hallo"},
        {"stored language not configured gives the first entry", "ChineseSimplified", "de_DE.UTF-8",
         SystemLanguage::English, "Hello"},
        {"device language when nothing is stored", std::nullopt, "de_DE.UTF-8", SystemLanguage::German,
         "Hallo"},
        {"unconfigured device language gives the first entry", std::nullopt, "fr_FR.UTF-8",
         SystemLanguage::English, "Hello"},
        {"C locale gives the first entry", std::nullopt, "C", SystemLanguage::English, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives each round, so without this a name stored for one case would decide
        // the next.
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetString(kLanguageKey, *c.stored);
        EnvironmentGuard::SetLocale(c.locale);
        // A new engine for each case takes the previous manager away with it. If that manager were
        // still there, the new one would count as a duplicate and destroy itself.
        platform::Engine engine;
        LocalizationManager* manager = MakeManager(TwoLanguages());
        EXPECT_EQ(LocalizationManager::instance.get(), manager);
        EXPECT_TRUE(manager->isReady);
        EXPECT_EQ(manager->currentLanguage(), c.expected);
        EXPECT_EQ(manager->GetLocalizedValue("Greeting"), c.greeting);
        // The choice at start-up is never written back.
        EXPECT_EQ(Stored(), c.stored);
    }
    EXPECT_FALSE(LocalizationManager::instance) << "the manager leaves with its engine";
    EXPECT_EQ(LocalizationManager::CurrentLanguageName(), "");
}

TEST_F(LocalizationManagerTest, ChangeLanguageStoresTheLanguageActuallyLoaded) {
    platform::Engine engine;
    LocalizationManager* manager = MakeManager(TwoLanguages());
    int changes = 0;
    std::string seenGreeting;
    // The lookup happens inside the callback, so it records which table was in place at the moment
    // of the notification, not after the call returned.
    manager->onLanguageChange.Add([&] {
        ++changes;
        seenGreeting = manager->GetLocalizedValue("Greeting");
    });
    std::vector<std::string> debugLines;
    // The capture refers to a local vector, so it has to be removed before the test ends.
    Log::SetCapture([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Debug)
            debugLines.push_back(line);
    });

    manager->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::German);
    EXPECT_EQ(Stored(), "German");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seenGreeting, "Hallo") << "subscribers run after the new table is in place";

    // French is not in the list, so the manager loads the first entry, English. The event still
    // fires, which makes this the second change.
    manager->ChangeLanguage(SystemLanguage::French);
    EXPECT_EQ(manager->currentLanguage(), SystemLanguage::English);
    EXPECT_EQ(Stored(), "English") << "the fallback is stored, not the requested language";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seenGreeting, "Hello");
    Log::SetCapture(nullptr);

    // The log lines are checked only when the log sink is enabled; the checks above hold either
    // way.
    if (Log::SinkEnabled()) {
        auto has = [&](const std::string& text) {
            for (auto& line : debugLines)
                if (line.find(text) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(has("new language German"));
        EXPECT_TRUE(has("new language French")) << "the log names the requested language";
    }
}

TEST_F(LocalizationManagerTest, LookupsShowTheKeyWhenATextIsMissing) {
    platform::Engine engine;
    LocalizationManager* manager = MakeManager(TwoLanguages());
    EXPECT_EQ(manager->GetLocalizedValue("Farewell"), "Goodbye\nfor now");
    EXPECT_EQ(manager->GetLocalizedValue("NoSuchKey"), "NoSuchKey");
    manager->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(manager->GetLocalizedValue("Farewell"), "Farewell")
        << "German lacks it, and the table is replaced whole";
}

TEST_F(LocalizationManagerTest, AnAbsentFileLeavesAnEmptyTable) {
    platform::Engine engine;
    LocalizationManager* manager = MakeManager({{"lang/missing.txt", SystemLanguage::English}});
    // Being ready means that loading was attempted, not that there are texts: the flag is set even
    // though the file does not exist.
    EXPECT_TRUE(manager->isReady);
    EXPECT_TRUE(manager->localizedText.empty());
    EXPECT_EQ(manager->GetLocalizedValue("Greeting"), "Greeting");
}

TEST_F(LocalizationManagerTest, AnUnreadableTableWarnsOnceNamingItsFile) {
    platform::Engine engine;
    std::vector<std::string> warnings;
    // Warnings are given once per run, and another test here asks for the same missing file.
    // Without the reset, that test could use up the warning expected below.
    platform::ContentErrors::ResetWarnings();
    platform::ContentErrors::SetSinks(nullptr, [&](const std::string& w) { warnings.push_back(w); });
    LocalizationManager* manager =
        MakeManager({{"lang/missing.txt", SystemLanguage::English}, {"lang/de.txt", SystemLanguage::German}});
    // Waking already tried the missing file once. Going to German and back makes the manager ask
    // for it a second time, which must add no warning.
    manager->ChangeLanguage(SystemLanguage::German);
    manager->ChangeLanguage(SystemLanguage::English);
    // The sink refers to the local `warnings`, so it is detached before that vector goes away.
    platform::ContentErrors::SetSinks(nullptr, nullptr);
    ASSERT_EQ(warnings.size(), 1u) << "once per run, however often the table is asked for";
    EXPECT_NE(warnings[0].find("'lang/missing.txt'"), std::string::npos) << warnings[0];
    EXPECT_TRUE(manager->localizedText.empty());
    EXPECT_EQ(manager->GetLocalizedValue("Greeting"), "Greeting") << "the key is still shown";
}

TEST_F(LocalizationManagerTest, TablesThatAreNotTextSayWhy) {
    // An empty `problem` means that the table is accepted. The text with a zero byte is built with
    // its length, 9 + 3 + 1 + 2 + 1 = 16, because a string made from the bare literal would end at
    // that byte. The last case shows that letters beyond ASCII pass when they are valid UTF-8.
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"Greeting=Hello\n", ""},
        {"just words\nno pairs\n", "holds no key=value lines"},
        {std::string("Greeting=Hel\0lo\n", 16), "not UTF-8 text"},
        {"Greeting=\xff\xfe\n", "not UTF-8 text"},
        {"Greeting=Gr\xc3\xbc\xc3\x9f dich\n", ""},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // ReadTable opens the file.
        fs::create_directories(dir_ / "lang");
        { std::ofstream(dir_ / "lang" / "t.txt", std::ios::binary) << c.text; }
        std::unordered_map<std::string, std::string> table;
        EXPECT_EQ(LocalizationManager::ReadTable((dir_ / "lang" / "t.txt").string(), table), c.problem) << c.text;
    }
}

TEST_F(LocalizationManagerTest, SceneManagerSurvivesLoadsAndADuplicateDestroysItself) {
    // Stored before the scene loads, because the manager reads the name when it wakes.
    PlayerPrefs::SetString(kLanguageKey, "German");
    platform::Engine engine;
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("LocalizationFixture"));
    LocalizationManager* first = LocalizationManager::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->languageList.size(), 2u);
    EXPECT_EQ(first->languageList[1].languageFile, "lang/de.txt");
    EXPECT_EQ(first->currentLanguage(), SystemLanguage::German);
    EXPECT_EQ(first->GetLocalizedValue("Greeting"), "Hallo");

    // Loading the same scene again brings in a second manager. The frame after it lets the
    // duplicate's destruction take effect before managers are counted.
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("LocalizationFixture"));
    engine.Frame(1.0f / 60);
    // `first` was taken before the second load, so this also shows that the surviving manager is
    // the old object and not a replacement.
    EXPECT_EQ(LocalizationManager::instance.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<LocalizationManager>().size(), 1u);
    nlohmann::json state;
    first->Report(state);
    EXPECT_EQ(state["language"], "German");
    EXPECT_EQ(LocalizationManager::CurrentLanguageName(), "German");
}

}  // namespace
