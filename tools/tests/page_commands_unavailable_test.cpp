/*
 * Runs the two drawing commands in a build without Qt and checks that each one fails with status
 * 69, names the missing library on standard error and leaves no output file.
 */
#include "tools/tests/cli_run.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class PageCommandsWithoutQt : public CliFolderTest {};

// Without Qt the two commands that draw files say so, and write nothing.
TEST_F(PageCommandsWithoutQt, SayTheyCannotDrawFiles) {
    const std::string saved = (folder / "wikipedia.kpz").string();
    // The saved puzzle has to exist first: without it, a failure to read the input could hide the
    // refusal looked for below.
    ASSERT_EQ(RunCliWith({"check", DataPath("wikipedia.grid"), "-o", saved}).status, 0);
    const std::string output = (folder / "puzzle.pdf").string();
    const std::vector<std::vector<std::string>> cases = {
        {"export", saved, "-o", output},
        {"book", "--size", "6", "--seed", "1", "--quiet", "-o", output},
        {"book", saved, DataPath("nikoli-k4.grid"), "-o", output},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const TCliRun run = RunCliWith(arguments);
        EXPECT_EQ(run.status, 69);
        EXPECT_NE(run.err.find("built without Qt"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

} // namespace
