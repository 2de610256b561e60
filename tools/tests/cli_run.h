#pragma once

#include "tools/cli/commands.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

struct TCliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tessarine-cli with the arguments and standard input given. Its error
// stream and whatever the layers beneath write to std::cerr both land in err;
// a command that redirects std::cout or std::cerr must put them back.
inline TCliRun RunCliWith(const std::vector<std::string>& arguments,
                          const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* const cout = std::cout.rdbuf();
    std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
    TCliRun run;
    run.status = RunCli(arguments, in, out, err);
    EXPECT_EQ(std::cout.rdbuf(), cout);
    EXPECT_EQ(std::cerr.rdbuf(), err.rdbuf());
    std::cerr.rdbuf(cerr);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string DataPath(const std::string& name) {
    return std::string(TESSARINE_TOOLS_TEST_DATA) + "/" + name;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
