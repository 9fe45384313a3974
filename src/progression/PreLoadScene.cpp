#include "progression/PreLoadScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"

CF_REGISTER_COMPONENT(PreLoadScene);

void PreLoadScene::Update() {
    if (menuRequested || !DataInSync())
        return;
    // Once: a menu that fails to load must not be asked for again every frame.
    menuRequested = true;
    platform::SceneManager::LoadScene("Menu");
}

// Without a cloud-sync manager there is nothing to wait for
// (CloudSyncManager::instance->dataInSync once it exists).
bool PreLoadScene::DataInSync() {
    return true;
}
