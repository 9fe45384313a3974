#include "flight/FlyingController.h"

#include <cmath>
#include <utility>

#include "flight/FlightDebugOverlay.h"
#include "hole/common/CommonConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"

using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(FlyingController);

FlyingController::FlyingController() = default;

// Out of line: the overlay is only declared in the header.
FlyingController::~FlyingController() = default;

void FlyingController::Fields(platform::FieldVisitor& f) {
    f.Field("speed", speed);
    f.Field("animationGO", animationGO);
}

void FlyingController::Awake() {
    if (!flyingGrid)
        flyingGrid = platform::FindObjectOfType<AdvanceFlyingGrid>();
    if (!(speed > 0.0f)) {
        Log::Ef("FlyingController: speed %f is not positive; using 4", static_cast<double>(speed));
        speed = 4.0f;
    }
    if (animationGO)
        initPosition = animationGO->transform()->localPosition();
    else
        Log::W("FlyingController: no animationGO set; the body will not bob");
}

void FlyingController::OnDestroy() {
    // Joins the worker now rather than whenever the component's memory goes.
    pathFindingJob_.reset();
    StopFlight();
}

void FlyingController::OnDisable() {
    // Deactivating the golfer ends the flight routine without a word.
    if (!IsFlying())
        flightPoints_.clear();
}

bool FlyingController::HavePath() const {
    return flyingGrid && !flyingGrid->nodes.empty();
}

bool FlyingController::IsFlying() const {
    return IsCoroutineRunning(flightRoutine_);
}

Vector2 FlyingController::position2D() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void FlyingController::FlyTo(Vector2 clickPosition, Callback started, Callback finished) {
    flightStarted = std::move(started);
    flightFinished = std::move(finished);
    endPosition = clickPosition;
    requestFrame_ = platform::Time::frameCount();
    if (!HavePath()) {
        FlyStraight();
        return;
    }
    const std::vector<AdvanceNode>& nodes = flyingGrid->nodes;
    // The job copies the graph here, so a door closing later cannot reach this search.
    pathFindingJob_ = std::make_unique<AdvancePathFindingJob>(nodes);
    const EndNodes ends = NearestNodes(nodes);
    pathFindingJob_->FindPathAsync(nodes[static_cast<size_t>(ends.start)],
                                   nodes[static_cast<size_t>(ends.goal)]);
}

// Without a graph there is no route to bend the flight; a straight curve still
// lands, where doing nothing would leave the caller waiting for a landing forever.
void FlyingController::FlyStraight() {
    Log::W("FlyingController.FlyTo: the scene has no flight nodes; flying straight");
    pathFindingJob_.reset();
    straightPending_ = true;
}

// Ties keep the earlier node: a node replaces the choice only when strictly nearer.
FlyingController::EndNodes FlyingController::NearestNodes(const std::vector<AdvanceNode>& nodes) const {
    const Vector2 from = position2D();
    EndNodes ends;
    float startDistance = (nodes[0].worldPosition - from).sqrMagnitude();
    float goalDistance = (nodes[0].worldPosition - endPosition).sqrMagnitude();
    for (size_t i = 1; i < nodes.size(); ++i) {
        const float toStart = (nodes[i].worldPosition - from).sqrMagnitude();
        const float toGoal = (nodes[i].worldPosition - endPosition).sqrMagnitude();
        if (toStart < startDistance) {
            startDistance = toStart;
            ends.start = static_cast<int>(i);
        }
        if (toGoal < goalDistance) {
            goalDistance = toGoal;
            ends.goal = static_cast<int>(i);
        }
    }
    return ends;
}

void FlyingController::Update() {
    // Never in the frame of the request, however fast the worker was.
    if (platform::Time::frameCount() == requestFrame_)
        return;
    if (straightPending_) {
        straightPending_ = false;
        path.clear();
        StartFlight();
        return;
    }
    if (!pathFindingJob_ || !pathFindingJob_->Update())
        return;
    path = pathFindingJob_->path();
    pathFindingJob_.reset();
    StartFlight();
}

void FlyingController::StartFlight() {
    // Two flights moving one golfer would fight over him and land twice.
    StopFlight();
    const uint64_t flight = ++flightId_;
    const platform::Coroutine routine = StartCoroutine(MoveAlongThePath(flight));
    // A take-off callback may already have stopped or replaced this flight.
    if (IsCurrentFlight(flight))
        flightRoutine_ = routine;
}

void FlyingController::StopFlight() {
    ++flightId_;
    StopCoroutine(flightRoutine_);
    flightPoints_.clear();
}

void FlyingController::StopInFlight() {
    pathFindingJob_.reset();
    straightPending_ = false;
    StopFlight();
    flightStarted = nullptr;
    flightFinished = nullptr;
}

void FlyingController::ResetState() {
    pathFindingJob_.reset();
    straightPending_ = false;
    StopFlight();
    path.clear();
    flightStarted = nullptr;
    flightFinished = nullptr;
    displacementYSpeed = 0.0f;
    goalYDisplacement = 0.0f;
    ResetYDisplacement();
}

void FlyingController::ResetYDisplacement() {
    yDisplacement = 0.0f;
    PlaceBody();
}

void FlyingController::PlaceBody() {
    if (animationGO)
        animationGO->transform()->SetLocalPosition(initPosition + Vector3{0.0f, yDisplacement, 0.0f});
}

