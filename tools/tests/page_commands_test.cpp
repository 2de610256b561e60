/*
 * Makes PDF and SVG pages with the export and book commands, reads their text back and compares it
 * with the puzzles they were made from. Pages are compared as sorted lists of numbers: those in
 * the title and labels, the clues and, on solution pages, the digits. Expected numbers come from
 * data files or from generate run with the same options and seed as the book. The tests also cover
 * how puzzles are spread over pages, and that refused or failed commands leave no file behind.
 */
#include "engine/grid_text.h"
#include "page/tests/page_reading.h"
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class PageCommandsTest : public CliFolderTest {
protected:
    // The published puzzle, checked and saved as a puzzle file.
    std::string SavedPuzzle() const {
        const std::string saved = Path("wikipedia.kpz");
        // An EXPECT and not an ASSERT, since a GoogleTest ASSERT can only return from a void
        // function. If the check fails, the test goes on with a path that may name no file.
        EXPECT_EQ(RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved}).status, 0);
        return saved;
    }
};

std::vector<int> Numbers(const std::string& text) {
    return NumbersIn(QString::fromStdString(text));
}

// The numbers of a page: those of its title line, then the others.
std::vector<int> Page(std::vector<int> title, const std::vector<std::vector<int>>& parts) {
    for (const std::vector<int>& part : parts) {
        title.insert(title.end(), part.begin(), part.end());
    }
    // Sorting drops the order in which the text was drawn, so a comparison shows which numbers a
    // page holds and how often, but not where they stand.
    std::sort(title.begin(), title.end());
    return title;
}

TEST_F(PageCommandsTest, ExportDrawsTheCluesAndTheSolutionAsPdfAndSvg) {
    const std::string saved = SavedPuzzle();
    const std::vector<int> clues = Numbers(ReadFile(DataPath("wikipedia.grid")));
    const std::vector<int> digits = Numbers(ReadFile(DataPath("wikipedia.solution")));

    const std::string pdf = Path("puzzle.pdf");
    const TCliRun run = RunCliWith({"export", saved, "-o", pdf, "--solution"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const QString path = QString::fromStdString(pdf);
    // An ASSERT, because the lines below read pages 1 and 2.
    ASSERT_EQ(PdfPageCount(path), 2);
    const QString first = PdfPageText(path, 1);
    EXPECT_TRUE(first.startsWith(u"Tessarine \u00b7 8 \u00d7 8\n")) << first.toStdString();
    EXPECT_EQ(NumbersIn(first), Page({8, 8}, {clues}));
    // The solution page repeats the clues and adds the digits, so both lists are expected on it.
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page({8, 8}, {clues, digits}));

    // The upper-case extension must select SVG all the same. Without --solution only the clues are
    // drawn.
    const std::string svg = Path("puzzle.SVG");
    ASSERT_EQ(RunCliWith({"export", saved, "-o", svg}).status, 0);
    const QStringList texts = SvgTexts(QString::fromStdString(svg));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), u"Tessarine \u00b7 8 \u00d7 8");
    EXPECT_EQ(NumbersIn(texts.join(u' ')), Page({8, 8}, {clues}));
}

TEST_F(PageCommandsTest, ExportDrawsSheetsOfAnyShape) {
    const std::string sheet = Path("wikipedia.tessarine");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(sheet) << "tessarine-puzzle 1\nsize 8 8\ngrid\n"
                         << ReadFile(DataPath("wikipedia.grid")) << "solution\n"
                         << ReadFile(DataPath("wikipedia.solution")) << "end\n";
    const std::string pdf = Path("sheet.pdf");
    const TCliRun run = RunCliWith({"export", sheet, "-o", pdf, "--solution"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 2);
    const std::vector<int> clues = Numbers(ReadFile(DataPath("wikipedia.grid")));
    const std::vector<int> digits = Numbers(ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)), Page({8, 8}, {clues}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page({8, 8}, {clues, digits}));

    const std::string wide = Path("wide.tessarine");
    ASSERT_EQ(RunCliWith({"import", DataPath("nikoli-k4.grid"), "-o", wide}).status, 0);
    // Writes over the PDF of the first sheet, so the numbers read next must all come from the wide
    // puzzle.
    ASSERT_EQ(RunCliWith({"export", wide, "-o", pdf}).status, 0);
    // The title gives the columns before the rows, 20 and then 12, though the sorted comparison
    // would take either order.
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)),
              Page({20, 12}, {Numbers(ReadFile(DataPath("nikoli-k4.grid")))}));
    EXPECT_EQ(RunCliWith({"export", wide, "-o", pdf, "--solution"}).status, 0);
    EXPECT_EQ(PdfPageCount(path), 2);

    const std::string unsolved = Path("unsolved.tessarine");
    // The same puzzle as the first sheet but without the solution block. It can be solved, yet
    // export ends with 1: it draws a solution the sheet holds and does not work one out.
    std::ofstream(unsolved) << "tessarine-puzzle 1\nsize 8 8\ngrid\n"
                            << ReadFile(DataPath("wikipedia.grid")) << "end\n";
    EXPECT_EQ(RunCliWith({"export", unsolved, "-o", pdf, "--solution"}).status, 1);
}

