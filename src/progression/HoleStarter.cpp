#include "progression/HoleStarter.h"

#include "ending/EndSceneController.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "ui/InGameGui.h"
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
    auto* ending = hole ? nullptr : platform::FindObjectOfType<EndSceneController>();
    if (!hole && !ending) return;
    // The interface follows the descent as the story splash will: the menu
    // background fades with it and the open button comes after the pan.
    auto progress = [](float s) {
        if (InGameGui* gui = InGameGui::instance.get()) gui->OnCameraMenu(1.0f - s);
    };
    auto menuSwitchFinished = [] {
        if (InGameGui* gui = InGameGui::instance.get()) gui->OnCameraMenuFinis();
    };
    auto finished = [] {
        if (InGameGui* gui = InGameGui::instance.get()) gui->CameraPanFinished();
        if (auto* input = platform::FindObjectOfType<com::quillonstudio::input::InputManager>()) input->EnableInput();
    };
    if (hole)
        hole->StartLevel(progress, menuSwitchFinished, finished);
    else
        ending->StartLevel(progress, menuSwitchFinished, finished);
}