void FlyingController::BuildFlightPoints() {
    flightPoints_.clear();
    flightPoints_.push_back(position2D());
    for (const AdvanceNode& node : path) flightPoints_.push_back(node.worldPosition);
    if (path.empty())
        flightPoints_.push_back(Vector2::Lerp(flightPoints_[0], endPosition, 0.5f));
    flightPoints_.push_back(endPosition);
    // Curves take three points and share their ends, so the list must be odd.
    if (flightPoints_.size() % 2 == 0)
        flightPoints_.insert(flightPoints_.begin() + 2,
                             Vector2::Lerp(flightPoints_[1], flightPoints_[2], 0.5f));
}

platform::Routine FlyingController::MoveAlongThePath(uint64_t flight) {
    BuildFlightPoints();
    u_ = 0.0f;
    // The landing belongs to this flight even if a later FlyTo replaces the field.
    const Callback finished = flightFinished;
    if (flightStarted) {
        const Callback started = flightStarted;
        started();
        if (!IsCurrentFlight(flight))
            co_return;
    }
    ResetYDisplacement();
    for (;;) {
        if (flightPoints_.size() == 1) {
            ResetYDisplacement();
            transform()->SetPosition({flightPoints_[0].x, flightPoints_[0].y, 0.0f});
            flightPoints_.clear();
            flightRoutine_ = {};
            if (finished)
                finished();
            co_return;
        }
        if (u_ == 0.0f)
            BeginSegment();
        const Vector2 at = PointAt(u_);
        transform()->SetPosition({at.x, at.y, 0.0f});
        const float dt = platform::Time::deltaTime();
        UpdateFLightYDisplacement(dt, flightPoints_.size() == 3);
        u_ = NextU(dt);
        if (u_ >= 1.0f) {
            // The overshoot is dropped, so each segment starts exactly at its first point.
            u_ = 0.0f;
            flightPoints_.erase(flightPoints_.begin(), flightPoints_.begin() + 2);
        }
        co_await platform::WaitForNextFrame{};
    }
}

void FlyingController::BeginSegment() {
    const Vector2 p0 = flightPoints_[0];
    const Vector2 p1 = flightPoints_[1];
    const Vector2 p2 = flightPoints_[2];
    a_ = p0 * 2.0f - p1 * 4.0f + p2 * 2.0f;
    b_ = p1 * 2.0f - p0 * 2.0f;
    // A segment straight up or down keeps the facing he had.
    if (p2.x > p0.x)
        transform()->SetLocalScale(Commons::CommonConstants::HORIZONTAL_FORWARD_ORIENTATION);
    else if (p2.x < p0.x)
        transform()->SetLocalScale(Commons::CommonConstants::HORIZONTAL_BACKWARD_ORIENTATION);
}

// B(u) of the current segment.
Vector2 FlyingController::PointAt(float u) const {
    const float w = 1.0f - u;
    return flightPoints_[0] * (w * w) + flightPoints_[1] * (2.0f * u * w) + flightPoints_[2] * (u * u);
}

// The step divides the frame's travel by the curve's speed at u, which keeps
// the speed along the curve near `speed`. Where that speed is (nearly) zero --
// a segment whose first control point sits on its start, as when the golfer
// stands on the first node -- the step would skip the segment in one frame;
// then the step is cut back to a frame's travel along the chord. A segment of
// three equal points has no length and ends at once.
float FlyingController::NextU(float deltaTime) const {
    const float travel = speed * deltaTime;
    if (travel <= 0.0f)
        return u_;
    const float rate = (a_ * u_ + b_).magnitude();
    const float next = rate > 0.0f ? u_ + travel / rate : 1.0f;
    const Vector2 from = PointAt(u_);
    float hi = next < 1.0f ? next : 1.0f;
    if (Vector2::Distance(from, PointAt(hi)) <= 2.0f * travel)
        return next;
    float lo = u_;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (Vector2::Distance(from, PointAt(mid)) < travel)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

void FlyingController::UpdateFLightYDisplacement(float deltaTime, bool closing) {
    float& y = yDisplacement;
    float& v = displacementYSpeed;
    float& g = goalYDisplacement;
    if (!closing) {
        y += v * deltaTime;
        if (g == 0.0f || (g < 0.0f && y < g)) {
            g = topAmplitude + platform::Random::Range(-topAmplitude * 2.0f / 3.0f, 0.0f);
            v = upSpeed;
        } else if (g > 0.0f && y > g) {
            g = bottomAmplitude + platform::Random::Range(0.0f, topAmplitude / 2.0f);
            v = downSpeed;
        }
    } else if (g != 0.0f) {
        // Back to rest at twice the speed, from whichever side the body is on.
        v = y > 0.0f ? 2.0f * downSpeed : 2.0f * upSpeed;
        g = 0.0f;
        y += v * deltaTime;
    } else if ((v > 0.0f && y > 0.0f) || (v < 0.0f && y < 0.0f) || y == 0.0f) {
        v = 0.0f;
        y = 0.0f;
    } else {
        y += v * deltaTime;
    }
    PlaceBody();
}

void FlyingController::LateUpdate() {
#ifdef CF_LOG_SINK
    if (platform::Input::GetKeyDown(FlightDebugOverlay::kToggleKey)) {
        if (!overlay_)
            overlay_ = std::make_unique<FlightDebugOverlay>();
        overlay_->Toggle();
    }
    DrawDebugOverlay();
#endif
}

void FlyingController::DrawDebugOverlay() {
    if (!overlay_ || !overlay_->visible())
        return;
    auto* render = platform::Engine::Current()->GetSystem<platform::RenderSystem>();
    if (!render)
        return;
    overlay_->Submit(render->world().queue(), flyingGrid.get(), path, flightPoints_, u_);
}
