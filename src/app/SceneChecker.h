#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/FieldCensus.h"
#include "platform/engine/SceneLoader.h"

namespace platform {
struct RigData;
class Component;
class GameObject;
}  // namespace platform

// Loads the authored content without running it and lists every fault, each
// naming its file and object: unknown components and fields, values out of
// range, broken references and prefabs, rigs, clips and events a component
// names that its rig lacks, sounds missing from the bank, language keys
// missing from a table, unreadable language tables, level-list entries
// without a scene, holes missing a piece or holding two of a singleton.
// What a component names comes from its field list, so a new component is
// checked as soon as it declares its names there.
class SceneChecker {
public:
    // Every scene under scenes/ (testbeds included) when `scenes` is empty.
    std::vector<std::string> Check(const std::vector<std::string>& scenes);

    int scenesChecked() const { return scenesChecked_; }
    int prefabsChecked() const { return prefabsChecked_; }

    // Scene names under <assets>/scenes and scenes/testbeds, sorted.
    static std::vector<std::string> AllScenes();

private:
    struct Piece {
        platform::Component* component;
        std::string path;
        std::unique_ptr<FieldCensus> census;
    };
    struct Content {
        std::string label;
        std::vector<Piece> pieces;
        platform::SceneLoader::Objects objects;
    };

    void CheckScene(const std::string& name);
    void CheckPrefab(const std::string& name);
    bool Build(Content& content, const std::string& name, bool prefab);
    void CheckNames(const Content& content);
    void CheckHole(const Content& content);
    void CheckLevelList(const Content& content);
    void CheckLanguages();
    void CheckName(const Content& content, const Piece& piece, const FieldCensus::Name& name);
    std::string RigOf(const Content& content, const Piece& piece, const std::string& rigFrom) const;
    // An event the component waits for in one particular clip of its rig.
    void CheckEventInClip(const Piece& piece, const FieldCensus::Name& name, const std::string& where,
                          const platform::RigData& rig, const std::string& rigName);
    const Piece* PieceOf(const Content& content, const platform::Object* target) const;
    void Add(const std::string& finding);

    std::vector<std::string> findings_;
    std::set<std::string> usedPrefabs_;
    // Language tables by file, and the keys asked for (with where they were asked).
    std::set<std::string> languageTables_;
    std::map<std::string, std::string> languageKeys_;
    int scenesChecked_ = 0;
    int prefabsChecked_ = 0;
};
