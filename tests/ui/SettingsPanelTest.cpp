// The settings as the testbed builds them: who gets a touch, the high-score
// rows and total, and what a progress reset forgets and keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "UiBaseFixture.h"
#include "localization/LocalizationManager.h"
#include "audio/Radio.h"
#include "audio/RadioButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "support/TempDataDir.h"
#include "ui/settings/HighScoreListElement.h"
#include "ui/settings/OptionsPanel.h"
#include "ui/settings/ResetPanel.h"
#include "ui/settings/SettingsHighScore.h"
#include "ui/settings/SettingsHorizontalScroll.h"
#include "ui/settings/SettingsPanel.h"
#include "ui/settings/SettingsVerticalScroll.h"

using namespace platform;

namespace {

// Positions of the pages in settingsElements, also passed to SnapToElementInstant. The casts to
// OptionsPanel and SettingsHighScore below rely on this order.
constexpr int kOptions = 0, kScores = 2;

// Opens the settings scene on demand and drives its panel with finger moves. ShowPage,
// ScoresColumn and Drag reach through panel, so Open has to have succeeded first.
class SettingsTest : public UiBase {
protected:
    void SetUp() override {
        UiBase::SetUp();
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("testbeds/TestSettings", &error)) << error;
        panel = SettingsPanel::instance.get();
        ASSERT_TRUE(panel);
        Run(0.1f);
    }
    void ShowPage(int page) {
        panel->horizontalScroll->SnapToElementInstant(page);
        ui.Frame();
    }
    SettingsVerticalScroll* ScoresColumn() {
        return dynamic_cast<SettingsHighScore*>(panel->settingsElements[kScores].get())->verticalScroll.get();
    }
    // A drag from `from`, `length` pixels at `degrees`, in six moves; the
    // routing state after each move.
    std::vector<SettingsPanel::State> Drag(Vector2 from, float degrees, float length) {
        const float rad = degrees * 3.14159265f / 180.0f;
        std::vector<SettingsPanel::State> states;
        ui.Down(from);
        for (int i = 1; i <= 6; ++i) {
            // The finger moves in equal sixths: a length of 300 gives stops at 50, 100 and so on
            // up to 300, a length of 6 goes one pixel at a time.
            const float k = length * static_cast<float>(i) / 6.0f;
            ui.MoveTo({from.x + k * std::cos(rad), from.y + k * std::sin(rad)});
            states.push_back(panel->currentState);
        }
        // Read while the finger is still down, so it measures how far the column followed the
        // finger, without the glide after the lift.
        columnYBeforeLift = ScoresColumn()->contentY();
        ui.Up({from.x + length * std::cos(rad), from.y + length * std::sin(rad)});
        return states;
    }

    TempDataDir data;
    SettingsPanel* panel = nullptr;
    float columnYBeforeLift = 0.0f;
};