TEST_F(PageCommandsTest, ExportRefusesWhatItCannotDraw) {
    const std::string saved = SavedPuzzle();
    // Saved while written in by hand: white cells, no clues, no solution.
    std::string handWritten = "wksf 1 3 3 0 ";
    for (int i = 0; i < 135; ++i) {
        handWritten += "0 ";
    }
    std::string bytes;
    for (const char c : handWritten + "\n") {
        // Writes each character as two bytes, the second zero, as the puzzle file format expects
        // its text.
        bytes += {c, '\0'};
    }
    // Binary mode keeps the newline a single byte. A newline written as two bytes would shift the
    // pairs after it.
    std::ofstream(Path("hand.kpz"), std::ios::binary) << bytes;

    struct TCase {
        std::vector<std::string> arguments;
        int status;
    };
    // The statuses tell the causes apart: 64 for bad usage, 3 for a puzzle that cannot be read, 4
    // for a page that cannot be written and 1 for a missing solution. An output name with an
    // unknown extension, or "-", counts as bad usage.
    const TCase cases[] = {
        {{"export", saved}, 64},
        {{"export", saved, "-o", Path("puzzle.png")}, 64},
        {{"export", saved, "-o", Path("a.pdf"), Path("b.kpz")}, 64},
        {{"export", saved, "-o", "-"}, 64},
        {{"export", saved, "-o", Path("puzzle.pdf"), "--answers"}, 64},
        {{"export", Path("none.kpz"), "-o", Path("puzzle.pdf")}, 3},
        {{"export", saved, "-o", Path("missing/puzzle.pdf")}, 4},
        {{"export", Path("hand.kpz"), "-o", Path("puzzle.pdf"), "--solution"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const TCliRun run = RunCliWith(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    // Several of the refused commands name this file, and none of them may have created it.
    EXPECT_FALSE(std::filesystem::exists(Path("puzzle.pdf")));
    // Without the solution, the hand-written puzzle is drawn as it stands.
    EXPECT_EQ(RunCliWith({"export", Path("hand.kpz"), "-o", Path("hand.pdf")}).status, 0);
}

TEST_F(PageCommandsTest, ABookHoldsThePuzzlesOfGenerateAndTheirSolutionsAtTheBack) {
    const std::vector<std::string> series = {"--size", "6",       "--level", "1",      "--seed",
                                             "3",      "--count", "7",       "--quiet"};
    // Puts the shared options between the command's own words, so that book and generate get the
    // same size, level, seed and count and must come to the same puzzles.
    const auto with = [&](std::vector<std::string> first, std::vector<std::string> last) {
        first.insert(first.end(), series.begin(), series.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    const std::string pdf = Path("book.pdf");
    const TCliRun book = RunCliWith(with({"book"}, {"-o", pdf}));
    ASSERT_EQ(book.status, 0) << book.err;
    EXPECT_EQ(book.out, "");

    // The puzzles as generate --graded prints them, one block each, then each
    // with its solution after it.
    const std::string puzzles = RunCliWith(with({"generate"}, {"--graded"})).out;
    const std::string solved = RunCliWith(with({"generate"}, {"--graded", "--solution"})).out;
    std::vector<std::string> blocks;
    for (size_t start = 0; start < puzzles.size();) {
        // The last block has no blank line after it, so find gives npos, the largest size_t, and
        // min turns that into the end of the text. The next start then lies past the end, which
        // stops the loop.
        const size_t end = std::min(puzzles.find("\n\n", start), puzzles.size());
        blocks.push_back(puzzles.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(blocks.size(), 7u);
    std::vector<int> solutions = Numbers(solved);
    for (const int clue : Numbers(puzzles)) {
        // Takes away one copy of each clue, not all equal numbers, since a solution can hold the
        // same number too. The clue must be present, because erasing the end iterator is
        // undefined; it is, as both runs print the same puzzles.
        solutions.erase(std::find(solutions.begin(), solutions.end(), clue));
    }

    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 3);
    // The title holds the size, 6 x 6, and a 3, the value given as --seed. It stands on the puzzle
    // pages and on the solutions page alike.
    const std::vector<int> title = {6, 6, 3};
    // The labels 1 to 6 of the first page. Six puzzles fill it, so the seventh stands alone on
    // page 2 and the solutions of all seven follow on page 3.
    std::vector<std::vector<int>> first = {{1, 2, 3, 4, 5, 6}};
    for (size_t i = 0; i < 6; ++i) {
        first.push_back(Numbers(blocks[i]));
    }
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)), Page(title, first));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page(title, {{7}, Numbers(blocks[6])}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 3)), Page(title, {{1, 2, 3, 4, 5, 6, 7}, solutions}));
    EXPECT_TRUE(PdfPageText(path, 3).startsWith(u"Solutions \u00b7 Tessarine \u00b7 6 \u00d7 6"));

    const std::string svg = Path("book.svg");
    ASSERT_EQ(RunCliWith(with({"book"}, {"-o", svg})).status, 0);
    EXPECT_FALSE(SvgTexts(QString::fromStdString(svg)).isEmpty());

    // With --classic, the puzzles of generate without --graded.
    const std::string classic = Path("classic.pdf");
    ASSERT_EQ(RunCliWith(with({"book"}, {"--classic", "-o", classic})).status, 0);
    const std::string classicPuzzles = RunCliWith(with({"generate"}, {})).out;
    std::vector<std::vector<int>> classicFirst = {{1, 2, 3, 4, 5, 6}};
    // The list starts with the labels, so the loop stops at size 7 with six puzzles, the first
    // page's share. It relies on generate printing at least six, since substr throws when the
    // start lies past the end.
    for (size_t start = 0; classicFirst.size() < 7;) {
        const size_t end = std::min(classicPuzzles.find("\n\n", start), classicPuzzles.size());
        classicFirst.push_back(Numbers(classicPuzzles.substr(start, end - start)));
        start = end + 2;
    }
    EXPECT_EQ(NumbersIn(PdfPageText(QString::fromStdString(classic), 1)),
              Page(title, classicFirst));
    // The two series must differ, or the comparison above could not tell whether book took notice
    // of --classic.
    EXPECT_NE(classicFirst, first);
}

TEST_F(PageCommandsTest, BookRefusesBadUsage) {
    // Covers a missing output, an extension that is not a page format, values out of range and a
    // book with neither a size nor puzzles. Level 4 is refused together with --classic. For size 3
    // a count of 581 is too many, while 580 passes as usage below.
    const std::vector<std::vector<std::string>> cases = {
        {"book", "--size", "6"},
        {"book", "--size", "6", "-o", Path("book.txt")},
        {"book", "--size", "6", "--count", "0", "-o", Path("book.pdf")},
        {"book", "--size", "2", "-o", Path("book.pdf")},
        {"book", "--size", "6", "--level", "5", "-o", Path("book.pdf")},
        {"book", "--size", "6", "--classic", "--level", "4", "-o", Path("book.pdf")},
        {"book", "-o", Path("book.pdf")},
        {"book", "--size", "3", "--count", "581", "-o", Path("book.pdf")},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 64) << run.err;
        EXPECT_NE(run.err.find("usage: tessarine-cli book"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("book.pdf")));

    // Fewer puzzles come than asked for: the book is not written.
    const TCliRun runOut = RunCliWith({"book", "--size", "3", "--count", "580", "--seed", "1",
                                       "--classic", "--quiet", "-o", Path("book.pdf")});
    // The count is accepted here, so this is a failed run with status 1 and not bad usage with 64.
    EXPECT_EQ(runOut.status, 1);
    EXPECT_NE(runOut.err.find("the size ran out after"), std::string::npos) << runOut.err;
    EXPECT_FALSE(std::filesystem::exists(Path("book.pdf")));
}

// The published solutions given, tiled rows of tiles from the top: each
// tile's clue row and column part it from its neighbours, so that the grid
// of their clues has one solution as each tile has.
std::string TiledGrid(const std::vector<std::vector<std::string>>& tiles) {
    std::vector<std::vector<std::string>> rows;
    for (const std::vector<std::string>& tileRow : tiles) {
        // Fixed before the first tile of the row is read, so that all tiles of that row start at
        // the same line and each adds its cells to the right of the one before. Tiles side by side
        // must have the same height, or the lines would end up with different lengths.
        const size_t top = rows.size();
        for (const std::string& name : tileRow) {
            std::istringstream lines(ReadFile(DataPath(name + ".solution")));
            std::string line;
            for (size_t y = top; std::getline(lines, line); ++y) {
                // Only grows the list. The first tile of a row adds the lines, and the tiles after
                // it find them there.
                rows.resize(std::max(rows.size(), y + 1));
                std::istringstream cells(line);
                for (std::string cell; cells >> cell;) {
                    rows[y].push_back(cell);
                }
            }
        }
    }
    TGridText grid;
    grid.rows = static_cast<uint32_t>(rows.size());
    grid.columns = static_cast<uint32_t>(rows[0].size());
    // Adds the digits after a black cell, going by dy and dx, up to the next black cell or the
    // edge. In the row "# 1 3 #" the first cell gives 1 + 3 = 4 across and the last gives 0, which
    // stands for no clue.
    const auto runSum = [&](size_t y, size_t x, size_t dy, size_t dx) {
        int32_t sum = 0;
        for (y += dy, x += dx; y < rows.size() && x < rows[y].size() && rows[y][x] != "#";
             y += dy, x += dx) {
            sum += std::stoi(rows[y][x]);
        }
        return sum;
    };
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            TGridCell cell;
            cell.black = rows[y][x] == "#";
            if (cell.black) {
                cell.downSum = runSum(y, x, 1, 0);
                cell.acrossSum = runSum(y, x, 0, 1);
            }
            // Cells go in row by row. White ones are added without their digit, so the text holds
            // the puzzle and not its solution.
            grid.cells.push_back(cell);
        }
    }
    return WriteGridText(grid);
}

