#pragma once

#include <algorithm>
#include <cstdint>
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

    // Counts changes of what objects make up the world: activation flips,
    // components enabled or disabled, added, destroyed. With
    // Transform::MutationCount it tells a cache that nothing it read moved.
    static uint64_t StructureRevision() { return structureRevision_; }
    static void StructureChanged() { ++structureRevision_; }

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

    // Lookups answer from per-type lists kept as objects come and go, in
    // enumeration order (objects as listed: scene file order, depth first,
    // persistent ones included; then each object's components in order).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        Component* best = nullptr;
        ForEachListOf<T>([&](const std::vector<Component*>& items) {
            for (Component* c : items) {
                if (best && EnumeratesBefore(best, c)) return;
                if (!Findable(c, includeInactive)) continue;
                best = c;
                return;
            }
        });
        return best ? ComponentCast<T>(best) : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Component*> found;
        int lists = 0;
        ForEachListOf<T>([&](const std::vector<Component*>& items) {
            const size_t before = found.size();
            for (Component* c : items)
                if (Findable(c, includeInactive)) found.push_back(c);
            if (found.size() > before) ++lists;
        });
        if (lists > 1) std::sort(found.begin(), found.end(), EnumeratesBefore);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c));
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
    // Puts a component of a listed object on the per-type and per-phase lists.
    void ComponentListed(Component* c);
    void QueueStart(Component* c) { pendingStarts_.push_back(Ref<Component>(c)); }

private:
    template <class F>
    void ForEachActive(int phase, F f);
    void Enlist(GameObject* go);
    static bool EnumeratesBefore(const Component* x, const Component* y);
    static bool Findable(const Component* c, bool includeInactive);
    // Calls `fn` with the sorted list of every component type that is a T, in
    // the order the types first came. Which lists hold a T is worked out once
    // per list (from its first component) and kept per T: lookups by type run
    // every frame, and there are far more types than any one T matches.
    template <class T, class F>
    void ForEachListOf(F fn) const {
        TypeMatches& m = MatchesOf(TypeSlot<T>());
        for (; m.seen < typeLists_.size(); ++m.seen) m.open.push_back(static_cast<uint32_t>(m.seen));
        if (!m.open.empty()) {
            std::erase_if(m.open, [&](uint32_t i) {
                const TypeList& list = typeLists_[i];
                if (list.items.empty()) return false;  // nothing to tell its type by yet
                if (dynamic_cast<T*>(list.items.front()))
                    m.yes.insert(std::upper_bound(m.yes.begin(), m.yes.end(), i), i);
                return true;
            });
        }
        for (uint32_t i : m.yes) {
            TypeList& list = typeLists_[i];
            if (list.items.empty()) continue;
            // Memory of listed components stays valid until the end of the frame.
            SortTypeList(list);
            fn(list.items);
        }
    }
    struct TypeMatches {
        std::vector<uint32_t> yes;   // type lists whose components are a T, ascending
        std::vector<uint32_t> open;  // type lists not told yet (they were empty)
        size_t seen = 0;             // type lists looked over
    };
    // A dense number per T asked about, the same for every engine.
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    TypeMatches& MatchesOf(size_t slot) const {
        if (typeMatches_.size() <= slot) typeMatches_.resize(slot + 1);
        return typeMatches_[slot];
    }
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
    uint64_t nextObjectSequence_ = 1;
    // Per phase (fixed, update, late), the components whose type has that
    // hook, kept in enumeration order (sorted again only after a component
    // joined an object listed earlier).
    struct PhaseList {
        std::vector<Component*> items;
        bool sorted = true;
    };
    PhaseList phases_[3];
    // Per component type (the most derived one), its components in enumeration
    // order; a lookup for T learns once per listed type whether it is a T.
    struct TypeList {
        std::vector<Component*> items;
        bool sorted = true;
    };
    static void SortTypeList(TypeList& list);
    mutable std::vector<TypeList> typeLists_;
    std::unordered_map<std::type_index, size_t> typeListOf_;
    mutable std::vector<TypeMatches> typeMatches_;  // by TypeSlot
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
    static inline uint64_t structureRevision_ = 0;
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
