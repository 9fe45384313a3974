/*
 * Drives coroutines by id: entries_ holds the routines, and byFrame_ finds an id from a
 * coroutine's frame address. Awaiting a wait object stores a RoutineWait in the promise through
 * SetWait, and the phase methods later resume the routines whose wait is met. A nested routine is
 * an entry of its own, and its parent goes on when it finishes. Resumed code may start or stop
 * routines, so entries are looked up again by id afterwards.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/engine/Time.h"

namespace platform {

namespace {
RoutineScheduler* current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return current; }

RoutineScheduler::RoutineScheduler() { current = this; }

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (current == this) current = nullptr;
}

namespace detail {
// Stamps the wait with the current frame and fixed step, which Ready compares to hold frame and
// fixed-step waits back until a later one.
void SetWait(Routine::Handle h, RoutineWait wait) {
    wait.frame = Time::frameCount();
    wait.fixedStep = current ? current->fixedStep() : 0;
    h.promise().wait = std::move(wait);
}
float GameTimeNow() { return Time::time(); }
float RealTimeNow() { return Time::realtimeSinceStartup(); }
}  // namespace detail

bool Routine::await_suspend(Handle parent) {
    if (!current) return false;
    return current->StartNested(parent, std::move(*this));
}

// Ids rise from 1, so 0 can mean no parent, and the ordered map walks routines in start order.
uint64_t RoutineScheduler::Add(Routine::Handle h, const void* starter, const void* owner, uint64_t parent) {
    uint64_t id = nextId_++;
    entries_[id] = Entry{h, starter, owner, parent};
    byFrame_[h.address()] = id;
    return id;
}

Coroutine RoutineScheduler::Start(Routine routine, const void* starter, const void* owner) {
    if (!routine.valid()) return {};
    uint64_t id = Add(routine.Release(), starter, owner, 0);
    // The body has not run yet; it must be registered first so that a co_await inside it finds its
    // parent in byFrame_.
    Resume(id);
    // The routine may have finished (or been stopped) during its first run.
    return Coroutine{id};
}

bool RoutineScheduler::StartNested(Routine::Handle parent, Routine child) {
    auto p = byFrame_.find(parent.address());
    if (p == byFrame_.end() || !child.valid()) return false;
    Entry& pe = entries_.at(p->second);
    uint64_t parentId = p->second;
    uint64_t childId = Add(child.Release(), pe.starter, pe.owner, parentId);
    RoutineWait w;
    w.kind = RoutineWait::Kind::Nested;
    w.child = childId;
    // Recorded before the child runs, so that stopping the parent during that first run also
    // reaches the child.
    detail::SetWait(parent, w);
    Resume(childId);
    // Finished at once: the parent goes on without suspending.
    if (entries_.count(childId) == 0) {
        auto pit = entries_.find(parentId);
        if (pit != entries_.end()) pit->second.handle.promise().wait = {};
        return false;
    }
    return true;
}

void RoutineScheduler::Resume(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Routine::Handle h = it->second.handle;
    it->second.running = true;
    h.promise().wait = {};
    h.resume();
    // The body may have changed the map. A stop aimed at a running routine only sets a flag, which
    // is acted on here once control is back.
    it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.running = false;
    if (it->second.stopRequested) {
        Destroy(id);
        return;
    }
    if (h.done()) Finish(id);
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    uint64_t parent = it->second.parent;
    Destroy(id);
    auto p = entries_.find(parent);
    // A child that ends during its first run finds its parent still running; StartNested then
    // continues the parent by returning false, and resuming here would do it twice.
    if (p == entries_.end() || p->second.running) return;
    const RoutineWait& w = p->second.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Nested && w.child == id) Resume(parent);
}

void RoutineScheduler::Destroy(uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Routine::Handle h = it->second.handle;
    // Both maps forget the routine first, since destroying the frame runs the destructors of its
    // locals.
    byFrame_.erase(h.address());
    entries_.erase(it);
    h.destroy();
}

void RoutineScheduler::Stop(Coroutine c) {
    auto it = entries_.find(c.id);
    if (it == entries_.end()) return;
    const RoutineWait& w = it->second.handle.promise().wait;
    // Stops the innermost child first, then works outwards.
    if (w.kind == RoutineWait::Kind::Nested) Stop(Coroutine{w.child});
    it = entries_.find(c.id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    Destroy(c.id);
}

// Callers walk this copy because resuming and stopping change entries_. A routine started during
// the walk waits for a later pass.
std::vector<uint64_t> RoutineScheduler::Snapshot() const {
    std::vector<uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& [id, e] : entries_) ids.push_back(id);
    return ids;
}

void RoutineScheduler::StopStartedBy(const void* starter) {
    for (uint64_t id : Snapshot()) {
        auto it = entries_.find(id);
        if (it != entries_.end() && it->second.starter == starter) Stop(Coroutine{id});
    }
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
    for (uint64_t id : Snapshot()) {
        auto it = entries_.find(id);
        if (it != entries_.end() && it->second.owner == owner) Stop(Coroutine{id});
    }
}

void RoutineScheduler::StopAll() {
    for (uint64_t id : Snapshot()) Stop(Coroutine{id});
}

bool RoutineScheduler::Ready(const RoutineWait& w, RoutineWait::Kind phase) const {
    using K = RoutineWait::Kind;
    if (phase == K::FixedStep) return w.kind == K::FixedStep && w.fixedStep < fixedStep_;
    if (phase == K::EndOfFrame) return w.kind == K::EndOfFrame;
    // WaitForSeconds(0) begun in frame 10 has reached its time at once, yet resumes in frame 11 at
    // the earliest.
    bool laterFrame = w.frame < Time::frameCount();
    switch (w.kind) {
        case K::NextFrame: return laterFrame;
        case K::Seconds: return laterFrame && Time::time() >= w.until;
        case K::RealSeconds: return laterFrame && Time::realtimeSinceStartup() >= w.until;
        case K::Until: return laterFrame && w.predicate && w.predicate();
        // Nested waits end through Finish, not through a phase.
        default: return false;
    }
}

template <class P>
void RoutineScheduler::ResumeWhere(P pred) {
    for (uint64_t id : Snapshot()) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.running) continue;
        if (pred(it->second.handle.promise().wait)) Resume(id);
    }
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere([&](const RoutineWait& w) { return Ready(w, RoutineWait::Kind::FixedStep); });
}

void RoutineScheduler::ResumeFrame() {
    ResumeWhere([&](const RoutineWait& w) { return Ready(w, RoutineWait::Kind::NextFrame); });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([&](const RoutineWait& w) { return Ready(w, RoutineWait::Kind::EndOfFrame); });
}

}  // namespace platform
