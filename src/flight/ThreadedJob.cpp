/*
 * Runs one piece of work on a thread and hands its completion to a polling caller. Start launches
 * Run, which calls ThreadFunction, stores the text of an escaped exception and sets the done flag
 * last. Update watches that flag, logs a stored failure once and calls OnFinished.
 */
#include "flight/ThreadedJob.h"

#include <atomic>
#include <exception>
#include <system_error>

#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;

namespace {
std::atomic<bool> collectAtFirstPollFlag{false};
}

void ThreadedJob::SetCollectAtFirstPoll(bool enabled) {
    collectAtFirstPollFlag.store(enabled);
}

bool ThreadedJob::collectAtFirstPoll() {
    return collectAtFirstPollFlag.load();
}

ThreadedJob::~ThreadedJob() {
    StopAndJoin();
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(m_Handle);
    return m_IsDone;
}

void ThreadedJob::SetIsDone(bool value) {
    std::lock_guard lock(m_Handle);
    m_IsDone = value;
}

void ThreadedJob::Start() {
    if (started_) {
        Log::E("ThreadedJob.Start: the job has already been started");
        return;
    }
    started_ = true;
    try {
        m_Thread = std::jthread([this] { Run(); });
    } catch (const std::system_error& e) {
        // Better a short stall than a flight that never takes off.
        Log::Wf("ThreadedJob.Start: no worker thread (%s); running the job here", e.what());
        // Run sets the done flag here too, so polling works the same without a worker.
        Run();
    }
}

void ThreadedJob::Abort() {
    StopAndJoin();
}

void ThreadedJob::StopAndJoin() {
    // The request must come before the join, or work that polls StopRequested would run to its
    // full length first.
    m_Stop.request_stop();
    if (m_Thread.joinable())
        m_Thread.join();
}

void ThreadedJob::WaitUntilDone() {
    if (m_Thread.joinable())
        m_Thread.join();
}

bool ThreadedJob::Update() {
    if (started_ && !collected_ && collectAtFirstPoll())
        WaitUntilDone();
    if (!IsDone())
        return false;
    if (!collected_) {
        collected_ = true;
        // Reading `failure_` without the lock relies on IsDone having returned true above.
        if (!failure_.empty())
            Log::Ef("ThreadedJob: the work failed: %s", failure_);
    }
    OnFinished();
    return true;
}

platform::Routine ThreadedJob::WaitFor() {
    while (!Update()) co_await platform::WaitForNextFrame{};
}

void ThreadedJob::Run() {
    // The thread boundary is an edge: an escaping exception would end the
    // program, and a job that never reports done would leave its owner waiting.
    try {
        ThreadFunction();
    } catch (const std::exception& e) {
        failure_ = e.what();
    } catch (...) {
        failure_ = "unknown exception";
    }
    // Must stay last: taking the lock here publishes what the worker wrote before it.
    SetIsDone(true);
}
