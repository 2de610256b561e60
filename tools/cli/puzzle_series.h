#pragma once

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

// Why count puzzles of the size cannot be made, or empty when they may be:
// the four white cells of size 3 have only 580 fillings whose clues allow no
// other. Larger sizes do not run out in practice.
std::string CountBeyondSize(uint32_t size, uint32_t count);

// Puzzles of one size and level from a first seed, as tessarine-cli generate
// makes them: a call that gives no puzzle, or one already made, is followed by
// a call with the next seed, and each puzzle starts at the seed after the one
// before it. With more than one thread the calls are made ahead on that many
// threads, and the puzzles and diagnostics are the same, in the same order.
class CPuzzleSeries {
public:
    // Small sizes have few puzzles: once this many seeds in a row have given
    // none that is new, the series has run out.
    static constexpr uint32_t MaxFruitlessSeeds = 20000;

    CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed,
                  uint32_t threads = 1);

    // The next puzzle, solved: row by row, -1 for a black cell, else its digit;
    // nullptr when the series has run out. The generator's diagnostics go to
    // this thread's diagnostics streams.
    const std::vector<int32_t>* Next();

private:
    uint32_t m_size;
    uint32_t m_target;
    uint32_t m_budget;
    uint32_t m_seed;
    std::set<std::vector<int32_t>> m_made;
    std::vector<int32_t> m_solved;
    std::unique_ptr<CSeedCalls> m_ahead; // with more than one thread
};
