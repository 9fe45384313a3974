/*
 * Loads scenes and prefabs, takes a census of each component's fields and turns whatever does not
 * hold together into lines of text. Build fills a Content, the name, hole and level-list checks
 * read it, and it is dropped before the next one loads. Findings, used prefabs, language keys and
 * language tables outlive a single Content. That makes order matter: prefabs on their own come
 * after the scenes that may use them, and the language comparison comes last, once the keys and
 * tables have been gathered.
 */
#include "app/SceneChecker.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "app/FieldCensus.h"
#include "audio/SoundType.h"
#include "localization/LocalizationManager.h"
#include "platform/anim/RigLibrary.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

using platform::Application;
using platform::NameKind;
namespace fs = std::filesystem;

namespace {

// The pieces every hole holds exactly once.
const char* const kHolePieces[] = {"SceneController", "TheBall", "RurevController", "InputManager",
                                   "CameraController"};
// The referee's fields that must point somewhere, with what they are.
const std::pair<const char*, const char*> kHoleMarkers[] = {
    {"initialBallPosition", "the tee marker"},
    {"lowerLeftCornerLimit", "the level's lower-left marker"},
    {"upperRightCornerLimit", "the level's upper-right marker"},
    {"holeCollider", "the cup"},
    {"ball", "the ball"},
    {"player", "the golfer"},
};
// Objects of which a scene may hold one at most (the persistent singletons and
// the hole's own).
const char* const kSingletons[] = {"SceneSwitcher", "CloudSyncManager", "AchievementManager",
                                   "LocalizationManager", "SoundManager", "Radio",
                                   "InGameGui", "MainMenu", "AdvanceFlyingGrid"};

// Gives file names without the extension, from this folder alone and not its subfolders. A folder
// that cannot be opened gives an empty list, because the error code keeps the iterator from
// throwing. Directory order is unspecified, so sorting keeps the findings in the same order from
// run to run.
std::vector<std::string> JsonNamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A sound is known if it is one of the SoundType names or has an .ogg or .wav file in the sound
// folder. Null entries in the enum's name list are skipped before the comparison.
bool InSoundBank(const std::string& name) {
    for (const char* known : EnumNames(SoundType{}))
        if (known && name == known) return true;
    std::error_code ec;
    fs::path dir = Application::soundDir();
    return fs::exists(dir / (name + ".ogg"), ec) || fs::exists(dir / (name + ".wav"), ec);
}

// Lists the object itself first, then each child's whole subtree in turn. RigOf relies on this
// order to prefer a rig on the object over one below it.
void Descend(platform::GameObject* go, std::vector<platform::GameObject*>& out) {
    out.push_back(go);
    for (platform::Transform* child : go->transform()->children()) Descend(child->gameObject(), out);
}

}  // namespace

// Top-level scenes come first and testbeds after them, each group sorted by itself. A testbed that
// shares its name with a top-level scene is listed once, in the first group.
std::vector<std::string> SceneChecker::AllScenes() {
    fs::path scenes = fs::path(Application::assetsDir()) / "scenes";
    std::vector<std::string> names = JsonNamesIn(scenes);
    for (auto& testbed : JsonNamesIn(scenes / "testbeds"))
        if (std::find(names.begin(), names.end(), testbed) == names.end()) names.push_back(testbed);
    return names;
}

// An empty list means a full check, which also covers prefabs and rigs; with named scenes, only
// those scenes and the languages they mention are checked.
std::vector<std::string> SceneChecker::Check(const std::vector<std::string>& scenes) {
    findings_.clear();
    bool everything = scenes.empty();
    for (const std::string& name : everything ? AllScenes() : scenes) CheckScene(name);
    if (everything) {
        // Prefabs no scene uses are checked on their own; the others were checked in place.
        for (const std::string& name : JsonNamesIn(fs::path(Application::assetsDir()) / "prefabs"))
            if (!usedPrefabs_.count(name)) CheckPrefab(name);
        platform::RigLibrary::Clear();
        // The names come from the rigs folder rather than from components, so a broken rig that
        // nothing names is found too.
        for (const std::string& rig : JsonNamesIn(fs::path(Application::assetsDir()) / "rigs")) {
            std::string error;
            if (!platform::RigLibrary::Get(rig, &error)) Add(error);
        }
    }
    // Has to stay last: CheckName only collects keys and tables while the scenes and prefabs above
    // are checked.
    CheckLanguages();
    return findings_;
}

// Drops a finding whose text is already listed, so a fault met by several checks appears once, at
// the place where it was first found.
void SceneChecker::Add(const std::string& finding) {
    if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) findings_.push_back(finding);
}

