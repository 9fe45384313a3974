#include "platform/engine/SceneLoader.h"

#include <cxxabi.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace platform {

using nlohmann::json;

namespace {

const std::vector<std::string> kObjectKeys = {"id", "name", "tag", "active", "position", "rotation",
                                              "scale", "components", "children", "comment"};
const std::vector<std::string> kInstanceKeys = {"prefab",   "id",       "name",      "tag",
                                                "active",   "position", "rotation",  "scale",
                                                "overrides", "children", "components", "comment"};

std::string Demangle(const std::string& name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    if (out.rfind("platform::", 0) == 0) out = out.substr(10);
    return out;
}

bool ReadRotation(const json& j, Vector3& out) {
    if (j.is_number()) {
        out = {0, 0, j.get<float>()};
        return true;
    }
    return JsonFieldReader::ReadVector3(j, out);
}

bool ReadScale(const json& j, Vector3& out) {
    if (j.is_number()) {
        float s = j.get<float>();
        out = {s, s, s};
        return true;
    }
    if (!JsonFieldReader::ReadVector3(j, out)) return false;
    if (j.is_array() && j.size() == 2) out.z = 1.0f;
    return true;
}

}  // namespace

std::string SceneLoader::ScenePath(const std::string& name) { return Application::assetsDir() + "/scenes/" + name + ".json"; }

std::string SceneLoader::PrefabPath(const std::string& name) {
    return Application::assetsDir() + "/prefabs/" + name + ".json";
}

bool SceneLoader::ReadFile(const std::string& path, json& doc, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        *error = path + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

bool SceneLoader::LoadScene(const std::string& name, Objects& out, std::string* error) {
    std::string path = ScenePath(name);
    json doc;
    if (!ReadFile(path, doc, error)) return false;
    return Build(doc, "scenes/" + name + ".json", out, error);
}

bool SceneLoader::LoadPrefab(const std::string& name, Objects& out, std::string* error) {
    json doc = json::object();
    doc["objects"] = json::array({json{{"prefab", name}}});
    return Build(doc, "prefabs/" + name + ".json", out, error);
}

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
    if (depth > 16) {
        *error = label_ + ": prefabs nest too deep (a prefab that contains itself?)";
        return false;
    }
    if (!object["prefab"].is_string()) {
        *error = label_ + ": 'prefab' must be the name of a prefab";
        return false;
    }
    for (auto& [key, value] : object.items()) {
        if (std::find(kInstanceKeys.begin(), kInstanceKeys.end(), key) == kInstanceKeys.end()) {
            *error = label_ + ": prefab instance '" + object["prefab"].get<std::string>() + "': unknown key '" + key + "'";
            return false;
        }
    }
    std::string prefabName = object["prefab"].get<std::string>();
    std::string path = PrefabPath(prefabName);
    if (!std::filesystem::exists(path)) {
        *error = label_ + ": unknown prefab '" + prefabName + "' (no " + path + ")";
        return false;
    }
    json prefabDoc;
    if (!ReadFile(path, prefabDoc, error)) return false;
    json root = prefabDoc.is_object() && prefabDoc.contains("root") ? prefabDoc["root"] : prefabDoc;
    if (!Expand(root, depth + 1, error)) return false;

    // The instance's own keys win over the prefab's.
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (object.contains(key)) root[key] = object[key];
    root["$scope"] = object.contains("id") ? object["id"].get<std::string>() : "prefab" + std::to_string(++prefabCounter_);
    // Inside the prefab its root keeps the id the prefab file gave it.
    if (root.contains("id") && root["id"].is_string()) root["$innerId"] = root["id"];
    if (object.contains("id")) {
        root["id"] = object["id"];
    } else {
        root.erase("id");
    }
    if (object.contains("children"))
        for (auto& c : object["children"]) root["children"].push_back(c);
    if (object.contains("components")) {
        if (!object["components"].is_array()) {
            *error = label_ + ": prefab instance '" + prefabName + "': 'components' must be a list";
            return false;
        }
        for (auto& c : object["components"]) root["components"].push_back(c);
    }

    if (object.contains("overrides")) {
        const json& overrides = object["overrides"];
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
                json* next = nullptr;
                if (target->contains("children"))
                    for (auto& c : (*target)["children"])
                        if (c.value("name", std::string()) == part) next = &c;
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
                json* entry = nullptr;
                if (target->contains("components"))
                    for (auto& c : (*target)["components"])
                        if (c.value("type", std::string()) == type && !entry) entry = &c;
                if (!entry) {
                    *error = label_ + ": prefab instance '" + prefabName + "': object '" + objPath + "' has no component " + type + " to override";
                    return false;
                }
                for (auto& [field, value] : fields.items()) (*entry)[field] = value;
            }
        }
    }
    object = std::move(root);
    return true;
}

