#include "generator/seeded_generation.h"

#include "platform/random.h"

bool GenerateFromSeed(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                      uint32_t& seed, std::span<int32_t> out, TSeededGeneration* record,
                      uint32_t maxCalls) {
    TSeededGeneration unrecorded;
    TSeededGeneration& counted = record != nullptr ? *record : unrecorded;
    counted = {};
    while (maxCalls == 0 || counted.calls < maxCalls) {
        const uint32_t callSeed = seed++;
        platform::srand(callSeed);
        TGenerationStats stats;
        const bool accepted =
            GeneratePuzzle(rows, columns, blackTarget, budgetSeconds, out, &stats);
        ++counted.calls;
        counted.fillingsTried += stats.fillingsTried;
        if (accepted) {
            counted.acceptedSeed = callSeed;
            counted.lastProofSeconds = stats.lastProofSeconds;
            return true;
        }
    }
    return false;
}
