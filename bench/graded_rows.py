#!/usr/bin/env python3
"""Puts the rows of graded_levels_bench together from the GRADED_TIMES files
of its parts: p50, p90, max and slowest seed per size and level, the puzzles
outside their band, and the seeds for which two levels gave one puzzle.

    python3 bench/graded_rows.py TIMES-FILE...
"""
import sys
from collections import defaultdict

NAMES = {1: "easy", 2: "medium", 3: "hard", 4: "expert"}


def milliseconds(seconds):
    ms = seconds * 1000
    return f"{ms:.3g} ms" if ms < 1000 else f"{seconds:.3g} s"


def main(paths):
    rows = defaultdict(list)
    puzzles = defaultdict(dict)
    for path in paths:
        with open(path) as lines:
            for line in lines:
                size, level, seed, seconds, kept, puzzle = line.split()
                rows[int(size), int(level)].append((float(seconds), int(seed), kept == "1"))
                puzzles[int(size), int(seed)][int(level)] = puzzle
    print("| size | level | seeds | p50 | p90 | max | slowest seed | outside the band | "
          "same as another level | row's time |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for (size, level), calls in sorted(rows.items()):
        calls.sort()
        at = lambda share: calls[min(len(calls) - 1, int(share * len(calls)))][0]
        same = sum(1 for (s, seed), levels in puzzles.items() if s == size and level in levels
                   and any(other != level and p == levels[level] for other, p in levels.items()))
        outside = sum(1 for call in calls if not call[2])
        total = sum(call[0] for call in calls)
        print(f"| {size} | {NAMES[level]} | {len(calls)} | {milliseconds(at(0.5))} | "
              f"{milliseconds(at(0.9))} | {milliseconds(calls[-1][0])} | {calls[-1][1]} | "
              f"{outside} | {same} | {total:.1f} s |")


if __name__ == "__main__":
    main(sys.argv[1:])
