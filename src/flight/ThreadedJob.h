#pragma once

#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/engine/Routine.h"

// A piece of work run once on its own worker thread and collected from the
// main thread by polling Update() once per frame. The only state both threads
// touch is the done flag, under the job's lock; whatever ThreadFunction writes
// may be read once Update() has returned true.
//
// Lifetime: the job owns its thread. Destroying a job (or Abort) asks the
// worker to stop and joins it, so no worker ever outlives its job or the
// program. A derived job whose ThreadFunction uses the derived job's own
// members must call StopAndJoin() in its destructor, before those members go.
class ThreadedJob {
public:
    ThreadedJob() = default;
    virtual ~ThreadedJob();
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;

    // Done flag, read under the lock; never returns to false once set.
    bool IsDone() const;

    // Starts the worker thread (entry: Run). A job starts once; a second call
    // logs an error and does nothing.
    virtual void Start();
    // Asks the worker to stop early and waits for it; the game never needs it.
    virtual void Abort();

protected:
    // The work, on the worker thread. Empty here.
    virtual void ThreadFunction() {}
    // Completion step, on the polling thread, each time Update() sees the job done.
    virtual void OnFinished() {}

public:
    // Main thread, once per frame: true (after OnFinished) when the work is done.
    // With collection at the first poll, the first Update() after Start()
    // waits for the worker, so the frame that sees the result is fixed by the
    // simulation and not by the machine's speed or load.
    virtual bool Update();

    // Fixed-time runs (headless, recorded) set this: a started job is waited
    // for at its first poll. Off, a poll only looks at the done flag.
    static void SetCollectAtFirstPoll(bool enabled);
    static bool collectAtFirstPoll();

    // Timed routine calling Update() once per frame until it returns true. The
    // job must outlive the routine: start it on the behaviour that owns the job.
    platform::Routine WaitFor();

protected:
    void SetIsDone(bool value);
    // Polled by long work so that Abort and destruction do not have to wait for it.
    bool StopRequested() const { return m_Stop.stop_requested(); }
    // Idempotent; see the class comment.
    void StopAndJoin();
    // Blocks until the worker has finished (the thread is joined).
    void WaitUntilDone();
    bool Started() const { return started_; }
    // Polling thread only: Update() has reported the job done.
    bool Collected() const { return collected_; }

private:
    // The worker's entry: the work, then the done flag.
    void Run();

    bool m_IsDone = false;
    mutable std::mutex m_Handle;
    std::stop_source m_Stop;
    std::jthread m_Thread;
    // Written by the worker before the done flag, read after it.
    std::string failure_;
    // Polling thread only.
    bool started_ = false;
    bool collected_ = false;
};
