/*
 * Builds each play event from a name and a small parameter object and hands it to the analytics
 * sink. Level starts and screen visits use the sink's standard calls; the rest are custom events.
 * The ordered JSON type keeps parameters in the order written here.
 */
#include "services/AnayliticManager.h"

#include "platform/services/AnalyticsSink.h"

using platform::AnalyticsSink;
using Params = nlohmann::ordered_json;

void AnayliticManager::ReportLevelEnd(const std::string& levelName, int numberOfStrikes) {
    // The name is joined without a separator: "Hole3" gives "level_endHole3", so each hole has an
    // event name of its own.
    AnalyticsSink::SendCustomEvent("level_end" + levelName, Params{{"number_of_strikes", numberOfStrikes}});
}

void AnayliticManager::ReportLevelStart(const std::string& levelName) {
    AnalyticsSink::SendLevelStart(levelName);
}

void AnayliticManager::ReportLevelReset(const std::string& levelName, int numberOfStrikes) {
    AnalyticsSink::SendCustomEvent("level_restart" + levelName,
                                   Params{{"number_of_strikes", numberOfStrikes}});
}

void AnayliticManager::ReportScreenVisit(const std::string& screenName) {
    AnalyticsSink::SendScreenVisit(screenName);
}

void AnayliticManager::ReportSocialShare(const std::string& levelName) {
    // The hole is in both the event name and the parameters.
    AnalyticsSink::SendCustomEvent("social_share" + levelName, Params{{"levelName", levelName}});
}

void AnayliticManager::ReportAchievementUnlocked(const std::string& achievementName) {
    AnalyticsSink::SendCustomEvent("achievement_unlocked", Params{{"achievementName", achievementName}});
}

void AnayliticManager::ReportGameFinished(int time) {
    AnalyticsSink::SendCustomEvent("game_finished", Params{{"time", time}});
}

void AnayliticManager::ReportGameProgresReset(int score, int numberOflevels) {
    AnalyticsSink::SendCustomEvent("game_reset", Params{{"score", score}, {"numberLevels", numberOflevels}});
}

void AnayliticManager::ReportGameStart(int score, const std::string& language, bool radio) {
    AnalyticsSink::SendCustomEvent("game_start",
                                   Params{{"score", score}, {"language", language}, {"radio", radio}});
}

// SceneSwitcher calls this on pause and on resume, so `leave` tells the two apart.
void AnayliticManager::ReportGameLeave(bool leave, int time) {
    AnalyticsSink::SendCustomEvent("game_start", Params{{"time", time}, {"leave", leave}});
}
