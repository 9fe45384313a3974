#pragma once

#include <memory>
#include <string>

#include "platform/anim/RigData.h"

namespace platform {

// Reads rig files (docs/rig-format.md). Every problem is reported as one
// message naming the file and the element at fault (bone, shape, clip, key).
class RigLoader {
public:
    // Parses rig JSON; `fileLabel` names it in messages. Null with `error` set on failure.
    static std::shared_ptr<const RigData> Parse(const std::string& text, const std::string& fileLabel,
                                                std::string* error);
    // Reads and parses a rig file.
    static std::shared_ptr<const RigData> LoadFile(const std::string& path, std::string* error);
};

}  // namespace platform