bool SceneLoader::Build(const json& input, const std::string& label, Objects& out, std::string* error) {
    label_ = label;
    objectIds_.clear();
    componentIds_.clear();
    built_.clear();
    refs_.clear();
    if (!input.is_object() || !input.contains("objects") || !input["objects"].is_array()) {
        *error = label_ + ": a scene is an object with a list \"objects\"";
        return false;
    }
    for (auto& [key, value] : input.items()) {
        if (key != "objects" && key != "comment") {
            *error = label_ + ": unknown top-level key '" + key + "'";
            return false;
        }
    }
    json doc = input;
    for (auto& o : doc["objects"])
        if (!Expand(o, 0, error)) return false;

    Engine* engine = Engine::Current();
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
    if (ok) ok = ResolveAll(error);
    if (!ok) built.clear();
    engine->SetStaging(wasStaging);
    if (!ok) return false;
    for (auto& go : built) out.push_back(std::move(go));
    return true;
}

bool SceneLoader::BuildObject(const json& object, Transform* parent, const std::string& outerScope,
                              const std::string& parentPath, Objects& out, std::string* error) {
    std::string name = object.value("name", std::string("GameObject"));
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto fail = [&](const std::string& problem) {
        *error = label_ + ": object '" + path + "': " + problem;
        return false;
    };
    for (auto& [key, value] : object.items()) {
        if (key == "$scope" || key == "$innerId") continue;
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) return fail("unknown key '" + key + "'");
    }
    if (object.contains("name") && !object["name"].is_string()) return fail("'name' must be a string");
    std::string scope = outerScope;
    if (object.contains("$scope")) scope = outerScope.empty() ? object["$scope"].get<std::string>() : outerScope + "." + object["$scope"].get<std::string>();

    auto goOwned = Engine::Current()->NewDetachedObject(name);
    GameObject* go = goOwned.get();
    out.push_back(std::move(goOwned));
    if (object.contains("tag")) {
        if (!object["tag"].is_string()) return fail("'tag' must be a string");
        go->tag = object["tag"].get<std::string>();
    }
    if (object.contains("active")) {
        if (!object["active"].is_boolean()) return fail("'active' must be true or false");
        go->SetActive(object["active"].get<bool>());
    }
    Vector3 v;
    if (object.contains("position")) {
        if (!JsonFieldReader::ReadVector3(object["position"], v)) return fail("field 'position': expected [x, y] or [x, y, z]");
        go->transform()->SetLocalPosition(v);
    }
    if (object.contains("rotation")) {
        if (!ReadRotation(object["rotation"], v)) return fail("field 'rotation': expected degrees or [x, y, z]");
        go->transform()->SetLocalEulerAngles(v);
    }
    if (object.contains("scale")) {
        if (!ReadScale(object["scale"], v)) return fail("field 'scale': expected a number or [x, y, z]");
        go->transform()->SetLocalScale(v);
    }
    if (parent) go->transform()->SetParent(parent, false);
    if (object.contains("id")) {
        if (!object["id"].is_string()) return fail("'id' must be a string");
        std::string id = object["id"].get<std::string>();
        // A prefab root's id belongs to the scope it was instanced in.
        std::string key = object.contains("$scope") ? (outerScope.empty() ? id : outerScope + "." + id)
                                                    : (scope.empty() ? id : scope + "." + id);
        if (objectIds_.count(key) || componentIds_.count(key)) return fail("id '" + id + "' is used twice");
        objectIds_[key] = go;
    }
    if (object.contains("$innerId")) {
        std::string inner = scope + "." + object["$innerId"].get<std::string>();
        if (!objectIds_.count(inner)) objectIds_[inner] = go;
    }
    built_.push_back({go, scope, path});

    if (object.contains("components")) {
        if (!object["components"].is_array()) return fail("'components' must be a list");
        for (auto& entry : object["components"])
            if (!BuildComponent(entry, go, scope, path, error)) return false;
    }
    if (object.contains("children"))
        for (auto& c : object["children"])
            if (!BuildObject(c, go->transform(), scope, path, out, error)) return false;
    return true;
}

