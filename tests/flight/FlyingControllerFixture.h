#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "FlightFixture.h"
#include "flight/FlyingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace flight_test {

constexpr float kFrame = 1.0f / 60;

// Nodes at the given positions, linked in a chain in list order (both ways)
// unless `linked` is false.
inline std::vector<AdvanceNode> Nodes(const std::vector<platform::Vector2>& at, bool linked = true) {
    std::vector<AdvanceNode> nodes;
    for (size_t i = 0; i < at.size(); ++i) {
        nodes.emplace_back(static_cast<int32_t>(i), at[i]);
        if (!linked)
            continue;
        if (i > 0)
            nodes.back().neighbours.push_back(static_cast<int>(i) - 1);
        if (i + 1 < at.size())
            nodes.back().neighbours.push_back(static_cast<int>(i) + 1);
    }
    return nodes;
}

// What a flight did, frame by frame (read after each engine frame).
struct FlightLog {
    std::vector<platform::Vector2> positions;
    std::vector<float> bodyOffsets;  // the body's local y minus its rest height
    int started = 0;
    int finished = 0;
    int startedAtFrame = -1;
};

// A golfer stand-in: an object with a FlyingController and an animated body
// child at (0, 0.4, 0.1), made the way a scene load makes it (fields, then Awake).
struct Flyer {
    platform::GameObject* go = nullptr;
    platform::GameObject* body = nullptr;
    FlyingController* flight = nullptr;
    FlightLog log;

    static constexpr platform::Vector3 kBodyRest{0.0f, 0.4f, 0.1f};

    explicit Flyer(platform::Vector2 at, float speed = 4.0f) {
        go = platform::GameObject::Create("Golfer");
        go->SetActive(false);
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        body = platform::GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        body->transform()->SetLocalPosition(kBodyRest);
        flight = go->AddComponent<FlyingController>();
        flight->animationGO = body;
        flight->speed = speed;
        go->SetActive(true);
    }

    platform::Vector2 position() const {
        const platform::Vector3 p = go->transform()->position();
        return {p.x, p.y};
    }
    float bodyOffset() const { return body->transform()->localPosition().y - kBodyRest.y; }

    // FlyTo with callbacks that count into the log.
    void FlyTo(platform::Vector2 target) {
        flight->FlyTo(
            target, [this] { ++log.started; }, [this] { ++log.finished; });
    }

    // Waits (wall clock, bounded) until the search is done, so that the next
    // frame collects it: keeps frame counts independent of thread timing.
    bool WaitForSearch() const {
        for (int i = 0; i < 5000; ++i) {
            const AdvancePathFindingJob* job = flight->pathFindingJob();
            if (!job || job->IsDone())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void Frame(platform::Engine& engine) {
        engine.Frame(kFrame);
        if (log.started > 0 && log.startedAtFrame < 0)
            log.startedAtFrame = static_cast<int>(log.positions.size());
        log.positions.push_back(position());
        log.bodyOffsets.push_back(bodyOffset());
    }

    // Flies to `target` and steps frames until the landing (at most `limit`).
    bool FlyAll(platform::Engine& engine, platform::Vector2 target, int limit = 3000) {
        FlyTo(target);
        if (!WaitForSearch())
            return false;
        for (int i = 0; i < limit && log.finished == 0; ++i) Frame(engine);
        return log.finished > 0;
    }
};

}  // namespace flight_test