TEST(SettingsRouting, OnlyAMoveStrictlyBetweenTwentyAndOneHundredSixtyDegreesIsVertical) {
    // The sign of the angle does not count, so -90 is as vertical as 90. The limits belong to the
    // horizontal side: 20 and 160 are false, while 20.5 and 159.5 are true.
    struct Case {
        float degrees;
        bool vertical;
    } cases[] = {{45.0f, true}, {90.0f, true}, {135.0f, true}, {-90.0f, true}, {10.0f, false},
                 {20.0f, false}, {160.0f, false}, {170.0f, false}, {180.0f, false}, {0.0f, false},
                 {20.5f, true}, {159.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Worked out in double and narrowed at the end to keep the rounding small, since 20 and
        // 160 lie right on the limits.
        const double rad = c.degrees * 3.14159265358979 / 180.0;
        const Vector2 moved{static_cast<float>(100.0 * std::cos(rad)), static_cast<float>(100.0 * std::sin(rad))};
        EXPECT_EQ(SettingsPanel::IsVerticalMove(moved), c.vertical);
    }
}

TEST_F(SettingsTest, EachTouchGoesToTheRowOrToThePagesColumn) {
    using S = SettingsPanel::State;
    // One drag, with the state expected after the first sixth of it and after the last. At 190
    // degrees the finger goes left and slightly down, which equals -170 and is horizontal. At 80
    // degrees the angle alone would be vertical, but the page has no column, so the row gets the
    // touch. The tap of 6 pixels is too short to be routed at all.
    struct Case {
        const char* what;
        int page;
        Vector2 from;
        float degrees;
        float length;
        S afterFirstMove;
        S decided;
        int rowMoves;  // 1 yes, 0 no, -1 either
        bool columnMoves;
        // The last case starts at y = 150 and ends at 990. A column that let go at the page's edge
        // at 860 could follow 710 pixels at most, so 780 shows that it kept the finger. The
        // default of 0 lets the check hold for the other cases.
        float columnFollows = 0.0f;  // how far the column has come with the finger at least
    } cases[] = {
        {"45 degrees on the high scores", kScores, {960, 300}, 45.0f, 300.0f, S::VERTICAL, S::VERTICAL, 0, true},
        {"10 degrees on the high scores", kScores, {960, 300}, 190.0f, 300.0f, S::HORIZONTAL, S::HORIZONTAL, 1,
         false},
        {"a page without a column, below the threshold", kOptions, {960, 300}, 80.0f, 30.0f, S::HORIZONTAL,
         S::HORIZONTAL, -1, false},
        {"a short tap on the high scores", kScores, {960, 300}, 60.0f, 6.0f, S::IDLE, S::IDLE, 0, false},
        // The page stands below y = 860: the column keeps the finger past its edge.
        {"a finger that leaves the page upwards", kScores, {960, 150}, 90.0f, 840.0f, S::VERTICAL, S::VERTICAL, 0,
         true, 780.0f},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPage(c.page);
        Run(4.0f);  // the last drag's glide has ended
        // Row and column have to be at rest here, because their positions are compared exactly
        // before and after the drag.
        const float rowBefore = panel->horizontalScroll->contentX();
        const float columnBefore = ScoresColumn()->contentY();
        const auto states = Drag(c.from, c.degrees, c.length);
        EXPECT_EQ(states.front(), c.afterFirstMove);
        EXPECT_EQ(states.back(), c.decided);
        EXPECT_EQ(panel->currentState, S::IDLE) << "a lifted finger ends the routing";
        if (c.rowMoves >= 0)
            EXPECT_EQ(panel->horizontalScroll->contentX() != rowBefore, c.rowMoves == 1);
        EXPECT_EQ(ScoresColumn()->contentY() != columnBefore, c.columnMoves);
        EXPECT_GE(std::fabs(columnYBeforeLift - columnBefore), c.columnFollows);
    }
}

TEST_F(SettingsTest, TheRadioSwitchTurnsTheRadioOnAndOffWhereThereIsReception) {
    // With reception a press flips the radio; without it the choice stays as it was, so after
    // equals radioOn.
    struct Case {
        const char* what;
        bool radioOn;
        bool reception;
        bool after;  // the radio's choice, and the switch, after one press
    } cases[] = {
        {"on, switched off", true, true, false},
        {"off, switched on", false, true, true},
        {"on without reception", true, false, true},
        {"off without reception", false, false, false},
    };
    Open();
    Radio* radio = Radio::instance.get();
    ASSERT_TRUE(radio);
    auto* options = dynamic_cast<OptionsPanel*>(panel->settingsElements[kOptions].get());
    ASSERT_TRUE(options && options->radioSwitch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        radio->SetRadioEnabled(c.radioOn);
        if (c.reception)
            radio->StartWithInterfirence();
        else
            radio->StopWithInterfirence();
        // Switching the page off and on gives it the chance to take over the state just set on the
        // radio, which the next check relies on.
        options->gameObject()->SetActive(false);
        options->gameObject()->SetActive(true);
        EXPECT_EQ(options->radioSwitch->currentState == RadioButton::State::ON, c.radioOn);
        options->radioSwitch->SwitchState();
        // The choice has to agree in three places: the radio, the stored preference and the
        // switch.
        EXPECT_EQ(radio->RadioEnabled(), c.after);
        EXPECT_EQ(GamePrefManager::IsRadioOn(), c.after);
        EXPECT_EQ(options->radioSwitch->currentState == RadioButton::State::ON, c.after);
    }
}

TEST_F(SettingsTest, TheIndicatorReadsZeroForARowNoWiderThanItsWindow) {
    Open();
    // The row is as wide as its window, so there is no distance to scroll. A position taken as a
    // share of that distance would divide by zero, and a NaN would fail the comparison with 0.
    panel->horizontalScroll->content->SetSizeDelta({panel->horizontalScroll->windowWidth(), 100.0f});
    EXPECT_EQ(panel->IndicatorPosition(), 0.0f);
}

TEST_F(SettingsTest, RowsShowScoreParAndResultAndTheTotalSumsThePlayedHoles) {
    // A score of 0 means unplayed: the score stays blank and the points show a dash. Otherwise the
    // points are score minus par, with a plus sign above par: 5 - 4 gives +1, 4 - 4 gives 0 and 2
    // - 3 gives -1.
    struct Row {
        int score;
        int par;
        const char* shownScore;
        const char* points;
    } rows[] = {{5, 4, "5", "+1"}, {0, 4, "", "-"}, {4, 4, "4", "0"}, {2, 3, "2", "-1"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score);
        SceneListItem level;
        level.fileName = "HoleX";
        level.pair = r.par;
        PlayerPrefs::SetInt(GamePrefManager::SCENE_SCORE_PREFIX + "HoleX", r.score);
        auto* row = GameObject::Create("Row")->AddComponent<HighScoreListElement>();
        row->levelIndex = ui.MakeRect(canvas, "i", {}, {})->gameObject()->AddComponent<Text>();
        row->levelScore = ui.MakeRect(canvas, "s", {}, {})->gameObject()->AddComponent<Text>();
        row->levelPair = ui.MakeRect(canvas, "p", {}, {})->gameObject()->AddComponent<Text>();
        row->levelPoints = ui.MakeRect(canvas, "r", {}, {})->gameObject()->AddComponent<Text>();
        row->SetUp(0, level);
        EXPECT_EQ(row->levelIndex->text, "01");
        EXPECT_EQ(row->levelScore->text, r.shownScore);
        EXPECT_EQ(row->levelPair->text, std::to_string(r.par));
        EXPECT_EQ(row->levelPoints->text, r.points);
    }

    // A total is the sum of score minus par over the played holes: (1 - 2) + (2 - 3) + (2 - 3) =
    // -3. In the last case the third hole is unplayed; counted as 0 - 3 it would pull the total
    // down to -3.
    struct Total {
        std::vector<int> scores;  // per shipped hole, in list order; 0 = unplayed
        const char* text;
    } totals[] = {
        {{}, "Total   0"},
        {{1, 2, 2}, "Total   -3"},      // pars 2, 3, 3
        {{3, 3, 4}, "Total   +2"},
        {{2, 3, 0, 2}, "Total   0"},    // an unplayed hole counts nothing
    };
    Open();
    auto* page = dynamic_cast<SettingsHighScore*>(panel->settingsElements[kScores].get());
    const auto& levels = SceneSwitcher::instance->GetSceneListItems();
    ASSERT_EQ(page->scoreEleemnts.size(), levels.size());
    for (const Total& t : totals) {
        SCOPED_TRACE(t.text);
        // Holes past the end of the case's list are set to 0, so no score of an earlier case is
        // left in the sum.
        for (size_t i = 0; i < levels.size(); ++i)
            PlayerPrefs::SetInt(GamePrefManager::SCENE_SCORE_PREFIX + levels[i].fileName,
                                i < t.scores.size() ? t.scores[i] : 0);
        page->gameObject()->SetActive(false);
        page->gameObject()->SetActive(true);
        EXPECT_EQ(page->totalScore->text, t.text);
    }
    // Depends on the last total above, which leaves the second hole at 3 strokes for a par of 3.
    EXPECT_EQ(page->scoreEleemnts[1]->Texts(), (nlohmann::json{"02", "Ash Dunes", "3", "3", "0"}));
}

TEST_F(SettingsTest, AResetForgetsTheProgressAndKeepsTheSettings) {
    Open();
    const std::string p = "V01com.quillonstudio.cinderfairway.";
    GamePrefManager::SetSceneScore("Hole01", 3);  // par 2
    GamePrefManager::SetSceneScore("Hole02", 2);  // par 3
    GamePrefManager::SetLastPlayedLevel(2);
    GamePrefManager::SetSoundVol(0.4f);
    GamePrefManager::SetRadioVol(0.2f);
    GamePrefManager::SetCurrentLanguage("German");
    GamePrefManager::SetShouldPlayIntro(false);
    GamePrefManager::setICloudEnabled(false);
    GamePrefManager::SetScoreForRateUs(4);

    auto* reset = FindObjectOfType<ResetPanel>(true);
    ASSERT_TRUE(reset);
    reset->ShowResetPanel();
    EXPECT_FALSE(reset->syncTextWarning->gameObject()->activeSelf()) << "cloud sync is off: no warning";
    EXPECT_FALSE(panel->enabled()) << "the pages take no touches under the question";
    reset->ResetProgress();

    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole01"), 0);
    EXPECT_EQ(GamePrefManager::GetSceneScore("Hole02"), 0);
    // Asks for the key itself, because a getter could not tell a removed value from a default.
    EXPECT_FALSE(PlayerPrefs::HasKey(p + "LAST_PLAYED_LEVEL"));
    EXPECT_FLOAT_EQ(GamePrefManager::GetSoundVol(), 0.4f);
    EXPECT_FLOAT_EQ(GamePrefManager::GetRadioVol(), 0.2f);
    EXPECT_EQ(GamePrefManager::GetCurrentLanguage(), "German");
    EXPECT_FALSE(GamePrefManager::GetShouldPlayIntro());
    EXPECT_FALSE(GamePrefManager::iCloudEnabled());
    EXPECT_EQ(GamePrefManager::GetScoreForRateUs(), 4);

    std::ifstream in(data.path + "/data/analytics.jsonl");
    std::string line, resetLine;
    // Later matches replace earlier ones, so the last reset event in the file is the one examined.
    while (std::getline(in, line))
        if (line.find("\"game_reset\"") != std::string::npos)
            resetLine = line;
    // Parsing an empty line would throw, so a missing event stops the test here.
    ASSERT_FALSE(resetLine.empty());
    const auto event = nlohmann::json::parse(resetLine);
    EXPECT_EQ(event["parameters"]["score"], 0);  // (3 - 2) + (2 - 3)
    // The event has to be worked out before the scores are removed; afterwards the number of
    // levels would be 0 instead of 2.
    EXPECT_EQ(event["parameters"]["numberLevels"], 2);
}

}  // namespace
