#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/GamesService.h"
#include "progression/PreLoadScene.h"
#include "platform/engine/SceneManager.h"
#include "services/AchievementManager.h"
#include "services/CloudSyncFixture.h"
#include "services/EmptyCloud.h"
#include "services/ICloud.h"
#include "services/SyncingMessage.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

using namespace platform;
using com::quillonstudio::cloud::sync::EmptyCloud;
using com::quillonstudio::cloud::sync::ICloud;

TEST(CloudSync, TheSaveTextHasExactlyTheScoresAndTheLastLevel) {
    GoogleGamesCloud::SceneScores record{{3, 0, 5}, 2};
    EXPECT_EQ(record.ToJson(), R"({"sceneScore":[3,0,5],"lastLevel":2})");
    auto back = GoogleGamesCloud::SceneScores::FromJson(record.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sceneScore, (std::vector<int32_t>{3, 0, 5}));
    EXPECT_EQ(back->lastLevel, 2);

    CloudSyncFixture f;
    f.SetLocal({3, 0, 5}, 2);
    ASSERT_TRUE(f.SignIn());
    f.Manager()->SetLastLevel(2);
    f.Settle();
    EXPECT_EQ(f.CloudText(), R"({"sceneScore":[3,0,5],"lastLevel":2})");
}

// Fewer strokes win; a cloud 0 never replaces a score; the merged state goes
// back to the cloud; the local last level becomes the cloud's when it names a level.
TEST(CloudSync, TheMergeKeepsTheBetterScoreOfEachLevel) {
    struct Case {
        std::vector<int> local;
        int localLast;
        const char* cloud;
        std::vector<int> merged;
        int mergedLast;
        const char* uploaded;
    } cases[] = {
        {{0, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})", {4, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})"},
        {{3, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})", {3, 0, 0}, 0, R"({"sceneScore":[3,0,0],"lastLevel":0})"},
        {{5, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})", {4, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})"},
        {{4, 0, 0}, 0, R"({"sceneScore":[0,0,0],"lastLevel":0})", {4, 0, 0}, 0, R"({"sceneScore":[4,0,0],"lastLevel":0})"},
        // A list written with fewer levels: the rest count as 0.
        {{2, 3, 0}, 0, R"({"sceneScore":[1],"lastLevel":1})", {1, 3, 0}, 1, R"({"sceneScore":[1,3,0],"lastLevel":1})"},
        // Entries past the level list are ignored.
        {{0, 0, 0}, 0, R"({"sceneScore":[1,2,3,4,5],"lastLevel":2})", {1, 2, 3}, 2, R"({"sceneScore":[1,2,3],"lastLevel":2})"},
        // The cloud's last level wins also when the local one is higher ...
        {{0, 0, 0}, 2, R"({"sceneScore":[0,0,0],"lastLevel":0})", {0, 0, 0}, 0, R"({"sceneScore":[0,0,0],"lastLevel":0})"},
        // ... but one that is not a level is not adopted.
        {{0, 0, 0}, 1, R"({"sceneScore":[2,0,0],"lastLevel":7})", {2, 0, 0}, 1, R"({"sceneScore":[2,0,0],"lastLevel":1})"},
        {{0, 0, 0}, 1, R"({"sceneScore":[2,0,0],"lastLevel":-1})", {2, 0, 0}, 1, R"({"sceneScore":[2,0,0],"lastLevel":1})"},
    };
    for (const Case& c : cases) {
        CloudSyncFixture f;
        f.SetLocal(c.local, c.localLast);
        f.SetCloudText(c.cloud);
        ASSERT_TRUE(f.SignIn());
        int changes = 0;
        f.Manager()->onCouldSyncedChange.Add([&] { ++changes; });
        ASSERT_TRUE(f.SyncAndWait()) << c.cloud;
        EXPECT_EQ(f.Local(), c.merged) << c.cloud;
        EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), c.mergedLast) << c.cloud;
        EXPECT_EQ(f.CloudText(), c.uploaded) << c.cloud;
        EXPECT_EQ(changes, 1) << c.cloud;
    }
}

