/*
 * Sends events through the reporting calls, reads them back from a temporary data directory with
 * dir.Analytics() and compares them as JSON. One test pins the name and parameters of ten
 * different reports; the other turns the sink off and on again. The on/off switch is static, so a
 * change to it outlasts the test that made it.
 */
#include <gtest/gtest.h>

#include "support/TempDataDir.h"
#include "platform/services/AnalyticsSink.h"
#include "services/AnayliticManager.h"

using nlohmann::json;

TEST(AnayliticManager, EveryEventCarriesItsFixedNameAndParameters) {
    TempDataDir dir;
    AnayliticManager::ReportLevelEnd("Ash Dunes", 4);
    AnayliticManager::ReportLevelReset("Ash Dunes", 2);
    AnayliticManager::ReportSocialShare("Ash Dunes");
    AnayliticManager::ReportAchievementUnlocked("FirstHole");
    AnayliticManager::ReportGameFinished(812);
    AnayliticManager::ReportGameProgresReset(7, 12);
    AnayliticManager::ReportGameStart(3, "English", true);
    AnayliticManager::ReportGameLeave(true, 61);
    AnayliticManager::ReportLevelStart("Ash Dunes");
    AnayliticManager::ReportScreenVisit("menu_panel");

    // Same order as the calls above. The level name is joined on without a separator, giving
    // "level_endAsh Dunes". Start and leave reports share the name "game_start", so only their
    // parameters tell them apart.
    const json expected[] = {
        {{"kind", "custom"}, {"name", "level_endAsh Dunes"}, {"parameters", {{"number_of_strikes", 4}}}},
        {{"kind", "custom"}, {"name", "level_restartAsh Dunes"}, {"parameters", {{"number_of_strikes", 2}}}},
        {{"kind", "custom"}, {"name", "social_shareAsh Dunes"}, {"parameters", {{"levelName", "Ash Dunes"}}}},
        {{"kind", "custom"},
         {"name", "achievement_unlocked"},
         {"parameters", {{"achievementName", "FirstHole"}}}},
        {{"kind", "custom"}, {"name", "game_finished"}, {"parameters", {{"time", 812}}}},
        {{"kind", "custom"}, {"name", "game_reset"}, {"parameters", {{"score", 7}, {"numberLevels", 12}}}},
        {{"kind", "custom"},
         {"name", "game_start"},
         {"parameters", {{"score", 3}, {"language", "English"}, {"radio", true}}}},
        {{"kind", "custom"}, {"name", "game_start"}, {"parameters", {{"time", 61}, {"leave", true}}}},
        {{"kind", "level_start"}, {"name", "Ash Dunes"}, {"parameters", json::object()}},
        {{"kind", "screen_visit"}, {"name", "menu_panel"}, {"parameters", json::object()}},
    };
    auto events = dir.Analytics();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        // The time differs from run to run, so only its type is checked. It is then erased,
        // because the comparison below covers the whole object and an extra field fails it.
        EXPECT_TRUE(events[i]["time"].is_number());
        events[i].erase("time");
        EXPECT_EQ(events[i], expected[i]);
    }
}

TEST(AnalyticsSink, SwitchedOffWritesNothing) {
    TempDataDir dir;
    platform::AnalyticsSink::SetEnabled(false);
    AnayliticManager::ReportLevelEnd("X", 1);
    AnayliticManager::ReportScreenVisit("wiki_panel");
    // Only the third report may show up, so events sent while off are dropped, not held back.
    platform::AnalyticsSink::SetEnabled(true);
    AnayliticManager::ReportScreenVisit("settings_panel");
    auto events = dir.Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "settings_panel");
}
