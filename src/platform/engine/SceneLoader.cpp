/*
 * Turns scene and prefab JSON into detached game objects in two stages. Expanded replaces prefab
 * instances by their merged contents, giving one plain document; BuildExpanded creates objects and
 * components from it, noting reference fields, and ResolveAll fills those in once the ids are
 * known. An expanded document is kept with the parsed files it came from, so a repeated load can
 * skip the first stage. Many failures go through Problem, which either collects them and lets work
 * go on or ends the load.
 */
#include "platform/engine/SceneLoader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFileCache.h"
#include "platform/engine/JsonText.h"

namespace platform {

using nlohmann::json;

namespace {

// Keys an object may have after expansion. BuildObject also lets through $scope and $innerId,
// which ExpandInstance adds.
const std::vector<std::string> kObjectKeys = {"id", "name", "tag", "active", "position", "rotation",
                                              "scale", "components", "children", "comment"};
// Keys allowed beside "prefab". "prefab" and "overrides" are used up by the expansion, so they are
// absent from the object keys above.
const std::vector<std::string> kInstanceKeys = {"prefab",   "id",       "name",      "tag",
                                                "active",   "position", "rotation",  "scale",
                                                "overrides", "children", "components", "comment"};

// Makes a type name readable for messages and drops the ten characters of "platform::". A name
// that cannot be demangled comes back unchanged. The demangler allocates its result with malloc,
// so it is copied and then freed here.
std::string Demangle(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    if (out.rfind("platform::", 0) == 0) out = out.substr(10);
    return out;
}

// A bare number is a turn about z: 90 reads as (0, 0, 90).
bool ReadRotation(const json& j, Vector3& out) {
    if (j.is_number()) {
        out = {0, 0, j.get<float>()};
        return true;
    }
    return JsonFieldReader::ReadVector3(j, out);
}

// A bare number scales the three axes alike: 2 reads as (2, 2, 2).
bool ReadScale(const json& j, Vector3& out) {
    if (j.is_number()) {
        float s = j.get<float>();
        out = {s, s, s};
        return true;
    }
    if (!JsonFieldReader::ReadVector3(j, out)) return false;
    // Two numbers leave depth unscaled: [2, 3] becomes (2, 3, 1).
    if (j.is_array() && j.size() == 2) out.z = 1.0f;
    return true;
}

}  // namespace

// A scene in the main folder wins over a testbed of the same name. If neither exists the main path
// is returned, so the read that follows fails on that path. The error_code overload makes a failed
// file check count as false instead of throwing.
std::string SceneLoader::ScenePath(const std::string& name) {
    std::string main = Application::assetsDir() + "/scenes/" + name + ".json";
    std::error_code ec;
    if (std::filesystem::is_regular_file(main, ec)) return main;
    std::string testbed = Application::assetsDir() + "/scenes/testbeds/" + name + ".json";
    return std::filesystem::is_regular_file(testbed, ec) ? testbed : main;
}

std::string SceneLoader::PrefabPath(const std::string& name) {
    return Application::assetsDir() + "/prefabs/" + name + ".json";
}

// A prefab's name names a file in the prefab folder and nothing outside it.
bool SceneLoader::IsPrefabFile(const std::string& name, const std::string& path) {
    std::error_code ec;
    return !name.empty() && name.find("..") == std::string::npos && std::filesystem::is_regular_file(path, ec);
}

// The result tells the caller whether to go on. With problems_ set, the message is collected and
// the answer is true; otherwise the message becomes the error and the answer is false.
bool SceneLoader::Problem(const std::string& message, std::string* error) {
    if (problems_) {
        problems_->push_back(message);
        return true;
    }
    *error = message;
    return false;
}

bool SceneLoader::LoadScene(const std::string& name, Objects& out, std::string* error) {
    std::string path = ScenePath(name);
    auto doc = JsonFileCache::Get(path, path, error);
    if (!doc) return false;
    // The path below the assets folder, for messages; the 1 drops the slash, leaving for example
    // "scenes/intro.json".
    std::string label = path.substr(Application::assetsDir().size() + 1);
    // Collecting problems goes around the kept expansions: a kept one would skip the checks made
    // while expanding, and one made in this mode may lack the objects that failed.
    if (problems_) return Build(*doc, label, out, error);
    if (auto expanded = ExpandedFor(path, doc)) return BuildExpanded(*expanded, label, out, error);
    auto expanded = std::make_shared<json>();
    if (!Expanded(*doc, label, *expanded, error)) return false;
    KeepExpanded(path, doc, expanded);
    return BuildExpanded(*expanded, label, out, error);
}

namespace {

// A scene file with its prefabs expanded, as long as neither the file nor any
// prefab it used changed (the parsed-file cache hands out the same document
// while a file's text stays the same).
struct ExpandedScene {
    // Compared by address. Holding the pointer keeps the old document alive, so a new one cannot
    // turn up at the same address and pass for it.
    std::shared_ptr<const json> source;
    std::vector<std::pair<std::string, std::shared_ptr<const json>>> prefabs;  // name, document
    std::shared_ptr<const json> expanded;
    int prefabCounter = 0;
};

// Shared by the loaders of the process; the lock guards scenes. Keys are scene paths, or "instance
// of " and a path for a single prefab.
struct ExpandedCache {
    std::mutex lock;
    std::map<std::string, ExpandedScene> scenes;
};

ExpandedCache& expandedCache() {
    static ExpandedCache c;
    return c;
}

}  // namespace

// Returns the kept document only if the source and the recorded prefabs are still the same
// documents; null means expand again. The entry is copied under the lock and the prefabs are
// checked after its release, so file access does not hold up other threads.
std::shared_ptr<const json> SceneLoader::ExpandedFor(const std::string& path, const std::shared_ptr<const json>& source) {
    ExpandedScene entry;
    {
        ExpandedCache& c = expandedCache();
        std::lock_guard<std::mutex> guard(c.lock);
        auto it = c.scenes.find(path);
        if (it == c.scenes.end() || it->second.source != source) return nullptr;
        entry = it->second;
    }
    for (auto& [name, doc] : entry.prefabs) {
        std::string ignored;
        const std::string prefabPath = PrefabPath(name);
        if (JsonFileCache::Get(prefabPath, prefabPath, &ignored) != doc) return nullptr;
    }
    // Puts back the loader state that the first expansion left behind, so a kept document and a
    // fresh one leave the same prefab list and counter.
    prefabDocs_.clear();
    for (auto& [name, doc] : entry.prefabs) prefabDocs_.emplace(name, doc);
    prefabFilesRead_ = static_cast<int>(entry.prefabs.size());
    prefabCounter_ = entry.prefabCounter;
    return entry.expanded;
}

// Records what is in prefabDocs_, nested prefabs included, as what the expansion depends on. A
// change to one of them makes ExpandedFor turn the entry down.
void SceneLoader::KeepExpanded(const std::string& path, const std::shared_ptr<const json>& source,
                               const std::shared_ptr<const json>& expanded) {
    ExpandedScene entry{source, {}, expanded, prefabCounter_};
    for (auto& [name, doc] : prefabDocs_) entry.prefabs.emplace_back(name, doc);
    ExpandedCache& c = expandedCache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.scenes[path] = std::move(entry);
}

// Wraps the prefab in a scene of one object, so that it takes the same path as a scene: "Row"
// becomes {"objects": [{"prefab": "Row"}]}.
bool SceneLoader::LoadPrefab(const std::string& name, Objects& out, std::string* error) {
    json doc = json::object();
    doc["objects"] = json::array({json{{"prefab", name}}});
    const std::string label = "prefabs/" + name + ".json";
    const std::string path = PrefabPath(name);
    // A name without a prefab file also goes this way, and PrefabDocument then reports it as
    // unknown.
    if (problems_ || !IsPrefabFile(name, path))
        return Build(doc, label, out, error);
    // A prefab made many times (list rows, effects) is expanded once while its
    // files stay the same, as a scene is.
    std::string ignored;
    auto source = JsonFileCache::Get(path, path, &ignored);
    if (!source) return Build(doc, label, out, error);
    const std::string key = "instance of " + path;
    if (auto expanded = ExpandedFor(key, source)) return BuildExpanded(*expanded, label, out, error);
    auto expanded = std::make_shared<json>();
    if (!Expanded(doc, label, *expanded, error)) return false;
    KeepExpanded(key, source, expanded);
    return BuildExpanded(*expanded, label, out, error);
}

// Reads a prefab once and then serves it from prefabDocs_, which shares ownership and so keeps the
// returned raw pointer valid until it is cleared.
const json* SceneLoader::PrefabDocument(const std::string& name, std::string* error) {
    if (auto it = prefabDocs_.find(name); it != prefabDocs_.end()) return it->second.get();
    std::string path = PrefabPath(name);
    if (!IsPrefabFile(name, path)) {
        *error = label_ + ": unknown prefab '" + name + "' (no " + path + ")";
        return nullptr;
    }
    ++prefabFilesRead_;
    auto doc = JsonFileCache::Get(path, path, error);
    if (!doc) return nullptr;
    return prefabDocs_.emplace(name, std::move(doc)).first->second.get();
}

// Expands in place, children first. Plain nesting does not raise the depth; only entering a prefab
// does. Children listed on an instance are therefore already plain when ExpandInstance appends
// them to the prefab's own.
bool SceneLoader::Expand(json& object, int depth, std::string* error) {
    if (!object.is_object()) {
        *error = label_ + ": every object must be a JSON object";
        return false;
    }
    if (object.contains("children")) {
        if (!object["children"].is_array()) {
            *error = label_ + ": object '" + object.value("name", std::string("?")) + "': 'children' must be a list";
            return false;
        }
        for (auto& c : object["children"])
            if (!Expand(c, depth, error)) return false;
    }
    if (!object.contains("prefab")) return true;
    return ExpandInstance(object, depth, error);
}

// Builds the merged object in root and replaces the instance with it at the very end, since the
// instance's keys are read until then.
bool SceneLoader::ExpandInstance(json& object, int depth, std::string* error) {
    if (!object["prefab"].is_string()) {
        *error = label_ + ": 'prefab' must be the name of a prefab";
        return false;
    }
    std::string prefabName = object["prefab"].get<std::string>();
    // The chain holds the prefabs being expanded around this one. If A contains B and B contains
    // A, the second A is found in the chain and the message ends in "A > B > A". Using a prefab
    // twice side by side is allowed, because its name is popped after each expansion. Nesting
    // deeper than 16 is refused too.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), prefabName) != prefabChain_.end() || depth > 16) {
        std::string chain;
        for (auto& p : prefabChain_) chain += p + " > ";
        *error = label_ + ": prefab '" + prefabName + "' contains itself (" + chain + prefabName + ")";
        return false;
    }
    for (auto& [key, value] : object.items()) {
        if (std::find(kInstanceKeys.begin(), kInstanceKeys.end(), key) == kInstanceKeys.end()) {
            *error = label_ + ": prefab instance '" + prefabName + "': unknown key '" + key + "'";
            return false;
        }
    }
    const json* prefabDoc = PrefabDocument(prefabName, error);
    if (!prefabDoc) return false;
    if (!prefabDoc->is_object()) {
        *error = "prefabs/" + prefabName + ".json: a prefab is an object {\"root\": OBJECT}";
        return false;
    }
    // A copy, because the document is shared with the file cache and other instances. The file may
    // hold the object under "root" or be the object itself.
    json root = prefabDoc->contains("root") ? (*prefabDoc)["root"] : *prefabDoc;
    prefabChain_.push_back(prefabName);
    // Nested instances are expanded before this instance's own values are merged, so overrides can
    // reach objects that come from an inner prefab.
    bool expanded = Expand(root, depth + 1, error);
    prefabChain_.pop_back();
    if (!expanded) return false;

