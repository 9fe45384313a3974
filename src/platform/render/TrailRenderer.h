#pragma once

#include <deque>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderable.h"

namespace platform {

// A fading streak behind a moving object: the object's positions of the last
// `time` seconds, drawn as a strip that narrows from startWidth to endWidth and
// fades from startColor to endColor towards its tail.
class TrailRenderer : public Renderable {
    CF_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.05f;
    // While false no new points are added; the streak already drawn fades out.
    bool emitting = true;

    // Drops every point at once (a ball put back somewhere else leaves no streak).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    void OnEnable() override { Clear(); }
    void Submit(RenderQueue& queue) override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return true; }

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::deque<Point> points_;
};

}  // namespace platform
