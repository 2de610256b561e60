#pragma once

#include "tools/cli/commands.h"

#include <filesystem>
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

// A fresh folder for each test, named after it and removed afterwards.
class CliFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tessarine-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};
