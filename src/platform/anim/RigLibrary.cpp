/*
 * Loads rigs on first request and keeps them in one process-wide map, keyed by file path and
 * guarded by one mutex.
 */
#include "platform/anim/RigLibrary.h"

#include <map>
#include <mutex>

#include "platform/anim/RigLoader.h"
#include "platform/engine/Application.h"

namespace platform {

namespace {

struct Cache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const RigData>> rigs;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::string RigLibrary::PathFor(const std::string& rigName) {
    std::string dir = Application::assetsDir();
#ifdef CF_SOURCE_ASSETS
    if (dir.empty())
        dir = CF_SOURCE_ASSETS;
#endif
    return dir + "/rigs/" + rigName + ".json";
}

std::shared_ptr<const RigData> RigLibrary::Get(const std::string& rigName, std::string* error) {
    if (rigName.empty() || rigName.find("..") != std::string::npos) {
        if (error)
            *error = "bad rig name \"" + rigName + "\"";
        return nullptr;
    }
    const std::string path = PathFor(rigName);
    Cache& c = cache();
    // Held through the load as well, so two threads asking for the same new rig read its file
    // once.
    std::lock_guard<std::mutex> guard(c.lock);
    if (auto it = c.rigs.find(path); it != c.rigs.end())
        return it->second;
    auto rig = RigLoader::LoadFile(path, error);
    // A failed load is not cached, so the next Get tries the file again.
    if (rig)
        c.rigs.emplace(path, rig);
    return rig;
}

void RigLibrary::Clear() {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    // Drops only the map's own references; whoever still holds a rig keeps it.
    c.rigs.clear();
}

}  // namespace platform
