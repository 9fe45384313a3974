/*
 * Opens a ring at a given point and fades it out, with a coroutine instead of a per-frame update.
 * Show moves the object and starts Open, which calls Pose once a frame until showTime has passed.
 * The renderer is hidden in Awake and again when a run ends.
 */
#include "ending/EndTapMarker.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(EndTapMarker);

void EndTapMarker::Fields(platform::FieldVisitor& f) {
    f.Field("ring", ring);
    f.Field("showTime", showTime);
    f.Field("startScale", startScale);
    f.Field("endScale", endScale);
    f.Field("startAlpha", startAlpha);
}

void EndTapMarker::Awake() {
    if (!ring)
        ring = gameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
    if (ring)
        ring->SetEnabled(false);
}

void EndTapMarker::Show(platform::Vector3 at) {
    if (!ring || !gameObject()->activeInHierarchy())
        return;
    transform()->SetPosition({at.x, at.y, transform()->position().z});
    // A run still going is stopped first; two at once would both pose the same ring, and the older
    // would hide it early.
    if (running_)
        StopCoroutine(running_);
    running_ = StartCoroutine(Open());
}

platform::Routine EndTapMarker::Open() {
    showing_ = true;
    ring->SetEnabled(true);
    const float start = platform::Time::time();
    for (float t = 0.0f; t < 1.0f; t = (platform::Time::time() - start) / showTime) {
        Pose(t);
        co_await platform::WaitForNextFrame{};
    }
    ring->SetEnabled(false);
    showing_ = false;
}

// Halfway, with the default values, the scale is 0.65 and the alpha 0.4.
void EndTapMarker::Pose(float t) {
    const float s = platform::Mathf::Lerp(startScale, endScale, t);
    transform()->SetLocalScale({s, s, 1.0f});
    ring->color.a = startAlpha * (1.0f - t);
}
