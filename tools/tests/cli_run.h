#pragma once

#include "platform/diagnostics.h"
#include "tools/cli/commands.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

struct TCliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tessarine-cli with the arguments and standard input given; what the
// layers beneath write to their diagnostics stream lands in err too.
inline TCliRun RunCliWith(const std::vector<std::string>& arguments,
                          const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    TCliRun run;
    run.status = RunCli(arguments, in, out, err);
    EXPECT_EQ(&platform::DiagnosticsErr(), &std::cerr);
    EXPECT_EQ(&platform::DiagnosticsOut(), &std::cout);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string DataPath(const std::string& name) {
    return std::string(TESSARINE_TEST_DATA) + "/" + name;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for each test, named after it and the process, so that
// builds testing at the same time keep apart; removed afterwards.
class CliFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tessarine-cli-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The path of name in the folder.
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // Writes text, byte for byte, as name in the folder; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path folder;
};
