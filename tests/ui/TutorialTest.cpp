/*
 * Checks the hints of the first level by sending the signals that drive them: a level load, the
 * guide's touch calls and the ball's shot and stop callbacks. The panel turns these into a current
 * task and into opacities of the hints and of the layer that holds them. After a load of the first
 * level ShouldLoadGuide opens task 0, a press leads to task 1 and a shot from there ends the
 * tutorial. SceneSwitcher::levels is static, so the fixture replaces it for a test and puts it
 * back afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "hole/common/TheBall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/SceneSwitcher.h"
#include "support/LogCapture.h"
#include "ui/GuideController.h"
#include "ui/InstructionPulseStep.h"
#include "ui/InstructionStep.h"
#include "ui/InstructionsPanel.h"
#include "ui/UiBaseFixture.h"

using namespace platform;

namespace {

// A hint that counts its attention rounds.
class CountingStep : public InstructionStep {
public:
    void RepeatAnim() override { ++rounds; }
    int rounds = 0;
};

// Builds a small interface by hand: the panel holds a layer, and the layer holds three hints and
// the skip control. The raw pointers do not own their objects and are good until Rebuild destroys
// these.
class TutorialTest : public UiBase {
protected:
    void SetUp() override {
        UiBase::SetUp();
        savedLevels = SceneSwitcher::levels;
        SceneSwitcher::levels = {"Hole01", "Hole02"};
        Build();
    }
    void TearDown() override {
        SceneSwitcher::levels = savedLevels;
        UiBase::TearDown();
    }
    // A fresh panel with its hints, a ball and the guide.
    void Build() {
        RectTransform* area = ui.MakeRect(canvas, "Instructions", {}, {1920, 1080});
        RectTransform* layer = ui.MakeRect(area, "Ingame", {}, {1920, 1080});
        CanvasGroup* layerGroup = layer->gameObject()->AddComponent<CanvasGroup>();
        for (const char* name : {"Press", "Drag", "Extra"})
            steps.push_back(MakeStep(layer, name));
        // Wired before it wakes, as a scene does.
        area->gameObject()->SetActive(false);
        panel = area->gameObject()->AddComponent<InstructionsPanel>();
        panel->ingameContent = layerGroup;
        // Press and Drag are tasks 0 and 1; the extra hint is kept apart because it follows the
        // ball's stop, not the tasks.
        panel->ingameSteps = {steps[0], steps[1]};
        panel->extraStep = steps[2];
        panel->skipControl = ui.MakeRect(layer, "Skip", {}, {200, 80})->gameObject()->AddComponent<CanvasGroup>();
        area->gameObject()->SetActive(true);
        ball = GameObject::Create("Ball")->AddComponent<TheBall>();
        guide = GameObject::Create("Guide")->AddComponent<GuideController>();
        guide->cameraPanFinishedGuide.Add([this] { ++menuButtonShown; });
        ui.Frame();
    }
    void Rebuild() {
        // DestroyImmediate rather than Destroy: an old panel or guide still alive could answer the
        // next level load as well. The old hints hang below the panel and go with it, so their
        // pointers have to be cleared before Build fills the list and takes entries 0 to 2.
        for (GameObject* go : {panel->gameObject(), ball->gameObject(), guide->gameObject()})
            DestroyImmediate(go);
        steps.clear();
        menuButtonShown = 0;
        Build();
    }
    InstructionStep* MakeStep(RectTransform* parent, const char* name) {
        RectTransform* rect = ui.MakeRect(parent, name, {}, {600, 120});
        InstructionStep* step = rect->gameObject()->AddComponent<InstructionStep>();
        // Half of the 0.6 s that a script runs by default after an act, so a fade is over before
        // the next act.
        step->fadeTime = 0.3f;
        step->fadeContent = rect->gameObject()->AddComponent<CanvasGroup>();
        step->SetAlphaInstant(0.0f);
        return step;
    }

    std::vector<std::string> savedLevels;
    std::vector<InstructionStep*> steps;
    InstructionsPanel* panel = nullptr;
    TheBall* ball = nullptr;
    GuideController* guide = nullptr;
    int menuButtonShown = 0;
};

enum class Act { LoadFirst, LoadOther, Enable, Press, Cancel, Shot, Stop, Skip, Wait };

struct Do {
    Act act;
    float seconds = 0.6f;  // frames run after the act
};

// No opacity is negative, so this value cannot be mistaken for an expected one.
constexpr float kAny = -1.0f;

TEST_F(TutorialTest, TasksFollowThePlayerAndOnlyTheirOwnHintsChange) {
    // A script and the state it has to end in. Task -1 stands for no task, outside the first level
    // or after a shot has finished the tutorial, while a skip leaves 2.
    struct Case {
        const char* name;
        std::vector<Do> script;
        int task;
        bool finished;
        float press, drag, extra, layer;  // opacities at the end (kAny: not checked)
        int menuButtonShown;
    };
    // After a skip the layer hides the hints, so a hint may keep its own opacity: the drag hint
    // can stand at 1 under a layer at 0. The extra hint stays 5 s and needs 0.3 s to fade, hence
    // the run of 5.6 s; the layer goes with it, although task 0 is still current.
    const Case cases[] = {
        {"outside the first level nothing shows", {{Act::LoadOther}, {Act::Enable}}, -1, true, 0, 0, 0, 0, 0},
        {"the first level opens on the press hint", {{Act::LoadFirst}, {Act::Enable}}, 0, false, 1, 0, 0, 1, 0},
        {"a press moves on and keeps the press hint", {{Act::LoadFirst}, {Act::Enable}, {Act::Press}},
         1, false, 1, 1, 0, 1, 0},
        {"a shot after the press finishes", {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Shot}},
         -1, true, 0, 0, 0, kAny, 0},
        {"a cancel in task 1 returns to task 0",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Cancel}}, 0, false, 1, 0, 0, 1, 0},
        {"a cancel in task 0 stays", {{Act::LoadFirst}, {Act::Enable}, {Act::Cancel}}, 0, false, 1, 0, 0, 1, 0},
        {"a shot while task 0 is current is ignored", {{Act::LoadFirst}, {Act::Enable}, {Act::Shot}},
         0, false, 1, 0, 0, 1, 0},
        {"a skip before the hints came touches no hint", {{Act::LoadFirst}, {Act::Skip}, {Act::Enable}},
         2, true, 0, 0, 0, 0, 0},
        {"a skip after the press", {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Skip}},
         2, true, kAny, kAny, 0, 0, 0},
        {"a cancel after a skip changes nothing",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Skip}, {Act::Cancel}, {Act::Press}},
         2, true, kAny, 1, 0, 0, 0},
        {"the extra hint comes at the first stop", {{Act::LoadFirst}, {Act::Enable}, {Act::Stop}},
         0, false, 1, 0, 1, 1, 1},
        {"the extra hint goes by itself after 5 s", {{Act::LoadFirst}, {Act::Enable}, {Act::Stop, 5.6f}},
         0, false, kAny, kAny, 0, 0, 1},
        {"the extra hint comes once per load",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Stop, 6.0f}, {Act::Stop}}, 0, false, kAny, kAny, 0, 0, 1},
        {"more strokes after the end show nothing",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Shot}, {Act::Enable}, {Act::Press}},
         -1, true, 0, 0, 0, kAny, 0},
        {"replaying the first level shows the hints again",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Shot}, {Act::LoadFirst}, {Act::Enable}},
         0, false, 1, 0, 0, 1, 0},
        {"enabling input again starts over at task 0",
         {{Act::LoadFirst}, {Act::Enable}, {Act::Press}, {Act::Enable}}, 0, false, 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, because a finished tutorial or an extra hint already shown
        // would carry over into the next script.
        Rebuild();
        for (const Do& d : c.script) {
            switch (d.act) {
                case Act::LoadFirst: SceneManager::sceneLoaded().Invoke("Hole01"); break;
                case Act::LoadOther: SceneManager::sceneLoaded().Invoke("Hole02"); break;
                case Act::Enable: guide->ShouldLoadGuide(); break;
                case Act::Press: guide->CompletePressDown(); break;
                case Act::Cancel: guide->CancelTouch(); break;
                case Act::Shot: ball->onShotCallback.Invoke(); break;
                case Act::Stop: ball->onStopCallback.Invoke(); break;
                case Act::Skip: panel->SkipTasks(); break;
                case Act::Wait: break;
            }
            Run(d.seconds);
        }
        EXPECT_EQ(panel->currentTask, c.task);
        EXPECT_EQ(panel->tutorialFinished, c.finished);
        const float expected[] = {c.press, c.drag, c.extra};
        for (int i = 0; i < 3; ++i) {
            if (expected[i] != kAny) {
                EXPECT_FLOAT_EQ(steps[static_cast<size_t>(i)]->alpha(), expected[i]) << "hint " << i;
            }
        }
        if (c.layer != kAny) {
            EXPECT_FLOAT_EQ(panel->layerAlpha(), c.layer);
        }
        // Depends on the end of the tutorial, not on the opacity: once the extra hint has gone,
        // the layer is at 0 and still interactable.
        EXPECT_EQ(panel->ingameContent->interactable, !c.finished);
        EXPECT_EQ(panel->skipControl->interactable, !c.finished && c.task >= 0) << "skip only while taught";
        EXPECT_EQ(menuButtonShown, c.menuButtonShown);
        EXPECT_FALSE(guide->isShotBlocked());
    }
}

TEST_F(TutorialTest, SkippingLogsAndMarksTheGuide) {
    // Captures from the debug level up and has to exist before SkipTasks writes its line.
    testsupport::LogCapture log(QuillonStudio::Debug::LogLevel::Debug);
    SceneManager::sceneLoaded().Invoke("Hole01");
    guide->ShouldLoadGuide();
    panel->SkipTasks();
    EXPECT_TRUE(guide->taskSkip);
    EXPECT_TRUE(log.Contains("SkipTasks"));
}

TEST_F(TutorialTest, LeavingTheHoleHidesTheHints) {
    SceneManager::sceneLoaded().Invoke("Hole01");
    guide->ShouldLoadGuide();
    guide->CompletePressDown();
    Run(1.0f);
    platform::Destroy(guide->gameObject());
    ui.Frame();
    // One frame is too short for the 0.3 s fade, so the hints have to be hidden at once.
    EXPECT_EQ(steps[0]->alpha(), 0.0f);
    EXPECT_EQ(steps[1]->alpha(), 0.0f);
    EXPECT_EQ(panel->layerAlpha(), 0.0f);
    // The ball outlives the guide; a callback left behind would call into a destroyed object.
    EXPECT_EQ(ball->onShotCallback.Count(), 0u) << "the guide leaves the ball's callbacks";
}

TEST_F(TutorialTest, TheAttentionLoopRunsAtMostOncePerFrameAndStopsWhenCompleted) {
    RectTransform* rect = ui.MakeRect(canvas, "Hint", {}, {600, 120});
    CountingStep* step = rect->gameObject()->AddComponent<CountingStep>();
    step->fadeTime = 0.0f;
    // With no interval and no fade, a loop that did not wait for the next frame would never end.
    // Ten frames allow at most eleven rounds, counting one from ShowTask itself.
    step->repeatInterval = 0.0f;
    step->ShowTask();
    for (int i = 0; i < 10; ++i)
        ui.Frame();
    EXPECT_GE(step->rounds, 5);
    EXPECT_LE(step->rounds, 11);
    int before = step->rounds;
    step->CompleteTask(nullptr);
    // Half a second would bring about 30 more rounds if the loop still ran.
    Run(0.5f);
    EXPECT_EQ(step->rounds, before);
}

TEST_F(TutorialTest, ThePulseSwellsEachRoundAndSettlesWhenCompleted) {
    RectTransform* rect = ui.MakeRect(canvas, "Hint", {}, {600, 120});
    RectTransform* ring = ui.MakeRect(rect, "Ring", {}, {100, 100});
    InstructionPulseStep* step = rect->gameObject()->AddComponent<InstructionPulseStep>();
    step->fadeTime = 0.0f;
    step->repeatInterval = 1.0f;
    step->pulseTarget = ring;
    step->ShowTask();
    float largest = 1.0f;
    // 60 frames cover one interval of 1 s. The size is sampled once a frame and can miss the exact
    // peak, hence the tolerance of 0.02.
    for (int i = 0; i < 60; ++i) {
        ui.Frame();
        largest = std::max(largest, ring->transform()->localScale().x);
    }
    EXPECT_NEAR(largest, 1.0f + step->pulseScale, 0.02f);
    step->CompleteTask(nullptr);
    Run(2.0f);
    // Compared exactly: the ring has to return to its starting scale, not stop near it.
    EXPECT_EQ(ring->transform()->localScale().x, 1.0f);
}

}  // namespace
