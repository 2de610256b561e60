#include "page/tests/page_reading.h"
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class PageCommandsTest : public CliFolderTest {
protected:
    std::string File(const std::string& name) const { return (folder / name).string(); }
    // The published puzzle, checked and saved as a puzzle file.
    std::string SavedPuzzle() const {
        const std::string saved = File("wikipedia.kpz");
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
    std::sort(title.begin(), title.end());
    return title;
}

TEST_F(PageCommandsTest, ExportDrawsTheCluesAndTheSolutionAsPdfAndSvg) {
    const std::string saved = SavedPuzzle();
    const std::vector<int> clues = Numbers(ReadFile(DataPath("wikipedia.grid")));
    const std::vector<int> digits = Numbers(ReadFile(DataPath("wikipedia.solution")));

    const std::string pdf = File("puzzle.pdf");
    const TCliRun run = RunCliWith({"export", saved, "-o", pdf, "--solution"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 2);
    const QString first = PdfPageText(path, 1);
    EXPECT_TRUE(first.startsWith(u"Tessarine \u00b7 8 \u00d7 8\n")) << first.toStdString();
    EXPECT_EQ(NumbersIn(first), Page({8, 8}, {clues}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page({8, 8}, {clues, digits}));

    const std::string svg = File("puzzle.SVG");
    ASSERT_EQ(RunCliWith({"export", saved, "-o", svg}).status, 0);
    const QStringList texts = SvgTexts(QString::fromStdString(svg));
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), u"Tessarine \u00b7 8 \u00d7 8");
    EXPECT_EQ(NumbersIn(texts.join(u' ')), Page({8, 8}, {clues}));
}

TEST_F(PageCommandsTest, ExportDrawsSheetsOfAnyShape) {
    const std::string sheet = File("wikipedia.tessarine");
    std::ofstream(sheet) << "tessarine-puzzle 1\nsize 8 8\ngrid\n"
                         << ReadFile(DataPath("wikipedia.grid")) << "solution\n"
                         << ReadFile(DataPath("wikipedia.solution")) << "end\n";
    const std::string pdf = File("sheet.pdf");
    const TCliRun run = RunCliWith({"export", sheet, "-o", pdf, "--solution"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 2);
    const std::vector<int> clues = Numbers(ReadFile(DataPath("wikipedia.grid")));
    const std::vector<int> digits = Numbers(ReadFile(DataPath("wikipedia.solution")));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)), Page({8, 8}, {clues}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page({8, 8}, {clues, digits}));

    const std::string wide = File("wide.tessarine");
    ASSERT_EQ(RunCliWith({"import", DataPath("nikoli-k4.grid"), "-o", wide}).status, 0);
    ASSERT_EQ(RunCliWith({"export", wide, "-o", pdf}).status, 0);
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)),
              Page({20, 12}, {Numbers(ReadFile(DataPath("nikoli-k4.grid")))}));
    EXPECT_EQ(RunCliWith({"export", wide, "-o", pdf, "--solution"}).status, 0);
    EXPECT_EQ(PdfPageCount(path), 2);

    const std::string unsolved = File("unsolved.tessarine");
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
        bytes += {c, '\0'};
    }
    std::ofstream(File("hand.kpz"), std::ios::binary) << bytes;

    struct TCase {
        std::vector<std::string> arguments;
        int status;
    };
    const TCase cases[] = {
        {{"export", saved}, 64},
        {{"export", saved, "-o", File("puzzle.png")}, 64},
        {{"export", saved, "-o", File("a.pdf"), File("b.kpz")}, 64},
        {{"export", saved, "-o", "-"}, 64},
        {{"export", saved, "-o", File("puzzle.pdf"), "--answers"}, 64},
        {{"export", File("none.kpz"), "-o", File("puzzle.pdf")}, 3},
        {{"export", saved, "-o", File("missing/puzzle.pdf")}, 4},
        {{"export", File("hand.kpz"), "-o", File("puzzle.pdf"), "--solution"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const TCliRun run = RunCliWith(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(File("puzzle.pdf")));
    // Without the solution, the hand-written puzzle is drawn as it stands.
    EXPECT_EQ(RunCliWith({"export", File("hand.kpz"), "-o", File("hand.pdf")}).status, 0);
}

TEST_F(PageCommandsTest, ABookHoldsThePuzzlesOfGenerateAndTheirSolutionsAtTheBack) {
    const std::vector<std::string> series = {"--size", "6",       "--level", "1",      "--seed",
                                             "3",      "--count", "7",       "--quiet"};
    const auto with = [&](std::vector<std::string> first, std::vector<std::string> last) {
        first.insert(first.end(), series.begin(), series.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    const std::string pdf = File("book.pdf");
    const TCliRun book = RunCliWith(with({"book"}, {"-o", pdf}));
    ASSERT_EQ(book.status, 0) << book.err;
    EXPECT_EQ(book.out, "");

    // The puzzles as generate --graded prints them, one block each, then each
    // with its solution after it.
    const std::string puzzles = RunCliWith(with({"generate"}, {"--graded"})).out;
    const std::string solved = RunCliWith(with({"generate"}, {"--graded", "--solution"})).out;
    std::vector<std::string> blocks;
    for (size_t start = 0; start < puzzles.size();) {
        const size_t end = std::min(puzzles.find("\n\n", start), puzzles.size());
        blocks.push_back(puzzles.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(blocks.size(), 7u);
    std::vector<int> solutions = Numbers(solved);
    for (const int clue : Numbers(puzzles)) {
        solutions.erase(std::find(solutions.begin(), solutions.end(), clue));
    }

    const QString path = QString::fromStdString(pdf);
    ASSERT_EQ(PdfPageCount(path), 3);
    const std::vector<int> title = {6, 6, 3};
    std::vector<std::vector<int>> first = {{1, 2, 3, 4, 5, 6}};
    for (size_t i = 0; i < 6; ++i) {
        first.push_back(Numbers(blocks[i]));
    }
    EXPECT_EQ(NumbersIn(PdfPageText(path, 1)), Page(title, first));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 2)), Page(title, {{7}, Numbers(blocks[6])}));
    EXPECT_EQ(NumbersIn(PdfPageText(path, 3)), Page(title, {{1, 2, 3, 4, 5, 6, 7}, solutions}));
    EXPECT_TRUE(PdfPageText(path, 3).startsWith(u"Solutions \u00b7 Tessarine \u00b7 6 \u00d7 6"));

    const std::string svg = File("book.svg");
    ASSERT_EQ(RunCliWith(with({"book"}, {"-o", svg})).status, 0);
    EXPECT_FALSE(SvgTexts(QString::fromStdString(svg)).isEmpty());

    // With --classic, the puzzles of generate without --graded.
    const std::string classic = File("classic.pdf");
    ASSERT_EQ(RunCliWith(with({"book"}, {"--classic", "-o", classic})).status, 0);
    const std::string classicPuzzles = RunCliWith(with({"generate"}, {})).out;
    std::vector<std::vector<int>> classicFirst = {{1, 2, 3, 4, 5, 6}};
    for (size_t start = 0; classicFirst.size() < 7;) {
        const size_t end = std::min(classicPuzzles.find("\n\n", start), classicPuzzles.size());
        classicFirst.push_back(Numbers(classicPuzzles.substr(start, end - start)));
        start = end + 2;
    }
    EXPECT_EQ(NumbersIn(PdfPageText(QString::fromStdString(classic), 1)),
              Page(title, classicFirst));
    EXPECT_NE(classicFirst, first);
}

TEST_F(PageCommandsTest, BookRefusesBadUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"book", "--size", "6"},
        {"book", "--size", "6", "-o", File("book.txt")},
        {"book", "--size", "6", "--count", "0", "-o", File("book.pdf")},
        {"book", "--size", "2", "-o", File("book.pdf")},
        {"book", "--size", "6", "--level", "5", "-o", File("book.pdf")},
        {"book", "--size", "6", "--classic", "--level", "4", "-o", File("book.pdf")},
        {"book", "-o", File("book.pdf")},
        {"book", "--size", "3", "--count", "581", "-o", File("book.pdf")},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 64) << run.err;
        EXPECT_NE(run.err.find("usage: tessarine-cli book"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(File("book.pdf")));

    // Fewer puzzles come than asked for: the book is not written.
    const TCliRun runOut = RunCliWith({"book", "--size", "3", "--count", "580", "--seed", "1",
                                       "--classic", "--quiet", "-o", File("book.pdf")});
    EXPECT_EQ(runOut.status, 1);
    EXPECT_NE(runOut.err.find("the size ran out after"), std::string::npos) << runOut.err;
    EXPECT_FALSE(std::filesystem::exists(File("book.pdf")));
}

} // namespace
