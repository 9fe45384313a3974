/*
 * Steps the player through a list of hints held in one fading layer. A scene load only decides
 * whether the layer can be touched and whether the tutorial counts as finished; ShowTasks starts
 * the sequence, CompletedTask moves it on, ResetCurrentTask steps it back, and FinishTasks or
 * SkipTasks ends it. The state sits in currentTask: -1 before a start and after a normal finish, 0
 * to numberOfTasks - 1 while a hint is taught, and numberOfTasks after a skip. The extra hint runs
 * beside this sequence and leaves that index alone.
 */
#include "ui/InstructionsPanel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiActions.h"
#include "progression/SceneSwitcher.h"
#include "ui/InGameGui.h"
#include "ui/InstructionStep.h"
#include "ui/MainMenu.h"

using platform::SceneManager;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(InstructionsPanel);
CF_UI_ACTION(InstructionsPanel, SkipTasks);
CF_UI_ACTION(InstructionsPanel, Close);

void InstructionsPanel::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("ingameContent", ingameContent);
    f.Field("ingameSteps", ingameSteps);
    f.Field("extraStep", extraStep);
    f.Field("skipControl", skipControl);
}

void InstructionsPanel::Awake() {
    currentTask = -1;
    numberOfTasks = static_cast<int>(ingameSteps.size());
    SceneManager::sceneLoaded().Add(this, &InstructionsPanel::OnSceneLoaded);
    if (ingameContent)
        ingameContent->alpha = 0.0f;
    ShowSkipControl(false);
    // A panel that arrives with its scene has missed that scene's load.
    ApplySceneRule(SceneManager::GetActiveSceneName());
}

void InstructionsPanel::OnDestroy() {
    SceneManager::sceneLoaded().RemoveOwner(this);
}

void InstructionsPanel::OnSceneLoaded(const std::string& scene) {
    ApplySceneRule(scene);
}

void InstructionsPanel::ApplySceneRule(const std::string& scene) {
    const auto& levels = SceneSwitcher::levels;
    // The first entry of the level list is the tutorial hole. With an empty list no scene matches,
    // so the tutorial counts as finished everywhere.
    bool firstLevel = !levels.empty() && scene == levels.front();
    tutorialFinished = !firstLevel;
    SetLayerTouchable(firstLevel);
}

// Gives null for an index outside the tasks or the list, and for an unassigned slot.
InstructionStep* InstructionsPanel::Step(int n) const {
    if (!ValidTask(n) || n >= static_cast<int>(ingameSteps.size()))
        return nullptr;
    return ingameSteps[static_cast<size_t>(n)].get();
}

void InstructionsPanel::SetLayerTouchable(bool touchable) {
    if (!ingameContent)
        return;
    ingameContent->interactable = touchable;
    ingameContent->blocksRaycasts = touchable;
}

void InstructionsPanel::FadeLayer(float from, float to) {
    // The previous fade is stopped first, so that two fades do not write the layer's opacity at
    // once. On an inactive object the fade is skipped and the opacity jumps to its end value.
    if (layerFade_)
        StopCoroutine(layerFade_);
    layerFade_ = {};
    if (!gameObject()->activeInHierarchy()) {
        if (ingameContent)
            ingameContent->alpha = to;
        return;
    }
    layerFade_ = StartCoroutine(FadeInElement(ingameContent, from, to, LAYER_FADE_TIME, nullptr));
}

void InstructionsPanel::ShowSkipControl(bool shown) {
    if (!skipControl)
        return;
    skipControl->alpha = shown ? 1.0f : 0.0f;
    skipControl->interactable = shown;
    skipControl->blocksRaycasts = shown;
}

float InstructionsPanel::layerAlpha() const {
    return ingameContent ? ingameContent->alpha : 0.0f;
}

void InstructionsPanel::ShowTasks(Callback skip) {
    SetLayerTouchable(true);
    skipCallback = std::move(skip);
    currentTask = 0;
    for (auto& step : ingameSteps)
        if (step) {
            // Clears what an earlier run left behind. Completing comes before zeroing the opacity,
            // since it stops a fade that would overwrite the zero.
            step->CompleteTask(nullptr);
            step->SetAlphaInstant(0.0f);
        }
    if (InstructionStep* first = Step(0))
        first->ShowTask();
    ShowSkipControl(true);
    FadeLayer(0.0f, 1.0f);
}

