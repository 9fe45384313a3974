#include "ui/DontDestroyCanvas.h"

#include "audio/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(DontDestroyCanvas);

namespace {

// The sound manager goes with the canvas so that the fresh start builds a
// new one; until the manager keeps a singleton of its own, every live one is
// removed.
void DestroySoundManager() {
    for (SoundManager* manager : platform::FindObjectsOfType<SoundManager>(true))
        platform::DestroyImmediate(manager->gameObject());
    SoundManager::ClearClips();
}

}  // namespace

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
    DestroySoundManager();
    platform::SceneManager::LoadScene("Menu");
}
