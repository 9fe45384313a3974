#include "diagnostics/ScriptConditions.h"

#include "golfer/RurevController.h"
#include "hole/SceneController.h"
#include "hole/common/TheBall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputScript.h"
#include "ui/StorySplashScreen.h"

using platform::InputScript;

namespace {

SceneController* CurrentHole() {
    return platform::Engine::Current() ? platform::FindObjectOfType<SceneController>() : nullptr;
}

bool Moving(const RurevController* golfer) {
    return golfer && golfer->rurevState == RurevController::RurevStates::MOVING;
}

}  // namespace

ScriptConditions::ScriptConditions() {
    InputScript::DeclareSignal("stroke_ended");
    InputScript::DeclareSignal("golfer_arrived");
    InputScript::RegisterCondition("holed", [] {
        SceneController* hole = CurrentHole();
        return hole && hole->holed();
    });
    InputScript::RegisterCondition("ball_resting", [] {
        SceneController* hole = CurrentHole();
        return hole && hole->ball && hole->ball->isStationary();
    });
    InputScript::RegisterCondition("splashLevelLoaded", [] {
        const StorySplashScreen* splash = StorySplashScreen::instance.get();
        return splash && splash->gameObject()->activeInHierarchy() && splash->levelLoaded;
    });
    InputScript::RegisterCondition("splashWaitingForTap", [] {
        const StorySplashScreen* splash = StorySplashScreen::instance.get();
        return splash && splash->waitingForTap();
    });
}

void ScriptConditions::SceneLoaded() {
    hole_.Reset();
    golfer_.Reset();
}

// A new hole starts from its own count; what the old one did is over.
void ScriptConditions::Follow() {
    if (hole_)
        return;
    hole_.Reset(CurrentHole());
    golfer_.Reset(hole_ ? hole_->player.get() : nullptr);
    strikes_ = hole_ ? hole_->numberOfStrikes : 0;
    holed_ = hole_ && hole_->holed();
    golferMoving_ = Moving(golfer_.get());
}

void ScriptConditions::EndFrame() {
    Follow();
    if (!hole_)
        return;
    const bool holed = hole_->holed();
    // A restart sets the count back to 0: that ends no stroke.
    if (hole_->numberOfStrikes > strikes_ || (holed && !holed_))
        InputScript::Signal("stroke_ended");
    strikes_ = hole_->numberOfStrikes;
    holed_ = holed;
    const bool moving = Moving(golfer_.get());
    if (golferMoving_ && !moving)
        InputScript::Signal("golfer_arrived");
    golferMoving_ = moving;
}
