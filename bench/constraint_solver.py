#!/usr/bin/env python3
"""A constraint solver beside the search, on the boards search_families writes.

Each board becomes a MiniZinc model: one variable 1..9 per white cell, and per
run one `regular` constraint whose automaton reads the run's digits and whose
states are the digit sets read so far that are part of some combination of the
run's sum and length. Its propagation is exact on each run: a digit stays in a
cell only if some permutation of some combination of the run left puts it
there. Gecode (the MiniZinc default solver Debian packages) then finds the
smallest solution (white cells in index order, smallest digit first, as solve
keeps it) and, separately, counts up to two solutions, branching on the fewest
digits for the failures met (dom_w_deg). The times are Gecode's own solve
times, without MiniZinc's translation and start, except where the translation
itself finds that there is no solution: then its time.

    build/bin/search_families --write /tmp/boards --no-measure
    bench/constraint_solver.py /tmp/boards [--limit SECONDS] [--boards] [--only TEXT]
"""
import os
import re
import subprocess
import sys
import tempfile
from collections import defaultdict
from itertools import combinations


def read_board(path):
    with open(path) as f:
        lines = [line.strip() for line in f]
    rows, columns = map(int, lines[0].split())
    black = set(map(int, lines[1].split())) if len(lines) > 1 and lines[1] else set()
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


def automaton(total, length):
    """The run's automaton: states 1..Q for the digit sets read so far that are
    part of a combination, transitions as a Q x 9 table (0: no way on), the
    final states the combinations themselves."""
    whole = [frozenset(c) for c in combinations(range(1, 10), length) if sum(c) == total]
    parts = {frozenset()}
    for c in whole:
        for size in range(1, length + 1):
            parts.update(frozenset(p) for p in combinations(sorted(c), size))
    order = sorted(parts, key=lambda s: (len(s), sorted(s)))
    state = {s: k + 1 for k, s in enumerate(order)}
    table = [[state.get(s | {d}, 0) if d not in s else 0 for d in range(1, 10)] for s in order]
    return len(order), table, sorted(state[c] for c in whole)


def model(white, runs, smallest):
    index = {cell: k + 1 for k, cell in enumerate(white)}
    out = [f"include \"regular.mzn\";", f"array[1..{len(white)}] of var 1..9: x;"]
    for total, cells in runs:
        terms = ", ".join(f"x[{index[c]}]" for c in cells)
        states, table, final = automaton(total, len(cells))
        if not final:
            out.append("constraint false;")
            continue
        rows = "|".join(",".join(map(str, row)) for row in table)
        out.append(f"constraint regular([{terms}], {states}, 9, [|{rows}|], 1, "
                   f"{{{','.join(map(str, final))}}});")
    order = "int_search(x, input_order, indomain_min)" if smallest else \
        "int_search(x, dom_w_deg, indomain_min)"
    out.append(f"solve :: {order} satisfy;")
    out.append("output [show(x)];")
    return "\n".join(out) + "\n"


def run(text, solutions, limit):
    with tempfile.NamedTemporaryFile("w", suffix=".mzn", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        result = subprocess.run(
            ["minizinc", "--solver", "gecode", "--statistics", "-n", str(solutions),
             "--solver-time-limit", str(int(limit * 1000)), name],
            capture_output=True, text=True, timeout=limit * 3 + 120)
    except subprocess.TimeoutExpired:
        return None, None, None
    finally:
        os.unlink(name)
    times = re.findall(r"%%%mzn-stat: solveTime=([0-9.e-]+)", result.stdout)
    if not times and "=====UNSATISFIABLE=====" in result.stdout:
        # MiniZinc's translation found no solution before the solver started.
        times = re.findall(r"%%%mzn-stat: flatTime=([0-9.e-]+)", result.stdout)
    failures = re.findall(r"%%%mzn-stat: failures=([0-9]+)", result.stdout)
    found = result.stdout.count("----------")
    finished = "==========" in result.stdout or "=====UNSATISFIABLE=====" in result.stdout \
        or found >= solutions
    seconds = float(times[-1]) if times else None
    ms = seconds * 1000 if seconds is not None and finished else None
    return ms, found, int(failures[-1]) if failures else None


def family_of(name):
    if name.startswith("random-"):
        return "random " + name.split("-")[1]
    if name.startswith("mismatch-") and "-in-30" in name:
        return "mismatch in 30x30"
    if name.startswith("mismatch-"):
        return "mismatch K=4..9"
    if name.startswith("open-"):
        return "open"
    if name.startswith("largest-"):
        return "largest published sizes"
    return "published"


def main():
    folder = sys.argv[1]
    limit = 10.0
    if "--limit" in sys.argv:
        limit = float(sys.argv[sys.argv.index("--limit") + 1])
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv else ""
    worst = defaultdict(lambda: (-1.0, "", 0))
    unfinished = defaultdict(int)
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".board") or only not in file:
            continue
        white, runs = read_board(os.path.join(folder, file))
        name = file[:-len(".board")]
        smallest_ms, _, smallest_failures = run(model(white, runs, True), 1, limit)
        count_ms, found, count_failures = run(model(white, runs, False), 2, limit)
        family = family_of(name)
        if "--boards" in sys.argv:
            print(f"gecode {name} smallest {'-' if smallest_ms is None else f'{smallest_ms:.3f}'} "
                  f"failures {smallest_failures} count {found} "
                  f"{'-' if count_ms is None else f'{count_ms:.3f}'} failures {count_failures}",
                  flush=True)
        if smallest_ms is None:
            unfinished[family] += 1
            smallest_ms = limit * 1000
        if smallest_ms > worst[family][0]:
            worst[family] = (smallest_ms, name, count_ms)
    print(f"{'family':26} {'worst_ms':>10} {'count_ms':>9}  slowest")
    for family, (ms, name, count_ms) in worst.items():
        note = f"  (no answer within {limit:g} s on {unfinished[family]})" if unfinished[family] else ""
        count_text = f"{count_ms:.3f}" if count_ms is not None else f">{limit * 1000:.0f}"
        print(f"{family:26} {ms:10.3f} {count_text:>9}  {name}{note}")


if __name__ == "__main__":
    main()
