/*
 * Builds a row of step copies, shifts them on each fixed step and carries the ball, and sometimes
 * the golfer, along them. The trigger callbacks time a rolling ball until StartCarrying stops it
 * and seats it on a tread; the ride itself begins when ExecuteControl sets carryingBall.
 * FixedUpdate then moves the riders through MoveAlong and calls ControlFinished at the end point.
 * When the golfer rides too, a ball that arrives first waits there, and the golfer's arrival sets
 * it moving again.
 */
#include "mechanisms/SimpleMoovinSteps.h"

#include <algorithm>

#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

CF_REGISTER_COMPONENT(SimpleMoovinSteps);

using platform::Vector3;

namespace {
// Below this speed a ball touching a surface counts as settled; kMaxRollTime is the time in the
// trigger after which it is stopped even if it has not settled.
constexpr float kSettleSpeed = 0.5f;
constexpr float kMaxRollTime = 4.0f;
constexpr float kGolferViewTime = 2.0f;

// The mask's first child marks the point; a mask without children gives its own position, and no
// mask gives a default vector.
Vector3 FirstChildPosition(platform::SpriteMask* mask) {
    if (!mask)
        return {};
    platform::Transform* t = mask->transform();
    return t->childCount() > 0 ? t->GetChild(0)->position() : t->position();
}
}  // namespace

void SimpleMoovinSteps::Fields(platform::FieldVisitor& f) {
    f.Field("stepPrefab", stepPrefab);
    f.Field("startCount", startCount);
    f.Field("middleCount", middleCount);
    f.Field("endCount", endCount);
    f.Field("minOrderInLayer", minOrderInLayer);
    f.Field("stepWidth", stepWidth);
    f.Field("stepVerticalMove", stepVerticalMove);
    f.Field("speed", speed);
    f.Field("maskStart", maskStart);
    f.Field("maskEnd", maskEnd);
    f.Field("triggerCollider", triggerCollider);
    f.Field("rurevShouldRideCollider", rurevShouldRideCollider);
    f.Field("cameraZPozition", cameraZPozition);
}

void SimpleMoovinSteps::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    cameraController = platform::FindObjectOfType<CameraController>();
    Build();
}

void SimpleMoovinSteps::Build() {
    platform::GameObject* holder = platform::GameObject::Create("Generated steps");
    holder->transform()->SetParent(transform(), false);
    holder->transform()->SetLocalPosition({});
    steps = holder->transform();
    // Sorting orders fall along the row, so an earlier step draws in front of the next. With a
    // minimum of 10 and 7 steps they run from 17 down to 11.
    const int top = minOrderInLayer + StepCount();
    Vector3 p{};
    for (int i = 0; i < StepCount() && stepPrefab; ++i) {
        platform::GameObject* copy =
            platform::SceneManager::Instantiate(stepPrefab->gameObject(), holder->transform());
        if (!copy)
            break;
        copy->SetActive(true);
        copy->transform()->SetLocalPosition(p);
        if (auto* sprite = copy->GetComponent<platform::SpriteRenderer>())
            sprite->sortingOrder = top - i;
        p += Vector3{stepWidth, 0.0f, 0.0f};
        // The rise begins after the last flat start step, giving middleCount + 1 rises when
        // startCount is at least 1. With counts 2, 3, 2 and a rise of 0.5 the steps sit at 0, 0,
        // 0.5, 1, 1.5, 2, 2. MoveSteps uses the same range and must change together with this one.
        if (i >= startCount - 1 && i < startCount + middleCount)
            p += Vector3{0.0f, stepVerticalMove, 0.0f};
    }
    if (maskStart) {
        maskStart->frontSortingOrder = top + 5;
        maskStart->backSortingOrder = minOrderInLayer;
    }
    if (maskEnd) {
        // After a full loop p lies one width past the last step in local space, hence the
        // conversion to world space.
        maskEnd->transform()->SetPosition(transform()->TransformPoint(p));
        maskEnd->frontSortingOrder = minOrderInLayer + 5;
        maskEnd->backSortingOrder = minOrderInLayer;
    }
    if (stepPrefab)
        stepPrefab->gameObject()->SetActive(false);
    stepRatio = stepWidth != 0.0f ? stepVerticalMove / stepWidth : 0.0f;
}