    // The instance's own keys win over the prefab's.
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (object.contains(key)) root[key] = object[key];
    if (object.contains("id") && !object["id"].is_string()) {
        *error = label_ + ": prefab instance '" + prefabName + "': 'id' must be a string";
        return false;
    }
    // The scope keeps the ids of one instance apart from those of another. With instance id
    // "door1", an inner "handle" is registered as "door1.handle"; instances without an id get
    // "prefab1", "prefab2" and so on.
    root["$scope"] = object.contains("id") ? object["id"].get<std::string>() : "prefab" + std::to_string(++prefabCounter_);
    // Inside the prefab its root keeps the id the prefab file gave it.
    if (root.contains("id") && root["id"].is_string()) root["$innerId"] = root["id"];
    // Seen from outside, the root answers only to the instance's id. Without one it has no outer
    // id, so two unnamed instances of a prefab do not clash.
    if (object.contains("id")) {
        root["id"] = object["id"];
    } else {
        root.erase("id");
    }
    if (object.contains("children")) {
        if (!root.contains("children")) root["children"] = json::array();
        if (!root["children"].is_array()) {
            *error = "prefabs/" + prefabName + ".json: 'children' must be a list";
            return false;
        }
        // Added children follow the prefab's own and take their ids in the instance's scope:
        // "lamp" added to "door1" is "door1.lamp".
        for (auto& c : object["children"]) root["children"].push_back(c);
    }
    if (object.contains("components")) {
        if (!object["components"].is_array()) {
            *error = label_ + ": prefab instance '" + prefabName + "': 'components' must be a list";
            return false;
        }
        if (!root.contains("components")) root["components"] = json::array();
        if (!root["components"].is_array()) {
            *error = "prefabs/" + prefabName + ".json: 'components' must be a list";
            return false;
        }
        for (auto& c : object["components"]) root["components"].push_back(c);
    }
    // Applied last, so overrides can also change children and components that the instance added.
    if (object.contains("overrides") && !ApplyOverrides(root, object["overrides"], prefabName, error)) return false;
    object = std::move(root);
    return true;
}