void InstructionsPanel::CompletedTask(int n) {
    if (n != currentTask || !ValidTask(n))
        return;
    // With two tasks, finishing task 0 shows the next hint and finishing task 1 ends the tutorial.
    // A second report of task 0 no longer matches currentTask and is dropped above.
    if (n < numberOfTasks - 1) {
        ShowNextTask();
        return;
    }
    FinishTasks();
}

void InstructionsPanel::ShowNextTask() {
    if (currentTask < 0 || currentTask >= numberOfTasks - 1)
        return;
    // The base CompleteTask runs this callback before it returns, so currentTask has already
    // advanced afterwards. The completed hint is not hidden and stays on screen beside the next
    // one.
    Step(currentTask)->CompleteTask([this] {
        ++currentTask;
        if (InstructionStep* next = Step(currentTask))
            next->ShowTask();
    });
}

void InstructionsPanel::FinishTasks() {
    // Completed hints were left visible, so every hint is faded out here, not just the current
    // one. The layer's own opacity is not touched.
    for (auto& step : ingameSteps)
        if (step)
            step->HideTask();
    tutorialFinished = true;
    SetLayerTouchable(false);
    ShowSkipControl(false);
    currentTask = -1;
}

void InstructionsPanel::ResetCurrentTask() {
    // Only a running tutorial steps back, and only from a task it shows: a
    // cancel after a skip or before the hints came has nothing to undo.
    if (tutorialFinished || currentTask <= 0 || currentTask >= numberOfTasks)
        return;
    InstructionStep* current = Step(currentTask);
    // CompleteTask must come before HideTask: it stops the step's coroutines and would cut off a
    // fade-out already begun. Stepping from task 1 to 0 needs no new show, as hint 0 was never
    // hidden.
    current->CompleteTask(nullptr);
    current->HideTask();
    --currentTask;
}

void InstructionsPanel::ShowExtraStep() {
    if (extraStep)
        extraStep->ShowTask();
}

void InstructionsPanel::HideExtraStep() {
    if (!gameObject()->activeInHierarchy())
        return;
    if (extraStep) {
        extraStep->CompleteTask(nullptr);
        extraStep->HideTask();
    }
    // Starts from the layer's present opacity, so a layer caught halfway through a fade does not
    // jump.
    FadeLayer(layerAlpha(), 0.0f);
}

void InstructionsPanel::SkipTasks() {
    tutorialFinished = true;
    SetLayerTouchable(false);
    ShowSkipControl(false);
    FadeLayer(1.0f, 0.0f);
    // The current step has to be looked up before the index moves past the end, where Step returns
    // null.
    if (InstructionStep* current = Step(currentTask))
        current->CompleteTask(nullptr);
    // An index equal to numberOfTasks is no valid task, so later progress reports and step-backs
    // are ignored.
    currentTask = numberOfTasks;
    if (skipCallback)
        skipCallback();
}

void InstructionsPanel::HideTasks() {
    if (layerFade_)
        StopCoroutine(layerFade_);
    layerFade_ = {};
    // A hint still fading in would write its opacity back.
    for (auto& step : ingameSteps)
        if (step) {
            step->CompleteTask(nullptr);
            step->SetAlphaInstant(0.0f);
        }
    if (ingameContent)
        ingameContent->alpha = 0.0f;
    ShowSkipControl(false);
}

void InstructionsPanel::FadeOutContent(Callback callback) {
    // The hints vanish at once; only the page itself fades.
    HideTasks();
    FadePanel::FadeOutContent(std::move(callback));
}

void InstructionsPanel::Close() {
    // In the menu scene the page belongs to the main menu; over a hole it was
    // opened from the in-hole menu and gives that back.
    MainMenu* menu = MainMenu::instance.get();
    if (menu && SceneManager::GetActiveSceneName() == MainMenu::MENU_SCENE) {
        menu->FadeInMain();
        return;
    }
    FadeOutContent(nullptr);
    if (InGameGui::instance)
        InGameGui::instance->EnableFullScreenScroll();
}

bool InstructionsPanel::pageOpen() const {
    return fadeContent && fadeContent->gameObject()->activeInHierarchy();
}

void InstructionsPanel::Report(nlohmann::json& state) const {
    nlohmann::json hints = nlohmann::json::array();
    // An unassigned step is reported as 0, which keeps positions in the array equal to task
    // numbers.
    for (const auto& step : ingameSteps)
        hints.push_back(step ? step->alpha() : 0.0f);
    state["tutorial"] = {{"task", currentTask},
                         {"finished", tutorialFinished},
                         {"layerAlpha", layerAlpha()},
                         {"hints", hints},
                         {"extraHint", extraStep ? extraStep->alpha() : 0.0f}};
}
