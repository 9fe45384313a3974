#pragma once

namespace platform {

class Engine;

// A subsystem driven by the frame loop (physics, input devices, renderer,
// audio). Hooks run in frame order: BeginFrame (input is sampled), FixedStep
// after every FixedUpdate pass, Render after LateUpdate, EndFrame after the
// end-of-frame routines.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Around a scene change: before the old scene's objects are destroyed and
    // after the new scene's objects got their Awake/OnEnable.
    virtual void SceneWillUnload() {}
    virtual void SceneLoaded() {}
};

}  // namespace platform
