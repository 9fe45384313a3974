#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFieldReader.h"

namespace platform {

// Builds game objects from scene and prefab files (format: docs/scene-format.md).
// Nothing reaches the engine until the whole file has been read and every
// reference resolved, so a bad file never half-loads.
class SceneLoader {
public:
    using Objects = std::vector<std::unique_ptr<GameObject>>;

    // Reads `<assets>/scenes/<name>.json`.
    bool LoadScene(const std::string& name, Objects& out, std::string* error);
    // Reads one prefab as a single object tree.
    bool LoadPrefab(const std::string& name, Objects& out, std::string* error);
    // Builds from an already parsed document; `label` names it in messages.
    bool Build(const nlohmann::json& doc, const std::string& label, Objects& out, std::string* error);

    // `<assets>/scenes/<name>.json`, or the testbed of that name under scenes/testbeds/.
    static std::string ScenePath(const std::string& name);
    static std::string PrefabPath(const std::string& name);
    static bool IsPrefabFile(const std::string& name, const std::string& path);

    // Tools: instead of stopping at the first problem, note every one here and
    // build what can be built (a bad component or reference is left out).
    void CollectProblems(std::vector<std::string>* problems) { problems_ = problems; }
    // Prefab files this loader took up (parsed, or from the parsed-file
    // cache); each once however many instances the file holds.
    int prefabFilesRead() const { return prefabFilesRead_; }
    // The prefabs this loader has read, by name.
    std::vector<std::string> prefabNames() const {
        std::vector<std::string> names;
        for (auto& [name, doc] : prefabDocs_) names.push_back(name);
        return names;
    }

    struct Built {
        GameObject* go;
        std::string scope;  // prefab instance chain, "" at file level
        std::string path;   // names from the root, for messages
    };
    // Every object of the last build, in creation order.
    const std::vector<Built>& built() const { return built_; }
    const std::string& label() const { return label_; }

private:
    struct ScopedRef {
        PendingRef ref;
        std::string scope;
        std::string objectPath;
    };

    // The scene's objects with every prefab instance expanded into `doc`.
    bool Expanded(const nlohmann::json& input, const std::string& label, nlohmann::json& doc, std::string* error);
    bool BuildExpanded(const nlohmann::json& doc, const std::string& label, Objects& out, std::string* error);
    // The expansion kept from an earlier load of the same scene file, while
    // neither it nor its prefabs changed; null otherwise.
    std::shared_ptr<const nlohmann::json> ExpandedFor(const std::string& path,
                                                      const std::shared_ptr<const nlohmann::json>& source);
    void KeepExpanded(const std::string& path, const std::shared_ptr<const nlohmann::json>& source,
                      const std::shared_ptr<const nlohmann::json>& expanded);
    bool Expand(nlohmann::json& object, int depth, std::string* error);
    bool ExpandInstance(nlohmann::json& object, int depth, std::string* error);
    bool ApplyOverrides(nlohmann::json& root, const nlohmann::json& overrides, const std::string& prefabName,
                        std::string* error);
    const nlohmann::json* PrefabDocument(const std::string& name, std::string* error);
    // Records a problem: true when collecting (go on without the bad part), false to stop.
    bool Problem(const std::string& message, std::string* error);
    bool CheckTransformValue(const char* field, const Vector3& v, float limit, std::string* problem);
    bool BuildObject(const nlohmann::json& object, Transform* parent, const std::string& scope,
                     const std::string& parentPath, Objects& out, std::string* error);
    bool BuildComponent(const nlohmann::json& entry, GameObject* go, const std::string& scope,
                        const std::string& path, std::string* error);
    bool ResolveAll(std::string* error);
    Object* Lookup(const std::string& text, const std::string& scope, const RefSlot& slot, std::string* problem);
    GameObject* FindByPath(GameObject* from, const std::string& path);

    std::string label_;
    std::map<std::string, GameObject*> objectIds_;
    std::map<std::string, Component*> componentIds_;
    std::vector<Built> built_;
    std::vector<ScopedRef> refs_;
    int prefabCounter_ = 0;
    std::vector<std::string>* problems_ = nullptr;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabDocs_;
    std::vector<std::string> prefabChain_;
    int prefabFilesRead_ = 0;
};

}  // namespace platform