bool SceneLoader::BuildComponent(const json& entry, GameObject* go, const std::string& scope, const std::string& path,
                                 std::string* error) {
    auto fail = [&](const std::string& problem) {
        *error = label_ + ": object '" + path + "': " + problem;
        return false;
    };
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return fail("a component entry needs a \"type\"");
    std::string type = entry["type"].get<std::string>();
    auto component = ComponentRegistry::Create(type);
    if (!component) return fail("unknown component type '" + type + "'");
    Component* c = go->AddComponent(std::move(component));
    if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) return fail(type + ": field 'enabled': expected true or false");
        c->SetEnabled(entry["enabled"].get<bool>());
    }
    if (entry.contains("id")) {
        if (!entry["id"].is_string()) return fail(type + ": 'id' must be a string");
        std::string key = scope.empty() ? entry["id"].get<std::string>() : scope + "." + entry["id"].get<std::string>();
        if (objectIds_.count(key) || componentIds_.count(key)) return fail(type + ": id '" + entry["id"].get<std::string>() + "' is used twice");
        componentIds_[key] = c;
    }
    std::string problem;
    std::vector<PendingRef> refs;
    JsonFieldReader reader(entry, type, &refs, &problem);
    c->Fields(reader);
    reader.CheckUnknown({"type", "id", "enabled"});
    if (!problem.empty()) return fail(problem);
    for (auto& r : refs) refs_.push_back({std::move(r), scope, path});
    return true;
}

GameObject* SceneLoader::FindByPath(GameObject* from, const std::string& path) {
    if (path.empty()) return from;
    Transform* t = from->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

Object* SceneLoader::Lookup(const std::string& text, const std::string& scope, const RefSlot& slot, std::string* problem) {
    if (text.empty()) return nullptr;
    if (text[0] == '/') {
        // Absolute path by names from a root object of this file.
        std::string rest = text.substr(1);
        std::string first = rest.substr(0, rest.find('/'));
        std::string tail = rest.size() > first.size() ? rest.substr(first.size() + 1) : "";
        for (auto& b : built_) {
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
    while (true) {
        std::string key = s.empty() ? head : s + "." + head;
        if (tail.empty()) {
            if (auto it = componentIds_.find(key); it != componentIds_.end()) {
                if (slot.accepts(it->second)) return it->second;
                *problem = "'" + text + "' is a " + it->second->TypeName() + ", not a " + Demangle(slot.typeName);
                return nullptr;
            }
        }
        if (auto it = objectIds_.find(key); it != objectIds_.end()) {
            GameObject* go = FindByPath(it->second, tail);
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

bool SceneLoader::ResolveAll(std::string* error) {
    for (auto& r : refs_) {
        std::string problem;
        if (!r.ref.value.is_string()) {
            *error = label_ + ": object '" + r.objectPath + "': field '" + r.ref.where + "': expected a reference (an object id or path)";
            return false;
        }
        Object* target = Lookup(r.ref.value.get<std::string>(), r.scope, r.ref.slot, &problem);
        if (!problem.empty()) {
            *error = label_ + ": object '" + r.objectPath + "': field '" + r.ref.where + "': " + problem;
            return false;
        }
        r.ref.slot.set(target);
    }
    return true;
}

}  // namespace platform
