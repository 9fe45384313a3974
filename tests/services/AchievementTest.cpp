/*
 * Follows achievements from the game event that earns them to the record kept by the games
 * service. Reports are asynchronous: a send shows up as a pending call, and Settle() lets it
 * finish before results are read. The tests then compare two views, what the manager believes is
 * completed and what the service's store lists as unlocked. They cover the identifiers, the par
 * ladder, retries, sign-in and three objects in the game world that award achievements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/GamesService.h"
#include "platform/services/GamesServiceStore.h"
#include "services/AchievementManager.h"
#include "services/BasketaballAchievement.h"
#include "services/CloudSyncFixture.h"
#include "services/GPGSIds.h"
#include "services/SpineBreakAchievement.h"
#include "mechanisms/MuseumHiddeRoom.h"

using namespace platform;
using ID = AchievementManager::AchievementID;

namespace {

// A signed-in device with `levels` holes of par 3 and an achievement manager.
struct AchievementFixture : CloudSyncFixture {
    // The sync manager comes first, then the achievement manager. The constructor waits for
    // sign-in and lets open calls finish, so tests can count pending calls from a quiet start.
    explicit AchievementFixture(int levels = 30) : CloudSyncFixture(levels) {
        Manager();
        manager = GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
        FramesUntil([] { return GamesService::IsAuthenticated(); });
        Settle();
    }
    // Opens its own store on the service directory, so the answer comes from what the service
    // recorded and not from the manager's memory.
    std::vector<std::string> Unlocked() {
        GamesServiceStore store;
        std::string error;
        store.Open(serviceDir, &error);
        return store.ListUnlocked().second;
    }
    // Belongs to its game object, so it is valid only as long as the current engine.
    AchievementManager* manager = nullptr;
};

// Keeps the given order, which matters because the lists are compared element by element.
std::vector<std::string> Ids(std::initializer_list<ID> ids) {
    std::vector<std::string> out;
    for (ID id : ids) out.push_back(AchievementManager::AndroidConvertToId(id));
    return out;
}

}  // namespace

TEST(Achievements, IdsFollowTheServiceRegistration) {
    EXPECT_EQ(AchievementManager::AndroidConvertToId(ID::FirstHole), GPGSIds::achievement_first_hole);
    EXPECT_EQ(AchievementManager::AndroidConvertToId(ID::FirstHazard), GPGSIds::achievement_no_worries_it_happens);
    EXPECT_EQ(AchievementManager::AndroidConvertToId(ID::BreaksSpines), GPGSIds::achievement_overrated_artist);
    // COUNT and -1 lie outside the list. Both fall back to the first hole's identifier, so a bad
    // value still gives a usable string.
    EXPECT_EQ(AchievementManager::AndroidConvertToId(ID::COUNT), GPGSIds::achievement_first_hole);
    EXPECT_EQ(AchievementManager::AndroidConvertToId(static_cast<ID>(-1)), GPGSIds::achievement_first_hole);
    // The service's catalog registers exactly these identifiers, in this order.
    Application::SetAssetsDir(std::string(CF_SOURCE_DIR) + "/assets");
    std::ifstream in(std::string(CF_SOURCE_DIR) + "/assets/data/games-service.json");
    nlohmann::json catalog = nlohmann::json::parse(in);
    // Stops the test on a wrong size, because the loop below indexes all 14 entries.
    ASSERT_EQ(catalog["achievements"].size(), 14u);
    for (int i = 0; i < 14; ++i) {
        // The enum value is the position in the catalog. An achievement inserted in only one of
        // the two places shifts the rest, and this comparison fails.
        EXPECT_EQ(catalog["achievements"][i]["id"], AchievementManager::AndroidConvertToId(static_cast<ID>(i)));
        EXPECT_EQ(catalog["achievements"][i]["achievement"], AchievementManager::Name(static_cast<ID>(i)));
        EXPECT_EQ(catalog["achievements"][i]["id"].get<std::string>().size(), 18u);
    }
}

// The ladder: 6, not 5 ... 30, not 29 holes at or under par.
TEST(Achievements, TheInHoleCheckClimbsTheParLadder) {
    struct Case {
        int atPar;
        std::vector<std::string> unlocked;
    } cases[] = {
        {0, Ids({ID::FirstHole})},
        {1, Ids({ID::FirstHole, ID::FirstPar})},
        {5, Ids({ID::FirstHole, ID::FirstPar})},
        {6, Ids({ID::FirstHole, ID::FirstPar, ID::Par5})},
        {29, Ids({ID::FirstHole, ID::FirstPar, ID::Par5, ID::Par10, ID::Par15, ID::Par20, ID::Par25})},
        {30, Ids({ID::FirstHole, ID::FirstPar, ID::Par5, ID::Par10, ID::Par15, ID::Par20, ID::Par25, ID::Par29})},
    };
    // A rung needs more holes than its number says: Par5 is missing at 5 and present at 6, and 29
    // holes reach Par25 but not Par29.
    for (const Case& c : cases) {
        AchievementFixture f;
        // Holes at par, one over par and the rest unplayed.
        std::vector<int> scores(30, 0);
        // Even positions score 1 and odd ones 3, so holes under par and exactly at par both count.
        // For 6 holes this gives 1, 3, 1, 3, 1, 3.
        for (int i = 0; i < c.atPar; ++i) scores[static_cast<size_t>(i)] = i % 2 ? 3 : 1;
        // A finished hole one over par must not count. With 30 at par there is no hole left for
        // it, and index 30 would be past the end.
        if (c.atPar < 30) scores[static_cast<size_t>(c.atPar)] = 4;
        f.SetLocal(scores, 0);
        f.manager->TryTrigerInHoleAchievements();
        f.Settle();
        EXPECT_EQ(f.Unlocked(), c.unlocked) << c.atPar << " at par";
        EXPECT_EQ(f.manager->completedAchievements.size(), c.unlocked.size()) << c.atPar << " at par";
    }
}

TEST(Achievements, AConfirmedAchievementIsNotSentAgainAndAFailedOneIsRetried) {
    AchievementFixture f;
    // The fault applies to one report only, so the first send fails and the second gets through.
    GamesService::faults().Set(GamesServiceStep::Report, {GamesServiceFaultKind::Fail, "NetworkError", 1});
    f.manager->SendAchievement(ID::CowsBack);
    f.Settle();
    EXPECT_FALSE(f.manager->IsTaskCompleted(ID::CowsBack));
    f.manager->SendAchievement(ID::CowsBack);
    // Read before Settle(), while the call is still on its way.
    EXPECT_EQ(GamesService::stats().pending, 1) << "the failed report is sent again";
    f.Settle();
    EXPECT_TRUE(f.manager->IsTaskCompleted(ID::CowsBack));
    f.manager->TryToTriggerAchievement(ID::CowsBack);
    EXPECT_EQ(GamesService::stats().pending, 0) << "a confirmed achievement makes no service call";
}

// After a restart the achievements page knows what the account unlocked before.
TEST(Achievements, SignInAdoptsTheAccountsUnlockedAchievements) {
    AchievementFixture first;
    first.manager->SendAchievement(ID::SecretBasement);
    first.Settle();
    GamesServiceStore store;
    std::string error;
    ASSERT_TRUE(store.Open(first.serviceDir, &error));
    // Unlocks the hoop directly in the store, behind the manager's back. The account now holds two
    // achievements, of which this run sent only one.
    ASSERT_EQ(store.Unlock(GPGSIds::achievement_hoop), "success");

    // The same account on a fresh run.
    first.engine = std::make_unique<Engine>();
    // The new engine starts without the service, so it is set up again on the same directory,
    // which is what makes this the same account. `first.manager` went with the old engine and must
    // not be used from here on.
    GamesServiceOptions options;
    options.dir = first.serviceDir;
    GamesService::Configure(options);
    GamesService::Install(*first.engine);
    MakeSwitcher(MakeLevelList(3));
    auto* again = GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
    // Nothing is sent through the new manager, so both entries can only have come from the
    // account.
    first.FramesUntil([&] { return again->completedAchievements.size() == 2; });
    EXPECT_TRUE(again->IsTaskCompleted(ID::SecretBasement));
    EXPECT_TRUE(again->IsTaskCompleted(ID::BasketBall));
    EXPECT_FALSE(again->IsTaskCompleted(ID::FirstHole));
}

// The ball leaving the basket's trigger downwards scores the hoop; upwards it does not.
TEST(Achievements, TheBasketCountsOnlyABallFallingThrough) {
    for (float vy : {-6.0f, 6.0f}) {
        AchievementFixture f(3);
        f.engine->AddSystem<PhysicsWorld>();
        GameObject* basket = GameObject::Create("Basket");
        auto* trigger = basket->AddComponent<BoxCollider2D>();
        trigger->SetSize({1.0f, 0.4f});
        trigger->SetTrigger(true);
        basket->AddComponent<BasketaballAchievement>();
        GameObject* ball = GameObject::Create("Ball");
        ball->tag = "Ball";
        // The ball starts on the side it moves away from, so it crosses the whole trigger in
        // either direction.
        ball->transform()->SetPosition({0.0f, vy < 0 ? 1.0f : -1.0f, 0.0f});
        auto* body = ball->AddComponent<Rigidbody2D>();
        // Without gravity the speed stays constant. Otherwise the rising ball could turn round and
        // fall back through the basket, which would count.
        body->SetGravityScale(0.0f);
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        body->SetVelocity({0.0f, vy});
        f.Frames(40);
        f.Settle();
        EXPECT_EQ(f.manager->IsTaskCompleted(ID::BasketBall), vy < 0) << "vertical speed " << vy;
    }
}

// One whole pane left does nothing; breaking the last one awards the achievement.
TEST(Achievements, TheLastSpinePaneAwardsTheOverratedArtist) {
    AchievementFixture f(3);
    std::vector<GlassController*> panes;
    GameObject* holder = GameObject::Create("Spines");
    // The holder stays inactive until its pane list is filled, so the component does not start
    // with an empty list.
    holder->SetActive(false);
    auto* spines = holder->AddComponent<SpineBreakAchievement>();
    for (int i = 0; i < 3; ++i) {
        panes.push_back(GameObject::Create("Glass" + std::to_string(i))->AddComponent<GlassController>());
        spines->spineList.push_back(panes.back());
    }
    holder->SetActive(true);
    f.Frame();
    panes[0]->Break();
    panes[2]->Break();
    // Breaks the same pane a second time. That makes three breaks for three panes while pane 1 is
    // still whole, so counting breaks instead of looking at the panes would award too early.
    panes[2]->Break();
    f.Settle();
    EXPECT_FALSE(f.manager->IsTaskCompleted(ID::BreaksSpines));
    EXPECT_TRUE(f.Unlocked().empty());
    panes[1]->Break();
    f.Settle();
    EXPECT_TRUE(f.manager->IsTaskCompleted(ID::BreaksSpines));
    EXPECT_EQ(f.Unlocked(), Ids({ID::BreaksSpines}));

    // Gone, it no longer listens to the panes.
    f.engine->DestroyImmediate(holder);
    // Making the pane whole lets it break once more. The panes sit on their own objects and
    // outlive the holder; a listener left behind would now be called on a destroyed component.
    panes[1]->ResetState();
    panes[1]->Break();
}

// The hidden room counts as found the moment it starts to open, not when it has opened; closing it again
// reports nothing more.
TEST(Achievements, TheHiddenRoomIsFoundAsItStartsToOpen) {
    AchievementFixture f(3);
    auto* room = GameObject::Create("HiddenRoom")->AddComponent<MuseumHiddeRoom>();
    f.Frame();
    room->SwitchPressed();
    EXPECT_EQ(room->currentState, MuseumHiddeRoom::State::SWITCHING);
    // Checked before any further frame runs, so the report must come from the switch press itself.
    EXPECT_EQ(GamesService::stats().pending, 1) << "reported as the opening begins";
    f.Settle();
    EXPECT_EQ(room->currentState, MuseumHiddeRoom::State::SWITCHING) << "the two-second opening is still under way";
    EXPECT_TRUE(f.manager->IsTaskCompleted(ID::SecretBasement));
    // Settle() ends well before the opening does, so the rest of the two seconds is waited out
    // here.
    f.FramesUntil([&] { return room->currentState == MuseumHiddeRoom::State::OPEN; });
    ASSERT_EQ(room->currentState, MuseumHiddeRoom::State::OPEN);
    // The room is fully open now, so this press closes it. A report would show up as pending at
    // once.
    room->SwitchPressed();
    EXPECT_EQ(GamesService::stats().pending, 0) << "closing reports nothing";
    EXPECT_EQ(f.Unlocked(), Ids({ID::SecretBasement}));
}
