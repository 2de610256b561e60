#pragma once

#include "engine/logical_solver.h"
#include "generator/random.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

// What one call of GeneratePuzzle did, for the benchmark and the command line.
struct TGenerationStats {
    uint32_t layoutsTried = 0;       // layouts laid out, the accepted puzzle's included
    uint32_t fillingsTried = 0;      // calls of FillDigits, over every layout
    uint32_t fillingsCompleted = 0;  // fillings that reached every white cell, each then proved
    uint32_t proofsAbandoned = 0;    // proofs given up at the node limit, counted as not unique
    uint64_t mostProofNodes = 0;     // the most search nodes one proof of the call took
    uint64_t acceptedProofNodes = 0; // the search nodes of the accepted filling's proof
    double lastProofSeconds = 0;     // the proof of the last filling whose verdict was taken
    double proofSeconds = 0;         // the same, summed over every proof of the call
    uint32_t gradesAbandoned = 0;    // unique fillings whose grading reached its work limit
    std::optional<TGrade> grade;     // of the accepted puzzle, as the request's grading gave it
};

// What a call may spend, counted in work rather than seconds, so that a seed
// gives one puzzle on every machine. 0 means no limit.
struct TWorkLimits {
    uint32_t fillings = 0;   // fillings tried per layout before the layout is given up
    uint32_t layouts = 0;    // layouts tried by one call (graded generation moves to new layouts)
    uint64_t proofNodes = 0; // search nodes one proof may take; beyond: counted as not unique
    uint64_t gradeWork = 0;  // steps, regions and trial steps one grading may look at (graded
                             // requests); beyond: the filling is not taken
    uint32_t repairs = 0;    // graded requests: digits changed in a filling with a second
                             // solution, each proved again, before the next filling
};

struct TGenerationRequest {
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t blackTarget = 0;
    uint32_t budgetSeconds = 10; // a safety net only: the puzzle never depends on it
    TWorkLimits work;            // see DefaultWorkLimits()
    const std::atomic<bool>* stop = nullptr;
    // When set, a filling proved unique becomes the puzzle only when this accepts
    // its grade; otherwise filling goes on. Called on the calling thread, in
    // filling order.
    std::function<bool(const TGrade&)> acceptGrade;
    // How a graded request grades a filling proved unique: GradePuzzle of its
    // clue board when empty. It may stop early once the grade is plainly outside
    // what acceptGrade takes, and ends with grade.stopped once the limit says so
    // (the call's stop flag and work.gradeWork). Called on the proof threads.
    std::function<TGrade(const TBoard&, const TSearchLimit&)> grade;
    // acceptGrade takes only grades that need a trial or a search. A unique
    // filling whose proof needed no search node was solved by propagation
    // alone, which the techniques below a trial do as well: it is then passed
    // over without grading.
    bool needsTrial = false;
    // acceptGrade takes only grades without a trial or a search: a unique
    // filling whose proof needed a search node or the exact revision of runs
    // is then passed over without grading.
    bool settledOnly = false;
};

// The documented, stable limits that are part of what a seed means.
TWorkLimits DefaultWorkLimits(uint32_t rows, uint32_t columns);

enum class TGenerationResult {
    Generated,        // the puzzle is in out
    WorkLimitReached, // the fillings (or, graded, the layouts) ran out; the same on every machine
    OutOfTime,        // the seconds of the budget ran out first: the safety net
    Stopped,          // the request's stop flag was set
    Refused,          // no playable area, out too small, or no layout could be made
};

// Makes one puzzle of rows x columns cells (clue row and column included) with
// exactly one solution, and on Generated writes the solved grid row-major into
// out (-1 for black cells, 1 to 9 for the white cells' digits); otherwise out is
// left as it was. Lays out one layout and fills it until a filling is proved
// unique: the search finding no second solution within work.proofNodes nodes.
// A graded request also asks acceptGrade and, once work.fillings fillings of a layout
// were tried, goes on with a new layout, up to work.layouts of them; a plain
// request ends with WorkLimitReached there. What is accepted depends only on
// the random sequence (random, drawn from and never seeded) and the work
// limits. The budget and the stop flag end the call, a proof in flight
// included, within about 10 ms. A long call proves its fillings on a few worker
// threads while it goes on filling; the puzzle, the random sequence afterwards
// and the diagnostics are the same as with every proof on the calling thread.
TGenerationResult GeneratePuzzle(const TGenerationRequest& request, TRandom& random,
                                 std::span<int32_t> out, TGenerationStats* stats = nullptr);
// The same, drawing from the process's platform::rand sequence, which it
// leaves where the call's draws end.
TGenerationResult GeneratePuzzle(const TGenerationRequest& request, std::span<int32_t> out,
                                 TGenerationStats* stats = nullptr);

// The first form of the call: GeneratePuzzle without work limits or grading, drawing
// from platform::rand; true when a puzzle was made. budgetSeconds 0 means no time
// limit.
bool GeneratePuzzle(uint32_t rows, uint32_t columns, uint32_t blackTarget, uint32_t budgetSeconds,
                    std::span<int32_t> out, TGenerationStats* stats = nullptr,
                    const std::atomic<bool>* stop = nullptr);

// The number of black cells to aim at for a grid and a difficulty level 1 to 3;
// 9999 for any other level or a grid of more than 999 cells.
uint32_t BlackTargetFor(uint32_t width, uint32_t height, uint32_t level);

// Whole seconds since 1 January 1970, 00:00 UTC, from the system time; also
// stored in *place when given. When the time cannot be read: what *place holds,
// or 0 without a place.
uint32_t SecondsNow(uint32_t* place = nullptr);
