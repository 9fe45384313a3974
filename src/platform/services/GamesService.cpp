/*
 * Plays an online games service on the local disk, with latency and faults that can be injected. A
 * request first takes the fault for its step, then Send hands any disk work to a single worker
 * thread and queues the answer. DeliverDue later runs the answers in the order sent, on the thread
 * that calls it, once they are due and their disk work is done. Requests, sign-in flags and
 * statistics sit in one shared State that has no lock; only the job queue and the done flags are
 * shared with the worker, under its mutex.
 */
#include "platform/services/GamesService.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/services/GamesServicePump.h"
#include "platform/services/GamesServiceStore.h"
#include "platform/services/ServiceOverlay.h"

namespace platform {

using QuillonStudio::Debug::Log;
using Kind = GamesServiceFaultKind;

namespace {

// Disk work handed to the worker; `done` is written and read under the worker's lock.
struct Job {
    std::function<void(GamesServiceStore&)> work;
    bool done = false;
};

// The one thread that touches the account file.
class Worker {
public:
    explicit Worker(std::string dir) : dir_(std::move(dir)), thread_([this] { Run(); }) {}
    ~Worker() {
        {
            // Setting the flag under the lock keeps the worker from missing the wake-up between
            // its check and its sleep. The join then lasts until the queue is empty.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Post(std::shared_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_all();
    }
    // Blocks the caller until the job has run, or returns at once if it already has. The job must
    // have been posted to this worker, or be done, or the wait never ends.
    void Wait(const Job& job) {
        std::unique_lock lock(mutex_);
        doneCv_.wait(lock, [&] { return job.done; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // Work already handed over is finished even at quit: a commit the
            // game was told about must reach the file.
            if (queue_.empty()) return;
            std::shared_ptr<Job> job = queue_.front();
            queue_.pop_front();
            // Disk work runs unlocked so that Post does not block behind a slow file.
            lock.unlock();
            OpenStore();
            job->work(store_);
            lock.lock();
            // Set under the lock, this also publishes what the work wrote: whoever returns from
            // Wait sees the finished result.
            job->done = true;
            doneCv_.notify_all();
        }
    }
    void OpenStore() {
        // One attempt per worker: a store that failed to open warns once, and later jobs still run
        // against the unopened store.
        if (store_.isOpen() || triedOpen_) return;
        triedOpen_ = true;
        std::string error;
        if (!store_.Open(dir_, &error)) Log::W("games service: " + error);
    }

    std::string dir_;
    GamesServiceStore store_;
    bool triedOpen_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable doneCv_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stop_ = false;
    // Declared last so that the store, mutex, conditions and queue exist before Run starts to use
    // them.
    std::thread thread_;
};

struct Request {
    float due = 0.0f;
    int frame = 0;
    // Kept beside the Ref because an empty Ref alone cannot tell a destroyed owner from a request
    // that never had one.
    bool hasOwner = false;
    Ref<Object> owner;
    std::shared_ptr<Job> job;
    std::function<void()> answer;
};

struct State {
    GamesServiceOptions options;
    bool active = false;
    bool savedGames = false;
    bool authenticated = false;
    // Set by a hung Initialize; every later sign-in then hangs too, until Configure clears it.
    bool initHung = false;
    std::deque<Request> pending;
    GamesServiceStats stats;
    std::unique_ptr<Worker> worker;
};

State& state() {
    static State s;
    return s;
}

Worker& worker() {
    State& s = state();
    // Created on the first disk request, and again after Shutdown or a fork, each time with the
    // directory set at that moment.
    if (!s.worker) s.worker = std::make_unique<Worker>(s.options.dir);
    return *s.worker;
}

// Queues an answer; `work` (may be empty) runs on the worker before it is due.
void Send(const Object* owner, std::function<void(GamesServiceStore&)> work, std::function<void()> answer) {
    Request r;
    // Unscaled time, so a game paused through its time scale still gets its answers.
    r.due = Time::unscaledTime() + state().options.latency;
    r.frame = Time::frameCount();
    r.hasOwner = owner != nullptr;
    r.owner = const_cast<Object*>(owner);
    if (work) {
        r.job = std::make_shared<Job>();
        r.job->work = std::move(work);
        // Posted at once rather than when due, so the disk work runs during the latency instead of
        // adding to it.
        worker().Post(r.job);
    }
    r.answer = std::move(answer);
    state().pending.push_back(std::move(r));
}

// A hung request never answers; its disk work is not done either.
bool Hangs(const GamesServiceFault& f) {
    if (f.kind != Kind::Hang) return false;
    ++state().stats.hung;
    return true;
}

// Holds a result between the two halves of a request: the work fills it on the worker, the answer
// reads it later. Each half owns a share, so it survives if either goes first. It needs no lock of
// its own because DeliverDue waits for the job before it calls the answer.
template <class T>
std::shared_ptr<T> Slot() {
    return std::make_shared<T>();
}

}  // namespace

void GamesService::Configure(GamesServiceOptions options) {
    // Comes first so that work already handed over finishes in the old directory before the
    // options change. The drops it counts are wiped with the statistics below.
    Shutdown();
    State& s = state();
    s.worker.reset();
    s.options = std::move(options);
    s.active = false;
    s.savedGames = false;
    s.authenticated = false;
    s.initHung = false;
    s.stats = GamesServiceStats{};
}

void GamesService::Install(Engine& engine) {
    // Calling this again for the same engine adds no second pump.
    if (!engine.GetSystem<GamesServicePump>()) engine.AddSystem<GamesServicePump>();
}

void GamesService::Shutdown() {
    State& s = state();
    // These answers are never called, yet their disk work still completes in the join below. The
    // options and sign-in flags stay as they are.
    s.stats.droppedAtQuit += static_cast<int>(s.pending.size());
    s.pending.clear();
    // Joining finishes the disk work already handed over.
    s.worker.reset();
    ServiceOverlay::CloseAll();
}

void GamesService::PrepareFork() {
    State& s = state();
    if (!s.worker) return;
    // A forked child has only the thread that called fork, so unfinished jobs would never run
    // there. Jobs without a pending request were already waited for when their answer came up.
    for (const Request& r : s.pending)
        if (r.job) s.worker->Wait(*r.job);
}

void GamesService::AfterFork(const std::string& dir) {
    State& s = state();
    // Its thread stayed behind in the forking process: never join it.
    (void)s.worker.release();
    // The next disk request starts a new worker here. Requests copied from the parent stay
    // pending, and their jobs must already be done through PrepareFork: the new worker never
    // received them, so waiting for an unfinished one would block forever.
    s.options.dir = dir;
}

GamesServiceFaults& GamesService::faults() {
    return state().options.faults;
}

GamesServiceStats GamesService::stats() {
    GamesServiceStats st = state().stats;
    st.pending = static_cast<int>(state().pending.size());
    return st;
}

void GamesService::DeliverDue() {
    State& s = state();
    while (!s.pending.empty()) {
        Request& front = s.pending.front();
        // Stopping at the first request that is not due keeps answers in the order sent. With
        // latency 0.5, one sent at 10.0 in frame 600 is due at 10.5; with latency 0 it still waits
        // for frame 601, so no callback runs inside the call that asked.
        if (Time::frameCount() <= front.frame || Time::unscaledTime() < front.due) return;
        if (front.job) worker().Wait(*front.job);
        // Moved out and popped before the call, because the answer may send new requests or shut
        // the service down, which would leave the reference dangling. New requests carry the
        // current frame, so they cannot keep this loop running.
        Request r = std::move(front);
        s.pending.pop_front();
        // The owner was destroyed while waiting, and its callback may refer to it. Only the answer
        // is dropped; the disk work has been done.
        if (r.hasOwner && !r.owner) {
            ++s.stats.dropped;
            continue;
        }
        r.answer();
    }
}

// Answers directly through its return value, not through the queue. Either failure returns before
// the flags change, so an earlier successful set-up stays in force.
std::string GamesService::Initialize(bool enableSavedGames) {
    State& s = state();
    GamesServiceFault f = s.options.faults.Take(GamesServiceStep::Init);
    if (f.kind == Kind::Fail) return f.status;
    if (!s.options.enabled || s.options.dir.empty()) return "ServiceUnavailable";
    // A set-up that never completes: the service looks ready, but sign-in never answers.
    if (Hangs(f)) s.initHung = true;
    s.active = true;
    s.savedGames = enableSavedGames;
    return kSuccess;
}

bool GamesService::IsActive() {
    return state().active;
}

bool GamesService::HasSavedGameClient() {
    return state().active && state().savedGames;
}

void GamesService::Authenticate(const Object* owner, std::function<void(bool)> done) {
    State& s = state();
    GamesServiceFault f = s.options.faults.Take(GamesServiceStep::SignIn);
    if (s.initHung) {
        ++s.stats.hung;
        return;
    }
    if (Hangs(f)) return;
    // A failed or inactive service answers false. NoData and Empty answer true but leave the user
    // signed out, so callers have to check IsAuthenticated as well.
    bool granted = s.active && f.kind != Kind::Fail;
    // "No data": the service says yes but no user came with the answer.
    bool user = granted && f.kind != Kind::NoData && f.kind != Kind::Empty;
    Send(owner, {}, [done, granted, user] {
        // Signed in only on delivery: IsAuthenticated stays false during the latency, and also if
        // the owner dies before the answer. A later refusal does not reset it.
        if (user) state().authenticated = true;
        done(granted);
    });
}

bool GamesService::IsAuthenticated() {
    return state().active && state().authenticated;
}

void GamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, const Object* owner,
    std::function<void(const std::string&, const SavedGameMetadata&)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Open);
    if (Hangs(f)) return;
    // Checked when the request is made, not when it is answered, so opening right after
    // Authenticate is refused until the sign-in answer has arrived. An injected status takes
    // precedence over the ordinary one.
    if (!IsAuthenticated() || !HasSavedGameClient() || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : "NotAuthorized";
        Send(owner, {}, [done, status, name] { SavedGameMetadata none;
            none.name = name;
            done(status, none); });
        return;
    }
    if (f.kind == Kind::NoData || f.kind == Kind::Empty) {
        // The service knows no version: a fresh game.
        SavedGameMetadata fresh;
        fresh.name = name;
        fresh.isOpen = true;
        Send(owner, {}, [done, fresh] { done(kSuccess, fresh); });
        return;
    }
    auto result = Slot<std::pair<std::string, SavedGameMetadata>>();
    Send(owner, [result, name](GamesServiceStore& store) { *result = store.OpenSavedGame(name); },
         [done, result] { done(result->first, result->second); });
}

void GamesService::ReadBinaryData(
    const SavedGameMetadata& game, const Object* owner,
    std::function<void(const std::string&, const std::optional<std::vector<uint8_t>>&)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Read);
    if (Hangs(f)) return;
    // Needs only an open handle; unlike opening and committing, reading does not check the
    // sign-in.
    if (!game.isOpen || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : "SnapshotNotOpen";
        Send(owner, {}, [done, status] { done(status, std::nullopt); });
        return;
    }
    // NoData gives no value at all while Empty gives a present vector of zero bytes, so a caller
    // can meet both cases.
    if (f.kind == Kind::NoData) {
        Send(owner, {}, [done] { done(kSuccess, std::nullopt); });
        return;
    }
    if (f.kind == Kind::Empty) {
        Send(owner, {}, [done] { done(kSuccess, std::vector<uint8_t>{}); });
        return;
    }
    auto result = Slot<std::pair<std::string, std::vector<uint8_t>>>();
    // Bytes are passed on only with a success status; after a failure the caller gets no value.
    Send(owner, [result, game](GamesServiceStore& store) { *result = store.Read(game); },
         [done, result] { done(result->first, result->first == kSuccess ? std::optional(result->second) : std::nullopt); });
}

void GamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                std::vector<uint8_t> bytes, const Object* owner,
                                std::function<void(const std::string&, const SavedGameMetadata&)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Commit);
    if (Hangs(f)) return;
    // NoData and Empty have no branch here, so a commit under either goes ahead as usual. The
    // refusal hands back the caller's own metadata.
    if (!game.isOpen || !IsAuthenticated() || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : (game.isOpen ? "NotAuthorized" : "SnapshotNotOpen");
        Send(owner, {}, [done, status, game] { done(status, game); });
        return;
    }
    auto result = Slot<std::pair<std::string, SavedGameMetadata>>();
    // The work owns copies of the metadata and the moved bytes, because it runs after this call
    // has returned.
    Send(owner,
         [result, game, update, bytes = std::move(bytes)](GamesServiceStore& store) {
             *result = store.Commit(game, update, bytes);
         },
         [done, result] {
             // Counted on delivery, so a commit whose owner died or that was pending at quit is on
             // its way to the file but not in this number.
             if (result->first == kSuccess) ++state().stats.commits;
             done(result->first, result->second);
         });
}

void GamesService::ReportProgress(const std::string& achievementId, double progress, const Object* owner,
                                  std::function<void(bool)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Report);
    if (Hangs(f)) return;
    if (!IsAuthenticated() || f.kind == Kind::Fail || achievementId.empty()) {
        Send(owner, {}, [done] { done(false); });
        return;
    }
    auto status = Slot<std::string>();
    // Partial progress is not stored: 99.9 reports success and changes nothing, 100 unlocks.
    bool unlock = progress >= 100.0;
    Send(owner,
         [status, achievementId, unlock](GamesServiceStore& store) {
             *status = unlock ? store.Unlock(achievementId) : kSuccess;
         },
         [done, status] { done(*status == kSuccess); });
}

