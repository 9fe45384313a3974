#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"

namespace platform {

// The world: every live game object in enumeration order, the frame loop, the
// routine scheduler, the delayed calls and the subsystems. One engine exists at
// a time (Engine::Current()); tests make a fresh one each.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame of `deltaTime` seconds of unscaled game time; `realDelta` is the
    // wall-clock time the frame took (headless runs pass the same value).
    void Frame(float deltaTime, float realDelta);
    void Frame(float deltaTime) { Frame(deltaTime, deltaTime); }

    // Objects.
    GameObject* CreateObject(const std::string& name);
    // Deferred to the end of the frame.
    void Destroy(Object* target);
    // At once: hooks run now, every reference reads empty; memory stays valid
    // until the end of the frame.
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // Systems.
    template <class T, class... A>
    T* AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        systemIndex_[typeid(T)] = raw;
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    RoutineScheduler& routines() { return routines_; }

    // Delayed calls on a component's method (Behaviour::Invoke).
    void Invoke(Component* target, std::string key, std::function<void()> fn, float seconds, float repeat);
    void CancelInvoke(const Component* target, const std::string* key);
    bool IsInvoking(const Component* target, const std::string* key) const;

    // Scenes (SceneManager forwards here).
    const std::string& sceneName() const { return sceneName_; }
    void RequestSceneLoad(const std::string& name) { pendingScene_ = name; hasPendingScene_ = true; }
    // Replaces the scene now with already-built objects: the old scene's
    // OnDestroy runs first, then Awake on all, OnEnable on all, scene-loaded.
    void ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> objects);
    // Adds built objects to the current scene and runs their lifecycle (Instantiate).
    void AddObjects(std::vector<std::unique_ptr<GameObject>> objects);
    std::unique_ptr<GameObject> NewDetachedObject(const std::string& name);
    // While staging, objects being built by a loader get no lifecycle calls.
    void SetStaging(bool staging) { loading_ = staging; }
    bool staging() const { return loading_; }
    Event<const std::string&> sceneLoaded;
    // Set by the scene manager: loads a scene file into objects (or fails).
    std::function<bool(const std::string&)> sceneLoader;

    // Application events.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine side, called by GameObject and Component.
    void ActivateComponents(GameObject* go);
    void DeactivateComponents(GameObject* go);
    void ComponentAdded(Component* c);
    void QueueStart(Component* c) { pendingStarts_.push_back(Ref<Component>(c)); }

private:
    template <class F>
    void ForEachActive(F f);
    template <class F>
    void ForEachAwake(F f);
    void RunStarts();
    void RunDelayedCalls();
    void FlushDestroys();
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ReleaseDead();
    void AwakeAndEnable(const std::vector<GameObject*>& list);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    RoutineScheduler routines_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Component>> deadComponents_;

    struct DelayedCall {
        uint64_t id;
        Ref<Component> target;
        std::string key;
        std::function<void()> fn;
        float due;
        int frame;
        float repeat;
    };
    std::vector<DelayedCall> delayed_;
    uint64_t nextDelayedId_ = 1;

    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool loading_ = false;
    bool deadPending_ = false;
    bool quitRequested_ = false;
};

// Shorthands used by game code, as the engine offers them.
inline void Destroy(Object* o) { Engine::Current()->Destroy(o); }
inline void DestroyImmediate(Object* o) { Engine::Current()->DestroyImmediate(o); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current()->DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current()->FindObjectsOfType<T>(includeInactive);
}

}  // namespace platform
