#pragma once

#include "generator/generate_puzzle.h"
#include "platform/diagnostics.h"
#include "tools/cli/seed_calls.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Sends the generator's diagnostics on this thread to the command's error
// stream, or with quiet to a stream without a buffer, which writes nothing,
// while alive.
class CGeneratorDiagnostics {
public:
    CGeneratorDiagnostics(std::ostream& err, bool quiet) : m_redirect(quiet ? m_discard : err) {}

private:
    std::ostream m_discard{nullptr};
    platform::DiagnosticsRedirect m_redirect;
};

// The sides, the clue row and column included, of the puzzles that generate
// and book make.
constexpr uint32_t SmallestSeriesSize = 3;
constexpr uint32_t LargestSeriesSize = 16;

// Why count puzzles of the size cannot be made, or empty when they may be:
// the four white cells of size 3 have only 580 fillings whose clues allow no
// other. Larger sizes do not run out in practice.
std::string CountBeyondSize(uint32_t size, uint32_t count);

// The generation request of tessarine-cli's commands for a size and level:
// the black-cell target of the level, the budget, and the documented work
// limits of the size, or none with workLimits false.
TGenerationRequest SeriesRequest(uint32_t size, uint32_t level, uint32_t budgetSeconds,
                                 bool workLimits = true);

// Puzzles of one size and level from a first seed, as tessarine-cli generate
// makes them: a call that gives no puzzle (a work limit reached, or no layout)
// or one already made is followed by a call with the next seed, and each puzzle
// starts at the seed after the one before it. A call that runs out of its time
// budget ends the series, so that every puzzle it gives is the seed's on every
// machine. With more than one thread the calls are made ahead on that many
// threads, and the puzzles and diagnostics are the same, in the same order.
class CPuzzleSeries {
public:
    // Small sizes have few puzzles: once this many seeds in a row have given
    // none that is new, the series has run out.
    static constexpr uint32_t MaxFruitlessSeeds = 20000;

    // The request's rows and columns are the size.
    CPuzzleSeries(const TGenerationRequest& request, uint32_t seed, uint32_t threads = 1);
    // With SeriesRequest(size, level, budgetSeconds).
    CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed,
                  uint32_t threads = 1);

    // The next puzzle, solved: row by row, -1 for a black cell, else its digit;
    // nullptr when the series has ended (see Ending). The generator's
    // diagnostics go to this thread's diagnostics streams.
    const std::vector<int32_t>* Next();

    // Why Next gave nullptr: WorkLimitReached when MaxFruitlessSeeds seeds in a
    // row gave no new puzzle, OutOfTime when a call ran out of its budget (the
    // seed of that call is FailedSeed).
    TGenerationResult Ending() const { return m_ending; }
    uint32_t FailedSeed() const { return m_seed - 1; }
    // The seed of the call that made the puzzle Next gave last: a series
    // from it starts with that puzzle.
    uint32_t PuzzleSeed() const { return m_seed - 1; }

private:
    TGenerationRequest m_request;
    uint32_t m_seed;
    TGenerationResult m_ending = TGenerationResult::Generated;
    std::set<std::vector<int32_t>> m_made;
    std::vector<int32_t> m_solved;
    std::unique_ptr<CSeedCalls> m_ahead; // with more than one thread
};

// The line a command writes when its series ended after made puzzles of size:
// "no new puzzle of size ..." or "the generator call for seed ... ran out of its
// ... second budget ...", without the command's name.
std::string SeriesEndText(const CPuzzleSeries& series, uint32_t size, uint32_t made);
