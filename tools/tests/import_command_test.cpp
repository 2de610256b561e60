/*
 * Sends puzzles through the import and export commands and back, and checks that solve, check and
 * grade accept the same published text forms. Most expectations compare one run with another or
 * with a data file: an address must lead back to the grid it came from, and a rewritten grid must
 * give the results of the original. Files pass between the commands through the test's own folder,
 * so the order of the runs within a test matters. Bad input must end with status 3 and a reason,
 * bad usage with 64.
 */
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ImportCommandTest : public CliFolderTest {};

// The grid with each cell changed by how, cells separated by commas.
template <typename THow>
std::string Rewritten(const std::string& grid, THow how) {
    std::istringstream lines(grid);
    std::string line;
    std::string written;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        std::string row;
        while (cells >> cell) {
            // The comma goes before a cell once the row has text, so how must not return an empty
            // string for the first cell, or the columns would shift.
            if (!row.empty()) {
                row += ',';
            }
            row += how(cell);
        }
        written += row + "\n";
    }
    return written;
}

// A cell as a published set writes it: "x" and "_", slashes.
std::string PublishedCell(std::string cell) {
    for (char& c : cell) {
        // Works character by character, so a clue keeps its numbers and their order: "23\" becomes
        // "23/", and "\30" becomes "/30". Digits pass through unchanged.
        c = c == '#' ? 'x' : c == '.' ? '_' : c == '\\' ? '/' : c;
    }
    return cell;
}

TEST_F(ImportCommandTest, AddressesGoThroughEveryFormAndBack) {
    const std::string saved = Path("wikipedia.kpz");
    ASSERT_EQ(RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved}).status, 0);
    const TCliRun exported = RunCliWith({"export", saved, "--address"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, ReadFile(DataPath("wikipedia.address")));
    // The same from the puzzle file on standard input.
    EXPECT_EQ(RunCliWith({"export", "--address", "-"}, ReadFile(saved)).out, exported.out);
    // The output ends in a newline, which must not become part of the address when it is passed as
    // an argument.
    const std::string address = exported.out.substr(0, exported.out.size() - 1);

    const TCliRun toGrid = RunCliWith({"import", address, "-o", Path("read.grid")});
    EXPECT_EQ(toGrid.status, 0) << toGrid.err;
    EXPECT_EQ(ReadFile(Path("read.grid")), ReadFile(DataPath("wikipedia.grid")));
    EXPECT_EQ(RunCliWith({"export", Path("read.grid"), "--address"}).out, exported.out);
    EXPECT_EQ(RunCliWith({"export", "-", "--address"}, ReadFile(DataPath("wikipedia.grid"))).out,
              exported.out);

    // Here the address comes from a text file, newline included, and the upper-case extension must
    // still select the puzzle file format.
    const TCliRun toKpz =
        RunCliWith({"import", Write("shared.txt", exported.out), "-o", Path("read.KPZ")});
    EXPECT_EQ(toKpz.status, 0) << toKpz.err;
    EXPECT_EQ(RunCliWith({"show", Path("read.KPZ")}).out, ReadFile(DataPath("wikipedia.grid")));

    // A rectangular grid, beyond what the game holds, still reads and writes.
    const TCliRun wide = RunCliWith({"export", DataPath("nikoli-k4.grid"), "--address"});
    EXPECT_EQ(wide.status, 0) << wide.err;
    // With "-" as the output the grid goes to standard output, as there is no file name to take a
    // format from.
    const TCliRun wideBack =
        RunCliWith({"import", wide.out.substr(0, wide.out.size() - 1), "-o", "-"});
    EXPECT_EQ(wideBack.out, ReadFile(DataPath("nikoli-k4.grid")));
    // Reading the address works, as shown above; it is writing the grid as a puzzle file that is
    // refused, and the message names the format that can hold it.
    const TCliRun wideKpz =
        RunCliWith({"import", Write("wide.txt", wide.out), "-o", Path("w.kpz")});
    EXPECT_EQ(wideKpz.status, 3);
    EXPECT_NE(wideKpz.err.find("write it to a .tessarine file"), std::string::npos) << wideKpz.err;
}