// Problems are faults the loader could get past; a false result means there is nothing fit to
// check, and the caller stops there. Both kinds become findings.
bool SceneChecker::Build(Content& content, const std::string& name, bool prefab) {
    platform::SceneLoader loader;
    std::vector<std::string> problems;
    loader.CollectProblems(&problems);
    std::string error;
    bool ok = prefab ? loader.LoadPrefab(name, content.objects, &error) : loader.LoadScene(name, content.objects, &error);
    for (auto& p : problems) Add(p);
    // Noted before the failure return, so a prefab met in a scene that failed to load is still not
    // checked again by itself.
    for (auto& p : loader.prefabNames()) usedPrefabs_.insert(p);
    if (!ok) {
        Add(error);
        return false;
    }
    content.label = loader.label();
    // A piece points at its component without owning it, so pieces may only be used while the
    // loaded objects live. The path is kept for the wording of findings.
    for (const auto& b : loader.built())
        for (auto& c : b.go->components())
            content.pieces.push_back({c.get(), b.path, std::make_unique<FieldCensus>(*c)});
    return true;
}

// The count goes up first, so a scene that is missing or fails to load is still counted as
// checked.
void SceneChecker::CheckScene(const std::string& name) {
    ++scenesChecked_;
    if (!platform::SceneManager::CanLoadScene(name)) {
        Add("scenes/" + name + ".json: no such scene");
        return;
    }
    Content content;
    if (!Build(content, name, false)) return;
    CheckNames(content);
    CheckHole(content);
    CheckLevelList(content);
}

void SceneChecker::CheckPrefab(const std::string& name) {
    ++prefabsChecked_;
    Content content;
    if (!Build(content, name, true)) return;
    // The hole and level-list rules are asked of whole scenes only, so a prefab gets just the name
    // checks.
    CheckNames(content);
}

void SceneChecker::CheckNames(const Content& content) {
    for (const Piece& piece : content.pieces)
        for (const FieldCensus::Name& n : piece.census->names())
            CheckName(content, piece, n);
}

// Resolves one name according to its kind. Most kinds are settled at once; language keys and
// tables are only stored for CheckLanguages. The prefix in where ends with a colon and a space, so
// each message can be appended to it directly.
void SceneChecker::CheckName(const Content& content, const Piece& piece, const FieldCensus::Name& name) {
    const NameKind kind = name.kind;
    const std::string& value = name.value;
    std::string where = content.label + ": object '" + piece.path + "': " + name.field + ": ";
    std::string error;
    switch (kind) {
        case NameKind::Rig:
            if (!platform::RigLibrary::Get(value, &error)) Add(where + "rig '" + value + "': " + error);
            return;
        case NameKind::Clip:
        case NameKind::AnimationEvent: {
            // Clips and events mean something only within a rig, so the rig is settled first, and
            // without one the name cannot be checked any further.
            std::string rigName = RigOf(content, piece, name.rigFrom);
            if (rigName.empty()) {
                Add(where + "'" + value + "' needs a rig, and none plays on the object or below it");
                return;
            }
            auto rig = platform::RigLibrary::Get(rigName, &error);
            if (!rig) return;  // the rig's own field reports it
            if (kind == NameKind::Clip) {
                if (!rig->FindClip(value)) Add(where + "clip '" + value + "' is not in rig '" + rigName + "'");
                return;
            }
            // An event tied to a clip field must be in that very clip; without such a field, the
            // loop below accepts it from any clip of the rig.
            if (!name.inClipField.empty()) {
                CheckEventInClip(piece, name, where, *rig, rigName);
                return;
            }
            for (auto& [clipName, clip] : rig->clips)
                for (auto& e : clip.events)
                    if (e.stringValue == value) return;
            Add(where + "event '" + value + "' is in no clip of rig '" + rigName + "'");
            return;
        }
        case NameKind::Sound:
            if (!InSoundBank(value)) Add(where + "sound '" + value + "' is not in the sound bank");
            return;
        case NameKind::LanguageKey:
            // emplace keeps the first place that asked for a key. A key used by ten components is
            // therefore reported once for each table that lacks it, naming the first of them.
            languageKeys_.emplace(value, where);
            return;
        case NameKind::LanguageTable:
            languageTables_.insert(value);
            return;
        case NameKind::Prefab:
            if (!fs::is_regular_file(platform::SceneLoader::PrefabPath(value)))
                Add(where + "prefab '" + value + "' does not exist");
            return;
        case NameKind::Scene:
            if (!platform::SceneManager::CanLoadScene(value)) Add(where + "scene '" + value + "' does not exist");
            return;
        case NameKind::None:
            return;
    }
}

// Matches by address, and returns null when the target is not a component recorded in this
// content. The result points into content.pieces, so it is valid only as long as that vector is
// unchanged.
const SceneChecker::Piece* SceneChecker::PieceOf(const Content& content, const platform::Object* target) const {
    for (const Piece& p : content.pieces)
        if (p.component == target) return &p;
    return nullptr;
}

