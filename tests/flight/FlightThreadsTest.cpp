// The threaded parts of the flight grid. scripts/tsan-flight runs this suite
// under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "FlightFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"

using namespace flight_test;

namespace {

constexpr float kThreadFrame = 1.0f / 60;

// Shared with the test so that it can be read after the job has gone.
struct Probe {
    std::atomic<bool> running{false};
    std::atomic<bool> release{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> destroyed{false};
    int result = 0;  // written by the worker, read after the poll said done
    int finishedCalls = 0;
    std::thread::id finishedOn;
};

// Works until the test releases it (or it is asked to stop).
class GatedJob : public ThreadedJob {
public:
    explicit GatedJob(std::shared_ptr<Probe> probe) : probe_(std::move(probe)) {}
    ~GatedJob() override {
        StopAndJoin();
        probe_->destroyed = true;
    }

protected:
    void ThreadFunction() override {
        probe_->running = true;
        while (!probe_->release && !StopRequested())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        probe_->sawStop = StopRequested();
        probe_->result = 42;
    }
    void OnFinished() override {
        ++probe_->finishedCalls;
        probe_->finishedOn = std::this_thread::get_id();
    }

private:
    std::shared_ptr<Probe> probe_;
};

// A scene object that owns a job, the way the flight controller will.
class JobOwner : public platform::Behaviour {
    CF_COMPONENT(JobOwner)
public:
    std::unique_ptr<ThreadedJob> job;
    platform::Coroutine waiting;
};

bool WaitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 5000 && !flag; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

}  // namespace

TEST(FlightThreads, PollReportsDoneOnlyAfterTheWorkAndFinishesOnThePollingThread) {
    platform::Engine engine;
    ErrorLog log;
    auto probe = std::make_shared<Probe>();
    auto* owner = platform::GameObject::Create("Owner")->AddComponent<JobOwner>();
    owner->job = std::make_unique<GatedJob>(probe);
    owner->job->Start();
    owner->job->Start();
    EXPECT_EQ(log.lines.size(), 1u);
    owner->waiting = owner->StartCoroutine(owner->job->WaitFor());
    ASSERT_TRUE(WaitFor(probe->running));

    for (int i = 0; i < 3; ++i) engine.Frame(kThreadFrame);
    EXPECT_FALSE(owner->job->IsDone());
    EXPECT_TRUE(owner->IsCoroutineRunning(owner->waiting));
    EXPECT_EQ(probe->finishedCalls, 0);

    probe->release = true;
    for (int i = 0; i < 5000 && !owner->job->IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(owner->job->IsDone());
    EXPECT_TRUE(owner->IsCoroutineRunning(owner->waiting));
    engine.Frame(kThreadFrame);
    EXPECT_FALSE(owner->IsCoroutineRunning(owner->waiting));
    EXPECT_EQ(probe->finishedCalls, 1);
    EXPECT_EQ(probe->finishedOn, std::this_thread::get_id());
    EXPECT_EQ(probe->result, 42);
    EXPECT_FALSE(probe->sawStop);
}

// A hole unloading mid-search destroys the job's owner: the worker is told to
// stop and joined before the job's memory goes.
TEST(FlightThreads, DestroyingTheOwnerStopsAndJoinsARunningJob) {
    auto probe = std::make_shared<Probe>();
    {
        platform::Engine engine;
        auto* owner = platform::GameObject::Create("Owner")->AddComponent<JobOwner>();
        owner->job = std::make_unique<GatedJob>(probe);
        owner->job->Start();
        ASSERT_TRUE(WaitFor(probe->running));
        platform::Destroy(owner->gameObject());
        engine.Frame(kThreadFrame);
        engine.Frame(kThreadFrame);
    }
    EXPECT_TRUE(probe->destroyed);
    EXPECT_TRUE(probe->sawStop);
    EXPECT_EQ(probe->finishedCalls, 0);
}

// A search is running when the door takes a node out and a second search
// starts. Each must give what a search started alone on its graph gives; the
// first one is forgotten mid-way on every other round.
TEST(FlightThreads, SearchAfterAGraphChangeMatchesAFreshSearch) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        platform::Engine engine;
        AdvanceFlyingGrid* grid = MakeGrid(SmallGraph());
        const std::vector<AdvanceNode> before = grid->nodes;

        auto first = std::make_unique<AdvancePathFindingJob>(grid->nodes);
        first->FindPathAsync(grid->nodes[0], grid->nodes[5]);
        grid->DisableNode(1);
        AdvancePathFindingJob second(grid->nodes);
        second.FindPathAsync(grid->nodes[0], grid->nodes[4]);
        if (round % 2)
            first.reset();

        ASSERT_TRUE(PollUntilDone(second));
        EXPECT_EQ(Ids(second.path()), Search(grid->nodes, 0, 4));
        EXPECT_EQ(Ids(second.path()), (std::vector<int>{0, 1, 2, 3, 4}));
        if (first) {
            ASSERT_TRUE(PollUntilDone(*first));
            EXPECT_EQ(Ids(first->path()), Search(before, 0, 5));
            EXPECT_EQ(Ids(first->path()), (std::vector<int>{0, 1, 3, 4, 5}));
            EXPECT_EQ(first->path()[1].position, before[1].position);
        }
        // The grid itself carries no search state.
        for (const AdvanceNode& n : grid->nodes) EXPECT_EQ(n.cameFrom, nullptr);
    }
}