Vector3 SimpleMoovinSteps::EndPoint() const {
    return FirstChildPosition(maskEnd.get());
}

Vector3 SimpleMoovinSteps::StartPoint() const {
    return FirstChildPosition(maskStart.get());
}

void SimpleMoovinSteps::MoveSteps(float dt) {
    if (!steps || steps->childCount() == 0)
        return;
    float s = speed * dt;
    // Once the first step would pass one width, the whole row goes back by a width, where each
    // step takes its neighbour's place. With width 1 and s 0.02, a first step at 0.99 moves by
    // -0.98 to 0.01. At most one width is taken off, so speed * dt must stay below stepWidth.
    if (steps->GetChild(0)->localPosition().x + s > stepWidth)
        s -= stepWidth;
    for (int i = 0; i < steps->childCount(); ++i) {
        Vector3 d{s, 0.0f, 0.0f};
        // Height follows the signed shift, so the jump back also undoes the climb and the slope
        // does not drift.
        if (i >= startCount - 1 && i < startCount + middleCount)
            d.y = s * stepRatio;
        platform::Transform* step = steps->GetChild(i);
        step->SetLocalPosition(step->localPosition() + d);
    }
}

bool SimpleMoovinSteps::TreadY(float x, float& y) const {
    if (!steps)
        return false;
    // World positions throughout, so the strip may sit anywhere in the scene.
    for (int i = 0; i < steps->childCount(); ++i) {
        const Vector3 p = steps->GetChild(i)->position();
        // A step's position is its left edge, and the children must be in rising x order, as Build
        // creates them. An x left of the row gets the first step's height. stepWidth is added in
        // world units, so the strip must not be scaled.
        if (p.x + stepWidth > x) {
            y = p.y;
            return true;
        }
    }
    return false;
}

void SimpleMoovinSteps::MoveAlong(platform::Transform* object, float dt, float offset) {
    Vector3 p = object->position();
    p.x += speed * dt;
    const Vector3 end = EndPoint();
    if (end.x < p.x + stepWidth && steps && steps->childCount() > 0) {
        // Over the last width the height blends from the last tread to the end point. With the end
        // at x 10 and y 2.4, width 1 and the last tread at 2, an object at 9.25 has t = 0.25 and y
        // = 2.1 plus the offset. The clamp holds t at 1 beyond the end.
        const float t = std::min(1.0f, 1.0f - (end.x - p.x) / stepWidth);
        const float last = steps->GetChild(steps->childCount() - 1)->position().y;
        p.y = (1.0f - t) * last + t * end.y + offset;
    } else {
        float y = 0.0f;
        if (TreadY(p.x, y))
            p.y = y + offset;
    }
    object->SetPosition(p);
}

void SimpleMoovinSteps::FixedUpdate() {
    const float dt = platform::Time::fixedDeltaTime();
    // Steps move before the riders, so MoveAlong reads this tick's tread heights; the shared speed
    // and dt keep a rider in place on its tread.
    MoveSteps(dt);
    if (!ball)
        return;
    const float radius = ball->GetBallRadius();
    if (carryingBall) {
        MoveAlong(ball->transform(), dt, radius);
        if (ball->transform()->position().x > EndPoint().x) {
            carryingBall = false;
            // While the golfer is travelling the ball stays at the end, and the branch below
            // resumes it.
            if (!rurevTravel) {
                ball->ContinueMotionFrom(ball->transform()->position());
                ControlFinished();
            }
        }
    }
    if (carryingRurev && cameraReady && rurev) {
        MoveAlong(rurev->transform(), dt, radius);
        Vector3 g = rurev->transform()->position();
        if (g.x > EndPoint().x) {
            g.x = EndPoint().x;
            rurev->transform()->SetPosition(g);
            rurevTravel = carryingRurev = false;
            ball->ContinueMotionFrom(ball->transform()->position());
            rurev->SeFinishTransportation();
            ControlFinished();
        }
    }
}