// Overrides map a path of object names to component types and their fields, as in {"Body/Arm":
// {"Mover": {"speed": 3}}}. An empty path means the root. Each path and component must already
// exist; nothing is created here except fields.
bool SceneLoader::ApplyOverrides(json& root, const json& overrides, const std::string& prefabName, std::string* error) {
    if (!overrides.is_object()) {
        *error = label_ + ": prefab instance '" + prefabName + "': 'overrides' must map object paths to components";
        return false;
    }
    for (auto& [objPath, comps] : overrides.items()) {
        json* target = &root;
        std::stringstream parts(objPath);
        std::string part;
        while (std::getline(parts, part, '/')) {
            if (part.empty()) continue;
            // The loop below keeps overwriting this, so among children of the same name the last
            // one is taken.
            json* next = nullptr;
            if (target->contains("children") && (*target)["children"].is_array())
                for (auto& c : (*target)["children"])
                    if (c.is_object() && c.value("name", std::string()) == part) next = &c;
            if (!next) {
                *error = label_ + ": prefab instance '" + prefabName + "': override path '" + objPath + "' names no object";
                return false;
            }
            target = next;
        }
        if (!comps.is_object()) {
            *error = label_ + ": prefab instance '" + prefabName + "': overrides of '" + objPath + "' must map component types to fields";
            return false;
        }
        for (auto& [type, fields] : comps.items()) {
            // Here the first component of the type is taken, so later ones of that type cannot be
            // overridden.
            json* entry = nullptr;
            if (target->contains("components") && (*target)["components"].is_array())
                for (auto& c : (*target)["components"])
                    if (c.is_object() && c.value("type", std::string()) == type && !entry) entry = &c;
            if (!entry) {
                *error = label_ + ": prefab instance '" + prefabName + "': object '" + objPath + "' has no component " + type + " to override";
                return false;
            }
            if (!fields.is_object()) {
                *error = label_ + ": prefab instance '" + prefabName + "': override of " + type + " must be an object of fields";
                return false;
            }
            // A field is replaced whole, not merged: a list given here drops the prefab's list.
            // Fields left out keep the prefab's values.
            for (auto& [field, value] : fields.items()) (*entry)[field] = value;
        }
    }
    return true;
}

