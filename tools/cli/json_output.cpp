/*
 * Builds compact JSON by appending to one string, and turns puzzles, grids and grades into fields
 * of it. Each value passes through BeforeValue, which uses the stack of open containers and the
 * pending-key flag to decide whether a comma comes first. The field writers expect an object to be
 * open and leave it open, so the caller puts them between BeginObject and EndObject and then hands
 * the writer to WriteJsonLine.
 */
#include "tools/cli/json_output.h"

#include "game/hint.h"
#include "game/printed_puzzle.h"
#include "generator/graded_levels.h"
#include "platform/escaped_text.h"
#include "platform/string_table.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace {

constexpr char Hex[] = "0123456789abcdef";
constexpr char UpperHex[] = "0123456789ABCDEF"; // as the messages name a byte

// The length of the UTF-8 sequence a lead byte starts; a byte that starts
// none is given 4, and the sequence then fails the check.
size_t LengthAfterLead(uint8_t lead) {
    return lead < 0x80 ? 1 : lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 4;
}

void AppendUnicodeEscape(std::string& text, uint32_t code) {
    text += "\\u00";
    text += Hex[code >> 4];
    text += Hex[code & 0xF];
}

char CellCharacter(const TGridCell& cell) {
    if (cell.black) {
        return '#';
    }
    return cell.digit >= 1 && cell.digit <= 9 ? static_cast<char>('0' + cell.digit) : '.';
}

} // namespace

void CJsonWriter::BeforeValue() {
    // The key has already written the comma for its pair, so its value adds none. In {"a":1,"b":2}
    // the key "a" finds the object empty, the 1 only clears the flag, and the key "b" finds the
    // object no longer empty and puts the comma.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_empty.empty()) {
        if (!m_empty.back()) {
            m_text += ',';
        }
        m_empty.back() = false;
    }
}

CJsonWriter& CJsonWriter::BeginObject() {
    // Must run before the push, so that the comma and the not-empty mark go to the enclosing
    // container and not to the new one.
    BeforeValue();
    m_text += '{';
    m_empty.push_back(true);
    return *this;
}

CJsonWriter& CJsonWriter::EndObject() {
    m_text += '}';
    // Needs a matching BeginObject: pop_back on an empty vector is undefined.
    m_empty.pop_back();
    return *this;
}

CJsonWriter& CJsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_empty.push_back(true);
    return *this;
}

CJsonWriter& CJsonWriter::EndArray() {
    m_text += ']';
    m_empty.pop_back();
    return *this;
}

CJsonWriter& CJsonWriter::Key(std::string_view name) {
    // Written as a string value, so the name is escaped and gets its comma. The flag is set only
    // afterwards, since String would otherwise consume it.
    String(name);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

CJsonWriter& CJsonWriter::String(std::string_view text) {
    BeforeValue();
    m_text += '"';
    while (!text.empty()) {
        const auto lead = static_cast<uint8_t>(text[0]);
        // A sequence cut off by the end of the text is checked with the bytes that are left, and
        // fails there.
        const size_t length = std::min(LengthAfterLead(lead), text.size());
        if (!platform::IsValidUtf8(text.substr(0, length))) {
            m_text += "\\\\x";
            m_text += UpperHex[lead >> 4];
            m_text += UpperHex[lead & 0xF];
            // Only the one bad byte is consumed, so reading resumes at the next. The bytes E2 28
            // A1 give \xE2, then "(", then \xA1, each backslash doubled in the JSON.
            text.remove_prefix(1);
            continue;
        }
        // After the lead C2 the second byte equals the code point, so it can be escaped without
        // decoding: C2 85 is U+0085.
        if (length == 2 && lead == 0xC2 && static_cast<uint8_t>(text[1]) < 0xA0) {
            AppendUnicodeEscape(m_text, static_cast<uint8_t>(text[1])); // C1: U+0080 to U+009F
        } else if (length > 1) {
            m_text.append(text.substr(0, length));
        } else if (lead == '"' || lead == '\\') {
            m_text += '\\';
            m_text += static_cast<char>(lead);
        } else if (lead == '\n') {
            m_text += "\\n";
        } else if (lead == '\t') {
            m_text += "\\t";
        } else if (lead == '\r') {
            m_text += "\\r";
        } else if (lead < 0x20 || lead == 0x7F) {
            AppendUnicodeEscape(m_text, lead);
        } else {
            m_text += static_cast<char>(lead);
        }
        text.remove_prefix(length);
    }
    m_text += '"';
    return *this;
}

CJsonWriter& CJsonWriter::Number(int64_t value) {
    BeforeValue();
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room
    // and error needs no check.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    m_text.append(digits, end);
    return *this;
}

CJsonWriter& CJsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
    return *this;
}

