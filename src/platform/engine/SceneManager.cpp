/*
 * Turns scene and prefab files into objects of the current engine, and clones existing object
 * trees. A load builds into a local list with a fresh SceneLoader and hands it over only once the
 * build has succeeded, so a failure leaves the running scene alone. LoadScene merely queues a
 * name; the hook installed here brings that name back to LoadSceneNow. One shared string keeps the
 * outcome of the last scene load, and prefab failures do not touch it.
 */
#include "platform/engine/SceneManager.h"

#include <filesystem>
#include <map>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentErrors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/JsonFieldWriter.h"
#include "platform/engine/SceneLoader.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {
std::string& LastError() {
    static std::string error;
    return error;
}

// Keeps a hook that is already set, so calling this before each load costs one test and
// LoadSceneNow may run it again from inside the hook.
void EnsureLoaderHook(Engine* engine) {
    if (engine->sceneLoader) return;
    // A scene asked for during play that will not load keeps the running one;
    // the fault is reported so that it is never just a scene that never came.
    engine->sceneLoader = [](const std::string& name) {
        std::string problem;
        // Passing false keeps LoadSceneNow from logging, so the failure is reported once, through
        // ContentErrors.
        if (SceneManager::LoadSceneNow(name, &problem, false)) return true;
        ContentErrors::Report(problem);
        return false;
    };
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
    Engine* engine = Engine::Current();
    EnsureLoaderHook(engine);
    engine->RequestSceneLoad(name);
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) { return LoadSceneNow(name, error, true); }

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error, bool logFailure) {
    Engine* engine = Engine::Current();
    EnsureLoaderHook(engine);
    SceneLoader loader;
    SceneLoader::Objects objects;
    std::string problem;
    if (!loader.LoadScene(name, objects, &problem)) {
        LastError() = problem;
        if (logFailure) Log::E(problem);
        if (error) *error = problem;
        return false;
    }
    // Cleared before the replacement, so code that runs during it already finds lastError() empty.
    LastError().clear();
    engine->ReplaceScene(name, std::move(objects));
    return true;
}

bool SceneManager::CanLoadScene(const std::string& name) {
    // Only a bare name passes: "a/b" and ".." are refused before a path is built.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    std::error_code ec;
    // The error_code overload gives false on a file system error instead of throwing.
    return std::filesystem::is_regular_file(SceneLoader::ScenePath(name), ec);
}

std::string SceneManager::GetActiveSceneName() { return Engine::Current()->sceneName(); }

const std::string& SceneManager::lastError() { return LastError(); }

Event<const std::string&>& SceneManager::sceneLoaded() { return Engine::Current()->sceneLoaded; }

GameObject* SceneManager::InstantiatePrefab(const std::string& name, Transform* parent) {
    SceneLoader loader;
    SceneLoader::Objects objects;
    std::string problem;
    if (!loader.LoadPrefab(name, objects, &problem)) {
        Log::E(problem);
        return nullptr;
    }
    // Taken before the list is moved; moving the unique_ptrs does not move the objects, so the
    // pointer stays good for the return.
    GameObject* root = objects.front().get();
    Engine* engine = Engine::Current();
    if (parent) {
        engine->SetStaging(true);
        root->transform()->SetParent(parent, false);
        engine->SetStaging(false);
    }
    engine->AddObjects(std::move(objects));
    return root;
}

namespace {

// Parents come before their children: A with children B (holding C) and D gives A, B, C, D.
// Instantiate relies on this order.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectTree(c->gameObject(), out);
}

}  // namespace

GameObject* SceneManager::Instantiate(GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    Engine* engine = Engine::Current();
    std::vector<GameObject*> originals;
    CollectTree(original, originals);

    engine->SetStaging(true);
    std::vector<std::unique_ptr<GameObject>> copies;
    // Maps originals to their copies: objects, transforms and components alike.
    std::map<const Object*, Object*> remap;
    for (GameObject* o : originals) {
        auto copy = engine->NewDetachedObject(o->name);
        copy->tag = o->tag;
        copy->SetActive(o->activeSelf());
        Transform* ot = o->transform();
        Transform* ct = copy->transform();
        ct->SetLocalPosition(ot->localPosition());
        ct->SetLocalEulerAngles(ot->localEulerAngles());
        ct->SetLocalScale(ot->localScale());
        remap[o] = copy.get();
        remap[ot] = ct;
        // The parent's copy is already in remap because parents are collected first. The local
        // pose was copied above, so it must not be recomputed here.
        if (o != original) ct->SetParent(static_cast<GameObject*>(remap[ot->parent()->gameObject()])->transform(), false);
        copies.push_back(std::move(copy));
    }
    // Components first, so that references between them can be remapped.
    std::vector<std::pair<Component*, Component*>> pairs;
    for (size_t i = 0; i < originals.size(); ++i) {
        for (auto& c : originals[i]->components()) {
            // The new object already has its own Transform, filled in above.
            if (!c->IsAlive() || dynamic_cast<Transform*>(c.get())) continue;
            auto fresh = ComponentRegistry::Create(c->TypeName());
            if (!fresh) {
                Log::E(std::string("Instantiate: component type ") + c->TypeName() + " is not registered; not copied");
                continue;
            }
            Component* made = copies[i]->AddComponent(std::move(fresh));
            made->SetEnabled(c->enabled());
            remap[c.get()] = made;
            pairs.push_back({c.get(), made});
        }
    }
    // Copies field values by writing them to JSON and reading them back through the same Fields
    // method. References travel as an index into table under "$obj" and are set afterwards, when
    // remap knows the copied components.
    for (auto& [from, to] : pairs) {
        nlohmann::json values = nlohmann::json::object();
        std::vector<Object*> table;
        JsonFieldWriter writer(values, &table);
        from->Fields(writer);
        std::vector<PendingRef> refs;
        std::string problem;
        JsonFieldReader reader(values, to->TypeName(), &refs, &problem);
        to->Fields(reader);
        for (auto& r : refs) {
            Object* target = table.at(r.value["$obj"].get<size_t>());
            auto it = remap.find(target);
            // A target without a copy, such as an object outside the tree, is kept, so original
            // and copy share it.
            r.slot.set(it != remap.end() ? it->second : target);
        }
        if (!problem.empty()) Log::E("Instantiate: " + problem);
    }
    GameObject* root = copies.front().get();
    if (parent) root->transform()->SetParent(parent, false);
    engine->SetStaging(false);
    engine->AddObjects(std::move(copies));
    return root;
}

}  // namespace platform