bool SceneLoader::Build(const json& input, const std::string& label, Objects& out, std::string* error) {
    json doc;
    return Expanded(input, label, doc, error) && BuildExpanded(doc, label, out, error);
}

// Leaves the input unchanged, since it may be a shared cached document; each object is copied
// before it is expanded.
bool SceneLoader::Expanded(const json& input, const std::string& label, json& doc, std::string* error) {
    label_ = label;
    if (!input.is_object() || !input.contains("objects") || !input["objects"].is_array()) {
        *error = label_ + ": a scene is an object with a list \"objects\"";
        return false;
    }
    for (auto& [key, value] : input.items()) {
        if (key != "objects" && key != "comment" && !Problem(label_ + ": unknown top-level key '" + key + "'", error))
            return false;
    }
    doc = json::object();
    doc["objects"] = json::array();
    for (const auto& original : input["objects"]) {
        json o = original;
        std::string problem;
        prefabChain_.clear();
        // Expansion reports into a local message so that the choice is made here: when collecting,
        // the object is left out and the next one is still checked.
        if (Expand(o, 0, &problem)) {
            doc["objects"].push_back(std::move(o));
        } else if (!Problem(problem, error)) {
            return false;
        }
    }
    return true;
}

// Adds the whole result to out or, on failure, nothing. The document must come from Expanded,
// since the list and its objects are used without checking their shape again.
bool SceneLoader::BuildExpanded(const json& doc, const std::string& label, Objects& out, std::string* error) {
    label_ = label;
    objectIds_.clear();
    componentIds_.clear();
    built_.clear();
    refs_.clear();
    Engine* engine = Engine::Current();
    // The earlier staging state is put back on success and failure alike, so a load made while
    // staging was already on does not switch it off.
    bool wasStaging = engine->staging();
    engine->SetStaging(true);
    Objects built;
    bool ok = true;
    for (auto& o : doc["objects"]) {
        if (!BuildObject(o, nullptr, "", "", built, error)) {
            ok = false;
            break;
        }
    }
    // References wait until the objects exist, so a field may name an object that stands later in
    // the file.
    if (ok) ok = ResolveAll(error);
    if (!ok) {
        // The raw pointers in built_ go before the objects they point to, and the objects are
        // destroyed while staging is still on.
        built_.clear();
        built.clear();
    }
    engine->SetStaging(wasStaging);
    if (!ok) return false;
    for (auto& go : built) out.push_back(std::move(go));
    return true;
}

