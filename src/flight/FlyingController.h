#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "flight/AdvanceFlyingGrid.h"
#include "flight/AdvanceNode.h"
#include "flight/AdvancePathFindingJob.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class FlightDebugOverlay;

// The golfer's jet-pack flight. Sits on the golfer's object: asks the scene's
// flying grid for a route, collects it from the worker thread once per frame,
// then flies the object along a chain of quadratic Bezier curves through the
// route at a near-constant speed while the animated body bobs.
class FlyingController : public platform::Behaviour {
    CF_COMPONENT(FlyingController)
public:
    using Callback = std::function<void()>;

    FlyingController();
    ~FlyingController() override;

    // The scene's flight graph, found once in Awake when not set; may be absent.
    platform::Ref<AdvanceFlyingGrid> flyingGrid;
    // The route of the current (or last) flight, start node first. Copies of
    // the grid's nodes with their world positions.
    std::vector<AdvanceNode> path;
    // Where the flight ends: the target given to FlyTo.
    platform::Vector2 endPosition;
    // World units per second along the curve (scene field).
    float speed = 4.0f;
    // Take-off and landing notifications of the current flight; either may be empty.
    Callback flightStarted;
    Callback flightFinished;

    // Bobbing: speeds in units per second, amplitudes in units.
    static constexpr float downSpeed = -0.7f;
    static constexpr float upSpeed = 0.3f;
    static constexpr float topAmplitude = 0.15f;
    static constexpr float bottomAmplitude = -0.1f;

    // The golfer's animated body, a child of this object (scene field); the bobbing moves it.
    platform::Ref<platform::GameObject> animationGO;
    float yDisplacement = 0.0f;
    float displacementYSpeed = 0.0f;
    // Offset the bobbing heads for; 0 means a new goal is chosen in the next step.
    float goalYDisplacement = 0.0f;
    // Local position of animationGO at rest, read in Awake (z kept as authored).
    platform::Vector3 initPosition;

    // Flies to `clickPosition` (world, play plane). Returns at once; the flight
    // starts in a later frame, when the route search has finished. Replaces a
    // search still running. Either callback may be empty.
    void FlyTo(platform::Vector2 clickPosition, Callback flightStarted, Callback flightFinished);
    // True when the scene has a flying grid with at least one node; otherwise
    // the golfer uses his straight flight.
    bool HavePath() const;
    // Stops the flight where it is, in the air, and drops a search not yet
    // collected. Neither callback is called afterwards.
    void StopInFlight();
    // Back to idle from any state: the search and the flight are dropped, the
    // path and both callbacks forgotten, the body put back at rest.
    void ResetState();
    // yDisplacement = 0 and the body at initPosition; the bobbing's goal and speed stay.
    void ResetYDisplacement();
    // One step of the bobbing; `closing` on the last segment brings the body back to rest.
    void UpdateFLightYDisplacement(float deltaTime, bool closing);

    // A route search has been asked for and not yet collected.
    bool IsSearching() const { return pathFindingJob_ != nullptr || straightPending_; }
    // The flight routine is running.
    bool IsFlying() const;
    // The current search, or none (tests wait on it; only this one is ever polled).
    const AdvancePathFindingJob* pathFindingJob() const { return pathFindingJob_.get(); }
    // The points still ahead of the flight: the current segment's start first,
    // then control and passed-through points alternately, endPosition last.
    // Empty when no flight is running.
    const std::vector<platform::Vector2>& flightPoints() const { return flightPoints_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    struct EndNodes {
        int start = 0;
        int goal = 0;
    };
    EndNodes NearestNodes(const std::vector<AdvanceNode>& nodes) const;
    void FlyStraight();
    void StartFlight();
    void StopFlight();
    void BuildFlightPoints();
    platform::Routine MoveAlongThePath(uint64_t flight);
    bool IsCurrentFlight(uint64_t flight) const { return flight == flightId_; }
    void BeginSegment();
    platform::Vector2 PointAt(float u) const;
    float NextU(float deltaTime) const;
    void PlaceBody();
    platform::Vector2 position2D() const;
    void DrawDebugOverlay();

    std::unique_ptr<AdvancePathFindingJob> pathFindingJob_;
    // FlyTo without flight nodes: a straight flight starts in the next Update.
    bool straightPending_ = false;
    // Time::frameCount() of the last FlyTo: its answer is taken in a later frame.
    int requestFrame_ = -1;
    platform::Coroutine flightRoutine_;
    // Bumped whenever a flight starts or is stopped, so that a flight routine
    // re-entered by one of its own callbacks knows it has been superseded.
    uint64_t flightId_ = 0;
    std::vector<platform::Vector2> flightPoints_;
    // Current segment: parameter and the curve's velocity B'(u) = a*u + b.
    float u_ = 0.0f;
    platform::Vector2 a_;
    platform::Vector2 b_;
    std::unique_ptr<FlightDebugOverlay> overlay_;
};
