#!/usr/bin/env python3
"""A constraint solver beside the search, on the boards search_families writes.

Each board becomes a MiniZinc model: one variable 1..9 per white cell, and per
run its digits all different and adding up to its clue. Gecode (the MiniZinc
default solver Debian packages) then finds the smallest solution (white cells
in index order, smallest digit first, as solve keeps it) and, separately, counts
up to two solutions branching on the fewest digits. The times are Gecode's own
solve times, without MiniZinc's translation and start.

    build/bin/search_families --write /tmp/boards > /dev/null
    bench/constraint_solver.py /tmp/boards [--limit SECONDS]
"""
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict


def read_board(path):
    with open(path) as f:
        lines = [line.strip() for line in f]
    rows, columns = map(int, lines[0].split())
    black = set(map(int, lines[1].split())) if len(lines) > 1 else set()
    runs = []
    for line in lines[2:]:
        if not line:
            continue
        cell, down, down_length, across, across_length = map(int, line.split())
        if down_length:
            runs.append((down, [cell + columns * k for k in range(1, down_length + 1)]))
        if across_length:
            runs.append((across, [cell + k for k in range(1, across_length + 1)]))
    white = [c for c in range(rows * columns) if c not in black]
    return white, runs


def model(white, runs, smallest):
    index = {cell: k + 1 for k, cell in enumerate(white)}
    out = [f"array[1..{len(white)}] of var 1..9: x;", "include \"alldifferent.mzn\";"]
    for total, cells in runs:
        terms = ", ".join(f"x[{index[c]}]" for c in cells)
        out.append(f"constraint alldifferent([{terms}]) :: domain;")
        out.append(f"constraint sum([{terms}]) = {total} :: domain;")
    order = "input_order" if smallest else "first_fail"
    out.append(f"solve :: int_search(x, {order}, indomain_min) satisfy;")
    out.append("output [show(x)];")
    return "\n".join(out) + "\n"


def run(text, solutions, limit):
    with tempfile.NamedTemporaryFile("w", suffix=".mzn", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        result = subprocess.run(
            ["minizinc", "--solver", "gecode", "--statistics", "-n", str(solutions),
             "--time-limit", str(int(limit * 1000)), name],
            capture_output=True, text=True, timeout=limit * 3 + 30)
    except subprocess.TimeoutExpired:
        return None, None
    finally:
        os.unlink(name)
    times = re.findall(r"%%%mzn-stat: solveTime=([0-9.e-]+)", result.stdout)
    found = result.stdout.count("----------")
    finished = "==========" in result.stdout or "=====UNSATISFIABLE=====" in result.stdout \
        or found >= solutions
    seconds = float(times[-1]) if times else None
    return (seconds * 1000 if seconds is not None and finished else None), found


def family_of(name):
    if name.startswith("random-"):
        return "random " + name.split("-")[1].split("-")[0]
    if name.startswith("mismatch-") and "-in-30" in name:
        return "mismatch in 30x30"
    if name.startswith("mismatch-"):
        return "mismatch K=4..9"
    if name.startswith("open-"):
        return "open 19..46"
    return "published"


def main():
    folder = sys.argv[1]
    limit = 10.0
    if "--limit" in sys.argv:
        limit = float(sys.argv[sys.argv.index("--limit") + 1])
    worst = defaultdict(lambda: (-1.0, "", 0))
    unfinished = defaultdict(int)
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".board"):
            continue
        white, runs = read_board(os.path.join(folder, file))
        name = file[:-len(".board")]
        smallest_ms, _ = run(model(white, runs, True), 1, limit)
        count_ms, found = run(model(white, runs, False), 2, limit)
        family = family_of(name)
        if smallest_ms is None:
            unfinished[family] += 1
            smallest_ms = limit * 1000
        if smallest_ms > worst[family][0]:
            worst[family] = (smallest_ms, name, count_ms)
        if "--boards" in sys.argv:
            print(f"  {name:34} smallest {smallest_ms:.3f} ms  count {found} "
                  f"{'>' if count_ms is None else ''}{count_ms or limit * 1000:.3f} ms", flush=True)
    print(f"{'family':20} {'worst_ms':>10} {'count_ms':>9}  slowest")
    for family, (ms, name, count_ms) in worst.items():
        note = f"  (no answer within {limit:g} s on {unfinished[family]})" if unfinished[family] else ""
        count_text = f"{count_ms:.3f}" if count_ms is not None else f">{limit * 1000:.0f}"
        print(f"{family:20} {ms:10.3f} {count_text:>9}  {name}{note}")


if __name__ == "__main__":
    main()
