/*
 * Records where an object has been and draws it as a ribbon of coloured quads. LateUpdate keeps
 * points_ ordered from oldest to newest, dropping expired points at the front and adding at the
 * back; Submit rebuilds the mesh from that list each time it is called. Point positions are in
 * world space, so the mesh does not move with the object.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

CF_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    // Expiry runs before this test so that the streak goes on fading after emitting is switched
    // off.
    if (!emitting) return;
    Vector3 here = transform()->position();
    // The newest point follows the object until it has moved far enough to
    // leave a new one behind.
    if (points_.size() >= 2 && Vector3::Distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        // Distance is taken from the last fixed point, the second newest. With a minimum of 0.05,
        // moving to 0.03 shifts the newest point; moving to 0.06 adds another.
        points_.back() = {here, now};
        return;
    }
    points_.push_back({here, now});
}

void TrailRenderer::Submit(RenderQueue& queue) {
    // A ribbon needs two points, and the test on time guards the division by it below.
    if (points_.size() < 2 || time <= 0.0f) return;
    float now = Time::time();
    auto mesh = std::make_shared<Mesh>();
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = points_[i].position;
        // End points stand in for their missing neighbour, so the direction there comes from one
        // segment only.
        Vector2 before = points_[i > 0 ? i - 1 : i].position;
        Vector2 after = points_[i + 1 < n ? i + 1 : i].position;
        Vector2 along = (after - before).normalized();
        Vector2 side{-along.y, along.x};
        // Age 0 at the head, 1 where a point is about to expire.
        float age = std::clamp((now - points_[i].born) / time, 0.0f, 1.0f);
        float width = startWidth + (endWidth - startWidth) * age;
        Color c = Color::Lerp(startColor, endColor, age);
        mesh->AddVertex(p + side * (width * 0.5f), c);
        mesh->AddVertex(p - side * (width * 0.5f), c);
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int a = 2 * i;
        // Point i owns vertices 2i and 2i + 1, so the first quad is triangles 0, 1, 3 and 0, 3, 2.
        mesh->AddTriangle(a, a + 1, a + 3);
        mesh->AddTriangle(a, a + 3, a + 2);
    }
    Affine placement;
    placement.t = {0.0f, 0.0f, points_.back().position.z};
    queue.Submit(std::move(mesh), placement, Color::white(), sortingOrder, maskInteraction);
}

void TrailRenderer::Fields(FieldVisitor& f) {
    f.Field("time", time);
    f.Field("startWidth", startWidth);
    f.Field("endWidth", endWidth);
    f.Field("startColor", startColor);
    f.Field("endColor", endColor);
    f.Field("minVertexDistance", minVertexDistance);
    f.Field("emitting", emitting);
    Renderable::Fields(f);
}

}  // namespace platform
