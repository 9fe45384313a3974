#include "progression/HoleStarter.h"

#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "ui/StorySplashScreen.h"

CF_REGISTER_COMPONENT(HoleStarter);

void HoleStarter::Update() {
    // On the first frame, after every object's own first-frame setup (the hole
    // puts the camera in the sky there).
    if (started_) return;
    started_ = true;
    // A story splash over the hole starts it when the player closes the splash.
    if (StorySplashScreen::Introducing()) return;
    auto* hole = platform::FindObjectOfType<SceneController>();
    if (!hole) return;
    hole->StartLevel(
        [](float) {}, [] {},
        [] {
            if (auto* input = platform::FindObjectOfType<com::quillonstudio::input::InputManager>()) input->EnableInput();
        });
}
