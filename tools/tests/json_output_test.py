#!/usr/bin/env python3
"""tessarine-cli --format json: every command's objects against the schema,
and their values against the text outputs and the test data.

Usage: json_output_test.py TESSARINE_CLI TESTDATA SCHEMA
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

import jsonschema

CLI, TESTDATA, SCHEMA = sys.argv[1:4]
del sys.argv[1:4]

with open(SCHEMA, encoding="utf-8") as schema_file:
    VALIDATOR = jsonschema.Draft202012Validator(json.load(schema_file))


def run(*arguments, stdin=b""):
    return subprocess.run([CLI, *arguments], input=stdin, capture_output=True, check=False)


def refuse_constant(name):
    raise ValueError("not JSON: " + name)


def objects(testcase, result, status):
    """The JSON Lines of a run that ended with status, each checked
    against the schema."""
    testcase.assertEqual(result.returncode, status, result.stderr)
    text = result.stdout.decode("utf-8")
    testcase.assertTrue(text.endswith("\n"), text)
    found = []
    for line in text.splitlines():
        value = json.loads(line, parse_constant=refuse_constant)
        errors = [error.message for error in VALIDATOR.iter_errors(value)]
        testcase.assertEqual(errors, [], line)
        found.append(value)
    return found


def data(name):
    return os.path.join(TESTDATA, name)


def solution_rows(name):
    """A .solution file of the test data as the JSON writes its rows."""
    with open(data(name), encoding="ascii") as lines:
        return ["".join(line.split()) for line in lines if line.strip()]


def grid_clues(name):
    """The clue cells of a grid text file of the test data."""
    with open(data(name), encoding="ascii") as text:
        return clues_of_grid_text(text.read())


def clues_of_grid_text(text):
    """The clue cells of a grid text, as the JSON lists them."""
    clues = []
    for row, line in enumerate(text.splitlines()):
        for column, token in enumerate(line.split()):
            if "\\" in token:
                down, across = token.split("\\")
                clue = {"row": row, "column": column}
                if down:
                    clue["down"] = int(down)
                if across:
                    clue["across"] = int(across)
                clues.append(clue)
    return clues


# Every sum 3 over two cells: 1 2 over 2 1, or 2 1 over 1 2.
TWO_SOLUTIONS = b"#  3\\  3\\\n\\3 . .\n\\3 . .\n"
# The down sum 17 over two cells needs an 8 and a 9; across sums of 3 allow
# neither.
NO_SOLUTION = b"#  17\\  3\\\n\\3 . .\n\\3 . .\n"


class Solve(unittest.TestCase):
    def test_a_published_rectangular_puzzle(self):
        [value] = objects(self, run("solve", "--format", "json", data("nikoli-k0.board")), 0)
        self.assertEqual((value["command"], value["width"], value["height"]), ("solve", 12, 10))
        self.assertEqual(value["file"], data("nikoli-k0.board"))
        self.assertEqual(value["solution_count"], 1)
        self.assertEqual(value["solution"], solution_rows("nikoli-k0.solution"))
        self.assertEqual(
            value["grid"], ["".join("#" if c == "#" else "." for c in r) for r in value["solution"]]
        )

    def test_board_text_grid_text_and_address_read_alike(self):
        values = [
            objects(self, run("solve", "--format=json", data("wikipedia." + kind)), 0)[0]
            for kind in ("board", "grid", "address")
        ]
        self.assertEqual(values[0]["clues"], grid_clues("wikipedia.grid"))
        for value in values:
            del value["file"]
            self.assertEqual(value, values[0])
        self.assertEqual(values[0]["solution"], solution_rows("wikipedia.solution"))

    def test_several_solutions_and_none(self):
        [several] = objects(self, run("solve", "--format", "json", stdin=TWO_SOLUTIONS), 2)
        self.assertEqual(several["solution_count"], 2)
        self.assertIn(several["solution"], (["###", "#12", "#21"], ["###", "#21", "#12"]))
        [none] = objects(self, run("solve", "--format", "json", stdin=NO_SOLUTION), 1)
        self.assertEqual(none["file"], "-")
        self.assertEqual(none["solution_count"], 0)
        self.assertNotIn("solution", none)
        self.assertEqual(
            none["clues"],
            [
                {"row": 0, "column": 1, "down": 17},
                {"row": 0, "column": 2, "down": 3},
                {"row": 1, "column": 0, "across": 3},
                {"row": 2, "column": 0, "across": 3},
            ],
        )
        self.assertEqual(none["grid"], ["###", "#..", "#.."])


class Check(unittest.TestCase):
    def test_passes_and_saves_as_with_text(self):
        with tempfile.TemporaryDirectory() as folder:
            saved = os.path.join(folder, "w.kpz")
            result = run("check", "--format", "json", "-o", saved, data("wikipedia.grid"))
            [value] = objects(self, result, 0)
            self.assertTrue(os.path.exists(saved))
        self.assertEqual(value["command"], "check")
        self.assertEqual(value["solution_count"], 1)
        self.assertNotIn("differing_cells", value)
        self.assertEqual(value["clues"], grid_clues("wikipedia.grid"))
        self.assertEqual(value["solution"], solution_rows("wikipedia.solution"))

    def test_several_solutions_name_two_differing_cells(self):
        result = run("check", "--format", "json", "-", stdin=TWO_SOLUTIONS)
        [value] = objects(self, result, 2)
        self.assertEqual(value["solution_count"], 2)
        text = run("check", "-", stdin=TWO_SOLUTIONS)
        cells = ", ".join(
            f"row {cell['row']} column {cell['column']}" for cell in value["differing_cells"]
        )
        self.assertIn(f"differing cells: {cells}\n", text.stdout.decode())
        self.assertEqual(result.stderr, text.stderr)
        self.assertIn(b"more than one solution", result.stderr)
        for cell in value["differing_cells"]:
            self.assertNotEqual(value["solution"][cell["row"]][cell["column"]], "#")


class Grade(unittest.TestCase):
    def test_the_grade_in_every_form(self):
        name = data("nikoli-k4.board")
        [value] = objects(self, run("grade", "--format", "json", name), 0)
        text = run("grade", name).stdout.decode()
        grade = value["grade"]
        self.assertEqual(text, f"grade: {grade['text']}\n")
        if grade["technique"] == "search":
            self.assertEqual(grade["text"], f"search ({grade['steps']} steps by technique)")
        else:
            self.assertEqual(
                grade["text"],
                f"{grade['technique']} ({grade['technique_steps']} of {grade['steps']} steps)",
            )
        self.assertRegex(grade["player_text"], "^(Easy|Medium|Hard|Expert) \u00b7 ")
        self.assertEqual(value["solution_count"], 1)

    def test_given_digits_stand_in_the_grid(self):
        with open(data("wikipedia.grid"), encoding="ascii") as lines:
            rows = [line.split() for line in lines]
        rows[1][1] = "9"
        given = "\n".join(" ".join(row) for row in rows).encode() + b"\n"
        [value] = objects(self, run("grade", "--format", "json", "-", stdin=given), 0)
        self.assertEqual(value["grid"][1], "#9.##...")

    def test_no_single_solution_is_a_message_only(self):
        for stdin, status in ((TWO_SOLUTIONS, 2), (NO_SOLUTION, 1)):
            result = run("grade", "--format", "json", "-", stdin=stdin)
            self.assertEqual(result.returncode, status)
            self.assertEqual(result.stdout, b"")
            self.assertIn(b"tessarine-cli grade: standard input: the puzzle has ", result.stderr)


class Generate(unittest.TestCase):
    def test_json_lines_each_remade_from_its_seed(self):
        arguments = ["generate", "--size", "7", "--level", "3", "--quiet", "--format", "json"]
        values = objects(
            self, run(*arguments, "--seed", "5", "--count", "3", "--solution", "--grade"), 0
        )
        self.assertEqual(len(values), 3)
        grids = run(*arguments[:-1], "grid", "--seed", "5", "--count", "3").stdout.decode()
        for value, grid in zip(values, grids.split("\n\n")):
            self.assertEqual((value["width"], value["height"], value["level"]), (7, 7, 3))
            self.assertFalse(value["graded"])
            self.assertEqual(value["clues"], clues_of_grid_text(grid))
            [again] = objects(self, run(*arguments, "--seed", str(value["seed"])), 0)
            self.assertEqual(again["grid"], value["grid"])
            self.assertEqual(again["clues"], value["clues"])
            self.assertEqual(again["seed"], value["seed"])
            solved = run("solve", "--format", "json", stdin=grid.encode())
            self.assertEqual(objects(self, solved, 0)[0]["solution"], value["solution"])
        self.assertEqual(values[0]["seed"], 5)
        self.assertLess(values[0]["seed"], values[1]["seed"])

    def test_graded_levels(self):
        result = run(
            "generate", "--size", "6", "--graded", "--level", "1", "--seed", "3", "--grade",
            "--quiet", "--format=json",
        )
        [value] = objects(self, result, 0)
        self.assertTrue(value["graded"])
        self.assertEqual(value["grade"]["level"], "easy")
        self.assertNotIn("solution", value)


class Show(unittest.TestCase):
    def test_a_saved_puzzle_as_played_under_any_file_name(self):
        # Quotes, a backslash, control characters, a byte that is not UTF-8
        # and a letter that is.
        name = b'a "b" \\c\x01\x7f\t\xff\xc3\xa9.kpz'
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(os.fsencode(folder), name)
            saved = run("check", "-o", path, data("wikipedia.grid"))
            self.assertEqual(saved.returncode, 0, saved.stderr)
            [played] = objects(self, run("show", "--format", "json", path), 0)
            [full] = objects(
                self, run("show", "--solution", "--grade", "--format", "json", path), 0
            )
            graded = objects(self, run("grade", "--format", "json", path), 0)[0]
        shown = os.fsdecode(path).encode("utf-8", "surrogateescape")
        expected = shown.replace(b"\xff", b"\\xFF").decode("utf-8")
        self.assertEqual(played["file"], expected)
        self.assertEqual(played["grid"][1], "#..##...")
        self.assertNotIn("solution", played)
        self.assertEqual(full["solution"], solution_rows("wikipedia.solution"))
        self.assertEqual(full["grade"], graded["grade"])
        self.assertEqual(full["clues"], graded["clues"])


    def test_a_sheet_reads_as_its_grid_and_solution(self):
        with tempfile.TemporaryDirectory() as folder:
            sheet = os.path.join(folder, "k0.tessarine")
            written = run("import", data("wikipedia.address"), "-o", sheet)
            self.assertEqual(written.returncode, 0, written.stderr)
            [shown] = objects(
                self, run("show", "--solution", "--grade", "--format", "json", sheet), 0
            )
            [graded] = objects(self, run("grade", "--format", "json", data("wikipedia.grid")), 0)
        self.assertEqual(shown["solution"], solution_rows("wikipedia.solution"))
        self.assertEqual(shown["clues"], graded["clues"])
        self.assertEqual(shown["grade"], graded["grade"])

class Refusals(unittest.TestCase):
    def test_errors_stay_messages_with_their_statuses(self):
        cases = [
            (["solve", "--format", "json", "-"], b"not a puzzle\n", 3),
            (["grade", "--format", "json", data("no-such.board")], b"", 3),
            (["check", "--format", "json", "-o", "-", data("wikipedia.grid")], b"", 64),
            (["check", "--format", "json", "-"], NO_SOLUTION, 1),
            (["solve", "--format", "xml"], b"", 64),
            (["show", "--format", "json", data("wikipedia.grid")], b"", 3),
            (["generate", "--size", "6", "--format", "text"], b"", 64),
        ]
        for arguments, stdin, status in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments, stdin=stdin)
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stdout, b"")
                self.assertRegex(result.stderr, b"^tessarine-cli [a-z]+: ")


if __name__ == "__main__":
    unittest.main()
