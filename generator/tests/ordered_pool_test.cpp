/*
 * Checks that the pool hands results out in the order of submission and that closing it drops the
 * jobs not yet begun. The test thread submits and takes while the pool runs the jobs; gates, not
 * delays, decide which job may end when.
 */
#include "generator/ordered_pool.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// Holds jobs until it is opened.
class CGate {
public:
    // The flag stays set, so a Pass that comes after Open returns at once.
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    void Pass() {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

class OrderedPool : public testing::TestWithParam<TPoolWaking> {};

TEST_P(OrderedPool, HandsResultsOutInSubmissionOrderWhateverEndsFirst) {
    // Job 0 ends only after job 1 has ended, so job 1 must run beside it and
    // its result must wait for job 0's.
    CGate secondDone;
    // Declared after the gate its jobs use, so the pool is destroyed first.
    TOrderedPool<int, int> pool(
        3,
        [&](int& job) {
            if (job == 0) {
                secondDone.Pass();
            } else if (job == 1) {
                secondDone.Open();
            }
            return job * 10;
        },
        GetParam());
    for (int job = 0; job < 5; ++job) {
        pool.Submit(job);
    }
    for (int job = 0; job < 5; ++job) {
        EXPECT_EQ(pool.TakeEarliest(true), job * 10);
    }
    EXPECT_EQ(pool.TakeEarliest(true), std::nullopt) << "nothing pending";
    EXPECT_EQ(pool.TakeEarliest(false), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothWakings, OrderedPool,
                         testing::Values(TPoolWaking::EveryJob, TPoolWaking::WhenBehind));

TEST(OrderedPoolClose, DropsTheJobsNotBegunAndLetsTheOneUnderWayEnd) {
    CGate release;
    std::atomic<bool> started = false;
    std::atomic<int> ran = 0;
    {
        TOrderedPool<int, int> pool(
            1,
            [&](int& job) {
                started = true;
                release.Pass();
                ++ran;
                return job;
            },
            TPoolWaking::EveryJob);
        for (int job = 0; job < 4; ++job) {
            pool.Submit(job);
        }
        EXPECT_EQ(pool.TakeEarliest(false), std::nullopt) << "job 0 has not ended";
        // Closing before job 0 has begun could drop it too, and the result 0 expected below would
        // never come.
        while (!started) {
            std::this_thread::yield();
        }
        // Closed while the gate still holds job 0, so the only worker cannot have begun jobs 1 to
        // 3.
        pool.Close();
        release.Open();
        EXPECT_EQ(pool.TakeEarliest(true), 0) << "the job under way ends and is handed out";
        EXPECT_EQ(pool.TakeEarliest(true), std::nullopt) << "a dropped job gives nothing";
    }
    EXPECT_EQ(ran, 1);
}

} // namespace