// Every way the load can end lets start-up go on (the menu loads within a
// bounded number of frames), leaves the local progress alone and raises no
// change event. A service that never answers is waited for 10 s at most.
TEST(CloudSync, StartUpGoesOnUnderEveryFault) {
    struct Case {
        const char* faults;
        const char* cloud;  // the saved game before start-up
        int maxFrames;
        const char* logged;  // what the log says about it
    } cases[] = {
        {"init=fail", "", 60, "games service not available: NetworkError"},
        {"signin=fail", "", 60, "sign-in failed"},
        {"signin=nodata", "", 60, "sign-in failed"},
        {"open=fail", "", 90, "Error opening game: NetworkError"},
        {"read=fail/Timeout", R"({"sceneScore":[1,1,1],"lastLevel":2})", 90, "Error reading game: Timeout"},
        {"read=nodata", R"({"sceneScore":[1,1,1],"lastLevel":2})", 90, "No data saved to the cloud yet..."},
        {"", "not a score record", 90, "not a score record"},
        {"", R"({"sceneScore":"three","lastLevel":2})", 90, "not a score record"},
        {"open=hang", "", 660, "no answer from the cloud sync"},
        {"read=hang", "", 660, "no answer from the cloud sync"},
        {"signin=hang", "", 660, "no answer from the cloud sync"},
        {"init=hang", "", 660, "no answer from the cloud sync"},
    };
    for (const Case& c : cases) {
        CloudSyncFixture f;
        f.data.AddScene("Menu");
        f.SetLocal({2, 0, 3}, 1);
        if (*c.cloud) f.SetCloudText(c.cloud);
        std::string error;
        auto faults = GamesServiceFaults::Parse(c.faults, &error);
        ASSERT_TRUE(faults) << error;
        GamesService::faults() = *faults;
        int changes = 0;
        f.Manager()->onCouldSyncedChange.Add([&] { ++changes; });
        GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
        GameObject::Create("PreLoad")->AddComponent<PreLoadScene>();
        std::vector<std::string> log;
        QuillonStudio::Debug::Log::SetCapture([&](QuillonStudio::Debug::LogLevel, const std::string& t) { log.push_back(t); });
        int frames = f.FramesUntil([] { return SceneManager::GetActiveSceneName() == "Menu"; }, c.maxFrames);
        EXPECT_GE(frames, 0) << c.faults << " " << c.cloud << ": start-up did not go on";
        EXPECT_EQ(f.Local(), (std::vector<int>{2, 0, 3})) << c.faults << " " << c.cloud;
        EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 1) << c.faults << " " << c.cloud;
        EXPECT_EQ(changes, 0) << c.faults << " " << c.cloud;
        QuillonStudio::Debug::Log::SetCapture({});
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }))
            << c.faults << " " << c.cloud << ": no \"" << c.logged << "\" in the log";
    }
}

TEST(CloudSync, AnEmptySavedGameUploadsTheLocalProgress) {
    for (const char* faults : {"", "read=empty", "open=empty"}) {
        CloudSyncFixture f;
        f.SetLocal({2, 0, 3}, 1);
        std::string error;
        GamesService::faults() = *GamesServiceFaults::Parse(faults, &error);
        ASSERT_TRUE(f.SignIn());
        int changes = 0;
        f.Manager()->onCouldSyncedChange.Add([&] { ++changes; });
        ASSERT_TRUE(f.SyncAndWait());
        EXPECT_EQ(f.CloudText(), R"({"sceneScore":[2,0,3],"lastLevel":1})") << faults;
        EXPECT_EQ(changes, 0) << faults;
    }
}

// With cloud sync off in the settings nothing reaches the service.
TEST(CloudSync, SwitchedOffItOnlyMarksTheDataInSync) {
    CloudSyncFixture f;
    f.SetLocal({2, 0, 0}, 1);
    ASSERT_TRUE(f.SignIn());
    GamePrefManager::setICloudEnabled(false);
    f.Manager()->SyncData();
    EXPECT_TRUE(f.Manager()->dataInSync);
    GamePrefManager::SetLastPlayedLevel(2);
    f.Manager()->SyncLevelScore();
    f.Manager()->SetAllLevesToCloud();
    EXPECT_EQ(GamesService::stats().pending, 0);
    f.Settle();
    EXPECT_EQ(f.CloudText(), "");
}

