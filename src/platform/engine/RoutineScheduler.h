#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {

// Runs the timed routines of the engine. Routines resume in the order they were
// started; a stopped routine is destroyed without ever running its
// continuation.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. `starter` is the behaviour
    // that started it (StopAllCoroutines), `owner` its game object (deactivation).
    Coroutine Start(Routine routine, const void* starter, const void* owner);
    void Stop(Coroutine c);
    void StopStartedBy(const void* starter);
    void StopOwnedBy(const void* owner);
    void StopAll();
    bool IsRunning(Coroutine c) const { return entries_.count(c.id) != 0; }
    size_t Count() const { return entries_.size(); }

    // Frame phases, called by the engine.
    void BeginFixedStep() { ++fixedStep_; }
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    int fixedStep() const { return fixedStep_; }
    // Nested start from inside a running routine (co_await of a Routine).
    bool StartNested(Routine::Handle parent, Routine child);

    static RoutineScheduler* Current();

private:
    struct Entry {
        Routine::Handle handle;
        const void* starter = nullptr;
        const void* owner = nullptr;
        uint64_t parent = 0;
        bool running = false;
        bool stopRequested = false;
    };

    uint64_t Add(Routine::Handle h, const void* starter, const void* owner, uint64_t parent);
    void Resume(uint64_t id);
    void Finish(uint64_t id);
    void Destroy(uint64_t id);
    bool Ready(const RoutineWait& w, RoutineWait::Kind phase) const;
    template <class P>
    void ResumeWhere(P pred);
    std::vector<uint64_t> Snapshot() const;

    std::map<uint64_t, Entry> entries_;
    std::unordered_map<void*, uint64_t> byFrame_;
    uint64_t nextId_ = 1;
    int fixedStep_ = 0;
};

}  // namespace platform
