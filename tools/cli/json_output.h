#pragma once

#include "engine/board.h"
#include "engine/grid_text.h"
#include "engine/logical_solver.h"
#include "engine/puzzle_text.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct TPrintedPuzzle;

// Builds one JSON text (RFC 8259), compact, with no blank between tokens. The
// caller keeps the structure right: Key before every value of an object.
// Numbers are written without the locale.
class CJsonWriter {
public:
    CJsonWriter& BeginObject();
    CJsonWriter& EndObject();
    CJsonWriter& BeginArray();
    CJsonWriter& EndArray();
    CJsonWriter& Key(std::string_view name);
    // Text the program did not write itself, a file name say, may hold
    // anything: quotes, backslashes and control characters (C0, DEL and C1)
    // are escaped, and a byte that is not part of well-formed UTF-8 becomes
    // the text \xHH, as in the program's messages.
    CJsonWriter& String(std::string_view text);
    CJsonWriter& Number(int64_t value);
    CJsonWriter& Bool(bool value);

    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    std::vector<bool> m_empty; // per open object or array: nothing in it yet
    bool m_afterKey = false;
};

// The value of --format for solve, check, grade and show: "text" (false) or
// "json" (true); false for any other name.
bool ReadTextOrJson(std::string_view name, bool& json);

// The grid of a puzzle on paper: its white cells empty, or holding the
// solution's digits withSolution.
TGridText GridOfPrinted(const TPrintedPuzzle& puzzle, bool withSolution);

// The fields every puzzle has: "width", "height", "clues" and "grid". The
// grid's digits stand in "grid".
void WritePuzzleFields(CJsonWriter& json, const TGridText& grid);

// A field of one string per row, one character per cell: "#" for a black
// cell, "." for an empty white one, the digit of any other.
void WriteRowsField(CJsonWriter& json, std::string_view key, const TGridText& grid);

// The "grade" field: the hardest technique in the command line's words, the
// steps, the graded level and the grade in the command line's and in the
// player's words.
void WriteGradeField(CJsonWriter& json, const TGrade& grade);

// Writes the finished object as one line.
void WriteJsonLine(std::ostream& out, const CJsonWriter& json);
