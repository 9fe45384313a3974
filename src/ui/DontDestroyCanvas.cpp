#include "ui/DontDestroyCanvas.h"

#include "audio/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "ui/InGameGui.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(DontDestroyCanvas);

void DontDestroyCanvas::Awake() {
    if (instance && instance.get() != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void DontDestroyCanvas::ResetingGame() {
    Log::D("RESET GAME");
    if (instance)
        platform::DestroyImmediate(instance->gameObject());
    instance = nullptr;
    // The interface canvas lives beside this one and goes too, with whatever
    // panel is open on it (the reset itself runs from one): the menu scene
    // brings a fresh one.
    if (InGameGui* gui = InGameGui::instance.get()) {
        InGameGui::instance.Reset();
        platform::DestroyImmediate(gui->gameObject());
    }
    // The sound manager goes too, so that the fresh start builds a new one.
    SoundManager::DestroySoundManager();
    platform::SceneManager::LoadScene("Menu");
}
