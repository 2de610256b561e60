/*
 * Both overloads run one loop that gives each call of GeneratePuzzle a fresh TRandom and fresh
 * statistics, then adds those to the caller's record. They differ only in whether a call that ran
 * out of time ends the loop, and in how the result is reported.
 */
#include "generator/seeded_generation.h"

namespace {

// Calls for seed, seed + 1, ... until one gives a puzzle or ends the loop.
TGenerationResult CallsFromSeed(const TGenerationRequest& request, uint32_t& seed,
                                std::span<int32_t> out, TSeededGeneration* record,
                                uint32_t maxCalls, bool onAfterTime) {
    // Stands in when the caller wants no record, since the loop's own limit is tested on
    // counted.calls.
    TSeededGeneration unrecorded;
    TSeededGeneration& counted = record != nullptr ? *record : unrecorded;
    counted = {};
    while (maxCalls == 0 || counted.calls < maxCalls) {
        // Advanced before the call, so every return leaves the next unused seed: when 7 and 8 hit
        // the work limit and 9 succeeds, seed is 10 and acceptedSeed 9.
        const uint32_t callSeed = seed++;
        TRandom random(callSeed);
        TGenerationStats stats;
        const TGenerationResult result = GeneratePuzzle(request, random, out, &stats);
        ++counted.calls;
        counted.fillingsTried += stats.fillingsTried;
        counted.proofSeconds += stats.proofSeconds;
        switch (result) {
        case TGenerationResult::Generated:
            counted.acceptedSeed = callSeed;
            counted.lastProofSeconds = stats.lastProofSeconds;
            counted.accepted = stats;
            return result;
        case TGenerationResult::WorkLimitReached:
            ++counted.workLimited;
            break;
        case TGenerationResult::Refused:
            break;
        case TGenerationResult::OutOfTime:
        case TGenerationResult::Stopped:
            // A stop ends the loop in either mode.
            if (!onAfterTime || result == TGenerationResult::Stopped) {
                return result;
            }
            break;
        }
    }
    // Reached only with a nonzero maxCalls, whatever made the last call fail.
    return TGenerationResult::WorkLimitReached;
}

} // namespace

TGenerationResult GenerateFromSeed(const TGenerationRequest& request, uint32_t& seed,
                                   std::span<int32_t> out, TSeededGeneration* record,
                                   uint32_t maxCalls) {
    return CallsFromSeed(request, seed, out, record, maxCalls, false);
}

bool GenerateFromSeed(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                      uint32_t& seed, std::span<int32_t> out, TSeededGeneration* record,
                      uint32_t maxCalls) {
    TGenerationRequest request;
    request.rows = rows;
    request.columns = columns;
    request.blackTarget = blackTarget;
    request.budgetSeconds = budgetSeconds;
    return CallsFromSeed(request, seed, out, record, maxCalls, true) ==
           TGenerationResult::Generated;
}