// A progress reset overwrites the cloud copy, and a load that was on its way
// when the progress was reset does not bring the old scores back.
TEST(CloudSync, AResetErasesTheCloudCopyAndOutrunsALoadInFlight) {
    CloudSyncFixture f;
    f.SetCloudText(R"({"sceneScore":[2,3,4],"lastLevel":2})");
    ASSERT_TRUE(f.SignIn());
    f.Manager()->SyncData();
    f.Frame();
    GamePrefManager::ResetGameProgress(SceneSwitcher::levels);
    f.Manager()->SetAllLevesToCloud();
    f.FramesUntil([] { return CloudSyncManager::instance->dataInSync; });
    f.Settle();
    EXPECT_EQ(f.Local(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(f.CloudText(), R"({"sceneScore":[0,0,0],"lastLevel":0})");

    // A later sync finds only zeros.
    f.Manager()->dataInSync = false;
    ASSERT_TRUE(f.SyncAndWait());
    EXPECT_EQ(f.Local(), (std::vector<int>{0, 0, 0}));
}

namespace {

// A page that redraws its scores after a sync, as the settings page does.
class ScorePage : public Behaviour {
    CF_COMPONENT(ScorePage)
public:
    int* redraws = nullptr;
    void Start() override {
        CloudSyncManager::instance->onCouldSyncedChange.Add([this] { ++*redraws; }, this);
    }
    void OnDestroy() override {
        if (CloudSyncManager::instance) CloudSyncManager::instance->onCouldSyncedChange.RemoveOwner(this);
    }
};

}  // namespace

// A page destroyed while a sync is on its way is not called when it ends; a
// page still there is called once.
TEST(CloudSync, APageGoneBeforeTheAnswerIsNotCalled) {
    CloudSyncFixture f;
    f.SetCloudText(R"({"sceneScore":[2,0,0],"lastLevel":0})");
    ASSERT_TRUE(f.SignIn());
    f.Manager();
    int goneRedraws = 0;
    int liveRedraws = 0;
    auto* gone = GameObject::Create("Gone")->AddComponent<ScorePage>();
    gone->redraws = &goneRedraws;
    GameObject::Create("Live")->AddComponent<ScorePage>()->redraws = &liveRedraws;
    f.Frame();
    f.Manager()->SyncData();
    f.Frame();
    f.engine->Destroy(gone->gameObject());
    f.FramesUntil([] { return CloudSyncManager::instance->dataInSync; });
    f.Settle();
    EXPECT_EQ(goneRedraws, 0);
    EXPECT_EQ(liveRedraws, 1);
}

TEST(CloudSync, TheOtherBackendsEndEverySync) {
    CloudSyncFixture f;
    f.SetLocal({0, 4, 2}, 1);
    ASSERT_TRUE(f.SignIn());
    // The key-value backend: better cloud scores come down, better local ones go up.
    GamesService::SetInts({{"level0", 3}, {"level1", 5}, {"level2", 1}, {"last_lvl", 2}}, nullptr, nullptr);
    f.Settle();
    ICloud kv;
    std::vector<std::string> calls;
    kv.syncAllData([&] { calls.push_back("finished"); }, [&] { calls.push_back("change"); });
    f.Settle();
    EXPECT_EQ(f.Local(), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(GamePrefManager::GetLastPlayedLevel(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"change", "finished"}));
    std::vector<int> cloud;
    GamesService::GetInts({"level0", "level1", "level2"}, nullptr, [&](const std::string&, const std::vector<int>& v) { cloud = v; });
    f.Settle();
    EXPECT_EQ(cloud, (std::vector<int>{3, 4, 1}));

    EmptyCloud none;
    calls.clear();
    none.syncAllData([&] { calls.push_back("finished"); }, [&] { calls.push_back("change"); });
    none.syncLevelScore([&] { calls.push_back("change"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"finished", "change", "change"}));
}

// Coming back from the background syncs the scores, except the first time.
TEST(CloudSync, EveryResumeButTheFirstLoadsTheCloudScores) {
    CloudSyncFixture f;
    f.SetCloudText(R"({"sceneScore":[2,0,0],"lastLevel":0})");
    ASSERT_TRUE(f.SignIn());
    f.Manager()->dataInSync = true;
    std::vector<int> afterResume;
    for (int i = 0; i < 2; ++i) {
        f.engine->SendApplicationPause(true);
        f.engine->SendApplicationPause(false);
        f.Settle();
        afterResume.push_back(f.Local()[0]);
    }
    EXPECT_EQ(afterResume, (std::vector<int>{0, 2}));
}

TEST(SyncingMessage, CyclesThroughFourStatesOfAFifthOfASecond) {
    GamesServiceFixture f;
    GameObject* go = GameObject::Create("Label");
    auto* text = go->AddComponent<platform::Text>();
    go->SetActive(false);
    auto* label = go->AddComponent<SyncingMessage>();
    label->message = text;
    go->SetActive(true);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 100; ++frame) {
        f.Frame();
        if (frame % 12 == 6) seen.push_back(text->text);  // mid-way through each 0.2 s
    }
    std::vector<std::string> cycle = {"SYNCING", "SYNCING.", "SYNCING..", "SYNCING..."};
    ASSERT_EQ(seen.size(), 8u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 4]) << "step " << i;
}
