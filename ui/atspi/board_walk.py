#!/usr/bin/python3
"""Walks a 6 x 6 game of the running program as a screen reader does, through
AT-SPI: starts the game from the menu, tabs to the board, moves the cursor,
asks for a hint, writes a digit and a pencil mark. After every step it checks
the name of the focused cell against the board as the clue cells describe it,
and that a focus or active-descendant event came for every move."""

import argparse
import re
import sys
import time

import pyatspi
from gi.repository import GLib

# What the program says, by language number.
WORDS = {
    0: dict(small="Small (6x6)", board="Board", time="Time", position="Row {}, column {}",
            empty="empty", marks="marks {}", across="across {} in {}", down="down {} in {}",
            clue="Clue: ", clue_down="down {} in {}", clue_across="across {} in {}",
            black="black cell", hint="highlighted by the hint"),
    1: dict(small="Klein (6x6)", board="Spielfeld", time="Zeit", position="Zeile {}, Spalte {}",
            empty="leer", marks="Notizen {}", across="waagerecht {} in {}",
            down="senkrecht {} in {}", clue="Summe: ", clue_down="senkrecht {} in {}",
            clue_across="waagerecht {} in {}", black="schwarzes Feld",
            hint="vom Tipp hervorgehoben"),
}

KEYS = {"Right": 0xFF53, "Left": 0xFF51, "Up": 0xFF52, "Down": 0xFF54, "Tab": 0xFF09,
        "Return": 0xFF0D, "h": 0x68, "m": 0x6D, "5": 0x35, "3": 0x33}
