#pragma once

#include "input/GuideTarget.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class InstructionsPanel;
class TheBall;

// The first hole's tutorial guide: turns the gesture machine's and the
// ball's news into progress on the instructions panel, and shows the extra
// hint once when the ball first comes to rest.
class GuideController : public platform::Behaviour, public com::quillonstudio::input::GuideTarget {
    CF_COMPONENT(GuideController)
public:
    enum class InstructionStep : int32_t { SHOTPRESS = 0, SHOTDRAG = 1 };

    // Seconds the extra hint stays up by itself.
    static constexpr float EXTRA_STEP_TIME = 5.0f;

    platform::Ref<InstructionsPanel> instructions;
    platform::Ref<TheBall> ball;
    bool taskSkip = false;

    // The ball's first stop in this load: the in-hole interface shows its
    // open-menu button only from now on (the guide tells the live interface
    // itself; this is for whoever else listens).
    platform::Event<> cameraPanFinishedGuide;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

    void CompletePressDown() override;
    bool isShotBlocked() override { return false; }
    void CancelTouch() override;
    void ShouldLoadGuide() override;

    void CompleteAim();
    void showExtraTask();
    void HideExtraStep();

private:
    bool TutorialRuns() const;
    platform::Routine HideExtraStepLater();
    void TellInput(GuideTarget* guide);
};
