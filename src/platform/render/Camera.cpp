/*
 * Converts between world positions and screen pixels for a perspective camera that does not
 * rotate. HalfHeightAt gives the visible half-height at a depth, aspect widens it to a half-width,
 * and both conversions scale offsets from the camera by these two. WorldToPixel builds on
 * WorldToScreenPoint for the renderer, and main picks a camera from the tagged objects.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Screen.h"

namespace platform {

CF_REGISTER_COMPONENT(Camera);

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// With a 60 degree field of view and distance 10 this is tan(30°) · 10, about 5.77.
float Camera::HalfHeightAt(float distance) const {
    return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * distance;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    float d = world.z - c.z;
    float h = HalfHeightAt(d);
    float w = h * aspect();
    // At the camera's own depth both half extents are zero and the divisions below would have no
    // usable result, so the screen centre is returned.
    if (std::fabs(h) < 1e-12f) return {Screen::width() * 0.5f, Screen::height() * 0.5f, d};
    float px = Screen::width() * 0.5f * (1.0f + (world.x - c.x) / w);
    float py = Screen::height() * 0.5f * (1.0f + (world.y - c.y) / h);
    return {px, py, d};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform()->position();
    float h = HalfHeightAt(screen.z);
    float w = h * aspect();
    // The inverse mapping: pixel 1440 of 1920 gives 2 · 0.75 - 1 = 0.5, half of the half-width
    // right of the camera.
    return {c.x + (2.0f * screen.x / Screen::width() - 1.0f) * w,
            c.y + (2.0f * screen.y / Screen::height() - 1.0f) * h, c.z + screen.z};
}

bool Camera::WorldToPixel(Vector3 world, Vector2& pixel) const {
    Vector3 s = WorldToScreenPoint(world);
    if (s.z < nearClipPlane) return false;
    // Flips y: on a screen 1080 high, 200 from the bottom becomes 880 from the top.
    pixel = {s.x, Screen::height() - s.y};
    return true;
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (GameObject* go : engine->FindGameObjectsWithTag("MainCamera")) {
        for (Camera* cam : go->GetComponents<Camera>())
            if (cam->enabled()) return cam;
    }
    return nullptr;
}

void Camera::Fields(FieldVisitor& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("backgroundColor", backgroundColor);
    f.Field("nearClipPlane", nearClipPlane);
}

}  // namespace platform
