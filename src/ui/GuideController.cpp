/*
 * Passes events from the input side and the ball to the tutorial's instructions panel. Awake
 * registers the guide with the input manager, Start finds the panel and the ball and subscribes to
 * the ball's shot and stop, and OnDestroy undoes both. Task calls reach the panel only while
 * TutorialRuns holds, but the extra hint at the ball's first stop does not depend on it.
 */
#include "ui/GuideController.h"

#include "hole/common/TheBall.h"
#include "input/InputManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/log/Log.h"
#include "ui/InGameGui.h"
#include "ui/InstructionsPanel.h"

using com::quillonstudio::input::InputManager;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(GuideController);

void GuideController::Fields(platform::FieldVisitor& f) {
    f.Field("instructions", instructions);
    f.Field("ball", ball);
}

void GuideController::Awake() {
    // The gesture machine may enable input on its first frame; it must know
    // the guide by then.
    TellInput(this);
}

void GuideController::Start() {
    // The live interface's panel first: a second copy of the interface that
    // came with this scene is on its way out and must not be taught to.
    if (!instructions && InGameGui::instance)
        instructions = InGameGui::instance->instructions;
    if (!instructions)
        instructions = platform::FindObjectOfType<InstructionsPanel>();
    if (!ball)
        ball = platform::FindObjectOfType<TheBall>();
    // Start goes on without a panel, since the ball's first stop must still bring up the open-menu
    // button through showExtraTask.
    if (!instructions)
        Log::E("GuideController: there is no instructions panel, the tutorial stays hidden");
    if (!ball)
        return;
    ball->onShotCallback.Add(this, &GuideController::CompleteAim);
    ball->onStopCallback.Add(this, &GuideController::showExtraTask);
}

void GuideController::OnDestroy() {
    // The input manager was given a plain pointer to this object, so it has to be cleared before
    // the object goes.
    TellInput(nullptr);
    if (ball) {
        ball->onShotCallback.RemoveOwner(this);
        ball->onStopCallback.RemoveOwner(this);
    }
    if (instructions)
        instructions->HideTasks();
}

void GuideController::TellInput(GuideTarget* guide) {
    if (InputManager* input = platform::FindObjectOfType<InputManager>(true))
        input->SetGuide(guide);
}

bool GuideController::TutorialRuns() const {
    // Without a panel the tutorial counts as not running, which also spares the callers a null
    // test.
    return instructions && !instructions->tutorialFinished;
}

void GuideController::ShouldLoadGuide() {
    if (!TutorialRuns())
        return;
    instructions->ShowTasks([this] {
        Log::D("SkipTasks");
        taskSkip = true;
    });
}

void GuideController::CompletePressDown() {
    // The enum value is the task's number on the panel: 0 for the press, 1 for the drag.
    if (TutorialRuns())
        instructions->CompletedTask(static_cast<int>(InstructionStep::SHOTPRESS));
}

void GuideController::CompleteAim() {
    if (TutorialRuns())
        instructions->CompletedTask(static_cast<int>(InstructionStep::SHOTDRAG));
}

void GuideController::CancelTouch() {
    // A cancelled touch takes back only the current task's progress.
    if (TutorialRuns())
        instructions->ResetCurrentTask();
}

void GuideController::showExtraTask() {
    // Once per load of the hole.
    if (ball)
        ball->onStopCallback.Remove(this, &GuideController::showExtraTask);
    // Both notices go out before the panel test, so the menu button appears even when there is no
    // hint to show.
    cameraPanFinishedGuide.Invoke();
    if (InGameGui::instance)
        InGameGui::instance->CameraPanFinishedGuide();
    if (!instructions)
        return;
    instructions->ShowExtraStep();
    // The hint can also be hidden earlier: InGameGui::ShowMenu calls HideExtraStep itself.
    StartCoroutine(HideExtraStepLater());
}

platform::Routine GuideController::HideExtraStepLater() {
    co_await platform::WaitForSeconds(EXTRA_STEP_TIME);
    HideExtraStep();
}

void GuideController::HideExtraStep() {
    if (instructions)
        instructions->HideExtraStep();
}
