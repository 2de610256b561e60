#include "tools/cli/puzzle_series.h"
#include "tools/cli/seed_calls.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedCalls, LeavingEndsTheCallsUnderWayAtOnce) {
    // Without limits, 8 x 8 level 3 seed 15001 fills its layout for minutes;
    // seed 15000 is made at once. Once the caller has what it needs, the calls
    // made ahead must not hold it up: this returns only if they are stopped.
    const TGenerationRequest request = SeriesRequest(8, 3, 0, false);
    CSeedCalls calls(request, 15000, 2);
    const TSeedCall first = calls.Take();
    EXPECT_EQ(first.result, TGenerationResult::Generated);
    EXPECT_EQ(first.solved.size(), 64u);
}

} // namespace