MOVES = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}
SIDE = 6


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Walk:
    def __init__(self, pid, language):
        self.pid = pid
        self.words = WORDS[language]
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.events.append, "focus:", "object:state-changed:focused",
            "object:active-descendant-changed", "object:property-change:accessible-name",
            "object:state-changed:selected")
        self.app = None
        self.board = None
        self.contents = {}  # (column, row): what the walk wrote into a white cell

    # Waiting, always bounded: the events come in through the main loop.
    def pump(self, seconds, until=lambda: False):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.pending():
                context.iteration(False)
            if until():
                return True
            if time.monotonic() >= end:
                return False
            time.sleep(0.02)

    def press(self, key):
        self.events.clear()
        pyatspi.Registry.generateKeyboardEvent(KEYS[key], None, pyatspi.KEY_SYM)

    def find_app(self):
        def found():
            for app in pyatspi.Registry.getDesktop(0):
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        self.app = app
                        return app.childCount > 0
                except Exception:
                    pass
            return False
        check(self.pump(30, found), "the program never appeared on the accessibility bus")

    def descendants(self, predicate, root=None):
        return pyatspi.findAllDescendants(root or self.app, predicate)

    # The board as its cells say, row by row.
    def find_board(self):
        def found():
            tables = self.descendants(lambda a: a.getRoleName() == "table"
                                      and a.name == self.words["board"])
            if tables and tables[0].childCount == SIDE * SIDE:
                self.board = tables[0]
                return True
            return False
        check(self.pump(30, found), "no 6 x 6 board named %r" % self.words["board"])

    def cell(self, column, row):
        return self.board.getChildAtIndex(row * SIDE + column)

    def read_layout(self):
        """The kind of each cell and the clues, from the clue cells' names."""
        clue = re.compile("^" + re.escape(self.words["position"]).replace(r"\{\}", r"(\d+)")
                          + ", " + re.escape(self.words["clue"]) + "(.*)$")
        part_down = re.compile("^" + re.escape(self.words["clue_down"]).replace(r"\{\}", r"(\d+)") + "$")
        part_across = re.compile("^" + re.escape(self.words["clue_across"]).replace(r"\{\}", r"(\d+)") + "$")
        self.white = {}
        self.across_clue = {}
        self.down_clue = {}
        for row in range(SIDE):
            for column in range(SIDE):
                name = self.cell(column, row).name
                position = self.words["position"].format(row + 1, column + 1) + ", "
                check(name.startswith(position), "cell %d,%d is named %r" % (column, row, name))
                rest = name[len(position):]
                found = clue.match(name)
                if found:
                    self.white[(column, row)] = False
                    for part in found.group(3).split(", "):
                        if part_down.match(part):
                            self.down_clue[(column, row)] = tuple(map(int, part_down.match(part).groups()))
                        elif part_across.match(part):
                            self.across_clue[(column, row)] = tuple(map(int, part_across.match(part).groups()))
                        else:
                            raise Failure("clue cell %d,%d: %r" % (column, row, name))
                else:
                    black = rest == self.words["black"]
                    self.white[(column, row)] = not black
        # Each clue's length is that of the white cells after it.
        for (column, row), (_, length) in self.across_clue.items():
            check(self.run_length(column, row, 1, 0) == length, "across clue %d,%d" % (column, row))
        for (column, row), (_, length) in self.down_clue.items():
            check(self.run_length(column, row, 0, 1) == length, "down clue %d,%d" % (column, row))

    def run_length(self, column, row, dx, dy):
        length = 0
        column, row = column + dx, row + dy
        while column < SIDE and row < SIDE and self.white[(column, row)]:
            length += 1
            column, row = column + dx, row + dy
        return length

    def expected_name(self, column, row):
        name = self.cell(column, row).name
        position = self.words["position"].format(row + 1, column + 1)
        if not self.white[(column, row)]:
            return name  # checked with the layout
        content = self.contents.get((column, row), self.words["empty"])
        parts = [position, content]
        for dx, dy, clues, word in ((1, 0, self.across_clue, "across"), (0, 1, self.down_clue, "down")):
            x, y = column, row
            while self.white[(x - dx, y - dy)] if x - dx >= 0 and y - dy >= 0 else False:
                x, y = x - dx, y - dy
            head = (x - dx, y - dy)
            if head in clues:
                parts.append(self.words[word].format(*clues[head]))
        return ", ".join(parts)

    def focused_cell(self):
        for index in range(self.board.childCount):
            if self.board.getChildAtIndex(index).getState().contains(pyatspi.STATE_FOCUSED):
                return index
        return None

    def focus_came_to(self, index):
        for event in self.events:
            if event.type in ("focus:", "object:active-descendant-changed") or (
                    event.type == "object:state-changed:focused" and event.detail1 == 1):
                source = event.any_data if event.type == "object:active-descendant-changed" else event.source
                try:
                    if source.parent == self.board and source.getIndexInParent() == index:
                        return True
                except Exception:
                    pass
        return False

    def expect_cursor(self, column, row, step):
        index = row * SIDE + column
        check(self.pump(10, lambda: self.focus_came_to(index)),
              "%s: no focus event on row %d, column %d; events: %s"
              % (step, row + 1, column + 1, [e.type for e in self.events]))
        self.expect_name(column, row, step)

    def expect_name(self, column, row, step):
        wanted = self.expected_name(column, row)
        check(self.pump(5, lambda: self.cell(column, row).name == wanted),
              "%s: the cell reads %r, not %r" % (step, self.cell(column, row).name, wanted))
        check(self.focused_cell() == row * SIDE + column, "%s: another cell has the focus" % step)
        print("%s: %s" % (step, wanted))

    def move(self, key):
        dx, dy = MOVES[key]
        self.cursor = (min(max(self.cursor[0] + dx, 0), SIDE - 1),
                       min(max(self.cursor[1] + dy, 0), SIDE - 1))
        self.press(key)
        self.expect_cursor(*self.cursor, step=key)

    def go_to_empty_cell(self, avoid=()):
        targets = [c for c, white in self.white.items()
                   if white and c not in self.contents and c not in avoid]
        check(targets, "no empty white cell left")
        column, row = min(targets, key=lambda c: abs(c[0] - self.cursor[0]) + abs(c[1] - self.cursor[1]))
        while self.cursor[0] != column:
            self.move("Right" if column > self.cursor[0] else "Left")
        while self.cursor[1] != row:
            self.move("Down" if row > self.cursor[1] else "Up")

    def renamed_others(self):
        """Name changes of anything but the board's cells, the status line and the pen label."""
        others = []
        for event in self.events:
            if event.type != "object:property-change:accessible-name":
                continue
            try:
                if event.source.parent == self.board or event.source.getRoleName() == "label":
                    continue
                others.append("%s %r" % (event.source.getRoleName(), event.source.name))
            except Exception:
                pass
        return others

    def run(self):
        self.find_app()
        frames = [child for child in self.app if child is not None]
        check(frames, "the program has no window")
        window = frames[0]
        check(window.getRoleName() == "frame", "the main window reads as %r" % window.getRoleName())

        # Every menu text is complete before any menu was opened.
        items = self.descendants(lambda a: a.getRoleName() == "menu item")
        check(items, "no menu items")
        for item in items:
            check("%" not in item.name, "menu item %r" % item.name)
        small = [item for item in items if item.name == self.words["small"]]
        check(small, "no menu item %r" % self.words["small"])
        try:
            small[0].queryAction().doAction(0)
        except Exception:
            pass  # the new game may outlast the call
        self.find_board()
        self.read_layout()

        # Tab reaches the board; the cursor starts on row 2, column 2.
        self.cursor = (1, 1)
        for _ in range(16):
            self.press("Tab")
            # The focus goes to the next control, or to the board's cell
            # once it is the board's turn.
            self.pump(5, lambda: self.focus_came_to(SIDE + 1)
                      or any(e.type == "focus:" and e.source.getRoleName() == "push button"
                             for e in self.events))
            if self.focus_came_to(SIDE + 1):
                break
        self.expect_cursor(1, 1, "Tab")

        for key in ("Right", "Down", "Right"):
            self.move(key)

        # The hint: its text goes to the info panel, the focus stays on the
        # cursor's cell, and the hint's cells are described as highlighted.
        self.press("h")

        def highlighted_cells():
            return [i for i in range(self.board.childCount)
                    if self.words["hint"] in self.board.getChildAtIndex(i).description]
        check(self.pump(10, lambda: highlighted_cells()),
              "no cell is described as highlighted by the hint")
        highlighted = highlighted_cells()
        check(self.focused_cell() == self.cursor[1] * SIDE + self.cursor[0],
              "hint: the cursor's cell lost the focus")
        print("hint: %d cells highlighted" % len(highlighted))

        # A digit renames its cell, and nothing on the pad.
        self.go_to_empty_cell()
        self.press("5")
        self.contents[self.cursor] = "5"
        self.expect_name(*self.cursor, step="digit 5")
        check(not self.renamed_others(), "renamed: %s" % self.renamed_others())

        # A pencil mark, in mark mode.
        self.go_to_empty_cell()
        for key in ("m", "3", "m"):
            self.press(key)
            self.pump(0.3)
        self.contents[self.cursor] = self.words["marks"].format(3)
        self.expect_name(*self.cursor, step="mark 3")

        # The seconds go by without a word: no name changes at all.
        self.events.clear()
        self.pump(2.5)
        renamed = [e for e in self.events if e.type == "object:property-change:accessible-name"]
        check(not renamed, "names changed while nothing happened: %s"
              % ["%s %r" % (e.source.getRoleName(), e.source.name) for e in renamed])
        times = self.descendants(lambda a: a.getRoleName() == "label" and a.name == self.words["time"])
        check(times, "no label named %r" % self.words["time"])
        text = times[0].queryText().getText(0, -1)
        check(re.fullmatch(re.escape(self.words["time"]) + r": \d+:\d\d", text), "the time reads %r" % text)
        print("time: %s" % text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--language", type=int, default=0)
    arguments = parser.parse_args()
    try:
        Walk(arguments.pid, arguments.language).run()
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("the board walk passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
