/*
 * Raises and lowers an arm by moving its bottom part, resizing its sprite and shifting its
 * collider. Awake measures both poses; FixedUpdate or an outside caller then picks one through
 * Expand or Collapse, and AnimateTo applies it at once or through the AnimateSize coroutine, both
 * ending in SetPose. The flag evasing tells an arm raised by nearness, which comes down again by
 * itself, from one raised by a caller.
 */
#include "mechanisms/CarryingBarrelHand.h"

#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(CarryingBarrelHand);

using platform::Vector2;
using platform::Vector3;

void CarryingBarrelHand::Fields(platform::FieldVisitor& f) {
    f.Field("boxCollider2", boxCollider2);
    f.Field("baseSR", baseSR);
    f.Field("bottom", bottom);
    f.Field("rootPosition", rootPosition);
    f.Field("topPosition", topPosition);
    f.Field("bottomPosition", bottomPosition);
    f.Field("rurevTransform", rurevTransform);
}

// Measured at creation, so copies made by the conveyor measure their own parts.
void CarryingBarrelHand::Awake() {
    expanded = true;
    evasing = false;
    if (!baseSR || !rootPosition || !topPosition || !bottomPosition || !boxCollider2)
        return;
    expandedSize = baseSR->size();
    const float rootY = rootPosition->localPosition().y;
    const float reach = bottomPosition->localPosition().y - rootY;
    const float pulled = topPosition->localPosition().y - rootY;
    collapsedSize = expandedSize;
    // Scales the height by the two distances from the root: with the root at 0, the bottom at -4
    // and the top at -1 the ratio is 4, so a sprite 8 high collapses to 2. A zero distance keeps
    // the full height instead of dividing by it.
    if (reach != 0.0f && pulled != 0.0f)
        collapsedSize.y = expandedSize.y / (reach / pulled);
    colliderOffsetExpanded = boxCollider2->offset();
    const float lift = topPosition->localPosition().y - bottomPosition->localPosition().y;
    colliderOffsetCollapsed = colliderOffsetExpanded + Vector2{0.0f, lift};
    // Until this is set, AnimateTo and the collider shifts do nothing, so an arm with a missing
    // part never takes on unmeasured sizes.
    measured_ = true;
}

void CarryingBarrelHand::FixedUpdate() {
    // Collapsed without evading means a caller raised the arm; it then stays up whatever the
    // distance.
    if (!expanded && !evasing)
        return;
    if (!rurevTransform)
        return;
    const float r = (rurevTransform->position() - transform()->position()).magnitude();
    if (evasing) {
        if (r > EVADE_DISTANCE) {
            Expand(0.4f);
            evasing = false;
        }
        return;
    }
    if (r < EVADE_DISTANCE) {
        Collapse(0.2f);
        evasing = true;
    }
}

void CarryingBarrelHand::Expand(float time) {
    if (bottomPosition)
        AnimateTo(bottomPosition->localPosition(), expandedSize, time);
    // The collider jumps to its new offset at once; only the bottom part and the sprite take the
    // given time.
    if (boxCollider2 && measured_)
        boxCollider2->SetOffset(colliderOffsetExpanded);
    expanded = true;
}

void CarryingBarrelHand::Collapse(float time) {
    if (topPosition)
        AnimateTo(topPosition->localPosition(), collapsedSize, time);
    if (boxCollider2 && measured_)
        boxCollider2->SetOffset(colliderOffsetCollapsed);
    expanded = false;
}

void CarryingBarrelHand::Toggle() {
    if (expanded)
        Collapse(0.2f);
    else
        Expand(0.4f);
}

void CarryingBarrelHand::AnimateTo(Vector3 bottomTarget, Vector2 sizeTarget, float time) {
    // Two running animations would write competing poses, so the old one stops first. The new one
    // starts from the current pose, which keeps an interrupted move from jumping.
    StopCoroutine(sizeAnimation_);
    if (!bottom || !measured_)
        return;
    if (time <= 0.0f) {
        SetPose(bottomTarget, sizeTarget);
        return;
    }
    sizeAnimation_ = StartCoroutine(AnimateSize(bottom->localPosition(), bottomTarget, baseSR->size(), sizeTarget, time));
}

platform::Routine CarryingBarrelHand::AnimateSize(Vector3 fromPos, Vector3 toPos, Vector2 fromSize, Vector2 toSize,
                                                  float time) {
    const float start = platform::Time::time();
    for (float p = 0.0f; p <= 1.0f; p = (platform::Time::time() - start) / time) {
        const float c = Commons::CommonConstants::SMOOTH_ANIMATION_CURVE.Evaluate(p);
        SetPose(fromPos + (toPos - fromPos) * c, fromSize + (toSize - fromSize) * c);
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends on the first frame where p exceeds 1, so its last pose can fall short of the
    // target; this one lands on it exactly.
    SetPose(toPos, toSize);
}

// Our sprites stretch about their middle; the arm hangs from its root, so the
// sprite's middle follows half its length below the root.
void CarryingBarrelHand::SetPose(Vector3 pos, Vector2 size) {
    if (bottom)
        bottom->SetLocalPosition(pos);
    if (!baseSR)
        return;
    baseSR->SetSize(size);
    platform::Transform* t = baseSR->transform();
    // Local heights compare only under a shared parent. With the root at 0 and a height of 8, the
    // middle goes to -4 and the top edge stays at the root.
    if (rootPosition && t != transform() && t->parent() == rootPosition->parent()) {
        Vector3 p = t->localPosition();
        p.y = rootPosition->localPosition().y - size.y / 2.0f;
        t->SetLocalPosition(p);
    }
}
