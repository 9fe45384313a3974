#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

class SceneController;
class RurevController;

// The hole's moments an input script can wait on ("until"), read from the
// hole's own state at the end of every frame:
//   holed          state: the ball of the current hole lies in its cup
//   ball_resting   state: the ball is stationary
//   stroke_ended   event: the hole has decided a stroke (counted it, holed or
//                  put the ball back)
//   golfer_arrived event: a walk or flight of the golfer has ended
// Add it after the input system (which clears every condition when it is made).
class ScriptConditions : public platform::EngineSystem {
public:
    ScriptConditions();
    void EndFrame() override;
    void SceneLoaded() override;

private:
    void Follow();

    platform::Ref<SceneController> hole_;
    platform::Ref<RurevController> golfer_;
    int strikes_ = 0;
    bool holed_ = false;
    bool golferMoving_ = false;
};
