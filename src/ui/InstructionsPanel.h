#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reportable.h"
#include "ui/FadePanel.h"

class InstructionStep;

// The tutorial's hint layer (and the main menu's instructions page). In the
// first hole it shows the press hint, then the drag hint, checking them off
// as the guide reports progress; the tutorial runs on every load of that
// hole until its tasks are done or skipped.
class InstructionsPanel : public FadePanel, public platform::Reportable {
    CF_COMPONENT(InstructionsPanel)
public:
    // How long the hint layer takes to come and go.
    static constexpr float LAYER_FADE_TIME = 0.5f;

    bool tutorialFinished = true;
    platform::Ref<platform::CanvasGroup> ingameContent;
    std::vector<platform::Ref<InstructionStep>> ingameSteps;
    platform::Ref<InstructionStep> extraStep;
    // The skip control: up only while the tasks are taught.
    platform::Ref<platform::CanvasGroup> skipControl;
    int currentTask = -1;
    int numberOfTasks = 0;
    Callback skipCallback;

    void Awake() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;

    void ShowTasks(Callback skip);
    // Task `n` is done; anything but the current task is ignored.
    void CompletedTask(int n);
    // The player took a started shot back: back to the previous task.
    void ResetCurrentTask();
    void ShowExtraStep();
    void HideExtraStep();
    void SkipTasks();
    void HideTasks();
    void FadeOutContent(Callback callback) override;
    // The page's close button: back to the main menu's intro panel in the
    // menu scene, back to the in-hole menu over a hole.
    void Close();
    // The instructions page is out (or still fading out).
    bool pageOpen() const;

    float layerAlpha() const;

private:
    void OnSceneLoaded(const std::string& scene);
    void ApplySceneRule(const std::string& scene);
    bool ValidTask(int n) const { return n >= 0 && n < numberOfTasks; }
    InstructionStep* Step(int n) const;
    void ShowNextTask();
    void FinishTasks();
    void SetLayerTouchable(bool touchable);
    void ShowSkipControl(bool shown);
    void FadeLayer(float from, float to);

    platform::Coroutine layerFade_;
};