// Where each text stands on a page, -1 when it is missing.
std::vector<qsizetype> PositionsOf(const QString& page, const std::vector<std::u16string>& texts) {
    std::vector<qsizetype> positions;
    for (const std::u16string& text : texts) {
        // indexOf gives the first place the text is found. The results keep the order of texts, so
        // callers can match them by index.
        positions.push_back(page.indexOf(QString::fromStdU16String(text)));
    }
    return positions;
}

TEST_F(PageCommandsTest, ABookOfChosenPuzzlesNumbersAndGradesThemInTheOrderGiven) {
    // A hard 9 x 9 saved as a puzzle file, a published 12 x 20 grid and the
    // address of a medium 7 x 7, all from the generator but the grid.
    const std::vector<std::string> hard = {"--graded", "--level", "3", "--size",
                                           "9",        "--seed",  "2", "--quiet"};
    const std::vector<std::string> medium = {"--graded", "--level", "2", "--size",
                                             "7",        "--seed",  "2", "--quiet"};
    // Takes the options by value, so the shared lists stay as they are. The seed is fixed, so
    // calls with and without the solution speak of the same puzzle.
    const auto generate = [](std::vector<std::string> options, bool solution) {
        options.insert(options.begin(), "generate");
        if (solution) {
            options.push_back("--solution");
        }
        return RunCliWith(options).out;
    };
    std::ofstream(Path("hard.grid")) << generate(hard, false);
    std::ofstream(Path("medium.grid")) << generate(medium, false);
    const std::string saved = Path("hard.kpz");
    ASSERT_EQ(RunCliWith({"check", Path("hard.grid"), "-o", saved}).status, 0);
    const TCliRun address = RunCliWith({"export", Path("medium.grid"), "--address"});
    ASSERT_EQ(address.status, 0) << address.err;
    const std::string published = DataPath("nikoli-k4.grid");

    const std::string pdf = Path("chosen.pdf");
    const TCliRun book = RunCliWith(
        {"book", saved, published, address.out.substr(0, address.out.size() - 1), "-o", pdf});
    ASSERT_EQ(book.status, 0) << book.err;
    EXPECT_EQ(book.out + book.err, "");

    // A solution's numbers: those of generate --solution, less the puzzle
    // printed before it.
    const auto solutionOf = [](const std::string& solved, const std::vector<int>& clues) {
        std::vector<int> numbers = Numbers(solved);
        for (const int clue : clues) {
            numbers.erase(std::find(numbers.begin(), numbers.end(), clue));
        }
        return numbers;
    };
    const std::vector<int> hardClues = Numbers(generate(hard, false));
    const std::vector<int> mediumClues = Numbers(generate(medium, false));
    const std::vector<int> publishedClues = Numbers(ReadFile(published));

    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 3);
    // The 9 x 9 shares the page of the 12 x 20, two to a page; the 7 x 7 would
    // go six to a page, and starts a page of its own kind.
    const QString first = PdfPageText(path, 1);
    // With puzzles of different sizes the title is the name alone, so the numbers expected below
    // start with the labels and not with a size.
    EXPECT_TRUE(first.startsWith(u"Tessarine\n")) << first.toStdString();
    const std::vector<qsizetype> labels = PositionsOf(first, {u"1 \u00b7 Hard", u"2 \u00b7 Easy"});
    // A missing label gives -1. The first test rules that out for label 1, and the order then
    // rules it out for label 2.
    EXPECT_TRUE(labels[0] >= 0 && labels[0] < labels[1]) << first.toStdString();
    EXPECT_EQ(NumbersIn(first), Page({1, 2}, {hardClues, publishedClues}));
    const QString second = PdfPageText(path, 2);
    EXPECT_GE(second.indexOf(u"3 \u00b7 Medium"), 0) << second.toStdString();
    EXPECT_EQ(NumbersIn(second), Page({3}, {mediumClues}));
    const QString solutions = PdfPageText(path, 3);
    EXPECT_TRUE(solutions.startsWith(u"Solutions \u00b7 Tessarine\n"));
    // The digits of the published grid come from its solution file, which holds no clues, so the
    // clues are added beside them.
    EXPECT_EQ(NumbersIn(solutions),
              Page({1, 2, 3}, {solutionOf(generate(hard, true), hardClues), publishedClues,
                               Numbers(ReadFile(DataPath("nikoli-k4.solution"))),
                               solutionOf(generate(medium, true), mediumClues)}));
}

