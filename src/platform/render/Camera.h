#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {

class Material;

// A perspective camera that looks along +z without rotation (only its
// transform's position counts). Screen points are pixels of the logical
// screen with the origin at the bottom-left corner; their z is the distance in
// front of the camera along +z.
class Camera : public Component {
    CF_COMPONENT(Camera)
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Colour the frame is cleared to before the world is drawn.
    Color backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    // Points nearer than this (in front of the camera) are not drawn.
    float nearClipPlane = 0.3f;
    // Full-screen pass drawn over the world (the film grain), or none.
    std::shared_ptr<Material> postProcessMaterial;

    // Screen width / height.
    float aspect() const;
    // Half the visible height at `distance` in front of the camera: tan(fov/2)·distance.
    float HalfHeightAt(float distance) const;
    // World point -> (px, py, distance in front of the camera); origin bottom-left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // (px, py, distance in front of the camera) -> world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World point -> renderer pixels (origin top-left, y down); false when the
    // point lies at or behind the near plane.
    bool WorldToPixel(Vector3 world, Vector2& pixel) const;

    // The enabled camera whose object is tagged "MainCamera", or none.
    static Camera* main();

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace platform