// Appends the object to the flat list before its children, so parents come first; the tree itself
// lives in the transforms. The scope prefixes ids, while the path of names serves messages.
bool SceneLoader::BuildObject(const json& object, Transform* parent, const std::string& outerScope,
                              const std::string& parentPath, Objects& out, std::string* error) {
    std::string name = object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>()
                                                                            : std::string("GameObject");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // When problems are collected this returns true. "return fail(...)" then skips the rest of
    // this object but lets its siblings be built, while "if (!fail(...)) return false" skips only
    // the faulty field.
    auto fail = [&](const std::string& problem) { return Problem(label_ + ": object '" + path + "': " + problem, error); };
    for (auto& [key, value] : object.items()) {
        if (key == "$scope" || key == "$innerId") continue;
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) return fail("unknown key '" + key + "'");
    }
    if (object.contains("name") && !object["name"].is_string()) {
        *error = label_ + ": object under '" + parentPath + "': 'name' must be a string";
        return false;
    }
    std::string scope = outerScope;
    // Scopes of nested instances join with dots: "arm" inside "robot" gives "robot.arm".
    if (object.contains("$scope")) scope = outerScope.empty() ? object["$scope"].get<std::string>() : outerScope + "." + object["$scope"].get<std::string>();

    auto goOwned = Engine::Current()->NewDetachedObject(name);
    GameObject* go = goOwned.get();
    out.push_back(std::move(goOwned));
    if (object.contains("tag")) {
        if (!object["tag"].is_string()) {
            if (!fail("'tag' must be a string")) return false;
        } else {
            go->tag = object["tag"].get<std::string>();
        }
    }
    if (object.contains("active")) {
        if (!object["active"].is_boolean()) {
            if (!fail("'active' must be true or false")) return false;
        } else {
            go->SetActive(object["active"].get<bool>());
        }
    }
    Vector3 v;
    std::string problem;
    if (object.contains("position")) {
        // Reading and range are checked before the transform is touched, so a refused value leaves
        // its default in place. Rotation and scale below work the same way.
        if (!JsonFieldReader::ReadVector3(object["position"], v)) {
            if (!fail("field 'position': expected [x, y] or [x, y, z]")) return false;
        } else if (!CheckTransformValue("position", v, FieldRange::Coordinate().max, &problem)) {
            if (!fail(problem)) return false;
        } else {
            go->transform()->SetLocalPosition(v);
        }
    }
    if (object.contains("rotation")) {
        if (!ReadRotation(object["rotation"], v)) {
            if (!fail("field 'rotation': expected degrees or [x, y, z]")) return false;
        } else if (!CheckTransformValue("rotation", v, 1.0e6f, &problem)) {
            if (!fail(problem)) return false;
        } else {
            go->transform()->SetLocalEulerAngles(v);
        }
    }
    if (object.contains("scale")) {
        if (!ReadScale(object["scale"], v)) {
            if (!fail("field 'scale': expected a number or [x, y, z]")) return false;
        } else if (!CheckTransformValue("scale", v, 10000.0f, &problem)) {
            if (!fail(problem)) return false;
        } else {
            go->transform()->SetLocalScale(v);
        }
    }
    if (parent) go->transform()->SetParent(parent, false);
    if (object.contains("id") && !object["id"].is_string()) {
        if (!fail("'id' must be a string")) return false;
    } else if (object.contains("id")) {
        std::string id = object["id"].get<std::string>();
        // A prefab root's id belongs to the scope it was instanced in.
        std::string key = object.contains("$scope") ? (outerScope.empty() ? id : outerScope + "." + id)
                                                    : (scope.empty() ? id : scope + "." + id);
        // Objects and components share one set of ids, because Lookup tries the same key in both
        // maps.
        if (objectIds_.count(key) || componentIds_.count(key)) {
            if (!fail("id '" + id + "' is used twice")) return false;
        } else {
            objectIds_[key] = go;
        }
    }
    // Lets references inside the prefab go on using the id its file gave the root. If that is
    // "door" and the instance is "door1", outside references use "door1" while "door" used inside
    // is found as "door1.door".
    if (object.contains("$innerId")) {
        std::string inner = scope + "." + object["$innerId"].get<std::string>();
        if (!objectIds_.count(inner)) objectIds_[inner] = go;
    }
    built_.push_back({go, scope, path});

    if (object.contains("components") && !object["components"].is_array()) {
        if (!fail("'components' must be a list")) return false;
    } else if (object.contains("components")) {
        for (auto& entry : object["components"])
            if (!BuildComponent(entry, go, scope, path, error)) return false;
    }
    if (object.contains("children"))
        for (auto& c : object["children"])
            if (!BuildObject(c, go->transform(), scope, path, out, error)) return false;
    return true;
}

