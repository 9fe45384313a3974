#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "flight/ThreadedJob.h"

namespace {

// Work that takes a while and cannot finish before it is allowed to.
class SlowJob : public ThreadedJob {
public:
    ~SlowJob() override { StopAndJoin(); }
    std::atomic<bool> mayFinish{false};
    int result = 0;

protected:
    void ThreadFunction() override {
        while (!mayFinish.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = 7;
    }
};

struct CollectGuard {
    explicit CollectGuard(bool on) { ThreadedJob::SetCollectAtFirstPoll(on); }
    ~CollectGuard() { ThreadedJob::SetCollectAtFirstPoll(false); }
};

TEST(ThreadedJobCollection, InFixedTimeRunsTheFirstPollWaitsForTheWorker) {
    CollectGuard fixed(true);
    SlowJob job;
    job.Start();
    job.mayFinish = true;
    // However slow the worker, the first poll has the answer.
    EXPECT_TRUE(job.Update());
    EXPECT_EQ(job.result, 7);
    EXPECT_TRUE(job.Update());
}

TEST(ThreadedJobCollection, OtherwiseAPollOnlyLooksAtTheDoneFlag) {
    CollectGuard live(false);
    SlowJob job;
    job.Start();
    EXPECT_FALSE(job.Update());  // the worker is held back: a waiting poll would hang here
    job.mayFinish = true;
    while (!job.Update()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(job.result, 7);
}

}  // namespace
