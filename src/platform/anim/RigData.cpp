/*
 * Looks up bones and clips by name; among bones of equal name the first wins, and a missing name
 * gives -1 or null.
 */
#include "platform/anim/RigData.h"

namespace platform {

int RigData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

const AnimationClip* RigData::FindClip(std::string_view clipName) const {
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : &it->second;
}

}  // namespace platform
