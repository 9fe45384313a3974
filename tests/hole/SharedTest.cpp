/*
 * Exercises shared helpers for clock texts, enum and byte conversion, screen and world points, and
 * the intro setting. The first two tests only compare return values and need no engine. The other
 * two build an engine first, because the helpers they call look for a camera or a level list in
 * it, and they check the result both before and after such state exists, or with and without it.
 */
#include <gtest/gtest.h>

#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"
#include "hole/common/TheBall.h"
#include "hole/common/TimeUtils.h"
#include "hole/common/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progression/GamePrefManager.h"

using platform::Vector3;

TEST(TimeUtils, ClockTextsPadEveryFieldToTwoDigits) {
    // The leading field is padded but not capped: 6000 seconds is 100 minutes and prints as
    // 100:00, without rolling over into hours.
    const std::pair<int, const char*> minSec[] = {
        {0, "00:00"}, {75, "01:15"}, {59, "00:59"}, {6000, "100:00"}};
    for (auto [seconds, text] : minSec) EXPECT_EQ(TimeUtils::ConvertToMinSec(seconds), text) << seconds;
    const std::pair<int, const char*> hourMinSec[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {360000, "100:00:00"}};
    for (auto [seconds, text] : hourMinSec)
        EXPECT_EQ(TimeUtils::ConvertToHourMinSec(seconds), text) << seconds;
}

TEST(Utils, EnumNamesParseExactlyAndBytesDecodeToValidText) {
    EXPECT_EQ(Utils::ParseEnum<SurfaceType>("Sand"), SurfaceType::Sand);
    EXPECT_EQ(Utils::ParseEnum<SurfaceType>("Normal"), SurfaceType::Normal);
    EXPECT_FALSE(Utils::ParseEnum<SurfaceType>("sand").has_value());
    EXPECT_FALSE(Utils::ParseEnum<SurfaceType>("").has_value());

    const std::string text = "{\"last\":3,\"name\":\"Grüße ★\"}";
    EXPECT_EQ(Utils::FromBytes(Utils::ToBytes(text)), text);
    // A truncated sequence and a stray continuation byte each become U+FFFD.
    EXPECT_EQ(Utils::FromBytes({'a', 0xE2, 0x98, 'b', 0x80}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(Utils, ScreenAndWorldPointsMeetOnThePlayPlane) {
    platform::Engine engine;
    platform::Screen::Set(1280, 720, 96);
    // This must run before the camera is created below, since it pins the zero vector as the
    // answer without one.
    EXPECT_EQ(Utils::WorldCordinates({10, 10}), Vector3{});  // no camera yet
    platform::GameObject* go = platform::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({3.0f, 2.0f, -20.0f});
    go->AddComponent<platform::Camera>();

    Vector3 world{5.5f, -1.25f, 0.0f};
    Vector3 screen = Utils::WorldToCanvas(world);
    // The z of a canvas point is the depth from the camera: from z -20 to the play plane at z 0 is
    // 20.
    EXPECT_NEAR(screen.z, 20.0f, 1e-4f);
    Vector3 back = Utils::WorldCordinates({screen.x, screen.y});
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    // The middle of the 1280 by 720 screen must land straight ahead of the camera, at its own x
    // and y.
    Vector3 centre = Utils::WorldCordinates({640.0f, 360.0f});
    EXPECT_NEAR(centre.x, 3.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-3f);
}

TEST(Utils, TheIntroIsSwitchedOffOnlyForAReturningPlayerWithoutTheSetting) {
    struct Case {
        const char* what;
        bool introWritten;
        bool firstHoleScored;
        bool emptyList;
        bool introAfter;
    };
    const Case cases[] = {
        {"a returning player", false, true, false, false},
        {"a new player", false, false, false, true},
        {"the setting was written before", true, true, false, true},
        {"no level list", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new data directory and engine for each case keep a preference or score written by one
        // case from reaching the next.
        TempDataDir dir;
        platform::Engine engine;
        MakeSwitcher(MakeLevelList(c.emptyList ? 0 : 3));
        if (c.introWritten)
            GamePrefManager::SetShouldPlayIntro(true);
        // A score on the first hole is what marks the player as returning.
        if (c.firstHoleScored)
            GamePrefManager::SetSceneScore("Hole00", 2);
        Utils::TurnOffIntroIfNecesarry();
        EXPECT_EQ(GamePrefManager::GetShouldPlayIntro(), c.introAfter);
    }
}
