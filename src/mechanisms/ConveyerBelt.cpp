/*
 * Scrolls two pairs of strip sprites and gives a touching ball the belt's velocity. Start lays
 * each second part behind the first, Update shifts the pairs in opposite directions, and Wrap
 * moves a part that has run out to the other side of its partner. The scrolling and the collision
 * callbacks share only speed; running gates the scrolling alone.
 */
#include "mechanisms/ConveyerBelt.h"

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(ConveyerBelt);

using platform::Transform;
using platform::Vector3;

void ConveyerBelt::Fields(platform::FieldVisitor& f) {
    f.Field("speed", speed);
    f.Field("topPart1", topPart1);
    f.Field("topPart2", topPart2);
    f.Field("botPart1", botPart1);
    f.Field("botPart2", botPart2);
    f.Field("rightBorder", rightBorder);
    f.Field("leftBorder", leftBorder);
}

float ConveyerBelt::WidthOf(Transform* part) {
    if (!part)
        return 0.0f;
    auto* sprite = part->gameObject()->GetComponent<platform::SpriteRenderer>();
    return sprite ? sprite->worldBounds().size().x : 0.0f;
}

void ConveyerBelt::Start() {
    if (!topPart1 || !topPart2 || !botPart1 || !botPart2)
        return;
    const Vector3 right = transform()->right();
    const float sign = speed.x > 0.0f ? 1.0f : -1.0f;
    // stepkovOffset is negative, so a part 5 wide gets a pitch of 4.71177 and the strips overlap.
    // The second part goes on the side the strip comes from: left for a top strip moving right,
    // and right for the bottom strip below it.
    topPart2->SetPosition(topPart1->position() - right * ((WidthOf(topPart1.get()) + stepkovOffset) * sign));
    botPart2->SetPosition(botPart1->position() + right * ((WidthOf(botPart1.get()) + stepkovOffset) * sign));
}

void ConveyerBelt::Update() {
    if (!running || !topPart1 || !topPart2 || !botPart1 || !botPart2)
        return;
    const Vector3 step = speed * platform::Time::deltaTime();
    topPart1->SetPosition(topPart1->position() + step);
    topPart2->SetPosition(topPart2->position() + step);
    botPart1->SetPosition(botPart1->position() - step);
    botPart2->SetPosition(botPart2->position() - step);
    // Both parts of a strip have moved by now. Wrap places a part by its partner's position, so a
    // partner still waiting to move would put the joint off by one step.
    Wrap(topPart1.get(), topPart2.get(), true);
    Wrap(topPart2.get(), topPart1.get(), true);
    Wrap(botPart1.get(), botPart2.get(), false);
    Wrap(botPart2.get(), botPart1.get(), false);
}

// The top strip leaves at the belt's leading border and comes back behind its
// partner; the bottom strip does the same the other way.
void ConveyerBelt::Wrap(Transform* part, Transform* partner, bool top) {
    if (!rightBorder || !leftBorder)
        return;
    const float w = WidthOf(part);
    const float pitch = WidthOf(partner) + stepkovOffset;
    const Vector3 right = transform()->right();
    const float x = part->position().x;
    const bool forward = speed.x > 0.0f;
    // For a centred sprite this is the point where its trailing edge clears the border: with the
    // border at 10 and a width of 4, the part has left beyond 12.
    const bool leavesRight = x > rightBorder->position().x + w / 2.0f;
    const bool leavesLeft = x < leftBorder->position().x - w / 2.0f;
    // The two flags are equal when this part moves right: the top on a forward belt or the bottom
    // on a backward one. Checking only the side it moves towards keeps a part just put behind its
    // partner from being wrapped straight back.
    if (top == forward && leavesRight)
        part->SetPosition(partner->position() - right * pitch);
    else if (top != forward && leavesLeft)
        part->SetPosition(partner->position() + right * pitch);
}

TheBall* ConveyerBelt::BallOf(const platform::Collision2D& collision) {
    if (!collision.collider || !collision.collider->CompareTag(Tags::BALL))
        return nullptr;
    return collision.collider->GetComponent<TheBall>();
}

void ConveyerBelt::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (TheBall* ball = BallOf(collision)) {
        ball->EnableTrail(false);
        carrying_ = true;
    }
}

void ConveyerBelt::OnCollisionStay2D(const platform::Collision2D& collision) {
    // Written on each contact callback, not just on entry, so changes the physics makes to the
    // ball's velocity don't last while it touches the belt.
    if (TheBall* ball = BallOf(collision))
        ball->SetVelocity({speed.x, speed.y});
}

void ConveyerBelt::OnCollisionExit2D(const platform::Collision2D& collision) {
    if (TheBall* ball = BallOf(collision)) {
        ball->EnableTrail(true);
        carrying_ = false;
    }
}

void ConveyerBelt::Report(nlohmann::json& state) const {
    state["belts"][gameObject()->name] = {{"speed", {speed.x, speed.y}}, {"carriesBall", carrying_}};
}
