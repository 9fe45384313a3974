#include "platform/engine/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace platform {

int ComponentTypeIndex(const std::type_info& type) {
    // Asked once per component (and again only while a base's constructor or
    // destructor runs), so a lock is cheap enough.
    static std::mutex lock;
    static std::unordered_map<std::type_index, int> numbers;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<int>(numbers.size()));
    return it->second;
}

}  // namespace platform