// Attaches the component, then lets it read its own fields. References are only collected here,
// since their targets may not be built yet.
bool SceneLoader::BuildComponent(const json& entry, GameObject* go, const std::string& scope, const std::string& path,
                                 std::string* error) {
    auto fail = [&](const std::string& problem) { return Problem(label_ + ": object '" + path + "': " + problem, error); };
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return fail("a component entry needs a \"type\"");
    std::string type = entry["type"].get<std::string>();
    auto component = ComponentRegistry::Create(type);
    if (!component) return fail("unknown component type '" + type + "'");
    Component* c = go->AddComponent(std::move(component));
    if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) {
            if (!fail(type + ": field 'enabled': expected true or false")) return false;
        } else {
            c->SetEnabled(entry["enabled"].get<bool>());
        }
    }
    if (entry.contains("id")) {
        if (!entry["id"].is_string()) return fail(type + ": 'id' must be a string");
        // A component's id takes the inner scope even on a prefab's root, unlike the root's own
        // id: "hinge" on instance "door1" becomes "door1.hinge".
        std::string key = scope.empty() ? entry["id"].get<std::string>() : scope + "." + entry["id"].get<std::string>();
        if (objectIds_.count(key) || componentIds_.count(key))
            return fail(type + ": id '" + entry["id"].get<std::string>() + "' is used twice");
        componentIds_[key] = c;
    }
    std::string problem;
    std::vector<PendingRef> refs;
    // "type" names the component; a component with a field of that name
    // (an image's fill type) keeps its default rather than reading the
    // component's name as its value.
    JsonFieldReader reader(entry, type, &refs, &problem);
    reader.Skip("type");
    c->Fields(reader);
    // These keys are handled in this method, not by Fields, so they are named here as known.
    reader.CheckUnknown({"type", "id", "enabled"});
    if (!problem.empty()) return fail(problem);
    // The scope and path travel with each reference: Lookup needs the first to find ids, and
    // messages need the second.
    for (auto& r : refs) refs_.push_back({std::move(r), scope, path});
    return true;
}

