#pragma once

#include <string>

// The game's play events, with their fixed event and parameter names, sent to
// the platform's analytics service. Stateless; the service's answer is never
// looked at.
class AnayliticManager {
public:
    // "level_end" + levelName, {"number_of_strikes"}: the ball is in the cup.
    static void ReportLevelEnd(const std::string& levelName, int numberOfStrikes);
    // The standard level-start event: a hole scene has loaded.
    static void ReportLevelStart(const std::string& levelName);
    // "level_restart" + levelName, {"number_of_strikes"}: strokes before the reset.
    static void ReportLevelReset(const std::string& levelName, int numberOfStrikes);
    // The standard screen-visit event ("menu_panel", "settings_panel", ...).
    static void ReportScreenVisit(const std::string& screenName);
    // "social_share" + levelName, {"levelName"}.
    static void ReportSocialShare(const std::string& levelName);
    // "achievement_unlocked", {"achievementName"}.
    static void ReportAchievementUnlocked(const std::string& achievementName);
    // "game_finished", {"time"}: whole seconds since start-up.
    static void ReportGameFinished(int time);
    // "game_reset", {"score", "numberLevels"}: computed before the progress is cleared.
    static void ReportGameProgresReset(int score, int numberOflevels);
    // "game_start", {"score", "language", "radio"}.
    static void ReportGameStart(int score, const std::string& language, bool radio);
    // "game_start", {"time", "leave"}: leave is true going to the background.
    static void ReportGameLeave(bool leave, int time);
};