void GamesService::LoadAchievements(
    const Object* owner,
    std::function<void(const std::string&, const std::optional<std::vector<std::string>>&)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::List);
    if (Hangs(f)) return;
    if (!IsAuthenticated() || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : "NotAuthorized";
        Send(owner, {}, [done, status] { done(status, std::nullopt); });
        return;
    }
    if (f.kind == Kind::NoData || f.kind == Kind::Empty) {
        std::optional<std::vector<std::string>> none;
        // Empty yields a present list with no entries, NoData no list.
        if (f.kind == Kind::Empty) none.emplace();
        Send(owner, {}, [done, none] { done(kSuccess, none); });
        return;
    }
    auto result = Slot<std::pair<std::string, std::vector<std::string>>>();
    Send(owner, [result](GamesServiceStore& store) { *result = store.ListUnlocked(); },
         [done, result] {
             done(result->first, result->first == kSuccess ? std::optional(result->second) : std::nullopt);
         });
}

void GamesService::ShowAchievementsUI() {
    if (!IsAuthenticated()) {
        Log::W("games service: the achievements screen needs a signed-in user");
        return;
    }
    // The screen asks the service like any other client, faults excepted.
    auto result = Slot<std::pair<std::string, std::vector<std::string>>>();
    // Sent without an owner, so no destroyed object can cause the answer to be dropped.
    Send(nullptr, [result](GamesServiceStore& store) { *result = store.ListUnlocked(); },
         [result] { ServiceOverlay::ShowAchievements(result->second); });
}

