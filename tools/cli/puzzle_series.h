#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <streambuf>
#include <vector>

// Points std::cout and std::cerr, which the generator writes to, at the
// command's error stream, or at nothing, while alive.
class CGeneratorDiagnostics {
public:
    CGeneratorDiagnostics(std::ostream& err, bool quiet);
    ~CGeneratorDiagnostics();
    CGeneratorDiagnostics(const CGeneratorDiagnostics&) = delete;
    CGeneratorDiagnostics& operator=(const CGeneratorDiagnostics&) = delete;

private:
    struct TDiscard : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    };
    TDiscard m_discard;
    std::streambuf* m_target;
    std::streambuf* m_savedOut;
    std::streambuf* m_savedErr;
};

// Puzzles of one size and level from a first seed, as tessarine-cli generate
// makes them: a call that gives no puzzle, or one already made, is followed by
// a call with the next seed, and each puzzle starts at the seed after the one
// before it.
class CPuzzleSeries {
public:
    CPuzzleSeries(uint32_t size, uint32_t level, uint32_t budgetSeconds, uint32_t seed);

    // The next puzzle, solved: row by row, -1 for a black cell, else its digit.
    const std::vector<int32_t>& Next();

private:
    uint32_t m_size;
    uint32_t m_target;
    uint32_t m_budget;
    uint32_t m_seed;
    std::set<std::vector<int32_t>> m_made;
    std::vector<int32_t> m_solved;
};