TEST_F(PageCommandsTest, ABoardOfAlmostFiftyCellsASideHasAPageOfItsOwn) {
    // 42 x 44 cells of six published puzzles, in a published set's grid form.
    const std::string tiled = TiledGrid(
        {{"nikoli-k7", "nikoli-k8"}, {"nikoli-k8", "nikoli-k7"}, {"nikoli-k7", "nikoli-k8"}});
    std::string variant = tiled;
    // Black cells become "x" and white cells "0", while the clues keep their backslashes, so book
    // has to recognise this form by itself.
    std::replace(variant.begin(), variant.end(), '#', 'x');
    std::replace(variant.begin(), variant.end(), '.', '0');
    std::ofstream(Path("tiled.txt")) << variant;

    const std::string pdf = Path("large.pdf");
    const TCliRun book =
        RunCliWith({"book", Path("tiled.txt"), DataPath("wikipedia.grid"), "-o", pdf});
    ASSERT_EQ(book.status, 0) << book.err;
    const QString path = QString::fromStdString(pdf);
    // One page for each puzzle and one for each solution, as the small grid does not share a page
    // with the large one.
    ASSERT_EQ(PdfPageCount(path), 4);
    const QString large = PdfPageText(path, 1);
    EXPECT_GE(large.indexOf(u"1 \u00b7 "), 0);
    // The numbers are taken from tiled, since the zeros written for white cells in variant would
    // be read as numbers as well.
    EXPECT_EQ(NumbersIn(large), Page({1}, {Numbers(tiled)}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)),
              Page({2}, {Numbers(ReadFile(DataPath("wikipedia.grid")))}));
    std::vector<int> digits;
    for (const char* name : {"nikoli-k7", "nikoli-k8"}) {
        const std::vector<int> tile = Numbers(ReadFile(DataPath(std::string(name) + ".solution")));
        // Three copies of each solution, one for each place its tile has in the grid.
        for (int copies = 0; copies < 3; ++copies) {
            digits.insert(digits.end(), tile.begin(), tile.end());
        }
    }
    EXPECT_EQ(NumbersIn(PdfPageText(path, 3)), Page({1}, {Numbers(tiled), digits}));
}

} // namespace