bool SimpleMoovinSteps::IsControlObjectTriggered(platform::Collider2D*, platform::Vector2 ballPosition) {
    return triggerCollider && triggerCollider->OverlapPoint(ballPosition);
}

void SimpleMoovinSteps::CameraToEnd(float fromX) {
    // The duration is distance over speed, so the camera arrives with the rider: 6 units at 1.5
    // take 4 seconds. A speed of zero would divide by zero.
    if (cameraController && speed > 0.0f)
        cameraController->GoToCinematicView(EndPoint(), cameraZPozition, (EndPoint().x - fromX) / speed,
                                            nullptr);
}

void SimpleMoovinSteps::ExecuteControl(TheBall* theBall) {
    if (!theBall)
        return;
    ball = theBall;
    carryingBall = true;
    theBall->StopMoving();
    const Vector3 golfer = rurev ? rurev->transform()->position() : Vector3{};
    // A golfer outside the ride collider stays behind, and the camera follows the ball's trip
    // alone.
    if (!rurev || !rurevShouldRideCollider || !rurevShouldRideCollider->OverlapPoint({golfer.x, golfer.y})) {
        CameraToEnd(theBall->transform()->position().x);
        return;
    }
    platform::Ref<SimpleMoovinSteps> self(this);
    // Set before the golfer starts walking, so a ball that reaches the end early already knows to
    // wait.
    rurevTravel = true;
    cameraReady = false;
    carryingRurev = false;
    rurev->MoveToBall(
        StartPoint() + Vector3{0.0f, theBall->GetBallRadius(), 0.0f},
        [self] {
            if (!self || !self->rurev)
                return;
            self->rurev->SetStartTransportation();
            self->carryingRurev = true;
            self->TryStartGolferView();
        },
        nullptr, false);
    if (!cameraController) {
        cameraReady = true;
        return;
    }
    cameraController->GoToCinematicView(StartPoint(), cameraZPozition, kGolferViewTime, [self] {
        if (!self)
            return;
        self->cameraReady = true;
        self->TryStartGolferView();
    });
}

// Called from both the walk and the camera callback; whichever comes second finds both flags set,
// so their order does not matter.
void SimpleMoovinSteps::TryStartGolferView() {
    if (cameraReady && carryingRurev)
        CameraToEnd(StartPoint().x);
}

void SimpleMoovinSteps::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL))
        return;
    timeInCollider = 0.0f;
    // Gives a settling time of 0.3 to 0.5 seconds, drawn anew on each entry or exit of the ball.
    minTimeInCollider = platform::Random::Range(0.1f, 0.3f) + 0.2f;
}

void SimpleMoovinSteps::OnTriggerExit2D(platform::Collider2D& other) {
    OnTriggerEnter2D(other);
}

void SimpleMoovinSteps::OnTriggerStay2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || carryingBall || rurevTravel || !ball || !ball->isMoving())
        return;
    timeInCollider += platform::Time::fixedDeltaTime();
    const bool quiet = ball->GetVelocityMagnitude() < kSettleSpeed && ball->IsTouchingAnySurface();
    if ((timeInCollider > minTimeInCollider && quiet) || timeInCollider > kMaxRollTime)
        StartCarrying();
}

// Stops the ball and seats it on a tread without setting carryingBall. If the ball's centre is
// still outside the trigger nothing happens, and the next OnTriggerStay2D tries again.
void SimpleMoovinSteps::StartCarrying() {
    if (carryingBall || !ball || !triggerCollider)
        return;
    Vector3 p = ball->transform()->position();
    if (!triggerCollider->OverlapPoint({p.x, p.y}))
        return;
    ball->StopBallWhileMoving();
    // Read again so that the seating starts from where the stop left the ball.
    p = ball->transform()->position();
    float y = 0.0f;
    if (TreadY(p.x, y)) {
        p.y = y + ball->GetBallRadius();
        ball->transform()->SetPosition(p);
    }
}

void SimpleMoovinSteps::Report(nlohmann::json& state) const {
    state["escalators"][gameObject()->name] = {
        {"carryingBall", carryingBall}, {"carryingRurev", carryingRurev}, {"rurevTravel", rurevTravel}};
}
