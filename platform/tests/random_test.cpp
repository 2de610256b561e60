/*
 * Exercises the shared random sequence and the replaceable system clock. Each random test seeds
 * before it draws, because the generator keeps one state for all threads and the draws of an
 * earlier test would otherwise decide the numbers. The clock test puts the normal source back
 * before it ends.
 */
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(PlatformRandom, FollowsTheHandheldSequence) {
    // state = state * 214013 + 2531011 mod 2^32, value = (state >> 16) & 0x7FFF
    platform::srand(1);
    // The state after seed 1 is 214013 + 2531011 = 2745024, and 2745024 >> 16 is 41.
    EXPECT_EQ(platform::rand(), 41);
    EXPECT_EQ(platform::rand(), 18467);
    EXPECT_EQ(platform::rand(), 6334);
    platform::srand(12345);
    const int first = platform::rand();
    platform::srand(12345);
    EXPECT_EQ(platform::rand(), first);
}

TEST(PlatformRandom, OneSequenceServesEveryThread) {
    platform::srand(12345);
    const int first = platform::rand();
    platform::srand(12345);
    int theirs = 0;
    std::thread other([&theirs] { theirs = platform::rand(); });
    other.join();
    EXPECT_EQ(theirs, first) << "seeded on one thread, drawn on another";

    // Draws at once on two threads each take a step of their own.
    platform::srand(7);
    std::thread a([] {
        for (int i = 0; i < 20000; ++i) {
            platform::rand();
        }
    });
    std::thread b([] {
        for (int i = 0; i < 20000; ++i) {
            platform::rand();
        }
    });
    a.join();
    b.join();
    // How the two threads interleave does not matter: 2 x 20000 steps must reach the same state as
    // 40000 in a row, while a lost update would leave it short.
    const uint32_t together = platform::RandomState();
    platform::srand(7);
    for (int i = 0; i < 40000; ++i) {
        platform::rand();
    }
    EXPECT_EQ(together, platform::RandomState());
}

TEST(PlatformRandom, StaysInRange) {
    platform::srand(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int value = platform::rand();
        // ASSERT stops at the first bad value instead of reporting up to 100000 failures.
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::RandMax);
    }
}

TEST(PlatformClock, SystemTimeSourceCanBeReplaced) {
    platform::SetSystemTimeSource([](uint64_t& fileTime) {
        fileTime = 42;
        return true;
    });
    uint64_t fileTime = 0;
    EXPECT_TRUE(platform::GetSystemTimeAsFileTime(fileTime));
    EXPECT_EQ(fileTime, 42u);
    // An empty source selects the real clock again, so the fixed 42 cannot leak into later tests.
    platform::SetSystemTimeSource({});
    EXPECT_TRUE(platform::GetSystemTimeAsFileTime(fileTime));
    EXPECT_GT(fileTime, platform::UnixEpochAsFileTime);
}

} // namespace
