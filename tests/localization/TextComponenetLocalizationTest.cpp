/*
 * Checks the component that keeps a label's text in step with the current language. Each label
 * gets its text when its binding starts in the first frame, and after that from the manager's
 * change event. The fixture wakes a manager with an English and a German table before a test makes
 * its labels, so there is something to subscribe to. The second test makes sure that a destroyed
 * label leaves the event.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/EnvironmentGuard.h"
#include "localization/LocalizationManager.h"
#include "localization/TextComponenetLocalization.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using platform::SystemLanguage;

class TextComponenetLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cf-loctext-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        ASSERT_TRUE(platform::PlayerPrefs::Open(dir_.string()));
        oldAssets_ = platform::Application::assetsDir();
        platform::Application::SetAssetsDir(std::string(CF_TEST_FIXTURES) + "/localization");
        EnvironmentGuard::SetLocale("C");

        auto* go = platform::GameObject::Create("Localization");
        // Kept inactive until the list is filled, since the manager chooses and loads its language
        // as soon as it wakes.
        go->SetActive(false);
        manager_ = go->AddComponent<LocalizationManager>();
        manager_->languageList = {{"lang/en.txt", SystemLanguage::English},
                                  {"lang/de.txt", SystemLanguage::German}};
        go->SetActive(true);
    }
    void TearDown() override {
        platform::PlayerPrefs::Close();
        fs::remove_all(dir_);
        platform::Application::SetAssetsDir(oldAssets_);
    }

    // The key may be set after the component is added because it is read only when the binding
    // starts. "unset" is a marker that shows whether this has happened yet.
    static platform::Text* MakeLabel(const std::string& key) {
        auto* go = platform::GameObject::Create("Label");
        auto* text = go->AddComponent<platform::Text>();
        text->text = "unset";
        go->AddComponent<TextComponenetLocalization>()->key = key;
        return text;
    }

    EnvironmentGuard env_;
    fs::path dir_;
    std::string oldAssets_;
    // Built before SetUp runs, which creates objects in it, and destroyed after TearDown. The
    // manager therefore goes away when the store is already closed; `manager_` only points at it
    // and owns nothing.
    platform::Engine engine_;
    LocalizationManager* manager_ = nullptr;
};

TEST_F(TextComponenetLocalizationTest, ShowsItsKeyTextAndFollowsEveryChange) {
    platform::Text* greeting = MakeLabel("Greeting");
    platform::Text* farewell = MakeLabel("Farewell");
    platform::Text* missing = MakeLabel("NoSuchKey");
    EXPECT_EQ(greeting->text, "unset") << "the binding starts before the first frame, not at creation";
    engine_.Frame(1.0f / 60);
    EXPECT_EQ(greeting->text, "Hello");
    EXPECT_EQ(farewell->text, "Goodbye\nfor now");
    EXPECT_EQ(missing->text, "NoSuchKey");

    // No frame runs between the change and the checks: the labels are updated inside
    // ChangeLanguage.
    manager_->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(greeting->text, "Hallo");
    EXPECT_EQ(farewell->text, "Farewell") << "German has no such text";
    manager_->ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(greeting->text, "Hello");
}

TEST_F(TextComponenetLocalizationTest, UnsubscribesWhenDestroyed) {
    platform::Text* kept = MakeLabel("Greeting");
    platform::Text* gone = MakeLabel("Greeting");
    engine_.Frame(1.0f / 60);
    EXPECT_EQ(manager_->onLanguageChange.Count(), 2u);

    // Destruction takes effect in the following frame, so the count is read after it. `gone` must
    // not be used from then on.
    platform::Destroy(gone->gameObject());
    engine_.Frame(1.0f / 60);
    EXPECT_EQ(manager_->onLanguageChange.Count(), 1u);
    // A subscription left behind would now run for a label that no longer exists, while the
    // remaining one must still be served.
    manager_->ChangeLanguage(SystemLanguage::German);
    EXPECT_EQ(kept->text, "Hallo");
}

}  // namespace
