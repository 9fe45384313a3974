#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace platform {

class GameObject;
class Transform;

// Scenes by name: `assets/scenes/<name>.json`. Loading replaces the current
// scene at the end of the frame; persistent objects stay.
class SceneManager {
public:
    // Replaces the scene at the end of this frame. A scene that fails to load
    // leaves the running one in place and logs one message naming the file,
    // object and field.
    static void LoadScene(const std::string& name);
    // Loads at once (start-up, tests). False with the message in `error`.
    static bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // The same; `logFailure` false leaves reporting a failure to the caller.
    static bool LoadSceneNow(const std::string& name, std::string* error, bool logFailure);
    // Whether a scene file of that name exists.
    static bool CanLoadScene(const std::string& name);
    static std::string GetActiveSceneName();
    // The message of the last failed load, empty after a good one.
    static const std::string& lastError();
    // Listeners run after the new scene's Awake and OnEnable.
    static Event<const std::string&>& sceneLoaded();

    // Makes a copy of a prefab (`assets/prefabs/<name>.json`) in the current
    // scene, under `parent` when given. Null (and a logged error) on failure.
    static GameObject* InstantiatePrefab(const std::string& name, Transform* parent = nullptr);
    // Copies an object tree; references inside the tree point to the copies.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
};

}  // namespace platform