// Finds the clip through the component's own field named by inClipField, then looks for the event
// there. If the census lists no such field, nothing is reported.
void SceneChecker::CheckEventInClip(const Piece& piece, const FieldCensus::Name& name, const std::string& where,
                                    const platform::RigData& rig, const std::string& rigName) {
    for (const FieldCensus::Name& n : piece.census->names()) {
        if (n.field != name.inClipField) continue;
        const platform::AnimationClip* clip = rig.FindClip(n.value);
        if (!clip) return;  // the clip field reports it
        for (auto& e : clip->events)
            if (e.stringValue == name.value) return;
        Add(where + "event '" + name.value + "' is not in clip '" + n.value + "' of rig '" + rigName + "'");
        return;
    }
}

// Looks for the rig in three places: the component's own rig field, the component a reference
// points to, then the object and its descendants. An empty result means no rig was found.
std::string SceneChecker::RigOf(const Content& content, const Piece& piece, const std::string& rigFrom) const {
    auto rigNamed = [](const Piece& p) -> std::string {
        for (auto& n : p.census->names())
            if (n.kind == NameKind::Rig) return n.value;
        return {};
    };
    if (!rigFrom.empty()) {
        // Names in the census carry the type in front, while references are keyed by the bare
        // field name. For a component of type T and rigFrom "body", the name sought is "T.body"
        // but the reference sought is "body".
        std::string own = std::string(piece.component->TypeName()) + "." + rigFrom;
        for (auto& n : piece.census->names())
            if (n.kind == NameKind::Rig && n.field == own) return n.value;
        auto ref = piece.census->references().find(rigFrom);
        // A reference that is set decides the matter: if its target names no rig, the result is
        // empty and the hierarchy is not searched.
        if (ref != piece.census->references().end() && ref->second) {
            const Piece* target = PieceOf(content, ref->second);
            return target ? rigNamed(*target) : std::string();
        }
        // A rig field left empty names no rig; a reference left empty falls back below.
        if (ref == piece.census->references().end()) return {};
    }
    std::vector<platform::GameObject*> below;
    Descend(piece.component->gameObject(), below);
    // The first rig met wins. If two children each name one, the earlier child's rig is used, even
    // when the other's lies less deep.
    for (platform::GameObject* go : below)
        for (auto& c : go->components())
            if (const Piece* p = PieceOf(content, c.get()))
                if (std::string rig = rigNamed(*p); !rig.empty()) return rig;
    return {};
}

// The singleton limit applies to every scene; the rest only to scenes with a SceneController,
// which is what marks a scene as a hole. Looking up a type that is absent adds it to the map with
// a count of zero, so the comparisons need no separate test.
void SceneChecker::CheckHole(const Content& content) {
    std::map<std::string, int> counts;
    for (const Piece& p : content.pieces) ++counts[p.component->TypeName()];
    for (const char* single : kSingletons)
        if (counts[single] > 1)
            Add(content.label + ": holds " + std::to_string(counts[single]) + " " + single + " (one at most)");
    if (counts["SceneController"] == 0) return;
    for (const char* piece : kHolePieces)
        if (counts[piece] != 1)
            Add(content.label + ": a hole holds one " + piece + "; this one holds " + std::to_string(counts[piece]));
    bool mainCamera = false;
    for (const Piece& p : content.pieces) {
        std::string type = p.component->TypeName();
        if (type == "Camera" && p.component->gameObject()->tag == "MainCamera") mainCamera = true;
        if (type != "SceneController") continue;
        const auto& refs = p.census->references();
        for (auto& [field, what] : kHoleMarkers) {
            auto it = refs.find(field);
            // A field absent from the census is treated the same as one that points nowhere.
            if (it == refs.end() || !it->second)
                Add(content.label + ": object '" + p.path + "': SceneController." + field + ": not set (" + what + ")");
        }
    }
    if (!mainCamera) Add(content.label + ": a hole needs a Camera on an object tagged MainCamera");
}

// Only SceneList components are looked at. A list field missing from the census counts as empty,
// just like one with no entries.
void SceneChecker::CheckLevelList(const Content& content) {
    for (const Piece& p : content.pieces) {
        if (std::string(p.component->TypeName()) != "SceneList") continue;
        auto it = p.census->lists().find("list");
        if (it == p.census->lists().end() || it->second == 0)
            Add(content.label + ": object '" + p.path + "': SceneList.list: the level list is empty");
    }
}

// Compares each collected key with each collected table, so three keys absent from two tables give
// six findings. If no component named a table, no key is checked.
void SceneChecker::CheckLanguages() {
    std::map<std::string, std::unordered_map<std::string, std::string>> tables;
    for (const std::string& file : languageTables_) {
        std::unordered_map<std::string, std::string> table;
        std::string problem = LocalizationManager::ReadTable(file, table);
        if (!problem.empty()) Add("language table '" + file + "': " + problem);
        // Stored even when reading reported a problem, so keys absent from whatever was read are
        // listed as well.
        tables[file] = std::move(table);
    }
    for (auto& [key, where] : languageKeys_)
        for (auto& [file, table] : tables)
            if (!table.count(key)) Add(where + "language key '" + key + "' is missing in " + file);
}