bool ReadTextOrJson(std::string_view name, bool& json) {
    if (name != "text" && name != "json") {
        return false;
    }
    json = name == "json";
    return true;
}

TGridText GridOfPrinted(const TPrintedPuzzle& puzzle, bool withSolution) {
    TGridText grid;
    grid.rows = static_cast<uint32_t>(puzzle.height);
    grid.columns = static_cast<uint32_t>(puzzle.width);
    for (const TPrintedCell& printed : puzzle.cells) {
        TGridCell cell;
        cell.black = printed.black;
        // An absent sum becomes 0, which WritePuzzleFields takes as no clue in that direction.
        cell.downSum = printed.down.value_or(0);
        cell.acrossSum = printed.across.value_or(0);
        cell.digit = withSolution && !printed.black ? printed.digit : 0;
        grid.cells.push_back(cell);
    }
    return grid;
}

void WritePuzzleFields(CJsonWriter& json, const TGridText& grid) {
    json.Key("width").Number(grid.columns);
    json.Key("height").Number(grid.rows);
    json.Key("clues").BeginArray();
    for (uint32_t index = 0; index < grid.cells.size(); ++index) {
        const TGridCell& cell = grid.cells[index];
        if (!cell.black || (cell.downSum == 0 && cell.acrossSum == 0)) {
            continue;
        }
        json.BeginObject();
        // Rows and columns count from 0, with the cells stored row by row: in a grid of 5 columns,
        // index 7 is row 1, column 2.
        json.Key("row").Number(index / grid.columns);
        json.Key("column").Number(index % grid.columns);
        if (cell.downSum != 0) {
            json.Key("down").Number(cell.downSum);
        }
        if (cell.acrossSum != 0) {
            json.Key("across").Number(cell.acrossSum);
        }
        json.EndObject();
    }
    json.EndArray();
    WriteRowsField(json, "grid", grid);
}

void WriteRowsField(CJsonWriter& json, std::string_view key, const TGridText& grid) {
    json.Key(key).BeginArray();
    for (uint32_t row = 0; row < grid.rows; ++row) {
        std::string line;
        for (uint32_t column = 0; column < grid.columns; ++column) {
            line += CellCharacter(grid.cells[row * grid.columns + column]);
        }
        json.String(line);
    }
    json.EndArray();
}

void WriteGradeField(CJsonWriter& json, const TGrade& grade) {
    json.Key("grade").BeginObject();
    // A grade that is not solved has no hardest technique to name, so it reads "search" and
    // technique_steps is left out.
    json.Key("technique").String(grade.solved ? TechniqueName(grade.hardest) : "search");
    if (grade.solved) {
        json.Key("technique_steps").Number(grade.hardestSteps);
    }
    json.Key("steps").Number(grade.steps);
    json.Key("level").String(GradedLevelName(GradedLevelOf(grade)));
    json.Key("text").String(DescribeGrade(grade));
    json.Key("player_text").String(GradeText(grade, [](int id) {
        return platform::StringOf(platform::EnglishStrings(), id);
    }));
    json.EndObject();
}

void WriteJsonLine(std::ostream& out, const CJsonWriter& json) {
    out << json.Text() << '\n';
}
