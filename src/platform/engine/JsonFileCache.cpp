/*
 * Keeps parsed JSON documents in one map for the process, guarded by a mutex. Get reads the file
 * before it takes the lock, then returns the stored document if the text is identical, or parses
 * and stores a new one.
 */
#include "platform/engine/JsonFileCache.h"

#include <fstream>
#include <map>
#include <mutex>

#include "platform/engine/JsonText.h"

namespace platform {

namespace {

struct Entry {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
};

struct Cache {
    std::mutex lock;
    std::map<std::string, Entry> files;
};

Cache& cache() {
    // Built on first use; C++ makes this initialisation thread-safe.
    static Cache c;
    return c;
}

bool ReadAll(const std::string& path, std::string& text) {
    // Opened at the end so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    // Trims the text to what was really read, in case the file shrank meanwhile.
    text.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

}  // namespace

std::shared_ptr<const nlohmann::json> JsonFileCache::Get(const std::string& path, const std::string& label,
                                                         std::string* error) {
    std::string text;
    if (!ReadAll(path, text)) {
        *error = label + ": cannot open the file";
        return nullptr;
    }
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.files.find(path);
    // Reading is cheap next to parsing; comparing the text keeps an edited file from being served stale.
    if (it != c.files.end() && it->second.text == text) return it->second.doc;
    auto doc = std::make_shared<nlohmann::json>();
    if (!JsonText::Parse(text, label, *doc, error)) {
        // Drops the entry of the earlier text, which no longer matches the file.
        if (it != c.files.end()) c.files.erase(it);
        return nullptr;
    }
    // Replaces the entry; callers that hold the former document keep it alive through their shared
    // pointer.
    c.files[path] = Entry{std::move(text), doc};
    return doc;
}

void JsonFileCache::Clear() {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.files.clear();
}

}  // namespace platform