void GamesService::GetInts(std::vector<std::string> keys, const Object* owner,
                           std::function<void(const std::string&, const std::vector<int>&)> done) {
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Kv);
    if (Hangs(f)) return;
    if (!IsAuthenticated() || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : "NotAuthorized";
        // The list is empty here, not filled with zeros, so callers must check the status before
        // indexing by key.
        Send(owner, {}, [done, status] { done(status, {}); });
        return;
    }
    if (f.kind == Kind::NoData || f.kind == Kind::Empty) {
        // Nothing stored reads as 0 for every key.
        std::vector<int> zeros(keys.size(), 0);
        Send(owner, {}, [done, zeros] { done(kSuccess, zeros); });
        return;
    }
    auto result = Slot<std::pair<std::string, std::vector<int>>>();
    Send(owner, [result, keys = std::move(keys)](GamesServiceStore& store) { *result = store.GetInts(keys); },
         [done, result] { done(result->first, result->second); });
}

void GamesService::SetInts(std::vector<std::pair<std::string, int>> values, const Object* owner,
                           std::function<void(const std::string&)> done) {
    // Shares its fault step with GetInts, so a fault set for Kv can meet a read or a write. NoData
    // and Empty do not stop the write.
    GamesServiceFault f = state().options.faults.Take(GamesServiceStep::Kv);
    if (Hangs(f)) return;
    if (!IsAuthenticated() || f.kind == Kind::Fail) {
        std::string status = f.kind == Kind::Fail ? f.status : "NotAuthorized";
        Send(owner, {}, [done, status] { if (done) done(status); });
        return;
    }
    auto status = Slot<std::string>();
    // The callback may be left empty here; the values are written all the same.
    Send(owner, [status, values = std::move(values)](GamesServiceStore& store) { *status = store.SetInts(values); },
         [done, status] { if (done) done(*status); });
}

}  // namespace platform
