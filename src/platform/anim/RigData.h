#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/IkChain.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Mesh.h"

namespace platform {

// A bone's rest pose, relative to its parent (the skeleton's origin for a root).
struct BoneData {
    std::string name;
    int parent = -1;  // index into RigData::bones, always before this bone
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;  // for tools and readers; no effect on the pose
};

enum class ShapeType { Polygon, Circle, Box, Line };

// A vector shape fixed to a bone, triangulated once when the rig loads.
struct ShapeData {
    std::string name;
    int bone = -1;
    ShapeType type = ShapeType::Polygon;
    Color color;
    int order = 0;                  // draw order: lower first (further back)
    bool rim = true;                // whether the rig's rim light edges this shape
    std::vector<Vector2> vertices;  // bone space
    std::vector<int> triangles;
    // The same triangles for the world renderer: in the shape's colour, and in
    // white for the rim copy (tinted with the rim colour when drawn).
    std::shared_ptr<const Mesh> fillMesh;
    std::shared_ptr<const Mesh> rimMesh;
};

// Copies of the rimmed shapes drawn before all fills in the rim colour,
// shifted by `offset` (in the space the skeleton is drawn in): a thin lit edge
// round the outside of the silhouette on the side the light comes from,
// whichever way the skeleton faces.
struct RimLight {
    bool enabled = false;
    Color color;
    Vector2 offset;
};

// An immutable rig: bones in parent-first order, shapes in draw order, clips by
// name. Shared by every skeleton made from it.
struct RigData {
    std::string name;
    std::string file;  // where it was read from, for messages
    std::vector<BoneData> bones;
    std::vector<ShapeData> shapes;
    std::map<std::string, AnimationClip, std::less<>> clips;
    // Solved in list order after the clips and the bone drivers have posed the bones.
    std::vector<IkChainData> ikChains;
    RimLight rim;
    float defaultMix = 0.0f;  // seconds of cross-fade when a clip replaces another

    // Index of the bone, -1 when there is none.
    int FindBone(std::string_view boneName) const;
    // The clip, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;
};

}  // namespace platform
