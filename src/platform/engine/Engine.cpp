/*
 * Owns the game objects and drives their lifecycle, frame loop, delayed calls, destruction and
 * scene changes. Each listed component goes into a list for its concrete type and into one list
 * per frame phase it takes part in; Frame walks the phase lists in order. Destruction has two
 * stages: objects and components are first marked dead after their closing hooks, and ReleaseDead
 * later drops them from the lists and frees them. Hooks may create, disable or destroy things at
 * nearly any point, so the loops use indices and test state again after each call.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
Engine* current = nullptr;
}

Engine* Engine::Current() { return current; }

Engine::Engine() {
    // The newest engine becomes the current one; the destructor clears the pointer only if it
    // still names this engine.
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Routines stop first, then the roots take their children down with them. The systems and the
    // current pointer are cleared last, so OnDestroy hooks can still reach them.
    routines_.StopAll();
    for (auto& go : objects_)
        if (go->IsAlive() && !go->transform()->parent()) DestroyNow(go.get());
    objects_.clear();
    deadComponents_.clear();
    systems_.clear();
    if (current == this) current = nullptr;
}

GameObject* Engine::CreateObject(const std::string& name) {
    auto go = NewDetachedObject(name);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    // The object must have its owner in objects_ before it is listed, because the lists hold raw
    // pointers.
    Enlist(raw);
    return raw;
}

bool Engine::EnumeratesBefore(const Component* x, const Component* y) {
    // Object order decides first, attach order second: a component attached late to object 3 still
    // comes before those of object 5.
    return x->gameObject()->sequence_ != y->gameObject()->sequence_
               ? x->gameObject()->sequence_ < y->gameObject()->sequence_
               : x->sequence_ < y->sequence_;
}

void Engine::Enlist(GameObject* go) {
    go->inWorld_ = true;
    go->sequence_ = nextObjectSequence_++;
    // Components attached while the object was detached are listed only now, once it has a
    // sequence number to sort by.
    for (size_t i = 0; i < go->components_.size(); ++i) ComponentListed(go->components_[i].get());
}

bool Engine::Findable(const Component* c, bool includeInactive) {
    const GameObject* go = c->gameObject_;
    return c->IsAlive() && go->IsAlive() && (includeInactive || go->activeInHierarchy());
}

void Engine::SortTypeList(TypeList& list) {
    // Sorting waits until a list is needed, so adding many components costs one sort rather than
    // one per insertion.
    if (list.sorted) return;
    std::sort(list.items.begin(), list.items.end(), EnumeratesBefore);
    list.sorted = true;
}

void Engine::ComponentListed(Component* c) {
    // Keyed by the concrete type, so a derived component is not in its base's list.
    auto [at, added] = typeListOf_.try_emplace(typeid(*c), typeLists_.size());
    if (added) typeLists_.emplace_back();
    TypeList& byType = typeLists_[at->second];
    // Appending keeps the order unless the newcomer belongs before the last item, as when object 2
    // gains a component after object 7 was listed.
    if (!byType.items.empty() && EnumeratesBefore(c, byType.items.back())) byType.sorted = false;
    byType.items.push_back(c);
    if (!c->WantsUpdate()) return;
    const int phases = c->UpdatePhases();
    for (int p = 0; p < 3; ++p) {
        // Bit p of the mask selects phases_[p]: 0 is FixedUpdate, 1 Update, 2 LateUpdate. A mask
        // of 6 therefore lists the component in 1 and 2 only.
        if (!(phases & (1 << p))) continue;
        PhaseList& list = phases_[p];
        if (!list.items.empty() && EnumeratesBefore(c, list.items.back())) list.sorted = false;
        list.items.push_back(c);
    }
}

std::unique_ptr<GameObject> Engine::NewDetachedObject(const std::string& name) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = name;
    return go;
}

GameObject* Engine::Find(const std::string& name) const {
    for (auto& go : objects_)
        if (go->IsAlive() && go->activeInHierarchy() && go->name == name) return go.get();
    return nullptr;
}

size_t Engine::NextTypeSlot() {
    // Atomic, so callers on different threads get different slots.
    static std::atomic<size_t> next{0};
    return next++;
}

// The tag is compared first: the walk up the parents is for the few objects carrying it.
GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& go : objects_)
        if (go->tag == tag && go->IsAlive() && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go->tag == tag && go->IsAlive() && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the root because ReplaceScene tests only roots; naming a child keeps its
    // whole tree.
    go->transform()->root()->gameObject()->persistent_ = true;
}

// ---- lifecycle ----

void Engine::ActivateComponents(GameObject* go) {
    if (loading_) return;
    // Indexed with the size read each time, since Awake may attach components and reallocate the
    // vector.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->IsAlive() || c->awoken_) continue;
        // Set before the hook so that a nested activation does not wake the component twice.
        c->awoken_ = true;
        c->Awake();
        // The hook may have destroyed or deactivated its own object, and then the remaining hooks
        // must not run.
        if (!go->IsAlive() || !go->activeInHierarchy()) return;
    }
    // A second pass, so that each component already on the object is awake before the first
    // OnEnable.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->IsAlive() || !c->enabled_ || c->onEnableCalled_ || !c->awoken_) continue;
        c->onEnableCalled_ = true;
        c->OnEnable();
        if (!c->started_) QueueStart(c);
        if (!go->IsAlive() || !go->activeInHierarchy()) return;
    }
}

void Engine::DeactivateComponents(GameObject* go) {
    // Routines are stopped for good here; activating the object again does not resume them.
    routines_.StopOwnedBy(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // onEnableCalled_ pairs the hooks: a component disabled earlier has had its OnDisable and
        // is skipped.
        if (!c->IsAlive() || !c->onEnableCalled_) continue;
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::ComponentAdded(Component* c) {
    if (loading_) return;
    GameObject* go = c->gameObject();
    // On an inactive object nothing runs yet; ActivateComponents wakes the component later.
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake runs even for a disabled component, and may itself change any of these states, so they
    // are checked afterwards.
    if (!c->IsAlive() || !c->enabled_ || !go->activeInHierarchy() || c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    c->OnEnable();
    if (!c->started_) QueueStart(c);
}

void Engine::AwakeAndEnable(const std::vector<GameObject*>& list) {
    // Held as Ref because a hook of one object may destroy another further down the list.
    std::vector<Ref<GameObject>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->IsAlive() || c->awoken_) continue;
            c->awoken_ = true;
            c->Awake();
            if (!go->IsAlive() || !go->activeInHierarchy()) break;
        }
    }
    // Starts only after the whole list has been through Awake, so OnEnable can rely on other
    // objects of the same batch being awake.
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->IsAlive() || !c->awoken_ || !c->enabled_ || c->onEnableCalled_) continue;
            c->onEnableCalled_ = true;
            c->OnEnable();
            if (!c->started_) QueueStart(c);
            if (!go->IsAlive() || !go->activeInHierarchy()) break;
        }
    }
}

void Engine::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapping leaves the queue free for components that a Start creates; the outer loop
        // starts those in the same call.
        batch.swap(pendingStarts_);
        for (auto& r : batch) {
            Component* c = r.get();
            // A component that is inactive now is dropped, not lost: started_ stays false, so its
            // next OnEnable queues it again.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

template <class F>
void Engine::ForEachActive(int phase, F f) {
    PhaseList& list = phases_[phase];
    if (!list.sorted) {
        // Sorting happens only before the pass, so indices do not shift while hooks append to the
        // list.
        std::stable_sort(list.items.begin(), list.items.end(), EnumeratesBefore);
        list.sorted = true;
    }
    // Index loop: components listed during the pass are safe (they have not
    // started, so they wait for the next pass), and nothing is freed before
    // the end of the frame. The hierarchy walk is done once per object unless
    // a call may have changed it.
    GameObject* checkedObject = nullptr;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        // Read for each item, so a component disabled or destroyed by an earlier hook is skipped
        // in this same pass.
        if (!c->enabled_ || !c->started_ || !c->IsAlive()) continue;
        GameObject* go = c->gameObject_;
        if (go != checkedObject) {
            if (!go->IsAlive() || !go->activeInHierarchy()) continue;
            checkedObject = go;
        }
        f(c);
        checkedObject = nullptr;
    }
}

void Engine::Frame(float deltaTime, float realDelta) {
    Time::BeginFrame(deltaTime, realDelta);
    for (auto& s : systems_) s->BeginFrame();
    RunStarts();

    int steps = 0;
    // The cap bounds the work after a long stall: a frame that owes 25 steps runs 10.
    while (Time::FixedStepDue() && steps < 10) {
        ++steps;
        Time::BeginFixedStep();
        routines_.BeginFixedStep();
        ForEachActive(0, [](Component* c) { c->FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime());
        routines_.ResumeFixedStep();
        Time::EndFixedStep();
    }

    // Components created during the fixed steps get their Start here, ahead of their first Update.
    RunStarts();
    ForEachActive(1, [](Component* c) { c->Update(); });
    // Delayed calls see the results of Update, and LateUpdate sees theirs.
    RunDelayedCalls();
    routines_.ResumeFrame();
    ForEachActive(2, [](Component* c) { c->LateUpdate(); });
    for (auto& s : systems_) s->Render();
    routines_.ResumeEndOfFrame();
    for (auto& s : systems_) s->EndFrame();
    // Memory is freed only here, after the passes, because the phase lists hold raw pointers.
    FlushDestroys();

    if (hasPendingScene_) {
        // The flag is cleared and the name copied before loading, so a request made by the loader
        // is kept for the next frame.
        hasPendingScene_ = false;
        std::string name = pendingScene_;
        if (sceneLoader) sceneLoader(name);
    }
}

// ---- delayed calls ----

void Engine::Invoke(Component* target, std::string key, std::function<void()> fn, float seconds, float repeat) {
    // The frame number is stored so that a call with 0 seconds waits for a later frame.
    delayed_.push_back({nextDelayedId_++, Ref<Component>(target), std::move(key), std::move(fn), Time::time() + seconds,
                        Time::frameCount(), repeat});
}

void Engine::CancelInvoke(const Component* target, const std::string* key) {
    std::erase_if(delayed_, [&](const DelayedCall& d) {
        return d.target.get() == target && (key == nullptr || d.key == *key);
    });
}

bool Engine::IsInvoking(const Component* target, const std::string* key) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.target.get() == target && (key == nullptr || d.key == *key);
    });
}

void Engine::RunDelayedCalls() {
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.target; });
    // Ids are collected first because a call may add or cancel others, which would invalidate
    // iterators into delayed_.
    std::vector<uint64_t> due;
    for (auto& d : delayed_)
        if (d.frame < Time::frameCount() && Time::time() >= d.due) due.push_back(d.id);
    for (uint64_t id : due) {
        auto it = std::find_if(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) { return d.id == id; });
        // An earlier call in this round may have cancelled this one or destroyed its target.
        if (it == delayed_.end() || !it->target) continue;
        // Copied because erasing the entry, or growing the vector from inside the call, would
        // destroy the function while it runs.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0.0f) {
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with repeat 0.5 and run at 1.2, it is next due at 1.5. A repeat of 0 or less means a
            // single call.
            it->due += it->repeat;
            it->frame = Time::frameCount();
        } else {
            delayed_.erase(it);
        }
        fn();
    }
}

// ---- destruction ----

void Engine::Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    // The target stays alive until FlushDestroys. Queueing it twice does no harm, since
    // DestroyImmediate ignores what is already dead.
    destroyQueue_.push_back(Ref<Object>(target));
    if (auto* go = dynamic_cast<GameObject*>(target)) go->destroyPending_ = true;
}

void Engine::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // Runs the closing hooks at once, but the memory stays until ReleaseDead.
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    // A Transform cannot be removed alone; it goes only with its object.
    if (!c->IsAlive() || dynamic_cast<Transform*>(c)) return;
    StructureChanged();
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    routines_.StopStartedBy(c);
    // OnDestroy is owed only to components that had Awake, and the flag set before the call keeps
    // it to one.
    if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    c->MarkDead();
    deadPending_ = true;
}

void Engine::DestroyNow(GameObject* go) {
    if (!go->IsAlive()) return;
    StructureChanged();
    go->beingDestroyed_ = true;
    // Children go first so that a parent's OnDestroy still sees itself whole.
    std::vector<Transform*> children = go->transform()->children();
    // Walks a copy, because each child detaches itself from this transform as it dies.
    for (Transform* c : children) DestroyNow(c->gameObject());
    // Has to come before the components are marked dead, or DeactivateComponents would skip their
    // OnDisable.
    if (go->activeInHierarchy()) DeactivateComponents(go);
    // Covers an inactive object, for which the line above did nothing.
    routines_.StopOwnedBy(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->IsAlive()) continue;
        routines_.StopStartedBy(c);
        if (c->awoken_ && !c->destroyCalled_) {
            c->destroyCalled_ = true;
            c->OnDestroy();
        }
        c->MarkDead();
    }
    go->transform()->DetachFromParent();
    go->MarkDead();
    deadPending_ = true;
}

void Engine::FlushDestroys() {
    // Hooks run by one batch may queue further destroys; looping handles them in the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& r : batch) DestroyImmediate(r.get());
    }
    ReleaseDead();
}

void Engine::ReleaseDead() {
    if (!deadPending_) return;
    deadPending_ = false;
    for (auto& go : objects_) {
        if (!go->IsAlive()) continue;
        auto& comps = go->components_;
        for (auto& c : comps) {
            if (c->IsAlive()) continue;
            // Moved aside rather than freed, because the lists below still point at the component
            // and the filter reads it.
            deadComponents_.push_back(std::move(c));
            go->updatable_ = -1;
        }
        // Removes the empty slots that the moves left behind.
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c == nullptr; });
    }
    auto gone = [](const Component* c) { return !c->IsAlive() || !c->gameObject_->IsAlive(); };
    // Erasing keeps the relative order, so the sorted flags remain valid.
    for (PhaseList& list : phases_) std::erase_if(list.items, gone);
    for (TypeList& list : typeLists_) std::erase_if(list.items, gone);
    // Dead objects are freed only after the filter above has read them through their components.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go->IsAlive(); });
    deadComponents_.clear();
}

// ---- scenes ----

void Engine::ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> objects) {
    for (auto& s : systems_) s->SceneWillUnload();
    // OnDestroy may create objects, which are appended to objects_ and reached by this loop too.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go->IsAlive() && !go->transform()->parent() && !go->persistent_) DestroyNow(go);
    }
    // Calls aimed at components of persistent objects survive the change of scene.
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.target; });
    ReleaseDead();
    sceneName_ = name;
    // Awake and OnEnable of the new objects run in here, ahead of SceneLoaded and sceneLoaded;
    // their Start is only queued until the next RunStarts.
    AddObjects(std::move(objects));
    for (auto& s : systems_) s->SceneLoaded();
    sceneLoaded.Invoke(name);
}

void Engine::AddObjects(std::vector<std::unique_ptr<GameObject>> objects) {
    std::vector<GameObject*> list;
    list.reserve(objects.size());
    for (auto& go : objects) {
        list.push_back(go.get());
        objects_.push_back(std::move(go));
        // The whole batch is listed before the first Awake, so a hook can find objects that come
        // later in it.
        Enlist(list.back());
    }
    AwakeAndEnable(list);
}

// ---- application ----

template <class F>
void Engine::ForEachAwake(F f) {
    // Application messages reach every awake, enabled component, also those
    // without per-frame hooks and those whose Start has not run yet.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go->IsAlive() || !go->activeInHierarchy()) continue;
        // Sizes are read again on each round, because a handler may add objects or components.
        for (size_t k = 0; k < go->components_.size(); ++k) {
            Component* c = go->components_[k].get();
            if (!c->IsAlive() || !c->enabled_ || !c->awoken_) continue;
            f(c);
        }
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachAwake([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachAwake([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace platform
