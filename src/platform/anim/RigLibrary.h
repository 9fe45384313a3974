#pragma once

#include <memory>
#include <string>

#include "platform/anim/RigData.h"

namespace platform {

// Rigs by name (`assets/rigs/<name>.json`), each read once and shared by every
// skeleton that uses it. Rigs are immutable, so sharing needs no care.
class RigLibrary {
public:
    // The rig, or null with one message (file and element) in `error`.
    static std::shared_ptr<const RigData> Get(const std::string& rigName, std::string* error = nullptr);
    // The file a rig name is read from.
    static std::string PathFor(const std::string& rigName);
    // Forgets every cached rig (tools that edit rigs, tests).
    static void Clear();
};

}  // namespace platform