// An empty path means the starting object itself; a path that leads nowhere gives null.
GameObject* SceneLoader::FindByPath(GameObject* from, const std::string& path) {
    if (path.empty()) return from;
    Transform* t = from->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The limit itself is allowed, in both directions: with 10000, a scale of -10000 passes and 10001
// is refused. NaN and infinity are refused as well.
bool SceneLoader::CheckTransformValue(const char* field, const Vector3& v, float limit, std::string* problem) {
    for (float c : {v.x, v.y, v.z}) {
        if (std::isfinite(c) && std::fabs(c) <= limit) continue;
        std::ostringstream text;
        text << "field '" << field << "': " << c << " is out of range (-" << limit << " to " << limit << ")";
        *problem = text.str();
        return false;
    }
    return true;
}

// Accepts an absolute path of names ("/Room/Door"), an id, or an id followed by names
// ("door1/Handle"). Empty text is a deliberate null, so callers must look at problem, not at the
// result, to detect failure.
Object* SceneLoader::Lookup(const std::string& text, const std::string& scope, const RefSlot& slot, std::string* problem) {
    if (text.empty()) return nullptr;
    if (text[0] == '/') {
        // Absolute path by names from a root object of this file.
        std::string rest = text.substr(1);
        std::string first = rest.substr(0, rest.find('/'));
        // "/Room/Door/Knob" splits into "Room" and "Door/Knob"; plain "/Room" leaves the tail
        // empty and means the root itself.
        std::string tail = rest.size() > first.size() ? rest.substr(first.size() + 1) : "";
        for (auto& b : built_) {
            // Several roots may share a name; they are tried in file order until one has the rest
            // of the path.
            if (b.go->transform()->parent() || b.go->name != first) continue;
            if (GameObject* go = FindByPath(b.go, tail)) return slot.pick(go);
        }
        *problem = "dangling reference '" + text + "'";
        return nullptr;
    }
    std::string head = text.substr(0, text.find('/'));
    std::string tail = text.size() > head.size() ? text.substr(head.size() + 1) : "";
    // Innermost scope first, then outwards to the file level.
    std::string s = scope;
    // From scope "robot.arm", the id "hand" is tried as "robot.arm.hand", then "robot.hand", then
    // "hand".
    while (true) {
        std::string key = s.empty() ? head : s + "." + head;
        // Only a bare id can name a component, as names after a slash lead to objects. A component
        // of the wrong type ends the search; outer scopes are not tried.
        if (tail.empty()) {
            if (auto it = componentIds_.find(key); it != componentIds_.end()) {
                if (slot.accepts(it->second)) return it->second;
                *problem = "'" + text + "' is a " + it->second->TypeName() + ", not a " + Demangle(slot.typeName);
                return nullptr;
            }
        }
        if (auto it = objectIds_.find(key); it != objectIds_.end()) {
            GameObject* go = FindByPath(it->second, tail);
            // The innermost scope that knows the id decides. If the names after it lead nowhere,
            // the reference dangles even if an outer scope has the same id.
            if (!go) break;
            Object* target = slot.pick(go);
            if (!target) *problem = "object '" + text + "' has no " + Demangle(slot.typeName);
            return target;
        }
        if (s.empty()) break;
        size_t dot = s.rfind('.');
        s = dot == std::string::npos ? "" : s.substr(0, dot);
    }
    *problem = "dangling reference '" + text + "'";
    return nullptr;
}

// Sets the collected fields one by one. When problems are collected, a bad reference is left unset
// and the rest are still checked.
bool SceneLoader::ResolveAll(std::string* error) {
    for (auto& r : refs_) {
        std::string problem;
        std::string where = label_ + ": object '" + r.objectPath + "': field '" + r.ref.where + "': ";
        if (!r.ref.value.is_string()) {
            if (!Problem(where + "expected a reference (an object id or path)", error)) return false;
            continue;
        }
        Object* target = Lookup(r.ref.value.get<std::string>(), r.scope, r.ref.slot, &problem);
        if (!problem.empty()) {
            if (!Problem(where + problem, error)) return false;
            continue;
        }
        r.ref.slot.set(target);
    }
    return true;
}

}  // namespace platform