TEST_F(ImportCommandTest, BadAddressesAndGridsWithoutOneSayWhy) {
    const TCliRun shortBody = RunCliWith({"import", "kakuro/8/8/zzk", "-o", Path("x.grid")});
    EXPECT_EQ(shortBody.status, 3);
    // The size in the address asks for 8 x 8 = 64 cells, and the message tells how far the body
    // got.
    EXPECT_EQ(shortBody.err,
              "tessarine-cli import: kakuro/8/8/zzk: the body ends after 33 of 64 cells\n");
    // A failed import must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("x.grid")));

    // The white cell at row 0, column 1 lies in the top row, so this grid can be read but has no
    // address.
    const TCliRun noAddress = RunCliWith({"export", Write("open.grid", "# .\n# .\n"), "--address"});
    EXPECT_EQ(noAddress.status, 3);
    EXPECT_NE(noAddress.err.find("the puzzle has no address: row 0 column 1: the top row and "
                                 "the left column must be black"),
              std::string::npos)
        << noAddress.err;

    // Each row needs at least two words, because the failure message reads usage[1].
    for (const std::vector<std::string>& usage : std::vector<std::vector<std::string>>{
             {"import", "kakuro/1/1/k1"},
             {"import", "a", "-o", "b", "--input-format", "csv"},
             {"export", "a.kpz", "--address", "-o", "a.pdf"},
             {"export", "a.kpz", "--input-format", "grid", "-o", "a.pdf"},
             {"solve", "--input-format", "x"}}) {
        EXPECT_EQ(RunCliWith(usage).status, 64) << usage[0] << " " << usage[1];
    }
}

TEST_F(ImportCommandTest, SolveCheckAndGradeReadThePublishedForms) {
    const std::string published =
        Write("published.csv", Rewritten(ReadFile(DataPath("wikipedia.grid")), PublishedCell));
    // Checks the rewriting itself first, so that a fault in the helpers is not taken for one in
    // the commands.
    ASSERT_NE(ReadFile(published).find("x,23/,30/,x"), std::string::npos) << ReadFile(published);
    const std::string solution = ReadFile(DataPath("wikipedia.solution"));

    const TCliRun solved = RunCliWith({"solve", published});
    EXPECT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(solved.out, "count: 1\n" + solution);
    const TCliRun checked = RunCliWith({"check", published});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find(solution), std::string::npos);
    const TCliRun graded = RunCliWith({"grade", published});
    EXPECT_EQ(graded.status, 0) << graded.err;
    EXPECT_EQ(graded.out, RunCliWith({"grade", DataPath("wikipedia.board")}).out);

    // The same clues written across first read only when named so.
    const std::string acrossFirst = Rewritten(ReadFile(DataPath("wikipedia.grid")), [](auto c) {
        const std::string cell = PublishedCell(c);
        const size_t mark = cell.find('/');
        return mark == std::string::npos ? cell
                                         : cell.substr(mark + 1) + "/" + cell.substr(0, mark);
    });
    const std::string swapped = Write("across.csv", acrossFirst);
    // Without the option the first number is taken as the down sum, so the swapped clues must not
    // lead to the same output.
    EXPECT_NE(RunCliWith({"solve", swapped}).out, solved.out);
    EXPECT_EQ(RunCliWith({"solve", swapped, "--input-format", "across-down"}).out, solved.out);
    // Also covers the option joined to its value by "=" and a file name after "--".
    EXPECT_EQ(RunCliWith({"check", "--input-format=across-down", "--", swapped}).status, 0);
    EXPECT_EQ(RunCliWith({"grade", swapped, "--input-format", "across-down"}).out, graded.out);

    // Named formats hold: the program's own grid format refuses the published one.
    const TCliRun strict = RunCliWith({"check", published, "--input-format", "grid"});
    EXPECT_EQ(strict.status, 3);
    EXPECT_NE(strict.err.find("unknown cell"), std::string::npos) << strict.err;

    // One clue uses a backslash and the other a slash, so the text fits neither form and all three
    // commands must refuse it alike.
    const std::string ambiguous = Write("ambiguous.txt", "x 3\\ 4/\n");
    for (const char* command : {"solve", "check", "grade"}) {
        const TCliRun run = RunCliWith({command, ambiguous});
        EXPECT_EQ(run.status, 3) << command;
        EXPECT_NE(run.err.find("the text marks clues both with \"\\\" and with \"/\""),
                  std::string::npos)
            << command << ": " << run.err;
    }
}

} // namespace
